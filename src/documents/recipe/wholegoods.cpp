/*
 * Adds the whole goods to documents that join or split goods: a grid with one data row beside the
 * engine's grid of part lines. WholeGoodsRow owns that grid's behaviour for the New and Edit
 * forms, while the Read form fills a plain grid of its own. The two grids refuse each other's
 * goods, and a changed whole goods row makes the parts' grand total run again, which fetches the
 * whole amount through OutsideTotal. Loading the recipe replaces the part lines. On saving, the
 * whole goods' values go into the draft's header, not among its lines.
 */
#include "wholegoods.h"
#include "recipe.h"
#include "data/errlog.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "grids/headerchoices.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "platform/recordset.h"
#include "platform/vsgrid.h"
#include "popups/gridmenus.h"
#include "records/docdraft.h"
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kTitle = QStringLiteral("提示信息");
// Joined to the head stem to name the cells, and used bare as header keys in the draft. PutInto
// copies these as text, unlike the price, quantity and amount.
const char* const kPackageKeys[] = {"Package", "PackageNote", "PackageLeftNote", "PackageRightNote"};

// The grid's columns on a form of `mode`.
std::vector<DocLineColumn> columnsFor(const DocGridSpec& spec, DocFormMode mode)
{
    std::vector<DocLineColumn> out;
    // Edit drops the columns meant for New alone, and other modes drop those meant for Edit alone.
    // The Read form asks with Edit, so it gets the Edit form's set.
    const DocColumnUse skip = mode == DocFormMode::Edit ? DocColumnUse::NewOnly : DocColumnUse::EditOnly;
    for (const DocLineColumn& c : spec.columns)
        if (c.use != skip) out.push_back(c);
    return out;
}

// A grid of one header row and one data row is only as high as that.
void oneRowHigh(VSFlexGrid& g) { g.setFixedHeight(g.fontMetrics().height() * 2 + 34); }

// The band name and stem of the whole-goods grid's right-button menu ("popZzsp", "Zzsp").
// Both kinds' whole-goods grids keep the assembly's right-button band and tool names.
const QString kWholeMenuStem = QStringLiteral("Zzsp");

// Call this from inside a catch block only: the bare throw needs a current exception, and without
// one the program terminates.
void reportFailure(const char* proc)
{
    try {
        throw;
    } catch (const VbError& e) {
        // An error already shown to the user ends here without a second message; RecipeLines
        // raises this number when there is no connection.
        if (e.Number() == errnum::kAlreadyReported) return;
        CaptureCurrentError();
    } catch (...) {
        CaptureCurrentError();
    }
    ErrHandle(QStringLiteral("frmWholeGoods"), QString::fromLatin1(proc), QString(), QString());
}

// The whole goods' tools: "加载零件清单" under 其他功能, and the edit of the whole goods
// before that of a part ("商品(组装商品)", "商品(零件列表)"; the splitting's Edit form
// names its parts "零件商品").
template <class Form>
void addWholeGoodsTools(Form& f, const WholeGoodsRow& whole)
{
    f.mnuMain->Bands(QStringLiteral("popMxBtn"))->AddTool(QStringLiteral("tolMxBtnInitMx"), QStringLiteral("加载零件清单"));
    f.btnOtherFunc->show();
    const char* code = whole.Names().code;
    Band* edit = f.mnuMain->Bands(QStringLiteral("bndEdit"));
    BandTool* part = edit->Tools(QStringLiteral("tolEditSp"));
    // Only the splitting's Edit form uses the other caption, so both mode and code are tested.
    const bool splitEdit = f.Mode() == DocFormMode::Edit && qstrcmp(code, "Spcld") == 0;
    part->SetCaption(splitEdit ? QStringLiteral("商品(零件商品)") : QStringLiteral("商品(零件列表)"));
    BandTool* own = edit->AddTool(QStringLiteral("tolEditZjsp"), QString::fromUtf8(WholeGoodsText(code, "商品(组装商品)")));
    // Puts the whole goods' tool before the part's in the menu.
    edit->Menu()->insertAction(part, own);
    // The handler keeps a reference to the row, which the form owns through m_whole, so that row
    // must not be replaced once the tools are added. The form is the connection's context, which
    // ends the connection with it.
    QObject::connect(f.mnuMain, &ActiveBar::ToolClick, &f, [&f, &whole, code](const QString& t) {
        if (t.compare(QStringLiteral("tolMxBtnInitMx"), Qt::CaseInsensitive) == 0) f.InitMxBySpComponent();
        else if (t.compare(QStringLiteral("tolEditZjsp"), Qt::CaseInsensitive) == 0)
            EditSpOfGrdRow(*whole.Grid().Grid(), QString::fromUtf8(WholeGoodsText(code, "请先在组装商品那里指定一个商品。")));
    });
}
} // namespace

