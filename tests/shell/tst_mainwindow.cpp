// The two main windows: the icon desktop after the login with its pages, icons, bands,
// pop-up menus, pointer and page switching, its places and layouts stored when the
// program closes; the picture desktop with its module pictures, icons and bands; the
// pictures of every page.
#include "../start/startfixture.h"
#include "dbfixture.h"
#include "owedfixture.h"
#include "platform/vsgrid.h"
#include "shell/querypage.h"
#include "shell/reportpanel.h"
#include "platform/treeview.h"
#include "deskfixture.h"
#include "platform/imagelist.h"
#include "platform/bands.h"
#include "platform/listview.h"
#include "platform/widgets.h"
#include "shell/desktoparrows.h"
#include "shell/frmxt_MDI.h"
#include "shell/frmxt_Main.h"
#include "shell/frmxt_Main_Vanta.h"
#include "forms/modal.h"
#include "shell/iconplaces.h"
#include "start/startup.h"
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

using namespace startfx;

namespace {
// The folder is made on first use, and mkpath also succeeds when it already exists. The result
// ends in a slash, so callers append a bare file name.
QString renderDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
    QDir().mkpath(dir);
    return dir;
}

// The bands that open while `body` runs, from both menu controls.
template <class F>
QStringList bandsOpened(QWidget& w, F&& body)
{
    // The names are gathered in the order the bands open, and a band that opens twice is listed
    // twice. Callers compare the whole list, so a second band popping along with the expected one
    // also fails.
    QStringList opened;
    QList<QMetaObject::Connection> cs;
    // The listeners are attached before the body runs, because a band opened by a click is
    // reported through the signal alone. Searching the children of the window catches its menu bar
    // and its pop-up control alike.
    for (ActiveBar* bar : w.findChildren<ActiveBar*>())
        cs << QObject::connect(bar, &ActiveBar::BandOpen, bar, [&opened](const QString& n) { opened << n; });
    body();
    deskfx::CloseMenus();
    // The lambda holds a reference to the local list, while the connection would live as long as
    // the bar. Without this, a band opened later would write into a list that is gone.
    for (const auto& c : cs) QObject::disconnect(c);
    return opened;
}

QPoint centreOf(ListItem* it)
{
    // Places are in twips and mouse positions in pixels, at 15 twips to the pixel. An item at Left
    // 700 with a width of 1200 gives (700 + 600) / 15, cut down to 86. Vertically the point lies a
    // third of the way down, not in the middle.
    return QPoint(int((it->Left() + it->Width() / 2) / 15), int((it->Top() + it->Height() / 3) / 15));
}

// The icons of a page, without the flow arrows.
QStringList keysOf(ListView* lvw)
{
    // Items count from 1, and the keys keep the order of the page, which pages() compares with its
    // table.
    QStringList keys;
    for (int i = 1; i <= lvw->Count(); ++i)
        if (!IsArrowKey(lvw->ItemAt(i)->Key())) keys << lvw->ItemAt(i)->Key();
    return keys;
}

// The pairs of icons of a page whose places overlap.
QStringList overlaps(ListView* lvw)
{
    // Returns texts such as "Cgdd/Cgjhd" rather than a flag, so a failed check can print which
    // icons collide. An empty list means that no two icons overlap.
    QStringList out;
    std::vector<std::pair<QString, QRectF>> icons;
    for (int i = 1; i <= lvw->Count(); ++i) {
        ListItem* it = lvw->ItemAt(i);
        // Arrows are left out because they may lie across icons without counting as an overlap.
        if (!IsArrowKey(it->Key())) icons.emplace_back(it->Key(), QRectF(it->Left(), it->Top(), it->Width(), it->Height()));
    }
    for (size_t a = 0; a < icons.size(); ++a)
        for (size_t b = a + 1; b < icons.size(); ++b)
            if (icons[a].second.intersects(icons[b].second)) out << icons[a].first + u'/' + icons[b].first;
    return out;
}
} // namespace

