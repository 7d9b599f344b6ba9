/*
 * Builds an icon desktop and a notice board on ten tabs and ties them to the command menu and the
 * stores. The constructor creates each control first and calls Form_Load last, which fills the
 * icon pages, the hosted panels and the notices. A click on an icon travels from lvwMain_MouseUp
 * through DesktopIconBand to a band of mnuMain; the arrow tools of abrPopMenu come back through
 * abrPopMenu_ToolClick. Arrows and notices are written to their store first and shown afterwards.
 * Icon places and grid layouts are written on closing, except that a page reset stores its places
 * at once.
 */
#include "frmxt_Main.h"
#include "commandbands.h"
#include "desktoparrows.h"
#include "desktoppictures.h"
#include "frmpop_Note.h"
#include "iconplaces.h"
#include "mainpanels.h"
#include "forms/modal.h"
#include "data/serverloss.h"
#include "data/cfgtransaction.h"
#include "data/dal.h"
#include "data/globals.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/formregistry.h"
#include "platform/imagelist.h"
#include "platform/listview.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include <optional>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include "jpeg/jpegwriter.h"
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

// The constant exists for its initializer, which runs the registration during static
// initialization, before any code asks for the form. Nothing reads the value, hence maybe_unused.
[[maybe_unused]] const bool kMainDesktopRegistered = TVRN_REGISTER_FORM(frmxt_Main);

namespace {
constexpr int kMainIconPx = 48;
// The size the icon pages have at load, before the window is first laid out: the
// stored places are pulled inside these edges.
constexpr int kMainPageDesignW = 980, kMainPageDesignH = 470;

QPixmap mainPointerPicture()
{
    // A hand-like pointer: a small arrow with a ring, drawn once.
    QPixmap pm(24, 24);
    // A new QPixmap has undefined contents, so it is cleared before painting; otherwise the area
    // around the arrow would show garbage.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0xff, 0xd2, 0x4a));
    // The first vertex, 2, 2, is the tip of the arrow. The constructor passes the same point as
    // the cursor's hot spot, so the two must change together.
    p.drawPolygon(QPolygonF({QPointF(2, 2), QPointF(2, 18), QPointF(6, 14), QPointF(10, 21), QPointF(13, 19), QPointF(9, 12),
                             QPointF(15, 12)}));
    return pm;
}
} // namespace

