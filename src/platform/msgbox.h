#pragma once
// Message box and input box with one entry point.  In tests a scripted responder
// answers the boxes in order and records every box that was asked for.
#include <QString>
#include <QStringList>
#include <chrono>
#include <deque>
#include <memory>
#include <vector>

namespace vb {
// Buttons
constexpr int vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
              vbRetryCancel = 5;
// Icons
constexpr int vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64;
// Default button
constexpr int vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512;
// The buttons of a StopOffer: "继续等待" (vbRetry) and "停止" (vbAbort)
constexpr int vbWaitOrStop = 6;
// Answers
constexpr int vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7;
} // namespace vb

struct MsgBoxRecord {
    QString title;
    QString text;
    int icon = 0;     // vbCritical, vbQuestion, vbExclamation, vbInformation or 0
    int buttons = 0;  // vbOKOnly ... vbRetryCancel
    bool input = false;  // an input box
    int answer = 0;      // what the box returned (for an input box: vbOK or vbCancel)
    int defaultAnswer = 0;  // what Enter answers: the default button's answer
    QString inputText;   // what an input box returned
    // When the box was asked for: the moment a clerk would see it come up, which is
    // where the wait for an action that ends in a box ends.
    std::chrono::steady_clock::time_point asked;
};

// Shows a message box.  `style` is buttons + icon + default button.
int MsgBox(const QString& prompt, int style = vb::vbOKOnly, const QString& title = QString());
// Shows an input box; returns the typed text, or an empty text when cancelled.
QString InputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString(),
                 bool* cancelled = nullptr, bool password = false);

// The offer to stop waiting for a server that has said nothing for a while: a small
// window over the program's, with `prompt` and the buttons "继续等待" (vbRetry) and
// "停止" (vbAbort).  While it is shown it takes the clerk's input and the windows
// beneath take none (nor may they be closed); Answer() serves the windows once (they
// repaint, no timer or socket is served) and gives the clerk's answer, 0 while there
// is none.  With the scripted responder nothing is shown: the offer is recorded as a
// box (buttons vbWaitOrStop, icon vbExclamation) and answered at once by the next
// scripted answer, else by 继续等待.
class StopOffer {
public:
    explicit StopOffer(const QString& prompt, const QString& title = QString());
    ~StopOffer();
    StopOffer(const StopOffer&) = delete;
    StopOffer& operator=(const StopOffer&) = delete;
    int Answer();

    struct Window;

private:
    std::unique_ptr<Window> m_window;
    int m_answer = 0;
};

// The scripted responder.  While active, no window is shown: every box takes the
// next scripted answer (or its default button when none is left) and is recorded.
class MsgBoxResponder {
public:
    static void Activate();
    static void Deactivate();
    static bool IsActive();
    static void PushAnswer(int answer);
    static void PushInput(const QString& text, bool cancel = false);
    static const std::vector<MsgBoxRecord>& Records();
    static void Clear();  // forgets records and scripted answers
    static MsgBoxRecord Last();
};
