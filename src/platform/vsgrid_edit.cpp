// The grid's editing and events: starting and committing a cell edit in either view,
// keys and the mouse, dragging rows out, the selection modes and the selected rows,
// header clicks that sort, check boxes, and columns moved or resized by the user.
// Kept apart from the cell matrix (vsgrid.cpp) and the views (vsgrid_view.cpp): what
// the user does to the grid.
#include "vsgrid.h"
#include <QFontMetrics>
#include <QStyle>
#include <QDrag>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QMimeData>
#include "conv.h"
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QInputMethodEvent>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <limits>
#include "formkeys.h"
#include "menukeys.h"
#include "msgbox.h"
#include "vsgrid_p.h"

// ---- editing and events

bool VSFlexGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    return editFrom(false, index, trigger, event);
}

bool VSFlexGrid::editFrom(bool fromFrozen, const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    auto base = [&](bool inFrozen) {
        if (inFrozen) return m_frozen->baseEdit(index, trigger, event);
        const bool opened = QTableView::edit(index, trigger, event);
        if (opened && indexWidget(index)) m_editorAt = index;
        return opened;
    };
    if (!index.isValid()) return base(fromFrozen);
    if (ColDataType(index.column()) == flex::flexDTBoolean) {
        // No editor: the delegate toggles the box on a click or the space bar, and
        // the toggle asks BeforeEdit itself.
        if (m_editable == flex::flexEDNone || index.column() < FixedCols()) return false;
        return base(fromFrozen);
    }
    // A double-click on a cell with a button presses the button (pressCellButton):
    // an editor opened under its pop-up would write the cell's old text back when the
    // pop-up takes the focus.
    if (trigger == DoubleClicked && ColComboList(index.column()).startsWith(QStringLiteral("..."))) return false;
    const bool wouldEdit = trigger == AllEditTriggers || (editTriggers() & trigger);
    const bool askerEditing = fromFrozen ? m_frozen->editing() : state() == EditingState;
    if (!wouldEdit || askerEditing) return base(fromFrozen);
    if (IsEditing()) return false;  // the other view has the editor open
    if (m_editable == flex::flexEDNone || index.column() < FixedCols()) return false;
    bool cancel = false;
    emit BeforeEdit(index.row() + FixedRows(), index.column(), cancel);
    if (cancel) return false;
    // A cell is edited in the view that shows it.
    return base(inFrozenView(index.column()));
}

void VSFlexGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // A text refused as Tab or Shift+Tab left the cell: the clerk stays on the cell to
    // type it again, as he does after Enter, never on the next cell's editor.
    if (m_commitRefused && (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem))
        hint = QAbstractItemDelegate::NoHint;
    if (!ownsEditor(*this, m_editorAt, editor)) return;
    QTableView::closeEditor(editor, hint);
    reopenRefused();
}

void VSFlexGrid::reopenRefused()
{
    if (!m_refusedKept) return;
    const int row = std::get<0>(*m_refusedKept), col = std::get<1>(*m_refusedKept);
    const QString text = std::get<2>(*m_refusedKept);
    m_refusedKept.reset();
    // Once the closing editor has gone: the cell opens again where the clerk still is.
    QTimer::singleShot(0, this, [this, row, col, text] {
        if (IsEditing() || Row() != row || Col() != col || !isVisible()) return;
        EditCell();
        if (!IsEditing()) return;
        QTableView* v = state() == EditingState ? static_cast<QTableView*>(this) : m_frozen;
        QWidget* editor = v->indexWidget(v->currentIndex());
        auto* box = qobject_cast<QLineEdit*>(editor);
        if (!box && editor) box = editor->findChild<QLineEdit*>();
        if (!box) return;
        box->setText(text);
        box->selectAll();
    });
}

void VSFlexGrid::commitData(QWidget* editor)
{
    if (ownsEditor(*this, m_editorAt, editor)) QTableView::commitData(editor);
}

bool VSFlexGrid::IsEditing() const
{
    return state() == QAbstractItemView::EditingState || (m_frozen && m_frozen->editing());
}

void VSFlexGrid::EditCell()
{
    if (m_row >= FixedRows() && m_row < Rows() && m_col >= 0 && m_col < Cols())
        edit(m_model->index(m_row - FixedRows(), m_col), AllEditTriggers, nullptr);
}