const std::vector<DesktopIconDef>& DesktopIcons()
{
    // Built once on the first call and shared by reference afterwards. A key may stand on two
    // pages, as Pfxsjsd does on pages 1 and 3, but both rows then name the same band. The page
    // number is used directly as an index into m_lvw, so it must stay within 0 to kPages - 1.
    static const std::vector<DesktopIconDef> icons = {
        {0, "Cgdd", "采购订单", "Cgdd", "bndCgdd"},
        {0, "Cgjhd", "采购进货单", "Cgjhd", "bndCgjhd"},
        {0, "Cgjhjsd", "采购进货结算单", "Cgjhjsd", "bndCgjhjsd"},
        {0, "Cgthd", "采购退货单", "Cgthd", "bndCgthd"},
        {0, "Cgthjsd", "采购退货结算单", "Cgthjsd", "bndCgthjsd"},
        {1, "Xsdd", "销售订单", "Xsdd", "bndXsdd"},
        {1, "Xsbjd", "销售报价单", "Xsbjd", "bndXsbjd"},
        {1, "Pfxsd", "批发销售单", "Pfxsd", "bndPfxsd"},
        {1, "Pfxsjsd", "批发销售结算单", "Pfxsjsd", "bndPfxsjsd"},
        {1, "Pfthd", "批发退货单", "Pfthd", "bndPfthd"},
        {1, "Pfthjsd", "批发退货结算单", "Pfthjsd", "bndPfthjsd"},
        {1, "Lsxsd", "零售销售单", "Lsxsd", "bndLsxsd"},
        {1, "Lsthd", "零售退货单", "Lsthd", "bndLsthd"},
        {2, "Dkd", "调库单", "Dkd", "bndDkd"},
        {2, "Tjd", "调价单", "Tjd", "bndTjd"},
        {2, "Pd", "盘点", "Pdd", "bndPd"},
        {2, "Qtjcd", "其他进仓单", "Qtjcd", "bndQtjcd"},
        {2, "Qtccd", "其他出仓单", "Qtccd", "bndQtccd"},
        {2, "Spcld", "商品拆零单", "Spcld", "bndSpcld"},
        {2, "Spzzd", "商品组装单", "Spzzd", "bndSpzzd"},
        {3, "Pfxsjsd", "批发销售结算单", "Pfxsjsd", "bndPfxsjsd"},
        {3, "Pfthjsd", "批发退货结算单", "Pfthjsd", "bndPfthjsd"},
        {3, "Cgjhjsd", "采购进货结算单", "Cgjhjsd", "bndCgjhjsd"},
        {3, "Cgthjsd", "采购退货结算单", "Cgthjsd", "bndCgthjsd"},
        {3, "Qtszd", "其他收支单", "Pfxsjsd", "bndQtszd"},
        {5, "QtgnKc", "库存", "QtgnKc", "bndQtgnKc"},
        {5, "QtgnCrm", "客户关系", "QtgnCrm", "bndQtgnCrm"},
        {6, "Kh", "客户", "Kh", "bndKh"},
        {6, "Gys", "供应商", "Gys", "bndGys"},
        {6, "Sp", "商品", "Sp", "bndSp"},
        {6, "Ck", "仓库", "Ck", "bndCk"},
        {6, "Yhfs", "运货方式", "Yhfs", "bndYhfs"},
        {6, "Zffs", "支付方式", "Zffs", "bndZffs"},
        {6, "Jsfs", "结算方式", "Jsfs", "bndJsfs"},
        {6, "Tjyy", "调价原因", "Tjyy", "bndTjyy"},
        {6, "Qtccyy", "其他出仓原因", "Qtccyy", "bndQtccyy"},
        {6, "Qtjcyy", "其他进仓原因", "Qtjcyy", "bndQtjcyy"},
        {6, "Ywy", "业务员", "Ywy", "bndYwy"},
        {6, "Szxm", "收支项目", "Zf", "bndSzxm"},
        {7, "Czy", "操作员", "Czy", "bndCzy"},
        {7, "GsInfo", "公司资料", "GsInfo", "bndGszl"},
        {7, "Szqc", "设置期初", "Szqc", "bndSzqc"},
        {7, "Printer", "打印格式", "Printer", "bndPrinter"},
        {7, "DbMng", "数据库", "DbMng", "bndDatabase"},
        {7, "Hospital", "系统检修", "Hospital", "bndHospital"},
    };
    return icons;
}

QString DesktopIconBand(const QString& key)
{
    // The first match wins. That is enough for keys listed twice, because their rows share one
    // band.
    for (const DesktopIconDef& d : DesktopIcons())
        if (d.key.compare(key, Qt::CaseInsensitive) == 0) return d.band;
    return QString();
}

