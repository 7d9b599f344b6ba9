/*
 * Runs the goods management window: a category tree on the left, the goods of the listed category
 * at the upper right, and tabbed detail grids for the current goods row below them. A node click
 * stores the node's key in mstrListedSybKey and reads the list, and a change of row empties and
 * refills the detail grids. Menu tools arrive by name in ExecTool, while edits of list cells go
 * straight to the database through onSpListValidate. Commands that change codes, places or
 * categories run as engine steps and then read the list or the tree again, since the database and
 * not the grid holds the truth. The build step has to come before the load step, and the unload
 * step does its work once.
 */
#include "frmyw_Sp_Syb.h"
#include "forms/formfocus.h"
#include "data/errlog.h"
#include "engine/categorylist.h"
#include "data/commitoutcome.h"
#include "data/dal.h"
#include "data/serverloss.h"
#include "data/dialect.h"
#include "engine/codedtree.h"
#include "engine/masterentry.h"
#include "engine/masterlist.h"
#include "frmyw_Lb.h"
#include "frmyw_Sp_LbKey.h"
#include "frmyw_Sp_New.h"
#include "spdetailpages.h"
#include "grids/gridexcel.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "grids/headerchoices.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/formregistry.h"
#include "platform/imagelist.h"
#include "platform/msgbox.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/lbdialogs.h"
#include "popups/popupprotocol.h"
#include "popups/splist.h"
#include "records/master_writers.h"
#include "records/writer.h"
#include "rules/permissions.h"
#include "rules/codes.h"
#include "rules/refcheck.h"
#include <QApplication>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
const QString kSpForm = QStringLiteral("frmyw_Sp_Syb");
const QString kSpModule = QStringLiteral("frmyw_Sp_Syb");
const QString kInfoTitle = QStringLiteral("提示信息");

// The number at the end of each column is read back through ColIndent: a cell opens for typing
// only where it is 0, and a double click opens the editor where it is above 0. So SpName (0) is
// typed in the list, while SpJhj (15) is changed in the editor. Some keys also go into the SQL of
// onSpListValidate as column names of TSp, so a key cannot be renamed here alone.
std::vector<masterlist::ListColumn> spListColumns()
{
    const int L = flex::flexAlignLeftCenter, R = flex::flexAlignRightCenter, G = flex::flexAlignGeneral;
    const int S = flex::flexDTString, D = flex::flexDTDouble, B = flex::flexDTBoolean, E = flex::flexDTEmpty;
    return {{QStringLiteral("Fix"), QString(), 300, G, E, false, 30},
            {QStringLiteral("SpCode"), QStringLiteral("类别码"), 990, L, S, false, 15},
            {QStringLiteral("SpVisible"), QStringLiteral("在售中"), 750, flex::flexAlignCenterCenter, B, false, 0},
            {QStringLiteral("SpTm"), QStringLiteral("条形码"), 1620, L, S, false, 0},
            {QStringLiteral("SpNum"), QStringLiteral("自编号"), 1290, L, S, false, 0},
            {QStringLiteral("SpName"), QStringLiteral("名称"), 2535, L, S, false, 0},
            {QStringLiteral("SpJldw"), QStringLiteral("单位"), 945, L, S, false, 0},
            {QStringLiteral("SpJhj"), QStringLiteral("进货价"), 900, R, D, false, 15},
            {QStringLiteral("SpCbj"), QStringLiteral("成本价"), 960, R, D, false, 15},
            {QStringLiteral("SpPfj"), QStringLiteral("批发价1"), 900, R, D, false, 15},
            {QStringLiteral("SpPfj2"), QStringLiteral("批发价2"), 960, R, D, false, 15},
            {QStringLiteral("SpPfj3"), QStringLiteral("批发价3"), 960, R, D, false, 15},
            {QStringLiteral("SpPfj4"), QStringLiteral("批发价4"), 960, R, D, false, 15},
            {QStringLiteral("SpPfj5"), QStringLiteral("批发价5"), 960, R, D, false, 15},
            {QStringLiteral("SpLsj"), QStringLiteral("零售价"), 900, R, D, false, 15},
            {QStringLiteral("SpGgxh"), QStringLiteral("规格型号"), 1095, L, S, false, 0},
            {QStringLiteral("SpCd"), QStringLiteral("产地"), 990, L, S, false, 0},
            {QStringLiteral("SpMainGysId"), QStringLiteral("主供应商"), 960, L, S, false, 0},
            {QStringLiteral("SpKcMin"), QStringLiteral("库存下限"), 900, R, D, false, 15},
            {QStringLiteral("SpKcMax"), QStringLiteral("库存上限"), 900, R, D, false, 15},
            {QStringLiteral("SpKc"), QStringLiteral("当前库存"), 960, R, D, false, 15},
            {QStringLiteral("SpBz"), QStringLiteral("备注"), 2910, L, S, false, 0},
            {QStringLiteral("SpId"), QStringLiteral("SpId"), 555, G, E, true, 30}};
}

// Compares without regard to case, because band, tool and column names are treated that way
// throughout. The second argument is read as Latin-1, so it suits plain ASCII keys and not Chinese
// captions.
bool same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// Finds the column by key on each call, so the code keeps working when columns change places. A
// key the grid does not have gives an empty string instead of passing a negative column on to
// TextMatrix.
QString cellText(const VSFlexGrid& g, int row, const char* key)
{
    const int c = g.ColIndex(QString::fromLatin1(key));
    return c < 0 ? QString() : g.TextMatrix(row, c);
}

// Runs a code-changing step of the engine; a failure is told once and gives false.
template <class F>
bool engineStep(const char* proc, F&& body)
{
    return categorylist::ReportedStep(kSpModule, proc, std::function<void()>(std::forward<F>(body)));
}
} // namespace

// The order matters: Form_Load sets tabs, tools and column lists on the widgets that build()
// creates, so it cannot run first.
frmyw_Sp_Syb::frmyw_Sp_Syb(QWidget* parent) : QWidget(parent)
{
    setObjectName(kSpForm);
    setWindowTitle(QStringLiteral("商品管理"));
    build();
    Form_Load();
}

// Covers a window that is destroyed without having been closed. The child grids still exist at
// this point, because QWidget deletes its children after this body has run, so their layouts can
// still be saved.
frmyw_Sp_Syb::~frmyw_Sp_Syb() { Form_Unload(); }

void frmyw_Sp_Syb::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    QWidget::closeEvent(event);
}

std::vector<VSFlexGrid*> frmyw_Sp_Syb::layoutGrids() const
{
    // The order in which the layouts are applied and saved; grdKc keeps its design.
    return {grdSpList, grdPackage, grdKcLimit, grdSellInfo, grdBuyInfo, grdComponent, grdPictures, grdYwyBonusRate};
}

// These are the grids onSpRowChanged empties on a change of goods. Unlike layoutGrids() the list
// includes grdKc, whose rows depend on the goods although its layout is not saved, and leaves out
// grdSpList itself.
std::vector<VSFlexGrid*> frmyw_Sp_Syb::detailGrids() const
{
    return {grdPackage, grdKcLimit, grdSellInfo, grdBuyInfo, grdKc, grdComponent, grdYwyBonusRate, grdPictures};
}

