#include "doclinegrid.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "data/globals.h"
#include "data/roundnum.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "grids/gridservices.h"
#include "grids/newrow.h"
#include "grids/popupforms.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "platform/recordset.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/frmpop_FindSp.h"
#include "popups/frmpop_FindSpByCode.h"
#include "popups/frmpop_PriceSelecter.h"
#include "popups/frmpop_SlCalc.h"
#include "popups/frmpop_SpKc.h"
#include "popups/frmpop_SpPic.h"
#include "popups/orderstock/openorderlines.h"
#include "popups/popupprotocol.h"
#include "records/docdraft.h"
#include "rules/amountrange.h"
#include "rules/lookups.h"
#include "rules/package.h"
#include "rules/pictures.h"
#include "rules/prices.h"
#include "rules/stock.h"
#include "forms/notavailable.h"
#include "grids/scannedfigure.h"
#include <QLabel>
#include <QPalette>
#include <algorithm>
#include <map>
#include <unordered_map>

namespace {
const QString kGridTitle = QStringLiteral("提示信息");
const QString kGridSlError = QStringLiteral("数量要求大于 0 。");

void gridTell(const QString& text) { MsgBox(text, vb::vbOKOnly | vb::vbCritical, kGridTitle); }

// Reports a failure that reached a grid handler; one already told stays silent.
void reportGridFailure(const QString& proc)
{
    try {
        throw;
    } catch (const VbError& e) {
        if (e.Number() == errnum::kAlreadyReported || e.Number() == errnum::kObjectNotSet) return;
        CaptureCurrentError();
        ErrHandle(QStringLiteral("frmDocNew"), proc, QString(), QString());
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(QStringLiteral("frmDocNew"), proc, QString(), QString());
    }
}

const char* const kPackageKeys[] = {"Package", "PackageNote", "PackageLeftNote", "PackageRightNote"};

// What a goods row's stock figures show when read ahead for many lines at once.
struct GoodsFigures {
    GoodsStockFigures figures;
    const std::vector<SpPackageRate>* packages = nullptr;  // nullptr: none visible
};

// The goods columns and the stock figures of a goods row, worked out before any cell
// changes, so a read that fails leaves the row as it was.  `known`: the figures read
// ahead, else they are read here.
std::vector<std::pair<QString, QString>> goodsCells(const QString& stem, const QString& costColumn, bool stockFigures, Recordset& rs,
                                                    long spId, const std::vector<DocLineColumn>& cols, const GoodsFigures* known = nullptr)
{
    std::vector<std::pair<QString, QString>> g;
    for (const char* k : {"SpId", "SpCode", "SpTm", "SpNum", "SpName", "SpJldw", "SpGgxh"})
        g.emplace_back(QString::fromLatin1(k), conv::ToText(rs.Value(QString::fromLatin1(k))));
    // The cells a kind copies from the goods row (a price adjustment's old and new prices).
    for (const DocLineColumn& c : cols) {
        if (!*c.goods) continue;
        const QVariant v = rs.Value(QString::fromLatin1(c.goods));
        g.emplace_back(QString::fromLatin1(c.key), *c.format ? conv::DateTimeText(conv::ToDate(v)) : c.numeric ? conv::NumText(conv::ToDouble(v)) : conv::ToText(v));
    }
    if (!costColumn.isEmpty()) g.emplace_back(stem + QStringLiteral("Cbj"), conv::NumText(rs.Value(costColumn)));
    if (!stockFigures) return g;
    const QString jldw = conv::ToText(rs.Value(QStringLiteral("SpJldw")));
    if (known) {
        static const std::vector<SpPackageRate> none;
        const double kc = known->figures.kc;
        g.emplace_back(QStringLiteral("Kc"), conv::NumText(kc));
        g.emplace_back(QStringLiteral("KcNote"), SlPackageNoteFrom(known->packages ? *known->packages : none, kc, jldw, penmSetting_PackageNoteType));
        g.emplace_back(QStringLiteral("CgddWillIn"), conv::NumText(known->figures.cgddWillIn));
        g.emplace_back(QStringLiteral("XsddWillOut"), conv::NumText(known->figures.xsddWillOut));
        return g;
    }
    const double kc = GetSpKc(spId);
    g.emplace_back(QStringLiteral("Kc"), conv::NumText(kc));
    g.emplace_back(QStringLiteral("KcNote"), GetSlPackageNote(spId, kc, jldw, penmSetting_PackageNoteType));
    g.emplace_back(QStringLiteral("CgddWillIn"), conv::NumText(GetCgddWillInSl(spId)));
    g.emplace_back(QStringLiteral("XsddWillOut"), conv::NumText(GetXsddWillOutSl(spId)));
    return g;
}

// The statement of order lines with their goods rows: `where` follows.
QString orderLinesWithGoods(const DocKind& order)
{
    const QString t = QString::fromLatin1(order.lineTable), st = order.LineStem();
    return QStringLiteral("select * from (%1 inner join TSp on %1.%2SpId=TSp.SpId) where %1.%2Id").arg(t, st);
}

} // namespace

// Order lines read ahead for a push (ReadOrderLinesAhead).
struct DocLineGrid::LinesAhead {
    const DocKind* order = nullptr;
    std::vector<RecordsetPtr> parts;                       // the lines with their goods rows
    std::unordered_map<qint64, std::pair<int, int>> line;  // line id -> part, 1-based position
    std::map<long, GoodsStockFigures> figures;
    std::unordered_map<long, std::vector<SpPackageRate>> packages;
    std::unordered_map<long, QString> pictures;            // small files
};

// Goods read ahead for a push of many (ReadGoodsAhead).
struct DocLineGrid::GoodsAhead {
    RecordsetPtr goods;                                    // the goods rows with their figures and prices
    std::unordered_map<long, int> row;                     // goods id -> 1-based position
    std::unordered_map<long, double> price;                // the proposed price, where known
    std::unordered_map<long, GoodsStockFigures> figures;
    std::unordered_map<long, double> bookStock;            // the warehouse's stock (bookStockStart)
    std::unordered_map<long, std::vector<SpPackageRate>> packages;
    bool packagesRead = false;
    std::unordered_map<long, QString> pictures;            // small files
    bool picturesRead = false;
};

