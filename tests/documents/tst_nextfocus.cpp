// 下一单 from the keyboard, in the program's frame, on every document kind's New form:
// the new document starts where a fresh New form starts (the first header field; at
// the retail counter the goods grid, where the next sale is scanned), so that the next
// Enter goes into the new document and never presses 退出.
#include "everykindfixture.h"
#include "forms/openform.h"
#include "shell/frmxt_MDI.h"
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

using namespace everykindfx;

namespace {
QString Name(const QWidget* w) { return w ? w->objectName() : QStringLiteral("(none)"); }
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
};

TVRN_TEST_MAIN(TestNextFocus)
#include "tst_nextfocus.moc"
