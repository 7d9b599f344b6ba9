// The frame's windows and the main windows' pages by keyboard, in the program's frame
// with two documents open beside the desktop, as the platform's MDI frames take them:
// Ctrl+F6 and Ctrl+Tab go to the next window, Ctrl+Shift+F6 and Ctrl+Shift+Tab to the
// one before, round all of them past the ends, from the desktop and from a document,
// maximised; Ctrl+PageDown goes to the desktop's next page and Ctrl+PageUp to the one
// before, round past the ends, from whatever control of a page has the focus, and the
// focus lands in the first control of the page shown, where the keys work (the report
// tree of 统计分析 takes the arrows), also after a click on a page's tab.  The window
// keys work the same from the goods browser (商品浏览器), which floats over the frame
// beside the document it fills.  Alt+N, which the menu 内部管理 and the report tree's
// 选择报表 share, goes to what the page in front shows, after a document opened by it
// has closed in each way a clerk closes one.
#include "dbfixture.h"
#include "deskfixture.h"
#include "../documents/everykindfixture.h"
#include "forms/formfocus.h"
#include "forms/openform.h"
#include "platform/formregistry.h"
#include "master/engine/partnerwindow.h"
#include "platform/bands.h"
#include "platform/modal.h"
#include "shell/dispatch.h"
#include "shell/reportopener.h"
#include "popups/popupprotocol.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "shell/frmxt_MDI.h"
#include "shell/frmxt_Main.h"
#include "shell/frmxt_Main_Vanta.h"
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTabBar>
#include <QTreeWidgetItemIterator>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

namespace {

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int step;
};

// The keys as X delivers them: Shift with Tab comes as Backtab.
Key keyNamed(const QString& name)
{
    if (name == QLatin1String("Ctrl+Tab")) return {Qt::Key_Tab, Qt::ControlModifier, 1};
    if (name == QLatin1String("Ctrl+Shift+Tab")) return {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1};
    if (name == QLatin1String("Ctrl+F6")) return {Qt::Key_F6, Qt::ControlModifier, 1};
    if (name == QLatin1String("Ctrl+Shift+F6")) return {Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier, -1};
    if (name == QLatin1String("Ctrl+PgDown")) return {Qt::Key_PageDown, Qt::ControlModifier, 1};
    return {Qt::Key_PageUp, Qt::ControlModifier, -1};
}

const char* const kWindowKeys[] = {"Ctrl+Tab", "Ctrl+Shift+Tab", "Ctrl+F6", "Ctrl+Shift+F6"};
const char* const kPageKeys[] = {"Ctrl+PgDown", "Ctrl+PgUp"};

QString focusName()
{
    QWidget* f = QApplication::focusWidget();
    return f ? QStringLiteral("%1 (%2)").arg(f->objectName(), QString::fromLatin1(f->metaObject()->className())) : QStringLiteral("nothing");
}

// The frame with its desktop and two documents beside it, all maximised, the desktop
// active.
struct Frame {
    std::unique_ptr<frmxt_MDI> frame;
    QWidget* desktop = nullptr;
    TabStrip* pages = nullptr;
    QList<QMdiSubWindow*> windows;  // in the order they were opened, the desktop first
    explicit Frame(const QString& mainForm, bool withDocuments = true)
    {
        pstrMainFormName = mainForm;
        frame = std::make_unique<frmxt_MDI>();
        pstrMainFormName = QStringLiteral("frmxt_Main");
        QMdiArea* mdi = frame->MdiArea();
        QMdiSubWindow* main = mdi->subWindowList().value(0);
        if (!main) return;
        windows << main;
        frame->show();
        QApplication::setActiveWindow(frame.get());
        if (!QTest::qWaitForWindowActive(frame.get())) return;
        // Opened as the menus open them, over the desktop shown maximised.
        main->showMaximized();
        for (const char* form : {"frmyw_Cgjhd_New", "frmyw_Lsxsd_New"}) {
            if (!withDocuments) break;
            QWidget* doc = OpenForm(QString::fromLatin1(form));
            if (!doc) return;
            windows << mdi->activeSubWindow();
            if (windows.back()->widget() != doc) return;
        }
        mdi->setActiveSubWindow(main);
        main->showMaximized();
        desktop = main->widget();
        pages = desktop->findChild<TabStrip*>(QStringLiteral("tabMain"));
    }
    ~Frame()
    {
        if (frame) frame->MdiArea()->closeAllSubWindows();
    }
    bool focusIn(QWidget* w) const
    {
        QWidget* f = QApplication::focusWidget();
        return f && w->isAncestorOf(f);
    }
};

// Alt+N pressed where the focus is.
void altN()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    QCoreApplication::processEvents();
}