void DefineDocColumns(VSFlexGrid& grid, const DocKind& kind, const std::vector<DocLineColumn>& columns, bool readOnly)
{
    std::vector<VSFlexGrid::ColumnSpec> specs;
    for (const DocLineColumn& c : columns) {
        // A column that follows the cost display starts hidden; the display asks for its
        // right each time it is shown, so a right granted meanwhile counts at once.
        const bool byRight = !c.cost && DocHidesFigure(kind, QString::fromLatin1(c.key));
        const int shownClass = readOnly && c.colClass == 0 ? 15 : c.colClass;
        specs.push_back({QString::fromLatin1(c.key), QString::fromUtf8(c.header), c.width, byRight ? colclass::kPriceByRight : shownClass,
                         c.hidden || byRight, c.numeric ? flex::flexDTDouble : flex::flexDTString});
    }
    grid.DefineColumns(specs);
    for (size_t i = 0; i < columns.size(); ++i)
        grid.SetColAlignment(int(i), columns[i].numeric ? flex::flexAlignRightCenter : flex::flexAlignLeftCenter);
}

void FitDocColumns(VSFlexGrid& grid, const std::vector<DocLineColumn>& columns)
{
    for (const DocLineColumn& c : columns)
        if (c.fit) FitGrdColToText(grid, QString::fromLatin1(c.key));
}

DocLineGrid::DocLineGrid(QWidget* parent, DocLineGridSetup setup, DocLineGridHooks hooks)
    : QObject(parent), m_kind(setup.kind), m_spec(setup.spec), m_cols(std::move(setup.columns)), m_mode(setup.mode), m_quirks(setup.quirks),
      m_formName(setup.formName), m_hooks(std::move(hooks))
{
    m_stem = m_spec.oneRow ? QString::fromLatin1(m_kind.headStem) : m_kind.LineStem();
    const char* price = m_spec.PriceField(m_kind);
    if (*price) m_priceKey = Key(price);
    m_costColumn = QString::fromLatin1(m_spec.CostColumn(m_kind));
    m_cost = !m_costColumn.isEmpty();
    m_grid = new VSFlexGrid(parent, setup.gridName);
    DefineDocColumns(*m_grid, m_kind, m_cols, false);
    for (size_t i = 0; i < m_cols.size(); ++i) {
        const DocLineColumn& c = m_cols[i];
        // A cell with a pop-up shows the grid's cell button.
        if (c.entry == DocCellEntry::Button || c.entry == DocCellEntry::TypedButton) m_grid->SetColComboList(int(i), QStringLiteral("..."));
    }
    m_grid->SetFixedCols(m_spec.oneRow ? 0 : 1);  // a one-row grid has no marker column
    m_grid->SetRowHeightMin(350);
    // A saved document stays readable while its grid is locked.
    QPalette pal = m_grid->palette();
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(40, 40, 40));
    m_grid->setPalette(pal);
    m_grid->SetSelectionMode(flex::flexSelectionByRow);
    m_grid->SetExplorerBar(flex::flexExSortAndMove);
    QObject::connect(m_grid, &VSFlexGrid::BeforeEdit, this, [this](int r, int c, bool& cancel) { BeforeEdit(r, c, cancel); });
    QObject::connect(m_grid, &VSFlexGrid::ValidateEdit, this, [this](int r, int c, bool& cancel) { ValidateEdit(r, c, cancel); });
    QObject::connect(m_grid, &VSFlexGrid::AfterEdit, this, [this](int r, int c) { AfterEdit(r, c); });
    QObject::connect(m_grid, &VSFlexGrid::CellButtonClick, this, [this](int r, int c) { CellButtonClick(r, c); });
    QObject::connect(m_grid, &VSFlexGrid::AfterSort, this, [this](int, int) { AfterSort(); });
    // The grid's access key (货物明细列表(&L)) is where a clerk comes to scan: whatever
    // cell was being typed into is committed, and the cell goes to the blank entry row,
    // never onto a line a scan would change (its quantity, or its barcode).
    QObject::connect(m_grid, &VSFlexGrid::ReachedByAccessKey, this, [this] {
        m_grid->CommitEdit();
        GoToEntryRow();
    });
    QObject::connect(m_grid, &VSFlexGrid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
        if (oldRow != newRow) ShowRowIcons(*m_grid);
    });
}

DocLineGrid::~DocLineGrid() = default;

// ---------------------------------------------------------------- cells

QString DocLineGrid::Key(const char* suffix) const { return m_stem + QString::fromLatin1(suffix); }
int DocLineGrid::Col(const QString& k) const { return m_grid->ColIndex(k); }
QString DocLineGrid::Cell(int row, const QString& k) const
{
    const int c = Col(k);
    return c < 0 ? QString() : m_grid->TextMatrix(row, c);
}
void DocLineGrid::SetCell(int row, const QString& k, const QString& text)
{
    const int c = Col(k);
    if (c >= 0) m_grid->SetTextMatrix(row, c, text);
}
int DocLineGrid::FirstLineRow() const { return m_grid->FixedRows(); }
int DocLineGrid::BlankRow() const
{
    if (m_spec.oneRow && m_grid->Rows() > FirstLineRow() && Cell(FirstLineRow(), QStringLiteral("RowState")) != rowstate::kBlank)
        return m_grid->Rows();
    return m_grid->Rows() - 1;
}
bool DocLineGrid::isPriceCol(const QString& k) const { return !m_priceKey.isEmpty() && k.compare(m_priceKey, Qt::CaseInsensitive) == 0; }
bool DocLineGrid::isCostCol(const QString& k) const { return m_cost && k.compare(Key("Cbj"), Qt::CaseInsensitive) == 0; }
bool DocLineGrid::keepsCell() const { return m_mode == DocFormMode::Edit && m_quirks.editPickersKeepCell; }

void DocLineGrid::Reset()
{
    SettlePush();
    m_grid->SetRows(m_grid->FixedRows());
    if (m_spec.addBlankRow) m_spec.addBlankRow(*m_grid, m_spec.blankQtyZero ? 0 : 1);
    ClearTotals();
    // Whatever cell the last document ended on (its quantity, say), the next one starts
    // on the blank row's barcode: a scan goes into 条形码, never into a quantity.
    GoToEntryRow();
}

void DocLineGrid::GoToEntryRow()
{
    m_grid->GoToFirstEntryCol(std::min(BlankRow(), m_grid->Rows() - 1));
}

long DocLineGrid::ScannedGoods(const QString& text) const
{
    const QString t = text.trimmed();
    if (t.isEmpty() || BlankRow() >= m_grid->Rows() || Col(QStringLiteral("SpTm")) < 0) return -1;
    // Exact, whatever the kind's own barcode rule: a part of a bill number is no scan.
    return GetSpIdBySpTm(t, true);
}

