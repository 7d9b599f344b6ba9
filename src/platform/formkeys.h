#pragma once
// The keyboard conventions every form keeps, in one place for all of them:
// - a caption's "(&X)" is an access key: a label with one is given the control it
//   stands for (the control after it, as the form lays them out), so the letter is
//   underlined and Alt+X goes there;
// - a push button that the form's own focus step (or a key) brings focus to shows
//   its focus, and Enter presses it as Space does;
// - a button's access key clicks it the moment it is pressed (Qt's own click comes a
//   tenth of a second later), unless two controls of the window share the key.
// They are installed on the application when it is made, so every window has them.
#include <QString>

class QLabel;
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
} // namespace formkeys
