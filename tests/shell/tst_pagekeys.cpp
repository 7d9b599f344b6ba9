// The main windows' pages by keyboard, in the program's frame with a document list
// open beside the desktop (the frame's own window keys are there to compete): Ctrl+Tab
// and Ctrl+PageDown go to the next page, Ctrl+Shift+Tab and Ctrl+PageUp to the one
// before, round past the ends, from whatever control of a page has the focus; the
// focus goes along into the page shown, so the next press goes on from there.
#include "dbfixture.h"
#include "deskfixture.h"
#include "platform/formregistry.h"
#include "platform/widgets.h"
#include "shell/frmxt_MDI.h"
#include "shell/frmxt_Main.h"
#include "shell/frmxt_Main_Vanta.h"
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>
#include <memory>

namespace {

struct PageKey {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int step;
};

// The keys as X delivers them: Shift with Tab comes as Backtab.
const PageKey kNext = {Qt::Key_Tab, Qt::ControlModifier, 1};
const PageKey kPrev = {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1};
const PageKey kPageDown = {Qt::Key_PageDown, Qt::ControlModifier, 1};
const PageKey kPageUp = {Qt::Key_PageUp, Qt::ControlModifier, -1};

PageKey pageKey(const QString& name)
{
    if (name == QLatin1String("Ctrl+Tab")) return kNext;
    if (name == QLatin1String("Ctrl+Shift+Tab")) return kPrev;
    if (name == QLatin1String("Ctrl+PgDown")) return kPageDown;
    return kPageUp;
}

// The frame with its desktop and a document list beside it, the desktop active.
struct Frame {
    std::unique_ptr<frmxt_MDI> frame;
    QWidget* desktop = nullptr;
    TabStrip* pages = nullptr;
    explicit Frame(const QString& mainForm)
    {
        pstrMainFormName = mainForm;
        frame = std::make_unique<frmxt_MDI>();
        pstrMainFormName = QStringLiteral("frmxt_Main");
        QMdiArea* mdi = frame->MdiArea();
        QMdiSubWindow* main = mdi->subWindowList().value(0);
        if (!main) return;
        desktop = main->widget();
        pages = desktop->findChild<TabStrip*>(QStringLiteral("tabMain"));
        if (QWidget* list = formregistry::Create(QStringLiteral("frmyw_Cgjhd_View"))) mdi->addSubWindow(list)->show();
        frame->show();
        QApplication::setActiveWindow(frame.get());
        if (!QTest::qWaitForWindowActive(frame.get())) desktop = nullptr;
        mdi->setActiveSubWindow(main);
        main->showMaximized();
    }
    ~Frame()
    {
        if (frame) frame->MdiArea()->closeAllSubWindows();
    }
    bool focusInDesktop() const
    {
        QWidget* f = QApplication::focusWidget();
        return f && desktop->isAncestorOf(f);
    }
};

} // namespace

class TestPageKeys : public QObject {
    Q_OBJECT
private slots:
    void init() { MsgBoxResponder::Clear(); }

    // Round all the pages and past the end with one key, pressed each time where the
    // last press left the focus: every page in turn, and the focus in the page shown.
    void roundThePages_data()
    {
        QTest::addColumn<QString>("mainForm");
        QTest::addColumn<QString>("keyName");
        for (const char* form : {"frmxt_Main", "frmxt_Main_Vanta"})
            for (const char* key : {"Ctrl+Tab", "Ctrl+Shift+Tab", "Ctrl+PgDown", "Ctrl+PgUp"})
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
        const PageKey k = pageKey(keyName);
        const int n = fx.pages->count();
        QWidget* first = fx.pages->widget(0);
        first->setFocus();
        QVERIFY(first->focusWidget() || first->nextInFocusChain());
        first->nextInFocusChain()->setFocus();
        int at = fx.pages->currentIndex();
        QCOMPARE(at, 0);
        for (int press = 0; press <= n; ++press) {
            QWidget* from = QApplication::focusWidget();
            QVERIFY2(from && fx.desktop->isAncestorOf(from), qPrintable(QStringLiteral("press %1: the focus left the desktop").arg(press)));
            QTest::keyClick(from, k.key, k.mods);
            at = (at + k.step + n) % n;
            QCOMPARE(fx.pages->currentIndex(), at);
            QVERIFY2(fx.pages->currentWidget()->isAncestorOf(QApplication::focusWidget()),
                     qPrintable(QStringLiteral("page %1: the focus is on %2").arg(at).arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("nothing"))));
        }
        // The picture desktop shows the chosen module's picture as the chosen one.
        if (auto* vanta = qobject_cast<frmxt_Main_Vanta*>(fx.desktop))
            for (int i = 0; i < n; ++i)
                QCOMPARE(frmxt_Main_Vanta::ModulePictureKey(vanta->ModuleImage(i)).endsWith(QStringLiteral("_Selected")), i == at);
    }

    // The controls a clerk works in on the pages that are more than icons: the report
    // tree and its button, the owed lists (inside their own tab strip) and their day
    // box, the notice board's grid and buttons.
    void fromThePagesControls_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("keyName");
        const std::pair<int, const char*> controls[] = {{4, "tvwList"}, {4, "btnShowReport"}, {8, "grdYs"},
                                                        {8, "txtPfxsdJqyjsDays"}, {8, "grdYf"}, {9, "grdNote"},
                                                        {9, "btnAddNote"}, {0, "tabMain"}};
        for (const auto& [page, control] : controls)
            for (const char* key : {"Ctrl+Tab", "Ctrl+Shift+Tab", "Ctrl+PgDown", "Ctrl+PgUp"})
                QTest::addRow("%s %s", control, key) << page << QString::fromLatin1(control) << QString::fromLatin1(key);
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
        const PageKey k = pageKey(keyName);
        QTest::keyClick(w, k.key, k.mods);
        QCOMPARE(fx.pages->currentIndex(), (page + k.step + fx.pages->count()) % fx.pages->count());
        QVERIFY(fx.focusInDesktop());
    }
};

QTEST_MAIN(TestPageKeys)
#include "tst_pagekeys.moc"
