#include "testsupport.h"
#include "gridshot.h"
#include "platform/vsgrid.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "typing.h"
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>
#include <QScrollBar>
#include <QSignalSpy>
#include <functional>

namespace {
void makeGrid(VSFlexGrid& g)
{
    g.DefineColumns({{"Fix", "", 300, 30}, {"SpName", "名称", 1500, 15}, {"PfxsdMxSl", "数量", 900, 0},
                     {"RowState", "", 0, 30, true}});
}
// A line grid as a document's: the marker column, two read-only goods columns with a
// cell button, then the barcode (the first input column), name, quantity.
void lineGrid(VSFlexGrid& g)
{
    g.DefineColumns({{"Fix", "", 300, 30},        {"SpCode", "类别码", 1005, 15}, {"SpPicture", "图片", 960, 15},
                     {"SpTm", "条形码", 1620, 0}, {"SpName", "名称", 2535, 15},   {"Sl", "数量", 960, 0},
                     {"RowState", "", 0, 30, true}});
    g.SetFixedCols(1);
    g.SetRowHeightMin(350);
    g.SetSelectionMode(flex::flexSelectionByRow);
    g.SetRows(3);
    g.SetTextMatrix(1, 1, QStringLiteral("01-001"));
    g.SetTextMatrix(1, 4, QStringLiteral("矿泉水"));
}
int colourDistance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}
} // namespace

class TestVsGrid : public QObject {
    Q_OBJECT
private slots:
    void keysWidthsAndMoves()
    {
        VSFlexGrid g(nullptr, "grdMx");
        makeGrid(g);
        QCOMPARE(g.Cols(), 4);
        QCOMPARE(g.ColIndex("spname"), 1);
        QCOMPARE(g.ColIndex("SPNAME"), 1);
        QCOMPARE(g.ColIndex("Nope"), -1);
        QCOMPARE(g.ColIndex(""), -1);
        QCOMPARE(g.TextMatrix(0, 2), QStringLiteral("数量"));
        QCOMPARE(g.model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("数量"));
        // Width in twips, shown at 15 per pixel; hiding keeps the width.
        g.SetColWidth(1, 1800);
        QCOMPARE(g.columnWidth(1), 120);
        g.SetColHidden(1, true);
        QVERIFY(g.isColumnHidden(1));
        QCOMPARE(g.ColWidth(1), 1800);
        g.SetColHidden(1, false);
        QCOMPARE(g.columnWidth(1), 120);
        // Moving a column carries its cells and properties; the others keep their order.
        g.SetRows(3);
        g.SetTextMatrix(1, 2, "5");
        g.SetColPosition(2, 0);
        QCOMPARE(g.ColKey(0), QStringLiteral("PfxsdMxSl"));
        QCOMPARE(g.ColKey(1), QStringLiteral("Fix"));
        QCOMPARE(g.ColKey(2), QStringLiteral("SpName"));
        QCOMPARE(g.ColIndex("pfxsdmxsl"), 0);
        QCOMPARE(g.TextMatrix(1, 0), QStringLiteral("5"));
        QCOMPARE(g.ColWidth(0), 900);
        // A user drag in the header moves the grid column too.
        g.horizontalHeader()->moveSection(2, 0);
        QCOMPARE(g.ColKey(0), QStringLiteral("SpName"));
        QCOMPARE(g.horizontalHeader()->visualIndex(0), 0);
    }

    void cellsValuesAndRowsOutOfRange()
    {
        VSFlexGrid g;
        makeGrid(g);
        g.SetRows(3);
        g.SetTextMatrix(1, 2, " 12.5kg");
        QCOMPARE(g.ValueMatrix(1, 2), 12.5);
        QCOMPARE(g.ValueMatrix(2, 2), 0.0);
        g.SetTextMatrix(9, 2, "x");  // ignored
        QCOMPARE(g.TextMatrix(9, 2), QString());
        g.SetCellBackColor(1, 1, QColor(250, 250, 250));
        QCOMPARE(g.CellBackColor(1, 1), QColor(250, 250, 250));
        QVERIFY(!g.CellBackColor(2, 1).isValid());
        g.SetRowData(2, 42);
        g.RemoveItem(1);
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(g.RowData(1).toInt(), 42);
        g.AddItem("\tA\t3\t2");
        QCOMPARE(g.TextMatrix(2, 1), QStringLiteral("A"));
        QCOMPARE(g.TextMatrix(2, 3), QStringLiteral("2"));
    }