QString GoodsRefusedText(const QStringList& faults)
{
    // No faults give an empty text, which means the goods are accepted, so the heading must not be
    // returned alone.
    if (faults.isEmpty()) return {};
    QString text = QStringLiteral("发现以下错误，请修正后重试：");
    for (const QString& f : faults) text += QStringLiteral("\r\n    ") + f;
    return text;
}

// ---------------------------------------------------------------- the row

WholeGoodsRow::WholeGoodsRow(DocNewForm& form, DocFormMode mode)
    : m_form(form), m_names(WholeGoodsNamesOf(form.Row().code)), m_stem(QString::fromLatin1(form.Kind().headStem))
{
    const DocGridSpec& spec = WholeGoodsGridSpec(m_names.code);
    // The hooks capture this, so the object must keep its address; the forms hold it through a
    // unique_ptr.
    DocLineGridHooks hooks;
    // The parts' difference reads the whole goods' amount.
    hooks.lineChanged = [this](int) { m_form.LineGrid().RecalcGrandTotal(); };
    // The whole goods is none of its parts, however it is chosen.
    hooks.refuseGoods = [this](long sp, int) {
        // The goods are being chosen in the other grid, so no part line is the one being filled,
        // hence -1. PartRefusal passes its own row instead.
        const bool listed = m_form.LineGrid().OtherRowWithGoods(sp, -1) >= 0;
        return GoodsRefusedText(listed ? QStringList{QStringLiteral("该商品已经包含在零件清单中；")} : QStringList{});
    };
    m_grid = new DocLineGrid(form.picTop,
                             DocLineGridSetup{.kind = form.Kind(),
                                              .spec = spec,
                                              .columns = columnsFor(spec, mode),
                                              .mode = mode,
                                              .formName = form.objectName(),
                                              .gridName = QString::fromLatin1(m_names.grid)},
                             std::move(hooks));
    VSFlexGrid* g = m_grid->Grid();
    g->SetExplorerBar(flex::flexExNone);
    oneRowHigh(*g);
    auto* label = new QLabel(QString::fromUtf8(m_names.gridLabel), form.picTop);
    // Drops the three-letter prefix of the grid's name: "grdX" gives "lblX".
    label->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(m_names.grid).mid(3));
    label->setBuddy(g);
    if (auto* lay = qobject_cast<QGridLayout*>(form.picTop->layout())) {
        // Read once before adding, because each added widget can raise the row count: the label
        // takes row r and the grid r + 1.
        const int r = lay->rowCount();
        lay->addWidget(label, r, 0, 1, 6);
        lay->addWidget(g, r + 1, 0, 1, 6);
    }
    AttachGridMenu(*form.abrPopMenu, *g, QStringLiteral("pop") + kWholeMenuStem, kWholeMenuStem);
    LoadGrdSetting(form.objectName(), *g);
    m_grid->Reset();
}