frmxt_Main::frmxt_Main(QWidget* parent) : QWidget(parent)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("主界面"));
    resize(1000, 700);

    imlMain = new ImageList(this, QStringLiteral("imlMain"));
    FillDesktopImages(*imlMain, kMainIconPx);
    mnuMain = MakeMainMenu(this, false);
    // One pop-up bar serves the arrow menus here and is also handed to the report and query
    // panels, so it has to exist before the pages are built.
    abrPopMenu = new ActiveBar(this, QStringLiteral("abrPopMenu"));
    {
        // AddArrowToolOrder gives the order of the menu and ArrowTypes gives the captions. A tool
        // named in the order but absent from ArrowTypes gets no entry.
        Band* add = abrPopMenu->AddBand(QStringLiteral("popAddArrow"), Band::PopUp);
        for (const QString& tool : AddArrowToolOrder())
            for (const ArrowTypeDef& t : ArrowTypes())
                if (t.tool == tool) add->AddTool(t.tool, t.caption);
        add->AddSeparator();
        add->AddTool(QStringLiteral("mnuAddArrowRedraw"), QStringLiteral("重置图标位置"));
        abrPopMenu->AddBand(QStringLiteral("popDelArrow"), Band::PopUp)->AddTool(QStringLiteral("mnuDelArrow"), QStringLiteral("删除箭头"));
    }

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->setMenuBar(mnuMain->MenuBarWidget());

    // Top strip: the branding pictures with the version on the left one.
    auto* szrTop = new QWidget(this);
    szrTop->setObjectName(QStringLiteral("szrTop"));
    szrTop->setFixedHeight(64);
    auto* top = new QHBoxLayout(szrTop);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    picTopLeft = new QLabel(szrTop);
    picTopLeft->setObjectName(QStringLiteral("picTopLeft"));
    picTopLeft->setFixedSize(260, 64);
    picTopLeft->setPixmap(BrandingPicture(0, 260, 64));
    // The label is a child of the picture and sits in no layout, so it floats over the picture at
    // a fixed place. Its lower edge is 42 + 18 = 60, inside the height of 64.
    lblVer = new QLabel(picTopLeft);
    lblVer->setObjectName(QStringLiteral("lblVer"));
    lblVer->setStyleSheet(QStringLiteral("color:white; background:transparent;"));
    lblVer->setGeometry(16, 42, 200, 18);
    imgTopCenter = new QLabel(szrTop);
    imgTopCenter->setObjectName(QStringLiteral("imgTopCenter"));
    // The centre picture takes all the width left between the two fixed ones and is stretched to
    // fill it. The minimum width of 10 lets it shrink below the 400 pixels it was drawn at, so it
    // does not hold the window wide.
    imgTopCenter->setScaledContents(true);
    imgTopCenter->setMinimumWidth(10);
    imgTopCenter->setPixmap(BrandingPicture(1, 400, 64));
    imgTopRight = new QLabel(szrTop);
    imgTopRight->setObjectName(QStringLiteral("imgTopRight"));
    imgTopRight->setFixedSize(240, 64);
    imgTopRight->setPixmap(BrandingPicture(2, 240, 64));
    top->addWidget(picTopLeft);
    top->addWidget(imgTopCenter, 1);
    top->addWidget(imgTopRight);
    outer->addWidget(szrTop);

    txtGsName = new QLineEdit(this);
    txtGsName->setObjectName(QStringLiteral("txtGsName"));
    txtGsName->setReadOnly(true);
    txtGsName->setFrame(false);
    txtGsName->setStyleSheet(QStringLiteral("background:#eef3fa; color:#1d3b66; padding:3px 8px;"));
    outer->addWidget(txtGsName);

    tabMain = new TabStrip(this, QStringLiteral("tabMain"));
    outer->addWidget(tabMain, 1);
    static const char* const captions[] = {"采购管理", "销售管理", "内部管理", "财务管理", "统计分析",
                                           "其他功能", "基础资料", "系统维护", "常用查询", "我的桌面"};
    // Sized before the loop because the pages are stored by index, not appended.
    m_lvw.assign(kPages, nullptr);
    const QCursor pointer(mainPointerPicture(), 2, 2);
    // The loop index is also the tab index, and the handlers rely on it: 0 to 7 are list views, 8
    // is the query page and 9 the notice board. Moving a page means changing the literals 4 and 8
    // here, in abrPopMenu_ToolClick and in tabMain_Click.
    for (int i = 0; i < 10; ++i) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("tabMainPage_%1").arg(i));
        if (i < kPages) {
            auto* lvw = new ListView(page, QStringLiteral("lvwMain_%1").arg(i));
            lvw->SetIcons(imlMain);
            lvw->SetIconSize(kMainIconPx);
            lvw->SetMouseIcon(pointer);
            lvw->resize(kMainPageDesignW, kMainPageDesignH);
            m_lvw[size_t(i)] = lvw;
            // The page number is captured by value, so each list view reports its own index after
            // the loop variable is gone.
            connect(lvw, &ListView::MouseMove, this, [this, i](int b, int s, float x, float y) { lvwMain_MouseMove(i, b, s, x, y); });
            connect(lvw, &ListView::MouseUp, this, [this, i](int b, int s, float x, float y) { lvwMain_MouseUp(i, b, s, x, y); });
            // Page 4 still gets a list view, so m_lvw has no null entry and code that walks or
            // indexes it needs no special case. The view is hidden and left out of any layout,
            // which gives the page to the report panel.
            if (i == 4) {
                lvw->hide();
                m_rpt = MakeReportPanel(kFormName, page, abrPopMenu);
            } else {
                auto* lay = new QVBoxLayout(page);
                lay->setContentsMargins(0, 0, 0, 0);
                lay->addWidget(lvw);
            }
        } else if (i == 8) {
            m_qry = MakeQueryPage(kFormName, page, abrPopMenu);
        } else {
            auto* lay = new QVBoxLayout(page);
            lay->setContentsMargins(4, 4, 4, 4);
            tabAd = new TabStrip(page, QStringLiteral("tabAd"));
            auto* board = new QWidget;
            auto* bl = new QVBoxLayout(board);
            grdNote = new VSFlexGrid(board, QStringLiteral("grdNote"));
            grdNote->SetCols(6);
            grdNote->SetFixedRows(1);
            grdNote->SetFixedCols(1);
            // Starts with the heading row alone; the notices are added as further rows by
            // appendNoteRow.
            grdNote->SetRows(1);
            // NoteId holds the ParaId of the stored row. Editing and deleting read it back from
            // the grid, so the column has to stay even though it is not meant for the operator.
            grdNote->DefineColumns({{QStringLiteral("Fix"), QString(), 300},
                                    {QStringLiteral("NoteTitle"), QStringLiteral("公告主题"), 1950},
                                    {QStringLiteral("NoteDate"), QStringLiteral("公告时间"), 1755},
                                    {QStringLiteral("NoteText"), QStringLiteral("公告正文"), 2970},
                                    {QStringLiteral("NoteId"), QStringLiteral("NoteId"), 960, 0, true},
                                    {QStringLiteral("RowState"), QStringLiteral("RowState"), 960, 0, true}});
            // The time column shows a whole "yyyy-MM-dd HH:mm:ss" in the grid's font.
            const int timeCol = grdNote->ColIndex(QStringLiteral("NoteDate"));
            // Text is measured in pixels while the grid counts in twips, so 16 pixels of margin
            // are added before converting. The column is then only widened, so a small font leaves
            // the defined width as it is.
            const int timeTwips = (QFontMetrics(grdNote->font()).horizontalAdvance(QStringLiteral("2000-01-01 00:00:00")) + 16) *
                                  flex::kTwipsPerPixel;
            if (grdNote->ColWidth(timeCol) < timeTwips) grdNote->SetColWidth(timeCol, timeTwips);
            bl->addWidget(grdNote, 1);
            auto* buttons = new QHBoxLayout;
            btnAddNote = new QPushButton(QStringLiteral("添加"), board);
            btnAddNote->setObjectName(QStringLiteral("btnAddNote"));
            btnEditNote = new QPushButton(QStringLiteral("修改"), board);
            btnEditNote->setObjectName(QStringLiteral("btnEditNote"));
            btnDelNote = new QPushButton(QStringLiteral("删除"), board);
            btnDelNote->setObjectName(QStringLiteral("btnDelNote"));
            buttons->addStretch();
            for (QPushButton* b : {btnAddNote, btnEditNote, btnDelNote}) buttons->addWidget(b);
            bl->addLayout(buttons);
            tabAd->AddTab(board, QStringLiteral("企业公告"), QStringLiteral("Note"));
            lay->addWidget(tabAd);
            connect(btnAddNote, &QPushButton::clicked, this, [this] { btnAddNote_Click(); });
            connect(btnEditNote, &QPushButton::clicked, this, [this] { btnEditNote_Click(); });
            connect(btnDelNote, &QPushButton::clicked, this, [this] { btnDelNote_Click(); });
            // A move between columns of the same row changes no row icon, so only a change of row
            // redraws them.
            connect(grdNote, &VSFlexGrid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
                if (oldRow != newRow) ShowRowIcons(*grdNote);
            });
        }
        tabMain->AddTab(page, QString::fromUtf8(captions[i]), QString());
    }
    // These connections come after the pages are added, so the currentChanged signals that adding
    // tabs raises do not reach tabMain_Click while the window is half built.
    connect(abrPopMenu, &ActiveBar::ToolClick, this, [this](const QString& t) { abrPopMenu_ToolClick(t); });
    connect(tabMain, &QTabWidget::currentChanged, this, [this](int index) { tabMain_Click(index); });
    AddPageKeys(*this, *tabMain, [this](int index) { tabMain->SetSelectedIndex(index); });

    // Must stay last, since it uses the list views, both hosted panels, the menu and the note
    // grid.
    Form_Load();
}