void DocLineGrid::TakeScan(long spId, const QString& text)
{
    SettlePush();
    GoToEntryRow();
    m_grid->setFocus(Qt::OtherFocusReason);
    const int row = BlankRow();
    if (spId > 0) return moveOnAfterFill(InitRowById(spId, row));
    long chosen = 0;
    if (RunSpPicker(QStringLiteral("frmpop_FindSpByTm"), m_grid, text.trimmed(), chosen)) fillFromPicker(row, chosen, true);
}

void DocLineGrid::moveOnAfterFill(bool wasBlank)
{
    const int row = m_grid->Row(), col = m_grid->Col();
    MoveToNextFocusCol(*m_grid);
    // With no focus stop to follow (a grid whose stops were never set) the cell stayed
    // on the new line, and the next scan there would replace its goods: it goes to the
    // blank row below, which the scan fills as another line.
    if (wasBlank && !m_spec.oneRow && m_grid->Row() == row && m_grid->Col() == col) GoToEntryRow();
}

void DocLineGrid::PutLines(DocDraft& d) const
{
    for (int r = FirstLineRow(); r < BlankRow(); ++r) {
        DocDraftLine l;
        for (int c = 0; c < m_grid->Cols(); ++c) l.cells.insert(m_grid->ColKey(c), m_grid->TextMatrix(r, c));
        l.rowState = int(conv::Val(l.Text(QStringLiteral("RowState"))));
        d.lines.push_back(std::move(l));
    }
}

// ---------------------------------------------------------------- lines

void DocLineGrid::RecalcLineAmount(int row)
{
    if (m_priceKey.isEmpty() || !m_spec.quantity) return;  // no price or no quantity, no amount
    const double sl = m_grid->ValueMatrix(row, Col(Key("Sl")));
    const double je = RoundNum(sl * m_grid->ValueMatrix(row, Col(m_priceKey)));
    SetCell(row, Key("Je"), conv::NumText(je));
    if (!m_cost) return;
    const double cb = RoundNum(sl * m_grid->ValueMatrix(row, Col(Key("Cbj"))));
    SetCell(row, Key("Cb"), conv::NumText(cb));
    SetCell(row, Key("Lr"), conv::NumText(RoundNum(je - cb)));
    // The line's colours follow the sign of its profit.
    if (SignCol() >= 0) SetGrdRowColor(*m_grid, row, SignCol());
}

void DocLineGrid::ShowCost(bool blnShow)
{
    if (!m_cost) return;
    for (const TotalUi& t : m_totals)
        if (t.row->place == DocTotalPlace::Cost) {
            const bool show = blnShow && !DocHidesFigure(m_kind, QString::fromLatin1(t.row->column));
            t.box->setVisible(show);
            t.label->setVisible(show);
        }
    for (const DocLineColumn& c : m_cols)
        if (c.cost) {
            const int i = Col(QString::fromLatin1(c.key));
            if (i >= 0) m_grid->SetColHidden(i, !blnShow || m_grid->ColIndent(i) >= colclass::kPriceByRight);
        }
}

int DocLineGrid::SignCol() const
{
    if (!m_cost || m_priceKey.isEmpty() || (m_mode == DocFormMode::Edit && m_quirks.editRowsUncoloured)) return -1;
    return Col(Key("Lr"));
}

int DocLineGrid::FindSameSpPriceRow(long lngSpId, double dblPrice, int lngSkipRow) const
{
    const int cSp = Col(QStringLiteral("SpId"));
    const int cPrice = m_priceKey.isEmpty() ? -1 : Col(m_priceKey);
    for (int r = FirstLineRow(); r < BlankRow(); ++r)
        if (r != lngSkipRow && long(m_grid->ValueMatrix(r, cSp)) == lngSpId && (cPrice < 0 || m_grid->ValueMatrix(r, cPrice) == dblPrice))
            return r;
    return -1;
}

int DocLineGrid::OtherRowWithGoods(long lngSpId, int row) const
{
    const int cSp = Col(QStringLiteral("SpId"));
    for (int r = FirstLineRow(); r < BlankRow(); ++r)
        if (r != row && long(m_grid->ValueMatrix(r, cSp)) == lngSpId) return r;
    return -1;
}

long DocLineGrid::lineGoods(int row) const { return IsLineRow(row) ? long(m_grid->ValueMatrix(row, Col(QStringLiteral("SpId")))) : 0; }

bool DocLineGrid::HoldsGoods(long lngSpId) const
{
    if (!m_push.on) return OtherRowWithGoods(lngSpId, -1) >= 0;
    return m_push.goods.count(lngSpId) > 0;
}

QString DocLineGrid::GoodsRefusal(long lngSpId, int row) const
{
    // While lines are pushed, every pushed line asks: the lines' goods are counted, not
    // looked through again each time.
    const auto heldElsewhere = [&] {
        if (!m_push.on) return OtherRowWithGoods(lngSpId, row) >= 0;
        const auto at = m_push.goods.find(lngSpId);
        const int n = at == m_push.goods.end() ? 0 : at->second;
        return n - (lineGoods(row) == lngSpId ? 1 : 0) > 0;
    };
    if (m_spec.uniqueGoods.On() && heldElsewhere()) {
        const char* text = m_mode == DocFormMode::Edit ? m_spec.uniqueGoods.editForm : m_spec.uniqueGoods.newForm;
        QString t = QString::fromUtf8(*text ? text : m_mode == DocFormMode::Edit ? m_spec.uniqueGoods.newForm : m_spec.uniqueGoods.editForm);
        if (t.contains(QLatin1String("%1"))) t = t.arg(GetSpNameBySpId(lngSpId));
        return t;
    }
    if (m_spec.refuseGoods)
        if (QString t = m_spec.refuseGoods(*this, lngSpId, row); !t.isEmpty()) return t;
    if (m_hooks.refuseGoods) return m_hooks.refuseGoods(lngSpId, row);
    return {};
}

bool DocLineGrid::refused(long spId, int row) const
{
    const QString t = GoodsRefusal(spId, row);
    if (t.isEmpty()) return false;
    gridTell(t);
    return true;
}

void DocLineGrid::setPackageTexts(int row, long spId, double sl)
{
    if (!m_spec.Packages()) return;
    const SlPackageTexts p = GetSlPackage(spId, sl, Cell(row, QStringLiteral("SpJldw")), penmSetting_PackageNoteType);
    SetCell(row, Key("Package"), p.Package);
    SetCell(row, Key("PackageNote"), p.PackageNote);
    SetCell(row, Key("PackageLeftNote"), p.PackageLeftNote);
    SetCell(row, Key("PackageRightNote"), p.PackageRightNote);
}

