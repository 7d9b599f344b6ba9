// The quantity calculator opened from a document line as a clerk opens it, by a
// double-click on its quantity cell or from the keyboard (F4, Alt+Down, as a combo box
// opens its list): the line's own editor never stays open under the pop-up
// nor writes the old quantity back, the counts typed come back into every package cell
// of the line at once, and the next opening shows them.
#include "cgjhdfixture.h"
#include "documents/cgjhd/frmyw_Cgjhd_New.h"
#include "popups/frmpop_SlCalc.h"
#include <QApplication>
#include <QLineEdit>
#include <memory>

using namespace cgjhdfx;

namespace {
// What a clerk reads on the line: quantity, expression and note.
QStringList LineCells(const DocNewForm& f, int row)
{
    return {Cell(f, row, "CgjhdMxSl"), Cell(f, row, "CgjhdMxPackage"), Cell(f, row, "CgjhdMxPackageNote")};
}

// The counts the calculator's grid shows, row by row, as "name=count".
QStringList Counts(const frmpop_SlCalc& c)
{
    QStringList out;
    const VSFlexGrid& g = *c.grdPackage;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        const QModelIndex ix = g.model()->index(r - g.FixedRows(), g.ColIndex("Bs"));
        out << g.TextMatrix(r, g.ColIndex("PackageName")) + "=" + g.model()->data(ix, Qt::DisplayRole).toString();
    }
    return out;
}

// Opens the cell's button: a double-click on it, or its key on it as the current cell.
void OpenCell(VSFlexGrid& g, int row, int col, const QString& how)
{
    g.ShowCell(row, col);
    if (how == QStringLiteral("double-click")) {
        const QRect cell = g.visualRect(g.model()->index(row - g.FixedRows(), col));
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, cell.center());
        return;
    }
    g.Select(row, col);
    if (how == QStringLiteral("F4")) QTest::keyClick(&g, Qt::Key_F4);
    else QTest::keyClick(&g, Qt::Key_Down, Qt::AltModifier);
}
} // namespace

