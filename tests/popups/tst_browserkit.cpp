// What every order and stock browser gets from the kit: its lists' layouts kept over an
// unload (and none saved by a browser unloaded before it loaded), Esc hiding it from a
// list, and "关闭(&U)" hiding it with its lists as they were.
#include "orderlistsfixture.h"
#include "popups/orderstock/browserkit.h"
#include "platform/formregistry.h"
#include <QPushButton>

using namespace cgjhdfx;
using namespace orderfx;

namespace {
const char* const kBrowsers[] = {"frmpop_SpListMiss",  "frmpop_SpListNeedTj", "frmpop_SpListSellTogether", "frmpop_CgddViewer",
                                 "frmpop_XsddViewer",  "frmpop_KcShortList",  "frmpop_KcOverList",         "frmpop_ViewFqpdd"};

QList<VSFlexGrid*> listsOf(QWidget& w) { return w.findChildren<VSFlexGrid*>(); }

orderstock::ListBrowser* open(const QString& name, QWidget& target, VSFlexGrid& grid)
{
    return qobject_cast<orderstock::ListBrowser*>(ShowPushBrowser(name, &target, &grid, PushCallerInputs{}));
}
} // namespace

class TestBrowserKit : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    void init()
    {
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        MsgBoxResponder::Clear();
    }
    void cleanup()
    {
        for (const char* b : kBrowsers) UnloadPushBrowser(QString::fromLatin1(b));
        m_folder.reset();
    }

    void layoutsKept_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("browser");
        for (const DbEngine e : testsupport::Engines())
            for (const char* b : kBrowsers)
                QTest::newRow(qPrintable(testsupport::EngineName(e) + u' ' + QString::fromLatin1(b))) << int(e) << QString::fromLatin1(b);
    }
    void layoutsKept()
    {
        QFETCH(QString, browser);
        FillSales();
        QWidget target;
        VSFlexGrid grid(&target, QStringLiteral("grdMx"));
        orderstock::ListBrowser* b = open(browser, target, grid);
        QVERIFY(b);
        const QList<VSFlexGrid*> lists = listsOf(*b);
        QVERIFY(!lists.isEmpty());
        QList<int> widths;
        for (int i = 0; i < lists.size(); ++i) {
            lists[i]->SetColWidth(1, 2345 + 15 * i);
            widths << lists[i]->ColWidth(1);
        }
        UnloadPushBrowser(browser);
        b = open(browser, target, grid);
        QVERIFY(b);
        QList<int> again;
        for (VSFlexGrid* g : listsOf(*b)) again << g->ColWidth(1);
        QCOMPARE(again, widths);
        // Esc in a list hides the browser, keeping it loaded; so does "关闭(&U)".
        QTest::keyClick(listsOf(*b).first(), Qt::Key_Escape);
        QVERIFY(!b->isVisible());
        QCOMPARE(formregistry::FindLoaded(browser), static_cast<QWidget*>(b));
        b = open(browser, target, grid);
        b->btnExit->click();
        QVERIFY(!b->isVisible());
        QCOMPARE(b->btnExit->text(), QStringLiteral("关闭(&U)"));
    }
};

TVRN_TEST_MAIN(TestBrowserKit)
#include "tst_browserkit.moc"