void frmyw_Sp_Syb::build()
{
    mnuMain = new ActiveBar(this, QStringLiteral("mnuMain"));
    buildBands();

    tvwSyb = new TreeView(this, QStringLiteral("tvwSyb"));
    tvwSyb->SetImageList(MakeLbTreeImages(tvwSyb));
    tvwSyb->SetOLEDropMimeType(kGridRowsMimeType);
    grdSpList = new VSFlexGrid(this, QStringLiteral("grdSpList"));
    masterlist::MasterListEngine::SetupListGrid(*grdSpList, spListColumns());
    masterlist::MasterListEngine::WireListGrid(*grdSpList);
    grdSpList->SetEditable(flex::flexEDKbdMouse);
    // List box selection lets several rows be chosen at once; MoveSpToLb walks SelectedRows() and
    // moves all of them, whether they were dropped on the tree or sent through the menu.
    grdSpList->SetSelectionMode(flex::flexSelectionListBox);
    grdSpList->SetRowDragging(true);

    tabSpProperty = new TabStrip(this, QStringLiteral("tabSpProperty"));
    // Slots and pages are matched by position alone: page i of SpDetailPages() puts its grid in
    // slot i. The order and the number of entries must therefore agree with that table, or a
    // member would point to the grid of another page.
    VSFlexGrid** gridSlots[] = {&grdPackage, &grdKcLimit, &grdSellInfo, &grdBuyInfo, &grdComponent, &grdKc, &grdYwyBonusRate, &grdPictures};
    const std::vector<SpDetailPage>& pages = SpDetailPages();
    for (size_t i = 0; i < pages.size(); ++i) {
        const SpDetailPage& pg = pages[i];
        auto* page = new QWidget(tabSpProperty);
        page->setObjectName(QStringLiteral("pag") + pg.key);
        // The grid takes its object name from the page table. ExecTool and EnableBandTools find it
        // again with findChild under that same name, so the name is part of how the menus work.
        auto* g = new VSFlexGrid(page, pg.grid);
        masterlist::MasterListEngine::SetupListGrid(*g, pg.columns);
        masterlist::MasterListEngine::WireListGrid(*g);
        g->SetEditable(same(pg.key, "Kc") ? flex::flexEDNone : flex::flexEDKbdMouse);
        auto* pl = new QVBoxLayout(page);
        pl->setContentsMargins(0, 0, 0, 0);
        pl->addWidget(g);
        tabSpProperty->AddTab(page, pg.caption, pg.key);
        *gridSlots[i] = g;
        // The handler runs long after this loop has ended, so it keeps its own copy of the band
        // name. A page without a band simply gets no menu on a right click.
        const QString band = pg.band;
        connect(g, &VSFlexGrid::MouseUp, this, [this, band](int button, int, int, int) {
            if (button == 2 && !band.isEmpty()) mnuMain->Bands(band)->PopupMenu();
        });
        // A cell is edited in place only in a column marked 0 (the recipe's and the
        // pictures' picture cell opens for its button).
        connect(g, &VSFlexGrid::BeforeEdit, this, [g](int row, int col, bool& cancel) {
            const bool pictureCell = g->ColKey(col).compare(QStringLiteral("SpPicture"), Qt::CaseInsensitive) == 0 &&
                                     (g->objectName() == QLatin1String("grdComponent") || g->objectName() == QLatin1String("grdPictures"));
            cancel = row < g->FixedRows() || (g->ColIndent(col) != 0 && !pictureCell);
        });
    }
    // Called once the loop has filled the grid members, so the work on the pages can use them.
    buildDetailPages();

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(mnuMain->MenuBarWidget());
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("splMain"));
    split->addWidget(tvwSyb);
    auto* right = new QSplitter(Qt::Vertical, split);
    right->addWidget(grdSpList);
    right->addWidget(tabSpProperty);
    right->setStretchFactor(0, 3);
    right->setStretchFactor(1, 2);
    split->addWidget(right);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 4);
    lay->addWidget(split, 1);
    resize(1100, 680);

    connect(mnuMain, &ActiveBar::ToolClick, this, &frmyw_Sp_Syb::ExecTool);
    connect(mnuMain, &ActiveBar::BandOpen, this, &frmyw_Sp_Syb::EnableBandTools);
    connect(tvwSyb, &TreeView::NodeClick, this, &frmyw_Sp_Syb::tvwSyb_NodeClick);
    connect(tvwSyb, &TreeView::MouseUp, this, [this](int button, int, int, int) {
        if (button == 2) mnuMain->Bands(QStringLiteral("bndSyb"))->PopupMenu();
    });
    // The checks run from left to right and stop at the first that fails: without data, or with
    // rows from another grid, tvwSyb_OLEDragDrop is not called and the drop is not accepted.
    connect(tvwSyb, &TreeView::OLEDragDrop, this, [this](TreeNode* node, const QMimeData* data, bool& accepted) {
        // Rows of another grid (the price viewer's) are no goods of this list.
        accepted = data && IsRowDragOf(*data, *grdSpList) && tvwSyb_OLEDragDrop(node);
    });
    connect(grdSpList, &VSFlexGrid::MouseUp, this, [this](int button, int, int, int) {
        if (button == 2) mnuMain->Bands(QStringLiteral("bndSpList"))->PopupMenu();
    });
    // Moving between columns of one row raises this event too; onSpRowChanged returns at once when
    // both rows are equal, so the detail grids are read only when the row changes.
    connect(grdSpList, &VSFlexGrid::AfterRowColChange, this,
            [this](int oldRow, int, int newRow, int) { onSpRowChanged(oldRow, newRow); });
    connect(grdSpList, &VSFlexGrid::BeforeEdit, this, [this](int row, int col, bool& cancel) {
        cancel = row < grdSpList->FixedRows() || grdSpList->ColIndent(col) != 0;
    });
    connect(grdSpList, &VSFlexGrid::ValidateEdit, this, &frmyw_Sp_Syb::onSpListValidate);
    connect(grdSpList, &VSFlexGrid::DblClick, this, [this] {
        // The counterpart of BeforeEdit above: columns marked 0 are edited in the cell, so a
        // double click there must not open the editor as well. A current column below 0 is ruled
        // out before ColIndent is asked.
        const int c = grdSpList->Col();
        if (c >= 0 && grdSpList->ColIndent(c) > 0) EditSelectedSp();
    });
}