void DocLineGrid::afterRowFilled(int row, long spId, long was, double carry, const QString* smallPic)
{
    RecalcLineAmount(row);
    if (m_spec.lineWorked) m_spec.lineWorked(*this, row, QString());
    if (Cell(row, QStringLiteral("RowState")) == rowstate::kBlank) {
        SetCell(row, QStringLiteral("RowState"), rowstate::kNew);
        if (m_spec.addBlankRow && !m_spec.oneRow) m_spec.addBlankRow(*m_grid, m_spec.blankQtyZero ? 0 : carry);
    }
    // The host of a one-row grid learns of every fill: other totals read its amount.
    if (m_spec.oneRow) changed(row);
    if (smallPic) ShowSpPicFileInGrdCell(*m_grid, row, Col(QStringLiteral("SpPicture")), *smallPic);
    else ShowSpPicInGrdCell(*m_grid, row, Col(QStringLiteral("SpPicture")), spId);
    if (!m_push.on) return wholeGridWork(row);
    // Each of these goes over every line: done once for the whole push.
    if (was != 0)
        if (const auto at = m_push.goods.find(was); at != m_push.goods.end() && --at->second <= 0) m_push.goods.erase(at);
    if (IsLineRow(row)) ++m_push.goods[spId];
    m_push.owed = true;
    m_push.lastRow = row;
}

void DocLineGrid::wholeGridWork(int row)
{
    recalcAll();
    m_grid->SetRow(row);
    m_grid->ShowCell(row, m_grid->Col() < 0 ? 0 : m_grid->Col());
    ShowRowIcons(*m_grid);
}

void DocLineGrid::beginPush()
{
    // A one-row grid has one line to work over: nothing to save.
    if (m_push.on || m_spec.oneRow) return;
    m_push.on = true;
    for (int r = FirstLineRow(); r < BlankRow(); ++r) ++m_push.goods[lineGoods(r)];
    // A push that never tells its end (a failure on the way out of it), or that shows a
    // box on the way, is settled as soon as the event loop runs again; not within the
    // waits of its own statements on the server, which would settle it before its rows.
    WhenTimersServed(this, [this] { SettlePush(); });
}

void DocLineGrid::SettlePush()
{
    if (!m_push.on) return;
    const bool owed = m_push.owed;
    const int row = m_push.lastRow;
    m_push = {};
    if (!owed) return;
    if (row >= FirstLineRow() && row < m_grid->Rows()) return wholeGridWork(row);
    recalcAll();
    ShowRowIcons(*m_grid);
}

bool DocLineGrid::InitRowById(long lngSpId, long lngRow)
{
    const int row = int(lngRow);
    if (row < FirstLineRow() || row >= m_grid->Rows()) return false;
    if (long(m_grid->ValueMatrix(row, Col(QStringLiteral("SpId")))) == lngSpId) return false;
    try {
        // Refused goods are not even read.
        if (refused(lngSpId, row)) return false;
        const GoodsAhead* a = m_goodsAhead.get();
        const auto at = a ? a->row.find(lngSpId) : decltype(a->row)::const_iterator{};
        const bool fromAhead = a && at != a->row.end() && (m_priceKey.isEmpty() || a->price.count(lngSpId));
        RecordsetPtr rs;
        if (fromAhead) {
            rs = a->goods;
            rs->SetAbsolutePosition(at->second);
        } else {
            rs = GetRecordSetFromMainDB(QStringLiteral("select * from TSp where SpId=") + conv::NumText(double(lngSpId)));
            if (!rs) return false;  // the failed query has been reported
            if (rs->RecordCount() == 0) {
                gridTell(QStringLiteral("找不到该商品,请检查,重新输入!"));
                return false;
            }
            rs->MoveFirst();
        }
        static const std::vector<SpPackageRate> noPackages;
        const auto packagesOf = [&]() -> const std::vector<SpPackageRate>& {
            const auto p = a->packages.find(lngSpId);
            return p == a->packages.end() ? noPackages : p->second;
        };
        GoodsFigures known;
        const bool figuresAhead = fromAhead && a->figures.count(lngSpId) && a->packagesRead;
        if (figuresAhead) {
            known.figures = a->figures.at(lngSpId);
            if (const auto p = a->packages.find(lngSpId); p != a->packages.end()) known.packages = &p->second;
        }
        const auto cells = goodsCells(m_stem, m_costColumn, m_spec.StockFigures(), *rs, lngSpId, m_cols, figuresAhead ? &known : nullptr);
        double price = 0;
        if (!m_priceKey.isEmpty() && fromAhead) {
            price = a->price.at(lngSpId);
        } else if (!m_priceKey.isEmpty()) {
            price = conv::ToDouble(rs->Value(QString::fromLatin1(m_kind.priceColumn)));
            const long partner = partnerId();
            if (partner >= 0 && m_kind.priceRule == DocPriceRule::SupplierDefault) price = GetDefJhjByGys(lngSpId, partner);
            if (partner >= 0 && m_kind.priceRule == DocPriceRule::CustomerCategory)
                price = GetDefDjByKh(lngSpId, partner, QString::fromLatin1(m_kind.priceColumn));
            if (partner >= 0 && m_kind.priceRule == DocPriceRule::PartnerLastPrice)
                if (const DocKind* source = FindDocKind(QString::fromLatin1(m_kind.lastPriceKind)))
                    price = LastPartnerPrice(*source, lngSpId, partner);
        }
        double sl = m_grid->ValueMatrix(row, Col(Key("Sl")));
        if (*m_spec.bookStockStart) {
            const long ck = warehouseId();
            const auto b = fromAhead ? a->bookStock.find(lngSpId) : decltype(a->bookStock)::const_iterator{};
            sl = ck < 0 ? 0 : fromAhead && b != a->bookStock.end() ? b->second : GetSpkcSl(lngSpId, ck);
        }
        SlPackageTexts p;
        const QString jldw = conv::ToText(rs->Value(QStringLiteral("SpJldw")));
        // GetSlPackage reads no packages for a quantity of none.
        if (m_spec.Packages() && fromAhead && a->packagesRead)
            p = SlPackageFrom(packagesOf(), sl, jldw, penmSetting_PackageNoteType);
        else if (m_spec.Packages())
            p = GetSlPackage(lngSpId, sl, jldw, penmSetting_PackageNoteType);
        const long was = lineGoods(row);
        if (m_hooks.goodsReplacing) m_hooks.goodsReplacing(row);
        const bool noKc = m_mode == DocFormMode::Edit && m_quirks.editKcFromOrderOnly;
        for (const auto& [k, v] : cells)
            if (!noKc || k != QLatin1String("Kc")) SetCell(row, k, v);
        if (!m_priceKey.isEmpty()) SetCell(row, m_priceKey, conv::NumText(price));
        if (*m_spec.bookStockStart) SetCell(row, Key("Sl"), conv::NumText(sl));
        if (m_spec.Packages()) {
            SetCell(row, Key("Package"), p.Package);
            SetCell(row, Key("PackageNote"), p.PackageNote);
            SetCell(row, Key("PackageLeftNote"), p.PackageLeftNote);
            SetCell(row, Key("PackageRightNote"), p.PackageRightNote);
        }
        QString smallPic;
        const bool picAhead = fromAhead && a->picturesRead;
        if (picAhead)
            if (const auto f = a->pictures.find(lngSpId); f != a->pictures.end()) smallPic = f->second;
        afterRowFilled(row, lngSpId, was, sl, picAhead ? &smallPic : nullptr);
        return true;
    } catch (...) {
        reportGridFailure(QStringLiteral("InitRowById"));
        return false;
    }
}

