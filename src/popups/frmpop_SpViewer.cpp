/*
 * Lets the operator find goods by category, by search text, or in a customer's or supplier's price
 * list, and pushes the chosen rows to the target window. The constructor builds and wires the four
 * tabs; LoadForFirstCaller then fills the tree and the boxes, hides price-list tabs that don't
 * suit the target and places the window. A change of category, text, partner or check box runs a
 * query that refills that tab's grid. btnInsert_Click reads the grid of the current tab and picks
 * the call-back by the target's object name. Closing only hides the window; layouts and size are
 * written in the destructor.
 */
#include "frmpop_SpViewer.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "grids/combos.h"
#include "grids/gridexcel.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/formregistry.h"
#include "platform/imagelist.h"
#include "platform/msgbox.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/frmpop_SpPic.h"
#include "popups/partnerpickers.h"
#include "popups/pushtargets.h"
#include "popups/splist.h"
#include "forms/framehost.h"
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
[[maybe_unused]] const bool kSpViewerRegistered = TVRN_REGISTER_FORM(frmpop_SpViewer);

const QString kFormName = QStringLiteral("frmpop_SpViewer");
// Both serve as the opening size and as the lower limit for a saved size. They are twips, so they
// are divided by kTwipsPerPixel before they reach Qt.
constexpr int kMinHeightTwips = 4000, kMinWidthTwips = 9000;

bool spvIsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Columns shared by the category list and the search list, which differ only in the width of
// SpNum. The keys matter more than the order: the rest of the code finds columns through ColIndex.
std::vector<VSFlexGrid::ColumnSpec> spListColumns(int spNumWidth)
{
    const int num = flex::flexDTDouble;
    return {{"Fix", "", 300, 30},
            {"SpCode", "类别码", 1005, 15},
            {"SpPicture", "图片", 960, 15},
            {"SpTm", "条形码", 1620, 15},
            {"SpNum", "自编号", spNumWidth, 15},
            {"SpName", "名称", 2535, 15},
            {"SpGgxh", "规格型号", 960, 15},
            {"SpJldw", "单位", 510, 15},
            {"SpPfj", "批发价1", 900, 15, false, num},
            {"SpPfj2", "批发价2", 960, 15, false, num},
            {"SpPfj3", "批发价3", 960, 15, false, num},
            {"SpPfj4", "批发价4", 960, 15, false, num},
            {"SpPfj5", "批发价5", 960, 15, false, num},
            {"SpLsj", "零售价", 900, 15, false, num},
            {"SpJhj", "进货价", 900, 15, false, num},
            {"SpCbj", "成本价", 960, 15, false, num},
            {"SpCd", "产地", 900, 15},
            {"SpBz", "备注", 2910, 15},
            {"SpKc", "总库存", 960, 15, false, num},
            {"KcNote", "库存说明", 960, 15},
            {"SpId", "", 555, 30, true},
            {"RowState", "", 960, 30, true}};
}

// The kinds of target whose item tabs the browser shows.
const QStringList kKhTabTargets{"frmyw_Kh_Syb",     "frmyw_Xsbjd_New",  "frmyw_Xsbjd_Edit", "frmyw_Xsdd_New",
                                "frmyw_Xsdd_Edit",  "frmyw_Pfxsd_New",  "frmyw_Pfxsd_Edit", "frmyw_Lsxsd_New",
                                "frmyw_Lsxsd_Edit", "frmyw_Lsthd_New",  "frmyw_Lsthd_Edit"};
// A target found in neither list, such as frmyw_Ywy_View, gets no price-list tab at all. Names are
// compared without regard to case.
const QStringList kGysTabTargets{"frmyw_Gys_Syb", "frmyw_Cgdd_New", "frmyw_Cgdd_Edit", "frmyw_Cgjhd_New",
                                 "frmyw_Cgjhd_Edit"};

// Starts checked. The boxes are wired to clicked, which setChecked doesn't emit, so a change made
// by code runs no query.
QCheckBox* visibleBox(QWidget* parent, const QString& name)
{
    auto* c = new QCheckBox(QStringLiteral("仅显示在售中的(&V)"), parent);
    c->setObjectName(name);
    c->setChecked(true);
    return c;
}

// Auto-default is off so that Enter in a list or a text box isn't taken by a button; the event
// filter decides what Enter does there.
QPushButton* plainButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// Qt keeps override cursors on a stack, so each set needs its restore. Doing it in the destructor
// covers early returns and exceptions as well.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

