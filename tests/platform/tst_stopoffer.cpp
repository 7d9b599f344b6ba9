// The offer to stop a read as the clerk meets it: the real window, over a window where
// he was typing.  While it is up, none of his input reaches the window beneath (keys,
// a click, a committed input method text, the title bar's close); once it is gone, the
// same input does.  The keys he may press before he has read it go on waiting, as the
// offer's record and its title bar's close do; 停止 is his choice of its button.  A box
// that a handler raises while the offer is up takes his answer, and the offer then does.
#include "testsupport.h"
#include "platform/msgbox.h"
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <memory>

namespace {
const QString kPrompt = QStringLiteral("服务器“测试”在 15 秒内没有应答，程序仍在等待它的回答。");

// The window the clerk works in: a text box (the focus) and a button that counts its
// clicks.
struct Beneath {
    QWidget window;
    QLineEdit* edit = new QLineEdit(&window);
    QPushButton* button = new QPushButton(QStringLiteral("查询"), &window);
    int clicks = 0;
    Beneath()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window.resize(400, 200);
        window.show();
        window.activateWindow();
        edit->setFocus();
    }
};

QWidget* offerWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("frmStopOffer") && w->isVisible()) return w;
    return nullptr;
}

// What the clerk does to the window beneath; what it changed there is told by `done`.
enum class Input { Key, InputMethod, Click, Close };
void give(Beneath& b, Input input)
{
    switch (input) {
    case Input::Key: QTest::keyClicks(b.edit, QStringLiteral("ab")); break;
    case Input::InputMethod: {
        // What an input method sends the focused box once the clerk has chosen the
        // characters.
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("张三"));
        QCoreApplication::sendEvent(b.edit, &commit);
        break;
    }
    case Input::Click: QTest::mouseClick(b.button, Qt::LeftButton); break;
    case Input::Close: b.window.windowHandle()->close(); break;
    }
}
bool done(const Beneath& b, Input input)
{
    switch (input) {
    case Input::Key: return b.edit->text() == QStringLiteral("ab");
    case Input::InputMethod: return b.edit->text() == QStringLiteral("张三");
    case Input::Click: return b.clicks == 1;
    case Input::Close: return !b.window.isVisible();
    }
    return false;
}
} // namespace
Q_DECLARE_METATYPE(Input)

class TestStopOffer : public QObject {
    Q_OBJECT
private slots:
    void init() { MsgBoxResponder::Deactivate(); }
    void cleanup()
    {
        MsgBoxResponder::Activate();
        MsgBoxResponder::Clear();
    }

    // The clerk's input under the offer reaches nothing; the offer gone, it does.
    void keepsTheClerksInputFromTheWindowBeneath_data()
    {
        QTest::addColumn<Input>("input");
        QTest::newRow("keys") << Input::Key;
        QTest::newRow("an input method's text") << Input::InputMethod;
        QTest::newRow("a click") << Input::Click;
        QTest::newRow("the title bar's close") << Input::Close;
    }
    void keepsTheClerksInputFromTheWindowBeneath()
    {
        QFETCH(Input, input);
        Beneath b;
        QVERIFY(QTest::qWaitForWindowExposed(&b.window));
        {
            StopOffer offer(kPrompt, QStringLiteral("提示信息"));
            QVERIFY(offerWindow());
            give(b, input);
            QVERIFY2(!done(b, input), "the window beneath the offer took the clerk's input");
            QCOMPARE(offer.Answer(), 0);
            QVERIFY(offerWindow());
        }
        QVERIFY(!offerWindow());
        give(b, input);
        QVERIFY2(done(b, input), "the window took no input once the offer was gone");
    }