// Destroying the window stores nothing. Layouts and places are written by Form_Unload, which
// closeEvent calls.
frmxt_Main::~frmxt_Main() = default;

void frmxt_Main::Form_Load()
{
    lblVer->setText(ProgramVersionText());
    // Page pictures: quality 50 with 4:2:0 sampling, the writer's tables built once.
    plngJpgOptions = jpgopt::ReportPages;
    InitJpgBitTables();
    InitJpegTables();
    // The top strip's files replace the drawn pictures only when all three exist.
    const QStringList files = {pstrMainFormTopLeftPictureFile, pstrMainFormTopCenterPictureFile, pstrMainFormTopRightPictureFile};
    // Once one file is missing the flag stays false and the remaining files are not looked up. The
    // strip therefore shows three files or three drawn pictures, not a mixture.
    bool all = true;
    for (const QString& f : files) all = all && !f.isEmpty() && QFileInfo(f).isFile();
    if (all) {
        picTopLeft->setPixmap(QPixmap(files[0]));
        imgTopCenter->setPixmap(QPixmap(files[1]));
        imgTopRight->setPixmap(QPixmap(files[2]));
    }
    BuildDesktopPages();
    LoadHostedPanels(m_rpt, m_qry);  // the report tree, the empty sample, grdYf and grdYs layouts, day counts
    // The stored layout is applied before the notices are read. LoadNotes ends in finishNoteGrid,
    // which fits the text column to its content, so for that column the fitted width replaces the
    // stored one.
    LoadGrdSetting(kFormName, *grdNote);
    ApplyDatabaseToolVisibility(*mnuMain, plngArchitecture);
    LoadNotes();
}

