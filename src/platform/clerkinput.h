#pragma once
// The events by which the clerk works the program's windows, in one list: the
// application object makes each of his actions one operation of the main database
// (ClerkAction), the offer to stop a read (StopOffer) keeps all of his input from the
// windows beneath it while it waits, and the idle timer counts from the last of it.  An
// event left out of the list reaches a window under the offer, runs its reads outside
// any operation, or lets the idle lock come down on a clerk at work.
#include "registryfaults.h"
#include <QEvent>
#include <cstddef>
#include <iterator>

namespace clerkinput {
struct Row {
    QEvent::Type type;
    bool action;  // starts something by itself
    // The line the row is written on, which the build's word on a row listed twice names.
    registryfaults::Where where;
};
// A row, holding the line it is written on: a builder's default argument is the
// caller's line under every compiler the build takes (a default member is not).
constexpr Row Listed(QEvent::Type type, bool action, registryfaults::Where where = registryfaults::Where::Here())
{
    return {type, action, where};
}
// Each row once: a second row of an event stops the build, naming the event and both
// rows' lines (EventListedTwiceAmongTheClerksInput, below).
inline constexpr Row kRows[] = {
    Listed(QEvent::MouseButtonPress, true),
    Listed(QEvent::MouseButtonRelease, true),
    Listed(QEvent::MouseButtonDblClick, true),
    Listed(QEvent::Wheel, true),
    Listed(QEvent::KeyPress, true),
    Listed(QEvent::KeyRelease, true),
    Listed(QEvent::InputMethod, true),
    Listed(QEvent::Shortcut, true),
    Listed(QEvent::ContextMenu, true),
    Listed(QEvent::Drop, true),
    Listed(QEvent::TouchBegin, true),
    Listed(QEvent::TouchEnd, true),
    // A pen on a tablet: its press and release are clicks of their own to a window that
    // takes them, and Qt makes mouse events of those that no window takes.
    Listed(QEvent::TabletPress, true),
    Listed(QEvent::TabletRelease, true),
    Listed(QEvent::MouseMove, false),
    Listed(QEvent::ShortcutOverride, false),
    Listed(QEvent::TouchUpdate, false),
    Listed(QEvent::TouchCancel, false),
    Listed(QEvent::TabletMove, false),
    // A drag from another program over the program's windows, the pointer's move then.
    Listed(QEvent::DragEnter, false),
    Listed(QEvent::DragMove, false),
    // A close from the program's own code comes inside the action that asked for it; one
    // from a title bar is kept from the windows under the offer.
    Listed(QEvent::Close, false),
};

constexpr const Row* RowOf(QEvent::Type type)
{
    for (const Row& r : kRows)
        if (r.type == type) return &r;
    return nullptr;
}

struct Twice {
    QEvent::Type type = QEvent::None;
    int line = 0;
    int firstLine = 0;
};
constexpr Twice ListedTwice()
{
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        for (std::size_t j = i + 1; j < std::size(kRows); ++j)
            if (kRows[i].type == kRows[j].type) return {kRows[j].type, kRows[j].where.line, kRows[i].where.line};
    return {};
}
// The build's word on a row listed twice names the event and the lines of both rows in
// the class's name ("EventListedTwiceAmongTheClerksInput<QEvent::KeyPress, 49, 33>").
template <QEvent::Type event, int line, int firstLine>
struct EventListedTwiceAmongTheClerksInput {
    static_assert(event == QEvent::None,
                  "an event is listed twice among the clerk's input (the event, the later row's line, the earlier "
                  "row's line): keep one row for it");
    static constexpr bool once = true;
};
static_assert(EventListedTwiceAmongTheClerksInput<ListedTwice().type, ListedTwice().line, ListedTwice().firstLine>::once);

// Not constexpr: reached only by a name that is not in the list, which stops the build.
void NotAmongTheClerksInput();
} // namespace clerkinput

// Whether `type` is the clerk's input: a press, a key, a committed input method text
// (Chinese is typed through one), a drag and its drop, a touch, a pen, the pointer's
// move, a shortcut's look-up, a window's close.
constexpr bool IsClerksInput(QEvent::Type type) { return clerkinput::RowOf(type) != nullptr; }
// Whether it is one of his actions: input that starts something by itself (not the
// pointer's move, a drag's, a shortcut's look-up before its key, a touch point's or a
// pen's move, a close).
constexpr bool IsClerksAction(QEvent::Type type)
{
    const clerkinput::Row* row = clerkinput::RowOf(type);
    return row && row->action;
}
// `type`, which code that treats one of the clerk's events apart names through this:
// an event not in the list stops the build at the line that names it, so that no event
// is the clerk's input in one place alone.
consteval QEvent::Type ClerksInputEvent(QEvent::Type type)
{
    if (!IsClerksInput(type)) clerkinput::NotAmongTheClerksInput();
    return type;
}
// Whether `event` shows the clerk at the keyboard, the mouse, a pen or the screen: his
// input but a window's close, which the program's own code makes as a title bar does.
bool ShowsTheClerkAtWork(const QEvent& event);
