#include "clerkinput.h"
#include <algorithm>
#include <iterator>

namespace {
struct ClerksInput {
    QEvent::Type type;
    bool action;  // starts something by itself
};
constexpr ClerksInput kClerksInput[] = {
    {QEvent::MouseButtonPress, true},
    {QEvent::MouseButtonRelease, true},
    {QEvent::MouseButtonDblClick, true},
    {QEvent::Wheel, true},
    {QEvent::KeyPress, true},
    {QEvent::KeyRelease, true},
    {QEvent::InputMethod, true},
    {QEvent::Shortcut, true},
    {QEvent::ContextMenu, true},
    {QEvent::Drop, true},
    {QEvent::TouchBegin, true},
    {QEvent::TouchEnd, true},
    {QEvent::MouseMove, false},
    {QEvent::ShortcutOverride, false},
    {QEvent::TouchUpdate, false},
    {QEvent::TouchCancel, false},
    // A close from the program's own code comes inside the action that asked for it; one
    // from a title bar is kept from the windows under the offer.
    {QEvent::Close, false},
};

constexpr bool eachOnce()
{
    for (size_t i = 0; i < std::size(kClerksInput); ++i)
        for (size_t j = i + 1; j < std::size(kClerksInput); ++j)
            if (kClerksInput[i].type == kClerksInput[j].type) return false;
    return true;
}
static_assert(eachOnce(), "an event is listed twice among the clerk's input: keep one row for it");

const ClerksInput* rowOf(QEvent::Type type)
{
    const auto* row = std::find_if(std::begin(kClerksInput), std::end(kClerksInput), [type](const ClerksInput& r) { return r.type == type; });
    return row == std::end(kClerksInput) ? nullptr : row;
}
} // namespace

bool IsClerksInput(QEvent::Type type) { return rowOf(type) != nullptr; }

bool IsClerksAction(QEvent::Type type)
{
    const ClerksInput* row = rowOf(type);
    return row && row->action;
}
