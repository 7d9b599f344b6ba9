/*
 * Answers price enquiries: the criteria become one query on the goods table, its rows fill
 * grdView, and the current goods row drives the stock, sales and supply tabs. btnQry_Click fills
 * the list, GoodsRowChanged refills the detail grids, and SellInfoRowChanged or BuyInfoRowChanged
 * fetches a history once a partner row is chosen. Changing a grid's rows can raise RowColChange,
 * so m_filling mutes these handlers meanwhile. m_goodsRow, m_khRow and m_gysRow hold the row last
 * handled, so a move within a row queries nothing; code that refills a grid has to maintain them.
 */
#include "frmpop_PriceViewer.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "grids/gridservices.h"
#include "grids/splookup.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/formregistry.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/frmpop_SpCodeViewer.h"
#include "popups/frmpop_SpPic.h"
#include "popups/gridmenus.h"
#include "popups/popupprotocol.h"
#include "popups/splist.h"
#include "rules/lookups.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
[[maybe_unused]] const bool kPriceViewerRegistered = TVRN_REGISTER_FORM(frmpop_PriceViewer);

// Common setup of the grids here: read-only, row selection, one fixed column. The two history
// grids pass false for movable, so their columns can be sorted but not dragged. grdView overrides
// the selection and edit modes afterwards.
VSFlexGrid* viewerGrid(QWidget* owner, const char* name, bool movable)
{
    auto* g = new VSFlexGrid(owner, QString::fromLatin1(name));
    g->SetEditable(flex::flexEDNone);
    g->SetSelectionMode(flex::flexSelectionByRow);
    g->SetExplorerBar(movable ? flex::flexExSortShowAndMove : flex::flexExSortShow);
    g->SetFixedCols(1);
    return g;
}

// Header rows count in Rows(), so cutting back to FixedRows() removes the data and keeps the
// headings.
void emptyGrid(VSFlexGrid& g) { g.SetRows(g.FixedRows()); }
// The current row can lie in the headings or be negative when nothing is chosen, so a row number
// is tested here before its cells are read as data.
bool isDataRow(const VSFlexGrid& g, int row) { return row >= g.FixedRows() && row < g.Rows(); }
} // namespace

