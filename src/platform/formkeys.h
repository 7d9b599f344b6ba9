#pragma once
// The keyboard conventions every form keeps, in one place for all of them:
// - a caption's "(&X)" is an access key: a label with one is given the control it
//   stands for (the control after it, as the form lays them out), so the letter is
//   underlined and Alt+X goes there;
// - a push button that the form's own focus step (or a key) brings focus to shows
//   its focus, and Enter presses it as Space does;
// - a button's access key clicks it the moment it is pressed (Qt's own click comes a
//   tenth of a second later), unless two controls of the window share the key;
// - where the captions give two controls of a window one letter, a command that closes
//   the window or ends the program (退出, 取消, 关闭) is never where a press goes: the
//   clerk who meant the other holder (the login's 用户名&U beside 退出(&U)) types on and
//   presses Return, which would press it; it keeps its letter where it is the only
//   holder, and Tab and a click still reach it.  Of the holders left, a press goes to one
//   place: a command button over the field labels and tab pages that share its letter,
//   clicked, else the one holder left, as its own key would; else, as the desktops
//   answer a shared letter, each press goes on to the next of them, pressing none: a
//   marked control (TakesKeyFirst) first, then the page's fields and commands in their
//   focus order, its tab pages, the window's menu, and last the fields and tab pages on
//   a tab page not shown, their page brought forward (Alt+N to the report tree, then to
//   the menu 内部管理; 支付日期(&2) on the first criteria page, then the page 第二页(&2),
//   then 支付日期 again).  A marked command is pressed whenever its turn comes: it takes
//   the first press, and the press after it goes on (the login's 确定(&E) logs in, a
//   second Alt+E goes to 本机机号设置(&E)).  A round goes on while each press finds the
//   focus where the last one left it; it ends when the clerk types in the window, or a
//   box or another window takes the focus (a refusal the marked command raised too),
//   and the next press begins anew;
// - a letter on a page that is a screen of its own (a main window's desktops:
//   ScreensOfTheirOwn) goes nowhere while another page is shown: on 采购管理 Alt+N is
//   the menu's alone, the report tree of 统计分析 is no holder there;
// - a key typed, or a paste, on a box that takes none (read-only) is told in one box a
//   run, as on a grid's cell that takes no typing (TellTypingNotTaken);
// - a label's access key gives its control the focus and then sends the control an
//   AccessKeyEvent, whether or not it had the focus already: a control that starts
//   somewhere of its own when the clerk comes to it by key (a line grid's entry row)
//   goes there every time;
// - Shift+F10 and the menu key ask the control with the focus for its pop-up menu, as
//   its right button does (menukeys.h says how the lists answer);
// They are installed on the application when it is made, so every window has them.
#include <QEvent>
#include <QString>

class QKeySequence;
class QAction;
class QLabel;
class QToolBar;
class QObject;
class QTabWidget;
class QWidget;

namespace formkeys {
// The control a label with an access key stands for: the field of its form row, else
// the next control after it in its layouts, else the next one in the focus chain;
// nullptr when there is none.  A container stands for its first control.
QWidget* BuddyFor(QLabel& label);
// Gives every label under `root` that shows an access key and has no buddy its
// control (windows get this when they are shown).
void GiveBuddies(QWidget& root);
// Whether `text` holds an access key ("(&X)"; "&&" is a plain "&").
bool HasAccessKey(const QString& text);
// The event a label's access key sends its control once the focus is there.
QEvent::Type AccessKeyEvent();
// Tells, in one exclamation box titled "提示信息", that what the clerk typed went into
// nothing (`words` say where: a cell, a list, a box that takes no typing).  While the box
// is up it takes the rest of the run of keys it came in the middle of (a scan's digits
// and its own Enter), so that the box stays for the clerk to read; his own Enter, Esc
// or a click answers it.
void TellTypingNotTaken(const QString& words);
// Marks `control` (a button, or a label with its control) as the first holder of its
// access key whenever it is shown and enabled, where its window's captions give that
// letter to another control or to the menu bar too: it takes the first press of those
// that go round (a button is pressed), the next press goes on to the next holder.
void TakesKeyFirst(QWidget& control);
// Marks the pages of `pages` as screens of their own (a main window's desktops): the
// access keys of a page not shown are nobody's, and no letter brings it forward.
void ScreensOfTheirOwn(QTabWidget& pages);
// Keeps the letter of `tool`'s button on `bar` working while the bar, too narrow for all
// its buttons, has put that button behind its extension (where a button's own letter
// does nothing): the letter then runs the tool.
void KeepLetterBehindExtension(QToolBar& bar, QAction& tool);
// Where Alt+letter `key` goes in the window (or MDI sub-window) of `inWindow` as it
// stands, when two of its shown, enabled controls share the key and one wins it: the
// button (a marked one: the first press of a round), or the one holder (a label, a tab
// bar, the menu bar) left beside commands that close the window; nullptr when the key
// reaches one control or none, or several in turn.
QObject* KeyWinner(QWidget& inWindow, const QKeySequence& key);
// Ends the round of a shared letter: a box takes the focus (the message box's entry
// point says so, scripted or shown), so the next press begins anew.
void EndRound();
} // namespace formkeys
