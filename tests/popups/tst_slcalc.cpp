// The quantity calculator: the package rows loaded from the line's expression, typed
// counts, and the total, expression and notes it hands back.
#include "goods2fixture.h"
#include "popups/frmpop_SlCalc.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace popfx;

namespace {
// Enters a count as a user would: makes the cell current, opens its editor, replaces the whole
// text and ends with Enter. The editor is looked up through the model, whose rows leave out the
// fixed heading rows, so grid row 1 under one heading row is model row 0. False means that the
// cell opened no line edit; a count the form refuses afterwards still gives true.
bool typeIntoCell(VSFlexGrid& g, int row, int col, const QString& text)
{
    g.Select(row, col);
    g.EditCell();
    auto* ed = qobject_cast<QLineEdit*>(g.indexWidget(g.model()->index(row - g.FixedRows(), col)));
    if (!ed) return false;
    ed->setText(text);
    QTest::keyClick(ed, Qt::Key_Return);
    QCoreApplication::processEvents();
    return true;
}
// Returns the grid row with the heading rows counted, as Select and TextMatrix take it. The first
// match wins; -1 means the package is not listed.
int rowOf(const VSFlexGrid& g, const QString& name)
{
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        if (g.TextMatrix(r, g.ColIndex("PackageName")) == name) return r;
    return -1;
}
} // namespace

// Most tests fill a form through open() and read its public members; the last two go through
// RunSlCalc as a caller does, with an Operator working the dialog. An expression is a sum of
// id*count entries. In the expected values id 0 is the standard unit 瓶, 1 is 箱 at 12 瓶, 2 is the
// hidden package at 6, 3 is 件 at 1 and 4 is 半瓶 at 0.5.
class TestSlCalc : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_pf;
    void load()
    {
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        FillFixture();
        Trade();
    }
    // The inputs are set before Init(), which builds the rows from them. The default quantity 99
    // differs from what the expressions of rows_data come to (the first gives 2 * 12 + 3 = 27), so
    // a label reading 99 shows the passed quantity and not a sum.
    void open(frmpop_SlCalc& c, long sp, const QString& expr, bool onlyVisible, double sl = 99)
    {
        c.mlngSpId = sp;
        c.mdblSl = sl;
        c.mstrUnit = "瓶";
        c.mstrPackage = expr;
        c.mblnOnlyLoadVisiblePackage = onlyVisible;
        c.Init();
    }

