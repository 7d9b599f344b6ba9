// The flow arrows of the icon desktop: stored in TArrow of the configuration store,
// added and deleted through the desktop's pop-up tools, laid out anew by the reset of
// a page; TArrow is made at start-up in a store of an earlier build.
#include "../start/startfixture.h"
#include "deskfixture.h"
#include "platform/listview.h"
#include "records/tabledef.h"
#include "shell/desktoparrows.h"
#include "shell/frmxt_Main.h"
#include "start/startup.h"
#include "platform/widgets.h"
#include <QtTest>

using deskfx::ArrowRows;

namespace {
// Top comes before left. {"A3", 1, 2} is the third arrow added, one item height down and two item
// widths to the right.
struct Place {
    QString item;  // icon key or "A<n>"
    double top;    // in item heights
    double left;   // in item widths
};
using Places = QList<Place>;
} // namespace
// Lets QtTest carry the list in a data column. The macro has to stand outside any namespace, which
// is why the unnamed one is closed before it.
Q_DECLARE_METATYPE(Places)

class TestArrows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::SqliteOnly("the arrows live in the workstation's configuration store (SQLite)"); }
    // Runs before each test and each data row, so the checks for no messages at the end of a test
    // see that test's messages only.
    void init() { MsgBoxResponder::Clear(); }

    void formulas()
    {
        // Stands in for the desktop: L, W, H and T of Cgdd give 100, 1440, 1230 and 7, all
        // different, so a mixed-up letter changes the result. Other names give 0.
        auto v = [](const QString& name, QChar f) -> double {
            if (name == QStringLiteral("Cgdd")) return f == u'L' ? 100 : f == u'W' ? 1440 : f == u'H' ? 1230 : 7;
            return 0;
        };
        QCOMPARE(EvalLayoutFormula(QStringLiteral("0"), v), 0.0);
        QCOMPARE(EvalLayoutFormula(QStringLiteral("Cgdd.L + Cgdd.W"), v), 1540.0);
        QCOMPARE(EvalLayoutFormula(QStringLiteral("1.5 * Cgdd.H"), v), 1845.0);
        QCOMPARE(EvalLayoutFormula(QStringLiteral("Cgdd.L + 0.5 * Cgdd.W"), v), 820.0);
        // Multiplication goes before addition: 1.5 * 1230 = 1845, plus 7 is 1852. Reckoning from
        // left to right would give 8.5 * 1230 = 10455.
        QCOMPARE(EvalLayoutFormula(QStringLiteral("Cgdd.T + 1.5 * Cgdd.H"), v), 1852.0);
        QCOMPARE(ArrowTypeName(8), QStringLiteral("BottomRightArrow"));
        // Code 8 still has a name, and 9 gives an empty string rather than an error.
        QCOMPARE(ArrowTypeName(9), QString());
        // The tool name is given in capitals, and IsArrowKey below accepts a small first letter,
        // so both are matched without regard to case.
        QCOMPARE(ArrowCodeOfTool(QStringLiteral("MNUADDARROWTOPLEFT")), 5);
        QCOMPARE(ArrowIdOfKey(QStringLiteral("Arrow_17")), 17L);
        QVERIFY(IsArrowKey(QStringLiteral("arrow_3")));
        QVERIFY(!IsArrowKey(QStringLiteral("Cgdd")));
    }

    // Follows arrows through their whole life: added, stored, loaded by a second window, deleted.
    // The numbers of items rest on seven function icons on page 2 and two on page 5.
    void addDeleteAndLoad()
    {
        deskfx::Folder f(DbEngine::SQLite);
        deskfx::ArrangedDesktop();
        {
            // The inner block ends the first window before the next one is built, so what the
            // second shows can come only from the store.
            frmxt_Main w;
            w.tabMain->SetSelectedIndex(2);
            // The tool works on the selected tab, so page 2 is chosen first; the row's
            // ArrowListviewIndex is checked against it below.
            w.abrPopMenu_ToolClick(QStringLiteral("MNUADDARROWUP"));
            ListView* lvw = w.lvwMain(2);
            // Seven function icons and the new arrow. ItemAt() counts from 1, so the arrow, added
            // last, is item 8.
            QCOMPARE(lvw->Count(), 8);
            ListItem* a = lvw->ItemAt(8);
            QVERIFY(IsArrowKey(a->Key()));
            QCOMPARE(a->Text(), QString());
            QCOMPARE(a->Icon(), QStringLiteral("UpArrow"));
            const long id = ArrowIdOfKey(a->Key());
            RecordsetPtr rs = GetRecordSetFromCfgDB(QStringLiteral("select * from TArrow where ArrowId=") + QString::number(id));
            QVERIFY(rs && !rs->IsEOF());
            QCOMPARE(conv::ToText(rs->Value(QStringLiteral("ArrowType"))), QStringLiteral("UpArrow"));
            QCOMPARE(conv::ToLong(rs->Value(QStringLiteral("ArrowListviewIndex"))), 2);
            // A second one on page 5 through the routine itself.
            const QString k5 = w.AddArrow(5, 8);
            // AddArrow() takes the page as an argument, so page 5 gets its arrow while tab 2 stays
            // selected.
            QVERIFY(w.lvwMain(5)->Find(k5));
            QCOMPARE(ArrowRows(), 2L);
            // The window unloads: the arrows keep their places.
            a->SetLeft(4500);
            // Called directly to store the places; the value read back below is the one just set
            // on the item.
            w.Form_Unload();
            QCOMPARE(GetCfgParaValue(QStringLiteral("frmxt_Main_lvwMain_2_Item_") + a->Key() + QStringLiteral("_Left")),
                     QStringLiteral("4500"));
        }
        // A new window shows the stored arrows on their pages, in their places.
        frmxt_Main w;
        QCOMPARE(w.lvwMain(2)->Count(), 8);
        ListItem* a = w.lvwMain(2)->ItemAt(8);
        QCOMPARE(a->Left(), 4500.0f);
        QCOMPARE(w.lvwMain(5)->Count(), 3);

        // Deleting through popDelArrow: the item selected by the right click.
        w.tabMain->SetSelectedIndex(2);
        // The delete tool acts on the selected item of the selected page, so both are set before
        // it is called.
        w.lvwMain(2)->SetSelectedItem(a);
        // The key is copied first, because the item leaves the list with the deletion and must not
        // be used after it.
        const QString key = a->Key();
        w.abrPopMenu_ToolClick(QStringLiteral("mnuDelArrow"));
        QVERIFY(!w.lvwMain(2)->Find(key));
        QCOMPARE(ArrowRows(2), 0L);
        // Its places stay behind.
        QCOMPARE(GetCfgParaValue(QStringLiteral("frmxt_Main_lvwMain_2_Item_") + key + QStringLiteral("_Left")), QStringLiteral("4500"));
        // mnuDelArrow over a function icon deletes nothing.
        w.lvwMain(2)->SetSelectedItem(w.lvwMain(2)->ItemAt(1));
        w.abrPopMenu_ToolClick(QStringLiteral("mnuDelArrow"));
        QCOMPARE(w.lvwMain(2)->Count(), 7);

        // An arrow whose row is gone still leaves the page.
        const QString k5 = w.lvwMain(5)->ItemAt(3)->Key();
        // Empties the whole table, so the arrow on page 5 is still shown but has no row. Deleting
        // it must then succeed without a message.
        QVERIFY(ExecSql4CfgDB(QStringLiteral("delete from TArrow")));
        w.DelArrow(5, k5);
        QVERIFY(!w.lvwMain(5)->Find(k5));
        QCOMPARE(w.lvwMain(5)->Count(), 2);
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // The table is dropped after the window is built, so the failure comes from adding and not
    // from loading.
    void failingStore()
    {
        deskfx::Folder f(DbEngine::SQLite);
        deskfx::ArrangedDesktop();
        frmxt_Main w;
        // The store loses its table: no item is added, the failure is told once.
        QVERIFY(ExecSql4CfgDB(QStringLiteral("drop table TArrow")));
        MsgBoxResponder::Clear();
        // An empty key is how AddArrow() reports failure. The page keeps its five function icons,
        // so an item is not left behind without a row.
        QCOMPARE(w.AddArrow(0, 4), QString());
        QCOMPARE(w.lvwMain(0)->Count(), 5);
        QCOMPARE(int(MsgBoxResponder::Records().size()), 1);
        // A window built now shows no arrows.
        MsgBoxResponder::Clear();
        frmxt_Main w2;
        QCOMPARE(w2.lvwMain(0)->Count(), 5);
    }

    // The places are written out by hand, apart from PageLayout(), so a changed layout must be
    // changed here too. A1, A2 and so on number the arrows in the order the reset adds them. Page
    // 4 is left out, as a reset there does nothing.
    void reset_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<Places>("places");
        QTest::newRow("purchasing") << 0
                                    << Places{{"Cgdd", 0, 0},    {"A1", 0, 1},      {"Cgjhd", 0, 2}, {"A2", 0, 3},
                                              {"Cgjhjsd", 0, 4}, {"A3", 1, 2},      {"Cgthd", 2, 2}, {"A4", 2, 3},
                                              {"Cgthjsd", 2, 4}};
        // Half steps let the flow branch: from Xsdd at (1, 2), A2 at (0, 2.5) leads up and A6 at
        // (2, 2.5) leads down.
        QTest::newRow("sales") << 1
                               << Places{{"Xsbjd", 1, 0},   {"A1", 1, 1},      {"Xsdd", 1, 2},    {"A2", 0, 2.5},
                                         {"Pfxsd", 0, 3.5}, {"A3", 0, 4.5},    {"Pfxsjsd", 0, 5.5}, {"A4", 1, 4},
                                         {"Pfthd", 1, 5},   {"A5", 1, 6},      {"Pfthjsd", 1, 7}, {"A6", 2, 2.5},
                                         {"Lsxsd", 2, 3.5}, {"A7", 2, 4.5},    {"Lsthd", 2, 5.5}};
        // A page without arrows in its layout: after the reset it must hold none, not even the
        // operator's own.
        QTest::newRow("internal") << 2
                                  << Places{{"Spcld", 0, 0}, {"Spzzd", 1.5, 0}, {"Qtjcd", 0, 1.5}, {"Qtccd", 1.5, 1.5},
                                            {"Dkd", 0, 3},   {"Tjd", 1.5, 3},   {"Pd", 0, 4.5}};
        QTest::newRow("finance") << 3
                                 << Places{{"Pfxsjsd", 0, 0}, {"Pfthjsd", 1.5, 0}, {"Cgjhjsd", 0, 1.5}, {"Cgthjsd", 1.5, 1.5},
                                           {"Qtszd", 0, 3}};
        QTest::newRow("other") << 5 << Places{{"QtgnKc", 0, 0}, {"QtgnCrm", 0, 1.5}};
        QTest::newRow("master data") << 6
                                     << Places{{"Ck", 0, 0},     {"Sp", 0, 1.5},     {"Tjyy", 0, 3},    {"Yhfs", 0, 4.5},
                                               {"Gys", 1.5, 0},  {"Kh", 1.5, 1.5},   {"Qtjcyy", 1.5, 3}, {"Qtccyy", 1.5, 4.5},
                                               {"Ywy", 3, 0},    {"Szxm", 3, 1.5},   {"Zffs", 3, 3},    {"Jsfs", 3, 4.5}};
        QTest::newRow("system") << 7
                                << Places{{"Czy", 0, 0},      {"GsInfo", 0, 1.5},   {"Printer", 0, 3}, {"Szqc", 1.5, 0},
                                          {"Hospital", 1.5, 1.5}, {"DbMng", 1.5, 3}};
    }
    void reset()
    {
        QFETCH(int, page);
        QFETCH(Places, places);
        deskfx::Folder f(DbEngine::SQLite);
        deskfx::ArrangedDesktop();
        frmxt_Main w;
        w.tabMain->SetSelectedIndex(page);
        // An arrow of the operator's own goes with the reset.
        const QString own = w.AddArrow(short(page), 3);
        // Three resets in a row must end like one. Each has to remove the arrows of the round
        // before, or their number would grow.
        for (int round = 0; round < 3; ++round) w.abrPopMenu_ToolClick(QStringLiteral("mnuAddArrowRedraw"));
        ListView* lvw = w.lvwMain(page);
        QVERIFY(!own.isEmpty());
        // No layout uses the left arrow: the operator's one is gone.
        for (int i = 1; i <= lvw->Count(); ++i) QVERIFY(lvw->ItemAt(i)->Icon() != QStringLiteral("LeftArrow"));
        const double W = lvw->ItemWidth(), H = lvw->ItemHeight();
        // Gathers the arrow keys in list order, which is the order of adding. The ids are not
        // known beforehand, so A3 is looked up as arrows[2].
        QStringList arrows;
        for (int i = 1; i <= lvw->Count(); ++i)
            if (IsArrowKey(lvw->ItemAt(i)->Key())) arrows << lvw->ItemAt(i)->Key();
        int arrowCount = 0;
        // Adds 1 for each name of two characters beginning with A. The single digit is enough for
        // the seven arrows of the longest layout.
        for (const Place& p : places) arrowCount += p.item.startsWith(u'A') && p.item.size() == 2;
        QCOMPARE(arrows.size(), arrowCount);
        QCOMPARE(ArrowRows(page), long(arrowCount));
        // The count over all pages equals that of this page, so the reset has left no arrow rows
        // elsewhere.
        QCOMPARE(ArrowRows(), long(arrowCount));
        QCOMPARE(lvw->Count(), int(places.size()));
        for (const Place& p : places) {
            const bool isArrow = p.item.startsWith(u'A') && p.item.size() == 2;
            ListItem* it = isArrow ? lvw->Find(arrows[p.item.mid(1).toInt() - 1]) : lvw->Find(p.item);
            QVERIFY2(it, qPrintable(p.item));
            QCOMPARE(it->Top(), float(p.top * H));
            QCOMPARE(it->Left(), float(p.left * W));
            // The new layout is stored at once.
            QCOMPARE(conv::Val(GetCfgParaValue(QStringLiteral("frmxt_Main_lvwMain_%1_Item_%2_Left").arg(page).arg(it->Key()))),
                     double(it->Left()));
        }
        // The arrows were added in the layout's order with the layout's types.
        for (const LayoutStep& s : PageLayout(page))
            if (s.arrowCode) QCOMPARE(lvw->Find(arrows[s.item.mid(1).toInt() - 1])->Icon(), ArrowTypeName(s.arrowCode));
    }

    void resetOnTheReportPageDoesNothing()
    {
        deskfx::Folder f(DbEngine::SQLite);
        deskfx::ArrangedDesktop();
        frmxt_Main w;
        const QString a = w.AddArrow(4, 1);
        // No layout puts the first icon at 777, so a reset that strayed to page 0 would move it
        // and be noticed.
        w.lvwMain(0)->ItemAt(1)->SetLeft(777);
        // The reset is tried on three tabs in turn; none of them may change the arrow on page 4 or
        // the icon on page 0.
        for (int tab : {4, 8, 9}) {
            w.tabMain->SetSelectedIndex(tab);
            w.abrPopMenu_ToolClick(QStringLiteral("mnuAddArrowRedraw"));
        }
        QVERIFY(w.lvwMain(4)->Find(a));
        QCOMPARE(ArrowRows(4), 1L);
        QCOMPARE(w.lvwMain(0)->ItemAt(1)->Left(), 777.0f);
        QCOMPARE(ArrowRows(), 1L);
    }

    void olderStoreGetsTheTable()
    {
        testsupport::ProgramFolder pf;
        startfx::MakeFolder(pf.Path(), 0);
        {
            // The block closes this connection before the start-up opens the same store.
            Connection c;
            startfx::OpenFile(c, pf.Path() + QStringLiteral("SYS/Config.sys"));
            c.Execute(QStringLiteral("drop table TArrow"));
        }
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        QVERIFY(start.CheckNameAndInstance());
        // PrepareSettings() follows the name check, as at a real start. The table must exist once
        // both have succeeded, and the operator is told nothing.
        QVERIFY(start.PrepareSettings());
        QVERIFY(TableIsExistInCfgDb(QStringLiteral("TArrow")));
        QVERIFY(MsgBoxResponder::Records().empty());
    }
};

TVRN_TEST_MAIN(TestArrows)
#include "tst_arrows.moc"