// Tool names tie three methods together: they are given here, carried out in ExecTool and enabled
// in EnableBandTools. A tool renamed or added in one place has to be followed up in the others,
// since a name without a match does nothing.
void frmyw_Sp_Syb::buildBands()
{
    Band* menu = mnuMain->AddBand(QStringLiteral("bndMenu"), Band::MenuBar);
    Band* syb = mnuMain->AddBand(QStringLiteral("bndSyb"), Band::PopUp, QStringLiteral("目录"));
    syb->AddTool(QStringLiteral("tolSybInsertBrother"), QStringLiteral("插入同级类别"));
    syb->AddTool(QStringLiteral("tolSybInsertChild"), QStringLiteral("插入下级类别"));
    syb->AddTool(QStringLiteral("tolSybEdit"), QStringLiteral("修改"));
    syb->AddTool(QStringLiteral("tolSybDel"), QStringLiteral("删除"));
    syb->AddSeparator();
    syb->AddTool(QStringLiteral("tolSybSplbKey"), QStringLiteral("补充商品自动归类关键词设定"));
    Band* sp = mnuMain->AddBand(QStringLiteral("bndSpList"), Band::PopUp, QStringLiteral("商品"));
    sp->AddTool(QStringLiteral("tolSpListFind"), QStringLiteral("查找商品(&F)"));
    sp->AddTool(QStringLiteral("tolSpListInsert"), QStringLiteral("插入(全新商品)"));
    sp->AddTool(QStringLiteral("tolSpListCopyInsert"), QStringLiteral("插入(以当前商品为基础稍加修改)"));
    sp->AddTool(QStringLiteral("tolSpListEdit"), QStringLiteral("修改"));
    sp->AddTool(QStringLiteral("tolSpListDel"), QStringLiteral("删除"));
    sp->AddSeparator();
    sp->AddTool(QStringLiteral("tolSpListMoveUp"), QStringLiteral("上移"));
    sp->AddTool(QStringLiteral("tolSpListMoveDown"), QStringLiteral("下移"));
    sp->AddSeparator();
    sp->AddTool(QStringLiteral("tolSpListChange2Lb"), QStringLiteral("迁移到其他分类下"));
    sp->AddSeparator();
    sp->AddTool(QStringLiteral("tolSpListGridSetting"), QStringLiteral("表格设置"));
    sp->AddTool(QStringLiteral("mnuSpListExportExcel"), QStringLiteral("导出为Excel文件"));
    for (const SpDetailPage& p : SpDetailPages()) {
        if (p.band.isEmpty()) continue;
        const QString& stem = p.stem;
        Band* b = mnuMain->AddBand(p.band, Band::PopUp);
        // The pictures band has its own set: its rows can be moved up and down, and it offers
        // neither layout settings nor an export. The continue keeps the general tools below from
        // being added to it too.
        if (stem == QLatin1String("Pictures")) {
            b->AddTool(QStringLiteral("tolPicturesNew"), QStringLiteral("新增"));
            b->AddTool(QStringLiteral("tolPicturesDel"), QStringLiteral("删除"));
            b->AddSeparator();
            b->AddTool(QStringLiteral("tolPicturesMoveUp"), QStringLiteral("上移"));
            b->AddTool(QStringLiteral("tolPicturesMoveDown"), QStringLiteral("下移"));
            continue;
        }
        // The names are put together from the page's stem, and the other two methods build them
        // the same way. The stem \"Pictures\", for instance, leads to tolPicturesDel when the band
        // opens and its tools are enabled.
        b->AddTool(QStringLiteral("tol") + stem + QStringLiteral("New"), QStringLiteral("增加"));
        b->AddTool(QStringLiteral("tol") + stem + QStringLiteral("Del"), QStringLiteral("删除"));
        b->AddSeparator();
        b->AddTool(QStringLiteral("tol") + stem + QStringLiteral("GridSetting"), QStringLiteral("表格设置"));
        b->AddTool(QStringLiteral("mnu") + stem + QStringLiteral("ExportExcel"), QStringLiteral("导出为Excel文件"));
    }
    menu->AddTool(QStringLiteral("tolPopSyb"), QStringLiteral("目录(&I)"), QStringLiteral("bndSyb"));
    menu->AddTool(QStringLiteral("tolPopSpList"), QStringLiteral("商品(&G)"), QStringLiteral("bndSpList"));
    menu->AddTool(QStringLiteral("tolPopPackage"), QStringLiteral("其它包装(&P)"), QStringLiteral("bndPackage"));
    menu->AddTool(QStringLiteral("tolPopKcLimit"), QStringLiteral("库存警戒(&L)"), QStringLiteral("bndKcLimit"));
    menu->AddTool(QStringLiteral("tolPopSellInfo"), QStringLiteral("销路信息(&S)"), QStringLiteral("bndSellInfo"));
    menu->AddTool(QStringLiteral("tolPopBuyInfo"), QStringLiteral("货源信息(&B)"), QStringLiteral("bndBuyInfo"));
    menu->AddTool(QStringLiteral("tolPopComponent"), QStringLiteral("零件清单(&C)"), QStringLiteral("bndComponent"));
    menu->AddTool(QStringLiteral("tolExit"), QStringLiteral("退出(&U)"));
}

// ---------------------------------------------------------------- frame

void frmyw_Sp_Syb::Form_Load()
{
    // Pages withheld for lack of their right: the page, its band and its menu entry are
    // hidden and its grid is never loaded.
    m_sellInfoOffered = CanUseFunction(QStringLiteral("SpXlxx_Gl"));
    m_buyInfoOffered = CanUseFunction(QStringLiteral("SpHyxx_Gl"));
    // PageOffered answers from the two flags set just above, so they have to be read before the
    // tabs are gone through. onSpRowChanged later uses the same flags to skip the queries of a
    // hidden page.
    for (int i = 0; i < tabSpProperty->TabCount(); ++i) tabSpProperty->setTabVisible(i, PageOffered(tabSpProperty->TabKey(i)));
    mnuMain->Bands(QStringLiteral("bndMenu"))->Tools(QStringLiteral("tolPopSellInfo"))->SetVisible(m_sellInfoOffered);
    mnuMain->Bands(QStringLiteral("bndMenu"))->Tools(QStringLiteral("tolPopBuyInfo"))->SetVisible(m_buyInfoOffered);
    mstrListedSybKey.clear();
    for (VSFlexGrid* g : layoutGrids()) LoadGrdSetting(kSpForm, *g);
    grdSpList->SetColComboList(grdSpList->ColIndex(QStringLiteral("SpMainGysId")), GetMainGysComboList());
    // The price columns follow the operator's rights whatever the layout says.
    HidePriceColsByRight(*grdSpList);
    // Reading the tree does not list any goods yet. With mstrListedSybKey empty, the first node
    // click differs from it whatever node it is, and so fills the list.
    LoadSplbTree();
}

// Only the two pages tied to a right can be withheld. A key not named here counts as offered, so a
// new page that needs a right must get its own line.
bool frmyw_Sp_Syb::PageOffered(const QString& strKey) const
{
    if (same(strKey, "SellInfo")) return m_sellInfoOffered;
    if (same(strKey, "BuyInfo")) return m_buyInfoOffered;
    return true;
}

void frmyw_Sp_Syb::Form_Unload()
{
    // Both closeEvent and the destructor come here, and a closed window is often destroyed
    // afterwards. The flag keeps the second call from saving the layouts again.
    if (m_unloaded) return;
    m_unloaded = true;
    // The find window is created with window() as its parent, not this form, and keeps a pointer
    // to this form in frmTarget. It is deleted here so that it does not outlive its target; if it
    // was never opened, deleting a null pointer does nothing.
    delete frmFind.data();
    if (QWidget* browser = formregistry::FindLoaded(QStringLiteral("frmpop_SpViewer"))) browser->close();
    for (VSFlexGrid* g : layoutGrids()) SaveGrdSetting(kSpForm, *g);
}