    void sort_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("generic asc: numbers by value, then text") << flex::flexSortGenericAscending
                                                                 << QStringList{"1.5", "9", "10", "a", "b", "B"};
        QTest::newRow("numeric asc") << flex::flexSortNumericAscending << QStringList{"b", "B", "a", "1.5", "9", "10"};
        QTest::newRow("numeric desc") << flex::flexSortNumericDescending << QStringList{"10", "9", "1.5", "b", "B", "a"};
        QTest::newRow("text case-sensitive asc") << flex::flexSortStringAscending
                                                 << QStringList{"1.5", "10", "9", "B", "a", "b"};
        QTest::newRow("text case-sensitive desc") << flex::flexSortStringDescending
                                                  << QStringList{"b", "a", "B", "9", "10", "1.5"};
    }
    void sort()
    {
        QFETCH(int, setting);
        QFETCH(QStringList, expected);
        VSFlexGrid g;
        makeGrid(g);
        const QStringList input{"9", "10", "b", "B", "1.5", "a"};
        g.SetRows(1 + input.size());
        for (int i = 0; i < input.size(); ++i) {
            g.SetTextMatrix(1 + i, 2, input[i]);
            g.SetTextMatrix(1 + i, 1, "row" + input[i]);
        }
        QSignalSpy after(&g, &VSFlexGrid::AfterSort);
        g.SetCol(2);
        g.SetSort(setting);
        QStringList got, names;
        for (int r = 1; r < g.Rows(); ++r) {
            got << g.TextMatrix(r, 2);
            names << g.TextMatrix(r, 1);
        }
        QCOMPARE(got, expected);
        for (int i = 0; i < got.size(); ++i) QCOMPARE(names[i], "row" + got[i]);  // rows move whole
        QCOMPARE(after.count(), 1);
    }

    void currentCellAndEvents()
    {
        VSFlexGrid g;
        makeGrid(g);
        g.SetRows(4);
        QSignalSpy change(&g, &VSFlexGrid::RowColChange);
        g.Select(2, 1);
        QCOMPARE(g.Row(), 2);
        QCOMPARE(g.Col(), 1);
        QCOMPARE(change.count(), 1);
        QCOMPARE(g.currentIndex().row(), 1);
        g.setCurrentIndex(g.model()->index(2, 2));  // as a click would
        QCOMPARE(g.Row(), 3);
        QCOMPARE(g.Col(), 2);
        QCOMPARE(change.count(), 2);
        g.SetRows(2);
        QCOMPARE(g.Row(), 1);
    }

    void editingGoesThroughBeforeAndAfterEdit()
    {
        VSFlexGrid g;
        makeGrid(g);
        g.SetRows(3);
        g.show();
        int afterRow = -1, afterCol = -1;
        bool refuseName = true;
        connect(&g, &VSFlexGrid::BeforeEdit, [&](int, int col, bool& cancel) { cancel = refuseName && col == 1; });
        connect(&g, &VSFlexGrid::AfterEdit, [&](int r, int c) { afterRow = r; afterCol = c; });
        connect(&g, &VSFlexGrid::ValidateEdit, [&](int, int, bool& cancel) { cancel = g.EditText() == "bad"; });
        g.Select(1, 1);
        g.EditCell();
        QVERIFY(!g.IsEditing());  // refused
        g.Select(1, 2);
        g.EditCell();
        auto* ed = qobject_cast<QLineEdit*>(g.indexWidget(g.model()->index(0, 2)));
        QVERIFY(ed);
        ed->setText("bad");
        QTest::keyClick(ed, Qt::Key_Return);
        QCoreApplication::processEvents();  // the delegate commits through a queued call
        QCOMPARE(g.TextMatrix(1, 2), QString());  // refused by ValidateEdit
        QCOMPARE(afterRow, -1);
        g.EditCell();
        ed = qobject_cast<QLineEdit*>(g.indexWidget(g.model()->index(0, 2)));
        QVERIFY(ed);
        ed->setText("7");
        QTest::keyClick(ed, Qt::Key_Return);
        QCoreApplication::processEvents();  // the delegate commits through a queued call
        QCOMPARE(g.TextMatrix(1, 2), QStringLiteral("7"));
        QCOMPARE(afterRow, 1);
        QCOMPARE(afterCol, 2);
        // A cell opened by the form's own step offers its whole text: what is typed
        // replaces it ("20", not "720").
        g.EditCell();
        ed = qobject_cast<QLineEdit*>(g.indexWidget(g.model()->index(0, 2)));
        QVERIFY(ed);
        QCOMPARE(ed->selectedText(), QStringLiteral("7"));
        QTest::keyClicks(ed, QStringLiteral("20"));
        QTest::keyClick(ed, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(g.TextMatrix(1, 2), QStringLiteral("20"));
    }

    void frozenColumnsStayInViewAndEdit()
    {
        VSFlexGrid g;
        g.DefineColumns({{"Fix", "", 300, 30}, {"SpCode", "编号", 1500, 15}, {"SpId", "", 600, 30, true},
                         {"SpTm", "条码", 1500, 0}, {"SpName", "名称", 3000, 15}, {"PfxsdMxSl", "数量", 3000, 0},
                         {"PfxsdMxJe", "金额", 3000, 0}, {"RowState", "", 0, 30, true}});
        g.SetFixedCols(1);
        g.SetRows(60);
        g.resize(400, 200);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QTableView* frozen = g.FrozenView();
        QVERIFY(frozen);
        QVERIFY(frozen->isVisible());  // the fixed marker column stays put
        g.SetFrozenCols(3);            // code, the hidden id and the barcode
        QCoreApplication::processEvents();
        for (int c = 0; c < g.Cols(); ++c)
            QCOMPARE(frozen->isColumnHidden(c), c > 3 || g.ColHidden(c));
        // It covers the frozen columns as their headers draw them (the marker column's 300
        // twips widened to the header's least section), no more and no less.
        QCOMPARE(frozen->width(), g.columnViewportPosition(4));
        QVERIFY(frozen->columnWidth(0) >= 300 / 15);
        QCOMPARE(frozen->columnWidth(3), 100);
        // Scrolling to the right moves the other columns under the frozen ones, not these.
        const int barcodeLeft = g.ColPos(3), nameLeft = g.ColPos(4);
        g.ShowCell(1, 6);
        QVERIFY(g.horizontalScrollBar()->value() > 0);
        QCOMPARE(g.ColPos(3), barcodeLeft);
        QVERIFY(g.ColPos(4) < nameLeft);
        QVERIFY(g.columnViewportPosition(6) >= frozen->width());  // the cell shown is not under them
        // Both views scroll up and down together.
        g.verticalScrollBar()->setValue(20);
        QCOMPARE(frozen->verticalScrollBar()->value(), 20);
        // A frozen input cell is edited where it is shown, through BeforeEdit and AfterEdit.
        int before = 0, afterCol = -1;
        connect(&g, &VSFlexGrid::BeforeEdit, [&](int, int, bool&) { ++before; });
        connect(&g, &VSFlexGrid::AfterEdit, [&](int, int c) { afterCol = c; });
        g.Select(30, 3);
        g.EditCell();
        QVERIFY(g.IsEditing());
        QCOMPARE(before, 1);
        auto* ed = qobject_cast<QLineEdit*>(frozen->indexWidget(g.model()->index(29, 3)));
        QVERIFY(ed);
        ed->setText("690123");
        QTest::keyClick(ed, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(g.TextMatrix(30, 3), QStringLiteral("690123"));
        QCOMPARE(afterCol, 3);
        QVERIFY(!g.IsEditing());
        // The current cell is one for both views.
        frozen->setCurrentIndex(g.model()->index(4, 1));
        QCOMPARE(g.Row(), 5);
        QCOMPARE(g.Col(), 1);
        // No fixed and no frozen columns: no frozen view.
        g.SetFrozenCols(0);
        g.SetFixedCols(0);
        QVERIFY(!frozen->isVisible());
    }

    // The view over the marker column never lies over the first column's text, whatever
    // width the marker column is given, whatever the font (the master lists set theirs
    // after the columns), with or without columns frozen beside it.
    void markerColumnNeverCoversText_data()
    {
        QTest::addColumn<int>("markerTwips");
        QTest::addColumn<QString>("font");  // empty: the grid's own
        QTest::addColumn<int>("frozen");
        QTest::newRow("300 twips, a master list's font") << 300 << QStringLiteral("宋体") << 0;
        QTest::newRow("300 twips, the grid's font") << 300 << QString() << 0;
        QTest::newRow("150 twips") << 150 << QStringLiteral("宋体") << 0;
        QTest::newRow("15 twips") << 15 << QString() << 0;
        QTest::newRow("wide marker column") << 900 << QStringLiteral("宋体") << 0;
        QTest::newRow("code held beside it") << 300 << QStringLiteral("宋体") << 1;
    }
    void markerColumnNeverCoversText()
    {
        QFETCH(int, markerTwips);
        QFETCH(QString, font);
        QFETCH(int, frozen);
        QWidget host;
        host.resize(520, 200);
        // Set up as the master lists set up theirs.
        auto* g = new VSFlexGrid(&host, "grdView");
        g->SetFixedRows(1);
        g->SetFixedCols(1);
        g->DefineColumns({{"Fix", "", markerTwips, 30}, {"CkNum", "编号", 1200, 15}, {"CkName", "名称", 2400, 15},
                          {"CkBz", "备注", 3000, 15}, {"RowState", "", 0, 30, true}});
        g->SetRows(1);
        g->SetSelectionMode(flex::flexSelectionByRow);
        g->SetEditable(flex::flexEDNone);
        g->SetRowHeightMin(280);
        if (!font.isEmpty()) {
            QFont f(font);
            f.setPointSizeF(9.75);
            g->setFont(f);
        }
        g->SetFrozenCols(frozen);
        g->SetRows(3);
        g->SetTextMatrix(1, 1, QStringLiteral("01"));
        g->SetTextMatrix(1, 2, QStringLiteral("一号仓"));
        g->SetTextMatrix(2, 1, QStringLiteral("02"));
        g->SetRow(1);
        g->setGeometry(8, 8, 500, 180);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QString covered = gridshot::FirstTextCovered(*g);
        QVERIFY2(covered.isEmpty(), qPrintable(covered));
        // The marker view ends where the grid's first scrolling column begins.
        QTableView* markers = g->FrozenView();
        const int firstScrolling = 1 + frozen;
        QCOMPARE(markers->geometry().right() + 1, g->viewport()->x() + g->columnViewportPosition(firstScrolling));
        // A width the operator drags the marker column to keeps them together too.
        markers->horizontalHeader()->resizeSection(0, 3);
        QCoreApplication::processEvents();
        QCOMPARE(markers->geometry().right() + 1, g->viewport()->x() + g->columnViewportPosition(firstScrolling));
    }

    // Coming into a line grid by the keyboard (Tab, Shift+Tab, its label's access key)
    // puts the current cell on the current row's first input column, so a barcode typed
    // at once goes into 条形码; the keyboard never steps back onto the marker column.
    void keyboardEntersOnTheFirstInputColumn_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Tab") << QStringLiteral("tab") << true << QStringLiteral("SpTm");
        QTest::newRow("Shift+Tab") << QStringLiteral("backtab") << true << QStringLiteral("SpTm");
        QTest::newRow("Alt+L") << QStringLiteral("alt") << true << QStringLiteral("SpTm");
        QTest::newRow("a list that takes no typing") << QStringLiteral("tab") << false << QStringLiteral("SpCode");
    }
    void keyboardEntersOnTheFirstInputColumn()
    {
        QFETCH(QString, how);
        QFETCH(bool, editable);
        QFETCH(QString, expected);
        QWidget host;
        auto* lay = new QVBoxLayout(&host);
        auto* before = new QLineEdit(&host);
        auto* label = new QLabel(QStringLiteral("货物明细列表(&L)"), &host);
        auto* g = new VSFlexGrid(&host, "grdMx");
        auto* after = new QLineEdit(&host);
        lay->addWidget(before);
        lay->addWidget(label);
        lay->addWidget(g);
        lay->addWidget(after);
        label->setBuddy(g);
        lineGrid(*g);
        if (!editable) g->SetEditable(flex::flexEDNone);
        g->SetRow(2);  // the blank entry row of a new document
        g->SetCol(0);
        host.resize(600, 300);
        host.show();
        QApplication::setActiveWindow(&host);
        QVERIFY(QTest::qWaitForWindowActive(&host));
        QWidget* from = how == QStringLiteral("backtab") ? after : before;
        from->setFocus();
        QCoreApplication::processEvents();
        if (how == QStringLiteral("tab")) QTest::keyClick(before, Qt::Key_Tab);
        else if (how == QStringLiteral("backtab")) QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
        else QTest::keyClick(before, Qt::Key_L, Qt::AltModifier);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(g));
        QCOMPARE(g->Row(), 2);
        QCOMPARE(g->ColKey(g->Col()), expected);
        QCOMPARE(g->FirstEntryCol(), g->ColIndex(expected));
        // Left stops at the first column past the markers; Home goes where a row starts
        // for the keyboard, its first input column (条形码, where a scan finds goods).
        g->SetCol(1);
        QTest::keyClick(g, Qt::Key_Left);
        QCOMPARE(g->Col(), 1);
        g->SetCol(5);
        QTest::keyClick(g, Qt::Key_Home);
        QCOMPARE(g->ColKey(g->Col()), expected);
        QCOMPARE(g->Row(), 2);
        if (!editable) return;
        // A barcode typed on arrival opens the barcode's editor and lands there.
        g->clearFocus();
        before->setFocus();
        g->SetCol(0);
        QTest::keyClick(before, Qt::Key_Tab);
        QTest::keyClick(g, Qt::Key_6);
        QVERIFY(g->IsEditing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_9);
        auto* ed = qobject_cast<QLineEdit*>(g->indexWidget(g->model()->index(1, g->ColIndex("SpTm"))));
        QVERIFY(ed);
        QTest::keyClick(ed, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(g->TextMatrix(2, g->ColIndex("SpTm")), QStringLiteral("69"));
        // A form handing the grid the focus keeps a current cell it stands on, and
        // leaves the marker column for the first input column.
        before->setFocus();
        g->SetCol(g->ColIndex("Sl"));
        g->setFocus(Qt::OtherFocusReason);
        QCOMPARE(g->ColKey(g->Col()), QStringLiteral("Sl"));
        before->setFocus();
        g->SetCol(0);
        g->setFocus(Qt::OtherFocusReason);
        QCOMPARE(g->ColKey(g->Col()), QStringLiteral("SpTm"));
    }

    // A cell's button opens from the keyboard as a combo box's list does: F4 or
    // Alt+Down, on the current cell, when it has a button; the keys do nothing else
    // there.  While the cell is typed into, they stay the editor's.
    void cellButtonByKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
    }
    void cellButtonByKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        VSFlexGrid g(nullptr, "grdMx");
        lineGrid(g);
        const int sl = g.ColIndex("Sl");
        g.SetColComboList(sl, QStringLiteral("..."));
        g.resize(600, 300);
        g.show();
        QApplication::setActiveWindow(&g);
        QVERIFY(QTest::qWaitForWindowActive(&g));
        QSignalSpy pressed(&g, &VSFlexGrid::CellButtonClick);
        g.Select(1, sl);
        QTest::keyClick(&g, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(pressed.at(0).at(0).toInt(), 1);
        QCOMPARE(pressed.at(0).at(1).toInt(), sl);
        QCOMPARE(g.Row(), 1);  // Alt+Down does not step down a row as well
        // A cell without a button: nothing is pressed.
        g.Select(1, g.ColIndex("SpTm"));
        QTest::keyClick(&g, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(pressed.count(), 1);
        // Typing in the quantity: the key is the editor's, the button stays shut.
        g.Select(1, sl);
        QTest::keyClick(&g, Qt::Key_3);
        QVERIFY(g.IsEditing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(pressed.count(), 1);
    }

    // A key typed on a cell that takes no typing (a read-only column, BeforeEdit
    // refusing, a list) is told at once, in one box before the next key, and the cell
    // keeps its text; the rest of the same run (a scan's digits, its Enter) tells
    // nothing more.  A key that types nothing, another cell, or the focus come back
    // starts a new run, told again.  A cell that takes typing opens its editor, told of
    // nothing.
    void typingNoCellTakesIsTold_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("words");
        const QString col = QStringLiteral("“名称”一栏不能输入，刚才输入的未予接受。");
        const QString list = QStringLiteral("这个列表不能输入，刚才输入的未予接受。");
        QTest::newRow("read-only column") << "SpName" << "400" << col;
        QTest::newRow("refused by BeforeEdit") << "refused" << "400" << QStringLiteral("“数量”一栏不能输入，刚才输入的未予接受。");
        QTest::newRow("a scan on a read-only column") << "SpName" << "6901234567892" << col;
        QTest::newRow("an input method's figures") << "SpName" << "４００" << col;
        QTest::newRow("a list") << "list" << "6901234567892" << list;
        QTest::newRow("a list that opens no editor") << "noTriggers" << "ab" << list;
    }
    void typingNoCellTakesIsTold()
    {
        QFETCH(QString, where);
        QFETCH(QString, typed);
        QFETCH(QString, words);
        QWidget host;
        auto* lay = new QVBoxLayout(&host);
        auto* before = new QLineEdit(&host);
        auto* g = new VSFlexGrid(&host, "grdMx");
        lay->addWidget(before);
        lay->addWidget(g);
        lineGrid(*g);
        const int sl = g->ColIndex("Sl");
        const bool refused = where == QLatin1String("refused");
        const int col = refused ? sl : g->ColIndex("SpName");
        // As the forms keep their read-only columns (indent 15) from typing.
        connect(g, &VSFlexGrid::BeforeEdit, g, [g, sl, refused](int, int c, bool& cancel) {
            cancel = g->ColIndent(c) != 0 || (refused && c == sl);
        });
        if (where == QLatin1String("list")) g->SetEditable(flex::flexEDNone);
        if (where == QLatin1String("noTriggers")) g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        host.resize(600, 300);
        host.show();
        QApplication::setActiveWindow(&host);
        QVERIFY(QTest::qWaitForWindowActive(&host));
        g->setFocus(Qt::TabFocusReason);
        g->Select(1, col);
        const QString kept = g->TextMatrix(1, col);
        MsgBoxResponder::Clear();
        const auto told = [] {
            QStringList out;
            for (const MsgBoxRecord& r : MsgBoxResponder::Records()) out << r.text;
            return out;
        };
        // Told at the first key, before the second.
        testsupport::TypeText(g, typed.left(1));
        QCOMPARE(told(), QStringList{words});
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        testsupport::TypeText(g, typed.mid(1));
        QCOMPARE((QList<int>{g->Row(), g->Col()}), (QList<int>{1, col}));  // no row sought by the letters
        QTest::keyClick(g, Qt::Key_Return);
        QVERIFY(!g->IsEditing());
        QCOMPARE(told(), QStringList{words});
        QCOMPARE(g->TextMatrix(1, col), kept);
        // A new run after the key that typed nothing.
        g->Select(1, col);
        MsgBoxResponder::Clear();
        testsupport::TypeText(g, QStringLiteral("5"));
        testsupport::TypeText(g, QStringLiteral("5"));
        QCOMPARE(told(), QStringList{words});
        // Another cell that takes none, and the focus come back: each a run of its own.
        if (where == QLatin1String("SpName")) {
            MsgBoxResponder::Clear();
            g->Select(1, g->ColIndex("SpCode"));
            testsupport::TypeText(g, QStringLiteral("7"));
            before->setFocus();
            g->setFocus(Qt::OtherFocusReason);
            testsupport::TypeText(g, QStringLiteral("7"));
            QCOMPARE(told(), (QStringList{QStringLiteral("“类别码”一栏不能输入，刚才输入的未予接受。"),
                                          QStringLiteral("“类别码”一栏不能输入，刚才输入的未予接受。")}));
        }
        // A cell that takes typing: its editor opens, nothing is told.
        if (where == QLatin1String("list") || where == QLatin1String("noTriggers")) return;
        MsgBoxResponder::Clear();
        g->Select(1, g->ColIndex("SpTm"));
        testsupport::TypeText(g, QStringLiteral("6"));
        QVERIFY(g->IsEditing());
        QVERIFY(told().isEmpty());
    }

    // A paste (Ctrl+V, Shift+Insert) on a cell that takes no typing is told as a typed
    // key is, the cell keeping its text; on a cell that takes typing nothing is told.
    void pasteOnACellThatTakesNoneIsTold_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("words");  // empty: nothing told
        const QString col = QStringLiteral("“名称”一栏不能输入，刚才输入的未予接受。");
        const QString list = QStringLiteral("这个列表不能输入，刚才输入的未予接受。");
        QTest::newRow("Ctrl+V, read-only column") << "SpName" << int(Qt::Key_V) << int(Qt::ControlModifier) << col;
        QTest::newRow("Shift+Insert, read-only column") << "SpName" << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << col;
        QTest::newRow("Ctrl+V, a list") << "list" << int(Qt::Key_V) << int(Qt::ControlModifier) << list;
        QTest::newRow("Shift+Insert, a list") << "list" << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << list;
        QTest::newRow("Ctrl+V, an input column") << "SpTm" << int(Qt::Key_V) << int(Qt::ControlModifier) << QString();
    }
    void pasteOnACellThatTakesNoneIsTold()
    {
        QFETCH(QString, where);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, words);
        VSFlexGrid g(nullptr, "grdMx");
        lineGrid(g);
        connect(&g, &VSFlexGrid::BeforeEdit, &g, [&g](int, int c, bool& cancel) { cancel = g.ColIndent(c) != 0; });
        if (where == QLatin1String("list")) g.SetEditable(flex::flexEDNone);
        g.resize(600, 300);
        g.show();
        QApplication::setActiveWindow(&g);
        QVERIFY(QTest::qWaitForWindowActive(&g));
        QApplication::clipboard()->setText(QStringLiteral("400"));
        const int col = g.ColIndex(where == QLatin1String("list") ? QStringLiteral("SpName") : where);
        g.setFocus(Qt::OtherFocusReason);
        g.Select(1, col);
        const QString kept = g.TextMatrix(1, col);
        MsgBoxResponder::Clear();
        QTest::keyClick(&g, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QStringList seen;
        for (const MsgBoxRecord& r : MsgBoxResponder::Records()) seen << r.text;
        QCOMPARE(seen, words.isEmpty() ? QStringList() : QStringList{words});
        QCOMPARE(g.TextMatrix(1, col), kept);
    }

    // The box that tells comes up at a scan's first digit: the rest of the scan and its
    // own Enter go into the box and leave it up for the clerk to read; his own Enter
    // then answers it, and the cell keeps its text.  A box answered at once (a key typed
    // by hand, then Enter) takes that first Enter.
    void scanLeavesTheTellingBoxUp_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("enters");  // the Enters the box takes to close
        QTest::addColumn<bool>("release");  // the first key's release reaches the box, as X sends it
        QTest::newRow("a scan") << "6901234567892" << 2 << false;
        QTest::newRow("one key") << "4" << 1 << false;
        QTest::newRow("a scan, its first release in the box") << "6901234567892" << 2 << true;
        QTest::newRow("one key, its release in the box") << "4" << 1 << true;
    }
    void scanLeavesTheTellingBoxUp()
    {
        QFETCH(QString, typed);
        QFETCH(int, enters);
        QFETCH(bool, release);
        VSFlexGrid g(nullptr, "grdMx");
        lineGrid(g);
        connect(&g, &VSFlexGrid::BeforeEdit, &g, [&g](int, int c, bool& cancel) { cancel = g.ColIndent(c) != 0; });
        g.resize(600, 300);
        g.show();
        QApplication::setActiveWindow(&g);
        QVERIFY(QTest::qWaitForWindowActive(&g));
        const int col = g.ColIndex("SpName");
        g.Select(1, col);
        QStringList seen;
        int taken = 0;
        SetModalRunner([&](QDialog& d) {
            seen << qobject_cast<QMessageBox*>(&d)->text();
            d.show();
            QApplication::setActiveWindow(&d);
            if (!QTest::qWaitForWindowActive(&d)) return int(QDialog::Rejected);
            // The finger lifts from the first key once the box is up.
            if (release) QTest::keyRelease(QApplication::focusWidget(), typed.at(0).toLatin1());
            // The rest of the run, as the window system gives the keys to the box.
            for (const QChar ch : typed.mid(1)) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
            while (d.isVisible() && taken < 3) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                ++taken;
            }
            return d.result();
        });
        MsgBoxResponder::Deactivate();
        QTest::keyClick(&g, typed.at(0).toLatin1());
        MsgBoxResponder::Activate();
        SetModalRunner({});
        QCOMPARE(seen, QStringList{QStringLiteral("“名称”一栏不能输入，刚才输入的未予接受。")});
        QCOMPARE(taken, enters);
        QCOMPARE(g.TextMatrix(1, col), QStringLiteral("矿泉水"));
        QVERIFY(!g.IsEditing());
    }

    // In a selected row the cell that typing goes to stands apart: its own ground where
    // the rest of the row is highlighted, inside a frame of the highlight colour.
    void currentCellStandsApartInItsRow()
    {
        QWidget host;
        auto* g = new VSFlexGrid(&host, "grdMx");
        lineGrid(*g);
        g->setGeometry(0, 0, 600, 160);
        host.resize(600, 160);
        host.show();
        QApplication::setActiveWindow(&host);
        QVERIFY(QTest::qWaitForWindowActive(&host));
        g->Select(1, g->ColIndex("SpTm"));
        g->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        QVERIFY(g->IsSelected(1));
        const QImage shot = g->grab().toImage();
        QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/render"));
        QVERIFY(shot.save(QCoreApplication::applicationDirPath() + QStringLiteral("/render/grid_current_cell.png")));
        const QPoint at = g->viewport()->mapTo(g, QPoint(0, 0));
        auto cellRect = [&](const char* key) { return g->visualRect(g->model()->index(0, g->ColIndex(key))).translated(at); };
        const QColor highlight = g->palette().color(QPalette::Active, QPalette::Highlight);
        const QRect current = cellRect("SpTm"), other = cellRect("SpName");
        QCOMPARE(gridshot::groundOf(shot, other.adjusted(2, 2, -2, -2)), highlight);
        const QColor inside = gridshot::groundOf(shot, current.adjusted(4, 4, -4, -4));
        QVERIFY2(colourDistance(inside, highlight) > 100, qPrintable(inside.name()));
        // The frame: the cell's edges in the highlight colour, all round.
        const QPoint mid = current.center();
        for (const QPoint p : {QPoint(current.left() + 1, mid.y()), QPoint(current.right() - 1, mid.y()),
                               QPoint(mid.x(), current.top() + 1), QPoint(mid.x(), current.bottom() - 1)})
            QVERIFY2(shot.pixelColor(p) == highlight, qPrintable(QStringLiteral("%1,%2: %3").arg(p.x()).arg(p.y()).arg(shot.pixelColor(p).name())));
        // A list that takes no typing shows its row whole.
        g->SetEditable(flex::flexEDNone);
        g->viewport()->update();
        QCoreApplication::processEvents();
        const QColor listed = gridshot::groundOf(g->grab().toImage(), current.adjusted(4, 4, -4, -4));
        // (the style lightens the highlight a shade under its focus line)
        QVERIFY2(colourDistance(listed, highlight) < 12, qPrintable(listed.name()));
    }

    // A figure that just fills its column (the width the grid widens a figure column
    // to) is drawn whole in the current cell too: the frame lies round the figure,
    // never over its first or last digit.  Its ink stands where the same figure's
    // stands in the row without the frame, left or right aligned.
    void currentCellFrameLeavesTheFigureWhole_data()
    {
        QTest::addColumn<QString>("figure");
        QTest::addColumn<int>("alignment");
        QTest::newRow("quantity") << QStringLiteral("12345678.99") << flex::flexAlignRightCenter;
        QTest::newRow("ending in 8") << QStringLiteral("88888.88") << flex::flexAlignRightCenter;
        QTest::newRow("negative") << QStringLiteral("-4444.4") << flex::flexAlignRightCenter;
        QTest::newRow("amount") << QStringLiteral("1000000.00") << flex::flexAlignRightCenter;
        QTest::newRow("left aligned") << QStringLiteral("40000.04") << flex::flexAlignLeftCenter;
    }
    void currentCellFrameLeavesTheFigureWhole()
    {
        QFETCH(QString, figure);
        QFETCH(int, alignment);
        QWidget host;
        auto* other = new QLineEdit(&host);
        other->setGeometry(0, 170, 100, 24);
        auto* g = new VSFlexGrid(&host, "grdMx");
        lineGrid(*g);
        const int sl = g->ColIndex("Sl");
        g->SetColDataType(sl, flex::flexDTDouble);
        g->SetColAlignment(sl, alignment);
        g->SetColWidth(sl, 15);  // the figure widens it to the width it just fills
        g->setGeometry(0, 0, 600, 160);
        host.resize(600, 200);
        host.show();
        QApplication::setActiveWindow(&host);
        QVERIFY(QTest::qWaitForWindowActive(&host));
        g->SetTextMatrix(1, sl, figure);
        QCoreApplication::processEvents();
        // The figure's own width, the style's margins, the grid line and the frame's room.
        const int frame = 2;
        QCOMPARE(g->columnWidth(sl), QFontMetrics(g->font()).horizontalAdvance(figure) +
                                         2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1) + 1 + 2 * frame);
        const QPoint at = g->viewport()->mapTo(g, QPoint(0, 0));
        const QRect cell = g->visualRect(g->model()->index(0, sl)).translated(at);
        // The figure's ink: the picture with it less the picture without it.
        auto ink = [&] {
            QCoreApplication::processEvents();
            const QImage shown = g->grab().toImage();
            g->SetTextMatrix(1, sl, QString());
            QCoreApplication::processEvents();
            const QImage bare = g->grab().toImage();
            g->SetTextMatrix(1, sl, figure);
            return gridshot::changedBox(shown, bare, cell);
        };
        // The row without the current cell apart: the keyboard elsewhere.
        g->Select(1, sl);
        other->setFocus();
        QVERIFY(!g->ShowsCurrentApart(1, sl));
        const QRect plain = ink();
        QVERIFY(!plain.isEmpty());
        // The keyboard in the grid, on the figure's cell (Tab from the box before it).
        g->setFocus(Qt::TabFocusReason);
        g->Select(1, sl);
        QVERIFY(g->ShowsCurrentApart(1, sl));
        const QRect apart = ink();
        QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/render"));
        g->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/render/grid_current_figure.png"));
        QVERIFY2(apart == plain, qPrintable(QStringLiteral("ink %1..%2 in the frame, %3..%4 without it (cell %5..%6)")
                                                 .arg(apart.left()).arg(apart.right()).arg(plain.left()).arg(plain.right())
                                                 .arg(cell.left()).arg(cell.right())));
        // And the frame lies outside the figure's ink, all round.
        const QImage shot = g->grab().toImage();
        const QColor highlight = g->palette().color(QPalette::Active, QPalette::Highlight);
        for (int x = apart.left(); x <= apart.right(); ++x)
            for (int y = apart.top(); y <= apart.bottom(); ++y)
                QVERIFY2(shot.pixelColor(x, y) != highlight, qPrintable(QStringLiteral("the frame at %1,%2").arg(x).arg(y)));
    }

    // A cell's picture is drawn at its own size where it fits; one larger than its cell
    // is drawn smaller in its own shape, inside the cell.
    void pictureKeepsItsShape_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("fits") << QSize(12, 12);
        QTest::newRow("wider than the cell") << QSize(160, 10);
        QTest::newRow("taller than the cell") << QSize(20, 120);
        QTest::newRow("larger both ways") << QSize(120, 90);
    }
    void pictureKeepsItsShape()
    {
        QFETCH(QSize, size);
        VSFlexGrid g;
        makeGrid(g);
        g.SetRows(2);
        g.resize(400, 120);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QPixmap pic(size);
        pic.fill(Qt::black);
        g.SetCellPicture(1, 1, pic);
        g.SetCellPictureAlignment(1, 1, flex::flexAlignCenterCenter);
        QCoreApplication::processEvents();
        const QImage shot = g.viewport()->grab().toImage();
        const QRect cell = g.visualRect(g.model()->index(0, 1));
        QRect box;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qGray(shot.pixel(x, y)) < 64) box |= QRect(x, y, 1, 1);
        const QString seen = QStringLiteral("%1x%2 in a cell of %3x%4").arg(box.width()).arg(box.height()).arg(cell.width()).arg(cell.height());
        QVERIFY2(cell.contains(box), qPrintable(seen));
        if (size.width() <= cell.width() - 1 && size.height() <= cell.height() - 1) {
            QCOMPARE(box.size(), size);
        } else {
            // One side fills the cell (up to its grid line), the other follows in proportion.
            QVERIFY2(box.width() >= cell.width() - 2 || box.height() >= cell.height() - 2, qPrintable(seen));
            QVERIFY2(std::abs(box.width() * size.height() - box.height() * size.width()) <= size.width() + size.height(),
                     qPrintable(seen));
        }
    }

    void redrawOffDefersTheView()
    {
        VSFlexGrid g;
        makeGrid(g);
        g.SetRedraw(false);
        g.SetRows(101);
        for (int r = 1; r <= 100; ++r) g.SetTextMatrix(r, 1, QString::number(r));
        g.SetRedraw(true);
        QCOMPARE(g.model()->rowCount(), 100);
        QCOMPARE(g.model()->index(99, 1).data().toString(), QStringLiteral("100"));
        QCOMPARE(g.columnWidth(1), 100);
        QVERIFY(g.isColumnHidden(3));
    }

    // A write that changes a cell tells the view; one that leaves it as it was does not,
    // so a pass over every row repaints only what it changes.
    void unchangedWritesTellTheViewNothing()
    {
        VSFlexGrid g;
        makeGrid(g);
        g.SetRows(3);
        QPixmap pic(8, 8);
        pic.fill(Qt::red);
        QSignalSpy changed(g.model(), &QAbstractItemModel::dataChanged);
        struct Step {
            const char* what;
            std::function<void()> write;
            int notices;
        };
        const Step steps[] = {
            {"text", [&] { g.SetTextMatrix(1, 1, QStringLiteral("甲")); }, 1},
            {"same text", [&] { g.SetTextMatrix(1, 1, QStringLiteral("甲")); }, 0},
            {"colour", [&] { g.SetCellBackColor(1, 2, QColor(250, 250, 250)); }, 1},
            {"same colour", [&] { g.SetCellBackColor(1, 2, QColor(250, 250, 250)); }, 0},
            {"no colour on a plain cell", [&] { g.SetCellBackColor(2, 2, QColor()); }, 0},
            {"other colour", [&] { g.SetCellBackColor(1, 2, QColor(224, 224, 224)); }, 1},
            {"picture", [&] { g.SetCellPicture(1, 0, pic); }, 1},
            {"same picture", [&] { g.SetCellPicture(1, 0, pic); }, 0},
            {"picture cleared", [&] { g.SetCellPicture(1, 0, QPixmap()); }, 1},
            {"cleared again", [&] { g.SetCellPicture(1, 0, QPixmap()); }, 0},
            {"alignment", [&] { g.SetCellPictureAlignment(1, 0, flex::flexAlignCenterCenter); }, 1},
            {"same alignment", [&] { g.SetCellPictureAlignment(1, 0, flex::flexAlignCenterCenter); }, 0},
        };
        for (const Step& s : steps) {
            changed.clear();
            s.write();
            QVERIFY2(changed.size() == s.notices, s.what);
        }
        QCOMPARE(g.TextMatrix(1, 1), QStringLiteral("甲"));
        QCOMPARE(g.CellBackColor(1, 2), QColor(224, 224, 224));
        QVERIFY(g.CellPicture(1, 0).isNull());
        QCOMPARE(g.CellPictureAlignment(1, 0), flex::flexAlignCenterCenter);
    }
};

TVRN_TEST_MAIN(TestVsGrid)
#include "tst_vsgrid.moc"
