// What the operator does with a list grid: picking rows, sorting by a header click,
// the mouse-up that pops a menu, check-box cells and id lists.
#include "testsupport.h"
#include "platform/vsgrid.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace {
// A goods list: marker, name, a number column, a flag and a supplier id list.
void makeList(VSFlexGrid& g, int rows)
{
    g.DefineColumns({{"Fix", "", 300, 30},
                     {"SpName", "名称", 1500, 15},
                     {"SpKcSl", "库存", 900, 15, false, flex::flexDTDouble},
                     {"SpVisible", "在售", 600, 0, false, flex::flexDTBoolean},
                     {"SpMainGysId", "主供应商", 1500, 0}});
    g.SetFixedCols(1);
    g.SetRows(1 + rows);
    for (int r = 1; r <= rows; ++r) {
        g.SetTextMatrix(r, 1, QStringLiteral("货%1").arg(r));
        g.SetRowData(r, r);
    }
    g.resize(600, 400);
}
QPoint cellCenter(const VSFlexGrid& g, int row, int col)
{
    return g.visualRect(g.model()->index(row - g.FixedRows(), col)).center();
}
} // namespace

class TestVsGridOperator : public QObject {
    Q_OBJECT
private slots:
    // In list-box mode the operator picks several whole rows; they are reported top to
    // bottom whatever the order of the clicks.  Setting the row from code picks it alone.
    void listBoxRowsTopToBottom()
    {
        VSFlexGrid g(nullptr, "grdSp");
        makeList(g, 6);
        g.SetSelectionMode(flex::flexSelectionListBox);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellCenter(g, 5, 1));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ControlModifier, cellCenter(g, 2, 2));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ControlModifier, cellCenter(g, 6, 1));
        QCOMPARE(g.SelectedRows(), 3);
        QCOMPARE(g.SelectedRow(0), 2);
        QCOMPARE(g.SelectedRow(1), 5);
        QCOMPARE(g.SelectedRow(2), 6);
        QCOMPARE(g.SelectedRow(3), -1);
        QCOMPARE(g.Row(), 6);
        QVERIFY(g.IsSelected(2));
        QVERIFY(!g.IsSelected(3));
        // Whole rows: every cell of a picked row is selected.
        QVERIFY(g.selectionModel()->isRowSelected(1, QModelIndex()));
        g.SetIsSelected(5, false);
        g.SetIsSelected(1, true);
        QCOMPARE(g.SelectedRows(), 3);
        QCOMPARE(g.SelectedRow(0), 1);
        QCOMPARE(g.SelectedRow(1), 2);
        QCOMPARE(g.SelectedRow(2), 6);
        g.SetRow(3);
        QCOMPARE(g.SelectedRows(), 1);
        QCOMPARE(g.SelectedRow(0), 3);
    }

    // Selection by row selects the whole row of a clicked cell; the free mode selects one
    // cell and reports the current row as the selected one.
    void byRowAndFreeSelection()
    {
        VSFlexGrid g;
        makeList(g, 4);
        g.SetSelectionMode(flex::flexSelectionByRow);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cellCenter(g, 3, 2));
        QVERIFY(g.selectionModel()->isRowSelected(2, QModelIndex()));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ControlModifier, cellCenter(g, 1, 2));
        QCOMPARE(g.SelectedRows(), 1);  // one row at a time
        QCOMPARE(g.SelectedRow(0), 1);
        g.SetRow(4);
        QVERIFY(g.selectionModel()->isRowSelected(3, QModelIndex()));
        g.SetSelectionMode(flex::flexSelectionFree);
        g.Select(2, 1);
        QVERIFY(!g.selectionModel()->isRowSelected(1, QModelIndex()));
        QCOMPARE(g.SelectedRows(), 1);
        QCOMPARE(g.SelectedRow(0), 2);
    }

    // With the explorer bar's sort, a header click sorts by that column, numbers as
    // numbers, rows with their data; another click turns the order; the sort mark shows
    // it; AfterSort names the column and the order.
    void headerClickSorts()
    {
        VSFlexGrid g;
        makeList(g, 4);
        const QStringList stock{"10", "9", "100", "9.5"};
        for (int r = 1; r <= 4; ++r) g.SetTextMatrix(r, 2, stock[r - 1]);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QHeaderView* h = g.horizontalHeader();
        const QPoint header(h->sectionViewportPosition(2) + h->sectionSize(2) / 2, h->height() / 2);
        QSignalSpy sorted(&g, &VSFlexGrid::AfterSort);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, header);
        QCOMPARE(sorted.size(), 0);  // no explorer bar: a header click does not sort
        QCOMPARE(g.TextMatrix(1, 2), QStringLiteral("10"));

        g.SetExplorerBar(flex::flexExSortShow);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, header);
        QCOMPARE(sorted.size(), 1);
        QCOMPARE(sorted.at(0).at(0).toInt(), 2);
        QCOMPARE(sorted.at(0).at(1).toInt(), flex::flexSortGenericAscending);
        QStringList now;
        for (int r = 1; r <= 4; ++r) now << g.TextMatrix(r, 2);
        QCOMPARE(now, (QStringList{"9", "9.5", "10", "100"}));
        QCOMPARE(g.TextMatrix(1, 1), QStringLiteral("货2"));
        QCOMPARE(g.RowData(1).toInt(), 2);
        QVERIFY(h->isSortIndicatorShown());
        QCOMPARE(h->sortIndicatorSection(), 2);
        QCOMPARE(h->sortIndicatorOrder(), Qt::AscendingOrder);

        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, header);
        QCOMPARE(sorted.size(), 2);
        QCOMPARE(sorted.at(1).at(1).toInt(), flex::flexSortGenericDescending);
        QCOMPARE(g.TextMatrix(1, 2), QStringLiteral("100"));
        QCOMPARE(g.RowData(1).toInt(), 3);
        QCOMPARE(h->sortIndicatorOrder(), Qt::DescendingOrder);
        // Another column starts upward again.
        const QPoint nameHeader(h->sectionViewportPosition(1) + h->sectionSize(1) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, nameHeader);
        QCOMPARE(sorted.at(2).at(0).toInt(), 1);
        QCOMPARE(sorted.at(2).at(1).toInt(), flex::flexSortGenericAscending);
        QCOMPARE(g.TextMatrix(1, 1), QStringLiteral("货1"));
        QCOMPARE(h->sortIndicatorSection(), 1);
    }

    // The mouse-up reports the button, the shift keys and the point in twips; the right
    // button leaves the current row, so the pop-up acts on the rows as they were.
    void mouseUpKeepsTheRowOnTheRightButton()
    {
        VSFlexGrid g;
        makeList(g, 4);
        g.SetSelectionMode(flex::flexSelectionListBox);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.Select(2, 1);
        QSignalSpy ups(&g, &VSFlexGrid::MouseUp);
        const QPoint p = cellCenter(g, 4, 2);
        QTest::mouseClick(g.viewport(), Qt::RightButton, Qt::ControlModifier, p);
        QCOMPARE(ups.size(), 1);
        QCOMPARE(ups.at(0).at(0).toInt(), 2);
        QCOMPARE(ups.at(0).at(1).toInt(), 2);
        const QPoint inGrid = g.viewport()->mapTo(&g, p);
        QCOMPARE(ups.at(0).at(2).toInt(), inGrid.x() * 15);
        QCOMPARE(ups.at(0).at(3).toInt(), inGrid.y() * 15);
        QCOMPARE(g.Row(), 2);
        QCOMPARE(g.SelectedRows(), 1);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, p);
        QCOMPARE(ups.size(), 2);
        QCOMPARE(ups.at(1).at(0).toInt(), 1);
        QCOMPARE(g.Row(), 4);
    }

    // A check-box cell shows its text as a box; the operator's tick goes through the
    // edit events with the new state as the edit text, and BeforeEdit can refuse it.
    void checkBoxCells()
    {
        VSFlexGrid g;
        makeList(g, 3);
        g.SetTextMatrix(1, 3, "True");
        g.SetTextMatrix(2, 3, "0");
        g.SetTextMatrix(3, 3, "-1");
        QAbstractItemModel* m = g.model();
        auto ix = [&](int row) { return m->index(row - 1, 3); };
        QCOMPARE(m->data(ix(1), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(m->data(ix(2), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(g.CellChecked(3, 3));
        QCOMPARE(m->data(ix(1), Qt::DisplayRole).toString(), QString());
        QVERIFY(m->flags(ix(1)) & Qt::ItemIsUserCheckable);
        QVERIFY(!m->data(m->index(0, 2), Qt::CheckStateRole).isValid());  // other columns have no box

        QStringList events;
        bool refuse = false;
        connect(&g, &VSFlexGrid::BeforeEdit, this, [&](int r, int c, bool& cancel) {
            events << QStringLiteral("before %1,%2 was %3").arg(r).arg(c).arg(g.TextMatrix(r, c));
            cancel = refuse;
        });
        connect(&g, &VSFlexGrid::ValidateEdit, this, [&](int, int, bool&) { events << "validate " + g.EditText(); });
        connect(&g, &VSFlexGrid::AfterEdit, this, [&](int r, int c) { events << "after " + g.TextMatrix(r, c); });
        QVERIFY(m->setData(ix(2), Qt::Checked, Qt::CheckStateRole));  // what a click on the box does
        QCOMPARE(events, (QStringList{"before 2,3 was 0", "validate 1", "after 1"}));
        QVERIFY(g.CellChecked(2, 3));
        refuse = true;
        QVERIFY(!m->setData(ix(1), Qt::Unchecked, Qt::CheckStateRole));
        QVERIFY(g.CellChecked(1, 3));
        QCOMPARE(g.TextMatrix(1, 3), QStringLiteral("True"));
        refuse = false;
        // No line editor opens on a box, and a grid that is not editable takes no tick.
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.Select(1, 3);
        g.EditCell();
        QVERIFY(!g.IsEditing());
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(ix(1)).topRight() - QPoint(3, -3));
        QVERIFY(!g.IsEditing());
        // A real click on the box of row 2 clears it.
        events.clear();
        QStyleOptionViewItem opt;
        opt.initFrom(g.viewport());
        opt.rect = g.visualRect(ix(2));
        opt.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = g.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, &g);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, box.center());
        QVERIFY(!g.CellChecked(2, 3));
        QCOMPARE(events, (QStringList{"before 2,3 was 1", "validate 0", "after 0"}));
        g.SetEditable(flex::flexEDNone);
        QVERIFY(!(m->flags(ix(3)) & Qt::ItemIsUserCheckable));
        QVERIFY(!m->setData(ix(3), Qt::Unchecked, Qt::CheckStateRole));
        QVERIFY(g.CellChecked(3, 3));
        g.SetCellChecked(3, 3, false);
        QVERIFY(!g.CellChecked(3, 3));
    }

    // An id list shows the item text and stores the id; the editor offers the texts and
    // writes back the chosen item's id.
    void idListsShowTextStoreId()
    {
        VSFlexGrid g;
        makeList(g, 3);
        g.SetColComboList(4, "#0;无|#3;供应商甲|#12;供应商乙");
        g.SetTextMatrix(1, 4, "3");
        g.SetTextMatrix(2, 4, "0");
        g.SetTextMatrix(3, 4, "99");  // an id the list does not hold shows as it is
        QAbstractItemModel* m = g.model();
        QCOMPARE(m->data(m->index(0, 4), Qt::DisplayRole).toString(), QStringLiteral("供应商甲"));
        QCOMPARE(m->data(m->index(1, 4), Qt::DisplayRole).toString(), QStringLiteral("无"));
        QCOMPARE(m->data(m->index(2, 4), Qt::DisplayRole).toString(), QStringLiteral("99"));
        QCOMPARE(g.TextDisplay(1, 4), QStringLiteral("供应商甲"));
        QCOMPARE(g.TextMatrix(1, 4), QStringLiteral("3"));
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.Select(1, 4);
        g.EditCell();
        QVERIFY(g.IsEditing());
        auto* cbo = g.viewport()->findChild<QComboBox*>();
        QVERIFY(cbo);
        QCOMPARE(cbo->count(), 3);
        QCOMPARE(cbo->currentText(), QStringLiteral("供应商甲"));
        QSignalSpy after(&g, &VSFlexGrid::AfterEdit);
        cbo->setCurrentIndex(2);
        g.itemDelegate()->setModelData(cbo, m, m->index(0, 4));
        QCOMPARE(g.TextMatrix(1, 4), QStringLiteral("12"));
        QCOMPARE(g.TextDisplay(1, 4), QStringLiteral("供应商乙"));
        QCOMPARE(after.size(), 1);
        // A plain list keeps storing the text.
        g.SetColComboList(4, "甲|乙");
        g.SetTextMatrix(2, 4, "乙");
        QCOMPARE(g.TextDisplay(2, 4), QStringLiteral("乙"));
    }

    // A figure column is as wide as its widest figure, whatever width was set: a figure
    // set into a cell, a fill with the drawing off, a narrower width set afterwards (a
    // saved layout) all leave it whole; the set width stays the column's own and holds
    // when it is wider.  A text column keeps its width and cuts its text.
    void figureColumnsShowTheWholeFigure()
    {
        VSFlexGrid g;
        makeList(g, 3);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const int margin = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1) + 1;
        const QFontMetrics fm(g.font());
        auto whole = [&](int row, int col) {
            return fm.elidedText(g.TextMatrix(row, col), Qt::ElideRight, g.columnWidth(col) - margin) == g.TextMatrix(row, col);
        };
        const QString big = QStringLiteral("345669654.33");
        g.SetTextMatrix(2, 2, big);
        QVERIFY(whole(2, 2));
        QCOMPARE(g.ColWidth(2), 900);
        g.SetColWidth(2, 300);
        QVERIFY(whole(2, 2));
        QCOMPARE(g.ColWidth(2), 300);
        g.SetColWidth(2, 6000);
        QCOMPARE(g.columnWidth(2), 6000 / 15);
        g.SetColWidth(2, 900);
        g.SetRedraw(false);
        g.SetTextMatrix(3, 2, QStringLiteral("-12345678901234.5678"));
        g.SetRedraw(true);
        QVERIFY(whole(3, 2));
        QVERIFY(whole(2, 2));
        // The text column is the set width.
        g.SetTextMatrix(1, 1, QString(40, u'货'));
        QCOMPARE(g.columnWidth(1), 1500 / 15);
        QVERIFY(!whole(1, 1));
    }

    // The cell editor's Enter is committed by the view once the key has passed; a grid
    // that commits it at once (CommitEdit), or whose AfterEdit fills its rows anew, has
    // closed that editor by then.  Qt is not asked to close it again.
    void editorClosedOnceAfterEnter()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("closeEditor called with an editor that does not belong")));
        VSFlexGrid g;
        makeList(g, 3);
        g.SetRows(4);
        g.show();
        QApplication::setActiveWindow(&g);
        QVERIFY(QTest::qWaitForWindowActive(&g));
        connect(&g, &VSFlexGrid::KeyDownEvent, &g, [&g](int key, int) {
            if (key == Qt::Key_Return) g.CommitEdit();
        });
        int edits = 0;
        connect(&g, &VSFlexGrid::AfterEdit, &g, [&g, &edits](int, int) {
            ++edits;
            g.SetRedraw(false);  // the rows filled anew
            g.SetRows(g.Rows() + 1);
            g.SetRedraw(true);
        });
        g.setFocus();
        g.Select(1, 1);
        for (const char* typed : {"a", "b"}) {
            QTest::keyClicks(&g, QString::fromLatin1(typed));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        g.Select(2, 1);
        QTest::keyClicks(&g, QStringLiteral("c"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        QVERIFY(edits >= 3);
        QVERIFY(!g.IsEditing() || g.viewport()->findChild<QLineEdit*>());
    }
};

TVRN_TEST_MAIN(TestVsGridOperator)
#include "tst_vsgrid_operator.moc"