QString frmyw_Sp_Syb::GetMainGysComboList()
{
    // Builds entries of the form #id;name joined by bars, so the cell can hold the id while the
    // name is shown. With one supplier 12 named A the result is \"#0;无|#12;A\". If the read fails
    // or finds no supplier, the entry for none is still there.
    QString list = QStringLiteral("#0;无");
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select GysId,GysName from TGys order by GysName"));
    if (rs && rs->RecordCount() > 0)
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            list += QStringLiteral("|#") + conv::NumText(rs->Fields(QStringLiteral("GysId")).Value()) + u';' +
                    conv::ToText(rs->Fields(QStringLiteral("GysName")).Value());
    return list;
}

// Tries the fixed tools by name first, then ExecDetailTool, and last the layout and export names
// built from the page stems. A name that fits none of them is ignored.
void frmyw_Sp_Syb::ExecTool(const QString& t)
{
    if (same(t, "tolSybInsertBrother")) InsertSplb(false);
    else if (same(t, "tolSybInsertChild")) InsertSplb(true);
    else if (same(t, "tolSybEdit")) RenameSelectedSplb();
    else if (same(t, "tolSybDel")) DelSybNode();
    else if (same(t, "tolSybSplbKey")) ShowSplbKey();
    else if (same(t, "tolSpListFind")) ShowSpFind();
    else if (same(t, "tolSpListInsert")) AddnewSp(false);
    else if (same(t, "tolSpListCopyInsert")) AddnewSp(true);
    else if (same(t, "tolSpListEdit")) EditSelectedSp();
    else if (same(t, "tolSpListDel")) DeleteSelectedSp();
    else if (same(t, "tolSpListMoveUp")) MoveSpUp();
    else if (same(t, "tolSpListMoveDown")) MoveSpDown();
    else if (same(t, "tolSpListChange2Lb")) ChangeSpLb();
    else if (same(t, "tolSpListGridSetting")) ShowGrdSetting(*grdSpList, QString());
    else if (same(t, "mnuSpListExportExcel")) ExportGrdToExcel(*grdSpList, QStringLiteral("请键入文件名.xls"));
    else if (same(t, "tolExit")) {
        // As an MDI child the frame around the window goes with it.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
        else close();
    }
    else {
        // The layout and export tools of the detail grids.
        if (ExecDetailTool(t)) return;
        for (const SpDetailPage& p : SpDetailPages()) {
            // Without a stem the built names would be just tolGridSetting and mnuExportExcel,
            // which belong to no page, so such a page is passed over.
            if (p.stem.isEmpty()) continue;
            auto* g = findChild<VSFlexGrid*>(p.grid);
            const QString& stem = p.stem;
            if (t.compare(QStringLiteral("tol") + stem + QStringLiteral("GridSetting"), Qt::CaseInsensitive) == 0) ShowGrdSetting(*g, QString());
            else if (t.compare(QStringLiteral("mnu") + stem + QStringLiteral("ExportExcel"), Qt::CaseInsensitive) == 0)
                ExportGrdToExcel(*g, QStringLiteral("请键入文件名.xls"));
        }
    }
}

// True only if the current row is a goods row: an empty list, a heading row and a row number
// outside the grid all give false. Commands ask this before they read cells of the current row.
bool frmyw_Sp_Syb::HasSpRow() const
{
    return grdSpList->Rows() > grdSpList->FixedRows() && grdSpList->Row() >= grdSpList->FixedRows() &&
           grdSpList->Row() < grdSpList->Rows();
}

// Gives 0 when there is no goods row, which callers pass on as \"no goods\".
long frmyw_Sp_Syb::CurrentSpId() const { return HasSpRow() ? long(conv::Val(cellText(*grdSpList, grdSpList->Row(), "SpId"))) : 0; }

// Runs each time a band opens, so the tools follow the selection of that moment and need no update
// when the selection changes. A band name that is not found is ignored.
void frmyw_Sp_Syb::EnableBandTools(const QString& strBandName)
{
    Band* band = mnuMain->FindBand(strBandName);
    if (!band) return;
    TreeNode* node = tvwSyb->SelectedItem();
    // The root's key is \"0K\", which gives id 0. It stands for no stored category, so a child can
    // be inserted under it, but it cannot be renamed, deleted, given keywords or a brother.
    const bool category = node && NodeKeyId(node->Key()) != 0;
    const bool spRow = HasSpRow();
    const auto enable = [band](const char* tool, bool on) {
        if (BandTool* t = band->FindTool(QString::fromLatin1(tool))) t->SetEnabled(on);
    };
    if (same(strBandName, "bndSyb")) {
        enable("tolSybInsertChild", node != nullptr);
        for (const char* t : {"tolSybInsertBrother", "tolSybEdit", "tolSybDel", "tolSybSplbKey"}) enable(t, category);
        return;
    }
    if (same(strBandName, "bndSpList")) {
        enable("tolSpListInsert", category);
        for (const char* t : {"tolSpListCopyInsert", "tolSpListEdit", "tolSpListDel", "tolSpListChange2Lb"}) enable(t, spRow);
        // Goods listed under the root belong to no stored category: their codes give
        // them no places to exchange.
        for (const char* t : {"tolSpListMoveUp", "tolSpListMoveDown"}) enable(t, spRow && listsCategory());
        return;
    }
    for (const SpDetailPage& p : SpDetailPages()) {
        if (p.band.isEmpty() || strBandName.compare(p.band, Qt::CaseInsensitive) != 0) continue;
        auto* g = findChild<VSFlexGrid*>(p.grid);
        // Tested on the detail grid, not the goods list: adding a detail needs only a goods row to
        // belong to, while deleting or moving one needs a current row in the detail grid as well.
        const bool detailRow = g->Rows() > g->FixedRows() && g->Row() >= g->FixedRows();
        const QString& stem = p.stem;
        if (BandTool* t = band->FindTool(QStringLiteral("tol") + stem + QStringLiteral("New"))) t->SetEnabled(spRow);
        for (const char* suffix : {"Del", "MoveUp", "MoveDown"})
            if (BandTool* t = band->FindTool(QStringLiteral("tol") + stem + QString::fromLatin1(suffix))) t->SetEnabled(detailRow);
    }
}

// ---------------------------------------------------------------- tree

void frmyw_Sp_Syb::LoadSplbTree()
{
    categorylist::ReloadTreeKeepingNode(*tvwSyb, [this] { LoadLbTree(*tvwSyb, QStringLiteral("Sp"), QStringLiteral("商品分类")); });
}

void frmyw_Sp_Syb::RefreshSplbTree()
{
    LoadSplbTree();
    // The key must be cleared before the click is repeated. Otherwise tvwSyb_NodeClick would find
    // the selected node already listed and leave the old rows standing.
    mstrListedSybKey.clear();
    if (TreeNode* n = tvwSyb->SelectedItem()) tvwSyb_NodeClick(n);
}

// Gives 0 for the root as well as for no selection, so a caller cannot tell the two apart.
long frmyw_Sp_Syb::selectedLbId() const
{
    TreeNode* n = tvwSyb->SelectedItem();
    return n ? NodeKeyId(n->Key()) : 0;
}