bool VSFlexGrid::CommitEdit()
{
    if (!IsEditing()) return true;
    QTableView* v = state() == EditingState ? static_cast<QTableView*>(this) : m_frozen;
    QWidget* editor = v->indexWidget(v->currentIndex());
    if (!editor) return true;
    // What the view does itself once the Enter has passed, done now; its own later
    // commit then finds no editor.
    m_commitRefused = false;
    emit v->itemDelegate()->commitData(editor);
    const bool taken = !m_commitRefused;
    emit v->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    return taken;
}

bool VSFlexGrid::commitEdit(int row, int col, const QString& text)
{
    if (!validCell(row, col)) return false;
    m_editText = text;
    bool cancel = false;
    m_keepRefusedText = false;
    emit ValidateEdit(row, col, cancel);
    m_commitRefused = cancel;
    if (cancel && m_keepRefusedText) m_refusedKept = std::make_tuple(row, col, text);
    m_keepRefusedText = false;
    if (cancel) return false;
    SetTextMatrix(row, col, m_editText);
    emit AfterEdit(row, col);
    return true;
}

namespace {
// Whether what is typed on the current cell goes nowhere whatever the cell: the grid is a
// list, a key opens no editor, or the cell is none the keys can type into.
bool typingGoesNowhere(int editable, bool keyOpensEditor, bool validCell, int row, int col, int fixedRows, int fixedCols)
{
    return editable == flex::flexEDNone || !keyOpensEditor || !validCell || row < fixedRows || col < fixedCols;
}
} // namespace

void VSFlexGrid::keyPressEvent(QKeyEvent* event)
{
    // A cell's button opens from the keyboard as a combo box's list does: F4, or
    // Alt+Down.  While the cell is being typed into, the keys stay the editor's.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool buttonKey = (event->key() == Qt::Key_F4 && mods == Qt::NoModifier) ||
                           (event->key() == Qt::Key_Down && mods == Qt::AltModifier);
    if (buttonKey && !IsEditing() && pressCellButton()) {
        event->accept();
        return;
    }
    // A key that types nothing (Enter, an arrow, Esc) ends a run of typing; a modifier
    // pressed alone (a scanner's Shift before a capital) is inside one.
    const bool types = !event->text().isEmpty() && event->text().at(0).isPrint() &&
                       !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const bool modifierAlone = event->key() == Qt::Key_Shift || event->key() == Qt::Key_Control || event->key() == Qt::Key_Alt ||
                               event->key() == Qt::Key_Meta || event->key() == Qt::Key_AltGr || event->key() == Qt::Key_CapsLock;
    if (!types && !modifierAlone) m_untakenTold = false;
    // A paste onto a cell that takes no typing goes nowhere as a typed key does, and is
    // told as one is: Qt's view lets Ctrl+V and Shift+Insert pass without a word.
    if (event->matches(QKeySequence::Paste) && !IsEditing()) {
        bool refused = typingGoesNowhere(m_editable, editTriggers() & AnyKeyPressed, validCell(m_row, m_col), m_row, m_col, FixedRows(), FixedCols());
        if (!refused) emit BeforeEdit(m_row, m_col, refused);
        if (refused) {
            tellUntakenTyping();
            event->accept();
            return;
        }
    }
    int shift = 0;
    if (event->modifiers() & Qt::ShiftModifier) shift |= 1;
    if (event->modifiers() & Qt::ControlModifier) shift |= 2;
    if (event->modifiers() & Qt::AltModifier) shift |= 4;
    emit KeyDownEvent(event->key(), shift);
    if (!event->text().isEmpty()) emit KeyPressEvent(event->text().at(0).unicode());
    QTableView::keyPressEvent(event);
}

void VSFlexGrid::keyboardSearch(const QString& search)
{
    // A space picks the current row in the lists that pick rows (the view has done so
    // before it asks here): no text the clerk meant for a cell.
    if (search.trimmed().isEmpty()) return;
    tellUntakenTyping();
}