bool DocLineGrid::InitRowByOrderLine(const DocKind& order, double dblMxId, long lngRow)
{
    const int row = int(lngRow);
    if (row < FirstLineRow() || row >= m_grid->Rows()) return false;
    // A kind takes the lines of its own orders only.
    if (!order.PushesInto(m_kind)) return false;
    try {
        const QString st = order.LineStem();
        RecordsetPtr rs;
        const auto ahead = m_ahead && m_ahead->order == &order ? m_ahead->line.find(qint64(dblMxId)) : decltype(m_ahead->line)::iterator{};
        const bool fromAhead = m_ahead && m_ahead->order == &order && ahead != m_ahead->line.end();
        if (fromAhead) {
            rs = m_ahead->parts[size_t(ahead->second.first)];
            rs->SetAbsolutePosition(ahead->second.second);
        } else {
            rs = GetRecordSetFromMainDBBound(orderLinesWithGoods(order) + QStringLiteral("=?"), {dblMxId});
            if (!rs) return false;
            if (rs->RecordCount() == 0) {
                gridTell(QStringLiteral("找不到该订单明细，请刷新订单列表后重试。"));
                return false;
            }
            rs->MoveFirst();
        }
        const long spId = long(conv::ToLong(rs->Value(st + QStringLiteral("SpId"))));
        std::vector<std::pair<QString, QString>> cells;
        const bool otherGoods = spId != long(m_grid->ValueMatrix(row, Col(QStringLiteral("SpId"))));
        if (otherGoods && refused(spId, row)) return false;
        GoodsFigures known;
        QString smallPic;
        if (fromAhead) {
            if (const auto f = m_ahead->figures.find(spId); f != m_ahead->figures.end()) known.figures = f->second;
            if (const auto p = m_ahead->packages.find(spId); p != m_ahead->packages.end()) known.packages = &p->second;
            if (const auto p = m_ahead->pictures.find(spId); p != m_ahead->pictures.end()) smallPic = p->second;
        }
        if (otherGoods) cells = goodsCells(m_stem, m_costColumn, m_spec.StockFigures(), *rs, spId, m_cols, fromAhead ? &known : nullptr);
        const double sl = conv::ToDouble(rs->Value(st + QStringLiteral("Sl")));
        // The blank row's quantity before the order line's is written over it.
        const double blankSl = m_grid->ValueMatrix(row, Col(Key("Sl")));
        if (!m_priceKey.isEmpty()) cells.emplace_back(m_priceKey, conv::NumText(rs->Value(st + QStringLiteral("Dj"))));
        if (m_spec.quantity) cells.emplace_back(Key("Sl"), conv::NumText(sl));
        if (m_spec.Packages())
            for (const char* p : kPackageKeys) cells.emplace_back(Key(p), conv::ToText(rs->Value(st + QString::fromLatin1(p))));
        const long was = lineGoods(row);
        if (otherGoods) {
            if (m_hooks.goodsReplacing) m_hooks.goodsReplacing(row);
        } else {
            changed(row);
        }
        for (const auto& [k, v] : cells) SetCell(row, k, v);
        const bool keep = m_mode == DocFormMode::Edit && m_quirks.editOrderKeepsBlankSl;
        afterRowFilled(row, spId, was, keep ? blankSl : sl, fromAhead ? &smallPic : nullptr);
        return true;
    } catch (...) {
        reportGridFailure(QStringLiteral("InitRowByOrderLine"));
        return false;
    }
}

std::vector<Connection::Query> DocLineGrid::OrderLinesAheadReads(const DocKind& order, const std::vector<double>& mxIds) const
{
    std::vector<Connection::Query> reads;
    if (mxIds.empty() || !order.PushesInto(m_kind)) return reads;
    const QString st = order.LineStem();
    // A statement of a few hundred ids at most: a whole order of any size in parts.
    // The goods' stock figures and first pictures come with their lines, in the same
    // statement, and the goods' packages beside them: all in one round trip.
    constexpr size_t kIdsPerStatement = 500;
    QString extra;
    if (m_spec.StockFigures()) extra += StockFiguresColumns(QStringLiteral("TSp.SpId"));
    if (aheadPictures()) extra += SpFirstPicColumns(QStringLiteral("TSp.SpId"));
    QStringList all;
    for (size_t from = 0; from < mxIds.size(); from += kIdsPerStatement) {
        QStringList ids;
        for (size_t i = from; i < std::min(mxIds.size(), from + kIdsPerStatement); ++i) ids << conv::NumText(mxIds[i]);
        all << ids;
        QString sql = orderLinesWithGoods(order) + QStringLiteral(" in (") + ids.join(u',') + u')';
        if (!extra.isEmpty()) sql.replace(QStringLiteral("select * from"), QStringLiteral("select *") + extra + QStringLiteral(" from"));
        reads.push_back({sql, {}});
    }
    if (aheadPackages())
        reads.push_back({SpPackagesOfSql(QStringLiteral("select %2SpId from %1 where %2Id in (%3)")
                                             .arg(QString::fromLatin1(order.lineTable), st, all.join(u','))),
                         {}});
    return reads;
}

bool DocLineGrid::aheadPictures() const { return Col(QStringLiteral("SpPicture")) >= 0; }
bool DocLineGrid::aheadPackages() const { return m_spec.StockFigures() && penmSetting_PackageNoteType != enmPackageNoteType_Bzdwms; }

