#pragma once
// The events by which the clerk works the program's windows, in one list: the
// application object makes each of his actions one operation of the main database
// (ClerkAction), and the offer to stop a read (StopOffer) keeps all of his input from
// the windows beneath it while it waits.  An event left out of the list reaches a
// window under the offer, or runs its reads outside any operation.
#include <QEvent>

// Whether `type` is the clerk's input: a press, a key, a committed input method text
// (Chinese is typed through one), a drop, a touch, the pointer's move, a shortcut's
// look-up, a window's close.
bool IsClerksInput(QEvent::Type type);
// Whether it is one of his actions: input that starts something by itself (not the
// pointer's move, a shortcut's look-up before its key, a touch point's move, a close).
bool IsClerksAction(QEvent::Type type);
