// A scan refused inside a pop-up, with every window run modally as on a clerk's desktop:
// the pop-up, and the box that refuses the scan over it, each in its own modal loop,
// the keys pressed from inside those loops.  The refusal's box comes up while the cell
// is being committed, and the loop it runs still delivers what the view queued on the
// Enter (its own commit and close of the cell's editor): whatever the box, the commit
// or the pop-up's close reach afterwards must still be there.  And while the box is up,
// no total shows the refused figure.
#include "clerkfixture.h"
#include "refusedscans.h"
#include "documents/settlement/paynowdialog.h"
#include "platform/conv.h"
#include "popups/frmpop_SlCalc.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QKeyEvent>
#include <QTimer>
#include <deque>
#include <functional>

using namespace everykindfx;
using namespace clerkfx;

namespace {

// The keys come as the window system delivers them: to the window with the focus, and
// from there to its focus widget, each inside the application's own dispatch of it (a
// key sent to a widget directly skips that dispatch, and with it the nesting a box
// shown inside the key's handler runs its loop at).
void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(QGuiApplication::focusWindow(), key, mods);
    QCoreApplication::processEvents();
}

// A scanner: the barcode's digits, then Enter, as the window system delivers them.
void Scanned(const QString& barcode)
{
    for (const QChar ch : barcode) QTest::keyClick(QGuiApplication::focusWindow(), ch.toLatin1());
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

// The clerk at windows that come up modally: each window shown gets the next of the
// clerk's steps, done from inside the window's own loop (QDialog::exec) once it runs.
// A window with no step left is closed unanswered, as the other tests' runner does; a
// step that stops early (a failed check) leaves its window to be rejected, so that no
// loop is left waiting for keys that never come.  The message boxes come up as windows
// too while it is in charge: the scripted responder is off.
struct ModalClerk {
    using Step = std::function<void(QDialog&)>;
    std::deque<Step> steps;
    QStringList shown;
    ModalClerk()
    {
        MsgBoxResponder::Deactivate();
        SetModalRunner([this](QDialog& d) -> int {
            shown << (qobject_cast<QMessageBox*>(&d) ? QStringLiteral("box") : d.objectName());
            if (steps.empty()) return d.result();
            Step step = std::move(steps.front());
            steps.pop_front();
            QPointer<QDialog> dlg(&d);
            QTimer::singleShot(0, &d, [step, dlg] {
                if (dlg) step(*dlg);
                if (dlg && dlg->isVisible()) dlg->done(QDialog::Rejected);  // also a dialog with no close box
            });
            return d.exec();
        });
    }
    ~ModalClerk()
    {
        SetModalRunner({});
        MsgBoxResponder::Activate();
    }
};

// The box that refuses a scan, as the clerk meets it: its words are read, what `look`
// wants seen while it is up is seen, and Return answers it.  Meanwhile its loop runs
// what was queued before it and the deletions asked for since, as a desktop's loop does
// while the clerk reads (the deletions at once here: the test's own loops would hold
// them back to the loop the test started with); `beforeReturn` sees what is left then.
struct RefusalBox {
    QString words;
    std::function<void()> look, beforeReturn;
    ModalClerk::Step Step()
    {
        return [this](QDialog& d) {
            words = static_cast<QMessageBox&>(d).text();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            if (look) look();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (beforeReturn) beforeReturn();
            QTest::keyClick(d.windowHandle(), Qt::Key_Return);
        };
    }
};

QString LineSl(DocNewForm& f, int row) { return f.grdMx->TextMatrix(row, f.grdMx->ColIndex(f.Kind().LineStem() + QStringLiteral("Sl"))); }

// A New form of `code` with one line of 可乐 (6921), scanned after Alt+L, and its
// quantity cell current: Up from the blank row, then Right until 数量.
DocNewForm* FormWithScannedLine(const QString& code)
{
    DocNewForm* f = OpenNew(code);
    if (!f) return nullptr;
    ChooseEveryCombo(*f);
    Key(Qt::Key_L, Qt::AltModifier);
    Scan(QStringLiteral("6921"));
    Key(Qt::Key_Up);
    VSFlexGrid& g = *f->grdMx;
    const int sl = g.ColIndex(f->Kind().LineStem() + QStringLiteral("Sl"));
    for (int i = 0; i < g.Cols() && g.Col() != sl; ++i) Key(Qt::Key_Right);
    return g.Col() == sl && g.Row() == f->FirstLineRow() ? f : nullptr;
}

} // namespace

