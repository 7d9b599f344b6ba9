#pragma once
// The keyboard's way to a control's pop-up menu.  Shift+F10 and the menu key ask the
// control with the focus for the menu its right button opens (formkeys sends it the
// request from the keyboard, a QContextMenuEvent of reason Keyboard, for every window
// of the program).  The lists of the forms (grid, tree) answer it as a right-click on
// their current row: they tell MouseUp with the right button at the middle of the
// current cell, and the menu a handler pops then (Band::PopupMenu) opens there, not
// where the mouse pointer happens to be.  A list whose menu opens on
// customContextMenuRequested gets the request at the current cell too, in its
// viewport's coordinates as a right-click there gives.
#include <QPoint>
#include <optional>

class QAbstractItemView;
class QWidget;

namespace menukeys {
// Whether the key press is one of the keyboard's requests for a pop-up menu.
bool IsMenuKey(int key, int modifiers);
// Where the keyboard's request goes in `view`: the middle of its current cell in the
// viewport's coordinates, when that cell is in sight; else the viewport's top left.
QPoint CurrentCellPoint(const QAbstractItemView& view);

// Where a pop-up menu opens on the screen: under the list's current cell while the
// list answers the keyboard's request (KeyboardRequestAt lives), else at the pointer.
QPoint MenuPoint();

// For the time a list answers the keyboard's request: the menu opens at `global`.
class KeyboardRequestAt {
public:
    explicit KeyboardRequestAt(const QPoint& global);
    ~KeyboardRequestAt();
    KeyboardRequestAt(const KeyboardRequestAt&) = delete;
    KeyboardRequestAt& operator=(const KeyboardRequestAt&) = delete;

private:
    std::optional<QPoint> m_before;
};
} // namespace menukeys