void DocLineGrid::ReadOrderLinesAhead(const DocKind& order, const std::vector<double>& mxIds)
{
    // A failed read has been reported: each line is then read by itself.
    std::vector<RecordsetPtr> got;
    try {
        const std::vector<Connection::Query> reads = OrderLinesAheadReads(order, mxIds);
        if (!reads.empty()) got = GetRecordSetsFromMainDBBound(reads);
    } catch (...) {
        got.clear();
    }
    TakeOrderLinesAhead(order, mxIds, got);
}

void DocLineGrid::TakeOrderLinesAhead(const DocKind& order, const std::vector<double>& mxIds, const std::vector<RecordsetPtr>& got)
{
    m_ahead.reset();
    beginPush();
    if (mxIds.empty() || !order.PushesInto(m_kind) || got.empty()) return;
    try {
        auto a = std::make_unique<LinesAhead>();
        a->order = &order;
        const QString st = order.LineStem();
        const bool pictures = aheadPictures();
        const bool packages = aheadPackages();
        const size_t lineParts = got.size() - (packages ? 1 : 0);
        for (size_t p = 0; p < lineParts; ++p) {
            RecordsetPtr rs = got[p];
            const int part = int(a->parts.size());
            const int idCol = rs->FieldIndex(st + QStringLiteral("Id")), spCol = rs->FieldIndex(st + QStringLiteral("SpId"));
            int pos = 0;
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
                ++pos;
                a->line.emplace(qint64(conv::ToDouble(rs->Fields(idCol).Value())), std::make_pair(part, pos));
                const long sp = long(conv::ToLong(rs->Fields(spCol).Value()));
                if (m_spec.StockFigures()) a->figures[sp] = StockFiguresOfRow(*rs);
            }
            if (pictures)
                for (auto& [sp, small] : gridservices::SpFirstPicSmallFilesOfRows(*rs, QStringLiteral("SpId"))) a->pictures.emplace(sp, std::move(small));
            a->parts.push_back(std::move(rs));
        }
        if (packages) a->packages = SpPackagesOfRows(*got[lineParts]);
        m_ahead = std::move(a);
    } catch (...) {
        // Nothing read ahead: every line is read by itself, and reports its own failure.
        m_ahead.reset();
    }
}

void DocLineGrid::DropOrderLinesAhead()
{
    m_ahead.reset();
    SettlePush();
}

void DocLineGrid::ReadGoodsAhead(const std::vector<long>& spIds)
{
    m_goodsAhead.reset();
    beginPush();
    std::vector<long> goods = spIds;
    std::sort(goods.begin(), goods.end());
    goods.erase(std::unique(goods.begin(), goods.end()), goods.end());
    // One goods item is read as it always was.
    if (goods.size() < 2) return;
    try {
        auto a = std::make_unique<GoodsAhead>();
        const QString id = QStringLiteral("TSp.SpId");
        const long partner = partnerId(), ck = *m_spec.bookStockStart ? warehouseId() : -1;
        QString sql = QStringLiteral("select *");
        if (!m_priceKey.isEmpty()) sql += ProposedPriceColumns(m_kind, partner, id);
        if (m_spec.StockFigures()) sql += StockFiguresColumns(id);
        if (ck >= 0)
            sql += QStringLiteral(", (select SpkcSl from TSpkc where SpkcSpId=") + id + QStringLiteral(" and SpkcCkId=") + conv::NumText(double(ck)) +
                   QStringLiteral(" limit 1) as BookStockSl");
        const bool pictures = Col(QStringLiteral("SpPicture")) >= 0;
        const bool packages = (m_spec.StockFigures() || m_spec.Packages()) && penmSetting_PackageNoteType != enmPackageNoteType_Bzdwms;
        if (pictures) sql += SpFirstPicColumns(id);
        QStringList ids;
        for (long sp : goods) ids << conv::NumText(double(sp));
        // The goods rows with their first pictures, and their packages beside them: one
        // round trip, whatever the number of goods (thousands, from a stock-take's missed list).
        std::vector<Connection::Query> reads{{sql + QStringLiteral(" from TSp where TSp.SpId in (") + ids.join(u',') + u')', {}}};
        if (packages) reads.push_back({SpPackagesOfSql(ids.join(u',')), {}});
        const std::vector<RecordsetPtr> got = GetRecordSetsFromMainDBBound(reads);
        if (got.size() != reads.size()) return;  // reported; each goods item is then read by itself
        RecordsetPtr rs = got[0];
        int pos = 0;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            ++pos;
            const long sp = long(conv::ToLong(rs->Value(QStringLiteral("SpId"))));
            a->row.emplace(sp, pos);
            if (!m_priceKey.isEmpty())
                if (const std::optional<double> price = ProposedPriceOfRow(m_kind, partner, *rs)) a->price.emplace(sp, *price);
            if (m_spec.StockFigures()) a->figures.emplace(sp, StockFiguresOfRow(*rs));
            if (ck >= 0) a->bookStock.emplace(sp, conv::Val(conv::ToText(rs->Value(QStringLiteral("BookStockSl")))));
        }
        if (packages) a->packages = SpPackagesOfRows(*got[1]);
        a->packagesRead = true;
        if (pictures) {
            a->pictures = gridservices::SpFirstPicSmallFilesOfRows(*rs, QStringLiteral("SpId"));
            a->picturesRead = true;
        }
        a->goods = std::move(rs);
        m_goodsAhead = std::move(a);
    } catch (...) {
        // Nothing read ahead: every goods item is read by itself, and reports its own failure.
        m_goodsAhead.reset();
    }
}

void DocLineGrid::DropGoodsAhead()
{
    m_goodsAhead.reset();
    SettlePush();
}

void DocLineGrid::MergeSlOfSamePriceSp()
{
    if (MsgBox(QStringLiteral("程序将把相同单价同一商品的数量合并在一起，确认合并？"), vb::vbYesNo,
               QStringLiteral("确认合并？")) != vb::vbYes)
        return;
    SettlePush();
    try {
        const int cSp = Col(QStringLiteral("SpId")), cPrice = m_priceKey.isEmpty() ? -1 : Col(m_priceKey), cSl = Col(Key("Sl"));
        for (int r = BlankRow() - 1; r >= FirstLineRow(); --r) {
            const long sp = long(m_grid->ValueMatrix(r, cSp));
            const int t = FindSameSpPriceRow(sp, cPrice < 0 ? 0 : m_grid->ValueMatrix(r, cPrice), r);
            if (t < 0) continue;
            if (!m_spec.quantity) {
                // Lines of goods and price alone: the same goods at the same price is one line.
                if (m_hooks.lineLeaving) m_hooks.lineLeaving(r);
                m_grid->RemoveItem(r);
                if (t > r) --r;
                continue;
            }
            const double sl = RoundNum(m_grid->ValueMatrix(r, cSl) + m_grid->ValueMatrix(t, cSl));
            SetCell(t, Key("Sl"), conv::NumText(sl));
            setPackageTexts(t, sp, sl);
            RecalcLineAmount(t);
            m_grid->RemoveItem(r);
            if (t > r) --r;
        }
    } catch (...) {
        reportGridFailure(QStringLiteral("MergeSlOfSamePriceSp"));
    }
    recalcAll();
    if (m_grid->Row() < FirstLineRow()) m_grid->SetRow(FirstLineRow());
    ShowRowIcons(*m_grid);
}