// Counterpart of LoadGrdSetting in the constructor, so the form's object name must be the same at
// both times. It runs while the form's members are destroyed, before Qt deletes the child widgets,
// so the grid still exists.
WholeGoodsRow::~WholeGoodsRow() { SaveGrdSetting(m_form.objectName(), *m_grid->Grid()); }

long WholeGoodsRow::SpId() const
{
    const QString t = m_grid->Cell(1, QStringLiteral("SpId"));
    // An empty cell means no goods chosen and gives -1; LoadRecipeIntoParts refuses anything not
    // above 0.
    return t.isEmpty() ? -1 : long(conv::Val(t));
}
double WholeGoodsRow::Sl() const { return conv::Val(m_grid->Cell(1, m_stem + QStringLiteral("Sl"))); }
double WholeGoodsRow::Je() const { return conv::Val(m_grid->Cell(1, m_stem + QStringLiteral("Je"))); }

void WholeGoodsRow::Reset()
{
    const bool had = m_grid->Grid()->Rows() > 1;
    // Must be read before the reset clears the row. A grid with its header row alone has no
    // earlier quantity and starts at 1.
    const double sl = had ? Sl() : 1;
    m_grid->Reset();
    // The next document starts with the quantity of the one before.
    m_grid->SetCell(1, m_stem + QStringLiteral("Sl"), conv::NumText(sl));
    // Written from the same number as the quantity so that the two cells agree: quantity 3 gives
    // "0*3".
    m_grid->SetCell(1, m_stem + QStringLiteral("Package"), QStringLiteral("0*") + conv::NumText(sl));
}

void WholeGoodsRow::PutInto(DocDraft& d) const
{
    // The goods id has no stem in the grid either, while the values below lose theirs: cell stem +
    // "Sl" becomes header key "Sl". Without a chosen goods, -1 goes in.
    d.header.insert(QStringLiteral("SpId"), qlonglong(SpId()));
    for (const char* k : {"Cbj", "Sl", "Je"}) d.header.insert(QString::fromLatin1(k), conv::Val(m_grid->Cell(1, m_stem + QString::fromLatin1(k))));
    for (const char* k : kPackageKeys) d.header.insert(QString::fromLatin1(k), m_grid->Cell(1, m_stem + QString::fromLatin1(k)));
}

void WholeGoodsRow::ShowStored(Recordset& h)
{
    // Clears the row first, so a column the record does not supply cannot keep the previous
    // document's value.
    m_grid->Reset();
    VSFlexGrid& g = *m_grid->Grid();
    FillGrdRowFromRs(h, g, 1);
    m_grid->SetCell(1, QStringLiteral("RowState"), rowstate::kLoaded);
    // Comes after the fill, because SpId() reads the cell the record has just filled.
    ShowSpPicInGrdCell(g, 1, g.ColIndex(QStringLiteral("SpPicture")), SpId());
}

QString WholeGoodsRow::PartRefusal(long lngSpId, int lngRow) const
{
    // Both checks run, so one message can name both faults. lngRow is the line being filled and
    // does not count as a duplicate of itself.
    QStringList f;
    if (SpId() == lngSpId) f << QString::fromUtf8(WholeGoodsText(m_names.code, "该商品和组装商品相同，不能增加零件清单中；"));
    if (m_form.LineGrid().OtherRowWithGoods(lngSpId, lngRow) >= 0) f << QStringLiteral("该商品已经包含在零件清单中；");
    return GoodsRefusedText(f);
}

