#pragma once
// What the grid's source files share and nothing else sees: the alignment of a cell
// value, the text of an id list item, and the second view over the frozen columns,
// whose complete class the grid's set-up, editing and selection all reach.
#include "vsgrid.h"
#include <QMouseEvent>
#include <QTableView>
#include <utility>
#include <vector>

namespace {
constexpr int kCurrentFrame = 2;  // pixels of the current cell's frame in a selected row

inline Qt::Alignment qtAlignment(int a)
{
    switch (a) {
    case flex::flexAlignLeftTop: return Qt::AlignLeft | Qt::AlignTop;
    case flex::flexAlignLeftCenter: return Qt::AlignLeft | Qt::AlignVCenter;
    case flex::flexAlignLeftBottom: return Qt::AlignLeft | Qt::AlignBottom;
    case flex::flexAlignCenterTop: return Qt::AlignHCenter | Qt::AlignTop;
    case flex::flexAlignCenterCenter: return Qt::AlignCenter;
    case flex::flexAlignCenterBottom: return Qt::AlignHCenter | Qt::AlignBottom;
    case flex::flexAlignRightTop: return Qt::AlignRight | Qt::AlignTop;
    case flex::flexAlignRightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    case flex::flexAlignRightBottom: return Qt::AlignRight | Qt::AlignBottom;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

inline const QString* idListText(const std::vector<std::pair<QString, QString>>& items, const QString& id)
{
    for (const auto& [itemId, text] : items)
        if (itemId == id) return &text;
    return nullptr;
}

// Whether `editor` is the open editor of `view`, opened on the cell `at`.  Qt's delegate
// closes an editor by itself as well: after an Enter (a queued commit that comes once
// the key has passed), or when the focus leaves it.  By then the grid may have closed
// it already (CommitEdit, a pop-up taking the focus), or the commit's own AfterEdit may
// have refilled the rows and so dropped it; the view would be asked to close an editor
// that is no longer its own (to close it, or first to commit it), which Qt answers
// with a warning and nothing else.
inline bool ownsEditor(const QAbstractItemView& view, const QPersistentModelIndex& at, const QWidget* editor)
{
    return editor && at.isValid() && view.indexWidget(at) == editor;
}
} // namespace

// The second view over the grid's left edge: it shows only the columns that do not
// scroll, takes its vertical position, current cell and selection from the grid, and
// hands edit requests, clicks and scrolling to the grid.  It never takes the focus:
// keys go to the grid.
class VSFlexGridFrozenView : public QTableView {
public:
    explicit VSFlexGridFrozenView(VSFlexGrid* grid) : QTableView(grid), m_grid(grid) {}
    bool baseEdit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
    {
        const bool opened = QTableView::edit(index, trigger, event);
        if (opened && indexWidget(index)) m_editorAt = index;
        return opened;
    }
    bool editing() const { return state() == EditingState; }
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override { m_grid->scrollTo(index, hint); }

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override
    {
        return m_grid->editFrom(true, index, trigger, event);
    }
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        // As the grid's own view: a refused text keeps the clerk on its cell.
        if (m_grid->m_commitRefused && (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem))
            hint = QAbstractItemDelegate::NoHint;
        if (!ownsEditor(*this, m_editorAt, editor)) return;
        QTableView::closeEditor(editor, hint);
        m_grid->reopenRefused();
    }
    void commitData(QWidget* editor) override
    {
        if (ownsEditor(*this, m_editorAt, editor)) QTableView::commitData(editor);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        m_grid->setFocus(Qt::MouseFocusReason);
        if (event->button() == Qt::RightButton) return;  // the current cell stays
        QTableView::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QTableView::mouseReleaseEvent(event);
        emit m_grid->Click();
        m_grid->emitMouseUp(event, viewport());
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QTableView::mouseDoubleClickEvent(event);
        emit m_grid->DblClick();
        m_grid->pressCellButton();
    }

private:
    VSFlexGrid* m_grid;
    QPersistentModelIndex m_editorAt;
};