// Declared here because BuildDesktopPages uses it ahead of its definition. It is a plain function
// and works through the public methods of the window.
static void layOutDesktopPage(frmxt_Main& w, short intPage);

// Works in three passes that depend on their order: icons, then stored arrows, then stored places.
// The places are looked up for items already on the pages, so an arrow added after them would miss
// its place.
void frmxt_Main::BuildDesktopPages()
{
    for (const DesktopIconDef& d : DesktopIcons()) {
        // The database icon appears only when plngArchitecture is 0.
        if (d.key == QStringLiteral("DbMng") && plngArchitecture != 0) continue;
        m_lvw[size_t(d.page)]->Add(d.key, d.caption, d.picture);
    }
    LoadArrows();
    const std::vector<bool> stored = ::LoadIconPositions(kFormName, m_lvw);
    // A workstation that never stored its desktop would see every icon of a page on the
    // one place 0, 0: such a page is laid out as its reset lays it out.
    // The places are stored when the window closes, as the operator's are; the arrows
    // the layouts replace go to the store together, in one write.
    std::optional<CfgTransaction> arrows;
    // Only a page that has a layout and no stored places is laid out. A page without a layout
    // stays as loaded, and one with stored places keeps the operator's arrangement.
    for (int page = 0; page < kPages; ++page) {
        if (PageLayout(page).empty() || stored[size_t(page)]) continue;
        // The transaction is opened at the first page that needs it. When no page has to be laid
        // out, none is opened and the Commit below is skipped.
        if (!arrows) arrows.emplace(QStringLiteral("frmxt_Main"), QStringLiteral("Form_Load"));
        layOutDesktopPage(*this, short(page));
    }
    if (arrows) arrows->Commit();
}

// The leading :: is required: inside the class the member of the same name hides the free
// function, and the call would not compile. The per-page flags the function returns are not needed
// here.
void frmxt_Main::LoadIconPositions() { ::LoadIconPositions(kFormName, m_lvw); }
void frmxt_Main::SaveIconPositions() { ::SaveIconPositions(kFormName, m_lvw); }
void frmxt_Main::SavePageIconPositions(int page)
{
    // A page outside 0 to 7, such as the query page or the notice board, has no list view and is
    // ignored.
    if (page >= 0 && page < kPages) ::SavePageIconPositions(kFormName, page, *m_lvw[size_t(page)]);
}

// ---------------------------------------------------------------- arrows

void frmxt_Main::LoadArrows()
{
    for (const StoredArrow& a : ReadStoredArrows()) {
        // The page number comes from the store, so it is checked before it is used as an index
        // into m_lvw.
        if (a.page < 0 || a.page >= kPages) continue;
        ListView* lvw = m_lvw[size_t(a.page)];
        // An arrow already on the page is passed over, so calling this again adds what is missing
        // without duplicates.
        if (lvw->Find(ArrowKey(a.id))) continue;
        lvw->Add(ArrowKey(a.id), QString(), a.type);
    }
}