void LoadRecipeIntoParts(DocNewForm& form, const WholeGoodsRow& whole, const std::function<void(int)>& leaving)
{
    const long sp = whole.SpId();
    if (sp <= 0) {
        MsgBox(QString::fromUtf8(WholeGoodsText(whole.Names().code, "请先选择组装商品。")), vb::vbOKOnly | vb::vbCritical, kTitle);
        return;
    }
    std::vector<RecipeLine> lines;
    try {
        // The recipe is read completely before the parts are touched, so a failure leaves the
        // existing lines in place.
        lines = RecipeLines(sp, whole.Sl());
    } catch (...) {
        reportFailure("InitMxBySpComponent");
        return;
    }
    DocLineGrid& parts = form.LineGrid();
    // Has to come before the reset, while the rows still hold their lines. The range ends before
    // the blank row, which is no line.
    if (leaving)
        for (int r = parts.FirstLineRow(); r < parts.BlankRow(); ++r) leaving(r);
    parts.Reset();
    const QString sl = parts.Key("Sl");
    for (const RecipeLine& l : lines) {
        // The quantity goes in first, so it is there when InitRowById fills the row. For 3 whole
        // goods and 2 of a part in each, l.sl is 6. The blank row is asked for anew on every pass,
        // because a filled row is no longer the blank one.
        parts.SetCell(parts.BlankRow(), sl, conv::NumText(l.sl));
        form.InitRowById(l.spId, parts.BlankRow());
    }
    // The totals run once after the loop over the finished lines.
    parts.RecalcLineTotals();
    parts.RecalcGrandTotal();
}

// ---------------------------------------------------------------- the New form

WholeGoodsNewForm::WholeGoodsNewForm(const DocFormRow& row, QWidget* parent) : DocNewForm(row, parent)
{
    // m_whole stays null until the row's constructor has returned, so the overrides below must
    // cope with null if a reset or recalculation reaches them earlier.
    m_whole = std::make_unique<WholeGoodsRow>(*this, DocFormMode::New);
    grdWhole = m_whole->Grid().Grid();
    addWholeGoodsTools(*this, *m_whole);
    // Repeated now that m_whole is set, so the whole goods' amount is counted.
    LineGrid().RecalcGrandTotal();
}

void WholeGoodsNewForm::ReadyForNew()
{
    DocNewForm::ReadyForNew();
    if (!m_whole) return;  // the engine's first reset, before the row is made
    m_whole->Reset();
    // Runs after both grids are reset, so the total comes from the new document's values.
    LineGrid().RecalcGrandTotal();
}

// On a saved document this returns false without touching the row.
bool WholeGoodsNewForm::InitRowById_Whole(long lngSpId, long lngRow) { return !IsSaved() && m_whole->Fill(lngSpId, lngRow); }

void WholeGoodsNewForm::InitMxBySpComponent()
{
    // No leaving callback is passed: a new document has no stored lines to account for.
    if (!IsSaved()) LoadRecipeIntoParts(*this, *m_whole, {});
}

void WholeGoodsNewForm::FillDraft(DocDraft& d) const
{
    DocNewForm::FillDraft(d);
    m_whole->PutInto(d);
}

QString WholeGoodsNewForm::RefuseGoods(long spId, int row) const { return m_whole ? m_whole->PartRefusal(spId, row) : QString(); }

double WholeGoodsNewForm::OutsideTotal(const char* column) const
{
    // The whole goods add to the "Je" column alone; other columns, and a form without its row yet,
    // get 0.
    return m_whole && qstrcmp(column, "Je") == 0 ? m_whole->Je() : 0.0;
}

// ---------------------------------------------------------------- the Edit form

WholeGoodsEditForm::WholeGoodsEditForm(const DocFormRow& row, QWidget* parent) : DocEditForm(row, parent)
{
    // The mode selects the Edit columns. No total is worked out here, unlike in the New form.
    m_whole = std::make_unique<WholeGoodsRow>(*this, DocFormMode::Edit);
    grdWhole = m_whole->Grid().Grid();
    addWholeGoodsTools(*this, *m_whole);
}

bool WholeGoodsEditForm::InitRowById_Whole(long lngSpId, long lngRow) { return !IsSaved() && m_whole->Fill(lngSpId, lngRow); }