// The menu that is open, or nullptr.
QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// Shuts the open menus as Escape does, and leaves the menu bar.
void escapeMenus()
{
    while (QMenu* m = openMenu()) QTest::keyClick(m, Qt::Key_Escape);
    if (qobject_cast<QMenuBar*>(QApplication::focusWidget())) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

// A transfer opened as the clerk opens it from the desktop where the focus is: Alt+N,
// then 调库单 → 新增 in 内部管理 by the arrows and Return.  Its window, or nullptr (a
// test failure).
QMdiSubWindow* openTransferByTheMenu(Frame& fx)
{
    altN();
    QMenu* menu = openMenu();
    if (!menu) {
        QTest::qFail(qPrintable(QStringLiteral("no menu open; the focus on ") + focusName()), __FILE__, __LINE__);
        return nullptr;
    }
    if (menu->menuAction()->text() != QStringLiteral("内部管理(&N)")) {
        QTest::qFail(qPrintable(menu->menuAction()->text() + QStringLiteral(" opened")), __FILE__, __LINE__);
        return nullptr;
    }
    for (int i = 0; i < 30 && !(menu->activeAction() && menu->activeAction()->text() == QStringLiteral("调库单")); ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Right);
    QMenu* items = openMenu();
    if (!items || items == menu || !items->activeAction() || items->activeAction()->text() != QStringLiteral("新增")) {
        QTest::qFail("调库单 → 新增 not reached", __FILE__, __LINE__);
        return nullptr;
    }
    QTest::keyClick(items, Qt::Key_Return);
    QCoreApplication::processEvents();
    QMdiSubWindow* sub = fx.frame->MdiArea()->activeSubWindow();
    auto* doc = sub ? qobject_cast<DocNewForm*>(sub->widget()) : nullptr;
    if (openMenu() || !doc || doc->objectName() != QStringLiteral("frmyw_Dkd_New") || !fx.focusIn(doc)) {
        QTest::qFail(qPrintable(QStringLiteral("no transfer in front; the focus on ") + focusName()), __FILE__, __LINE__);
        return nullptr;
    }
    return sub;
}

// The close button of a maximised sub-window's title bar, where the frame has no menu
// bar to carry it.
QPoint closeButtonOf(QMdiSubWindow& sub)
{
    QStyleOptionTitleBar opt;
    opt.initFrom(&sub);
    opt.subControls = QStyle::SC_All;
    opt.titleBarFlags = sub.windowFlags();
    opt.titleBarState = int(sub.windowState());
    opt.rect = QRect(0, 0, sub.width(), sub.style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, &sub));
    return sub.style()->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarCloseButton, &sub).center();
}

} // namespace

class TestPageKeys : public QObject {
    Q_OBJECT
private slots:
    void init() { MsgBoxResponder::Clear(); }