void VSFlexGrid::tellUntakenTyping()
{
    // A box, not words in a status line: a dialog or a pop-up has no status line, and a
    // clerk typing a figure looks at the keys or the goods, not at the window's edge (the
    // 400 he meant for 本次结算 went nowhere, and the next Alt+S stored the full amount).
    // The box takes the keys while it is up: the rest of a scan's digits and its own
    // Enter go into it and leave it up (TellTypingNotTaken).  Once a run, all the same:
    // until a key that types nothing, another cell or the focus back in the grid, what
    // is typed on is the same run (a scanner's 13 digits are one telling, never 13).
    if (m_untakenTold) return;
    m_untakenTold = true;
    const bool list = typingGoesNowhere(m_editable, editTriggers() & AnyKeyPressed, validCell(m_row, m_col), m_row, m_col, FixedRows(), FixedCols());
    const QString caption = list || FixedRows() < 1 ? QString() : TextMatrix(FixedRows() - 1, m_col).trimmed();
    QString words;
    if (list) words = QStringLiteral("这个列表不能输入，刚才输入的未予接受。");
    else if (caption.isEmpty()) words = QStringLiteral("这一栏不能输入，刚才输入的未予接受。");
    else words = QStringLiteral("“%1”一栏不能输入，刚才输入的未予接受。").arg(caption);
    formkeys::TellTypingNotTaken(words);
}

bool VSFlexGrid::entryCol(int col) const { return keyboardCol(col) && ColIndent(col) == 0; }

int VSFlexGrid::entryColFrom(int from, int step) const
{
    const QHeaderView* header = horizontalHeader();
    for (int v = from + step; v >= 0 && v < header->count(); v += step)
        if (const int c = header->logicalIndex(v); entryCol(c)) return c;
    return -1;
}

bool VSFlexGrid::keyboardCol(int col) const
{
    return col >= FixedCols() && col < Cols() && !ColHidden(col) && !isColumnHidden(col) && columnWidth(col) > 0;
}

int VSFlexGrid::shownCol(bool last) const
{
    const QHeaderView* header = horizontalHeader();
    const int n = header->count();
    for (int k = 0; k < n; ++k)
        if (const int c = header->logicalIndex(last ? n - 1 - k : k); keyboardCol(c)) return c;
    return -1;
}

int VSFlexGrid::FirstEntryCol() const
{
    if (m_editable != flex::flexEDNone) {
        const QHeaderView* header = horizontalHeader();
        for (int v = 0; v < header->count(); ++v)
            if (const int c = header->logicalIndex(v); keyboardCol(c) && ColIndent(c) == 0) return c;
    }
    return shownCol(false);
}

void VSFlexGrid::focusInEvent(QFocusEvent* event)
{
    m_untakenTold = false;  // back from the box that told, or come anew: typing is told again
    QTableView::focusInEvent(event);
    // A click picks its own cell.  Tab, Shift+Tab and an access key bring a clerk who
    // means to type: the current row's first input column, where a barcode goes.  Any
    // other arrival (a pop-up closed, the form giving the grid the focus) keeps the
    // current cell unless it stands where the keyboard cannot work.
    if (m_frozen) m_frozen->viewport()->update();  // its current cell is drawn apart now
    const Qt::FocusReason why = event->reason();
    if (why == Qt::MouseFocusReason || m_row < FixedRows() || m_row >= Rows()) return;
    const bool byKeys = why == Qt::TabFocusReason || why == Qt::BacktabFocusReason || why == Qt::ShortcutFocusReason;
    if (!byKeys && keyboardCol(m_col)) return;
    GoToFirstEntryCol(m_row);
}

bool VSFlexGrid::event(QEvent* event)
{
    if (event->type() == formkeys::AccessKeyEvent()) {
        emit ReachedByAccessKey();
        return true;
    }
    if (event->type() == QEvent::InputMethod && !IsEditing() && !static_cast<QInputMethodEvent*>(event)->commitString().isEmpty()) {
        // What an input method commits (a Chinese character, the full-width digits of
        // its full-width mode) opens the cell's editor as a typed key does, and is the
        // editor's first text: the view would open the editor and drop it.
        const QModelIndex at = currentIndex();
        if (at.isValid() && edit(at, AnyKeyPressed, event)) {
            QWidget* editor = indexWidget(at);
            if (!editor && m_frozen) editor = m_frozen->indexWidget(at);
            if (editor) QCoreApplication::sendEvent(editor->focusProxy() ? editor->focusProxy() : editor, event);
            return true;
        }
        // A cell that takes no typing: told, as a typed key is.
        keyboardSearch(static_cast<QInputMethodEvent*>(event)->commitString());
        return true;
    }
    return QTableView::event(event);
}

void VSFlexGrid::GoToFirstEntryCol(int row)
{
    const int c = FirstEntryCol();
    if (c < 0 || row < FixedRows() || row >= Rows()) return;
    setCurrent(row, c, false);
    // A grid not shown yet has no width to scroll by: it would scroll as if the cell
    // stood beyond its edge, and open with its first columns out of view.
    if (isVisible()) ShowCell(row, c);
}

void VSFlexGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    if (m_frozen) m_frozen->viewport()->update();
}

QModelIndex VSFlexGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableView::moveCursor(cursorAction, modifiers);
    if (!next.isValid()) return next;
    // Home goes where the keyboard starts a row, the first input column (条形码 of a
    // line grid), not to a read-only column before it where typing finds nothing.
    if (cursorAction == MoveHome)
        if (const int c = FirstEntryCol(); c >= 0) return m_model->index(next.row(), c);
    const QModelIndex at = currentIndex();
    if (m_keysOnEntryCols && at.isValid() && !entryCol(next.column()) && entryColFrom(-1, 1) >= 0) {
        const int visual = horizontalHeader()->visualIndex(at.column());
        const int last = horizontalHeader()->count();
        const int stay = entryCol(at.column()) ? at.column() : entryColFrom(-1, 1);
        switch (cursorAction) {
        case MoveLeft:
        case MoveRight: {
            const int c = entryColFrom(visual, cursorAction == MoveRight ? 1 : -1);
            return m_model->index(at.row(), c >= 0 ? c : stay);
        }
        case MoveEnd: return m_model->index(next.row(), entryColFrom(last, -1));
        case MoveNext: {
            // Tab goes on to the next row's first such column, and stays on the last row.
            if (const int c = entryColFrom(visual, 1); c >= 0) return m_model->index(at.row(), c);
            if (at.row() + 1 < m_model->rowCount(QModelIndex())) return m_model->index(at.row() + 1, entryColFrom(-1, 1));
            return m_model->index(at.row(), stay);
        }
        case MovePrevious: {
            if (const int c = entryColFrom(visual, -1); c >= 0) return m_model->index(at.row(), c);
            if (at.row() > 0) return m_model->index(at.row() - 1, entryColFrom(last, -1));
            return m_model->index(at.row(), stay);
        }
        default: break;
        }
    }
    if (next.column() >= FixedCols()) return next;
    // The view would step onto the marker column (Left, Home, Tab wrapping to a new
    // row): the keyboard stops at the first column past it, and Shift+Tab goes on to
    // the end of the row above.
    const int first = shownCol(false);
    if (first < 0) return next;
    if (cursorAction == MovePrevious && next.row() == currentIndex().row() && currentIndex().column() == first) {
        if (next.row() == 0) return currentIndex();
        return m_model->index(next.row() - 1, shownCol(true));
    }
    return m_model->index(next.row(), first);
}

void VSFlexGrid::mousePressEvent(QMouseEvent* event)
{
    int outlineRow = -1;
    if (event->button() == Qt::LeftButton && outlineButtonAt(event->position().toPoint(), outlineRow)) {
        SetIsCollapsed(outlineRow, !IsCollapsed(outlineRow));
        return;
    }
    // The right button pops a menu over the rows as they are: the current cell and
    // the picked rows stay.
    if (event->button() == Qt::RightButton) {
        setFocus(Qt::MouseFocusReason);
        return;
    }
    QTableView::mousePressEvent(event);
}

namespace {
// The shift state MouseUp tells: 1 Shift, 2 Ctrl, 4 Alt.
int shiftState(Qt::KeyboardModifiers mods)
{
    return ((mods & Qt::ShiftModifier) ? 1 : 0) | ((mods & Qt::ControlModifier) ? 2 : 0) | ((mods & Qt::AltModifier) ? 4 : 0);
}
} // namespace

void VSFlexGrid::contextMenuEvent(QContextMenuEvent* event)
{
    // The right button has told MouseUp already; the keyboard's request (Shift+F10, the
    // menu key) is told as the right button on the current cell, and the menu a handler
    // pops opens there.
    if (event->reason() != QContextMenuEvent::Keyboard) {
        event->ignore();
        return;
    }
    const QPoint at = menukeys::CurrentCellPoint(*this);
    const menukeys::KeyboardRequestAt place(viewport()->mapToGlobal(at));
    const QPoint p = viewport()->mapTo(this, at);
    emit MouseUp(2, shiftState(event->modifiers()), p.x() * flex::kTwipsPerPixel, p.y() * flex::kTwipsPerPixel);
    event->accept();
}