private slots:
    void init() { MsgBoxResponder::Clear(); }
    void cleanup() { m_pf.reset(); }

    void rows_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("onlyVisible");
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("counts");
        QTest::addColumn<QStringList>("notes");
        for (DbEngine e : testsupport::Engines()) {
            const QString en = testsupport::EngineName(e) + ": ";
            // 1*2 sets 箱 to 2 and the later 1*9 is ignored, as the first entry of an id wins. 2*1
            // names the hidden package, which has no row here, so its count is lost.
            QTest::newRow(qPrintable(en + "visible only, first of two equal ids"))
                << int(e) << true << "1*2+0*3+1*9+2*1" << QStringList{"箱", "件", "瓶", "半瓶", "小样"}
                << QStringList{"2", "0", "3", "0", "0"}
                << QStringList{"1箱=12瓶", "1件=1瓶", "标准单位", "1半瓶=0.5瓶", "1小样=0.1瓶"};
            // With hidden packages loaded too, 2*1 finds its row, and 4*3 puts 3 on 半瓶.
            QTest::newRow(qPrintable(en + "every package"))
                << int(e) << false << "2*1+4*3" << QStringList{"箱", "隐藏", "件", "瓶", "半瓶", "小样"}
                << QStringList{"0", "1", "0", "0", "3", "0"}
                << QStringList{"1箱=12瓶", "1隐藏=6瓶", "1件=1瓶", "标准单位", "1半瓶=0.5瓶", "1小样=0.1瓶"};
            // An entry without a star sets no count, so every row starts at 0, the standard unit
            // included.
            QTest::newRow(qPrintable(en + "empty expression, entry without star"))
                << int(e) << true << "7" << QStringList{"箱", "件", "瓶", "半瓶", "小样"}
                << QStringList{"0", "0", "0", "0", "0"}
                << QStringList{"1箱=12瓶", "1件=1瓶", "标准单位", "1半瓶=0.5瓶", "1小样=0.1瓶"};
        }
    }
    void rows()
    {
        QFETCH(bool, onlyVisible);
        QFETCH(QString, expr);
        load();
        frmpop_SlCalc c;
        open(c, 11, expr, onlyVisible);
        QTEST(Column(*c.grdPackage, "PackageName"), "names");
        QTEST(Column(*c.grdPackage, "Bs"), "counts");
        QTEST(Column(*c.grdPackage, "RateNote"), "notes");
        QCOMPARE(c.lblSl->text(), QStringLiteral("99"));  // the caller's quantity until the first edit
        // The first package's count cell is current after Init(), so typing can start there.
        QCOMPARE(c.grdPackage->Row(), 1);
        QCOMPARE(c.grdPackage->ColKey(c.grdPackage->Col()), QStringLiteral("Bs"));
    }

    void notOfferedPackageDropsOut_data() { testsupport::AddEngineRows(); }
    void notOfferedPackageDropsOut()
    {
        load();
        frmpop_SlCalc c;
        // Package 2 is hidden and 77 is not among the rows, so neither adds to the total nor comes
        // back in the expression: 2 * 12 + 3 = 27.
        open(c, 11, "1*2+0*3+2*5+77*4", true);
        c.btnOk->click();
        QVERIFY(!c.mblnIsCancel);
        QCOMPARE(c.mdblSl, 27.0);
        QCOMPARE(c.mstrPackage, QStringLiteral("1*2+0*3"));
        QCOMPARE(c.mstrPackageLeftNote, QStringLiteral("2箱+3瓶"));
        // The right note explains only packages with a count, and the standard unit needs no rate.
        // The full note is the left one with the right one in brackets.
        QCOMPARE(c.mstrPackageRightNote, QStringLiteral("1箱=12瓶"));
        QCOMPARE(c.mstrPackageNote, QStringLiteral("2箱+3瓶(1箱=12瓶)"));
    }

    void typedCounts_data() { testsupport::AddEngineRows(); }
    void typedCounts()
    {
        load();
        frmpop_SlCalc c;
        // Starts at 2 * 12 + 3 = 27. The counts typed below build on each other, so their order
        // matters for every total.
        open(c, 11, "1*2+0*3", true);
        c.show();
        VSFlexGrid& g = *c.grdPackage;
        const int bs = g.ColIndex("Bs");
        // Only the count column can be edited.
        g.Select(rowOf(g, "件"), g.ColIndex("Sl"));
        g.EditCell();
        // No editor may have opened on the product column. The 1 taken off is the heading row,
        // which the model does not count.
        QVERIFY(!g.indexWidget(g.model()->index(rowOf(g, "件") - 1, g.ColIndex("Sl"))));
        QVERIFY(typeIntoCell(g, rowOf(g, "件"), bs, QStringLiteral("１２")));  // full-width digits
        QCOMPARE(g.TextMatrix(rowOf(g, "件"), bs), QStringLiteral("12"));
        QCOMPARE(g.TextMatrix(rowOf(g, "件"), g.ColIndex("Sl")), QStringLiteral("12"));
        // 12 件 at a rate of 1 add 12 to 27.
        QCOMPARE(c.lblSl->text(), QStringLiteral("39"));
        // No figure at all: refused in one box, the count kept.
        const QString kept = g.TextMatrix(rowOf(g, "瓶"), bs);
        // Cleared so that the single record expected below can only come from this entry.
        MsgBoxResponder::Clear();
        QVERIFY(typeIntoCell(g, rowOf(g, "瓶"), bs, "12abc"));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(g.TextMatrix(rowOf(g, "瓶"), bs), kept);
        MsgBoxResponder::Clear();
        QVERIFY(typeIntoCell(g, rowOf(g, "瓶"), bs, "0"));
        QCOMPARE(g.TextMatrix(rowOf(g, "瓶"), bs), QStringLiteral("0"));
        QVERIFY(typeIntoCell(g, rowOf(g, "半瓶"), bs, "-1.5"));
        // Taking the 3 瓶 away leaves 36, and -1.5 * 0.5 takes off another 0.75. Negative counts
        // are accepted.
        QCOMPARE(c.lblSl->text(), QStringLiteral("35.25"));
        // A count whose product rounds to 0 counts nowhere.
        QVERIFY(typeIntoCell(g, rowOf(g, "小样"), bs, "0.0000000001"));
        c.Ok();
        QCOMPARE(c.mdblSl, 35.25);
        // Entries follow the order of the rows, and those with a product of 0 are left out: 瓶 at 0
        // and the tiny 小样 count. A negative count keeps its sign behind the plus.
        QCOMPARE(c.mstrPackage, QStringLiteral("1*2+3*12+4*-1.5"));
        QCOMPARE(c.mstrPackageLeftNote, QStringLiteral("2箱+12件+-1.5半瓶"));
        QCOMPARE(c.mstrPackageRightNote, QStringLiteral("1箱=12瓶;1件=1瓶;1半瓶=0.5瓶"));
    }

    void allZeroAndNoPackages_data() { testsupport::AddEngineRows(); }
    void allZeroAndNoPackages()
    {
        load();
        frmpop_SlCalc c;
        // The caller's quantity 5 does not survive: Ok() adds up the rows, and they are all 0. The
        // expression then is 0*0 and not empty, and the note names the standard unit without
        // brackets.
        open(c, 11, "", true, 5);
        c.Ok();
        QCOMPARE(c.mdblSl, 0.0);
        QCOMPARE(c.mstrPackage, QStringLiteral("0*0"));
        QCOMPARE(c.mstrPackageLeftNote, QStringLiteral("0瓶"));
        QCOMPARE(c.mstrPackageNote, QStringLiteral("0瓶"));
        QCOMPARE(c.mstrPackageRightNote, QString());
        frmpop_SlCalc d;
        // Goods 12 offers no package, so the standard unit is its only row and 0*5 comes to 5.
        open(d, 12, "0*5", true, 5);
        QCOMPARE(Column(*d.grdPackage, "PackageName"), QStringList{"瓶"});
        d.Ok();
        QCOMPARE(d.mdblSl, 5.0);
        QCOMPARE(d.mstrPackage, QStringLiteral("0*5"));
    }

    void callerSide_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("confirmed");
        for (DbEngine e : testsupport::Engines())
            for (auto [a, c] : {std::pair{"enter in grid", true}, {"ok button", true}, {"escape in grid", false},
                                {"escape on ok button", false}, {"cancel button", false}})
                QTest::newRow(qPrintable(testsupport::EngineName(e) + ": " + a)) << int(e) << QString::fromLatin1(a) << c;
    }
    void callerSide()
    {
        QFETCH(QString, action);
        QFETCH(bool, confirmed);
        load();
        LineForm line;
        line.grdMx->SetRow(1);
        Operator op;
        // Runs on the dialog that RunSlCalc puts up, so the operator must be set before that call.
        // Each branch ends the dialog in its own way.
        op.act = [&](QDialog& d) {
            auto& c = *qobject_cast<frmpop_SlCalc*>(&d);
            if (action == "enter in grid") QTest::keyClick(c.grdPackage, Qt::Key_Return);
            else if (action == "ok button") c.btnOk->click();
            else if (action == "escape in grid") QTest::keyClick(c.grdPackage, Qt::Key_Escape);
            else if (action == "escape on ok button") QTest::keyClick(c.btnOk, Qt::Key_Escape);
            else c.btnCancel->click();
        };
        // The expression makes 3 * 12 + 4 = 40, the same as the quantity passed in, so 40 is
        // expected either way. It is the note that tells the outcomes apart: a cancelled run
        // leaves it empty.
        SlCalcLine l{11, 40, "瓶", "1*3+0*4", true};
        QCOMPARE(RunSlCalc(line.grdMx, l), confirmed);
        QCOMPARE(op.shown, QStringList{"frmpop_SlCalc"});
        QCOMPARE(l.dblSl, confirmed ? 40.0 : 40.0);
        QCOMPARE(l.strPackageNote, confirmed ? QStringLiteral("3箱+4瓶(1箱=12瓶)") : QString());
        QVERIFY(!formregistry::FindLoaded("frmpop_SlCalc"));
    }

    // Opened on a line, the calculator has its count cell current with the focus: the
    // first digit typed goes into it, no click needed, and the Enter that ends it
    // confirms with the new count in every result.
    void countCellTakesKeysAtOnce_data() { testsupport::AddEngineRows(); }
    void countCellTakesKeysAtOnce()
    {
        load();
        LineForm line;
        line.grdMx->SetRow(1);
        Operator op;
        QString typed;
        bool focused = false, onCount = false;
        // What is seen inside the dialog is kept in the outer variables and checked after
        // RunSlCalc returns, because a failing QVERIFY in here only leaves the lambda.
        op.act = [&](QDialog& d) {
            auto& c = *qobject_cast<frmpop_SlCalc*>(&d);
            c.show();
            QApplication::setActiveWindow(&c);
            // QApplication::focusWidget() gives a widget only while a window of the program is
            // active.
            QVERIFY(QTest::qWaitForWindowActive(&c));
            QWidget* focus = QApplication::focusWidget();
            focused = focus == c.grdPackage || c.grdPackage->isAncestorOf(focus);
            onCount = c.grdPackage->Col() == c.grdPackage->ColIndex("Bs");
            QTest::keyClick(focus ? focus : c.grdPackage, Qt::Key_2);
            QCoreApplication::processEvents();
            // The digit should have opened the cell's editor and moved the focus into it; without
            // an editor typed stays empty and the check below fails.
            auto* ed = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (!ed) return;
            typed = ed->text();
            // One Enter ends the count and confirms with it.
            QTest::keyClick(ed, Qt::Key_Return);
            QCoreApplication::processEvents();  // what the modal loop runs before it returns
        };
        SlCalcLine l{11, 40, "瓶", "1*3+0*4", true};
        QVERIFY(RunSlCalc(line.grdMx, l));
        QVERIFY(focused);
        QVERIFY(onCount);
        QCOMPARE(typed, QStringLiteral("2"));
        // The typed 2 replaces the 3 and is not appended to it: 2 * 12 + 4 = 28.
        QCOMPARE(l.dblSl, 28.0);
        QCOMPARE(l.strPackage, QStringLiteral("1*2+0*4"));
        QCOMPARE(l.strPackageNote, QStringLiteral("2箱+4瓶(1箱=12瓶)"));
    }
};

TVRN_TEST_MAIN(TestSlCalc)
#include "tst_slcalc.moc"