void DocLineGrid::DeleteCurrentLine()
{
    SettlePush();
    const int row = m_grid->Row();
    if (!IsLineRow(row)) return;
    if (m_hooks.lineLeaving) m_hooks.lineLeaving(row);
    m_grid->RemoveItem(row);
    SetGrdRowsColor(*m_grid, SignCol());
    ShowRowIcons(*m_grid);
    recalcAll();
}

// ---------------------------------------------------------------- grid events

void DocLineGrid::BeforeEdit(int row, int c, bool& cancel)
{
    SettlePush();
    if (c < 0 || c >= m_grid->Cols()) return;
    const QString k = m_grid->ColKey(c);
    if (m_grid->ColIndent(c) == colclass::kInput) {
        if (row == BlankRow() && (isPriceCol(k) || isCostCol(k))) cancel = true;
        if (row == BlankRow())
            for (const DocLineColumn& lc : m_cols)
                if (lc.lineOnly && k.compare(QLatin1String(lc.key), Qt::CaseInsensitive) == 0) cancel = true;
        return;
    }
    // The operator may have moved the columns: the row's column is found by its key.
    for (const DocLineColumn& lc : m_cols)
        if (k.compare(QLatin1String(lc.key), Qt::CaseInsensitive) == 0) {
            cancel = lc.entry != DocCellEntry::Button;
            return;
        }
    cancel = true;
}

void DocLineGrid::lookupTyped(int row, int c, bool byBarcode, bool& cancel)
{
    const QString text = m_grid->EditText().trimmed();
    if (text == m_grid->TextMatrix(row, c)) {
        m_grid->SetEditText(text);
        return;
    }
    long id = -1;
    try {
        id = byBarcode ? GetSpIdBySpTm(text, m_kind.exactBarcode) : GetSpIdBySpNum(text);
    } catch (...) {
        reportGridFailure(QStringLiteral("grdMx_ValidateEdit"));
        cancel = true;
        return;
    }
    const bool moveOn = byBarcode || !keepsCell();
    const bool blank = row == BlankRow();
    if (id > 0) {
        const bool filled = InitRowById(id, row);
        m_grid->SetEditText(m_grid->TextMatrix(row, c));
        if (moveOn) moveOnAfterFill(blank && filled);
        return;
    }
    cancel = true;
    if (id == -2) {
        long chosen = 0;
        if (RunSpPicker(byBarcode ? QStringLiteral("frmpop_FindSpByTm") : QStringLiteral("frmpop_FindSpByNum"), m_grid, text, chosen))
            fillFromPicker(row, chosen, moveOn);
        return;
    }
    gridTell((byBarcode ? QStringLiteral("找不到条码为“") : QStringLiteral("找不到自编号为“")) + text +
             QStringLiteral("”的商品，请检查后重试。"));
}