// Returns the key of the new arrow, or an empty string when nothing was added. The store comes
// first because the key is made from the id it hands out; an arrow that could not be stored is
// therefore not shown.
QString frmxt_Main::AddArrow(short intPage, long lngArrowType)
{
    const QString type = ArrowTypeName(int(lngArrowType));
    // An unknown arrow code gives an empty type name and is refused here, together with pages that
    // hold no list view.
    if (type.isEmpty() || intPage < 0 || intPage >= kPages) return QString();
    const long id = StoreNewArrow(intPage, type);
    if (id <= 0) return QString();  // the store said why
    const QString key = ArrowKey(id);
    m_lvw[size_t(intPage)]->Add(key, QString(), type);
    return key;
}

void frmxt_Main::DelArrow(short intPage, const QString& strKey)
{
    // Keys that are not arrow keys are refused, so a desktop icon that happens to be selected
    // cannot be deleted this way.
    if (intPage < 0 || intPage >= kPages || !IsArrowKey(strKey)) return;
    DeleteStoredArrow(ArrowIdOfKey(strKey));
    // A row already gone (or a store that failed) still lets the item go.
    if (m_lvw[size_t(intPage)]->Find(strKey)) m_lvw[size_t(intPage)]->Remove(strKey);
}

// Lays a page out anew: its arrows go, the layout places the icons and draws its own
// arrows.  The places are the caller's to store.
static void layOutDesktopPage(frmxt_Main& w, short intPage)
{
    ListView* lvw = w.lvwMain(intPage);
    // Items are numbered from 1 and walked from the end, because a removal moves the later ones
    // down. With arrows at 1 and 2, an upward walk would remove 1, find the second arrow now at 1,
    // and step past it.
    for (int i = lvw->Count(); i >= 1; --i) {
        // A copy of the key is taken, because DelArrow goes on using it while it removes the item
        // it came from.
        const QString key = lvw->ItemAt(i)->Key();
        if (key.contains(QStringLiteral("Arrow_"), Qt::CaseInsensitive)) w.DelArrow(intPage, key);
    }
    // The layout gets its arrows through this callback. Each one passes through AddArrow, so it is
    // stored as well as shown, and the returned key lets the layout address the new item.
    ApplyPageLayout(intPage, *lvw, [&w, intPage](int code) { return w.AddArrow(intPage, code); });
    lvw->Refresh();
}

void frmxt_Main::ResetIconPositions(short intPage)
{
    // Leaving before the layout step matters: a page without a layout would otherwise lose its
    // arrows and get nothing in return.
    if (PageLayout(intPage).empty()) return;
    layOutDesktopPage(*this, intPage);
    // Unlike the first layout during loading, a reset asked for by the operator is stored at once
    // and does not wait for the window to close.
    SavePageIconPositions(intPage);
}

// ---------------------------------------------------------------- mouse

void frmxt_Main::lvwMain_MouseMove(int index, int, int, float x, float y)
{
    ListView* lvw = m_lvw[size_t(index)];
    ListItem* it = lvw->HitTest(x, y);
    // The hand-like pointer marks what opens a command menu. Over arrows and empty ground it is
    // switched off.
    lvw->SetCustomPointer(it && !IsArrowKey(it->Key()));
}

// Three cases by what lies under the pointer. Empty ground and arrows react to button 2 only, each
// with its own pop-up; an icon opens its command band for any button.
void frmxt_Main::lvwMain_MouseUp(int index, int button, int, float x, float y)
{
    ListItem* it = m_lvw[size_t(index)]->HitTest(x, y);
    if (!it) {
        if (button == 2) abrPopMenu->Bands(QStringLiteral("popAddArrow"))->PopupMenu();
        return;
    }
    if (IsArrowKey(it->Key())) {
        if (button == 2) abrPopMenu->Bands(QStringLiteral("popDelArrow"))->PopupMenu();
        return;
    }
    const QString band = DesktopIconBand(it->Key());
    if (band.isEmpty()) return;
    // The band is looked up at each click, and a band the menu does not have simply opens nothing.
    if (Band* b = mnuMain->FindBand(band)) b->PopupMenu();
}

// ---------------------------------------------------------------- pop-up tools and tabs

