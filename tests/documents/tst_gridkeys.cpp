// A clerk's keys in a document's goods grid, in the program's frame: the goods browser
// (Alt+F) opens on a category with its goods, Down walks them and Enter adds the one
// reached as a line; typing, Tab, Enter, scans, Alt+L and a pop-up over an open cell
// leave no editor the grid does not own for Qt to complain of; an amount too wide for
// its column is shown whole.
#include "clerkfixture.h"
#include "forms/openform.h"
#include "platform/treeview.h"
#include "popups/frmpop_SpViewer.h"
#include "shell/frmxt_MDI.h"
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>

using namespace everykindfx;
using namespace clerkfx;

namespace {
QString Name(const QWidget* w) { return w ? w->objectName() : QStringLiteral("(none)"); }

// Typed where the focus is, one key at a time.
void Type(const QString& text)
{
    for (const QChar ch : text) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
}

void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, mods);
    QCoreApplication::processEvents();
}

QStringList LineGoods(DocNewForm& f)
{
    VSFlexGrid& g = *f.grdMx;
    QStringList out;
    for (int r = f.FirstLineRow(); r < f.BlankRow(); ++r) out << g.TextMatrix(r, g.ColIndex(QStringLiteral("SpId")));
    return out;
}

frmpop_SpViewer* ShownBrowser()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<frmpop_SpViewer*>(w); b && b->isVisible()) return b;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* b = qobject_cast<frmpop_SpViewer*>(w); b && b->isVisible()) return b;
    return nullptr;
}

// The frame, and the goods browser unloaded with it: each case opens a browser of its own.
struct BrowserFrame : clerkfx::Frame {
    ~BrowserFrame() { UnloadSpViewer(); }
};

// The cell as the grid's delegate draws it: the text that fits between its margins.
QString Drawn(const VSFlexGrid& g, int row, int col)
{
    const int margin = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1) + 1;
    return QFontMetrics(g.font()).elidedText(g.TextMatrix(row, col), Qt::ElideRight, g.columnWidth(col) - margin);
}
} // namespace

