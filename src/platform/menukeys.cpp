/*
 * Recognises keyboard menu requests and keeps one program-wide point, set while a
 * KeyboardRequestAt lives, which MenuPoint prefers to the mouse position.
 */
#include "platform/menukeys.h"
#include <QAbstractItemView>
#include <QCursor>

namespace {
std::optional<QPoint>& requestPoint()
{
    static std::optional<QPoint> at;
    return at;
}
} // namespace

namespace menukeys {

bool IsMenuKey(int key, int modifiers)
{
    const int mods = modifiers & ~int(Qt::KeypadModifier);
    return (key == Qt::Key_F10 && mods == int(Qt::ShiftModifier)) || (key == Qt::Key_Menu && mods == int(Qt::NoModifier));
}

QPoint CurrentCellPoint(const QAbstractItemView& view)
{
    const QModelIndex current = view.currentIndex();
    const QRect cell = current.isValid() ? view.visualRect(current) : QRect();
    // A cell scrolled partly out gives the middle of its visible part.
    const QRect shown = cell.intersected(view.viewport()->rect());
    return shown.isValid() ? shown.center() : QPoint(0, 0);
}

QPoint MenuPoint() { return requestPoint().value_or(QCursor::pos()); }

// The earlier point is saved first, so nested requests restore it as they end in reverse order.
KeyboardRequestAt::KeyboardRequestAt(const QPoint& global) : m_before(requestPoint()) { requestPoint() = global; }

KeyboardRequestAt::~KeyboardRequestAt() { requestPoint() = m_before; }

} // namespace menukeys