    // The goods and the customer windows open as the desktop opens them with the focus
    // on their first list, the category tree, where the clerk's next key is meant: Down
    // goes to the next category, Shift+F10 asks the tree for its menu (the goods window
    // opened with the focus on no list: those keys did nothing until four Tabs).  The
    // customer window's Alt+1 shows the 其它联系人 page and puts the focus on its list.
    void masterWindowsOpenOnTheirLists_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("goods") << QStringLiteral("frmyw_Sp_Syb");
        QTest::newRow("customers") << QStringLiteral("frmyw_Kh_Syb");
        QTest::newRow("suppliers") << QStringLiteral("frmyw_Gys_Syb");
    }
    void masterWindowsOpenOnTheirLists()
    {
        QFETCH(QString, form);
        testsupport::SqliteOnly("the focus does not depend on the engine");
        testsupport::ProgramFolder pf;
        everykindfx::EveryKindsGround(DbEngine::SQLite);
        everykindfx::Answers answers;
        testsupport::Exec(QStringLiteral("insert into TGyslb (GyslbId, GyslbParentId, GyslbCode, GyslbName) values (1,0,'01','厂家')"));
        Frame fx(QStringLiteral("frmxt_Main"), false);
        QVERIFY(fx.desktop);
        QWidget* w = OpenForm(form);
        QVERIFY(w);
        QCoreApplication::processEvents();
        auto* tree = w->findChild<TreeView*>(QStringLiteral("tvwSyb"));
        QVERIFY(tree);
        QVERIFY2(QApplication::focusWidget() == tree,
                 qPrintable(QStringLiteral("focus on ") + (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("nothing"))));
        if (form == QStringLiteral("frmyw_Sp_Syb")) return;
        auto* tabs = w->findChild<TabStrip*>(QStringLiteral("tabMain"));
        auto* lxr = w->findChild<VSFlexGrid*>(QStringLiteral("grdLxr"));
        QVERIFY(tabs && lxr);
        tabs->setCurrentIndex(1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::AltModifier);
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY2(QApplication::focusWidget() == lxr || lxr->isAncestorOf(QApplication::focusWidget()),
                 qPrintable(QStringLiteral("focus on ") + (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("nothing"))));
        // A new record saved from the menu's 插入: back in the window the focus is on the
        // list, its new row current, as the window system gives the activation back (it
        // went back to the menu bar, and Down and Shift+F10 did nothing).
        auto* win = qobject_cast<partnerwin::PartnerWindow*>(w);
        QVERIFY(win);
        TreeNode* node = tree->Nodes().Find(QStringLiteral("1K"));
        QVERIFY(node);
        tree->setFocus();
        tree->SetSelectedItem(node);
        win->tvwSyb_NodeClick(node);
        QWidget* frameWindow = fx.frame.get();
        SetModalRunner([&](QDialog& d) {
            if (auto* n = d.findChild<QLineEdit*>(QStringLiteral("txtNum"))) n->setText(QStringLiteral("K-FOCUS"));
            if (auto* n = d.findChild<QLineEdit*>(QStringLiteral("txtName"))) n->setText(QStringLiteral("焦点商店"));
            testsupport::LoseActivation(*frameWindow);
            if (auto* b = d.findChild<QPushButton*>(QStringLiteral("btnSave"))) b->click();
            return d.result();
        });
        // 客户 → 插入 from the window's menu: the command runs, and the menu bar, closing
        // its menu once the command has returned, takes the focus back (as it does on the
        // desktop's window system, where Alt+G, Down and Return ran it).
        win->ExecTool(QStringLiteral("tol") + win->grdList->objectName().mid(3) + QStringLiteral("Insert"));
        if (QMenuBar* bar = win->mnuMain->MenuBarWidget()) bar->setFocus(Qt::MenuBarFocusReason);
        SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
        QVERIFY2(testsupport::Num(QStringLiteral("select count(*) from T%1 where %1Num='K-FOCUS'").arg(form.mid(6, form.indexOf(u'_', 6) - 6))) == 1,
                 qPrintable(everykindfx::Boxes()));
        fx.frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fx.frame.get()));
        QCoreApplication::processEvents();
        QVERIFY2(QApplication::focusWidget() == win->grdList,
                 qPrintable(QStringLiteral("focus on ") + (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("nothing"))));
    }

    // Round every window and past the end with one key, from the desktop and from a
    // document, each press where the last one left the focus: every window in turn,
    // maximised, with the focus in it; the desktop keeps the page it showed, and the
    // window the round began in has the focus back on the control it was left on (the
    // report tree, a document's goods grid), not on the one after it.
    void roundTheWindows_data()
    {
        QTest::addColumn<QString>("keyName");
        QTest::addColumn<int>("from");
        for (const char* key : kWindowKeys)
            for (int from : {0, 2})
                QTest::addRow("%s from %s", key, from ? "a document" : "the desktop") << QString::fromLatin1(key) << from;
    }
    void roundTheWindows()
    {
        QFETCH(QString, keyName);
        QFETCH(int, from);
        testsupport::SqliteOnly("the keys do not depend on the engine; the desktop only needs a database to open");
        deskfx::Folder f(DbEngine::SQLite);
        Frame fx(QStringLiteral("frmxt_Main"));
        QVERIFY(fx.desktop && fx.pages);
        QMdiArea* mdi = fx.frame->MdiArea();
        const int n = int(fx.windows.size());
        QCOMPARE(n, 3);
        fx.pages->setCurrentIndex(4);
        int at = from;
        mdi->setActiveSubWindow(fx.windows[at]);
        QWidget* left = fx.windows[at]->widget()->findChild<QWidget*>(from ? QStringLiteral("grdMx") : QStringLiteral("tvwList"));
        QVERIFY(left && left->isVisible());
        left->setFocus();
        QCOMPARE(QApplication::focusWidget(), left);
        const Key k = keyNamed(keyName);
        for (int press = 0; press <= n; ++press) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY2(focus, qPrintable(QStringLiteral("press %1: no focus").arg(press)));
            QTest::keyClick(focus, k.key, k.mods);
            QCoreApplication::processEvents();
            at = (at + k.step + n) % n;
            QVERIFY2(mdi->activeSubWindow() == fx.windows[at],
                     qPrintable(QStringLiteral("press %1: window %2 active, %3 expected")
                                    .arg(press)
                                    .arg(fx.windows.indexOf(mdi->activeSubWindow()))
                                    .arg(at)));
            QVERIFY(fx.windows[at]->isMaximized());
            QVERIFY2(fx.focusIn(fx.windows[at]), qPrintable(QStringLiteral("press %1: the focus is on %2").arg(press).arg(focusName())));
            if (at == from)
                QVERIFY2(QApplication::focusWidget() == left || left->isAncestorOf(QApplication::focusWidget()),
                         qPrintable(QStringLiteral("press %1: back on %2, not on %3").arg(press).arg(focusName(), left->objectName())));
        }
        QCOMPARE(fx.pages->currentIndex(), 4);
    }

    // From the goods browser opened from a document, its list with the focus: the
    // window after (or before) the document, active, with the focus in it; the browser
    // stays open for the document.
    void fromTheGoodsBrowser_data()
    {
        QTest::addColumn<QString>("keyName");
        for (const char* key : kWindowKeys) QTest::newRow(key) << QString::fromLatin1(key);
    }
    void fromTheGoodsBrowser()
    {
        QFETCH(QString, keyName);
        testsupport::SqliteOnly("the keys do not depend on the engine; the desktop only needs a database to open");
        deskfx::Folder f(DbEngine::SQLite);
        Frame fx(QStringLiteral("frmxt_Main"));
        QVERIFY(fx.desktop && fx.pages);
        QMdiArea* mdi = fx.frame->MdiArea();
        const int n = int(fx.windows.size());
        const int from = 2;
        mdi->setActiveSubWindow(fx.windows[from]);
        QWidget* doc = fx.windows[from]->widget();
        PushBrowser* browser = ShowSpViewer(doc, doc->findChild<VSFlexGrid*>(QStringLiteral("grdMx")));
        QVERIFY(browser && browser->isVisible());
        QApplication::setActiveWindow(browser);
        QVERIFY(QTest::qWaitForWindowActive(browser));
        QWidget* list = browser->findChild<QWidget*>(QStringLiteral("grdSpList1"));
        QVERIFY(list && list->isVisible());
        list->setFocus();
        QCOMPARE(QApplication::focusWidget(), list);
        const Key k = keyNamed(keyName);
        QTest::keyClick(list, k.key, k.mods);
        QCoreApplication::processEvents();
        const int at = (from + k.step + n) % n;
        QVERIFY2(mdi->activeSubWindow() == fx.windows[at], qPrintable(QStringLiteral("window %1 active, %2 expected")
                                                                          .arg(fx.windows.indexOf(mdi->activeSubWindow()))
                                                                          .arg(at)));
        QVERIFY(QTest::qWaitForWindowActive(fx.frame.get()));
        QVERIFY2(fx.focusIn(fx.windows[at]), qPrintable(QStringLiteral("the focus is on %1").arg(focusName())));
        QVERIFY(browser->isVisible());
        // The round goes on from there as from any window.
        QTest::keyClick(QApplication::focusWidget(), k.key, k.mods);
        QCoreApplication::processEvents();
        QCOMPARE(mdi->activeSubWindow(), fx.windows[(at + k.step + n) % n]);
        UnloadSpViewer();
    }

    // Round all the pages and past the end with one key, pressed each time where the
    // last press left the focus: every page in turn, and the focus on the page's first
    // control.
    void roundThePages_data()
    {
        QTest::addColumn<QString>("mainForm");
        QTest::addColumn<QString>("keyName");
        for (const char* form : {"frmxt_Main", "frmxt_Main_Vanta"})
            for (const char* key : kPageKeys)
                QTest::addRow("%s %s", form, key) << QString::fromLatin1(form) << QString::fromLatin1(key);
    }
    void roundThePages()
    {
        QFETCH(QString, mainForm);
        QFETCH(QString, keyName);
        testsupport::SqliteOnly("the keys do not depend on the engine; the desktop only needs a database to open");
        deskfx::Folder f(DbEngine::SQLite);
        Frame fx(mainForm);
        QVERIFY(fx.desktop && fx.pages);
        const Key k = keyNamed(keyName);
        const int n = fx.pages->count();
        QWidget* first = fx.pages->widget(0);
        first->setFocus();
        first->nextInFocusChain()->setFocus();
        int at = fx.pages->currentIndex();
        QCOMPARE(at, 0);
        for (int press = 0; press <= n; ++press) {
            QWidget* from = QApplication::focusWidget();
            QVERIFY2(from && fx.desktop->isAncestorOf(from), qPrintable(QStringLiteral("press %1: the focus left the desktop").arg(press)));
            QTest::keyClick(from, k.key, k.mods);
            at = (at + k.step + n) % n;
            QCOMPARE(fx.pages->currentIndex(), at);
            // A page of icons alone has no control: the focus stays in the page.
            QWidget* expected = FirstTabStop(*fx.pages->currentWidget());
            while (expected && expected->focusProxy()) expected = expected->focusProxy();
            if (expected)
                QVERIFY2(QApplication::focusWidget() == expected,
                         qPrintable(QStringLiteral("page %1: the focus is on %2, not on %3").arg(at).arg(focusName(), expected->objectName())));
            else
                QVERIFY2(fx.focusIn(fx.pages->currentWidget()), qPrintable(QStringLiteral("page %1: the focus is on %2").arg(at).arg(focusName())));
        }
        // The picture desktop shows the chosen module's picture as the chosen one.
        if (auto* vanta = qobject_cast<frmxt_Main_Vanta*>(fx.desktop))
            for (int i = 0; i < n; ++i)
                QCOMPARE(frmxt_Main_Vanta::ModulePictureKey(vanta->ModuleImage(i)).endsWith(QStringLiteral("_Selected")), i == at);
    }

    // A click on a page's tab (on the picture desktop: its module's picture), which
    // takes no focus itself, leaves the focus on the desktop's window: the page keys
    // go on from there, Ctrl+PageDown to the next page and Ctrl+PageUp back.
    void pageKeysAfterAClick_data()
    {
        QTest::addColumn<QString>("mainForm");
        for (const char* form : {"frmxt_Main", "frmxt_Main_Vanta"}) QTest::newRow(form) << QString::fromLatin1(form);
    }
    void pageKeysAfterAClick()
    {
        QFETCH(QString, mainForm);
        testsupport::SqliteOnly("the keys do not depend on the engine; the desktop only needs a database to open");
        deskfx::Folder f(DbEngine::SQLite);
        Frame fx(mainForm, false);
        QVERIFY(fx.desktop && fx.pages);
        const int clicked = 0;  // the page shown, its icons with the focus
        QCOMPARE(fx.pages->currentIndex(), clicked);
        QWidget* first = FirstTabStop(*fx.pages->currentWidget());
        (first ? first : fx.pages->currentWidget())->setFocus();
        if (auto* vanta = qobject_cast<frmxt_Main_Vanta*>(fx.desktop)) {
            QLabel* picture = vanta->ModuleImage(clicked);
            QVERIFY(picture && picture->isVisible());
            QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());
        } else {
            QTabBar* tabs = fx.pages->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(clicked).center());
        }
        QCOMPARE(fx.pages->currentIndex(), clicked);
        QWidget* now = QApplication::focusWidget();
        QVERIFY2(now && (now == fx.windows[0] || fx.windows[0]->isAncestorOf(now)), qPrintable(focusName()));
        for (const char* keyName : {"Ctrl+PgDown", "Ctrl+PgUp", "Ctrl+PgUp"}) {
            const Key k = keyNamed(QString::fromLatin1(keyName));
            const int before = fx.pages->currentIndex();
            QTest::keyClick(QApplication::focusWidget(), k.key, k.mods);
            QVERIFY2(fx.pages->currentIndex() == (before + k.step + fx.pages->count()) % fx.pages->count(),
                     qPrintable(QStringLiteral("%1 from page %2 left page %3; the focus on %4")
                                    .arg(QString::fromLatin1(keyName))
                                    .arg(before)
                                    .arg(fx.pages->currentIndex())
                                    .arg(focusName())));
        }
    }

    // Every report of the tree opened by Enter on its node, as the clerk opens it with
    // the arrows and Enter, takes the keys at once: its window is the active one and the
    // focus is inside it, so its letters and arrows work without a click (the receipts
    // summary left them in the desktop behind it).  The receipts summary then runs by its
    // letter, 统计(&T).
    void everyReportOfTheTreeTakesTheKeys()
    {
        testsupport::SqliteOnly("the keys do not depend on the engine; the reports only need a database to open");
        deskfx::Folder f(DbEngine::SQLite);
        pdblCurrentCzyId = 1;
        SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
        Frame fx(QStringLiteral("frmxt_Main"));
        QVERIFY(fx.desktop && fx.pages);
        QMdiArea* mdi = fx.frame->MdiArea();
        fx.pages->setCurrentIndex(4);
        auto* tree = fx.desktop->findChild<TreeView*>(QStringLiteral("tvwList"));
        QVERIFY(tree && tree->isVisible());
        QStringList reports;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            tree->setCurrentItem(*it);
            const TreeNode* node = tree->SelectedItem();
            if (!node || !GetRptNodeInfo(*node).report || !formregistry::IsRegistered(GetRptNodeInfo(*node).formName)) continue;
            reports << node->Key();
        }
        QVERIFY(reports.size() > 100);
        QStringList lost;
        for (const QString& key : reports) {
            mdi->setActiveSubWindow(fx.windows[0]);
            tree->SetSelectedItem(tree->Nodes().Item(key));
            tree->setFocus();
            QCOMPARE(QApplication::focusWidget(), tree);
            MsgBoxResponder::Clear();
            QTest::keyClick(tree, Qt::Key_Return);
            QMdiSubWindow* opened = mdi->activeSubWindow();
            const QString form = GetRptNodeInfo(*tree->Nodes().Item(key)).formName;
            QVERIFY2(opened && opened->widget() && opened->widget()->objectName().compare(form, Qt::CaseInsensitive) == 0,
                     qPrintable(key + QStringLiteral(": not the active window")));
            if (!fx.focusIn(opened)) lost << key + QStringLiteral(" (focus on ") + focusName() + u')';
            if (key.startsWith(QLatin1String("frmtj_Cwbb_ZdsdSfkqkHztj"))) {
                // Its letter at once, from where the window put the focus.
                auto* qry = opened->widget()->findChild<QPushButton*>(QStringLiteral("btnQry"));
                QVERIFY(qry && qry->isEnabled());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
                QVERIFY2(!qry->isEnabled(), "统计 did not run");
                QVERIFY(fx.focusIn(opened));
            }
            opened->close();
        }
        SetModalRunner({});
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QStringLiteral("; "))));
    }

    // Alt+N after a document opened by it has closed, in each way a clerk closes one:
    // saved by Alt+S and closed by 退出(&U); filled and closed by 退出 unsaved; closed by
    // its close button; saved, closed, and the desktop's page tab clicked.  On a page
    // of icons each press opens 内部管理 where the page is, also right after the
    // document (the report tree's 选择报表(&N) on 统计分析 is no holder there: the
    // round the menu's press began went on past the menu to it, bringing 统计分析
    // forward, and the clerk's next arrows walked its tree).  On 统计分析 the tree comes
    // first again and the next press opens the menu, also after a report the clerk
    // opened from the tree (the round that had reached the tree went on to the menu).
    // Both desktops.
    void altNAfterADocumentCloses_data()
    {
        QTest::addColumn<QString>("mainForm");
        QTest::addColumn<bool>("reportPage");
        QTest::addColumn<QString>("close");
        for (const char* form : {"frmxt_Main", "frmxt_Main_Vanta"})
            for (bool report : {false, true})
                for (const char* close : {"saved, Alt+U", "unsaved, Alt+U", "close button", "saved, Alt+U, tab clicked",
                                          "a report from the tree"}) {
                    if (!report && QLatin1String(close) == QLatin1String("a report from the tree")) continue;
                    // The picture desktop shows no page tabs.
                    if (QLatin1String(form) == QLatin1String("frmxt_Main_Vanta") && QLatin1String(close).endsWith(QLatin1String("clicked")))
                        continue;
                    QTest::addRow("%s %s %s", form, report ? "统计分析" : "采购管理", close)
                        << QString::fromLatin1(form) << report << QString::fromLatin1(close);
                }
    }
    void altNAfterADocumentCloses()
    {
        QFETCH(QString, mainForm);
        QFETCH(bool, reportPage);
        QFETCH(QString, close);
        testsupport::SqliteOnly("the keys do not depend on the engine; the transfer only needs a database to save in");
        testsupport::ProgramFolder pf;
        everykindfx::EveryKindsGround(DbEngine::SQLite);
        everykindfx::Answers answers;
        Frame fx(mainForm, false);
        QVERIFY(fx.desktop && fx.pages);
        QMdiArea* mdi = fx.frame->MdiArea();
        auto* tree = fx.desktop->findChild<QWidget*>(QStringLiteral("tvwList"));
        QVERIFY(tree);
        int page = 0;
        if (reportPage)
            for (int i = 0; i < fx.pages->count(); ++i)
                if (fx.pages->widget(i)->isAncestorOf(tree)) page = i;
        QVERIFY(!reportPage || page > 0);
        fx.pages->setCurrentIndex(page);
        QWidget* first = FirstTabStop(*fx.pages->currentWidget());
        (first ? first : fx.pages->currentWidget())->setFocus();
        QVERIFY(fx.focusIn(fx.desktop) || QApplication::focusWidget() == fx.pages->currentWidget());

        if (reportPage) {
            altN();
            QVERIFY2(!openMenu(), "a menu opened before the tree");
            QCOMPARE(QApplication::focusWidget(), tree);
        }
        QPointer<QMdiSubWindow> sub;
        if (close == QLatin1String("a report from the tree")) {
            // The clerk walks the tree from there to its first report and opens it by
            // Return, then closes it by its close button.
            auto* reports = qobject_cast<TreeView*>(tree);
            QVERIFY(reports);
            for (int i = 0; i < 50; ++i) {
                const TreeNode* node = reports->SelectedItem();
                if (node && GetRptNodeInfo(*node).report) break;
                QTreeWidgetItem* item = reports->currentItem();
                QTest::keyClick(reports, item && item->childCount() && !item->isExpanded() ? Qt::Key_Right : Qt::Key_Down);
            }
            QTest::keyClick(reports, Qt::Key_Return);
            QCoreApplication::processEvents();
            sub = mdi->activeSubWindow();
            QVERIFY(sub && sub != fx.windows[0]);
            QVERIFY2(fx.focusIn(sub), qPrintable(focusName()));
        } else {
            sub = openTransferByTheMenu(fx);
            if (!sub) return;
        }
        auto* doc = qobject_cast<DocNewForm*>(sub->widget());
        if (doc) everykindfx::FillNewForm(*doc);
        if (close.startsWith(QLatin1String("saved"))) {
            MsgBoxResponder::Clear();  // its "成功保存！" takes Return
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
            QVERIFY2(doc && doc->IsSaved(), qPrintable(everykindfx::Boxes()));
        }
        if (close == QLatin1String("close button") || !doc) {
            sub->showMaximized();
            // The title bar lights the button the pointer comes onto, and presses that one.
            QTest::mouseMove(sub, sub->rect().center());
            QTest::mouseMove(sub, closeButtonOf(*sub));
            QTest::mouseClick(sub, Qt::LeftButton, {}, closeButtonOf(*sub));
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::AltModifier);
        }
        QCoreApplication::processEvents();
        QVERIFY2(!sub || !sub->isVisible(), "the window stayed open");
        QCOMPARE(mdi->activeSubWindow(), fx.windows[0]);
        QCOMPARE(fx.pages->currentIndex(), page);
        QVERIFY2(fx.focusIn(fx.desktop), qPrintable(focusName()));
        if (close.endsWith(QLatin1String("clicked"))) {
            QTabBar* tabs = fx.pages->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
            QCOMPARE(fx.pages->currentIndex(), page);
            QWidget* now = QApplication::focusWidget();
            QVERIFY2(now && (now == fx.windows[0] || fx.windows[0]->isAncestorOf(now)), qPrintable(focusName()));
        }

        // The letter as the page shows it.
        for (int press = 0; press < 2; ++press) {
            if (reportPage) {
                altN();
                QVERIFY2(!openMenu(), qPrintable(QStringLiteral("round %1: a menu opened before the tree").arg(press)));
                QCOMPARE(QApplication::focusWidget(), tree);
            }
            altN();
            QCOMPARE(fx.pages->currentIndex(), page);
            QMenu* again = openMenu();
            QVERIFY2(again, qPrintable(QStringLiteral("round %1: no menu open; the focus on %2").arg(press).arg(focusName())));
            QCOMPARE(again->menuAction()->text(), QStringLiteral("内部管理(&N)"));
            escapeMenus();
            QCOMPARE(fx.pages->currentIndex(), page);
        }
    }

    // Every window of the desktop's menus opened by the keys, Enter on its item (and
    // its letter, where the item has one): the window is the active one with the focus
    // inside it.
    void everyFormOfTheMenusTakesTheKeys()
    {
        testsupport::SqliteOnly("the keys do not depend on the engine; the windows only need a database to open");
        deskfx::Folder f(DbEngine::SQLite);
        pdblCurrentCzyId = 1;
        SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
        Frame fx(QStringLiteral("frmxt_Main"));
        QVERIFY(fx.desktop && fx.pages);
        QMdiArea* mdi = fx.frame->MdiArea();
        QStringList lost;
        int opened = 0;
        for (const ToolRow& row : ToolRows()) {
            if (row.kind != ToolKind::Child && row.kind != ToolKind::Opener) continue;
            for (const QString& tool : row.names) {
                QMenu* menu = nullptr;
                QAction* item = nullptr;
                for (QMenu* m : fx.desktop->findChildren<QMenu*>())
                    for (QAction* a : m->actions())
                        if (!item && a->objectName().compare(tool, Qt::CaseInsensitive) == 0 && a->isVisible() && a->isEnabled())
                            menu = m, item = a;
                if (!item) continue;
                for (bool byLetter : {false, true}) {
                    const QKeySequence letter = QKeySequence::mnemonic(item->text());
                    if (byLetter && letter.isEmpty()) continue;
                    mdi->setActiveSubWindow(fx.windows[0]);
                    fx.pages->tabBar()->setFocus();
                    MsgBoxResponder::Clear();
                    menu->popup(fx.desktop->mapToGlobal(QPoint(20, 20)));
                    QVERIFY(QTest::qWaitForWindowExposed(menu));
                    menu->setActiveAction(item);
                    if (byLetter) QTest::keyClick(menu, Qt::Key(letter[0].key()));
                    else QTest::keyClick(menu, Qt::Key_Return);
                    deskfx::CloseMenus();
                    QMdiSubWindow* sub = mdi->activeSubWindow();
                    if (!sub || fx.windows.contains(sub)) continue;  // refused, or a window of its own
                    ++opened;
                    if (!fx.focusIn(sub))
                        lost << tool + QStringLiteral(" → ") + sub->widget()->objectName() + QStringLiteral(" (focus on ") + focusName() + u')';
                    sub->close();
                    QCoreApplication::processEvents();
                }
            }
        }
        SetModalRunner({});
        QVERIFY2(opened > 30, qPrintable(QString::number(opened)));
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QStringLiteral("; "))));
    }

    // Onto 统计分析 by the page key from the page before or after it, whatever control
    // had the focus: the report tree has it, and the arrows move through its reports.
    void arrowsOnTheReportPage_data()
    {
        QTest::addColumn<QString>("keyName");
        QTest::addColumn<QString>("control");
        QTest::newRow("Ctrl+PgDown from the icons") << QStringLiteral("Ctrl+PgDown") << QString();
        QTest::newRow("Ctrl+PgDown from the page strip") << QStringLiteral("Ctrl+PgDown") << QStringLiteral("tabMain");
        QTest::newRow("Ctrl+PgUp from the icons") << QStringLiteral("Ctrl+PgUp") << QString();
    }
    void arrowsOnTheReportPage()
    {
        QFETCH(QString, keyName);
        QFETCH(QString, control);
        testsupport::SqliteOnly("the keys do not depend on the engine; the desktop only needs a database to open");
        deskfx::Folder f(DbEngine::SQLite);
        Frame fx(QStringLiteral("frmxt_Main"));
        QVERIFY(fx.desktop && fx.pages);
        const Key k = keyNamed(keyName);
        const int report = 4;
        fx.pages->setCurrentIndex(report - k.step);
        QWidget* start = control.isEmpty() ? fx.pages->currentWidget() : fx.pages->tabBar();
        start->setFocus();
        QCOMPARE(QApplication::focusWidget(), start);
        QTest::keyClick(start, k.key, k.mods);
        QCOMPARE(fx.pages->currentIndex(), report);
        auto* tree = fx.desktop->findChild<QTreeWidget*>(QStringLiteral("tvwList"));
        QVERIFY(tree);
        QVERIFY2(QApplication::focusWidget() == tree, qPrintable(focusName()));
        QTreeWidgetItem* before = tree->currentItem();
        QTest::keyClick(tree, Qt::Key_Down);
        QVERIFY(tree->currentItem());
        QVERIFY(tree->currentItem() != before);
        QTreeWidgetItem* second = tree->currentItem();
        QTest::keyClick(tree, Qt::Key_Up);
        QVERIFY(tree->currentItem() != second);
    }

    // The controls a clerk works in on the pages that are more than icons: the report
    // tree and its button, the owed lists (inside their own tab strip) and their day
    // box, the notice board's grid and buttons.  The page keys turn the desktop's pages;
    // the window keys go to the next window and leave the page as it was.
    void fromThePagesControls_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("keyName");
        const std::pair<int, const char*> controls[] = {{4, "tvwList"}, {4, "btnShowReport"}, {8, "grdYs"},
                                                        {8, "txtPfxsdJqyjsDays"}, {8, "grdYf"}, {9, "grdNote"},
                                                        {9, "btnAddNote"}, {0, "tabMain"}};
        for (const auto& [page, control] : controls) {
            for (const char* key : kPageKeys)
                QTest::addRow("%s %s", control, key) << page << QString::fromLatin1(control) << QString::fromLatin1(key);
            for (const char* key : kWindowKeys)
                QTest::addRow("%s %s", control, key) << page << QString::fromLatin1(control) << QString::fromLatin1(key);
        }
    }
    void fromThePagesControls()
    {
        QFETCH(int, page);
        QFETCH(QString, control);
        QFETCH(QString, keyName);
        testsupport::SqliteOnly("the keys do not depend on the engine; the desktop only needs a database to open");
        deskfx::Folder f(DbEngine::SQLite);
        Frame fx(QStringLiteral("frmxt_Main"));
        QVERIFY(fx.desktop && fx.pages);
        fx.pages->setCurrentIndex(page);
        QWidget* w = fx.desktop->findChild<QWidget*>(control);
        QVERIFY(w);
        if (control == QLatin1String("grdYf")) fx.desktop->findChild<TabStrip*>(QStringLiteral("tabQry"))->setCurrentIndex(1);
        if (control == QLatin1String("tabMain")) w = fx.pages->tabBar();
        QVERIFY2(w->isVisible(), qPrintable(control));
        w->setFocus();
        QCOMPARE(QApplication::focusWidget(), w);
        const Key k = keyNamed(keyName);
        QTest::keyClick(w, k.key, k.mods);
        QMdiArea* mdi = fx.frame->MdiArea();
        if (keyName.startsWith(QLatin1String("Ctrl+Pg"))) {
            QCOMPARE(fx.pages->currentIndex(), (page + k.step + fx.pages->count()) % fx.pages->count());
            QCOMPARE(mdi->activeSubWindow(), fx.windows[0]);
            QVERIFY(fx.focusIn(fx.desktop));
        } else {
            QCOMPARE(fx.pages->currentIndex(), page);
            QCOMPARE(mdi->activeSubWindow(), fx.windows[k.step > 0 ? 1 : 2]);
            QVERIFY2(fx.focusIn(mdi->activeSubWindow()), qPrintable(focusName()));
        }
    }
};

TVRN_TEST_MAIN(TestPageKeys)
#include "tst_pagekeys.moc"

