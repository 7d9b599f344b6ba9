#include "clerkinput.h"

bool ShowsTheClerkAtWork(const QEvent& event)
{
    // A window's close comes the same way, from the window system, whether the clerk
    // asked for it at its title bar or the program's own code closed the window.
    return IsClerksInput(event.type()) && event.type() != ClerksInputEvent(QEvent::Close);
}