bool frmyw_Sp_Syb::InsertSplb(bool blnIsChild)
{
    tvwSyb->setFocus();
    TreeNode* sel = tvwSyb->SelectedItem();
    if (!sel) return false;
    // A child goes under the selected node and a brother under that node's parent. The root has no
    // parent, so asking for its brother ends at the check below.
    TreeNode* parent = blnIsChild ? sel : sel->Parent();
    if (!parent) return false;
    QString name;
    if (!AskLbName(false, name, this)) return false;
    const long parentId = NodeKeyId(parent->Key());
    QString code;
    long id = 0;
    MainDbOperation operation;  // a lost server told once, the reads after the write included
    if (!engineStep("InsertSplb", [&] {
            // AddCategory works out the new code and hands it to the callback, which writes the
            // row with it. The code also comes back in the variable code, which the new tree node
            // needs for its text and tag.
            id = codedtree::AddCategory(codedtree::SpTree(), parentId, [&](const QString& c) { return TSplb_Addnew(parentId, c, name); },
                                        code, TrimBlanks(name));
        })) {
        // After a failure the parent may turn out to have been deleted elsewhere, and then the
        // whole tree is out of date. The root is not a stored category, so parent id 0 is not
        // looked up.
        if (parentId != 0 && categorylist::LbGone(codedtree::SpTree(), parentId)) RefreshSplbTree();
        return false;
    }
    // The node follows a fixed pattern: the key is the id plus K, the text is code, blank and
    // name, and the tag is the code alone. NodeKeyId, ShowSp and the renaming below depend on it.
    TreeNode* n = tvwSyb->Nodes().Add(parent->Key(), tvw::Child, QString::number(id) + u'K', code + u' ' + name, 7, 8);
    n->SetTag(code);
    parent->SetExpanded(true);
    tvwSyb->setFocus();
    return true;
}

bool frmyw_Sp_Syb::RenameSelectedSplb()
{
    TreeNode* n = tvwSyb->SelectedItem();
    if (!n || NodeKeyId(n->Key()) == 0) return false;
    // Cuts the code and the blank after it off the node's text. With the text \"0102 饮料\" and the
    // tag \"0102\" the sum is 7 - 4 - 1 = 2, so the last two characters, the bare name, are
    // offered for editing.
    QString name = n->Text().right(n->Text().size() - n->Tag().size() - 1);
    if (!AskLbName(true, name, this)) return false;
    const long id = NodeKeyId(n->Key());
    MainDbOperation operation;  // a lost server told once, the reads after the write included
    if (!engineStep("RenameSelectedSplb", [&] { codedtree::RenameCategory(codedtree::SpTree(), id, name); })) {
        if (categorylist::LbGone(codedtree::SpTree(), id)) RefreshSplbTree();
        return false;
    }
    // Renaming leaves the code alone, so the tag stays as it is and the text is put together again
    // from it and the new name.
    n->SetText(n->Tag() + u' ' + TrimBlanks(name));
    return true;
}

void frmyw_Sp_Syb::ShowSplbKey()
{
    TreeNode* n = tvwSyb->SelectedItem();
    if (!n || NodeKeyId(n->Key()) == 0) return;
    frmyw_Sp_LbKey dlg(this);
    dlg.mlngSplbId = NodeKeyId(n->Key());
    dlg.mstrSplbName = n->Text();
    ShowPopup(dlg);
}

void frmyw_Sp_Syb::DelSybNode()
{
    MainDbOperation operation;  // a lost server told once, the reads after the write included
    categorylist::DeleteSelectedCategory(*tvwSyb, codedtree::SpTree(), kSpModule, mstrListedSybKey);
    // Lists whatever node is selected after the attempt. If its key still equals mstrListedSybKey,
    // the click changes nothing in the list.
    if (TreeNode* s = tvwSyb->SelectedItem()) tvwSyb_NodeClick(s);
}

void frmyw_Sp_Syb::tvwSyb_NodeClick(TreeNode* node)
{
    if (!node) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tvwSyb->scrollToItem(node);
    // Clicking the node already listed does not read the goods again, so the current row and its
    // details stay. Code that needs a fresh list calls reloadSpList, or clears mstrListedSybKey
    // first.
    if (node->Key().compare(mstrListedSybKey, Qt::CaseInsensitive) != 0) {
        mstrListedSybKey = node->Key();
        reloadSpList(0);
    }
    QApplication::restoreOverrideCursor();
}

// Reads the goods of mstrListedSybKey, which is not necessarily the node selected in the tree. The
// id names the goods to make current again; callers pass 0 with a row number when that goods item
// is gone and its old place should be used.
void frmyw_Sp_Syb::reloadSpList(long lngCurrentSpId, int intFallbackRow)
{
    categorylist::ReloadList(*grdSpList, categorylist::ListSqlOfNode(codedtree::SpTree(), mstrListedSybKey), QStringLiteral("SpId"), lngCurrentSpId, intFallbackRow,
                             [this](int oldRow, int newRow) { onSpRowChanged(oldRow, newRow); });
}

int frmyw_Sp_Syb::rowOfSpId(long lngSpId) const { return categorylist::RowOfId(*grdSpList, QStringLiteral("SpId"), lngSpId); }

bool frmyw_Sp_Syb::tvwSyb_OLEDragDrop(TreeNode* node)
{
    TreeNode* source = tvwSyb->SelectedItem();
    if (!categorylist::ConfirmDropOnNode(*tvwSyb, *grdSpList, node, QStringLiteral("商品"))) return false;
    MoveSpToLb(NodeKeyId(node->Key()), source->Tag(), node->Tag());
    // True means that the drop was confirmed and the move attempted. A move that was refused has
    // already been told by MoveSpToLb and still gives true.
    return true;
}

// ---------------------------------------------------------------- goods

void frmyw_Sp_Syb::onSpRowChanged(int oldRow, int newRow)
{
    if (oldRow == newRow) return;
    ShowRowIcons(*grdSpList);
    // The detail grids are emptied before the new row is checked. An empty list or a heading row
    // therefore leaves them empty, and no details of the previous goods remain on view.
    for (VSFlexGrid* g : detailGrids()) g->SetRows(g->FixedRows());
    if (newRow < grdSpList->FixedRows() || newRow >= grdSpList->Rows()) return;
    const long id = long(conv::Val(cellText(*grdSpList, newRow, "SpId")));
    ShowPackageBySpId(id);
    ShowKcLimitBySpId(id);
    if (m_sellInfoOffered) ShowSellInfoBySpId(id);
    if (m_buyInfoOffered) ShowBuyInfoBySpId(id);
    ShowComponentBySpId(id);
    ShowKcBySpId(id);
    ShowYwyBonusRateBySpId(id);
    ShowPicturesBySpId(id);
}