void WholeGoodsEditForm::InitMxBySpComponent()
{
    // The stored lines are the document: loading the recipe replaces every one of them.
    if (!IsSaved()) LoadRecipeIntoParts(*this, *m_whole, [this](int r) { LineLeaving(r); });
}

void WholeGoodsEditForm::FillDraft(DocDraft& d) const
{
    // The engine fills its own part of the draft first, then the whole goods' header values are
    // added.
    DocEditForm::FillDraft(d);
    m_whole->PutInto(d);
}

QString WholeGoodsEditForm::RefuseGoods(long spId, int row) const { return m_whole ? m_whole->PartRefusal(spId, row) : QString(); }

double WholeGoodsEditForm::OutsideTotal(const char* column) const
{
    return m_whole && qstrcmp(column, "Je") == 0 ? m_whole->Je() : 0.0;
}

void WholeGoodsEditForm::ShowStoredHeader(Recordset& h)
{
    // Skipped while the row does not exist yet, as there is no grid to fill.
    if (m_whole) m_whole->ShowStored(h);
}

// ---------------------------------------------------------------- the Read form

WholeGoodsReadForm::WholeGoodsReadForm(const DocFormRow& row, QWidget* parent) : DocReadForm(row, parent)
{
    const WholeGoodsNames& n = WholeGoodsNamesOf(row.code);
    const std::vector<DocLineColumn> cols = columnsFor(WholeGoodsGridSpec(n.code), DocFormMode::Edit);
    // The form is the Qt parent and deletes the grid, so grdWhole needs no delete of its own.
    grdWhole = new VSFlexGrid(this, QString::fromLatin1(n.grid));
    // Defined as every document grid is, so a figure behind a right stays hidden here too.
    DefineDocColumns(*grdWhole, row.Kind(), cols, true);
    grdWhole->SetFixedCols(0);
    grdWhole->SetRowHeightMin(350);
    // One header row and one data row; oneRowHigh sizes the grid for these two.
    grdWhole->SetRows(2);
    oneRowHigh(*grdWhole);
    // Shown, never edited.
    connect(grdWhole, &VSFlexGrid::BeforeEdit, this, [](int, int, bool& cancel) { cancel = true; });
    auto* label = new QLabel(QString::fromUtf8(n.gridLabel), this);
    label->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(n.grid).mid(3));
    label->setBuddy(grdWhole);
    AttachGridMenu(*abrPopMenu, *grdWhole, QStringLiteral("pop") + kWholeMenuStem, kWholeMenuStem, DocFormRow::CostSkipList(cols));
    if (auto* root = qobject_cast<QVBoxLayout*>(layout())) {
        // Under the header, above the parts.
        const int at = root->indexOf(findChild<QFrame*>(QStringLiteral("picTop"))) + 1;
        root->insertWidget(at, label);
        root->insertWidget(at + 1, grdWhole);
    }
    LoadGrdSetting(objectName(), *grdWhole);
}

// The grid is a child widget and is deleted later, in the base destructor, so its layout can still
// be saved here.
WholeGoodsReadForm::~WholeGoodsReadForm() { SaveGrdSetting(objectName(), *grdWhole); }

void WholeGoodsReadForm::ShowStoredHeader(Recordset& h)
{
    if (!grdWhole) return;
    // Going down to the header row and back up to two leaves an empty data row, so no value of an
    // earlier document remains.
    grdWhole->SetRows(1);
    grdWhole->SetRows(2);
    FillGrdRowFromRs(h, *grdWhole, 1);
    grdWhole->SetTextMatrix(1, grdWhole->ColIndex(QStringLiteral("RowState")), rowstate::kLoaded);
    // Needs the filled row, because the goods id is read back from its SpId cell.
    ShowSpPicInGrdCell(*grdWhole, 1, grdWhole->ColIndex(QStringLiteral("SpPicture")),
                       long(grdWhole->ValueMatrix(1, grdWhole->ColIndex(QStringLiteral("SpId")))));
}