void VSFlexGrid::SetRowDragging(bool on)
{
    m_rowDragging = on;
    setDragEnabled(on);
    setDragDropMode(on ? QAbstractItemView::DragOnly : QAbstractItemView::NoDragDrop);
}

bool IsRowDragOf(const QMimeData& data, const VSFlexGrid& grd)
{
    return data.hasFormat(kGridRowsMimeType) && data.data(kGridRowsMimeType) == grd.objectName().toUtf8();
}

void VSFlexGrid::startDrag(Qt::DropActions)
{
    if (!m_rowDragging || SelectedRows() == 0) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(SelectionDragData());
    drag->exec(Qt::MoveAction);
}

QMimeData* VSFlexGrid::SelectionDragData() const
{
    auto* mime = new QMimeData;
    mime->setData(kGridRowsMimeType, objectName().toUtf8());
    // What the operator sees, no more: hidden columns (a price he may not see among
    // them) and the marker column stay behind.
    std::vector<int> cols;
    for (int c = 0; c < Cols(); ++c)
        if (!ColHidden(c) && ColWidth(c) > 0 && ColKey(c).compare(QStringLiteral("Fix"), Qt::CaseInsensitive) != 0) cols.push_back(c);
    QStringList lines;
    auto line = [&](int r) {
        QStringList cells;
        for (int c : cols) cells << TextDisplay(r, c).replace(u'\t', u' ').replace(u'\n', u' ');
        lines << cells.join(u'\t');
    };
    if (FixedRows() > 0) line(0);
    for (int i = 0; i < SelectedRows(); ++i)
        if (const int r = SelectedRow(i); r >= FixedRows()) line(r);
    mime->setText(lines.join(u'\n'));
    return mime;
}

void VSFlexGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    emit Click();
    emitMouseUp(event, viewport());
}

void VSFlexGrid::emitMouseUp(QMouseEvent* event, QWidget* from)
{
    int button = 0;
    switch (event->button()) {
    case Qt::LeftButton: button = 1; break;
    case Qt::RightButton: button = 2; break;
    case Qt::MiddleButton: button = 4; break;
    default: break;
    }
    const QPoint p = from->mapTo(this, event->position().toPoint());
    emit MouseUp(button, shiftState(event->modifiers()), p.x() * flex::kTwipsPerPixel, p.y() * flex::kTwipsPerPixel);
}

// ---- selection modes, header sorting, check boxes

void VSFlexGrid::SetSelectionMode(int mode)
{
    SelectionMode = mode;
    applySelectionMode();
}

void VSFlexGrid::applySelectionMode()
{
    QAbstractItemView::SelectionBehavior behavior = QAbstractItemView::SelectItems;
    QAbstractItemView::SelectionMode pick = QAbstractItemView::SingleSelection;
    switch (SelectionMode) {
    case flex::flexSelectionByRow: behavior = QAbstractItemView::SelectRows; break;
    case flex::flexSelectionByColumn: behavior = QAbstractItemView::SelectColumns; break;
    case flex::flexSelectionListBox:
        behavior = QAbstractItemView::SelectRows;
        pick = QAbstractItemView::ExtendedSelection;
        break;
    default: break;
    }
    for (QTableView* v : {static_cast<QTableView*>(this), static_cast<QTableView*>(m_frozen)}) {
        v->setSelectionBehavior(behavior);
        v->setSelectionMode(pick);
    }
    syncCurrentToView();
}

void VSFlexGrid::SetExplorerBar(int setting)
{
    ExplorerBar = setting;
    for (QHeaderView* h : {horizontalHeader(), m_frozen->horizontalHeader()}) {
        h->setSortIndicatorShown((setting & 4) != 0);
        if (setting & 4) h->setSortIndicator(-1, Qt::AscendingOrder);  // no mark before a sort
    }
}

void VSFlexGrid::onHeaderClicked(int col)
{
    if (!(ExplorerBar & 1) || col < 0 || col >= Cols()) return;
    // The first click sorts up; another click on the same column turns the order.
    const bool up = !(col == m_headerSortCol && m_headerSortSetting == flex::flexSortGenericAscending);
    int order = up ? flex::flexSortGenericAscending : flex::flexSortGenericDescending;
    sortRows(col, order);
}