// Writes one edited cell to TSp before the grid accepts it. The branches choose the statement, a
// shared transaction carries it out, and on a refusal or failure the old text is put back and
// cancel is set, so that grid and database agree.
void frmyw_Sp_Syb::onSpListValidate(int row, int col, bool& cancel)
{
    MainDbOperation operation;  // the check and the write: a lost server told once
    const QString key = grdSpList->ColKey(col);
    const long id = long(conv::Val(cellText(*grdSpList, row, "SpId")));
    const QString before = grdSpList->TextMatrix(row, col);
    const QString edited = grdSpList->EditText();
    const auto refuse = [&](const char* msg) {
        grdSpList->SetEditText(before);
        cancel = true;
        MsgBox(QString::fromUtf8(msg), vb::vbOKOnly, kInfoTitle);
    };
    // True means the edit is to be dropped: either the user chose so, or the check itself failed
    // and nothing is known about duplicates. A duplicate is thus a question and not a ban, and
    // answering No goes on to store it.
    const auto duplicateAbandoned = [&](const char* column, const char* what) {
        bool taken = false;
        try {
            taken = ValueIsExistInMainDB4Edit(QStringLiteral("TSp"), QString::fromLatin1(column), edited, QStringLiteral("SpId"), id);
        } catch (...) {
            masterentry::ReportEntryFailure(kSpModule, QStringLiteral("grdSpList_ValidateEdit"));
            return true;
        }
        if (!taken) return false;
        const QString w = QString::fromUtf8(what);
        const QString q = w + QStringLiteral("重复冲突,数据库中已存在一条相同") + w + QStringLiteral("的记录，是否放弃更改？\r\n") +
                          QStringLiteral("    放弃更改，请按“是”；\r\n    坚持要把") + w + QStringLiteral("更改为“") + edited +
                          QStringLiteral("”，请按“否”；");
        return MsgBox(q, vb::vbYesNo + vb::vbQuestion, QStringLiteral("请确认")) == vb::vbYes;
    };
    QString sql;
    QVariantList params;
    if (same(key, "SpTm") || same(key, "SpName")) {
        const bool tm = same(key, "SpTm");
        if (TrimBlanks(edited).isEmpty()) return refuse(tm ? "条形码不能空。" : "名称不能空。");
        if (duplicateAbandoned(tm ? "SpTm" : "SpName", tm ? "条形码" : "名称")) {
            grdSpList->SetEditText(before);
            cancel = true;
            return;
        }
        // The column name is joined into the SQL, which works because only the keys named in the
        // condition reach this line. The typed text is passed as a parameter.
        sql = QStringLiteral("update TSp set ") + key + QStringLiteral("=? where SpId=?");
        params = {TrimBlanks(edited), qlonglong(id)};
    } else if (same(key, "SpJldw")) {
        if (TrimBlanks(edited).isEmpty()) return refuse("计量单位不能空。");
        sql = QStringLiteral("update TSp set SpJldw=? where SpId=?");
        params = {TrimBlanks(edited), qlonglong(id)};
    } else if (same(key, "SpNum") || same(key, "SpGgxh") || same(key, "SpCd") || same(key, "SpBz")) {
        sql = QStringLiteral("update TSp set ") + key + QStringLiteral("=? where SpId=?");
        params = {TrimBlanks(edited), qlonglong(id)};
    } else if (same(key, "SpMainGysId")) {
        sql = QStringLiteral("update TSp set SpMainGysId=? where SpId=?");
        params = {qlonglong(conv::Val(edited)), qlonglong(id)};
    } else if (same(key, "SpVisible")) {
        // The cell still shows the state before the click here, so the value to store is its
        // opposite. A ticked cell is stored as not on sale and its edit text becomes \"0\".
        // SpEDate is set in the same statement.
        const bool wasTicked = grdSpList->CellChecked(row, col);
        sql = QStringLiteral("update TSp set SpVisible=?, SpEDate=? where SpId=?");
        params = {int(GetBolAsInt(!wasTicked)), WriterClock(), qlonglong(id)};
        grdSpList->SetEditText(wasTicked ? QStringLiteral("0") : QStringLiteral("1"));
    } else {
        // The nine columns marked 0 in spListColumns all have a branch above. A further column
        // opened for typing needs one too, or its text would stay in the grid without being
        // stored.
        return;
    }
    bool supplierGone = false;
    try {
        MainTransaction t;
        RequireStep(t.Active(), QStringLiteral("grdSpList_ValidateEdit"));
        // A supplier the list offered may have been deleted since it was read: held
        // until the commit, or refused (and the list read again below).
        if (same(key, "SpMainGysId"))
            if (const QStringList gone = GoneMasterFaults({{QStringLiteral("TGys"), QStringLiteral("GysId"), long(params.first().toLongLong()),
                                                            QStringLiteral("主供应商")}});
                !gone.isEmpty()) {
                // Set before the throw because the catch block below handles all failures alike.
                // The flag is what tells it that the supplier choices have to be read again.
                supplierGone = true;
                throw VbError(errnum::kRefusal, gone.join(QStringLiteral("\r\n")));
            }
        UpdateRowOrRefuse(sql, params, QStringLiteral("grdSpList_ValidateEdit"), QStringLiteral("商品"));
        // Describes how to find out whether the change was stored if the commit's outcome is in
        // doubt: look for the row with the new value in the edited column. This uses
        // params.first(), so each branch above must put the new value first, as SpVisible does
        // with its three parameters.
        CommitOutcomeWatch watch([&] {
            return WriteLookUp{QStringLiteral("select count(*) from TSp where SpId=? and ") + key + QStringLiteral("=?"),
                               {qlonglong(id), params.first()},
                               QStringLiteral("商品“") + cellText(*grdSpList, row, "SpName") + QStringLiteral("”"), QStringLiteral("修改"),
                               QStringLiteral("商品管理窗口")};
        });
        RequireStep(t.Commit(), QStringLiteral("grdSpList_ValidateEdit"));
    } catch (...) {
        masterentry::ReportEntryFailure(kSpModule, QStringLiteral("grdSpList_ValidateEdit"));
        grdSpList->SetEditText(before);
        cancel = true;
        if (supplierGone) {
            // The list offers only the suppliers stored now.
            MainDbOperation operation;
            grdSpList->SetColComboList(grdSpList->ColIndex(QStringLiteral("SpMainGysId")), GetMainGysComboList());
        }
        // Deleted at another workstation: refused, and the list shows what is stored,
        // read once the cell's edit and the action it ends are over (a posted call would
        // be served within a statement's wait, where the busy connection refuses it).
        if (masterentry::RecordGone(QStringLiteral("TSp"), QStringLiteral("SpId"), id))
            WhenTimersServed(this, [this, row] {
                // This runs after the handler has returned and its own operation has ended, so it
                // opens a new one. The goods item no longer exists, so 0 is passed and the old row
                // number serves as the place to return to.
                MainDbOperation operation;
                reloadSpList(0, row);
            });
    }
}

void frmyw_Sp_Syb::InsertRowById(long lngSpId, int lngRow)
{
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from TSp where SpId =") + QString::number(lngSpId));
    if (!rs || rs->RecordCount() == 0) return;
    rs->MoveFirst();
    // A row number outside the goods rows means append. With one heading row and five rows in all,
    // 3 inserts at row 3, while 0 or 5 adds a row at the end, whose index is then 6 - 1 = 5.
    if (lngRow >= grdSpList->Rows() || lngRow < grdSpList->FixedRows()) {
        grdSpList->AddItem(QString());
        lngRow = grdSpList->Rows() - 1;
    } else {
        grdSpList->AddItem(QString(), lngRow);
    }
    FillGrdRowFromRs(*rs, *grdSpList, lngRow);
    SetGrdRowsColor(*grdSpList, -1);
}