frmpop_PriceViewer::frmpop_PriceViewer(QWidget* parent) : SpPopup(parent)
{
    setObjectName(QStringLiteral("frmpop_PriceViewer"));
    setWindowTitle(QStringLiteral("商品询价"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setSizeGripEnabled(true);

    auto* criteria = new QGroupBox(QStringLiteral("检索条件(&T)："), this);
    auto* cl = new QGridLayout(criteria);
    // Creates a labelled text box and stores it in the member passed by reference. col counts
    // label and field pairs, not layout columns: col 1 puts the label in layout column 2 and the
    // box in column 3.
    auto box = [&](TextBox*& t, const char* name, const char* caption, int row, int col) {
        t = new TextBox(criteria, QString::fromLatin1(name));
        auto* l = new QLabel(QString::fromUtf8(caption), criteria);
        l->setBuddy(t);
        cl->addWidget(l, row, col * 2);
        cl->addWidget(t, row, col * 2 + 1);
    };
    box(txtCode, "txtCode", "商品类别(&1)", 0, 0);
    // The category is typed nowhere; it comes from FindCode, which sets this text together with
    // m_splbId. Free typing would let the two drift apart, and the query filters by the id.
    txtCode->setReadOnly(true);
    btnFindCode = new QPushButton(QStringLiteral("..."), criteria);
    btnFindCode->setObjectName(QStringLiteral("btnFindCode"));
    btnFindCode->setAutoDefault(false);
    btnFindCode->setFixedWidth(28);
    chkIncludeSubKind = new QCheckBox(QStringLiteral("含下级分类"), criteria);
    chkIncludeSubKind->setObjectName(QStringLiteral("chkIncludeSubKind"));
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(btnFindCode);
    codeRow->addWidget(chkIncludeSubKind);
    cl->addLayout(codeRow, 0, 2, 1, 2);
    box(txtTm, "txtTm", "条形码(&2)", 1, 0);
    box(txtNum, "txtNum", "自编号(&3)", 1, 1);
    box(txtName, "txtName", "名称(&4)", 2, 0);
    box(txtGgxh, "txtGgxh", "规格型号(&5)", 2, 1);
    box(txtJldw, "txtJldw", "计量单位(&6)", 3, 0);
    box(txtCd, "txtCd", "产地(&7)", 3, 1);
    box(txtBz, "txtBz", "备注(&8)", 4, 0);
    // Also used by partnerPage below. Turning autoDefault off on each button leaves QDialog no
    // button to press when Enter is hit in a text box.
    auto button = [&](QPushButton*& b, const char* name, const char* caption, QWidget* owner) {
        b = new QPushButton(QString::fromUtf8(caption), owner);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
    };
    button(btnQry, "btnQry", "检索(&Q)", criteria);
    button(btnReset, "btnReset", "重置(&R)", criteria);
    auto* qryRow = new QHBoxLayout;
    qryRow->addWidget(btnQry);
    qryRow->addWidget(btnReset);
    cl->addLayout(qryRow, 4, 2, 1, 2);
    lblJls = new QLabel(QStringLiteral("0 条记录"), this);
    lblJls->setObjectName(QStringLiteral("lblJls"));
    button(btnExit, "btnExit", "关闭(&U)", this);

    grdView = viewerGrid(this, "grdView", true);
    grdView->DefineColumns({{"Fix", "", 300, 30},
                            {"SpCode", "类别码", 1100, 15},
                            {"SpPicture", "图片", 900, 15},
                            {"SpTm", "条形码", 1300, 15},
                            {"SpNum", "自编号", 1000, 15},
                            {"SpName", "名称", 1800, 15},
                            {"SpJldw", "单位", 600, 15},
                            {"SpJhj", "进货价", 900, 15, false, flex::flexDTDouble},
                            {"SpCbj", "成本价", 900, 15, false, flex::flexDTDouble},
                            {"SpPfj", "批发价1", 900, 15, false, flex::flexDTDouble},
                            {"SpPfj2", "批发价2", 900, 15, false, flex::flexDTDouble},
                            {"SpPfj3", "批发价3", 900, 15, false, flex::flexDTDouble},
                            {"SpPfj4", "批发价4", 900, 15, false, flex::flexDTDouble},
                            {"SpPfj5", "批发价5", 900, 15, false, flex::flexDTDouble},
                            {"SpLsj", "零售价", 900, 15, false, flex::flexDTDouble},
                            {"SpGgxh", "规格型号", 1000, 15},
                            {"SpCd", "产地", 900, 15},
                            {"SpKc", "总库存", 900, 15, false, flex::flexDTDouble},
                            {"KcNote", "库存说明", 1500, 15},
                            {"SpKcMin", "库存下限", 900, 15, false, flex::flexDTDouble},
                            {"SpKcMax", "库存上限", 900, 15, false, flex::flexDTDouble},
                            {"SpBz", "备注", 1200, 15},
                            {"SpId", "", 0, 30, true},
                            {"RowState", "", 0, 30, true}});
    // Replaces the row mode set by viewerGrid, so that several separate rows can be selected.
    grdView->SetSelectionMode(flex::flexSelectionListBox);
    // The chosen goods may be dragged out, as text, into a spreadsheet or an editor.
    grdView->SetRowDragging(true);
    // Editing is switched on only for the "..." button in the picture column; the BeforeEdit
    // handler below cancels editing in each other column, so the list stays read-only in effect.
    grdView->SetEditable(flex::flexEDKbdMouse);
    grdView->SetColComboList(grdView->ColIndex(QStringLiteral("SpPicture")), QStringLiteral("..."));
    grdView->SetRowHeightMin(350);
    AlignTextColsLeft(*grdView);

    grdKc = viewerGrid(this, "grdKc", true);
    grdKc->DefineColumns({{"Fix", "", 300, 30},
                          {"CkName", "仓库名称", 1500, 15},
                          {"SpkcSl", "库存", 900, 15, false, flex::flexDTDouble},
                          {"KcNote", "库存说明", 2600, 15},
                          {"CkId", "", 0, 30, true},
                          {"SpkcId", "", 0, 30, true},
                          {"RowState", "", 0, 30, true}});
    grdSellInfo = viewerGrid(this, "grdSellInfo", true);
    grdSellInfo->DefineColumns({{"Fix", "", 300, 30},
                                {"KhName", "客户", 1500, 15},
                                {"KhSpDfhh", "对方货号", 1100, 15},
                                {"KhSpDj", "售价", 900, 15, false, flex::flexDTDouble},
                                {"KhSpBz", "备注", 1200, 15},
                                {"KhId", "", 0, 30, true},
                                {"KhSpId", "", 0, 30, true},
                                {"RowState", "", 0, 30, true}});
    grdSellHistory = viewerGrid(this, "grdSellHistory", false);
    grdSellHistory->DefineColumns({{"Fix", "", 300, 30},
                                   {"PfxsdDate", "日期", 1900, 15},
                                   {"PfxsdMxPfj", "单价", 900, 15, false, flex::flexDTDouble},
                                   {"PfxsdMxSl", "数量", 900, 15, false, flex::flexDTDouble},
                                   {"PfxsdMxJe", "金额", 1000, 15, false, flex::flexDTDouble},
                                   {"RowState", "", 0, 30, true}});
    grdBuyInfo = viewerGrid(this, "grdBuyInfo", true);
    grdBuyInfo->DefineColumns({{"Fix", "", 300, 30},
                               {"GysName", "供应商", 1500, 15},
                               {"GysSpDfhh", "对方货号", 1100, 15},
                               {"GysSpDj", "供货价", 900, 15, false, flex::flexDTDouble},
                               {"GysSpBz", "备注", 1200, 15},
                               {"GysId", "", 0, 30, true},
                               {"GysSpId", "", 0, 30, true},
                               {"RowState", "", 0, 30, true}});
    grdBuyHistory = viewerGrid(this, "grdBuyHistory", false);
    grdBuyHistory->DefineColumns({{"Fix", "", 300, 30},
                                  {"CgjhdDate", "日期", 1900, 15},
                                  {"CgjhdMxJhj", "单价", 900, 15, false, flex::flexDTDouble},
                                  {"CgjhdMxSl", "数量", 900, 15, false, flex::flexDTDouble},
                                  {"CgjhdMxJe", "金额", 1000, 15, false, flex::flexDTDouble},
                                  {"RowState", "", 0, 30, true}});
    for (VSFlexGrid* g : {grdKc, grdSellInfo, grdBuyInfo}) AlignTextColsLeft(*g);

    tabMain = new TabStrip(this, QStringLiteral("tabMain"));
    auto* kcPage = new QWidget;
    (new QVBoxLayout(kcPage))->addWidget(grdKc);
    // The order of the AddTab calls fixes the indexes: 0 stock, 1 sales, 2 supply. The
    // setTabVisible calls at the end of the constructor rely on it.
    tabMain->AddTab(kcPage, QStringLiteral("各仓库存&A"), QStringLiteral("Kc"));
    // Builds a page with a name filter on top, the partner list under it and the history of the
    // chosen partner at the bottom. The filter box and button are created here and handed back by
    // reference, so both pages must exist before the buttons are connected below.
    auto partnerPage = [&](TextBox*& filter, const char* filterName, const char* filterCaption, QPushButton*& btn,
                           const char* btnName, const char* btnCaption, VSFlexGrid* info, const char* histCaption,
                           VSFlexGrid* hist) {
        auto* page = new QWidget;
        auto* pl = new QVBoxLayout(page);
        auto* fl = new QHBoxLayout;
        filter = new TextBox(page, QString::fromLatin1(filterName));
        auto* l = new QLabel(QString::fromUtf8(filterCaption), page);
        l->setBuddy(filter);
        button(btn, btnName, btnCaption, page);
        fl->addWidget(l);
        fl->addWidget(filter, 1);
        fl->addWidget(btn);
        pl->addLayout(fl);
        pl->addWidget(info, 1);
        auto* hl = new QLabel(QString::fromUtf8(histCaption), page);
        hl->setBuddy(hist);
        pl->addWidget(hl);
        pl->addWidget(hist, 1);
        return page;
    };
    tabMain->AddTab(partnerPage(txtKhName, "txtKhName", "客户名称(&K)", btnKhFilter, "btnKhFilter", "过滤(&W)", grdSellInfo,
                                "客户购买历史(&X)：", grdSellHistory),
                    QStringLiteral("销路信息&B"), QStringLiteral("SellInfo"));
    tabMain->AddTab(partnerPage(txtGysName, "txtGysName", "供应商名称(&G)", btnGysFilter, "btnGysFilter", "过滤(&Y)",
                                grdBuyInfo, "供应商供应历史(&Z)：", grdBuyHistory),
                    QStringLiteral("货源信息&C"), QStringLiteral("BuyInfo"));

    abrPopMenu = new ActiveBar(this, QStringLiteral("abrPopMenu"));
    // The bar itself stays hidden; it carries the pop-up menus attached to the grids in the next
    // lines.
    abrPopMenu->hide();
    AttachGridMenu(*abrPopMenu, *grdView, QStringLiteral("popView"), QStringLiteral("View"));
    AttachGridMenu(*abrPopMenu, *grdKc, QStringLiteral("popKc"), QStringLiteral("Kc"));
    AttachGridMenu(*abrPopMenu, *grdSellInfo, QStringLiteral("popSellInfo"), QStringLiteral("SellInfo"));
    AttachGridMenu(*abrPopMenu, *grdSellHistory, QStringLiteral("popSellHistory"), QStringLiteral("SellHistory"));
    AttachGridMenu(*abrPopMenu, *grdBuyInfo, QStringLiteral("popBuyInfo"), QStringLiteral("BuyInfo"));
    AttachGridMenu(*abrPopMenu, *grdBuyHistory, QStringLiteral("popBuyHistory"), QStringLiteral("BuyHistory"));

    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("检索结果(&L)："), this));
    countRow->addStretch(1);
    countRow->addWidget(new QLabel(QStringLiteral("检索出："), this));
    countRow->addWidget(lblJls);
    auto* left = new QWidget(this);
    auto* ll = new QVBoxLayout(left);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->addWidget(criteria);
    ll->addLayout(countRow);
    ll->addWidget(grdView, 1);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(left);
    split->addWidget(tabMain);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(split, 1);
    lay->addLayout(bottom);
    resize(900, 680);

    connect(btnQry, &QPushButton::clicked, this, [this] { btnQry_Click(); });
    connect(btnReset, &QPushButton::clicked, this, [this] { Reset(); });
    connect(btnFindCode, &QPushButton::clicked, this, [this] { FindCode(); });
    connect(btnKhFilter, &QPushButton::clicked, this, [this] { FilterKh(); });
    connect(btnGysFilter, &QPushButton::clicked, this, [this] { FilterGys(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    // RowColChange also fires when only the column changes. The three handlers therefore compare
    // the row with the one they handled last and return early.
    connect(grdView, &VSFlexGrid::RowColChange, this, [this] { GoodsRowChanged(); });
    connect(grdSellInfo, &VSFlexGrid::RowColChange, this, [this] { SellInfoRowChanged(); });
    connect(grdBuyInfo, &VSFlexGrid::RowColChange, this, [this] { BuyInfoRowChanged(); });
    // No other grid depends on these three, so a change of row only needs the row icons refreshed.
    for (VSFlexGrid* g : {grdKc, grdSellHistory, grdBuyHistory})
        connect(g, &VSFlexGrid::RowColChange, this, [g] { ShowRowIcons(*g); });
    for (VSFlexGrid* g : {grdView, grdKc, grdSellInfo, grdSellHistory, grdBuyInfo, grdBuyHistory})
        connect(g, &VSFlexGrid::AfterSort, this, [g](int, int) {
            // The sort moves rows to new positions, so the selected row is made current again and
            // brought into view, then colours and icons, which belong to positions, are set anew.
            if (g->SelectedRows() > 0) g->SetRow(g->SelectedRow(0));
            if (isDataRow(*g, g->Row())) g->ShowCell(g->Row(), qMax(g->Col(), 0));
            SetGrdRowsColor(*g, -1);
            ShowRowIcons(*g);
        });
    connect(grdView, &VSFlexGrid::BeforeEdit, this, [this](int, int col, bool& cancel) {
        // The column is recognised by key, since the operator may have dragged it elsewhere.
        if (grdView->ColKey(col).compare(QStringLiteral("SpPicture"), Qt::CaseInsensitive) != 0) cancel = true;
    });
    connect(grdView, &VSFlexGrid::CellButtonClick, this, [this](int row, int col) {
        // The picture list opens only for a data row that is not marked blank, as it needs the
        // SpId of a goods item. The focus then returns to the list in either case, so the arrow
        // keys go on working there.
        if (grdView->ColKey(col).compare(QStringLiteral("SpPicture"), Qt::CaseInsensitive) == 0 && isDataRow(*grdView, row) &&
            grdView->TextMatrix(row, grdView->ColIndex(QStringLiteral("RowState"))) != rowstate::kBlank)
            ShowSpPicList(long(grdView->ValueMatrix(row, grdView->ColIndex(QStringLiteral("SpId")))), false, grdView);
        grdView->setFocus();
    });

    // Loading: layouts, price columns by right, tabs by right, criteria empty.
    for (VSFlexGrid* g : {grdView, grdKc, grdSellInfo, grdSellHistory, grdBuyInfo, grdBuyHistory})
        LoadGrdSetting(objectName(), *g);
    // Runs after the layouts are loaded, so the price rights are applied last, on top of the
    // stored column settings.
    HidePriceColsByRight(*grdView);
    tabMain->setTabVisible(1, gridservices::CanUse(QStringLiteral("SpXlxx_Gl")));
    tabMain->setTabVisible(2, gridservices::CanUse(QStringLiteral("SpHyxx_Gl")));
    tabMain->SetSelectedIndex(0);
    Reset();
}

frmpop_PriceViewer::~frmpop_PriceViewer()
{
    // The same six grids that the constructor loads; they are children of this window and still
    // exist while this body runs.
    for (VSFlexGrid* g : {grdView, grdKc, grdSellInfo, grdSellHistory, grdBuyInfo, grdBuyHistory})
        SaveGrdSetting(objectName(), *g);
}

void frmpop_PriceViewer::keyPressEvent(QKeyEvent* e)
{
    // No key closes the window: Escape and Enter stay with the controls.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

bool frmpop_PriceViewer::TabShown(int index) const { return tabMain->isTabVisible(index); }

// Builds the statement from the criteria that are filled in. With only txtName set to "ab" there
// is one condition, a contains-match on SpName, followed by the ordering; with no criterion at all
// the whole goods table is listed.
QString frmpop_PriceViewer::QuerySql() const
{
    QString sql = QStringLiteral("select * from TSp ");
    bool any = false;
    auto add = [&](const QString& criterion) {
        // The first criterion opens the where clause and later ones are joined with and, so the
        // blocks below can be added, dropped or reordered without caring which comes first.
        sql += (any ? QStringLiteral(" and ") : QStringLiteral(" where ")) + criterion;
        any = true;
    };
    // The text decides, not m_splbId: Reset empties the box but leaves the old id in place, and an
    // empty box has to mean no category filter.
    if (!txtCode->Text().trimmed().isEmpty()) {
        // With the box ticked the condition becomes an in (...) list from GetSplbIdList; otherwise
        // only goods filed directly under the chosen category match.
        if (chkIncludeSubKind->isChecked()) add(QStringLiteral(" SpSplbId in (") + GetSplbIdList(m_splbId) + QStringLiteral(")"));
        else add(QStringLiteral(" SpSplbId = ") + QString::number(m_splbId));
    }
    // Pairs each box with its column, so a further text criterion needs just one more entry. Boxes
    // that are empty or hold only spaces add no condition.
    const std::pair<TextBox*, const char*> texts[] = {{txtTm, "SpTm"},     {txtNum, "SpNum"}, {txtName, "SpName"},
                                                      {txtGgxh, "SpGgxh"}, {txtJldw, "SpJldw"}, {txtCd, "SpCd"},
                                                      {txtBz, "SpBz"}};
    for (const auto& [box, col] : texts)
        if (!box->Text().trimmed().isEmpty())
            add(QStringLiteral(" ") + SqlLike(QString::fromLatin1(col), SqlText(LikeContains(box->Text()))));
    // SpId breaks ties between goods with the same code, which keeps the order the same from one
    // query to the next.
    return sql + QStringLiteral(" order by ") + SqlOrderText(QStringLiteral("SpCode")) + QStringLiteral(", SpId");
}

void frmpop_PriceViewer::btnQry_Click()
{
    RecordsetPtr rs = GetRecordSetFromMainDB(QuerySql());
    {
        // Redrawing is held off for the life of this object, and the inner braces end it before
        // the count is written and the details are loaded.
        const GrdRedrawOff once(*grdView);
        // Without the flag, rows becoming current during the fill would make GoodsRowChanged query
        // the details of goods the operator has not chosen.
        m_filling = true;
        emptyGrid(*grdView);
        // Forgets the last row handled. If row 1 was current before the query and is again
        // afterwards, an unchanged m_goodsRow would make GoodsRowChanged return early and leave
        // the former goods' details on show.
        m_goodsRow = -1;
        if (rs) FillSpListFromRs(rs, *grdView, true, nullptr, -1);
        m_filling = false;
        ShowRowIcons(*grdView);
    }
    // A failed query (already reported) leaves an empty list that says so.
    lblJls->setText(QString::number(rs ? rs->RecordCount() : 0) + QStringLiteral(" 条记录"));
    // The handler was muted during the fill, so it is called by hand to load the details for the
    // row that is now current.
    GoodsRowChanged();
}

void frmpop_PriceViewer::Reset()
{
    // Clears only the criteria: the result list, the partner name filters and m_splbId stay. The
    // empty txtCode is enough to take the category out of the next query.
    for (TextBox* t : {txtCode, txtTm, txtNum, txtName, txtGgxh, txtJldw, txtCd, txtBz}) t->SetText(QString());
}

void frmpop_PriceViewer::FindCode()
{
    // The picker starts from the present choice and works on copies. They are stored only when it
    // returns true, so text and id change together or not at all.
    QString code = txtCode->Text();
    long id = m_splbId;
    if (RunSpCodeViewer(code, id)) {
        txtCode->SetText(code);
        m_splbId = id;
        txtCode->SetTag(QString::number(id));
    }
}

// Returns 0 when no data row is current; the history handlers take 0 as nothing to look up.
long frmpop_PriceViewer::currentSpId() const
{
    return isDataRow(*grdView, grdView->Row()) ? long(grdView->ValueMatrix(grdView->Row(), grdView->ColIndex(QStringLiteral("SpId"))))
                                               : 0;
}

void frmpop_PriceViewer::GoodsRowChanged()
{
    // Leaves at once while a fill is running or when the move stayed in the same row, for example
    // from one column to the next.
    if (m_filling || grdView->Row() == m_goodsRow) return;
    m_goodsRow = grdView->Row();
    ShowRowIcons(*grdView);
    // Emptying the partner grids can change their current row, which would otherwise start
    // SellInfoRowChanged or BuyInfoRowChanged in the middle of the clearing.
    m_filling = true;
    for (VSFlexGrid* g : {grdKc, grdSellInfo, grdSellHistory, grdBuyInfo, grdBuyHistory}) emptyGrid(*g);
    m_filling = false;
    // No partner row counts as handled for the new goods; fillSellInfo and fillBuyInfo set the
    // values again after their queries.
    m_khRow = m_gysRow = -1;
    // The check comes after the clearing, so when no goods row is current the tabs end up empty
    // and do not show the previous goods.
    if (!isDataRow(*grdView, m_goodsRow)) return;
    const long spId = currentSpId();
    fillKc(spId, grdView->TextMatrix(m_goodsRow, grdView->ColIndex(QStringLiteral("SpJldw"))));
    fillSellInfo(spId);
    fillBuyInfo(spId);
}

// Lists the stock per warehouse, ordered by warehouse number, with SpkcId settling ties. The inner
// join leaves out stock rows that have no matching warehouse. If the query fails the grid stays
// empty, because the caller has just cleared it.
void frmpop_PriceViewer::fillKc(long lngSpId, const QString& strJldw)
{
    RecordsetPtr rs = GetRecordSetFromMainDB(
        QStringLiteral("select * from TSpkc inner join TCk on TSpkc.SpkcCkId=TCk.CkId where SpkcSpId=") + QString::number(lngSpId) +
        QStringLiteral(" order by ") + SqlOrderText(QStringLiteral("TCk.CkNum")) + QStringLiteral(", TSpkc.SpkcId"));
    if (!rs) return;
    // m_filling is not needed here: a row change in grdKc only refreshes its icons.
    FillGrdFromRs(rs, *grdKc, true);
    if (grdKc->Rows() > grdKc->FixedRows()) grdKc->SetRow(grdKc->FixedRows());
    const int sl = grdKc->ColIndex(QStringLiteral("SpkcSl")), note = grdKc->ColIndex(QStringLiteral("KcNote"));
    // The stock note is worked out for each row from the quantity, the unit and the package
    // setting, and written after the fill so that the quantities are already in the grid.
    for (int r = grdKc->FixedRows(); r < grdKc->Rows(); ++r)
        grdKc->SetTextMatrix(r, note, gridservices::SlPackageNote(lngSpId, grdKc->ValueMatrix(r, sl), strJldw,
                                                                   penmSetting_PackageNoteType));
    SetGrdRowsColor(*grdKc, -1);
    ShowRowIcons(*grdKc);
}

// Lists the customers recorded for the goods, narrowed by the name filter when it is not blank. It
// serves both a change of goods and the filter button, and expects the caller to have emptied the
// grid, since a failed query returns without touching it.
void frmpop_PriceViewer::fillSellInfo(long lngSpId)
{
    QString sql = QStringLiteral("select * from TKhSp inner join TKh on TKhSp.KhSpKhId=TKh.KhId where KhSpSpId=") +
                  QString::number(lngSpId);
    if (!txtKhName->Text().trimmed().isEmpty())
        sql += QStringLiteral(" and ") + SqlLike(QStringLiteral("KhName"), SqlText(LikeContains(txtKhName->Text())));
    sql += QStringLiteral(" order by ") + SqlOrderText(QStringLiteral("TKh.KhCode")) + QStringLiteral(", TKhSp.KhSpId");
    RecordsetPtr rs = GetRecordSetFromMainDB(sql);
    if (!rs) return;
    // Muted so that the rows arriving do not each load a purchase history.
    m_filling = true;
    FillGrdFromRs(rs, *grdSellInfo, true);
    m_filling = false;
    // If the fill leaves row 1 current, a later move to row 2 differs from m_khRow and loads that
    // customer's history.
    m_khRow = grdSellInfo->Row();  // the history waits for the operator's choice
    SetGrdRowsColor(*grdSellInfo, -1);
    ShowRowIcons(*grdSellInfo);
}

// The supplier counterpart of fillSellInfo, on TGysSp and TGys: same optional name filter, same
// muting, and the same recording of the current row, here in m_gysRow.
void frmpop_PriceViewer::fillBuyInfo(long lngSpId)
{
    QString sql = QStringLiteral("select * from TGysSp inner join TGys on TGysSp.GysSpGysId=TGys.GysId where GysSpSpId=") +
                  QString::number(lngSpId);
    if (!txtGysName->Text().trimmed().isEmpty())
        sql += QStringLiteral(" and ") + SqlLike(QStringLiteral("GysName"), SqlText(LikeContains(txtGysName->Text())));
    sql += QStringLiteral(" order by ") + SqlOrderText(QStringLiteral("TGys.GysCode")) + QStringLiteral(", TGysSp.GysSpId");
    RecordsetPtr rs = GetRecordSetFromMainDB(sql);
    if (!rs) return;
    m_filling = true;
    FillGrdFromRs(rs, *grdBuyInfo, true);
    m_filling = false;
    m_gysRow = grdBuyInfo->Row();
    SetGrdRowsColor(*grdBuyInfo, -1);
    ShowRowIcons(*grdBuyInfo);
}

void frmpop_PriceViewer::SellInfoRowChanged()
{
    const int row = grdSellInfo->Row();
    if (m_filling || row == m_khRow) return;
    // Recorded before any work is done, so a further event for the same row returns at once.
    m_khRow = row;
    const long spId = currentSpId();
    // 0 stands for no customer, as when the current row is a heading row or the grid is empty.
    const long khId =
        isDataRow(*grdSellInfo, row) ? long(grdSellInfo->ValueMatrix(row, grdSellInfo->ColIndex(QStringLiteral("KhId")))) : 0;
    ShowRowIcons(*grdSellInfo);
    // The old history goes before the ids are tested, so it cannot remain beside a row it does not
    // belong to.
    emptyGrid(*grdSellHistory);
    if (spId == 0 || khId == 0) return;
    // The history is limited to both the goods from grdView and the customer of this row. Dates
    // are formatted and colours and icons set only once the rows are in.
    ShowPfxsdHistoryOfSp(spId, khId, *grdSellHistory);
    FormatGrdDateTimeCol(*grdSellHistory, QStringLiteral("PfxsdDate"));
    SetGrdRowsColor(*grdSellHistory, -1);
    ShowRowIcons(*grdSellHistory);
}

// The supplier counterpart of SellInfoRowChanged: it keeps its own last row in m_gysRow and fills
// the purchase history from the goods and the GysId of the row.
void frmpop_PriceViewer::BuyInfoRowChanged()
{
    const int row = grdBuyInfo->Row();
    if (m_filling || row == m_gysRow) return;
    m_gysRow = row;
    const long spId = currentSpId();
    const long gysId =
        isDataRow(*grdBuyInfo, row) ? long(grdBuyInfo->ValueMatrix(row, grdBuyInfo->ColIndex(QStringLiteral("GysId")))) : 0;
    ShowRowIcons(*grdBuyInfo);
    emptyGrid(*grdBuyHistory);
    if (spId == 0 || gysId == 0) return;
    ShowCgjhdHistoryOfSp(spId, gysId, *grdBuyHistory);
    FormatGrdDateTimeCol(*grdBuyHistory, QStringLiteral("CgjhdDate"));
    SetGrdRowsColor(*grdBuyHistory, -1);
    ShowRowIcons(*grdBuyHistory);
}

void frmpop_PriceViewer::FilterKh()
{
    // The history is emptied along with the list, as its customer may no longer pass the filter.
    // Both steps are muted because removing rows can change the current row.
    m_filling = true;
    emptyGrid(*grdSellInfo);
    emptyGrid(*grdSellHistory);
    m_filling = false;
    // Without a current goods row there is nothing to list and both grids stay empty. Otherwise
    // fillSellInfo reads the filter text itself and records the new current row.
    if (isDataRow(*grdView, grdView->Row())) fillSellInfo(currentSpId());
}

void frmpop_PriceViewer::FilterGys()
{
    // Same sequence as FilterKh, for the supplier list and its history.
    m_filling = true;
    emptyGrid(*grdBuyInfo);
    emptyGrid(*grdBuyHistory);
    m_filling = false;
    if (isDataRow(*grdView, grdView->Row())) fillBuyInfo(currentSpId());
}

void ShowPriceViewer()
{
    // The pointer owns the window, which is destroyed when this function returns; the destructor
    // then stores the grid layouts. If no window could be created the function ends without
    // showing anything.
    std::unique_ptr<frmpop_PriceViewer> w = CreatePopup<frmpop_PriceViewer>(QStringLiteral("frmpop_PriceViewer"));
    if (!w) return;
    ShowPopup(*w);
}