void frmxt_Main::abrPopMenu_ToolClick(const QString& toolName)
{
    const short page = short(tabMain->SelectedIndex());
    // A code of 0 means the tool is not an arrow tool. The page needs no check here, because
    // AddArrow refuses pages without a list view.
    if (const int code = ArrowCodeOfTool(toolName)) {
        AddArrow(page, code);
    } else if (toolName.compare(QStringLiteral("mnuDelArrow"), Qt::CaseInsensitive) == 0) {
        // Deletion works on the selected item of the page, not on the pointer position. If the
        // selection is an icon, DelArrow leaves it alone.
        if (page >= 0 && page < kPages)
            if (ListItem* sel = m_lvw[size_t(page)]->SelectedItem()) DelArrow(page, sel->Key());
    } else if (toolName.compare(QStringLiteral("mnuAddArrowRedraw"), Qt::CaseInsensitive) == 0) {
        // Page 4 is left out because its list view is hidden behind the report panel.
        if (page >= 0 && page < kPages && page != 4) ResetIconPositions(page);
    } else {
        // The report and query panels share this pop-up bar, so a tool not recognised above is
        // passed on to them.
        HostedPanelsToolClick(m_rpt, m_qry, toolName);
    }
}

void frmxt_Main::tabMain_Click(int index)
{
    // The query page is refreshed each time it becomes the current tab, so it does not keep
    // showing what it held when the window opened.
    if (index == 8) RefreshQueryPage(m_qry);
}

bool frmxt_Main::PointToNode(const QString& strNodeKey) { return PointReportPanelToNode(m_rpt, strNodeKey); }

// ---------------------------------------------------------------- notice board

void frmxt_Main::appendNoteRow(const QString& title, const QString& time, const QString& text, long id)
{
    // The old row count is the index of the new row: with only the heading present it is 1, and
    // the first notice goes to row 1. Columns are found by key, so their order may change without
    // touching this.
    const int row = grdNote->Rows();
    grdNote->SetRows(row + 1);
    grdNote->SetTextMatrix(row, grdNote->ColIndex(QStringLiteral("NoteTitle")), title);
    grdNote->SetTextMatrix(row, grdNote->ColIndex(QStringLiteral("NoteDate")), time);
    grdNote->SetTextMatrix(row, grdNote->ColIndex(QStringLiteral("NoteText")), text);
    grdNote->SetTextMatrix(row, grdNote->ColIndex(QStringLiteral("NoteId")), QString::number(id));
    grdNote->SetTextMatrix(row, grdNote->ColIndex(QStringLiteral("RowState")), QStringLiteral("0"));
}

void frmxt_Main::finishNoteGrid()
{
    // The text column as wide as its longest line.
    const int col = grdNote->ColIndex(QStringLiteral("NoteText"));
    const QFontMetrics fm(grdNote->font());
    // Starting from the caption keeps the column wide enough for its heading when there are no
    // notices. Texts of several lines are measured line by line, so the longest single line
    // decides the width.
    int widest = fm.horizontalAdvance(QStringLiteral("公告正文"));
    for (int r = grdNote->FixedRows(); r < grdNote->Rows(); ++r)
        for (const QString& line : grdNote->TextMatrix(r, col).split(u'\n')) widest = qMax(widest, fm.horizontalAdvance(line));
    grdNote->SetColWidth(col, (widest + 16) * flex::kTwipsPerPixel);
    SetGrdRowsColor(*grdNote, -1);
    ShowRowIcons(*grdNote);
}

void frmxt_Main::LoadNotes()
{
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from TPara where ParaName like '") + kNoteParaName + u'\'');
    // The rows are cut back to the heading before reading. If the query yields no recordset the
    // board ends up empty rather than showing old notices.
    grdNote->SetRows(grdNote->FixedRows());
    if (rs) {
        for (; !rs->IsEOF(); rs->MoveNext()) {
            // One parameter row is one notice: ParaCaption is the title, and ParaValue packs time
            // and text together as NoteValue wrote them, so it is split here.
            const NoteParts parts = SplitNoteValue(conv::ToText(rs->Value(QStringLiteral("ParaValue"))));
            appendNoteRow(conv::ToText(rs->Value(QStringLiteral("ParaCaption"))), parts.time, parts.text,
                          long(conv::ToLong(rs->Value(QStringLiteral("ParaId")))));
        }
    }
    finishNoteGrid();
}

void frmxt_Main::btnAddNote_Click()
{
    frmpop_Note note(this);
    note.mblnIsEdit = false;
    if (!ShowPopup(note)) return;
    long id = 0;
    {
        // The block ends the transaction object before the grid is touched. A failed Commit sets
        // id back to 0, which the check below treats like a failed insert.
        MainTransaction t;
        if (t.Active()) {
            id = AddMainPara(kNoteParaName, note.mstrTitle, NoteValue(note.mdatDate, note.mstrNote));
            if (id > 0 && !t.Commit()) id = 0;
        }
    }
    // A notice the store did not take (already reported) gets no row.
    if (id <= 0) return;
    appendNoteRow(note.mstrTitle, NoteTimeText(note.mdatDate), note.mstrNote, id);
    finishNoteGrid();
}