bool frmyw_Sp_Syb::AddnewSp(bool blnIsCopy)
{
    grdSpList->setFocus();
    // The new goods go into the category that is listed, not the one selected in the tree, since
    // the two can differ. The root is turned away because it is no stored category and could give
    // no code.
    TreeNode* node = tvwSyb->Nodes().Find(mstrListedSybKey);
    const long lb = node ? NodeKeyId(node->Key()) : 0;
    if (lb == 0) return false;
    // Checked before the dialog opens, so that a full category is reported before any fields are
    // filled in. The count comes from the rows listed, leaving out the heading.
    if (grdSpList->Rows() - grdSpList->FixedRows() >= codedtree::kMaxRecordsInLb) {
        MsgBox(codedtree::LimitRefusal(QStringLiteral("由于以下原因，不能增加商品"), QStringLiteral("商品")), vb::vbOKOnly, kInfoTitle);
        return false;
    }
    if (blnIsCopy && !HasSpRow()) return false;
    frmyw_Sp_New dlg(this);
    dlg.blnIsCopy = blnIsCopy;
    if (blnIsCopy) {
        // The copy starts from the texts of the list row and not from a new read of the table,
        // with the prices turned into numbers. All of it must be set before ShowPopup, which shows
        // the dialog.
        const int r = grdSpList->Row();
        const auto t = [&](const char* k) { return cellText(*grdSpList, r, k); };
        const auto n = [&](const char* k) { return conv::Val(t(k)); };
        dlg.strTm = t("SpTm");
        dlg.strNum = t("SpNum");
        dlg.strName = t("SpName");
        dlg.strGgxh = t("SpGgxh");
        dlg.strCd = t("SpCd");
        dlg.strJldw = t("SpJldw");
        dlg.dblPfj = n("SpPfj");
        dlg.dblPfj2 = n("SpPfj2");
        dlg.dblPfj3 = n("SpPfj3");
        dlg.dblPfj4 = n("SpPfj4");
        dlg.dblPfj5 = n("SpPfj5");
        dlg.dblJhj = n("SpJhj");
        dlg.dblLsj = n("SpLsj");
        dlg.dblCbj = n("SpCbj");
        dlg.strBz = t("SpBz");
        dlg.mlngMainGysId = long(n("SpMainGysId"));
        dlg.mblnVisible = grdSpList->CellChecked(r, grdSpList->ColIndex(QStringLiteral("SpVisible")));
    }
    if (!ShowPopup(dlg)) return false;
    // The current goods mark the place for the new one; 0 is passed when the list has no current
    // row.
    const long after = CurrentSpId();
    QString refusal;
    long id = 0;
    MainDbOperation operation;  // a lost server told once, the reads after the write included
    // There are three outcomes. False means an error that has already been told; true with id 0
    // and a text in refusal means the engine declined, which is told below; true with another id
    // means the goods were stored, and that id becomes the current row.
    const bool ok = engineStep("AddnewSp", [&] {
        id = codedtree::AddRecordAt(
            codedtree::SpTree(), lb, after,
            [&](const QString& code) {
                return TSp_Addnew(code, dlg.strTm, dlg.strNum, dlg.strName, dlg.strGgxh, dlg.strCd, dlg.strJldw, lb, dlg.dblPfj,
                                  dlg.dblPfj2, dlg.dblPfj3, dlg.dblPfj4, dlg.dblPfj5, dlg.dblJhj, dlg.dblLsj, dlg.dblCbj, dlg.strBz,
                                  dlg.mlngMainGysId, dlg.mblnVisible);
            },
            refusal, dlg.strName);
    });
    if (ok && id == 0 && !refusal.isEmpty()) MsgBox(refusal, vb::vbOKOnly, kInfoTitle);
    if (!ok && categorylist::LbGone(codedtree::SpTree(), lb)) RefreshSplbTree();
    else reloadSpList(id, grdSpList->Row());
    FocusAfterCommand(*grdSpList);
    return ok && id != 0;
}

void frmyw_Sp_Syb::EditSelectedSp()
{
    if (!HasSpRow()) return;
    const long id = CurrentSpId();
    // The editor is an interface beside its dialog, so it is run through the dialog
    // it names (Popup()) rather than as a pop-up type of its own.
    auto dlg = CreatePopup<SpEditPopup>(QStringLiteral("frmpop_EditSp"));
    if (!dlg) return;
    dlg->mlngSpId = id;
    // The goods window is where a goods item's base unit may be changed.
    dlg->mblnSpJldwCanEdit = true;
    // Kept from before the dialog, so the list can return to this place if the goods turn out to
    // be deleted.
    const int row = grdSpList->Row();
    const bool saved = ShowPopup(dlg->Popup());
    MainDbOperation operation;  // a lost server told once, the reads after the write included
    if (!saved && dlg->SpGoneAtSave()) {
        // Deleted at another workstation: refused, and the list shows what is stored.
        reloadSpList(0, row);
    } else if (saved) {
        // The editor saved the row itself: the list shows it as stored.
        RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from TSp where SpId =") + QString::number(id));
        if (rs && rs->RecordCount() > 0) {
            rs->MoveFirst();
            const int r = rowOfSpId(id);
            // Only this one row is filled again, so the list keeps its order and selection. If the
            // goods are not in the list, the row is below 0 and nothing is filled.
            if (r >= 0) FillGrdRowFromRs(*rs, *grdSpList, r);
        }
    }
    FocusAfterCommand(*grdSpList);
}

void frmyw_Sp_Syb::DeleteSelectedSp()
{
    if (!HasSpRow()) return;
    const int row = grdSpList->Row();
    const long id = CurrentSpId();
    // The check, the question, the delete and the list read again are one operation; a
    // check cut short by a lost server refuses without a box of its own.
    MainDbOperation operation;
    QString msg;
    // The text in msg has two uses. When the check fails it holds the reasons against deleting;
    // when it passes it may still name stock records that would be deleted too, and these are put
    // in front of the question.
    if (!CheckBeforeDelSp(double(id), msg)) {
        if (!ServerLossTold()) MsgBox(QStringLiteral("不能删除该商品，详细原因如下：") + msg, vb::vbOKOnly, QStringLiteral("TVRN"));
        return;
    }
    QString q = QStringLiteral("确认删除商品“") + cellText(*grdSpList, row, "SpName") + QStringLiteral("”吗？");
    if (!msg.isEmpty()) q = msg + QStringLiteral("\r\n删除商品将会同时删除以上这些库存记录数据!\r\n") + q;
    // The second button, No, is the default, so pressing Enter without reading deletes nothing.
    if (MsgBox(q, vb::vbYesNo + vb::vbDefaultButton2 + vb::vbInformation, QStringLiteral("请确认")) != vb::vbYes) return;
    QString refusal;
    bool deleted = false;
    const QString name = cellText(*grdSpList, row, "SpName");
    StoreWorkScope deleting(StoreWork::Delete);  // its failures are told as a delete's
    engineStep("DeleteSelectedSp", [&] { deleted = codedtree::DeleteRecord(codedtree::SpTree(), id, refusal, name); });
    // An error inside the step has already been told by engineStep. Only a refusal by the engine,
    // which leaves its reason in the text, still needs a box here.
    if (!deleted && !refusal.isEmpty())
        MsgBox(QStringLiteral("不能删除该商品，详细原因如下：") + refusal, vb::vbOKOnly, QStringLiteral("TVRN"));
    reloadSpList(rowOfSpId(id) >= 0 ? id : 0, row);
}

// Looks at the listed key and not at the tree's selection, because the goods to be moved are those
// in the list.
bool frmyw_Sp_Syb::listsCategory() const { return !mstrListedSybKey.isEmpty() && NodeKeyId(mstrListedSybKey) != 0; }

