// 下一单 from the keyboard, in the program's frame, on every document kind's New form:
// the new document starts where a fresh New form starts (the first header field; at
// the retail counter the goods grid, where the next sale is scanned), so that the next
// Enter goes into the new document and never presses 退出; and the goods scanned into
// it then, as a scanner types them, each make a line of their own, after a number the
// clerk typed and entered too.  The header's date, reached by its access key, opens its
// calendar as a combo opens its list, and no key with a modifier moves it.
#include "clerkfixture.h"
#include "found.h"
#include "forms/openform.h"
#include "platform/treeview.h"
#include "popups/frmpop_SpViewer.h"
#include "shell/frmxt_MDI.h"
#include "platform/conv.h"
#include "rules/stock.h"
#include <QApplication>
#include <QCalendarWidget>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

using namespace everykindfx;
using namespace clerkfx;

namespace {
QString Name(const QWidget* w) { return w ? w->objectName() : QStringLiteral("(none)"); }

// The lines of the form's grid as "<goods>×<quantity>" (the goods alone in a grid
// without a quantity), top to bottom, the blank entry row left out.
QStringList Lines(DocNewForm& f)
{
    VSFlexGrid& g = *f.grdMx;
    const int sp = g.ColIndex(QStringLiteral("SpId")), sl = g.ColIndex(f.Kind().LineStem() + QStringLiteral("Sl"));
    QStringList out;
    for (int r = f.FirstLineRow(); r < f.BlankRow(); ++r)
        out << g.TextMatrix(r, sp) + (sl < 0 ? QString() : u'×' + g.TextMatrix(r, sl));
    return out;
}

// Alt+L, the grid's access key, pressed where the focus is.
void AltL()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
    QCoreApplication::processEvents();
}

// The grid's cell as "<row>/<column key>".
QString At(const VSFlexGrid& g) { return QString::number(g.Row()) + u'/' + g.ColKey(g.Col()); }

} // namespace