    // What each way of answering the offer answers.  Return, Enter and Space, pressed
    // where the offer puts the focus, wait on, as its record's default and its title
    // bar's close do; 停止 is chosen by its button.
    void answers_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answer");
        QTest::newRow("Return") << QStringLiteral("Return") << vb::vbRetry;
        QTest::newRow("Enter") << QStringLiteral("Enter") << vb::vbRetry;
        QTest::newRow("Space") << QStringLiteral("Space") << vb::vbRetry;
        QTest::newRow("the title bar's close") << QStringLiteral("close") << vb::vbRetry;
        QTest::newRow("a click on 继续等待") << QStringLiteral("btnStopOfferWait") << vb::vbRetry;
        QTest::newRow("a click on 停止") << QStringLiteral("btnStopOfferStop") << vb::vbAbort;
        QTest::newRow("Tab to 停止, Return") << QStringLiteral("Tab Return") << vb::vbAbort;
    }
    void answers()
    {
        QFETCH(QString, how);
        QFETCH(int, answer);
        Beneath b;
        QVERIFY(QTest::qWaitForWindowExposed(&b.window));
        StopOffer offer(kPrompt, QStringLiteral("提示信息"));
        QWidget* w = offerWindow();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QWindow* window = w->windowHandle();
        const auto key = [window](Qt::Key k) { QTest::keyClick(window, k); };
        if (how == QStringLiteral("Return")) key(Qt::Key_Return);
        else if (how == QStringLiteral("Enter")) key(Qt::Key_Enter);
        else if (how == QStringLiteral("Space")) key(Qt::Key_Space);
        else if (how == QStringLiteral("close")) window->close();
        else if (how == QStringLiteral("Tab Return")) {
            key(Qt::Key_Tab);
            key(Qt::Key_Return);
        } else {
            auto* button = w->findChild<QPushButton*>(how);
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QCOMPARE(offer.Answer(), answer);
        // The offer's record, by which the scripted responder answers, says what Return
        // answers here.
        if (how == QStringLiteral("Return")) {
            MsgBoxResponder::Activate();
            StopOffer scripted(kPrompt, QStringLiteral("提示信息"));
            QCOMPARE(MsgBoxResponder::Last().defaultAnswer, answer);
            MsgBoxResponder::Deactivate();
        }
        // Nothing pressed in the offer reached the window beneath.
        QCOMPARE(b.edit->text(), QString());
        QCOMPARE(b.clicks, 0);
    }

    // A handler that runs while the offer serves the windows (the focus its coming up
    // took from a box) and raises a box: the box takes the clerk's key or click, the
    // windows beneath still take nothing, and once it is answered the offer takes his
    // answer again.  Held by nothing, the box would wait for an answer that the offer
    // keeps from it, and the offer for the box.
    void aBoxRaisedUnderTheOfferIsAnswered_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Return") << QStringLiteral("Return");
        QTest::newRow("Escape") << QStringLiteral("Escape");
        QTest::newRow("a click on 确定") << QStringLiteral("click");
    }
    void aBoxRaisedUnderTheOfferIsAnswered()
    {
        QFETCH(QString, how);
        Beneath b;
        QVERIFY(QTest::qWaitForWindowExposed(&b.window));
        StopOffer offer(kPrompt, QStringLiteral("提示信息"));
        QWidget* w = offerWindow();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        bool boxShown = false, boxTookIt = false;
        int boxAnswer = 0;
        QMetaObject::invokeMethod(
            w,
            [&] {
                // The clerk's answer, once the box's own loop runs; a box that did not take
                // it is put away here (hidden: a close would be kept from it as well), so
                // that the case ends.
                QTimer::singleShot(0, [&] {
                    QMessageBox* box = nullptr;
                    for (QWidget* t : QApplication::topLevelWidgets())
                        if (auto* m = qobject_cast<QMessageBox*>(t); m && m->isVisible()) box = m;
                    if (!box) return;
                    boxShown = true;
                    if (!QTest::qWaitForWindowActive(box)) return box->hide();
                    if (how == QStringLiteral("Return")) QTest::keyClick(box->windowHandle(), Qt::Key_Return);
                    else if (how == QStringLiteral("Escape")) QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
                    else QTest::mouseClick(box->buttons().value(0), Qt::LeftButton);
                    boxTookIt = !box->isVisible();
                    if (!boxTookIt) box->hide();
                });
                boxAnswer = MsgBox(QStringLiteral("程序执行异常"), vb::vbOKOnly | vb::vbCritical, QStringLiteral("提示信息"));
            },
            Qt::QueuedConnection);
        QCOMPARE(offer.Answer(), 0);
        QVERIFY(boxShown);
        QVERIFY2(boxTookIt, "the box raised under the offer took no answer");
        QCOMPARE(boxAnswer, vb::vbOK);
        QVERIFY(offerWindow());
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w->windowHandle(), Qt::Key_Return);
        QCOMPARE(offer.Answer(), vb::vbRetry);
        QCOMPARE(b.edit->text(), QString());
        QCOMPARE(b.clicks, 0);
    }
};

TVRN_TEST_MAIN(TestStopOffer)
#include "tst_stopoffer.moc"