// Tests both windows through their widgets, their handlers and the store. Each test sets up its
// own program folder before it builds a window, because the windows read places, arrows and grid
// layouts from the store. Tests with a _data function run once per engine row, the others ask for
// SQLite. A window's state reaches the store when it is unloaded, so tests of stored values close
// the window or call Form_Unload and then look at the store or at a second window.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row. Several tests end by
    // checking that no message box was recorded, and records left over from an earlier test would
    // break that check.
    void init() { MsgBoxResponder::Clear(); }

    void fromTheLogin()
    {
        testsupport::SqliteOnly("the login opens the program folder's local database");
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 0);
        // The places are written before the program starts, because the window applies them while
        // it loads. Only page 1 gets any, so the other pages take the way of a desktop without
        // stored places.
        SetCfg(pf.Path(), {{QStringLiteral("frmxt_Main_lvwMain_1_Item_Xsdd_Left"), QStringLiteral("20000")},
                           {QStringLiteral("frmxt_Main_lvwMain_1_Item_Xsdd_Top"), QStringLiteral("-300")}});
        // The login runs modally inside Main(), so its answer has to be in the script before that
        // call.
        ModalScript script;
        script.Add(LoginAs(QStringLiteral("Admin"), AdminPwd()));
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        QVERIFY(start.Main());
        frmxt_MDI* frame = start.Frame();
        QVERIFY(frame);
        // The desktop is the one child window of the frame at this point, which is why the first
        // entry can be taken below.
        QCOMPARE(frame->MdiArea()->subWindowList().size(), 1);
        QMdiSubWindow* sub = frame->MdiArea()->subWindowList()[0];
        QVERIFY(sub->isMaximized());
        auto* w = qobject_cast<frmxt_Main*>(sub->widget());
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("主界面"));
        QCOMPARE(w->txtGsName->text(), QStringLiteral("公司名称:") + pstrGsName);
        QCOMPARE(w->lblVer->text(), ProgramVersionText());
        QVERIFY(w->lblVer->text().startsWith(u'V'));
        QCOMPARE(w->tabMain->TabCount(), 10);
        QCOMPARE(w->tabMain->tabText(9), QStringLiteral("我的桌面"));
        // The stored place pulled inside the right edge, the negative one kept.
        ListItem* xsdd = w->lvwMain(1)->Item(QStringLiteral("Xsdd"));
        // The stored 20000 lies beyond the view, so the expected place is the view's width less
        // the icon's width and the margin of 50 twips.
        QCOMPARE(xsdd->Left(), w->lvwMain(1)->WidthTwips() - xsdd->Width() - 50);
        QCOMPARE(xsdd->Top(), -300.0f);
        // Only the guide to the empty basic data, nothing from the desktop.
        for (const MsgBoxRecord& r : MsgBoxResponder::Records()) QCOMPARE(r.title, QStringLiteral("系统使用指引"));

        // Pages without stored places were laid out as a reset lays them out.
        const QString cgjhjsdLeft = conv::NumText(double(w->lvwMain(3)->Item(QStringLiteral("Cgjhjsd"))->Left()));
        // Both places are noted as texts now, in the form the store uses, because the window can't
        // be asked any more once the frame has closed.
        const QString dbMngTop = conv::NumText(double(w->lvwMain(7)->Item(QStringLiteral("DbMng"))->Top()));
        // At least one of the two must differ from 0. Otherwise icons that were never laid out,
        // all standing at 0, 0, would satisfy the comparisons after closing.
        QVERIFY(cgjhjsdLeft != QStringLiteral("0") || dbMngTop != QStringLiteral("0"));
        // Closing the program stores every place and the notice grid's layout.
        w->lvwMain(0)->Item(QStringLiteral("Cgdd"))->SetLeft(2222);
        // Closing asks for confirmation, so the Yes is queued before close() is called.
        MsgBoxResponder::PushAnswer(vb::vbYes);
        frame->close();
        Connection c;
        // The file is opened through a connection of its own, so the checks see what was really
        // written and not what the closed window held.
        OpenFile(c, pf.Path() + QStringLiteral("SYS/Config.sys"));
        auto cfg = [&](const QString& key) {
            RecordsetPtr rs = c.OpenRecordset(QStringLiteral("select ParaValue from tblPara where ParaName=?"), {key});
            return rs->IsEOF() ? QStringLiteral("<none>") : conv::ToText(rs->Fields(0).Value());
        };
        QCOMPARE(cfg(QStringLiteral("frmxt_Main_lvwMain_0_Item_Cgdd_Left")), QStringLiteral("2222"));
        QCOMPARE(cfg(QStringLiteral("frmxt_Main_lvwMain_3_Item_Cgjhjsd_Left")), cgjhjsdLeft);
        QCOMPARE(cfg(QStringLiteral("frmxt_Main_lvwMain_7_Item_DbMng_Top")), dbMngTop);
        // The negative place survives the whole round: it was seeded, loaded without change and
        // written back as the same text.
        QCOMPARE(cfg(QStringLiteral("frmxt_Main_lvwMain_1_Item_Xsdd_Top")), QStringLiteral("-300"));
        RecordsetPtr grid = c.OpenRecordset(QStringLiteral("select count(*) from TGrid where GridKey='frmxt_Main.grdNote'"));
        QCOMPARE(conv::ToLong(grid->Fields(0).Value()), 1);
    }

    void pages_data() { testsupport::AddEngineRows(); }
    void pages()
    {
        deskfx::Folder f(testsupport::CurrentEngine());
        // Read after the folder fixture is up. Several expectations below depend on it, all of
        // them about the database icon and its menu tool.
        const bool single = plngArchitecture == 0;
        frmxt_Main w;
        const QStringList captions = {"采购管理", "销售管理", "内部管理", "财务管理", "统计分析",
                                      "其他功能", "基础资料", "系统维护", "常用查询", "我的桌面"};
        for (int i = 0; i < 10; ++i) QCOMPARE(w.tabMain->tabText(i), captions[i]);
        // Each page's icons in their order: key, caption, picture and the band they pop.
        struct Icon {
            int page;
            const char* key;
            const char* caption;
            const char* picture;
            const char* band;
        };
        // The order within a page matters, as the lists are compared entry by entry. Picture and
        // band can't be derived from the key: Pd shows the picture Pdd, Qtszd borrows Pfxsjsd, and
        // GsInfo pops bndGszl. The settlement icons appear on two pages under the same key. Page 4
        // has no rows.
        const Icon icons[] = {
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
            {7, "DbMng", "数据库", "DbMng", "bndDatabase"},  // single-user mode only
            {7, "Hospital", "系统检修", "Hospital", "bndHospital"},
        };
        // Each icon becomes one text such as "Pd|盘点|Pdd|bndPd", so a single comparison finds
        // missing, extra, misplaced and wrongly labelled icons. For page 4 the wanted list is
        // empty, so that page must hold no icons.
        for (int p = 0; p < 8; ++p) {
            QStringList want, shown;
            for (const Icon& i : icons)
                if (i.page == p && (single || qstrcmp(i.key, "DbMng") != 0))
                    want << QStringList{i.key, i.caption, i.picture, i.band}.join(u'|');
            for (const QString& key : keysOf(w.lvwMain(p))) {
                const ListItem* it = w.lvwMain(p)->Item(key);
                shown << QStringList{key, it->Text(), it->Icon(), DesktopIconBand(key)}.join(u'|');
            }
            QCOMPARE(shown, want);
        }
        QVERIFY(w.lvwMain(4)->isHidden());
        // The menu follows the same rule as the icon, but its tool still exists and is made
        // invisible.
        QCOMPARE(w.mnuMain->Bands(QStringLiteral("bndXtwh"))->Tools(QStringLiteral("tolDatabase"))->Visible(), single);
        // A store without places: each page is laid out as its reset lays it out (the
        // places are stored when the window closes).
        for (int p = 0; p < 8; ++p) QVERIFY2(overlaps(w.lvwMain(p)).isEmpty(), qPrintable(overlaps(w.lvwMain(p)).join(u' ')));
        // Laying out a page at load does not by itself count as storing it: the icons have places
        // on the screen while the store has none for page 0.
        QVERIFY(!PageHasStoredPlaces(QStringLiteral("frmxt_Main"), 0));
        // The settlement icons of two pages are items of their own.
        QVERIFY(w.lvwMain(0)->Item(QStringLiteral("Cgjhjsd")) != w.lvwMain(3)->Item(QStringLiteral("Cgjhjsd")));
        // A reset of the system page in network mode places five icons.
        w.ResetIconPositions(7);
        // Count() includes flow arrows, so the exact number also shows that a reset puts no arrows
        // on this page.
        QCOMPARE(w.lvwMain(7)->Count(), single ? 6 : 5);
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // The first desktop of a fresh store: no two icons of a page on one another, and
    // places the operator has stored stand as they were.
    void firstDesktopIsLaidOut()
    {
        testsupport::SqliteOnly("the desktop's places live in the workstation's configuration store");
        deskfx::Folder f(DbEngine::SQLite);
        {
            // The first window lives in a block of its own, so it is destroyed before the second
            // is built and can hand over its places through the store alone.
            frmxt_Main w;
            w.resize(1024, 700);
            w.show();
            // Pages 4, 8 and 9 are left out, as the icon table has no entries for them.
            for (int p : {0, 1, 2, 3, 5, 6, 7}) {
                QVERIFY2(overlaps(w.lvwMain(p)).isEmpty(), qPrintable(overlaps(w.lvwMain(p)).join(u' ')));
                // A page with one item or none could not show an overlap, so the check before
                // would prove nothing.
                QVERIFY(w.lvwMain(p)->Count() > 1);
            }
            QVERIFY(deskfx::ArrowRows(0) > 0);  // the reset layout's flow arrows
            w.tabMain->SetSelectedIndex(0);
            QVERIFY(w.grab().save(renderDir() + QStringLiteral("frmxt_Main_first_desktop.png")));
            w.tabMain->SetSelectedIndex(6);
            QVERIFY(w.grab().save(renderDir() + QStringLiteral("frmxt_Main_first_desktop_page6.png")));
            // 4321 is moved in after the layout, so a second layout at the next start would show
            // by losing it.
            w.lvwMain(0)->Item(QStringLiteral("Cgdd"))->SetLeft(4321);
            // Calling the unload handler directly writes the places while the window still exists.
            // Afterwards the page counts as stored, which decides whether the next window lays it
            // out again.
            w.Form_Unload();
            QVERIFY(PageHasStoredPlaces(QStringLiteral("frmxt_Main"), 0));
        }
        // The count is taken before the second window is built. If that window laid the page out
        // again, its arrows would be written anew and the number could change.
        const long arrows = deskfx::ArrowRows(0);
        frmxt_Main again;
        QCOMPARE(again.lvwMain(0)->Item(QStringLiteral("Cgdd"))->Left(), 4321.0f);
        QCOMPARE(deskfx::ArrowRows(0), arrows);
    }

    void mouse()
    {
        testsupport::SqliteOnly("drives the desktop's widgets, which read the main database only for the notice board");
        deskfx::Folder f(DbEngine::SQLite);
        frmxt_Main w;
        w.resize(1000, 700);
        w.show();
        // The reset gives each page a known layout, with icons on clickable spots and arrows on
        // page 0, which the checks further down rely on.
        for (int p : {0, 1, 2, 3, 5, 6, 7}) w.ResetIconPositions(short(p));
        // Any button released over an icon pops its band.
        for (const DesktopIconDef& d : DesktopIcons()) {
            // The page is brought to the front first, because the click is sent to its list view
            // at a pixel position.
            w.tabMain->SetSelectedIndex(d.page);
            ListView* lvw = w.lvwMain(d.page);
            ListItem* it = lvw->Item(d.key);
            for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
                const QStringList opened = bandsOpened(w, [&] { QTest::mouseClick(lvw, b, {}, centreOf(it)); });
                // The list must hold exactly this band, so neither a second band nor the same one
                // popping twice would pass.
                QCOMPARE(opened, QStringList{d.band});
            }
        }
        // Bands are looked up without regard to case. An arrow key gives an empty text, which
        // means there is no band to pop.
        QCOMPARE(DesktopIconBand(QStringLiteral("PFTHJSD")), QStringLiteral("bndPfthjsd"));
        QCOMPARE(DesktopIconBand(QStringLiteral("gsinfo")), QStringLiteral("bndGszl"));
        QCOMPARE(DesktopIconBand(QStringLiteral("Arrow_1")), QString());

        // Empty space and arrows.
        w.tabMain->SetSelectedIndex(0);
        ListView* lvw = w.lvwMain(0);
        // A point 20 pixels in from the right and bottom edges, where the reset layout leaves
        // room. There the right button offers new arrows and the left one does nothing.
        const QPoint empty(lvw->width() - 20, lvw->height() - 20);
        QCOMPARE(bandsOpened(w, [&] { QTest::mouseClick(lvw, Qt::RightButton, {}, empty); }), QStringList{"popAddArrow"});
        QCOMPARE(bandsOpened(w, [&] { QTest::mouseClick(lvw, Qt::LeftButton, {}, empty); }), QStringList());
        ListItem* arrow = nullptr;
        for (int i = 1; i <= lvw->Count(); ++i)
            if (IsArrowKey(lvw->ItemAt(i)->Key())) arrow = lvw->ItemAt(i);
        QVERIFY(arrow);
        QCOMPARE(bandsOpened(w, [&] { QTest::mouseClick(lvw, Qt::LeftButton, {}, centreOf(arrow)); }), QStringList());
        QCOMPARE(bandsOpened(w, [&] { QTest::mouseClick(lvw, Qt::RightButton, {}, centreOf(arrow)); }), QStringList{"popDelArrow"});
        // The right click has to select the arrow as well as pop the band. The delete tool is
        // called with nothing but its name, so the selection tells it which arrow to remove.
        QCOMPARE(lvw->SelectedItem(), arrow);
        // The key is copied before the deletion, because the item pointer must not be used once
        // the item has been removed.
        const QString arrowKey = arrow->Key();
        w.abrPopMenu_ToolClick(QStringLiteral("mnuDelArrow"));
        QVERIFY(!lvw->Find(arrowKey));

        // The pop-up band of the empty space.
        Band* add = w.abrPopMenu->Bands(QStringLiteral("popAddArrow"));
        QStringList tools;
        // Each entry is reduced to its name and caption, a separator to "-", so one comparison
        // covers the order, the names and the texts of the whole menu.
        for (QAction* a : add->Menu()->actions()) tools << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + u' ' + a->text());
        QCOMPARE(tools, (QStringList{"mnuAddArrowLeft 添加箭头_左", "mnuAddArrowRight 添加箭头_右", "mnuAddArrowUp 添加箭头_上",
                                     "mnuAddArrowDown 添加箭头_下", "mnuAddArrowTopLeft 添加箭头_左上", "mnuAddArrowTopRight 添加箭头_右上",
                                     "mnuAddArrowBottomRight 添加箭头_右下", "mnuAddArrowBottomLeft 添加箭头_左下", "-",
                                     "mnuAddArrowRedraw 重置图标位置"}));
        QCOMPARE(w.abrPopMenu->Bands(QStringLiteral("popDelArrow"))->Tools(QStringLiteral("mnuDelArrow"))->Caption(),
                 QStringLiteral("删除箭头"));

        // The pointer: the custom one over an icon only.
        ListItem* icon = lvw->Item(QStringLiteral("Cgdd"));
        QTest::mouseMove(lvw, centreOf(icon));
        // The handler is called directly with a position in twips; 30 twips are 2 pixels, just
        // inside the icon's corner.
        w.lvwMain_MouseMove(0, 0, 0, icon->Left() + 30, icon->Top() + 30);
        QVERIFY(lvw->CustomPointer());
        ListItem* other = nullptr;
        // The arrow found earlier was deleted, so another is looked up. The layout of page 0 must
        // therefore bring at least two arrows.
        for (int i = 1; i <= lvw->Count(); ++i)
            if (IsArrowKey(lvw->ItemAt(i)->Key())) other = lvw->ItemAt(i);
        w.lvwMain_MouseMove(0, 0, 0, other->Left() + 30, other->Top() + 30);
        // The custom pointer was on after the move over the icon, so this shows that the handler
        // also takes it away again and does not merely leave it unset.
        QVERIFY(!lvw->CustomPointer());
        w.lvwMain_MouseMove(0, 0, 0, lvw->WidthTwips() - 30, lvw->HeightTwips() - 30);
        QVERIFY(!lvw->CustomPointer());
    }

    void toolsAndTabs()
    {
        testsupport::SqliteOnly("drives the desktop's widgets, which read the main database only for the notice board");
        deskfx::Folder f(DbEngine::SQLite);
        owedfx::Masters();
        pintPfxsdJqyjsDays = 10;
        // One document exists before the window is built and a second follows later. The number of
        // rows then tells at which moments the list was read.
        owedfx::Doc("Pfxsd", 1, owedfx::Today(0, 9), 10);
        frmxt_Main w;
        // No steps are added: the script serves here to record which modal forms opened.
        ModalScript script;
        // A band tool reaches the dispatcher: the About box opens.
        w.mnuMain->Bands(QStringLiteral("bndAbout"))->Tools(QStringLiteral("tolAboutNews"))->trigger();
        QCOMPARE(script.seen, QStringList{QStringLiteral("frmsys_About")});
        // Switching to the common queries reads the list shown, each time.
        auto* qry = qobject_cast<QryPage*>(w.QueryPage());
        QVERIFY(qry);
        // This name is the first part of the keys under which the page's grid layouts are stored,
        // as layoutsApart() shows with frmxt_Main.grdYs.
        QCOMPARE(qry->HostFormName(), QStringLiteral("frmxt_Main"));
        QCOMPARE(w.findChild<VSFlexGrid*>(QStringLiteral("grdYs")), qry->grdYs);
        QCOMPARE(qry->grdYs->Rows(), qry->grdYs->FixedRows());  // not read at load
        w.tabMain->SetSelectedIndex(8);
        QCOMPARE(qry->grdYs->Rows(), qry->grdYs->FixedRows() + 1);
        // The new document is added while the common queries are in front. The list on the screen
        // does not follow by itself.
        owedfx::Doc("Pfxsd", 2, owedfx::Today(1, 9), 20);
        w.tabMain->SetSelectedIndex(9);
        w.tabMain->SetSelectedIndex(2);
        // Passing through pages 9 and 2 reads nothing, so the list still has its one row. Only the
        // return to page 8 brings the second.
        QCOMPARE(qry->grdYs->Rows(), qry->grdYs->FixedRows() + 1);
        w.tabMain->SetSelectedIndex(8);
        QCOMPARE(qry->grdYs->Rows(), qry->grdYs->FixedRows() + 2);
        QCOMPARE(qry->txtQsJls->Value(), 2.0);
        // The report panel on page 4, its tree filled at load.
        auto* rpt = qobject_cast<RptPanel*>(w.ReportPanel());
        QVERIFY(rpt);
        QVERIFY(rpt->tvwList->topLevelItemCount() > 0);
        // The bands for the report and query panels are found in the window's own pop-up control,
        // beside the two used for arrows.
        QVERIFY(w.abrPopMenu->FindBand(QStringLiteral("popRptList")));
        QVERIFY(w.abrPopMenu->FindBand(QStringLiteral("popYs")));
        // An unknown node is answered with false and raises no message, which the last check of
        // this test confirms.
        QVERIFY(!w.PointToNode(QStringLiteral("NoSuchNode")));
        // Unknown pop-up tools do nothing.
        w.abrPopMenu_ToolClick(QStringLiteral("mnuNothing"));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    void pictureDesktop_data() { testsupport::AddEngineRows(); }
    void pictureDesktop()
    {
        deskfx::Folder f(testsupport::CurrentEngine());
        const bool single = plngArchitecture == 0;
        owedfx::Masters();
        pintPfxsdJqyjsDays = 10;
        owedfx::Doc("Pfxsd", 1, owedfx::Today(0, 9), 10);
        pstrMainFormName = QStringLiteral("FRMXT_MAIN_vanta");
        std::unique_ptr<frmxt_MDI> frame(new frmxt_MDI);
        // The global is put back as soon as the frame exists, so that later tests get the usual
        // desktop. The frame must therefore keep its own choice, and it reports it in the proper
        // spelling although the name was given in another case.
        pstrMainFormName = QStringLiteral("frmxt_Main");
        QCOMPARE(frame->ChosenMainFormName(), QStringLiteral("frmxt_Main_Vanta"));
        auto* w = qobject_cast<frmxt_Main_Vanta*>(frame->MdiArea()->subWindowList()[0]->widget());
        QVERIFY(w);
        QVERIFY(!w->findChild<QLineEdit*>(QStringLiteral("txtGsName")));
        // The window has not been shown on its own yet, so isVisible() would say little.
        // isVisibleTo(w) asks whether the tab bar would appear if the window did.
        QVERIFY(!w->tabMain->tabBar()->isVisibleTo(w));
        QCOMPARE(w->tabMain->TabCount(), 9);
        QCOMPARE(w->tabMain->SelectedIndex(), 0);
        QCOMPARE(frmxt_Main_Vanta::ModulePictureKey(w->ModuleImage(0)), QStringLiteral("Cggl_Selected"));
        // Together with the check before, this shows that exactly one module is marked, the one
        // whose page is in front.
        for (int i = 1; i < 9; ++i) QVERIFY(frmxt_Main_Vanta::ModulePictureKey(w->ModuleImage(i)).endsWith(QStringLiteral("_NoSelect")));
        QCOMPARE(w->ModuleImage(0)->pixmap().size(), QSize(192, 46));
        // The number fits nine modules with a _Selected and a _NoSelect picture each.
        QCOMPARE(w->imlLeftMenu->Count(), 18);
        // A click on "基础资料".
        QTest::mouseClick(w->findChild<QLabel*>(QStringLiteral("imgJczl")), Qt::LeftButton);
        // The pages are numbered differently from the icon desktop: 基础资料 is page 7 here and 6
        // there, 常用查询 is page 6 here and 8 there.
        QCOMPARE(w->tabMain->SelectedIndex(), 7);
        QCOMPARE(frmxt_Main_Vanta::ModulePictureKey(w->ModuleImage(0)), QStringLiteral("Cggl_NoSelect"));
        QCOMPARE(frmxt_Main_Vanta::ModulePictureKey(w->ModuleImage(7)), QStringLiteral("Jczl_Selected"));
        // The same module again stays selected.
        w->SelectModule(7);
        QCOMPARE(frmxt_Main_Vanta::ModulePictureKey(w->ModuleImage(7)), QStringLiteral("Jczl_Selected"));
        // "常用查询" reads the list shown.
        auto* qry = qobject_cast<QryPage*>(w->QueryPage());
        QVERIFY(qry);
        QCOMPARE(qry->HostFormName(), QStringLiteral("frmxt_Main_Vanta"));
        QCOMPARE(qry->grdYs->Rows(), qry->grdYs->FixedRows());
        QTest::mouseClick(w->findChild<QLabel*>(QStringLiteral("imgCgcx")), Qt::LeftButton);
        QCOMPARE(w->tabMain->SelectedIndex(), 6);
        // The list was still empty before the click, so the row comes from this switch and not
        // from loading the window.
        QCOMPARE(qry->grdYs->Rows(), qry->grdYs->FixedRows() + 1);
        QVERIFY(qobject_cast<RptPanel*>(w->ReportPanel()));
        QVERIFY(!w->PointToNode(QStringLiteral("NoSuchNode")));
        // The module column top to bottom, the separator before 基础资料, each module's page.
        const char* const modules[][2] = {{"Cggl", "采购管理"}, {"Xsgl", "销售管理"}, {"Nbgl", "内部管理"},
                                          {"Cwgl", "财务管理"}, {"Tjfx", "统计分析"}, {"Qtgn", "其他功能"},
                                          {"Cgcx", "常用查询"}, {"", ""},         {"Jczl", "基础资料"},
                                          {"Xtsz", "系统维护"}};
        w->show();
        {
            QStringList want, shown;
            int page = 0;
            for (const auto& m : modules) {
                // The page number advances for modules only, not for the empty pair that stands
                // for the separator. So the wanted texts run from "imgCgcx|6|常用查询" over the
                // separator to "imgJczl|7|基础资料".
                want << (*m[0] ? QStringLiteral("img%1|%2|%3").arg(QLatin1String(m[0])).arg(page++).arg(QString::fromUtf8(m[1]))
                               : QStringLiteral("imgLeftMenuSeparator"));
            }
            // Only direct children are taken, so labels nested deeper can't slip into the column.
            QList<QLabel*> column = w->findChild<QWidget*>(QStringLiteral("picLeftMenu"))->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
            // findChildren gives the labels in the order of the object tree, which need not be
            // their order on the screen.
            std::sort(column.begin(), column.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
            for (QLabel* l : column) {
                // The closing picture of the column is no module and has no entry in the wanted
                // list.
                if (l->objectName() == QLatin1String("imgLeftMenuEnd")) continue;
                if (l->objectName() == QLatin1String("imgLeftMenuSeparator")) {
                    shown << l->objectName();
                    continue;
                }
                QTest::mouseClick(l, Qt::LeftButton);
                // The page is read back after a real click, so each entry ties the picture, the
                // page it opens and that page's title together.
                const int at = w->tabMain->SelectedIndex();
                shown << QStringLiteral("%1|%2|%3").arg(l->objectName()).arg(at).arg(w->tabMain->tabText(at));
                QCOMPARE(l->size(), QSize(192, 46));
            }
            QCOMPARE(shown, want);
        }
        // Each icon panel's icons row by row, left to right, each with its caption beneath;
        // icon and caption pop its band, with any button.
        struct Icon {
            int page;
            const char* key;
            int index;  // -1: no control array
            const char* caption;
            const char* band;
        };
        // Rows follow the positions on the panel, so the order differs from the icon desktop, and
        // so do some names, such as Kc for QtgnKc. Settlement icons stand on two panels: index 0
        // belongs to the trade page and index 1 to page 3, giving names such as Cgjhjsd_0 and
        // Cgjhjsd_1.
        const Icon icons[] = {
            {0, "Cgdd", -1, "采购订单", "bndCgdd"},          {0, "Cgjhd", -1, "采购进货单", "bndCgjhd"},
            {0, "Cgjhjsd", 0, "采购进货结算单", "bndCgjhjsd"}, {0, "Cgthd", -1, "采购退货单", "bndCgthd"},
            {0, "Cgthjsd", 0, "采购退货结算单", "bndCgthjsd"}, {1, "Xsbjd", -1, "销售报价单", "bndXsbjd"},
            {1, "Pfxsd", -1, "批发销售单", "bndPfxsd"},        {1, "Pfxsjsd", 0, "批发销售结算单", "bndPfxsjsd"},
            {1, "Xsdd", -1, "销售订单", "bndXsdd"},            {1, "Pfthd", -1, "批发退货单", "bndPfthd"},
            {1, "Pfthjsd", 0, "批发退货结算单", "bndPfthjsd"}, {1, "Lsxsd", -1, "零售销售单", "bndLsxsd"},
            {1, "Lsthd", -1, "零售退货单", "bndLsthd"},        {2, "Spcld", -1, "商品拆零单", "bndSpcld"},
            {2, "Spzzd", -1, "商品组装单", "bndSpzzd"},        {2, "Qtjcd", -1, "其他进仓单", "bndQtjcd"},
            {2, "Qtccd", -1, "其他出仓单", "bndQtccd"},        {2, "Tjd", -1, "调价单", "bndTjd"},
            {2, "Dkd", -1, "调库单", "bndDkd"},                {2, "Pd", -1, "盘点", "bndPd"},
            {3, "Cgjhjsd", 1, "采购进货结算单", "bndCgjhjsd"}, {3, "Cgthjsd", 1, "采购退货结算单", "bndCgthjsd"},
            {3, "Qtszd", -1, "其他收支单", "bndQtszd"},        {3, "Pfxsjsd", 1, "批发销售结算单", "bndPfxsjsd"},
            {3, "Pfthjsd", 1, "批发退货结算单", "bndPfthjsd"}, {5, "Kc", -1, "库存", "bndQtgnKc"},
            {5, "Khgx", -1, "客户关系", "bndQtgnCrm"},         {7, "Gys", -1, "供应商", "bndGys"},
            {7, "Ck", -1, "仓库", "bndCk"},                    {7, "Qtjcyy", -1, "其他进仓原因", "bndQtjcyy"},
            {7, "Yhfs", -1, "运货方式", "bndYhfs"},            {7, "Kh", -1, "客户", "bndKh"},
            {7, "Sp", -1, "商品", "bndSp"},                    {7, "Qtccyy", -1, "其他出仓原因", "bndQtccyy"},
            {7, "Zffs", -1, "支付方式", "bndZffs"},            {7, "Ywy", -1, "业务员", "bndYwy"},
            {7, "Szxm", -1, "收支项目", "bndSzxm"},            {7, "Tjyy", -1, "调价原因", "bndTjyy"},
            {7, "Jsfs", -1, "结算方式", "bndJsfs"},            {8, "Czy", -1, "操作员", "bndCzy"},
            {8, "Gszl", -1, "公司资料", "bndGszl"},            {8, "Printer", -1, "打印格式", "bndPrinter"},
            {8, "Database", -1, "数据库", "bndDatabase"},      {8, "Qcsz", -1, "设置期初", "bndSzqc"},
            {8, "Xtjx", -1, "系统检修", "bndHospital"},
        };
        // Indexed by page. Pages 4 and 6 have no icon panel and are passed over.
        const char* const panels[] = {"picCggl", "picXsgl", "picNbgl", "picCwgl", nullptr, "picQtgn", nullptr, "picJczl", "picXtwh"};
        for (int p = 0; p < 9; ++p) {
            if (!panels[p]) continue;
            // The module is selected before positions are read, so its panel is the one in front
            // when the labels are sorted.
            w->SelectModule(short(p));
            QStringList want, shown;
            for (const Icon& i : icons)
                if (i.page == p) want << QString::fromLatin1(i.key) + (i.index >= 0 ? u'_' + QString::number(i.index) : QString());
            // An icon is an image box with a caption of the same name beneath it.
            QList<QLabel*> imgs;
            // Cutting the first three letters turns imgCgjhjsd_0 into Cgjhjsd_0, and a label
            // lblCgjhjsd_0 must exist for the image to count. Pictures without a caption, such as
            // decoration, drop out this way.
            for (QLabel* l : w->findChild<QWidget*>(QString::fromLatin1(panels[p]))->findChildren<QLabel*>())
                if (l->objectName().startsWith(QLatin1String("img")) &&
                    w->findChild<QLabel*>(QStringLiteral("lbl") + l->objectName().mid(3)))
                    imgs << l;
            // Sorting by y and then x reads the panel like text. It relies on the icons of a row
            // sharing exactly the same y; one pixel of difference would move an icon out of its
            // place in the order.
            std::sort(imgs.begin(), imgs.end(), [](QLabel* a, QLabel* b) { return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x()); });
            for (QLabel* l : imgs) shown << l->objectName().mid(3);
            QCOMPARE(shown, want);
        }
        for (const Icon& i : icons) {
            // The icon's own panel must be in front, because the clicks below go to its labels.
            w->SelectModule(short(i.page));
            const QString name = QString::fromLatin1(i.key) + (i.index >= 0 ? u'_' + QString::number(i.index) : QString());
            auto* img = w->findChild<QLabel*>(QStringLiteral("img") + name);
            auto* lbl = w->findChild<QLabel*>(QStringLiteral("lbl") + name);
            // Stops with the icon's name when either label is missing, before the pointers are
            // used.
            QVERIFY2(img && lbl, qPrintable(name));
            QCOMPARE(lbl->text(), QString::fromUtf8(i.caption));
            QVERIFY2(lbl->y() > img->y(), qPrintable(name));
            // Image and caption are separate labels, so both have to be clicked to show that each
            // pops the band.
            for (QLabel* target : {img, lbl})
                for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
                    const QStringList opened = bandsOpened(*w, [&] { QTest::mouseClick(target, b); });
                    QCOMPARE(opened, QStringList{QString::fromLatin1(i.band)});
                }
        }
        for (const char* k : {"Kc", "Khgx", "Qcsz", "Xtjx"}) {
            bool found = false;
            // For these four the band is not "bnd" plus the key: Kc pops bndQtgnKc. The flag also
            // stays false when the key is not in the table, so a missing entry fails too.
            for (const VantaIconDef& d : VantaIcons())
                if (d.key == QLatin1String(k)) found = d.band != QStringLiteral("bnd") + d.key;
            QVERIFY2(found, k);
        }
        // The normal pointer on two captions.
        QVERIFY(w->findChild<QLabel*>(QStringLiteral("lblJsfs"))->cursor().shape() == Qt::ArrowCursor);
        QVERIFY(w->findChild<QLabel*>(QStringLiteral("lblPfthjsd_0"))->cursor().shape() == Qt::ArrowCursor);
        // The twin of the caption before, on page 3, does have the custom pointer. The pointer is
        // thus set for each control and not for each name.
        QVERIFY(w->findChild<QLabel*>(QStringLiteral("lblPfthjsd_1"))->cursor().shape() == Qt::BitmapCursor);
        // This window's bndHospital: the SQL tool alone.
        QStringList hospital;
        for (BandTool* t : w->mnuMain->Bands(QStringLiteral("bndHospital"))->AllTools()) hospital << t->Name();
        QCOMPARE(hospital, QStringList{QStringLiteral("tolHospitalSqlQuery")});
        // The database icon in single-user mode only.
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("imgDatabase"))->isVisibleTo(w->findChild<QWidget*>(QStringLiteral("picXtwh"))), single);
        // Asking relative to the panel makes the answer independent of the module in front, since
        // a panel that is itself hidden would hide its children in any case.
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblDatabase"))->isVisibleTo(w->findChild<QWidget*>(QStringLiteral("picXtwh"))), single);
        QCOMPARE(w->mnuMain->Bands(QStringLiteral("bndXtwh"))->Tools(QStringLiteral("tolDatabase"))->Visible(), single);
        QVERIFY(MsgBoxResponder::Records().empty());
        // subWindowList() returns a list of its own, so closing windows does not disturb the loop.
        // The windows are closed here while the frame still exists.
        for (QMdiSubWindow* s : frame->MdiArea()->subWindowList()) s->close();
    }

    // The two windows keep their grid layouts apart.
    void layoutsApart()
    {
        testsupport::SqliteOnly("grid layouts live in the workstation's configuration store");
        deskfx::Folder f(DbEngine::SQLite);
        {
            frmxt_Main w;
            auto* qry = qobject_cast<QryPage*>(w.QueryPage());
            qry->grdYs->SetColWidth(2, 5000);
            // Unloading writes the grid layouts. The block then ends the window, so later values
            // can come from the store alone.
            w.Form_Unload();
        }
        int width = 0;
        {
            frmxt_Main_Vanta v;
            auto* qry = qobject_cast<QryPage*>(v.QueryPage());
            width = qry->grdYs->ColWidth(2);
            // The second window must not pick up the 5000 just stored for the first. Its own 4000
            // is stored next, and the two can then be told apart.
            QVERIFY(width != 5000);
            qry->grdYs->SetColWidth(2, 4000);
            v.Form_Unload();
        }
        frmxt_Main w;
        QCOMPARE(qobject_cast<QryPage*>(w.QueryPage())->grdYs->ColWidth(2), 5000);
        // Both windows now exist side by side, each with the width saved under its own name.
        frmxt_Main_Vanta v;
        QCOMPARE(qobject_cast<QryPage*>(v.QueryPage())->grdYs->ColWidth(2), 4000);
        RecordsetPtr rs = GetRecordSetFromCfgDB(QStringLiteral("select GridKey from TGrid order by GridKey"));
        QStringList keys;
        // The loop also ends at once when no recordset came back; the key checks below then fail
        // with the name of the first key.
        for (; rs && !rs->IsEOF(); rs->MoveNext()) keys << conv::ToText(rs->Value(QStringLiteral("GridKey")));
        // Keys are made of the window's name and the grid's name. Only grdYs was changed above,
        // yet grdYf and grdNote are expected too, so unloading stores layouts that nobody touched.
        for (const char* k : {"frmxt_Main.grdYs", "frmxt_Main.grdYf", "frmxt_Main.grdNote", "frmxt_Main_Vanta.grdYs", "frmxt_Main_Vanta.grdYf"})
            QVERIFY2(keys.contains(QString::fromLatin1(k)), k);
    }

    void render()
    {
        testsupport::SqliteOnly("drives the desktop's widgets, which read the main database only for the notice board");
        deskfx::Folder f(DbEngine::SQLite);
        pstrGsName = QStringLiteral("新华商贸有限公司");
        // The notice's title is the caption, and its value holds the time and the text, split by a
        // bar. The two notices cover a date with a time and a date alone.
        testsupport::Exec(QStringLiteral("insert into TPara (ParaName, ParaCaption, ParaValue) values (?, ?, ?)"),
                          {QStringLiteral("frmxt_Main_Note"), QStringLiteral("下周一盘点"), QStringLiteral("2026-03-01 14:05:00|请各仓库于下周一上午九点前停止出入库。")});
        testsupport::Exec(QStringLiteral("insert into TPara (ParaName, ParaCaption, ParaValue) values (?, ?, ?)"),
                          {QStringLiteral("frmxt_Main_Note"), QStringLiteral("新品到货"), QStringLiteral("2026-03-02|春季新品已到，请业务员通知客户。")});
        {
            frmxt_Main w;
            // The window is built directly here and not through the login, so the company line is
            // filled in by hand.
            w.txtGsName->setText(QStringLiteral("公司名称:") + pstrGsName);
            w.resize(1024, 700);
            w.show();
            for (int p : {0, 1, 2, 3, 5, 6, 7}) w.ResetIconPositions(short(p));
            for (int i = 0; i < 10; ++i) {
                w.tabMain->SetSelectedIndex(i);
                // Checks that the picture could be written and compares nothing. The files are
                // meant to be looked at.
                QVERIFY(w.grab().save(renderDir() + QStringLiteral("frmxt_Main_page%1.png").arg(i)));
            }
            // The first window is closed and gone before the picture desktop is built.
            w.close();
        }
        frmxt_Main_Vanta v;
        v.resize(1024, 700);
        v.show();
        for (int i = 0; i < 9; ++i) {
            // Selecting through the module and not the tab also switches the pictures in the left
            // column, so each image shows its own module marked.
            v.SelectModule(short(i));
            QVERIFY(v.grab().save(renderDir() + QStringLiteral("frmxt_Main_Vanta_page%1.png").arg(i)));
        }
    }
};

TVRN_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