frmpop_SpViewer::frmpop_SpViewer(QWidget* parent) : PushBrowser(parent)
{
    // The same name is the key of the saved layouts, the saved size and the push-browser calls at
    // the end.
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("商品浏览器"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    imlTree = MakeLbTreeImages(this);

    lblTitle = new QLabel(QStringLiteral("商品浏览器"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont tf = lblTitle->font();
    tf.setBold(true);
    lblTitle->setFont(tf);
    lblTitle->setStyleSheet(QStringLiteral("background:#3a6ea5;color:white;padding:3px;"));

    tabMain = new TabStrip(this, QStringLiteral("tabMain"));

    // tab 0: categories
    auto* page0 = new QWidget;
    tvwSyb = new TreeView(page0, QStringLiteral("tvwSyb"));
    tvwSyb->SetImageList(imlTree);
    chkOnlyVisible1 = visibleBox(page0, QStringLiteral("chkOnlyVisible1"));
    grdSpList1 = new VSFlexGrid(page0, QStringLiteral("grdSpList1"));
    grdSpList1->DefineColumns(spListColumns(1455));
    {
        auto* left = new QVBoxLayout;
        left->addWidget(tvwSyb, 1);
        left->addWidget(chkOnlyVisible1);
        auto* lay = new QHBoxLayout(page0);
        lay->addLayout(left, 1);
        lay->addWidget(grdSpList1, 3);
    }
    tabMain->AddTab(page0, QStringLiteral("分类查找(&1)"), QStringLiteral("Splb"));

    // tab 1: search
    auto* page1 = new QWidget;
    cboSearchWhere = new ComboBox(page1, QStringLiteral("cboSearchWhere"));
    txtSearchWhat = new TextBox(page1, QStringLiteral("txtSearchWhat"));
    chkOnlyVisible2 = visibleBox(page1, QStringLiteral("chkOnlyVisible2"));
    grdSpList2 = new VSFlexGrid(page1, QStringLiteral("grdSpList2"));
    grdSpList2->DefineColumns(spListColumns(1425));
    {
        auto* top = new QHBoxLayout;
        auto* l1 = new QLabel(QStringLiteral("搜索范围(&F)"), page1);
        l1->setBuddy(cboSearchWhere);
        auto* l2 = new QLabel(QStringLiteral("包含内容(&N)"), page1);
        l2->setBuddy(txtSearchWhat);
        top->addWidget(l1);
        top->addWidget(cboSearchWhere);
        top->addWidget(l2);
        top->addWidget(txtSearchWhat, 1);
        top->addWidget(chkOnlyVisible2);
        auto* lay = new QVBoxLayout(page1);
        lay->addLayout(top);
        lay->addWidget(grdSpList2, 1);
    }
    tabMain->AddTab(page1, QStringLiteral("模糊查找(&2)"), QStringLiteral("Search"));

    // tabs 2 and 3: a customer's and a supplier's items
    auto itemPage = [this](bool kh) {
        // One lambda builds both price-list pages; kh picks the object names, captions and
        // columns. The page has no parent until AddTab takes it.
        auto* page = new QWidget;
        auto* cbo = new ComboBox(page, kh ? QStringLiteral("cboKh") : QStringLiteral("cboGys"));
        cbo->setEditable(true);
        // Without NoInsert, Enter on typed text would add an entry that has no partner id behind
        // it.
        cbo->setInsertPolicy(QComboBox::NoInsert);
        cbo->setMinimumWidth(120);  // the row fits the 9000 twips the browser opens at
        auto* btn = plainButton(page, kh ? QStringLiteral("btnFindKh") : QStringLiteral("btnFindGys"), QStringLiteral("..."));
        auto* txt = new TextBox(page, kh ? QStringLiteral("txtKhHh") : QStringLiteral("txtGysHh"));
        auto* chk = visibleBox(page, kh ? QStringLiteral("chkOnlyVisible3") : QStringLiteral("chkOnlyVisible4"));
        auto* grd = new VSFlexGrid(page, kh ? QStringLiteral("grdKhSp") : QStringLiteral("grdGysSp"));
        const int num = flex::flexDTDouble;
        // The keys carry the prefix Kh or Gys because the lists show fields of two different
        // tables. Both sets contain SpId, which inserting needs, and a price column, KhSpDj or
        // GysSpDj.
        if (kh)
            grd->DefineColumns({{"Fix", "", 300, 30},          {"SpCode", "类别码", 1455, 15}, {"SpPicture", "图片", 960, 15},
                                {"SpTm", "条码", 1395, 15},     {"SpNum", "自编号", 1155, 15},  {"KhSpDfhh", "对方货号", 1185, 15},
                                {"SpName", "名称", 2130, 15},   {"KhSpDj", "单价", 1005, 15, false, num},
                                {"KhSpEDate", "更新时间", 2685, 15}, {"SpJldw", "单位", 960, 15},
                                {"SpGgxh", "规格型号", 960, 15}, {"SpKc", "总库存", 960, 15, false, num},
                                {"KcNote", "库存说明", 960, 15}, {"KhspId", "", 960, 30, true},
                                {"SpId", "", 960, 30, true},    {"RowState", "", 960, 30, true}});
        else
            grd->DefineColumns({{"Fix", "", 300, 30},          {"SpCode", "类别码", 1560, 15}, {"SpPicture", "图片", 960, 15},
                                {"SpTm", "条码", 1755, 15},     {"SpNum", "自编号", 1425, 15},  {"GysSpDfhh", "对方货号", 960, 15},
                                {"SpName", "名称", 2010, 15},   {"SpGgxh", "规格型号", 960, 15}, {"SpJldw", "单位", 960, 15},
                                {"GysSpDj", "单价", 1050, 15, false, num}, {"GysSpEDate", "更新时间", 2325, 15},
                                {"SpKc", "总库存", 960, 15, false, num}, {"KcNote", "库存说明", 960, 15},
                                {"GysspId", "", 960, 30, true}, {"SpId", "", 960, 30, true},
                                {"RowState", "", 960, 30, true}});
        auto* top = new QHBoxLayout;
        auto* l1 = new QLabel(kh ? QStringLiteral("客户(&K)") : QStringLiteral("供应商(&G)"), page);
        l1->setBuddy(cbo);
        // The shortcut letters differ between the two pages, H and Q, so that each is unique in
        // the window.
        auto* l2 = new QLabel(kh ? QStringLiteral("对方货号包含(&H)") : QStringLiteral("对方货号包含(&Q)"), page);
        l2->setBuddy(txt);
        top->addWidget(l1);
        top->addWidget(cbo, 1);
        top->addWidget(btn);
        top->addWidget(l2);
        top->addWidget(txt, 1);
        top->addWidget(chk);
        auto* lay = new QVBoxLayout(page);
        lay->addLayout(top);
        lay->addWidget(grd, 1);
        // The widgets are kept in the members of their side, which the shared methods later choose
        // between by the same flag.
        if (kh) {
            cboKh = cbo, btnFindKh = btn, txtKhHh = txt, chkOnlyVisible3 = chk, grdKhSp = grd;
            tabMain->AddTab(page, QStringLiteral("客户价目(&3)"), QStringLiteral("KhSp"));
        } else {
            cboGys = cbo, btnFindGys = btn, txtGysHh = txt, chkOnlyVisible4 = chk, grdGysSp = grd;
            tabMain->AddTab(page, QStringLiteral("供应商价目(&4)"), QStringLiteral("GysSp"));
        }
    };
    // The order fixes the tab indexes: customer 2, supplier 3. setItemTabs and currentList rely on
    // them.
    itemPage(true);
    itemPage(false);

    btnInsert = plainButton(this, QStringLiteral("btnInsert"), QStringLiteral("插入(&I)"));
    btnExit = plainButton(this, QStringLiteral("btnExit"), QStringLiteral("关闭(&U)"));
    pgbGoing = new QProgressBar(this);
    pgbGoing->setObjectName(QStringLiteral("pgbGoing"));
    pgbGoing->setTextVisible(false);
    pgbGoing->hide();
    abrPopMenu = new ActiveBar(this, QStringLiteral("abrPopMenu"));
    abrPopMenu->hide();

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(pgbGoing, 1);
    bottom->addStretch();
    bottom->addWidget(btnInsert);
    bottom->addWidget(btnExit);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(lblTitle);
    lay->addWidget(tabMain, 1);
    lay->addLayout(bottom);

    // Runs once the grids and abrPopMenu exist, since each call adds a band to that menu. The
    // prefixes given here must match the table in onToolClick, or the menu entries do nothing.
    setUpList(grdSpList1, QStringLiteral("popSpList1"), QStringLiteral("mnuSpList1"));
    setUpList(grdSpList2, QStringLiteral("popSpList2"), QStringLiteral("mnuSpList2"));
    setUpList(grdKhSp, QStringLiteral("popKhSp"), QStringLiteral("mnuKhSp"));
    setUpList(grdGysSp, QStringLiteral("popGysSp"), QStringLiteral("mnuGysSp"));

    connect(btnInsert, &QPushButton::clicked, this, [this] { btnInsert_Click(); });
    // Hiding keeps the window with its lists and selections; it isn't destroyed here.
    connect(btnExit, &QPushButton::clicked, this, [this] { hide(); });
    connect(abrPopMenu, &ActiveBar::ToolClick, this, [this](const QString& t) { onToolClick(t); });
    connect(tvwSyb, &TreeView::NodeClick, this, [this](TreeNode* n) { SplbNodeClick(n); });
    connect(chkOnlyVisible1, &QCheckBox::clicked, this, [this] {
        if (TreeNode* n = tvwSyb->SelectedItem()) {
            // The category is unchanged, and SplbNodeClick returns early for the key it listed
            // last. Forgetting that key makes it query again with the new check state.
            m_nodeKey.clear();
            SplbNodeClick(n);
        }
    });
    auto search = [this] {
        // Maps the box's entries to the ranges of SearchSql. The entries are 名称, 条形码, 自编号, so
        // index 0 gives 3 (SpName), 1 gives 1 (SpTm) and 2 gives 2 (SpNum). A reordering of the
        // entries needs the same change here.
        static const long kRanges[] = {3, 1, 2};
        const int i = cboSearchWhere->ListIndex();
        // No entry is selected at index -1, which must not reach the array.
        if (i < 0 || i > 2) return;
        ShowSearchList(kRanges[i], txtSearchWhat->Text());
    };
    // The search runs at each change of the text, not on Enter.
    connect(txtSearchWhat, &QLineEdit::textChanged, this, search);
    connect(cboSearchWhere, &QComboBox::currentIndexChanged, this, search);
    connect(chkOnlyVisible2, &QCheckBox::clicked, this, search);
    // Selecting a partner is enough to fill the list, whether the operator or code does it;
    // LoadForFirstCaller and findPartner build on this.
    connect(cboKh, &QComboBox::currentIndexChanged, this, [this] { ShowKhSpList(); });
    connect(txtKhHh, &QLineEdit::textChanged, this, [this] { ShowKhSpList(); });
    connect(chkOnlyVisible3, &QCheckBox::clicked, this, [this] { ShowKhSpList(); });
    connect(cboGys, &QComboBox::currentIndexChanged, this, [this] { ShowGysSpList(); });
    connect(txtGysHh, &QLineEdit::textChanged, this, [this] { ShowGysSpList(); });
    connect(chkOnlyVisible4, &QCheckBox::clicked, this, [this] { ShowGysSpList(); });
    connect(btnFindKh, &QPushButton::clicked, this, [this] { FindKh(); });
    connect(btnFindGys, &QPushButton::clicked, this, [this] { FindGys(); });
    for (QWidget* w : {static_cast<QWidget*>(txtKhHh), static_cast<QWidget*>(txtGysHh), static_cast<QWidget*>(cboKh),
                       static_cast<QWidget*>(cboGys)})
        w->installEventFilter(this);
    // An editable combo box passes typing to its inner line edit, which has the focus and
    // therefore needs the filter too.
    cboKh->lineEdit()->installEventFilter(this);
    cboGys->lineEdit()->installEventFilter(this);
    resize(kMinWidthTwips / flex::kTwipsPerPixel, kMinHeightTwips / flex::kTwipsPerPixel);
}

frmpop_SpViewer::~frmpop_SpViewer()
{
    if (!IsLoadedForCaller()) return;  // never shown: nothing of the operator's to keep
    SaveGrdSetting(kFormName, *grdGysSp);
    SaveGrdSetting(kFormName, *grdKhSp);
    SaveGrdSetting(kFormName, *grdSpList1);
    SaveGrdSetting(kFormName, *grdSpList2);
    // Stored in twips, the unit LoadForFirstCaller reads back; pixels would come out too small
    // after its division.
    SaveCfgParaValue(kFormName + QStringLiteral("_Height"), QString::number(height() * flex::kTwipsPerPixel));
    SaveCfgParaValue(kFormName + QStringLiteral("_Width"), QString::number(width() * flex::kTwipsPerPixel));
}

// Gives a list its shared behaviour: read-only, several rows selectable, sortable, with its own
// pop-up menu band. band names that menu; prefix starts the names of its two tools.
void frmpop_SpViewer::setUpList(VSFlexGrid* grd, const QString& band, const QString& prefix)
{
    grd->SetFixedCols(1);
    AlignTextColsLeft(*grd);
    grd->SetEditable(flex::flexEDNone);
    grd->SetSelectionMode(flex::flexSelectionListBox);
    // The operator can move columns, so a column's position isn't fixed and must be looked up by
    // key each time.
    grd->SetExplorerBar(flex::flexExSortShowAndMove);
    grd->SetRowHeightMin(280);
    // The "..." entry puts a button into the picture cell; pressing it raises CellButtonClick,
    // handled below.
    grd->SetColComboList(grd->ColIndex(QStringLiteral("SpPicture")), QStringLiteral("..."));
    Band* b = abrPopMenu->AddBand(band, Band::PopUp);
    b->AddTool(prefix + QStringLiteral("GridSetting"), QStringLiteral("表格设置"));
    b->AddTool(prefix + QStringLiteral("ExportExcel"), QStringLiteral("导出为Excel文件"));
    connect(grd, &VSFlexGrid::DblClick, this, [this, grd] {
        // In the picture column a double click belongs to the picture button and must not insert
        // goods.
        if (!atPictureCol(grd)) btnInsert_Click();
    });
    connect(grd, &VSFlexGrid::RowColChange, this, [grd] { ShowRowIcons(*grd); });
    connect(grd, &VSFlexGrid::AfterSort, this, [grd](int, int) {
        // Sorting moves rows under the current position. The first selected row becomes current
        // again, and the row colours and icons, which go with positions, are redone.
        if (grd->SelectedRows() > 0) grd->SetRow(grd->SelectedRow(0));
        SetGrdRowsColor(*grd, -1);
        ShowRowIcons(*grd);
    });
    connect(grd, &VSFlexGrid::CellButtonClick, this, [grd](int row, int) {
        const int state = grd->ColIndex(QStringLiteral("RowState"));
        // Headings and blank rows have no goods id to list pictures for.
        if (row >= grd->FixedRows() && row < grd->Rows() && grd->TextMatrix(row, state) != rowstate::kBlank)
            ShowSpPicList(long(grd->ValueMatrix(row, grd->ColIndex(QStringLiteral("SpId")))), true);
        // Returns the focus after the modal picture list, so the keys go on working in the grid.
        grd->setFocus();
    });
    connect(grd, &VSFlexGrid::MouseUp, this, [this, band](int button, int, int, int) {
        if (button == 2) abrPopMenu->Bands(band)->PopupMenu();
    });
    grd->installEventFilter(this);
}

bool frmpop_SpViewer::TabShown(int index) const { return tabMain->isTabVisible(index); }

void frmpop_SpViewer::setItemTabs(bool khShown, bool gysShown)
{
    // A tab withheld from this kind of target is taken off the strip.
    tabMain->setTabVisible(2, khShown);
    tabMain->setTabVisible(3, gysShown);
}

// Fills the browser for its target. The order matters: layouts come before the price rights, the
// tree before the opening category, and the combo entries before the partner selection.
void frmpop_SpViewer::LoadForFirstCaller()
{
    // With no remembered category, the first SplbNodeClick can't be mistaken for a repeat.
    m_nodeKey.clear();
    LoadGrdSetting(kFormName, *grdGysSp);
    LoadGrdSetting(kFormName, *grdKhSp);
    LoadGrdSetting(kFormName, *grdSpList1);
    LoadGrdSetting(kFormName, *grdSpList2);
    // Applied after the saved layouts, so that the operator's rights have the last word on the
    // price columns.
    HidePriceColsByRight(*grdSpList1);
    HidePriceColsByRight(*grdSpList2);
    LoadSplbTree();
    openOnFirstCategory();
    {
        // Filling the box changes its index, and without the block each change would start a
        // search.
        const QSignalBlocker block(cboSearchWhere);
        cboSearchWhere->Clear();
        for (const char* t : {"名称", "条形码", "自编号"}) cboSearchWhere->AddItem(QString::fromUtf8(t));
        cboSearchWhere->SetListIndex(0);
    }
    txtSearchWhat->clear();
    {
        // Filling the boxes would otherwise run the price-list queries for whichever partner
        // happened to become current.
        const QSignalBlocker b1(cboGys), b2(cboKh);
        FillCboFromTable(*cboGys, QStringLiteral("TGys"), QStringLiteral("GysId"), QStringLiteral("GysName"),
                         QStringLiteral("Order by GysName"));
        FillCboFromTable(*cboKh, QStringLiteral("TKh"), QStringLiteral("KhId"), QStringLiteral("KhName"),
                         QStringLiteral("Order by KhName"));
        // Starting from -1 makes a partner found below a real index change, which fires the signal
        // that lists its items.
        cboGys->SetListIndex(-1);
        cboKh->SetListIndex(-1);
    }
    // A selection fills its item list; no selection leaves the list empty.
    cboGys->SetListIndex(GetCboIndexByItemData(*cboGys, int(mlngGysId)));
    cboKh->SetListIndex(GetCboIndexByItemData(*cboKh, int(mlngKhId)));
    tabMain->SetSelectedIndex(0);

    // Without a target the name is empty, which is in neither list, so both price-list tabs are
    // hidden.
    const QString target = frmTarget ? frmTarget->objectName() : QString();
    setItemTabs(kKhTabTargets.contains(target, Qt::CaseInsensitive), kGysTabTargets.contains(target, Qt::CaseInsensitive));

    // A size that was never saved counts as 0 and is raised to the minimum; a saved height of 3000
    // becomes 4000, while 6000 is kept.
    const int h = qMax(int(conv::Val(GetCfgParaValue(kFormName + QStringLiteral("_Height")))), kMinHeightTwips);
    const int w = qMax(int(conv::Val(GetCfgParaValue(kFormName + QStringLiteral("_Width")))), kMinWidthTwips);
    resize(w / flex::kTwipsPerPixel, h / flex::kTwipsPerPixel);
    if (QWidget* frame = MainFrameWidget()) {
        const QRect f = frame->geometry();
        // Lower right corner of the main window: 300 twips in from its right edge and 1500 up from
        // its bottom. If the frame is too short for the browser, qMax keeps the top edge at the
        // frame's top instead of above it.
        move(f.x() + f.width() - width() - 300 / flex::kTwipsPerPixel,
             qMax(f.y(), f.y() + f.height() - height() - 1500 / flex::kTwipsPerPixel));
    } else {
        CentreOnScreen(*this);
    }
}

void frmpop_SpViewer::openOnFirstCategory()
{
    // The keys work from the first moment: a category is current with its goods listed
    // (the first one: the root lists nothing), and the focus is in the list when it has
    // goods, so Down moves in it and Enter inserts; else in the tree, to choose another.
    TreeNode* root = tvwSyb->Nodes().Find(QStringLiteral("0K"));
    if (!root) return;
    // A root without categories stands in for the first one. It lists nothing, so the focus then
    // goes to the tree.
    TreeNode* first = root->Children() > 0 ? root->Child(0) : root;
    tvwSyb->SetSelectedItem(first);
    // Called directly, so the goods are listed even if selecting by code raises no NodeClick.
    // Should both happen, the second call stops at the remembered key.
    SplbNodeClick(first);
    if (grdSpList1->Rows() > grdSpList1->FixedRows()) {
        grdSpList1->SetRow(grdSpList1->FixedRows());
        grdSpList1->setFocus();
    } else {
        tvwSyb->setFocus();
    }
}

void frmpop_SpViewer::LoadSplbTree() { LoadLbTree(*tvwSyb, QStringLiteral("Sp"), QStringLiteral("商品分类")); }

void frmpop_SpViewer::SplbNodeClick(TreeNode* node)
{
    if (!node) return;
    node->EnsureVisible();
    // A second click on the listed category does not query again. Code that wants fresh rows has
    // to clear m_nodeKey first.
    if (node->Key().compare(m_nodeKey, Qt::CaseInsensitive) == 0) return;
    m_nodeKey = node->Key();
    // Held to the end of the method, so clearing and filling count as one redraw, including on the
    // early returns.
    const GrdRedrawOff once(*grdSpList1);
    // Emptied before the checks below, so the root and a failed query both leave an empty list
    // instead of the previous category's goods.
    grdSpList1->SetRows(grdSpList1->FixedRows());
    const long id = NodeKeyId(node->Key());
    if (id == 0) return;
    QString sql = QStringLiteral("select * from TSp where SpSplbId=") + QString::number(id);
    // GetBolAsInt supplies the number that stands for true in the SQL text, so it isn't written
    // out here.
    if (chkOnlyVisible1->isChecked()) sql += QStringLiteral(" and SpVisible = ") + QString::number(GetBolAsInt(true));
    sql += QStringLiteral(" order by SpCode");
    RecordsetPtr rs = GetRecordSetFromMainDB(sql);
    if (!rs) return;
    FillSpListFromRs(rs, *grdSpList1, true, pgbGoing);
}

// Builds the query for one column; an empty result means there is nothing to search. Range 2 with
// the box unchecked gives a select from TSp with a like condition on SpNum, ordered by SpNum.
QString frmpop_SpViewer::SearchSql(long lngRange, const QString& strWhat) const
{
    // Blanks alone count as no text. Otherwise the text goes into the pattern untrimmed.
    if (strWhat.trimmed().isEmpty()) return QString();
    QString col, order;
    switch (lngRange) {
    case 1: col = QStringLiteral("SpTm"); break;
    case 2: col = QStringLiteral("SpNum"); break;
    case 3: col = QStringLiteral("SpName"); break;
    default: return QString();
    }
    QString sql = QStringLiteral("select * from TSp ");
    sql += chkOnlyVisible2->isChecked()
               ? QStringLiteral(" where SpVisible = ") + QString::number(GetBolAsInt(true)) + QStringLiteral(" And ")
               : QStringLiteral(" where ");
    // The pattern is made first and then turned into an SQL text literal, so what the operator
    // types isn't joined to the statement raw.
    sql += u' ' + SqlLike(col, SqlText(LikeContains(strWhat))) + QStringLiteral(" order by ") + col;
    return sql;
}

// The list is cleared first, so emptying the search box, or a failed query, empties the list too.
void frmpop_SpViewer::ShowSearchList(long lngRange, const QString& strWhat)
{
    const GrdRedrawOff once(*grdSpList2);
    grdSpList2->SetRows(grdSpList2->FixedRows());
    const QString sql = SearchSql(lngRange, strWhat);
    if (sql.isEmpty()) return;
    RecordsetPtr rs = GetRecordSetFromMainDB(sql);
    if (!rs) return;
    FillSpListFromRs(rs, *grdSpList2, true, pgbGoing);
}

// Serves both price lists by composing table and field names from s. For "Kh" and partner 7 the
// query joins TKhSp to TSp on KhSpSpId and filters on TKhSp.KhSpKhId=7; for "Gys" it uses TGysSp,
// GysSpSpId and GysSpGysId. Renaming a field on one side only would break this pattern.
void frmpop_SpViewer::showItemList(bool kh)
{
    ComboBox* cbo = kh ? cboKh : cboGys;
    TextBox* txt = kh ? txtKhHh : txtGysHh;
    QCheckBox* chk = kh ? chkOnlyVisible3 : chkOnlyVisible4;
    VSFlexGrid* grd = kh ? grdKhSp : grdGysSp;
    const QString s = kh ? QStringLiteral("Kh") : QStringLiteral("Gys");
    // Without a selected partner there is no id to filter by, so the list is emptied.
    if (cbo->ListIndex() < 0) {
        grd->SetRows(grd->FixedRows());
        return;
    }
    const QString table = QStringLiteral("T") + s + QStringLiteral("Sp");
    QString sql = QStringLiteral("select * from ") + table + QStringLiteral(" inner join TSp on ") + table + u'.' + s +
                  QStringLiteral("SpSpId=TSp.SpId where ") + table + u'.' + s + QStringLiteral("Sp") + s + QStringLiteral("Id");
    sql += u'=' + QString::number(cbo->ItemData(cbo->ListIndex()));
    // The article number is an optional filter: left blank, all of the partner's items are listed.
    if (!txt->Text().trimmed().isEmpty())
        sql += QStringLiteral(" and ") + SqlLike(QStringLiteral("T") + s + QStringLiteral("Sp.") + s + QStringLiteral("SpDfhh"),
                                                 SqlText(LikeContains(txt->Text())));
    if (chk->isChecked()) sql += QStringLiteral(" and TSp.SpVisible = ") + QString::number(GetBolAsInt(true));
    // The second key gives goods with the same category code a fixed order.
    sql += QStringLiteral(" order by ") + SqlOrderText(QStringLiteral("TSp.SpCode")) + QStringLiteral(", ") + table + u'.' + s + QStringLiteral("SpId");
    RecordsetPtr rs = GetRecordSetFromMainDB(sql);
    if (!rs) return;  // a failed query keeps the rows the list had
    {
        // The block ends the redraw hold before the first row is made current.
        const GrdRedrawOff once(*grd);
        FillSpListFromRs(rs, *grd, true);
        // Composes KhSpEDate or GysSpEDate, the update-time column of the list in hand.
        FormatGrdDateTimeCol(*grd, s + QStringLiteral("SpEDate"));
    }
    if (grd->Rows() > grd->FixedRows()) grd->SetRow(grd->FixedRows());
}

void frmpop_SpViewer::ShowKhSpList() { showItemList(true); }
void frmpop_SpViewer::ShowGysSpList() { showItemList(false); }

void frmpop_SpViewer::findPartner(bool kh)
{
    ComboBox* cbo = kh ? cboKh : cboGys;
    const int before = cbo->ListIndex();
    // A different partner has already refilled the list through currentIndexChanged. If the index
    // was 4 and is 4 again, no signal came, and the list is refreshed below.
    if (!PickPartnerIntoCombo(*cbo, kh) || cbo->ListIndex() != before) return;
    // The same partner chosen again lists its items again.
    if (kh) ShowKhSpList();
    else ShowGysSpList();
}

void frmpop_SpViewer::FindKh() { findPartner(true); }
void frmpop_SpViewer::FindGys() { findPartner(false); }

// The indexes follow the order of the AddTab calls in the constructor; inserting or moving a tab
// there means changing this switch and setItemTabs.
VSFlexGrid* frmpop_SpViewer::currentList() const
{
    switch (tabMain->SelectedIndex()) {
    case 0: return grdSpList1;
    case 1: return grdSpList2;
    case 2: return grdKhSp;
    case 3: return grdGysSp;
    default: return nullptr;
    }
}

bool frmpop_SpViewer::atPictureCol(VSFlexGrid* grd) const
{
    // Looked up by key because the column can be moved. A negative Col means there is no current
    // column.
    return grd->Col() >= 0 && grd->ColKey(grd->Col()).compare(QStringLiteral("SpPicture"), Qt::CaseInsensitive) == 0;
}

// Sends the chosen goods to the target in three steps: check that something is chosen, settle the
// call-back and price column from the target's name and the current list, then push the selected
// rows. A target that lacks the call-back is answered with the refusal text.
void frmpop_SpViewer::btnInsert_Click()
{
    WaitCursor wait;
    VSFlexGrid* list = currentList();
    if (!list) return;
    // The supplier list goes by selected rows, the other lists by a current row within the data.
    const bool chosen = list == grdGysSp ? list->SelectedRows() > 0
                                         : (list->Row() >= list->FixedRows() && list->Row() < list->Rows());
    if (!chosen) {
        MsgBox(QStringLiteral("请选择一个商品。"), vb::vbOKOnly, QStringLiteral("提示信息"));
        return;
    }
    QWidget* target = frmTarget.data();
    // Upper-cased because the comparisons below are exact. Without a target the name is empty and
    // the call stays Call::Line.
    const QString name = target ? target->objectName().toUpper() : QString();
    const bool goodsList = list == grdSpList1 || list == grdSpList2;

    // The call-back by the kind of target and the list; the target must offer it.
    enum class Call { Line, AgreedPrice, BonusRate } call = Call::Line;
    QString priceKey;
    if (name == QStringLiteral("FRMYW_KH_SYB") || name == QStringLiteral("FRMYW_GYS_SYB")) {
        call = Call::AgreedPrice;
        // For the customer form a goods list offers the wholesale price SpPfj, for the supplier
        // form the purchase price SpJhj. From a price list it is the price agreed there, whichever
        // of the two forms asks.
        if (goodsList) priceKey = name == QStringLiteral("FRMYW_KH_SYB") ? QStringLiteral("SpPfj") : QStringLiteral("SpJhj");
        else priceKey = list == grdKhSp ? QStringLiteral("KhSpDj") : QStringLiteral("GysSpDj");
    } else if (name == QStringLiteral("FRMYW_YWY_VIEW") && goodsList) {
        // Only the two goods lists lead here; the price lists keep Call::Line for this target.
        call = Call::BonusRate;
    }
    const int idCol = list->ColIndex(QStringLiteral("SpId"));
    // -1 stands for no price column and is tested before the price is read.
    const int priceCol = priceKey.isEmpty() ? -1 : list->ColIndex(priceKey);
    // A price the operator may not see is never handed on.
    const bool priceHidden = priceCol >= 0 && list->ColIndent(priceCol) == colclass::kPriceByRight;
    const std::vector<int> rows = SelectedListRows(*list);
    const QString refusal = QStringLiteral("当前目标窗口不能接收选中的商品。");
    auto spIdOf = [list, idCol](int row) { return long(conv::Val(list->TextMatrix(row, idCol))); };
    switch (call) {
    case Call::Line:
        PushGoodsRows(rows, refusal, spIdOf);
        break;
    case Call::AgreedPrice:
        // A hidden or absent price goes over as false with 0.0, so the target can tell "no price
        // given" from a price that really is zero.
        PushSelectedRows<SpAgreedPriceTarget>(rows, PushRow::Current, refusal, [&](SpAgreedPriceTarget& t, int row, long at) {
            if (priceHidden || priceCol < 0) t.InitRowById(spIdOf(row), at, false, 0.0);
            else t.InitRowById(spIdOf(row), at, true, conv::Val(list->TextMatrix(row, priceCol)));
        });
        break;
    case Call::BonusRate:
        // This call-back takes only the goods id, so no target row is asked for and the position
        // argument is ignored.
        PushSelectedRows<SpBonusRateTarget>(rows, PushRow::None, refusal, [&](SpBonusRateTarget& t, int row, long) {
            t.InitBonusRateRowById(spIdOf(row));
        });
        break;
    }
}

// Moves the current row by one and stops at both ends. With one heading row and five rows in all,
// Down on row 4 and Up on row 1 change nothing.
void frmpop_SpViewer::moveItemRow(VSFlexGrid* grd, int step)
{
    const int to = grd->Row() + step;
    if (step < 0 ? grd->Row() > grd->FixedRows() : grd->Row() < grd->Rows() - 1) {
        grd->SetRow(to);
        // Scrolls the new row into view; a missing current column (-1) is replaced by column 0.
        grd->ShowCell(to, qMax(grd->Col(), 0));
    }
}

// Handles the keys for the lists, the article number boxes and the partner boxes. True ends an
// event here, false lets the widget act on it, and the rest goes to PushBrowser.
bool frmpop_SpViewer::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        // A list that gets the focus without a current row starts on its first data row, so the
        // arrows and Enter have a row to work from. The focus event itself still goes on.
        if (auto* grd = qobject_cast<VSFlexGrid*>(o); grd && grd->Row() < grd->FixedRows() && grd->Rows() > grd->FixedRows())
            grd->SetRow(grd->FixedRows());
        return PushBrowser::eventFilter(o, e);
    }
    if (e->type() != QEvent::KeyPress) return PushBrowser::eventFilter(o, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    // Tested before the branches for single widgets, so Escape closes from any of them.
    if (key == Qt::Key_Escape) {
        hide();
        return true;
    }
    if (auto* grd = qobject_cast<VSFlexGrid*>(o)) {
        if (spvIsEnter(key)) {
            // Enter is consumed in the picture column too, but inserts nothing there.
            if (!atPictureCol(grd)) btnInsert_Click();
            return true;
        }
        return false;
    }
    if (o == txtKhHh || o == txtGysHh) {
        VSFlexGrid* grd = o == txtKhHh ? grdKhSp : grdGysSp;
        // Up and Down move through the page's list while the focus stays in the box, so the
        // operator can go on typing.
        if (key == Qt::Key_Up) {
            moveItemRow(grd, -1);
            return true;
        }
        if (key == Qt::Key_Down) {
            moveItemRow(grd, 1);
            return true;
        }
        if (spvIsEnter(key)) {
            // The box can only have the focus on its own page, so currentList returns the list
            // that goes with it.
            btnInsert_Click();
            return true;
        }
        return false;
    }
    const bool kh = o == cboKh || o == cboKh->lineEdit();
    const bool gys = o == cboGys || o == cboGys->lineEdit();
    if ((kh || gys) && spvIsEnter(key)) {
        ComboBox* cbo = kh ? cboKh : cboGys;
        // Typing may leave the old entry selected under a different text. With "ABC" selected and
        // the text cut to "AB", the two differ and the partner picker opens; if they match, Enter
        // does nothing more.
        const bool selected = cbo->ListIndex() >= 0 && cbo->currentText() == cbo->List(cbo->ListIndex());
        if (!selected) findPartner(kh);
        return true;
    }
    return PushBrowser::eventFilter(o, e);
}

// Finds the list by the full tool name, prefix plus action: "mnuKhSpExportExcel" exports grdKhSp.
// A name that matches no pair is ignored.
void frmpop_SpViewer::onToolClick(const QString& tool)
{
    const struct {
        const char* prefix;
        VSFlexGrid* grd;
    } lists[] = {{"mnuSpList1", grdSpList1}, {"mnuSpList2", grdSpList2}, {"mnuKhSp", grdKhSp}, {"mnuGysSp", grdGysSp}};
    for (const auto& l : lists) {
        const QString p = QString::fromLatin1(l.prefix);
        if (tool.compare(p + QStringLiteral("GridSetting"), Qt::CaseInsensitive) == 0) {
            ShowGrdSetting(*l.grd, QString());
            return;
        }
        if (tool.compare(p + QStringLiteral("ExportExcel"), Qt::CaseInsensitive) == 0) {
            ExportGrdToExcel(*l.grd, QStringLiteral("请键入文件名.xls"));
            return;
        }
    }
}

PushBrowser* ShowSpViewer(QWidget* frmTarget, VSFlexGrid* grdTarget, long lngKhId, long lngGysId)
{
    // Only frmyw_Ywy_View gets the browser modally; without a target it isn't modal.
    const bool modal =
        frmTarget && frmTarget->objectName().compare(QStringLiteral("frmyw_Ywy_View"), Qt::CaseInsensitive) == 0;
    return ShowPushBrowser(
        kFormName, frmTarget, grdTarget,
        [lngKhId, lngGysId](PushBrowser& b) {
            // The set-up function receives the base class, hence the cast. The ids are the ones
            // LoadForFirstCaller preselects in the partner boxes.
            if (auto* v = qobject_cast<frmpop_SpViewer*>(&b)) {
                v->mlngKhId = lngKhId;
                v->mlngGysId = lngGysId;
            }
        },
        modal);
}

void UnloadSpViewer() { UnloadPushBrowser(kFormName); }
