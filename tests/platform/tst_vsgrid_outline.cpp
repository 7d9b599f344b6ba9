// The grid's outline: node rows and their children, collapsing hides exactly the rows
// beneath a node (also nested ones), rows added and removed keep their levels, and a
// click on a node's button in the outline column toggles it.
#include "platform/vsgrid.h"
#include "testsupport.h"
#include <QMouseEvent>

namespace {
// Rows 1..6: A (0), a1 (1), a2 (1), B (0), b1 (1), b11 (2); a plain row 7.
void outline(VSFlexGrid& g)
{
    g.DefineColumns({{"Fix", "", 300, 30}, {"Name", "名称", 2400, 15}, {"Mobile", "手机", 1500, 15}});
    g.SetFixedCols(1);
    const char* names[] = {"A", "a1", "a2", "B", "b1", "b11", "plain"};
    const int levels[] = {0, 1, 1, 0, 1, 2, -1};
    for (int i = 0; i < 7; ++i) {
        g.AddItem(QStringLiteral("\t") + QLatin1String(names[i]));
        if (levels[i] >= 0) g.SetRowOutlineLevel(i + 1, levels[i]);
    }
    g.SetOutlineBar(flex::flexOutlineBarComplete);
    g.SetOutlineCol(1);
}

QString hidden(const VSFlexGrid& g)
{
    QString s;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) s += g.isRowHidden(r - g.FixedRows()) ? u'h' : u'.';
    return s;
}
} // namespace

class TestVsgridOutline : public QObject {
    Q_OBJECT
private slots:
    void levelsAndCollapse()
    {
        VSFlexGrid g;
        outline(g);
        QCOMPARE(g.RowOutlineLevel(2), 1);
        QVERIFY(g.IsSubtotal(1) && !g.IsSubtotal(7));
        QVERIFY(g.HasOutlineChildren(1) && !g.HasOutlineChildren(2) && g.HasOutlineChildren(5));
        QVERIFY(g.HasOutlineChildren(6));  // the plain row beneath b11 is its detail row
        g.SetIsCollapsed(1, true);
        QCOMPARE(hidden(g), QStringLiteral(".hh...."));
        // The plain row beneath b11 is a detail row and goes with it.
        g.SetIsCollapsed(4, true);
        QCOMPARE(hidden(g), QStringLiteral(".hh.hhh"));
        g.SetIsCollapsed(4, false);
        g.SetIsCollapsed(5, true);
        QCOMPARE(hidden(g), QStringLiteral(".hh..hh"));
        QVERIFY(g.RowHiddenByOutline(6) && g.RowHiddenByOutline(7) && !g.RowHiddenByOutline(5));
        g.SetIsCollapsed(1, false);
        QCOMPARE(hidden(g), QStringLiteral(".....hh"));
        // A row that is no node cannot collapse.
        g.SetIsCollapsed(7, true);
        QVERIFY(!g.IsCollapsed(7));
    }

    void rowsMove()
    {
        VSFlexGrid g;
        outline(g);
        g.SetIsCollapsed(1, true);
        g.RemoveItem(2);  // a1
        QCOMPARE(g.TextMatrix(2, 1), QStringLiteral("a2"));
        QCOMPARE(g.RowOutlineLevel(2), 1);
        QCOMPARE(hidden(g), QStringLiteral(".h...."));
        g.AddItem(QStringLiteral("\tnew"), 2);
        QCOMPARE(g.RowOutlineLevel(2), -1);  // a plain row is a detail row of the node above
        QCOMPARE(hidden(g), QStringLiteral(".hh...."));
        g.SetRows(g.FixedRows());
        g.AddItem(QStringLiteral("\tx"));
        QCOMPARE(g.RowOutlineLevel(1), -1);
    }

    void buttonClick()
    {
        VSFlexGrid g;
        outline(g);
        g.resize(400, 300);
        g.show();
        QCoreApplication::processEvents();
        const QRect cell = g.visualRect(g.model()->index(0, 1));
        const QPoint button(cell.left() + 8, cell.center().y());
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, button);
        QVERIFY(g.IsCollapsed(1));
        QCOMPARE(hidden(g), QStringLiteral(".hh...."));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, button);
        QVERIFY(!g.IsCollapsed(1));
        // A click on the text selects as ever and toggles nothing.
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 60, cell.center().y()));
        QVERIFY(!g.IsCollapsed(1));
        QCOMPARE(g.Row(), 1);
    }
};

TVRN_TEST_MAIN(TestVsgridOutline)
#include "tst_vsgrid_outline.moc"