void frmxt_Main::btnEditNote_Click()
{
    const int row = grdNote->Row();
    // Stops when no notice is selected: a row below FixedRows is the heading or no row at all.
    if (row < grdNote->FixedRows() || row >= grdNote->Rows()) return;
    const long id = long(conv::ToLong(grdNote->TextMatrix(row, grdNote->ColIndex(QStringLiteral("NoteId")))));
    frmpop_Note note(this);
    note.mblnIsEdit = true;
    note.mstrTitle = grdNote->TextMatrix(row, grdNote->ColIndex(QStringLiteral("NoteTitle")));
    note.mdatDate = conv::ToDate(grdNote->TextMatrix(row, grdNote->ColIndex(QStringLiteral("NoteDate"))));
    note.mstrNote = grdNote->TextMatrix(row, grdNote->ColIndex(QStringLiteral("NoteText")));
    if (!ShowPopup(note)) return;
    // Declared outside the transaction block so that it is still alive when LoadNotes runs further
    // down.
    MainDbOperation operation;  // a lost server told once, the board read after the write included
    bool saved = false;
    {
        MainTransaction t;
        // Commit is reached only when the save succeeded, and saved is true only when both did.
        if (t.Active())
            saved = SaveMainParaByParaId(kNoteParaName, note.mstrTitle, NoteValue(note.mdatDate, note.mstrNote), id) && t.Commit();
    }
    if (!saved) {
        // The notice is gone (another workstation deleted it) or the store failed:
        // the board shows what the store holds rather than values that were not saved.
        LoadNotes();
        return;
    }
    // After a successful save the row is changed in place, which keeps the selection and avoids
    // reading the whole board again.
    grdNote->SetTextMatrix(row, grdNote->ColIndex(QStringLiteral("NoteTitle")), note.mstrTitle);
    grdNote->SetTextMatrix(row, grdNote->ColIndex(QStringLiteral("NoteDate")), NoteTimeText(note.mdatDate));
    grdNote->SetTextMatrix(row, grdNote->ColIndex(QStringLiteral("NoteText")), note.mstrNote);
    finishNoteGrid();
}

void frmxt_Main::btnDelNote_Click()
{
    const int row = grdNote->Row();
    if (row < grdNote->FixedRows() || row >= grdNote->Rows()) return;
    // The second button, No, is the default, so pressing Enter by reflex deletes nothing.
    if (MsgBox(QStringLiteral("是否删除选中的公告？"), vb::vbYesNo + vb::vbDefaultButton2, QStringLiteral("请确认")) == vb::vbNo) return;
    const long id = long(conv::ToLong(grdNote->TextMatrix(row, grdNote->ColIndex(QStringLiteral("NoteId")))));
    bool deleted = false;
    {
        MainTransaction t;
        // The id went through a conversion to long, so only digits and possibly a sign reach the
        // statement.
        if (t.Active()) deleted = ExecSql4MainDB(QStringLiteral("delete from TPara where ParaId = ") + QString::number(id)) && t.Commit();
    }
    if (!deleted) return;  // reported by the store; the row stays
    // Removing a row shifts those below it, so colours and row icons are set again. The text
    // column keeps its width, since finishNoteGrid is not called.
    grdNote->RemoveItem(row);
    SetGrdRowsColor(*grdNote, -1);
    ShowRowIcons(*grdNote);
}

// ---------------------------------------------------------------- unload

void frmxt_Main::Form_Unload()
{
    if (m_unloaded) return;
    // The flag is set before the work starts, so a second call returns at once, even one arriving
    // while the first is still storing.
    m_unloaded = true;
    UnloadHostedPanels(m_rpt, m_qry);  // the tree cleared; grdYf and grdYs layouts
    SaveGrdSetting(kFormName, *grdNote);
    SaveIconPositions();
}

void frmxt_Main::closeEvent(QCloseEvent* event)
{
    // Everything is stored while the controls still exist, and only then is the close accepted.
    // The close is not refused on any path.
    Form_Unload();
    event->accept();
}