bool DocLineGrid::isTypedFigureCol(const QString& k) const
{
    if (k.compare(Key("Sl"), Qt::CaseInsensitive) == 0 || isPriceCol(k) || isCostCol(k)) return true;
    for (const DocLineColumn& lc : m_cols)
        if (lc.numeric && lc.entry != DocCellEntry::Button &&
            k.compare(QLatin1String(lc.key), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void DocLineGrid::ValidateEdit(int row, int c, bool& cancel)
{
    const QString k = m_grid->ColKey(c);
    const QString text = m_grid->EditText().trimmed();
    if (k.compare(QStringLiteral("SpTm"), Qt::CaseInsensitive) == 0) return lookupTyped(row, c, true, cancel);
    if (k.compare(QStringLiteral("SpNum"), Qt::CaseInsensitive) == 0) return lookupTyped(row, c, false, cancel);
    // A scan that reached a quantity, a price or another typed figure (a new price of a
    // price adjustment) is no figure: the line keeps what it had.
    if (isTypedFigureCol(k) && RefuseScannedCell(*m_grid, c, QStringLiteral("frmDocNew"))) {
        cancel = true;
        return;
    }
    // The check leaves a figure typed in full-width digits in ASCII ones.
    const QString figure = m_grid->EditText().trimmed();
    // The quantity, price or cost as typed, with the line's other two and the other
    // lines' totals, must stay in the range the totals hold.
    const auto inRange = [&](double v) {
        const auto at = [&](const QString& kk) {
            if (kk.isEmpty()) return 0.0;
            return kk.compare(k, Qt::CaseInsensitive) == 0 ? v : m_grid->ValueMatrix(row, Col(kk));
        };
        double je = 0, cb = 0;
        for (int r = FirstLineRow(); r < BlankRow(); ++r)
            if (r != row) {
                if (!m_priceKey.isEmpty()) je += m_grid->ValueMatrix(r, Col(Key("Je")));
                if (m_cost) cb += m_grid->ValueMatrix(r, Col(Key("Cb")));
            }
        const double sl = at(Key("Sl")), price = m_priceKey.isEmpty() ? 0 : at(m_priceKey), cost = m_cost ? at(Key("Cbj")) : 0;
        // The totals worked out of the sums (总金额 with 其它费用, 总利润) stay in range too.
        if (LineInRange(sl, price, cost, je, cb)) {
            QHash<QString, double> sums;
            for (const TotalUi& t : m_totals) {
                if (qstrcmp(t.row->lineKey, "Je") == 0) sums.insert(QString::fromLatin1(t.row->column), RoundNum(je + RoundNum(sl * price)));
                if (qstrcmp(t.row->lineKey, "Cb") == 0) sums.insert(QString::fromLatin1(t.row->column), RoundNum(cb + RoundNum(sl * cost)));
            }
            if (derivedTotalsHold(sums)) return true;
        }
        cancel = true;
        gridTell(kAmountRangeFault);
        m_grid->KeepRefusedText();  // the clerk's own figure, to mend
        return false;
    };
    if (k.compare(Key("Sl"), Qt::CaseInsensitive) == 0) {
        const double v = conv::Val(figure);
        if (v > 0 || m_spec.typedQtyAnySign) {
            if (inRange(v)) m_grid->SetEditText(conv::NumText(v));
        } else {
            cancel = true;
            gridTell(kGridSlError);
            m_grid->KeepRefusedText();
        }
        return;
    }
    if (isPriceCol(k) || isCostCol(k)) {
        if (inRange(conv::Val(figure))) m_grid->SetEditText(conv::NumText(conv::Val(figure)));
        return;
    }
    if (m_grid->ColIndent(c) != colclass::kInput) {
        cancel = true;  // the button columns take no typing
        return;
    }
    m_grid->SetEditText(text);
}

void DocLineGrid::AfterEdit(int row, int c)
{
    SettlePush();
    const QString k = m_grid->ColKey(c);
    const bool isSl = k.compare(Key("Sl"), Qt::CaseInsensitive) == 0;
    const bool isPrice = isPriceCol(k) || isCostCol(k);
    if (!isSl && !isPrice) {
        // The kind's own figures of a typed cell (a new cost price's stock value).
        if (m_spec.lineWorked && m_spec.lineWorked(*this, row, k)) {
            recalcAll();
            if (IsLineRow(row)) changed(row);
            MoveToNextFocusCol(*m_grid);
        }
        m_grid->setFocus();
        return;
    }
    // A kind may recompute the package texts on the New form after a price edit too.
    const bool repack = isSl || (isPrice && m_mode == DocFormMode::New && m_quirks.newPriceEditRepacks);
    if (repack && m_spec.Packages()) {
        if (IsLineRow(row)) {
            try {
                setPackageTexts(row, long(m_grid->ValueMatrix(row, Col(QStringLiteral("SpId")))), m_grid->ValueMatrix(row, Col(Key("Sl"))));
            } catch (...) {
                reportGridFailure(QStringLiteral("grdMx_AfterEdit"));
            }
        } else if (isSl) {
            for (const char* p : kPackageKeys) SetCell(row, Key(p), QString());
        }
    }
    RecalcLineAmount(row);
    recalcAll();
    if (IsLineRow(row)) changed(row);
    MoveToNextFocusCol(*m_grid);
    m_grid->setFocus();
}

void DocLineGrid::fillFromPicker(int row, long spId, bool moveOn)
{
    const bool blank = row == BlankRow();
    const bool filled = InitRowById(spId, row);
    if (moveOn) moveOnAfterFill(blank && filled);
}

void DocLineGrid::CellButtonClick(int row, int c)
{
    SettlePush();
    const QString k = m_grid->ColKey(c);
    auto is = [&](const QString& name) { return k.compare(name, Qt::CaseInsensitive) == 0; };
    const bool line = IsLineRow(row);
    const long spId = line ? long(m_grid->ValueMatrix(row, Col(QStringLiteral("SpId")))) : 0;
    if (is(QStringLiteral("SpCode"))) {
        long chosen = spId;
        if (RunFindSpByCode(m_grid, chosen, m_mode == DocFormMode::New)) fillFromPicker(row, chosen, !keepsCell());
    } else if (is(QStringLiteral("SpTm")) || is(QStringLiteral("SpNum")) || is(QStringLiteral("SpName"))) {
        const QString picker = QStringLiteral("frmpop_FindSpBy") + (is(QStringLiteral("SpTm"))    ? QStringLiteral("Tm")
                                                                   : is(QStringLiteral("SpNum")) ? QStringLiteral("Num")
                                                                                                  : QStringLiteral("Name"));
        long chosen = 0;
        // Only the barcode picker moves on wherever the cell stays put.
        if (RunSpPicker(picker, m_grid, line ? m_grid->TextMatrix(row, c) : QString(), chosen))
            fillFromPicker(row, chosen, is(QStringLiteral("SpTm")) || !keepsCell());
    } else if (!line) {
        // The price, quantity and view buttons serve lines only.
    } else if (isPriceCol(k)) {
        double price = 0;
        const bool kh = m_kind.partner == DocPartner::Customer;
        if (RunPriceSelecter(m_grid, spId, kh ? partnerId() : -1, kh ? -1 : partnerId(), m_formName, price)) {
            SetCell(row, m_priceKey, conv::NumText(price));
            RecalcLineAmount(row);
            recalcAll();
            changed(row);
            MoveToNextFocusCol(*m_grid);
        }
    } else if (is(Key("Sl"))) {
        SlCalcLine l;
        l.lngSpId = spId;
        l.dblSl = m_grid->ValueMatrix(row, c);
        l.strUnit = Cell(row, QStringLiteral("SpJldw"));
        l.strPackage = Cell(row, Key("Package"));
        // A stored line may hold a package since hidden: the Edit form offers them all.
        l.blnOnlyVisible = m_mode == DocFormMode::New;
        if (RunSlCalc(m_grid, l)) {
            if (!(l.dblSl > 0)) {
                gridTell(kGridSlError);
            } else {
                SetCell(row, Key("Sl"), conv::NumText(l.dblSl));
                SetCell(row, Key("Package"), l.strPackage);
                SetCell(row, Key("PackageNote"), l.strPackageNote);
                SetCell(row, Key("PackageLeftNote"), l.strPackageLeftNote);
                SetCell(row, Key("PackageRightNote"), l.strPackageRightNote);
                RecalcLineAmount(row);
                recalcAll();
                changed(row);
                if (!keepsCell()) MoveToNextFocusCol(*m_grid);
            }
        }
    } else if (is(QStringLiteral("Kc"))) {
        ShowSpKc(m_grid, spId, m_formName);
        MoveToNextFocusCol(*m_grid);
    } else if (is(QStringLiteral("XsddWillOut")) || is(QStringLiteral("CgddWillIn"))) {
        // The open order lines behind the figure, listed below the cell.
        const QString form = is(QStringLiteral("CgddWillIn")) ? QStringLiteral("frmpop_CgddWillIn") : QStringLiteral("frmpop_XsddWillOut");
        RunModalPopup<OpenOrderLinesPopup>(
            form, [spId](OpenOrderLinesPopup& p) { p.mlngSpId = spId; }, {}, PopupPlace::BelowCell, m_grid);
        MoveToNextFocusCol(*m_grid);
    } else if (is(QStringLiteral("SpPicture"))) {
        ShowSpPicList(spId, false, m_grid);
        MoveToNextFocusCol(*m_grid);
    }
    m_grid->setFocus();
}

void DocLineGrid::AfterSort()
{
    SettlePush();
    if (m_spec.addBlankRow && !m_spec.oneRow) RestoreBlankRowAfterSort(*m_grid, qtyKey(), m_spec.addBlankRow);
}
