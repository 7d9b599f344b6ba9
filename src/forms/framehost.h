#pragma once
// The program's frame as the forms below the shell see it: a parent widget for the
// modeless pop-ups and push browsers, and the work area that OpenForm shows child
// windows in.  frmxt_MDI registers itself here when it is made and withdraws when it
// goes, so that no form needs the frame's class to find its parent.
#include <functional>

class QMdiArea;
class QWidget;

// The frame while it is open, or nullptr (before the login, after the frame has gone,
// and in tests that make no frame).
QWidget* MainFrameWidget();
// The frame's work area, or nullptr when there is no frame.
QMdiArea* MainMdiArea();

// Called by the frame only: registers it and its work area (nullptr, nullptr withdraws).
void SetMainFrame(QWidget* frame, QMdiArea* area);

// The frame's status bar shows this workstation's opening date (pdatSzqcDate).  A form
// that learns a newer one (another workstation's opening, met by a save) tells the frame
// here, so that the bar says what the saves go by; nothing without a frame.
void ShowOpeningDateOnFrame();
// Called by the frame only: how it shows the date (an empty function withdraws).
void SetFrameOpeningDateShow(std::function<void()> show);

// The keys that go round the frame's windows, Ctrl+F6 and Ctrl+Tab to the next one and
// their Shift forms to the one before, answered at the press from any control of
// `window`: the frame itself, and each window that floats over it (a push browser),
// from which they go round the frame's windows as from the one that was active, and
// the frame takes the keys again.  Nothing happens while a modal window is open.
void AddWindowRoundKeys(QWidget& window);