void frmyw_Sp_Syb::MoveSpUp()
{
    // The first goods row has none above it to change places with. With one heading row that is
    // row 1, and the method returns there.
    if (!HasSpRow() || !listsCategory() || grdSpList->Row() <= grdSpList->FixedRows()) return;
    const long id = CurrentSpId();
    const long other = long(conv::Val(cellText(*grdSpList, grdSpList->Row() - 1, "SpId")));
    MainDbOperation operation;  // a lost server told once, the reads after the write included
    engineStep("MoveSpUp", [&] { codedtree::SwapRecords(codedtree::SpTree(), id, other); });
    // The list is read again with the moved goods as the current one, so the user can move it
    // several places by repeating the command.
    reloadSpList(id);
}

void frmyw_Sp_Syb::MoveSpDown()
{
    // The mirror of MoveSpUp: the last row, Rows() - 1, has no neighbour below, and otherwise the
    // ids of this row and the next are exchanged.
    if (!HasSpRow() || !listsCategory() || grdSpList->Row() >= grdSpList->Rows() - 1) return;
    const long id = CurrentSpId();
    const long other = long(conv::Val(cellText(*grdSpList, grdSpList->Row() + 1, "SpId")));
    MainDbOperation operation;  // a lost server told once, the reads after the write included
    engineStep("MoveSpDown", [&] { codedtree::SwapRecords(codedtree::SpTree(), id, other); });
    reloadSpList(id);
}

void frmyw_Sp_Syb::ChangeSpLb()
{
    TreeNode* n = tvwSyb->SelectedItem();
    if (!n || !HasSpRow()) return;
    frmpop_Change2Lb dlg(this);
    dlg.mlngLbIdOld = NodeKeyId(n->Key());
    dlg.mstrLbPathOld = n->FullPath();
    dlg.mstrDataCName = QStringLiteral("商品");
    dlg.mstrDataEName = QStringLiteral("Sp");
    // The dialog only chooses the target. MoveSpToLb then moves all the selected rows, not just
    // the current one.
    if (ShowPopup(dlg)) MoveSpToLb(dlg.mlngLbIdNew, n->Tag(), dlg.mstrPreKindCodeNew);
}

void frmyw_Sp_Syb::MoveSpToLb(long lngSplbIdNew, const QString& /*strLbCodeOld*/, const QString& /*strLbCodeNew*/)
{
    // Both categories' codes are read from the database inside the move.
    std::vector<long> ids;
    // The ids are collected before anything is moved, since reading the list again replaces the
    // rows they come from. Heading rows are left out, and if nothing remains the method ends
    // without touching the database.
    for (int i = 0; i < grdSpList->SelectedRows(); ++i) {
        const int r = grdSpList->SelectedRow(i);
        if (r >= grdSpList->FixedRows()) ids.push_back(long(conv::Val(cellText(*grdSpList, r, "SpId"))));
    }
    if (ids.empty()) return;
    const int row = grdSpList->Row();
    QString refusal;
    bool moved = false;
    MainDbOperation operation;  // a lost server told once, the reads after the write included
    const bool ran = engineStep("MoveSpToLb", [&] { moved = codedtree::MoveRecordsToLb(codedtree::SpTree(), ids, lngSplbIdNew, refusal); });
    if (!moved && !refusal.isEmpty()) MsgBox(refusal, vb::vbOKOnly, kInfoTitle);
    // If the step failed and the target category is gone, the whole tree is read again. After a
    // successful move the goods have left this list, so no goods and no row are asked for. After a
    // refusal the current goods and row are kept.
    if (!ran && categorylist::LbGone(codedtree::SpTree(), lngSplbIdNew)) RefreshSplbTree();
    else reloadSpList(moved ? 0 : CurrentSpId(), moved ? -1 : row);
}

long frmyw_Sp_Syb::GetSpCountOfLb(long lngSplbId)
{
    try {
        return codedtree::RecordCountOfLb(codedtree::SpTree(), lngSplbId);
    } catch (...) {
        masterentry::ReportEntryFailure(kSpModule, QStringLiteral("GetSpCountOfLb"));
        // A failed count also gives 0, after the error has been told, so the result 0 does not
        // prove that the category is empty.
        return 0;
    }
}

void frmyw_Sp_Syb::ShowSp(long lngSpId)
{
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select SpId, SpSplbId from TSp where SpId=") + QString::number(lngSpId));
    if (!rs) return;
    if (rs->RecordCount() == 0) {
        MsgBox(QStringLiteral("该商品已经不存在。"), vb::vbOKOnly + vb::vbInformation, kInfoTitle);
        return;
    }
    rs->MoveFirst();
    // Builds the key in the same form as the tree nodes: category 12 becomes \"12K\".
    const QString key = conv::NumText(rs->Fields(QStringLiteral("SpSplbId")).Value()) + u'K';
    TreeNode* sel = tvwSyb->SelectedItem();
    // A tree just read has its root selected but nothing listed yet.
    if (!sel || sel->Key().compare(key, Qt::CaseInsensitive) != 0 || mstrListedSybKey.compare(key, Qt::CaseInsensitive) != 0) {
        TreeNode* n = tvwSyb->Nodes().Find(key);
        if (!n) {
            // A category added at another workstation since this window was loaded.
            LoadSplbTree();
            // The tree has been built anew, so the key of the list shown before no longer counts,
            // and the node click below must read the goods whichever node is found.
            mstrListedSybKey.clear();
            n = tvwSyb->Nodes().Find(key);
        }
        // Goods filed under no stored category are listed under the root.
        if (!n) n = tvwSyb->Nodes().Find(QStringLiteral("0K"));
        if (!n) return;
        // Opens every level above the node so that it can be seen, starting with its parent; the
        // node itself is left as it was.
        for (TreeNode* p = n->Parent(); p; p = p->Parent()) p->SetExpanded(true);
        n->EnsureVisible();
        tvwSyb->SetSelectedItem(n);
        // The click is called directly to fill the list; rowOfSpId below searches that list, so
        // this has to happen first.
        tvwSyb_NodeClick(n);
    }
    const int r = rowOfSpId(lngSpId);
    // The goods may be missing from the list, for example if the category was already listed and
    // the goods were added elsewhere since. The window then stays on that category without
    // choosing a row.
    if (r < 0) return;
    grdSpList->SetRow(r);
    // Takes the first column that is not fixed if the current column lies before it, so a valid
    // column is passed and the view does not jump sideways otherwise.
    grdSpList->ShowCell(r, std::max(grdSpList->Col(), grdSpList->FixedCols()));
}

void frmyw_Sp_Syb::ShowSpFind()
{
    // One find window is made on first use and shown again after that. frmTarget is set when it is
    // made, so its finds lead back to this form.
    if (!frmFind) {
        frmFind = new frmyw_Sp_Find(window());
        frmFind->frmTarget = this;
    }
    frmFind->show();
    frmFind->raise();
    frmFind->activateWindow();
}

// The initialiser runs when the program starts, which registers the form without a call from other
// code. The variable itself only serves to trigger this.
static const bool spSybRegistered = TVRN_REGISTER_FORM(frmyw_Sp_Syb);