class TestGridKeys : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { MsgBoxResponder::Clear(); }

    // Alt+F from the grid: the browser has its first category current with the goods
    // listed and the focus in the list; Down goes to the next goods, Enter adds it as a
    // line (as 插入 does), Escape hides the browser, and the clerk is back in the grid.
    void goodsBrowserByKeys_data() { LineKindsData(); }
    void goodsBrowserByKeys()
    {
        QFETCH(QString, code);
        testsupport::ProgramFolder pf;
        EveryKindsGround(testsupport::CurrentEngine());
        Answers answers;
        BrowserFrame frame;
        DocNewForm* f = OpenNew(code);
        QVERIFY(f);
        ChooseEveryCombo(*f);
        if (!f->btnSpViewer->isVisible() || !f->btnSpViewer->isEnabled()) QSKIP("a form without the goods browser");
        Key(Qt::Key_L, Qt::AltModifier);
        QCOMPARE(Name(QApplication::focusWidget()), QStringLiteral("grdMx"));
        Key(Qt::Key_F, Qt::AltModifier);
        frmpop_SpViewer* v = ShownBrowser();
        QVERIFY(v);
        QVERIFY(QTest::qWaitForWindowActive(v));
        VSFlexGrid& list = *v->grdSpList1;
        QVERIFY(v->tvwSyb->SelectedItem());
        QCOMPARE(v->tvwSyb->SelectedItem()->Key(), QStringLiteral("1K"));
        QVERIFY(list.Rows() - list.FixedRows() >= 2);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&list));
        QCOMPARE(list.Row(), list.FixedRows());
        Key(Qt::Key_Down);
        QCOMPARE(list.Row(), list.FixedRows() + 1);
        const QString goods = list.TextMatrix(list.Row(), list.ColIndex(QStringLiteral("SpId")));
        Key(Qt::Key_Return);
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
        QCOMPARE(LineGoods(*f), QStringList{goods});
        QVERIFY(v->isVisible());  // inserting leaves it open
        Key(Qt::Key_Escape);
        QVERIFY(!v->isVisible());
        // Back in the form, the next scan is a line of its own: the pushed line keeps its goods.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->grdMx));
        Scan(QStringLiteral("6921"));  // another goods than the one pushed
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
        const QStringList lines = LineGoods(*f);
        QVERIFY2(lines.size() == 2 && lines.first() == goods, qPrintable(lines.join(u' ')));
    }

    // Typing into cells and leaving them by Tab and Enter, scans, Alt+L over an open
    // cell, the goods browser opened over an open cell and left by Escape, the quantity
    // calculator's key over an open cell: Qt is never asked to close an editor the grid
    // does not hold.
    void noForeignEditorClosed_data() { LineKindsData(); }
    void noForeignEditorClosed()
    {
        QFETCH(QString, code);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("(closeEditor|commitData) called with an editor that does not belong")));
        testsupport::ProgramFolder pf;
        EveryKindsGround(testsupport::CurrentEngine());
        Answers answers;
        BrowserFrame frame;
        DocNewForm* f = OpenNew(code);
        QVERIFY(f);
        ChooseEveryCombo(*f);
        VSFlexGrid& g = *f->grdMx;
        Key(Qt::Key_L, Qt::AltModifier);
        Scan(QStringLiteral("6921"));
        Scan(QStringLiteral("6922"));
        QVERIFY2(LineGoods(*f).size() == 2, qPrintable(Boxes() + LineGoods(*f).join(u' ')));
        // Into the first line's cells: what is typed, then Tab to the next cell, Enter.
        const int sl = g.ColIndex(f->Kind().LineStem() + QStringLiteral("Sl"));
        if (sl >= 0) {
            g.Select(f->FirstLineRow(), sl);
            Type(QStringLiteral("3"));
            Key(Qt::Key_Tab);
            Type(QStringLiteral("4"));
            Key(Qt::Key_Return);
            g.Select(f->FirstLineRow(), sl);
            Type(QStringLiteral("5"));
            Key(Qt::Key_Return);
            // A cell open when Alt+L comes.
            g.Select(f->FirstLineRow(), sl);
            Type(QStringLiteral("6"));
            Key(Qt::Key_L, Qt::AltModifier);
            // A cell open when the quantity calculator's key comes.
            g.Select(f->FirstLineRow(), sl);
            Type(QStringLiteral("7"));
            Key(Qt::Key_Down, Qt::AltModifier);
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
            QCoreApplication::processEvents();
        }
        // A barcode typed halfway when the goods browser comes up, and left by Escape.
        Key(Qt::Key_L, Qt::AltModifier);
        if (f->btnSpViewer->isVisible() && f->btnSpViewer->isEnabled()) {
            Type(QStringLiteral("69"));
            Key(Qt::Key_F, Qt::AltModifier);
            if (frmpop_SpViewer* v = ShownBrowser()) {
                QVERIFY(QTest::qWaitForWindowActive(v));
                Key(Qt::Key_Escape);
            }
            QVERIFY(QTest::qWaitForWindowActive(&frame.frame));
        }
        Key(Qt::Key_L, Qt::AltModifier);
        Scan(QStringLiteral("6925"));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY2(LineGoods(*f).size() >= 3, qPrintable(Boxes() + LineGoods(*f).join(u' ')));
    }

    // A purchase receipt's line of 999999 at 345.67: the amount cell shows the figure
    // whole, as the total below it does.
    void largeAmountShownWhole_data()
    {
        QTest::addColumn<int>("engine");
        for (DbEngine e : testsupport::Engines()) QTest::newRow(qPrintable(testsupport::EngineName(e))) << int(e);
    }
    void largeAmountShownWhole()
    {
        testsupport::ProgramFolder pf;
        EveryKindsGround(testsupport::CurrentEngine());
        Answers answers;
        BrowserFrame frame;
        DocNewForm* f = OpenNew(QStringLiteral("Cgjhd"));
        QVERIFY(f);
        ChooseEveryCombo(*f);
        VSFlexGrid& g = *f->grdMx;
        Key(Qt::Key_L, Qt::AltModifier);
        Scan(QStringLiteral("6921"));
        const int row = f->FirstLineRow();
        g.Select(row, g.ColIndex(QStringLiteral("CgjhdMxSl")));
        Type(QStringLiteral("999999"));
        Key(Qt::Key_Return);
        g.Select(row, g.ColIndex(QStringLiteral("CgjhdMxJhj")));
        Type(QStringLiteral("345.67"));
        Key(Qt::Key_Return);
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
        const int je = g.ColIndex(QStringLiteral("CgjhdMxJe"));
        QCOMPARE(conv::Val(g.TextMatrix(row, je)), 345669654.33);
        QCOMPARE(Drawn(g, row, je), g.TextMatrix(row, je));
        QCOMPARE(Drawn(g, row, g.ColIndex(QStringLiteral("CgjhdMxSl"))), g.TextMatrix(row, g.ColIndex(QStringLiteral("CgjhdMxSl"))));
    }
};

TVRN_TEST_MAIN(TestGridKeys)
#include "tst_gridkeys.moc"
