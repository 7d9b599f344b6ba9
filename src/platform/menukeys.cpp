#include "platform/menukeys.h"
#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QKeyEvent>

namespace {
class MenuKeys : public QObject {
public:
    explicit MenuKeys(QAbstractItemView& view) : QObject(&view), m_view(view) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_view) return false;
        if (event->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
            const bool menuKey = (k->key() == Qt::Key_F10 && mods == Qt::ShiftModifier) || (k->key() == Qt::Key_Menu && mods == Qt::NoModifier);
            if (!menuKey) return false;
            open();
            return true;
        }
        // The window system's own request from the keyboard: at the current row too,
        // not where the mouse pointer happens to be.
        if (event->type() == QEvent::ContextMenu && static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
            open();
            return true;
        }
        return false;
    }

private:
    void open()
    {
        if (m_view.contextMenuPolicy() != Qt::CustomContextMenu) return;
        const QModelIndex current = m_view.currentIndex();
        const QRect cell = current.isValid() ? m_view.visualRect(current) : QRect();
        const QPoint at = cell.isValid() && m_view.viewport()->rect().intersects(cell) ? cell.center() : QPoint(0, 0);
        emit m_view.customContextMenuRequested(at);
    }
    QAbstractItemView& m_view;
};
} // namespace

void OpenMenuByKeys(QAbstractItemView& view) { view.installEventFilter(new MenuKeys(view)); }