class TestNextFocus : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { MsgBoxResponder::Clear(); }

    void nextStartsLikeAFreshForm_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("code");
        for (DbEngine e : testsupport::Engines())
            for (const QString& code : EngineFormKinds())
                QTest::newRow(qPrintable(code + u'/' + testsupport::EngineName(e))) << int(e) << code;
    }
    void nextStartsLikeAFreshForm()
    {
        QFETCH(QString, code);
        testsupport::ProgramFolder pf;
        EveryKindsGround(testsupport::CurrentEngine());
        Answers answers;
        frmxt_MDI frame;
        frame.resize(1200, 800);
        frame.show();
        QApplication::setActiveWindow(&frame);
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        const DocKind& k = testsupport::Found(FindDocKind(code), code);
        auto* f = qobject_cast<DocNewForm*>(OpenForm(QString::fromLatin1(k.formNew)));
        QVERIFY(f);
        QPointer<QMdiSubWindow> sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
        QVERIFY(sub);
        sub->showMaximized();
        QCoreApplication::processEvents();
        // A fresh form starts in its first header field, the number.
        QCOMPARE(Name(QApplication::focusWidget()), QStringLiteral("txtNum"));

        FillNewForm(*f);
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QVERIFY2(f->IsSaved(), qPrintable(Boxes()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->btnPrint));
        // 下一单 pressed from the keyboard holds the focus as it disables itself (Alt+N
        // gives it the focus too, then presses it).
        f->btnNext->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->btnNext, Qt::Key_Space);
        QVERIFY(!f->IsSaved());
        QCOMPARE(Name(QApplication::focusWidget()), f->Row().counter ? QStringLiteral("grdMx") : QStringLiteral("txtNum"));
        QVERIFY(f->isAncestorOf(QApplication::focusWidget()));
        // The next Enter stays in the new document.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY(sub);
        QVERIFY(frame.MdiArea()->subWindowList().contains(sub.data()));
        frame.MdiArea()->closeAllSubWindows();
    }

    // Saved, 下一单 from the keyboard, and the goods scanned: a barcode and Enter, as a
    // scanner types them, three times, give three lines of the kind's starting quantity,
    // however the last document was typed (its last edit in the quantity).  At the
    // counter the grid has the focus at once; elsewhere the clerk comes into it by its
    // access key.  A save refused from the grid (Alt+S) leaves the next scan for a new
    // line too, though the clerk had typed into a line's quantity last.
    void scansAfterNextGiveOneLineEach_data() { nextStartsLikeAFreshForm_data(); }
    void scansAfterNextGiveOneLineEach()
    {
        QFETCH(QString, code);
        testsupport::ProgramFolder pf;
        EveryKindsGround(testsupport::CurrentEngine());
        Answers answers;
        frmxt_MDI frame;
        frame.resize(1200, 800);
        frame.show();
        QApplication::setActiveWindow(&frame);
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        const DocKind& k = testsupport::Found(FindDocKind(code), code);
        auto* f = qobject_cast<DocNewForm*>(OpenForm(QString::fromLatin1(k.formNew)));
        QVERIFY(f);
        if (!f->Row().save.hasLines) QSKIP("a document without lines");
        qobject_cast<QMdiSubWindow*>(f->parentWidget())->showMaximized();
        QCoreApplication::processEvents();
        FillNewForm(*f);
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QVERIFY2(f->IsSaved(), qPrintable(Boxes()));
        const double saved = f->mdblId;
        MsgBoxResponder::Clear();
        f->btnNext->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->btnNext, Qt::Key_Space);
        QVERIFY(!f->IsSaved());
        if (!f->Row().counter) QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
        QCOMPARE(Name(QApplication::focusWidget()), QStringLiteral("grdMx"));
        VSFlexGrid& g = *f->grdMx;
        QCOMPARE(g.Row(), f->BlankRow());
        QCOMPARE(g.ColKey(g.Col()), QStringLiteral("SpTm"));
        const int sl = g.ColIndex(k.LineStem() + QStringLiteral("Sl"));
        // A line of the goods as a scan gives it: the blank row's quantity, or the book
        // stock where the kind starts a line with it.
        const auto scanned = [&](long sp, DocNewForm& in) {
            QString qty = in.Row().lines.blankQtyZero ? QStringLiteral("0") : QStringLiteral("1");
            ComboBox* ck = in.Combo("cboCk");
            if (*in.Row().lines.bookStockStart) qty = conv::NumText(GetSpkcSl(sp, ck->ItemData(ck->ListIndex())));
            return QString::number(sp) + (sl < 0 ? QString() : u'×' + qty);
        };
        for (const char* tm : {"6921", "6922", "7723"}) Scan(QString::fromLatin1(tm));
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
        QStringList want{scanned(21, *f), scanned(22, *f), scanned(23, *f)};
        QCOMPARE(Lines(*f), want);
        QCOMPARE(Name(QApplication::focusWidget()), QStringLiteral("grdMx"));

        // The first line's quantity typed last (its barcode, in a grid without one), then
        // Alt+S with no number: refused, and the next scan is a fourth line.
        if (sl >= 0) {
            TypeQuantity(*f, f->FirstLineRow(), QStringLiteral("3"));
            want[0] = QStringLiteral("21×3");
        } else {
            g.GoToFirstEntryCol(f->FirstLineRow());
        }
        f->txtNum->SetText(QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        QVERIFY(!f->IsSaved());
        QVERIFY2(Boxes().contains(QStringLiteral("“单号”不能空；")), qPrintable(Boxes()));
        MsgBoxResponder::Clear();
        QCOMPARE(Name(QApplication::focusWidget()), QStringLiteral("grdMx"));
        Scan(QStringLiteral("6925"));
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
        want << scanned(25, *f);
        QCOMPARE(Lines(*f), want);

        // The saved document opened for edit: its lines come into the grid below the
        // header, and the clerk coming into them by the access key scans onto the blank
        // row, not over the stored line.  (A kind whose Edit form changes the header
        // alone shows its lines as stored.)
        if (!*f->Row().headerEdit.form) {
            auto* e = qobject_cast<DocNewForm*>(OpenForm(QString::fromLatin1(k.formEdit), saved));
            QVERIFY(e);
            qobject_cast<QMdiSubWindow*>(e->parentWidget())->showMaximized();
            QCoreApplication::processEvents();
            e->txtNum->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e->grdMx));
            QCOMPARE(e->grdMx->Row(), e->BlankRow());
            QCOMPARE(e->grdMx->ColKey(e->grdMx->Col()), QStringLiteral("SpTm"));
            Scan(QStringLiteral("6922"));
            QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
            QCOMPARE(Lines(*e), (QStringList{sl < 0 ? QStringLiteral("21") : QStringLiteral("21×2"), scanned(22, *e)}));
        }
        frame.MdiArea()->closeAllSubWindows();
    }

    // Alt+L lands where a scan adds a line, from wherever the clerk was: a cell editor
    // open on a line's quantity (typed, or typed and entered: the quantity is kept), a
    // header combo while a line is the grid's current row, the grid itself standing on
    // a line's barcode (as a goods browser leaves it after its push).  Each time the
    // next scan is a line of its own and the lines before keep their goods and figures.
    void altLLandsOnTheEntryRow_data() { LineKindsData(); }
    void altLLandsOnTheEntryRow()
    {
        QFETCH(QString, code);
        testsupport::ProgramFolder pf;
        EveryKindsGround(testsupport::CurrentEngine());
        Answers answers;
        Frame frame;
        DocNewForm* f = OpenNew(code);
        QVERIFY(f);
        ChooseEveryCombo(*f);
        VSFlexGrid& g = *f->grdMx;
        const int sl = g.ColIndex(f->Kind().LineStem() + QStringLiteral("Sl"));
        const QString entry = QString::number(g.Rows() - 1) + QStringLiteral("/SpTm");
        f->txtNum->setFocus();
        AltL();
        QCOMPARE(At(g), entry);
        Scan(QStringLiteral("6921"));
        AltL();
        Scan(QStringLiteral("6922"));
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
        QStringList want = Lines(*f);
        QCOMPARE(want.size(), 2);
        const int first = f->FirstLineRow();

        if (sl >= 0) {
            // The first line's quantity typed, its editor still open.
            g.SetRow(first);
            g.SetCol(sl);
            QTest::keyClick(&g, Qt::Key_3);
            QVERIFY(g.IsEditing());
            AltL();
            QVERIFY(!g.IsEditing());
            QCOMPARE(At(g), QString::number(f->BlankRow()) + QStringLiteral("/SpTm"));
            want[0] = QStringLiteral("21×3");
            Scan(QStringLiteral("7723"));
            QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
            want << Lines(*f).value(2);
            QCOMPARE(Lines(*f), want);
            QVERIFY(want[2].startsWith(QStringLiteral("23")));
            // Typed and entered: the cell goes on from the quantity as the kind's stops say.
            g.SetRow(first + 1);
            g.SetCol(sl);
            QTest::keyClicks(&g, QStringLiteral("4"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
            AltL();
            QCOMPARE(At(g), QString::number(f->BlankRow()) + QStringLiteral("/SpTm"));
            want[1] = QStringLiteral("22×4");
            Scan(QStringLiteral("6925"));
            QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
            want << Lines(*f).value(3);
            QCOMPARE(Lines(*f), want);
        }

        // From a header combo while the first line is current.
        g.SetRow(first);
        g.SetCol(g.ColIndex(QStringLiteral("SpTm")));
        ComboBox* combo = f->findChildren<ComboBox*>().value(0);
        QVERIFY(combo);
        combo->setFocus();
        QVERIFY(QApplication::focusWidget() == combo || combo->isAncestorOf(QApplication::focusWidget()));
        AltL();
        QCOMPARE(Name(QApplication::focusWidget()), QStringLiteral("grdMx"));
        QCOMPARE(At(g), QString::number(f->BlankRow()) + QStringLiteral("/SpTm"));
        Scan(QStringLiteral("8826"));
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
        QCOMPARE(Lines(*f).mid(0, want.size()), want);
        want = Lines(*f);
        QVERIFY(want.last().startsWith(QStringLiteral("26")));

        // The grid has the focus, standing on a line's barcode.
        g.setFocus();
        g.SetRow(first);
        g.SetCol(g.ColIndex(QStringLiteral("SpTm")));
        AltL();
        QCOMPARE(At(g), QString::number(f->BlankRow()) + QStringLiteral("/SpTm"));
        Scan(QStringLiteral("8827"));
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
        QCOMPARE(Lines(*f).mid(0, want.size()), want);
        QVERIFY(Lines(*f).last().startsWith(QStringLiteral("27")));
    }

    // The goods browser pushes a line (Enter in its list) and is put away (Esc): the
    // form has the keyboard again, Alt+L lands on the blank row under the pushed line,
    // and the next scan is a line of its own.
    void altLAfterTheGoodsBrowser_data() { LineKindsData(); }
    void altLAfterTheGoodsBrowser()
    {
        QFETCH(QString, code);
        testsupport::ProgramFolder pf;
        EveryKindsGround(testsupport::CurrentEngine());
        Answers answers;
        Frame frame;
        DocNewForm* f = OpenNew(code);
        QVERIFY(f);
        ChooseEveryCombo(*f);
        if (!f->btnSpViewer->isVisible() || !f->btnSpViewer->isEnabled()) QSKIP("a form without the goods browser");
        VSFlexGrid& g = *f->grdMx;
        f->txtNum->setFocus();
        AltL();
        Scan(QStringLiteral("6921"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
        QCoreApplication::processEvents();
        frmpop_SpViewer* v = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<frmpop_SpViewer*>(w); b && b->isVisible()) v = b;
        QVERIFY(v);
        v->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(v));
        v->SplbNodeClick(v->tvwSyb->Nodes().Item(QStringLiteral("1K")));
        VSFlexGrid& list = *v->grdSpList1;
        int at = -1;
        for (int r = list.FixedRows(); r < list.Rows(); ++r)
            if (list.TextMatrix(r, list.ColIndex(QStringLiteral("SpId"))) == QStringLiteral("25")) at = r;
        QVERIFY(at > 0);
        // The clerk walks the list down to the goods.
        list.setFocus();
        list.SetRow(list.FixedRows());
        for (int r = list.FixedRows(); r < at; ++r) QTest::keyClick(&list, Qt::Key_Down);
        QCOMPARE(list.Row(), at);
        QTest::keyClick(&list, Qt::Key_Return);
        QTest::keyClick(&list, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(!v->isVisible());
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
        QCOMPARE(Lines(*f).size(), 2);
        QVERIFY(Lines(*f).value(1).startsWith(QStringLiteral("25")));
        QVERIFY(QTest::qWaitForWindowActive(&frame.frame));
        AltL();
        QCOMPARE(Name(QApplication::focusWidget()), QStringLiteral("grdMx"));
        QCOMPARE(At(g), QString::number(f->BlankRow()) + QStringLiteral("/SpTm"));
        Scan(QStringLiteral("6922"));
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
        QCOMPARE(Lines(*f).size(), 3);
        QVERIFY(Lines(*f).value(1).startsWith(QStringLiteral("25")));
        QVERIFY(Lines(*f).value(2).startsWith(QStringLiteral("22")));
    }

    // A scan that reaches a line's quantity or price is refused in one box that names the
    // cell and says what was typed there (a goods' barcode, or a figure too long for
    // the cell); the line keeps its figures.  A barcode of
    // traded goods (12 digits and more) is a scan whether a goods has it or not; a
    // shorter run of digits only where a goods has it; any other figure is a figure.
    void scanIntoAFigureIsRefused_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("cell");  // "Sl" or "price"
        for (DbEngine e : testsupport::Engines())
            for (const QString& code : EngineFormKinds()) {
                if (!testsupport::Found(FindDocFormRow(code), code).save.hasLines) continue;
                for (const char* cell : {"Sl", "price"})
                    QTest::newRow(qPrintable(code + u'/' + testsupport::EngineName(e) + u'/' + QLatin1String(cell)))
                        << int(e) << code << QString::fromLatin1(cell);
            }
    }
    void scanIntoAFigureIsRefused()
    {
        QFETCH(QString, code);
        QFETCH(QString, cell);
        testsupport::ProgramFolder pf;
        EveryKindsGround(testsupport::CurrentEngine());
        TradeBarcodes();
        Answers answers;
        Frame frame;
        DocNewForm* f = OpenNew(code);
        QVERIFY(f);
        ChooseEveryCombo(*f);
        VSFlexGrid& g = *f->grdMx;
        const DocKind& k = f->Kind();
        const QString priceField = QString::fromLatin1(f->Row().lines.PriceField(k));
        const int c = g.ColIndex(k.LineStem() + (cell == QStringLiteral("Sl") ? QStringLiteral("Sl") : priceField));
        if (c < 0 || (cell != QStringLiteral("Sl") && priceField.isEmpty())) QSKIP("no such cell");
        if (g.ColIndent(c) != 0) QSKIP("a cell that takes no typing");
        g.setFocus();
        AltL();
        Scan(QStringLiteral("6921"));
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
        const int row = f->FirstLineRow();
        const QString before = g.TextMatrix(row, c);
        const QStringList lines = Lines(*f);
        const QString total = f->txtZje ? f->txtZje->text() : QString();
        const QString caption = g.TextMatrix(g.FixedRows() - 1, c).trimmed();
        // An EAN-13 a goods has, one no goods has (too long for any figure), an EAN-8 a goods has.
        const QString barcode = QStringLiteral("“%1”中输入的“%2”是条形码，不是%1，未予接受。");
        const QString tooLong = QStringLiteral("“%1”中输入的“%2”位数太多，不像是%1（可能是扫描的条形码），未予接受。");
        for (const QString& typed : {QStringLiteral("6940000000028"), QStringLiteral("6999999999999"), QStringLiteral("69400035")}) {
            g.SetRow(row);
            g.SetCol(c);
            Scan(typed);
            QCOMPARE(Boxes(), (typed == QStringLiteral("6999999999999") ? tooLong : barcode).arg(caption, typed));
            QCOMPARE(g.TextMatrix(row, c), before);
            QCOMPARE(Lines(*f), lines);
            if (f->txtZje) QCOMPARE(f->txtZje->text(), total);
            MsgBoxResponder::Clear();
        }
        // Eight digits no goods has as its barcode: a figure like any other.
        g.SetRow(row);
        g.SetCol(c);
        Scan(QStringLiteral("12345678"));
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
        QCOMPARE(g.ValueMatrix(row, c), 12345678.0);
    }

    // 下一单 leaves the caret in 单号 (at the counter the clerk goes there by Tab): a scan
    // there, after the proposed number or in its place, is a line on the blank row, the
    // number stays, and the scans after it go on as any scans do.  A number typed by
    // hand and entered stays as typed and adds nothing.
    void scanIntoTheNumberIsALine_data() { LineKindsData(); }
    void scanIntoTheNumberIsALine()
    {
        QFETCH(QString, code);
        testsupport::ProgramFolder pf;
        EveryKindsGround(testsupport::CurrentEngine());
        Answers answers;
        Frame frame;
        DocNewForm* f = OpenNew(code);
        QVERIFY(f);
        FillNewForm(*f);
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QVERIFY2(f->IsSaved(), qPrintable(Boxes()));
        MsgBoxResponder::Clear();
        f->btnNext->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->btnNext, Qt::Key_Space);
        QVERIFY(!f->IsSaved());
        if (f->Row().counter) {
            f->txtNum->setFocus(Qt::MouseFocusReason);
            f->txtNum->end(false);
        }
        QCOMPARE(Name(QApplication::focusWidget()), QStringLiteral("txtNum"));
        const QString num = f->txtNum->Text();
        QVERIFY(!num.isEmpty());
        VSFlexGrid& g = *f->grdMx;
        const int sl = g.ColIndex(f->Kind().LineStem() + QStringLiteral("Sl"));

        // After the number (the caret at its end).
        QVERIFY(!f->txtNum->hasSelectedText());
        Scan(QStringLiteral("6921"));
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
        QCOMPARE(f->txtNum->Text(), num);
        QCOMPARE(Lines(*f).size(), 1);
        QVERIFY(Lines(*f).value(0).startsWith(QStringLiteral("21")));
        QCOMPARE(Name(QApplication::focusWidget()), QStringLiteral("grdMx"));
        // The cursor goes on as after a scan into the barcode: the next scan is a line.
        if (sl < 0 || g.ColKey(g.Col()) == QStringLiteral("SpTm")) {
            Scan(QStringLiteral("6922"));
            QCOMPARE(Lines(*f).size(), 2);
        }
        const int lines = int(Lines(*f).size());

        // In the number's place (Tab selects the box's text).
        f->txtNum->setFocus(Qt::TabFocusReason);
        QVERIFY(f->txtNum->hasSelectedText());
        Scan(QStringLiteral("7723"));
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
        QCOMPARE(f->txtNum->Text(), num);
        QCOMPARE(int(Lines(*f).size()), lines + 1);
        QVERIFY(Lines(*f).last().startsWith(QStringLiteral("23")));

        // Typed by hand: kept as typed.
        f->txtNum->setFocus(Qt::MouseFocusReason);
        f->txtNum->end(false);
        QTest::keyClicks(f->txtNum, QStringLiteral("-9"));
        QTest::keyClick(f->txtNum, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(f->txtNum->Text(), num + QStringLiteral("-9"));
        QCOMPARE(int(Lines(*f).size()), lines + 1);
        QCOMPARE(Name(QApplication::focusWidget()), QStringLiteral("txtNum"));
        // Entered, it is the number: a scan after it is a line, the number stays.
        Scan(QStringLiteral("8826"));
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
        QCOMPARE(f->txtNum->Text(), num + QStringLiteral("-9"));
        QCOMPARE(int(Lines(*f).size()), lines + 2);
        QVERIFY(Lines(*f).last().startsWith(QStringLiteral("26")));
    }

    // A fresh form: the clerk types his own number over the proposed one and enters it
    // (the caret stays in 单号), then scans: the goods are a line on the blank row and
    // the number stays as he entered it; a second number entered over it, and a scan
    // again, the same.
    void scanAfterAnEnteredNumberIsALine_data() { LineKindsData(); }
    void scanAfterAnEnteredNumberIsALine()
    {
        QFETCH(QString, code);
        testsupport::ProgramFolder pf;
        EveryKindsGround(testsupport::CurrentEngine());
        TradeBarcodes();
        Answers answers;
        Frame frame;
        DocNewForm* f = OpenNew(code);
        QVERIFY(f);
        MsgBoxResponder::Clear();
        QCOMPARE(Name(QApplication::focusWidget()), QStringLiteral("txtNum"));
        const QString typed = code.toUpper() + QStringLiteral("-1-1A");
        const struct {
            QString number;
            QString barcode;
            QString goods;
        } rounds[] = {{typed, QStringLiteral("6940000000028"), QStringLiteral("22")},
                      {typed + QStringLiteral("-2"), QStringLiteral("69400035"), QStringLiteral("23")}};
        int lines = 0;
        for (const auto& r : rounds) {
            QTest::keyClick(f->txtNum, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(f->txtNum, r.number);
            QTest::keyClick(f->txtNum, Qt::Key_Return);
            QCoreApplication::processEvents();
            QCOMPARE(f->txtNum->Text(), r.number);
            QCOMPARE(int(Lines(*f).size()), lines);
            QCOMPARE(Name(QApplication::focusWidget()), QStringLiteral("txtNum"));
            Scan(r.barcode);
            QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
            QCOMPARE(f->txtNum->Text(), r.number);
            QCOMPARE(int(Lines(*f).size()), ++lines);
            QVERIFY2(Lines(*f).last().startsWith(r.goods), qPrintable(Lines(*f).join(u' ')));
            f->txtNum->setFocus(Qt::MouseFocusReason);
        }
    }

    // The header's date, reached by its access key: Alt+Down, Alt+Up and F4 open the
    // calendar on the date the box holds, as a combo's list opens; no arrow or page
    // key with Shift, Ctrl or Alt moves the date.
    void headerDateKeysMoveNoDate_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("code");
        for (DbEngine e : testsupport::Engines())
            for (const QString& code : EngineFormKinds())
                for (const DocHeaderField& h : testsupport::Found(FindDocFormRow(code), code).header.fields)
                    if (h.kind == DocHeaderKind::Date) {
                        QTest::newRow(qPrintable(code + u'/' + testsupport::EngineName(e))) << int(e) << code;
                        break;
                    }
    }
    void headerDateKeysMoveNoDate()
    {
        QFETCH(QString, code);
        testsupport::ProgramFolder pf;
        EveryKindsGround(testsupport::CurrentEngine());
        Answers answers;
        Frame frame;
        DocNewForm* f = OpenNew(code);
        QVERIFY(f);
        MsgBoxResponder::Clear();
        const DocHeaderField* date = nullptr;
        for (const DocHeaderField& h : f->Row().header.fields)
            if (h.kind == DocHeaderKind::Date && !date) date = &h;
        QVERIFY(date);
        // Reached by its label's access key, or by Tab where the label has none.
        const QKeySequence mnemonic = QKeySequence::mnemonic(QString::fromUtf8(date->label));
        const Qt::Key accessKey = mnemonic.isEmpty() ? Qt::Key_unknown : mnemonic[0].key();
        auto* box = f->findChild<DatePicker*>(QString::fromLatin1(date->control));
        QVERIFY(box);
        const auto reach = [&] {
            if (accessKey == Qt::Key_unknown) {
                box->setFocus(Qt::TabFocusReason);
                return;
            }
            f->txtNum->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), accessKey, Qt::AltModifier);
        };
        const QDateTime start = box->Value();
        const struct {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            bool calendar;
        } keys[] = {
            {"Alt+Down", Qt::Key_Down, Qt::AltModifier, true},   {"F4", Qt::Key_F4, Qt::NoModifier, true},
            {"Alt+Up", Qt::Key_Up, Qt::AltModifier, true},       {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier, false},
            {"Ctrl+Down", Qt::Key_Down, Qt::ControlModifier, false}, {"Ctrl+Up", Qt::Key_Up, Qt::ControlModifier, false},
            {"Alt+PageDown", Qt::Key_PageDown, Qt::AltModifier, false}, {"Ctrl+PageUp", Qt::Key_PageUp, Qt::ControlModifier, false},
        };
        for (const auto& k : keys) {
            reach();
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
            QTest::keyClick(box, k.key, k.mods);
            QCoreApplication::processEvents();
            QVERIFY2(box->Value() == start, k.name);
            QVERIFY2(box->calendarWidget()->isVisible() == k.calendar, k.name);
            if (k.calendar) {
                QCOMPARE(box->calendarWidget()->selectedDate(), start.date());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                QTRY_VERIFY(!box->calendarWidget()->isVisible());
                QVERIFY2(box->Value() == start, k.name);
            }
            QVERIFY(MsgBoxResponder::Records().empty());
        }
    }
};

TVRN_TEST_MAIN(TestNextFocus)
#include "tst_nextfocus.moc"