class TestScanBoxLoops : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        SetModalRunner({});
        MsgBoxResponder::Activate();
        MsgBoxResponder::Clear();
    }

    // New 批发销售单, Alt+L, a goods scanned, Up, Right to 数量, F4: the quantity
    // calculator.  A barcode scanned into 包数 is refused in one box, Return answers it;
    // the calculator is still there with its counts, and each way of closing it leaves
    // the form and its line as they were.
    void quantityCalculator_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("scan");
        QTest::addColumn<QString>("close");
        for (DbEngine e : testsupport::Engines())
            for (const char* scan : {"6940000000028", "6999999999999", "69400035"})
                for (const char* close : {"Escape", "Enter", "确定", "取消", "click outside"})
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2/%3").arg(QLatin1String(scan), QString::fromUtf8(close), testsupport::EngineName(e))))
                        << int(e) << QString::fromLatin1(scan) << QString::fromUtf8(close);
    }
    void quantityCalculator()
    {
        QFETCH(QString, scan);
        QFETCH(QString, close);
        testsupport::ProgramFolder pf;
        EveryKindsGround(testsupport::CurrentEngine());
        TradeBarcodes();
        Exec("insert into TSpPackage (SpPackageId, SpPackageSpId, SpPackageName, SpPackageRate, SpPackageVisible) values (71, 21, '箱', 12, ?)",
             {int(GetBolAsInt(true))});
        Frame frame;
        QPointer<DocNewForm> f = FormWithScannedLine(QStringLiteral("Pfxsd"));
        QVERIFY2(f, qPrintable(Boxes()));
        const int row = f->FirstLineRow();
        const QString sl = LineSl(*f, row);

        ModalClerk clerk;
        RefusalBox box;
        QStringList countsWhileBoxUp, countsAfter;
        QString totalWhileBoxUp;
        bool calcAfterBox = false, gridAfterBox = false, editorKept = false;
        QPointer<QLineEdit> editor;
        const auto counts = [](frmpop_SlCalc& c) {
            QStringList out;
            for (const SlCalcRow& r : c.Rows()) out << r.name + u'=' + conv::NumText(r.bs);
            return out;
        };
        clerk.steps.push_back([&](QDialog& d) {
            QPointer<frmpop_SlCalc> c = qobject_cast<frmpop_SlCalc*>(&d);
            QVERIFY(c);
            QVERIFY(QTest::qWaitForWindowActive(c));
            QPointer<VSFlexGrid> grid = c->grdPackage;
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
            box.look = [&] {
                if (!c) return;
                countsWhileBoxUp = counts(*c);
                totalWhileBoxUp = c->lblSl->text();
                editor = grid->viewport()->findChild<QLineEdit*>();
            };
            // The count's editor: its text is what the box refused, and the commit that
            // showed the box goes on with it once the box is answered.
            box.beforeReturn = [&] { editorKept = editor; };
            clerk.steps.push_back(box.Step());
            Scanned(scan);
            calcAfterBox = c && c->isVisible();
            gridAfterBox = grid && grid->isVisible();
            if (!calcAfterBox || !gridAfterBox) return;
            countsAfter = counts(*c);
            QVERIFY(!grid->IsEditing());
            if (close == QStringLiteral("Escape")) Key(Qt::Key_Escape);
            else if (close == QStringLiteral("Enter")) Key(Qt::Key_Return);
            else if (close == QStringLiteral("确定")) QTest::mouseClick(c->btnOk, Qt::LeftButton);
            else if (close == QStringLiteral("取消")) QTest::mouseClick(c->btnCancel, Qt::LeftButton);
            else {
                // A click on the form's lines behind the calculator: the window system
                // keeps it from the form while the calculator is up; Escape closes it.
                QWindow* w = frame.frame.windowHandle();
                QVERIFY(w);
                const QPoint at = f->grdMx->mapTo(&frame.frame, f->grdMx->rect().center());
                QTest::mouseClick(w, Qt::LeftButton, {}, at);
                QCoreApplication::processEvents();
                QVERIFY(c && c->isVisible());
                Key(Qt::Key_Escape);
            }
            QCoreApplication::processEvents();
            QVERIFY(!c || !c->isVisible());
        });
        Key(Qt::Key_F4);
        QCoreApplication::processEvents();

        QCOMPARE(clerk.shown, (QStringList{"frmpop_SlCalc", "box"}));
        QVERIFY2(box.words.contains(scan), qPrintable(box.words));
        QVERIFY2(box.words.startsWith(QStringLiteral("“包数”中输入的")), qPrintable(box.words));
        QVERIFY(editorKept);
        QVERIFY(calcAfterBox);
        QVERIFY(gridAfterBox);
        const QStringList before{"箱=0", "个=1"};
        QCOMPARE(countsWhileBoxUp, before);
        QCOMPARE(totalWhileBoxUp, QStringLiteral("1"));
        QCOMPARE(countsAfter, before);
        // The form and its line as they were, the form still at the clerk's keys.
        QVERIFY(f);
        QCOMPARE(LineSl(*f, row), sl);
        QVERIFY(!f->grdMx->IsEditing());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->grdMx));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(f);
        QCOMPARE(LineSl(*f, row), sl);
    }

    // A scan into a typed figure of the totals (其它费用, 收到), reached by its access key:
    // while the box that refuses it is up, the totals worked out of that figure show
    // what they showed before the scan, and so do they after Return.
    void totalsWhileRefused_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("accessKey");
        QTest::addColumn<QStringList>("followers");
        for (DbEngine e : testsupport::Engines()) {
            const QString name = testsupport::EngineName(e);
            QTest::newRow(qPrintable("Pfxsd 其它费用/" + name)) << int(e) << "Pfxsd" << "txtQtfy" << int(Qt::Key_Q) << QStringList{"txtZje"};
            QTest::newRow(qPrintable("Lsxsd 其他费用/" + name)) << int(e) << "Lsxsd" << "txtQtfy" << int(Qt::Key_Q) << QStringList{"txtYs", "txtZl"};
            QTest::newRow(qPrintable("Lsxsd 收到/" + name)) << int(e) << "Lsxsd" << "txtSd" << int(Qt::Key_W) << QStringList{"txtZl"};
        }
    }
    void totalsWhileRefused()
    {
        QFETCH(QString, code);
        QFETCH(QString, box);
        QFETCH(int, accessKey);
        QFETCH(QStringList, followers);
        testsupport::ProgramFolder pf;
        EveryKindsGround(testsupport::CurrentEngine());
        TradeBarcodes();
        Frame frame;
        QPointer<DocNewForm> f = FormWithScannedLine(code);
        QVERIFY2(f, qPrintable(Boxes()));
        auto* typed = f->findChild<NumberBox*>(box);
        QVERIFY(typed);
        const auto shown = [&] {
            QStringList out{box + u'=' + conv::NumText(typed->Value())};
            for (const QString& name : followers) {
                auto* b = f->findChild<NumberBox*>(name);
                out << name + u'=' + (b ? conv::NumText(b->Value()) : QStringLiteral("(none)"));
            }
            return out;
        };
        Key(Qt::Key(accessKey), Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(typed));
        const QStringList before = shown();

        for (const testsupport::RefusedScan& scan : testsupport::kRefusedScans) {
            ModalClerk clerk;
            RefusalBox refusal;
            QStringList whileUp;
            refusal.look = [&] { whileUp = shown(); };
            clerk.steps.push_back(refusal.Step());
            Scanned(QString::fromLatin1(scan.typed));
            QCOMPARE(clerk.shown, QStringList{"box"});
            QVERIFY2(refusal.words.contains(QString::fromLatin1(scan.typed)), qPrintable(refusal.words));
            QCOMPARE(whileUp, before);
            QCOMPARE(shown(), before);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(typed));
        }
    }

    // The pay-now dialog of a saved sale, opened by 收款(M): a scan into 收款 or 现结,
    // each reached by its access key, is refused in one box over the dialog; while it is
    // up, 尚欠 and 找零 show what they showed before, and the dialog is still there after.
    void payNow_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("accessKey");
        QTest::addColumn<QString>("box");
        for (DbEngine e : testsupport::Engines()) {
            QTest::newRow(qPrintable("收款/" + testsupport::EngineName(e))) << int(e) << int(Qt::Key_K) << "txtSk";
            QTest::newRow(qPrintable("现结/" + testsupport::EngineName(e))) << int(e) << int(Qt::Key_X) << "txtXj";
        }
    }
    void payNow()
    {
        QFETCH(int, accessKey);
        QFETCH(QString, box);
        testsupport::ProgramFolder pf;
        EveryKindsGround(testsupport::CurrentEngine());
        TradeBarcodes();
        Frame frame;
        QPointer<DocNewForm> f = OpenNew(QStringLiteral("Pfxsd"));
        QVERIFY(f);
        FillNewForm(*f);
        MsgBoxResponder::Clear();
        f->btnSave->click();
        QVERIFY2(f->IsSaved(), qPrintable(Boxes()));

        ModalClerk clerk;
        QStringList before, whileUp, after;
        QString words;
        bool dialogAfter = false;
        clerk.steps.push_back([&](QDialog& d) {
            QPointer<DocPayNowDialog> p = qobject_cast<DocPayNowDialog*>(&d);
            QVERIFY(p);
            QVERIFY(QTest::qWaitForWindowActive(p));
            const auto shown = [p] {
                QStringList out;
                for (NumberBox* b : {p->txtSk, p->txtXj, p->txtSq, p->txtZl}) out << b->objectName() + u'=' + conv::NumText(b->Value());
                return out;
            };
            Key(Qt::Key(accessKey), Qt::AltModifier);
            QCOMPARE(QApplication::focusWidget()->objectName(), box);
            before = shown();
            RefusalBox refusal;
            refusal.look = [&] { whileUp = shown(); };
            clerk.steps.push_back(refusal.Step());
            Scanned(QStringLiteral("6940000000028"));
            words = refusal.words;
            dialogAfter = p && p->isVisible();
            if (dialogAfter) after = shown();
            Key(Qt::Key_Escape);
        });
        QTest::mouseClick(f->btnFk, Qt::LeftButton);
        QCoreApplication::processEvents();

        QCOMPARE(clerk.shown.size(), 2);  // the dialog, then the one box over it
        QCOMPARE(clerk.shown.value(1), QStringLiteral("box"));
        QVERIFY2(words.contains(QStringLiteral("6940000000028")), qPrintable(words));
        QVERIFY(dialogAfter);
        QVERIFY(!before.isEmpty());
        QCOMPARE(whileUp, before);
        QCOMPARE(after, before);
        QVERIFY(f);
    }

    // A saved purchase receipt's 快速调价, opened by 调价(T): a scan into a new price is
    // refused in one box over the dialog; the cell keeps its price, the editor whose text
    // the box refused is still there for its commit, and 调整 or 取消 after it leaves the
    // goods' prices as they were.
    void quickPriceAdjustment_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("scan");
        QTest::addColumn<QString>("close");
        for (DbEngine e : testsupport::Engines())
            for (const testsupport::RefusedScan& scan : testsupport::kRefusedScans)
                for (const char* close : {"调整", "取消"})
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2/%3").arg(QLatin1String(scan.typed), QString::fromUtf8(close), testsupport::EngineName(e))))
                        << int(e) << QString::fromLatin1(scan.typed) << QString::fromUtf8(close);
    }
    void quickPriceAdjustment()
    {
        QFETCH(QString, scan);
        QFETCH(QString, close);
        testsupport::ProgramFolder pf;
        EveryKindsGround(testsupport::CurrentEngine());
        TradeBarcodes();
        Frame frame;
        QPointer<DocNewForm> f = OpenNew(QStringLiteral("Cgjhd"));
        QVERIFY(f);
        FillNewForm(*f);
        MsgBoxResponder::Clear();
        f->btnSave->click();
        QVERIFY2(f->IsSaved(), qPrintable(Boxes()));
        const auto prices = [] {
            QStringList out;
            for (const char* column : {"SpJhj", "SpPfj", "SpLsj", "SpPfj5"})
                out << QString::fromLatin1(column) + u'=' +
                           conv::NumText(testsupport::Num(QStringLiteral("select %1 from TSp where SpId=21").arg(QLatin1String(column))));
            return out;
        };
        const QStringList stored = prices();

        ModalClerk clerk;
        RefusalBox refusal;
        QString cellBefore, cellAfter;
        bool editorKept = false, dialogAfter = false;
        QPointer<QLineEdit> editor;
        clerk.steps.push_back([&](QDialog& d) {
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QPointer<VSFlexGrid> g = d.findChild<VSFlexGrid*>(QStringLiteral("grdMx"));
            QVERIFY(g && g->Rows() > g->FixedRows());
            const int row = g->FixedRows(), col = g->ColIndex(QStringLiteral("SpJhjNew"));
            QVERIFY(col >= 0);
            g->setFocus();
            g->SetRow(row);
            g->SetCol(col);
            cellBefore = g->TextMatrix(row, col);
            refusal.look = [&] { editor = g ? g->viewport()->findChild<QLineEdit*>() : nullptr; };
            refusal.beforeReturn = [&] { editorKept = editor; };
            clerk.steps.push_back(refusal.Step());
            Scanned(scan);
            dialogAfter = g && d.isVisible();
            if (!dialogAfter) return;
            cellAfter = g->TextMatrix(row, col);
            auto* button = d.findChild<QPushButton*>(close == QStringLiteral("调整") ? QStringLiteral("btnOk") : QStringLiteral("btnExit"));
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
            QCoreApplication::processEvents();
        });
        QTest::mouseClick(f->btnTj, Qt::LeftButton);
        QCoreApplication::processEvents();

        QCOMPARE(clerk.shown.value(0), QStringLiteral("frmyw_Cgjhd_Tj"));
        QCOMPARE(clerk.shown.value(1), QStringLiteral("box"));
        QVERIFY2(refusal.words.contains(scan), qPrintable(refusal.words));
        QVERIFY(editorKept);
        QVERIFY(dialogAfter);
        QCOMPARE(cellAfter, cellBefore);
        QVERIFY(f);
        QCOMPARE(prices(), stored);
    }
};

TVRN_TEST_MAIN(TestScanBoxLoops)
#include "tst_scanboxloops.moc"
