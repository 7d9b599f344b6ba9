// 下一单 from the keyboard, in the program's frame, on every document kind's New form:
// the new document starts where a fresh New form starts (the first header field; at
// the retail counter the goods grid, where the next sale is scanned), so that the next
// Enter goes into the new document and never presses 退出; and the goods scanned into
// it then, as a scanner types them, each make a line of their own.
#include "everykindfixture.h"
#include "forms/openform.h"
#include "shell/frmxt_MDI.h"
#include "platform/conv.h"
#include "rules/stock.h"
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

using namespace everykindfx;

namespace {
QString Name(const QWidget* w) { return w ? w->objectName() : QStringLiteral("(none)"); }

// What a scanner sends: the barcode's digits, one key at a time to whatever has the
// focus (the first opens the cell's editor, the rest go into it), then Enter.
void Scan(const QString& barcode)
{
    for (const QChar ch : barcode) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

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
        const DocKind& k = *FindDocKind(code);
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
        const DocKind& k = *FindDocKind(code);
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
};

TVRN_TEST_MAIN(TestNextFocus)
#include "tst_nextfocus.moc"