class TestLineSlCalc : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    void init() { m_folder = std::make_unique<testsupport::ProgramFolder>(); }
    void cleanup()
    {
        SetModalRunner({});
        m_folder.reset();
    }

    void openedQuantity_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("how");
        for (DbEngine e : testsupport::Engines())
            for (const char* how : {"double-click", "F4", "Alt+Down"})
                QTest::newRow(qPrintable(QString::fromLatin1(how) + u'/' + testsupport::EngineName(e))) << int(e) << QString::fromLatin1(how);
    }
    void openedQuantity()
    {
        QFETCH(QString, how);
        FillFixture();
        Exec("insert into TSpPackage (SpPackageId, SpPackageSpId, SpPackageName, SpPackageRate, SpPackageVisible) "
             "values (71, 11, '箱', 12, ?)",
             {int(GetBolAsInt(true))});
        auto f = Make<frmyw_Cgjhd_New>("frmyw_Cgjhd_New");
        QVERIFY(f);
        ChooseAll(*f);
        f->resize(1200, 600);
        f->show();
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        VSFlexGrid& g = *f->grdMx;
        QVERIFY(static_cast<SpLineTarget&>(*f).InitRowById(11, f->BlankRow()));
        const int row = f->FirstLineRow();
        QCOMPARE(LineCells(*f, row), (QStringList{"1", "0*1", "1瓶"}));
        const int slCol = Col(*f, "CgjhdMxSl");
        g.setFocus();
        QStringList lineEdits;
        connect(&g, &VSFlexGrid::AfterEdit, this, [&](int r, int c) { lineEdits << g.ColKey(c) + "=" + g.TextMatrix(r, c); });

        // Each opening: what the calculator and the line show once it has the focus, then
        // the operator's keys.
        QStringList shownCounts, lineWhileOpen;
        bool lineEditing = true;
        std::function<void(frmpop_SlCalc&)> keys;
        Operator op;
        op.act = [&](QDialog& d) {
            auto& c = *qobject_cast<frmpop_SlCalc*>(&d);
            c.show();
            QApplication::setActiveWindow(&c);
            QVERIFY(QTest::qWaitForWindowActive(&c));
            QCoreApplication::processEvents();
            shownCounts = Counts(c);
            lineWhileOpen = LineCells(*f, row);
            lineEditing = g.IsEditing();
            keys(c);
        };
        auto typeCount = [](frmpop_SlCalc& c, const QString& digits) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus == c.grdPackage);
            QTest::keyClick(focus, digits.at(0).toLatin1());
            auto* ed = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(ed);
            QTest::keyClicks(ed, digits.mid(1));
            // One Enter: the count goes in and the calculator confirms with it.
            QTest::keyClick(ed, Qt::Key_Return);
            QCoreApplication::processEvents();  // what the modal loop runs before it returns
            QVERIFY(c.isHidden());
            QCOMPARE(c.result(), int(QDialog::Accepted));
        };

        // Two cartons typed into the first row; the bottle stays.
        keys = [&](frmpop_SlCalc& c) { typeCount(c, "2"); };
        OpenCell(g, row, slCol, how);
        QCOMPARE(op.shown, QStringList{"frmpop_SlCalc"});
        QCOMPARE(shownCounts, (QStringList{"箱=0", "瓶=1"}));
        QVERIFY(!lineEditing);  // no editor of the line under the pop-up
        QCOMPARE(lineWhileOpen, (QStringList{"1", "0*1", "1瓶"}));
        // At once, before any further event, and still after the events that follow.
        const QStringList two{"25", "71*2+0*1", "2箱+1瓶(1箱=12瓶)"};
        QCOMPARE(LineCells(*f, row), two);
        QVERIFY(!g.IsEditing());
        QCoreApplication::processEvents();
        QCOMPARE(LineCells(*f, row), two);
        QCOMPARE(g.model()->data(g.model()->index(row - g.FixedRows(), Col(*f, "CgjhdMxPackageNote"))).toString(), two[2]);

        // Opened again: the new counts; fifteen bottles in place of the one, more than a
        // carton holds, as the clerk counted them.
        g.SetCol(slCol);
        keys = [&](frmpop_SlCalc& c) {
            c.grdPackage->SetRow(c.grdPackage->FixedRows() + 1);
            typeCount(c, "15");
        };
        OpenCell(g, row, slCol, how);
        QCOMPARE(op.shown, (QStringList{"frmpop_SlCalc", "frmpop_SlCalc"}));
        QCOMPARE(shownCounts, (QStringList{"箱=2", "瓶=1"}));
        QVERIFY(!lineEditing);
        QCOMPARE(lineWhileOpen, two);
        const QStringList more{"39", "71*2+0*15", "2箱+15瓶(1箱=12瓶)"};
        QCOMPARE(LineCells(*f, row), more);
        QCoreApplication::processEvents();
        QCOMPARE(LineCells(*f, row), more);

        // Closed by Escape: the line keeps its figures and its counts; no editor of the
        // line writes its quantity back and splits it into cartons anew.
        g.SetCol(slCol);
        keys = [&](frmpop_SlCalc& c) { QTest::keyClick(c.grdPackage, Qt::Key_Escape); };
        OpenCell(g, row, slCol, how);
        QCOMPARE(shownCounts, (QStringList{"箱=2", "瓶=15"}));
        QCoreApplication::processEvents();
        QCOMPARE(LineCells(*f, row), more);
        QVERIFY(!g.IsEditing());
        // The line's own quantity cell was never committed behind the pop-ups' backs.
        QCOMPARE(lineEdits, QStringList{});
    }
};

TVRN_TEST_MAIN(TestLineSlCalc)
#include "tst_lineslcalc.moc"