const std::vector<int>& VSFlexGrid::selectedRowList() const
{
    // Forms walk the picked rows by index, so the list is made once per selection.
    if (!m_selectedRowsValid) {
        m_selectedRows.clear();
        if (selectionModel())
            for (const QItemSelectionRange& r : selectionModel()->selection())
                for (int k = r.top(); k <= r.bottom(); ++k) m_selectedRows.push_back(k + FixedRows());
        std::sort(m_selectedRows.begin(), m_selectedRows.end());
        m_selectedRows.erase(std::unique(m_selectedRows.begin(), m_selectedRows.end()), m_selectedRows.end());
        m_selectedRowsValid = true;
    }
    return m_selectedRows;
}

int VSFlexGrid::SelectedRows() const
{
    const int n = int(selectedRowList().size());
    if (n == 0 && SelectionMode != flex::flexSelectionListBox && m_row >= FixedRows() && m_row < Rows()) return 1;
    return n;
}

int VSFlexGrid::SelectedRow(int i) const
{
    const std::vector<int>& rows = selectedRowList();
    if (rows.empty() && SelectionMode != flex::flexSelectionListBox && m_row >= FixedRows() && m_row < Rows())
        return i == 0 ? m_row : -1;
    return (i >= 0 && i < int(rows.size())) ? rows[size_t(i)] : -1;
}

bool VSFlexGrid::IsSelected(int row) const
{
    if (row < FixedRows() || row >= Rows() || !selectionModel()) return false;
    return selectionModel()->isRowSelected(row - FixedRows(), QModelIndex()) ||
           (Cols() > 0 && selectionModel()->isSelected(m_model->index(row - FixedRows(), std::max(0, m_col))));
}

void VSFlexGrid::SetIsSelected(int row, bool on)
{
    if (row < FixedRows() || row >= Rows() || Cols() == 0 || !selectionModel()) return;
    const bool was = m_syncing;
    m_syncing = true;
    selectionModel()->select(m_model->index(row - FixedRows(), 0),
                             (on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
    m_syncing = was;
}

const std::vector<std::pair<QString, QString>>& VSFlexGrid::idItems(int col) const
{
    static const std::vector<std::pair<QString, QString>> none;
    return (col >= 0 && col < Cols()) ? m_model->m_cols[size_t(col)].comboItems : none;
}

bool VSFlexGrid::CellChecked(int row, int col) const { return conv::ToBool(TextMatrix(row, col)); }

void VSFlexGrid::SetCellChecked(int row, int col, bool on)
{
    SetTextMatrix(row, col, on ? QStringLiteral("1") : QStringLiteral("0"));
}

QString VSFlexGrid::TextDisplay(int row, int col) const
{
    const QString text = TextMatrix(row, col);
    if (!validCell(row, col)) return text;
    const auto& items = m_model->m_cols[size_t(col)].comboItems;
    if (const QString* shown = items.empty() ? nullptr : idListText(items, text)) return *shown;
    return text;
}

bool VSFlexGrid::toggleFromView(int row, int col, bool checked)
{
    if (!validCell(row, col) || m_editable == flex::flexEDNone || col < FixedCols()) return false;
    bool cancel = false;
    emit BeforeEdit(row, col, cancel);
    if (cancel) return false;
    return commitEdit(row, col, checked ? QStringLiteral("1") : QStringLiteral("0"));
}

void VSFlexGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    emit DblClick();
    pressCellButton();
}

bool VSFlexGrid::pressCellButton()
{
    if (m_row < FixedRows() || m_row >= Rows() || m_col < 0 || !ColComboList(m_col).startsWith(QStringLiteral("..."))) return false;
    emit CellButtonClick(m_row, m_col);
    return true;
}

void VSFlexGrid::onSectionMoved(int logical, int oldVisual, int newVisual)
{
    if (m_syncing) return;
    // The view keeps its sections in the grid's own order: undo the view's move and
    // move the column in the grid instead.
    m_syncing = true;
    horizontalHeader()->moveSection(newVisual, oldVisual);
    m_syncing = false;
    SetColPosition(logical, newVisual);
    emit AfterMoveColumn(newVisual, oldVisual);
}

void VSFlexGrid::onSectionResized(int logical, int oldSize, int newSize)
{
    if (m_syncing || newSize <= 0 || logical < 0 || logical >= Cols()) return;
    m_model->m_cols[size_t(logical)].widthTwips = newSize * flex::kTwipsPerPixel;
    if (inFrozenView(logical)) {
        m_syncing = true;
        m_frozen->setColumnWidth(logical, newSize);
        m_syncing = false;
        updateFrozenGeometry();
    }
    emit AfterUserResize(-1, logical);
}
