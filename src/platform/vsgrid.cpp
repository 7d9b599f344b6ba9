// The grid's cell matrix: the model the views read (texts, colours, pictures by
// cell), the editor a cell gets, and the grid's rows, columns, cells, current cell
// and sorting.  The views and their drawing are in vsgrid_view.cpp, editing and the
// mouse in vsgrid_edit.cpp; vsgrid_p.h holds what they share.
#include "vsgrid.h"
#include <QFontMetrics>
#include <QStyle>
#include <QDrag>
#include <QMimeData>
#include "conv.h"
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <limits>
#include "vsgrid_p.h"

namespace flex {
// A column of one of these types is widened by figureFit and cellChanged until its widest figure
// fits. Any type not listed, Boolean among them, gives false and keeps the width set.
bool IsNumericDataType(int t)
{
    switch (t) {
    case flexDTShort:
    case flexDTLong:
    case flexDTSingle:
    case flexDTDouble:
    case flexDTCurrency:
    case flexDTDecimal:
    case flexDTLong8:
        return true;
    default:
        return false;
    }
}
} // namespace flex

namespace {
// A text that is wholly a number (spaces around allowed).
bool numericText(const QString& s, double* value)
{
    bool ok = false;
    double v = s.trimmed().toDouble(&ok);
    if (ok && value) *value = v;
    return ok;
}

// The items of an id list "#<id>;<text>|...", empty for any other list.
std::vector<std::pair<QString, QString>> parseIdList(const QString& list)
{
    // "#1;Cash|#2;Card|3" gives (1, Cash), (2, Card) and (3, 3): the # is dropped where an item
    // has one, and an item without a semicolon is its own id and text. Only the first semicolon
    // parts them, so a text may hold more. An empty result is how the rest of the grid knows a
    // plain list.
    std::vector<std::pair<QString, QString>> items;
    if (!list.startsWith(u'#')) return items;
    for (const QString& item : list.split(u'|')) {
        const QString body = item.startsWith(u'#') ? item.mid(1) : item;
        const int semi = body.indexOf(u';');
        if (semi < 0) items.emplace_back(body, body);
        else items.emplace_back(body.left(semi), body.mid(semi + 1));
    }
    return items;
}
} // namespace

// ---------------------------------------------------------------- model

VSFlexGridModel::VSFlexGridModel(VSFlexGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

// The views see only the rows below the fixed ones: model row 0 is grid row m_fixedRows. Every
// change of index between the two worlds adds or takes off that number. The result stops at 0
// because a grid can hold fewer rows than its fixed count.
int VSFlexGridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid()) return 0;
    return std::max(0, m_rows - m_fixedRows);
}

int VSFlexGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_cols.size());
}

// DisplayRole and EditRole differ on purpose in a column with an id list: the cell stores the id,
// the view paints the text that goes with it, and the editor works on the id. An id missing from
// the list is shown as it stands.
QVariant VSFlexGridModel::data(const QModelIndex& index, int role) const
{
    const int r = index.row() + m_fixedRows;
    const int c = index.column();
    if (r < m_fixedRows || r >= m_rows || c < 0 || c >= int(m_cols.size())) return {};
    const Column& col = m_cols[c];
    switch (role) {
    case Qt::DisplayRole:
        if (col.dataType == flex::flexDTBoolean) return QString();  // the box shows it
        if (!col.comboItems.empty())
            if (const QString* shown = idListText(col.comboItems, col.text[r])) return *shown;
        return col.text[r];
    case Qt::EditRole:
        return col.text[r];
    case Qt::CheckStateRole:
        if (col.dataType != flex::flexDTBoolean) return {};
        return conv::ToBool(col.text[r]) ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole:
        // The cell's own colour wins over the button colour of the fixed columns. The vector is
        // empty until some cell of the column is coloured, hence the test before indexing.
        if (!col.back.empty() && col.back[r]) return QColor::fromRgb(col.back[r]);
        if (c < m_fixedCols) return m_grid->palette().button().color();
        return {};
    case Qt::ForegroundRole:
        if (!col.extra.empty() && col.extra[r] && col.extra[r]->foreColor.isValid()) return col.extra[r]->foreColor;
        return {};
    case Qt::TextAlignmentRole: {
        int a = col.alignment;
        // General alignment is decided cell by cell from the stored text: "12.5" goes to the right
        // and "abc" to the left in the same column.
        if (a == flex::flexAlignGeneral) a = numericText(col.text[r], nullptr) ? flex::flexAlignRightCenter : flex::flexAlignLeftCenter;
        return int(qtAlignment(a));
    }
    default:
        return {};
    }
}

// Both roles hand the change to the grid and return its answer, so the model never writes an
// operator's entry into the matrix by itself. The row is turned back into a grid row first.
bool VSFlexGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role == Qt::CheckStateRole)  // only the view sets it: the operator's tick
        return m_grid->toggleFromView(index.row() + m_fixedRows, index.column(), value.toInt() == Qt::Checked);
    if (role != Qt::EditRole) return false;
    return m_grid->commitEdit(index.row() + m_fixedRows, index.column(), value.toString());
}

QVariant VSFlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_cols.size())) return {};
    if (role == Qt::DisplayRole) {
        if (m_fixedRows < 1 || m_rows < m_fixedRows) return {};
        // With several fixed rows the header shows the last one: for two fixed rows, the texts of
        // grid row 1. The check before it keeps the index inside the text vector while the grid
        // has fewer rows than its fixed count.
        return m_cols[section].text[m_fixedRows - 1];
    }
    if (role == Qt::TextAlignmentRole) return int(qtAlignment(m_cols[section].fixedAlignment));
    return {};
}

Qt::ItemFlags VSFlexGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Fixed columns never get the editable flag, whatever the grid's setting. A Boolean cell can
    // be ticked only where it could also be edited.
    if (m_grid->m_editable != flex::flexEDNone && index.column() >= m_fixedCols) {
        f |= Qt::ItemIsEditable;
        if (index.column() < int(m_cols.size()) && m_cols[size_t(index.column())].dataType == flex::flexDTBoolean)
            f |= Qt::ItemIsUserCheckable;
    }
    return f;
}

// ---------------------------------------------------------------- delegate

VSFlexGridDelegate::VSFlexGridDelegate(VSFlexGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

QWidget* VSFlexGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    // A Boolean cell is changed by its tick, which reaches setData as CheckStateRole, so it gets
    // no editor.
    if (m_grid->ColDataType(index.column()) == flex::flexDTBoolean) return nullptr;
    // The id list must be tried before the plain list: ColComboList returns the same raw string,
    // and splitting it on the bars would offer "#1;Cash" as a choice. Each item carries its id as
    // user data, which setEditorData and setModelData use.
    const auto& ids = m_grid->idItems(index.column());
    if (!ids.empty()) {
        auto* cbo = new QComboBox(parent);
        for (const auto& [id, text] : ids) cbo->addItem(text, id);
        return cbo;
    }
    const QString list = m_grid->ColComboList(index.column());
    // "|..." is a typed cell with a button (a barcode typed, or picked by the button):
    // its editor is a text box, not a list of the one button.
    if (!list.isEmpty() && !list.startsWith(QStringLiteral("...")) && list != QStringLiteral("|...")) {
        auto* cbo = new QComboBox(parent);
        cbo->addItems(list.split(u'|'));
        return cbo;
    }
    return new QLineEdit(parent);
}

void VSFlexGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // The raw text is looked up as an id or as a visible text, depending on the kind of list. A
    // value that is not in the list gives index -1, which leaves the box with nothing selected.
    const QString text = index.data(Qt::EditRole).toString();
    const bool ids = !m_grid->idItems(index.column()).empty();
    if (auto* cbo = qobject_cast<QComboBox*>(editor)) cbo->setCurrentIndex(ids ? cbo->findData(text) : cbo->findText(text));
    else if (auto* ed = qobject_cast<QLineEdit*>(editor)) ed->setText(text);
}

// The commit runs handlers through the grid, and these may make the view give up this editor while
// its value is still being stored. The guard marks the editor as busy, destroyEditor then only
// notes the release, and the guard's destructor deletes the editor once setData has returned.
void VSFlexGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    QString text;
    const bool ids = !m_grid->idItems(index.column()).empty();
    if (auto* cbo = qobject_cast<QComboBox*>(editor)) text = ids ? cbo->currentData().toString() : cbo->currentText();
    else if (auto* ed = qobject_cast<QLineEdit*>(editor)) text = ed->text();
    // One editor's commit at a time reaches here (the view refuses a second one while the
    // first runs); the one before is kept for a commit a handler starts in another view.
    struct Committing {
        const VSFlexGridDelegate& d;
        QWidget* const outer;
        const bool outerReleased;
        QWidget* const editor;
        Committing(const VSFlexGridDelegate& del, QWidget* e) : d(del), outer(del.m_committing), outerReleased(del.m_releasedInCommit), editor(e)
        {
            d.m_committing = e;
            d.m_releasedInCommit = false;
        }
        ~Committing()
        {
            // The flag is read before the outer values go back, as it belongs to this commit only.
            // Restoring both members lets a nested commit end without touching the state of the
            // one around it. deleteLater leaves the deletion to the event loop, after the calls
            // still on the stack.
            const bool released = d.m_releasedInCommit;
            d.m_committing = outer;
            d.m_releasedInCommit = outerReleased;
            if (released) editor->deleteLater();
        }
    } committing(*this, editor);
    model->setData(index, text, Qt::EditRole);
}

void VSFlexGridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    if (editor && editor == m_committing) {
        m_releasedInCommit = true;  // hidden by the view already; deleted when the commit returns
        return;
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}


VSFlexGrid::~VSFlexGrid() = default;

// Rows count from the top of the grid with the fixed ones included, so the cells of the header
// rows are valid too.
bool VSFlexGrid::validCell(int row, int col) const
{
    return row >= 0 && row < Rows() && col >= 0 && col < Cols();
}

// Keeps the rule all indexing rests on: each column's text and m_rowData hold exactly m_rows
// entries, while back, extra and m_outline hold either m_rows entries or none at all. Code that
// adds, removes or reorders rows must treat all five alike and leave the empty ones empty.
void VSFlexGrid::resizeRowVectors()
{
    const size_t n = size_t(m_model->m_rows);
    for (auto& c : m_model->m_cols) {
        c.text.resize(n);
        if (!c.back.empty()) c.back.resize(n, 0);
        if (!c.extra.empty()) c.extra.resize(n);
    }
    m_model->m_rowData.resize(n);
    if (!m_model->m_outline.empty()) m_model->m_outline.resize(n);
}

// Does nothing while redraw is off; SetRedraw(true) calls it to make up for everything held back.
// The reset drops the view's current cell and selection, so m_syncing keeps currentChanged from
// taking that for a move. Widths, hidden rows and the current cell are then put back from the
// grid's own fields.
void VSFlexGrid::refreshAll()
{
    if (!m_redraw) return;
    m_syncing = true;
    m_model->beginResetModel();
    m_model->endResetModel();
    m_syncing = false;
    for (int c = 0; c < Cols(); ++c) applyColumnView(c);
    updateFrozenGeometry();
    applyOutlineHidden();
    syncCurrentToView();
}

int VSFlexGrid::cellTextMargin() const
{
    // The style's text margin on each side, and the grid line.
    return 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
}

int VSFlexGrid::figureTextMargin() const { return cellTextMargin() + 2 * kCurrentFrame; }

// Returns the pixel width the widest figure needs, or 0 when the column is hidden, is not numeric
// or already fits at `fits`. Only data rows count, and a column with an id list is measured by the
// texts shown, not by the ids.
int VSFlexGrid::figureFit(int col, int fits) const
{
    const auto& c = m_model->m_cols[size_t(col)];
    if (c.hidden || !flex::IsNumericDataType(c.dataType)) return 0;
    const QFontMetrics fm(font());
    const int margin = figureTextMargin();
    // A text of digits and signs is no wider than its length in the widest of them:
    // most figures are seen to fit without being measured.
    static const QString kFigureChars = QStringLiteral("0123456789.,-+ ");
    int digit = 0;
    for (const QChar ch : kFigureChars) digit = std::max(digit, fm.horizontalAdvance(ch));
    int widest = 0;
    for (int r = FixedRows(); r < Rows(); ++r) {
        const QString* shown = &c.text[size_t(r)];
        if (!c.comboItems.empty())
            if (const QString* item = idListText(c.comboItems, *shown)) shown = item;
        if (shown->isEmpty()) continue;
        const bool plain = std::all_of(shown->begin(), shown->end(), [](QChar ch) {
            const char16_t u = ch.unicode();
            return (u >= u'0' && u <= u'9') || u == u'.' || u == u',' || u == u'-' || u == u'+' || u == u' ';
        });
        // Saves a measurement where the upper bound already fits. Say the widest character is 7
        // pixels, the margin 9 and `fits` 80: a figure of 10 characters needs at most 79 and is
        // skipped, one of 11 could need 86 and is measured.
        if (plain && int(shown->size()) * digit + margin <= fits) continue;
        widest = std::max(widest, fm.horizontalAdvance(*shown) + margin);
    }
    return widest > fits ? widest : 0;
}

// Brings the view, and the frozen view if there is one, in line with the column's stored width and
// hidden flag. widthTwips itself is not touched, so once the wide figure is gone the next call
// returns to the width set.
void VSFlexGrid::applyColumnView(int col)
{
    if (!m_redraw) return;
    const bool was = m_syncing;
    m_syncing = true;
    const auto& c = m_model->m_cols[size_t(col)];
    // A figure column is never narrower than its widest figure: a cut amount
    // ("34567900…") reads as another amount.  The width set (a saved layout's, the
    // clerk's) stays the column's own, and holds whenever the figures fit in it.
    const int set = std::max(1, c.widthTwips / flex::kTwipsPerPixel);
    const int shown = std::max(set, figureFit(col, set));
    setColumnHidden(col, c.hidden);
    if (!c.hidden) setColumnWidth(col, shown);
    if (m_frozen) {
        // The frozen view shows just the leading frozen columns. The others are hidden in it, not
        // left out, so column numbers are the same in both views.
        const bool off = c.hidden || col >= frozenCount();
        m_frozen->setColumnHidden(col, off);
        if (!off) m_frozen->setColumnWidth(col, shown);
    }
    m_syncing = was;
    if (m_frozen && col < frozenCount()) updateFrozenGeometry();
}

// Tells the views that one cell has changed; the matrix must already hold the new value. With
// redraw off nothing is sent, as the later refreshAll covers it. Of the fixed rows only the last
// one is reported, since headerData shows no other.
void VSFlexGrid::cellChanged(int row, int col)
{
    if (!m_redraw) return;
    if (row >= FixedRows()) {
        QModelIndex ix = m_model->index(row - FixedRows(), col);
        emit m_model->dataChanged(ix, ix);
        // A figure wider than its column widens it (applyColumnView).
        const auto& c = m_model->m_cols[size_t(col)];
        // Only the changed cell is measured here, so an ordinary write does not walk the column;
        // applyColumnView does that when this figure is too wide. Columns with an id list are left
        // out because their stored text is not the text shown.
        if (!c.hidden && flex::IsNumericDataType(c.dataType) && c.comboItems.empty() &&
            QFontMetrics(font()).horizontalAdvance(c.text[size_t(row)]) + figureTextMargin() > columnWidth(col))
            applyColumnView(col);
    } else if (row == FixedRows() - 1) {
        emit m_model->headerDataChanged(Qt::Horizontal, col, col);
    }
}

void VSFlexGrid::SetRows(int rows)
{
    rows = std::max(0, rows);
    const int old = Rows();
    if (rows == old) return;
    const int fixed = FixedRows();
    // The model's signals count data rows only. With one fixed row, going from 5 to 8 rows makes 4
    // data rows into 7 and announces 4 to 6 as inserted; going from 5 to 3 announces 2 to 3 as
    // removed.
    const int oldData = std::max(0, old - fixed), newData = std::max(0, rows - fixed);
    const bool notify = m_redraw;
    if (notify && newData > oldData) m_model->beginInsertRows(QModelIndex(), oldData, newData - 1);
    if (notify && newData < oldData) m_model->beginRemoveRows(QModelIndex(), newData, oldData - 1);
    // The count and the vectors must change between the begin and end calls, because the views
    // read the model again as soon as the end call is made.
    m_model->m_rows = rows;
    resizeRowVectors();
    if (notify && newData > oldData) m_model->endInsertRows();
    if (notify && newData < oldData) m_model->endRemoveRows();
    // headerData returns nothing while there are fewer rows than fixed ones, so crossing that
    // limit either way makes the captions appear or vanish.
    if (notify && (old < fixed || rows < fixed)) emit m_model->headerDataChanged(Qt::Horizontal, 0, std::max(0, Cols() - 1));
    // When the current row falls off the end, the last row becomes current, or -1 if no data row
    // is left.
    if (m_row >= rows) setCurrent(rows > fixed ? rows - 1 : -1, m_col, false);
}

void VSFlexGrid::SetCols(int cols)
{
    cols = std::max(0, cols);
    if (cols == Cols()) return;
    m_model->m_cols.resize(size_t(cols));
    resizeRowVectors();
    // The key index holds column numbers, and some of them may no longer exist.
    m_keyIndexValid = false;
    if (m_col >= cols) m_col = cols - 1;
    refreshAll();
}

void VSFlexGrid::SetFixedRows(int rows)
{
    rows = std::max(0, rows);
    m_model->m_fixedRows = rows;
    // The fixed rows need storage of their own, so the grid grows to hold them. Lowering the count
    // removes no row: the rows freed become data rows.
    if (Rows() < rows) {
        m_model->m_rows = rows;
        resizeRowVectors();
    }
    refreshAll();
}

void VSFlexGrid::SetFixedCols(int cols)
{
    m_model->m_fixedCols = std::max(0, cols);
    refreshAll();
}

void VSFlexGrid::SetFrozenCols(int cols)
{
    m_frozenCols = std::max(0, cols);
    if (m_redraw) applyFrozenColumns();
}

void VSFlexGrid::AddItem(const QString& tabbedText, int row)
{
    // A negative row or one past the end means append. An append goes through SetRows and is
    // announced as an insert, while a row put in between shifts the vectors by hand and resets the
    // model.
    const int at = (row < 0 || row > Rows()) ? Rows() : row;
    const QStringList parts = tabbedText.split(u'\t');
    if (at == Rows()) {
        SetRows(Rows() + 1);
    } else {
        m_model->m_rows += 1;
        for (auto& c : m_model->m_cols) {
            c.text.insert(c.text.begin() + at, QString());
            // A vector still empty stays empty; putting a single entry into it would break the
            // length rule of resizeRowVectors.
            if (!c.back.empty()) c.back.insert(c.back.begin() + at, 0);
            if (!c.extra.empty()) c.extra.insert(c.extra.begin() + at, nullptr);
        }
        m_model->m_rowData.insert(m_model->m_rowData.begin() + at, QVariant());
        if (!m_model->m_outline.empty()) m_model->m_outline.insert(m_model->m_outline.begin() + at, VSFlexGridModel::RowOutline{});
        refreshAll();
    }
    // Texts beyond the last column are dropped, and columns without a text stay empty.
    for (int c = 0; c < Cols() && c < parts.size(); ++c) SetTextMatrix(at, c, parts[c]);
}

void VSFlexGrid::RemoveItem(int row)
{
    if (row < 0 || row >= Rows()) return;
    const bool dataRow = row >= FixedRows();
    // The removal is announced before the vectors shrink, in data row numbers. A fixed row is
    // unknown to the model as a row, so taking one out ends in a full refresh instead.
    if (m_redraw && dataRow) m_model->beginRemoveRows(QModelIndex(), row - FixedRows(), row - FixedRows());
    for (auto& c : m_model->m_cols) {
        c.text.erase(c.text.begin() + row);
        if (!c.back.empty()) c.back.erase(c.back.begin() + row);
        if (!c.extra.empty()) c.extra.erase(c.extra.begin() + row);
    }
    m_model->m_rowData.erase(m_model->m_rowData.begin() + row);
    if (!m_model->m_outline.empty()) m_model->m_outline.erase(m_model->m_outline.begin() + row);
    m_model->m_rows -= 1;
    if (m_redraw && dataRow) m_model->endRemoveRows();
    if (!dataRow) refreshAll();
    if (m_row >= Rows()) setCurrent(Rows() > FixedRows() ? Rows() - 1 : -1, m_col, false);
    else syncCurrentToView();
}

// Empties the cells but keeps the rows: their number, the RowData values and the outline entries
// stay. The texts of the fixed rows stay as well, so the captions survive.
void VSFlexGrid::ClearData()
{
    for (auto& c : m_model->m_cols) {
        for (int r = FixedRows(); r < Rows(); ++r) c.text[size_t(r)].clear();
        c.back.clear();
        c.extra.clear();
    }
    refreshAll();
}

QString VSFlexGrid::TextMatrix(int row, int col) const
{
    if (!validCell(row, col)) return {};
    return m_model->m_cols[size_t(col)].text[size_t(row)];
}

void VSFlexGrid::SetTextMatrix(int row, int col, const QString& text)
{
    if (!validCell(row, col)) return;
    QString& cell = m_model->m_cols[size_t(col)].text[size_t(row)];
    // A write that changes nothing tells the view nothing: passes over every row
    // (colours, markers) repaint only the cells they change.
    if (cell == text) return;
    cell = text;
    cellChanged(row, col);
}

double VSFlexGrid::ValueMatrix(int row, int col) const { return conv::Val(TextMatrix(row, col)); }

QColor VSFlexGrid::CellBackColor(int row, int col) const
{
    if (!validCell(row, col)) return {};
    const auto& back = m_model->m_cols[size_t(col)].back;
    if (back.empty() || !back[size_t(row)]) return {};
    return QColor::fromRgb(back[size_t(row)]);
}

void VSFlexGrid::SetCellBackColor(int row, int col, const QColor& color)
{
    if (!validCell(row, col)) return;
    auto& back = m_model->m_cols[size_t(col)].back;
    // Colour storage is made for the whole column at the first real colour. Clearing a colour in a
    // column that has none allocates nothing.
    if (back.empty()) {
        if (!color.isValid()) return;
        back.resize(size_t(Rows()), 0);
    }
    // 0 stands for "none", so a colour is kept with its alpha bits set.
    const QRgb value = color.isValid() ? (color.rgb() | 0xff000000u) : 0;
    if (back[size_t(row)] == value) return;
    back[size_t(row)] = value;
    cellChanged(row, col);
}

// Finds the cell's record of rarer properties (text colour, picture, picture alignment). Returns
// nullptr for a cell outside the grid, and for a cell without a record unless `create` is set.
// With `create` false nothing is changed, which is what lets the const getters cast their
// constness away. The cell keeps ownership of the record.
VSFlexGridModel::CellExtra* VSFlexGrid::extra(int row, int col, bool create)
{
    if (!validCell(row, col)) return nullptr;
    auto& ex = m_model->m_cols[size_t(col)].extra;
    if (ex.empty()) {
        if (!create) return nullptr;
        ex.resize(size_t(Rows()));
    }
    auto& p = ex[size_t(row)];
    if (!p && create) p = std::make_shared<VSFlexGridModel::CellExtra>();
    return p.get();
}

QColor VSFlexGrid::CellForeColor(int row, int col) const
{
    auto* e = const_cast<VSFlexGrid*>(this)->extra(row, col, false);
    return e ? e->foreColor : QColor();
}

void VSFlexGrid::SetCellForeColor(int row, int col, const QColor& color)
{
    if (auto* e = extra(row, col, true)) {
        e->foreColor = color;
        cellChanged(row, col);
    }
}

QPixmap VSFlexGrid::CellPicture(int row, int col) const
{
    auto* e = const_cast<VSFlexGrid*>(this)->extra(row, col, false);
    if (!e) return QPixmap();
    // A picture given as a file is loaded when it is first asked for. The pixmap is kept by file
    // name, so a file used in a thousand rows is read once; one that could not be loaded is kept
    // as a null pixmap and not tried again. The name is then cleared, which marks the cell as
    // loaded.
    if (!e->pictureFile.isEmpty()) {
        auto it = m_pictureFiles.find(e->pictureFile);
        if (it == m_pictureFiles.end()) it = m_pictureFiles.insert(e->pictureFile, QPixmap(e->pictureFile));
        e->picture = *it;
        e->pictureFile.clear();
    }
    return e->picture;
}

void VSFlexGrid::SetCellPicture(int row, int col, const QPixmap& picture)
{
    // A null picture clears the cell, and no record is made just to hold nothing.
    auto* e = extra(row, col, !picture.isNull());
    if (!e) return;
    // Copies of one pixmap share their cache key, so setting the same picture again causes no
    // repaint. A pending file name rules the shortcut out, as the picture held is not yet the one
    // to be shown.
    if (e->pictureFile.isEmpty() && e->picture.cacheKey() == picture.cacheKey()) return;
    e->picture = picture;
    e->pictureFile.clear();
    cellChanged(row, col);
}

void VSFlexGrid::SetCellPictureFile(int row, int col, const QString& file)
{
    auto* e = extra(row, col, !file.isEmpty());
    if (!e) return;
    // The old picture goes at once and the new file waits for CellPicture, so filling many rows
    // reads nothing from disk.
    e->picture = QPixmap();
    e->pictureFile = file;
    cellChanged(row, col);
}

int VSFlexGrid::CellPictureAlignment(int row, int col) const
{
    auto* e = const_cast<VSFlexGrid*>(this)->extra(row, col, false);
    return e ? e->pictureAlignment : flex::flexAlignLeftCenter;
}

void VSFlexGrid::SetCellPictureAlignment(int row, int col, int alignment)
{
    auto* e = extra(row, col, alignment != flex::flexAlignLeftCenter);
    if (!e || e->pictureAlignment == alignment) return;
    e->pictureAlignment = alignment;
    cellChanged(row, col);
}

// ---- columns

QString VSFlexGrid::ColKey(int col) const
{
    return (col >= 0 && col < Cols()) ? m_model->m_cols[size_t(col)].key : QString();
}

void VSFlexGrid::SetColKey(int col, const QString& key)
{
    if (col < 0 || col >= Cols()) return;
    m_model->m_cols[size_t(col)].key = key;
    m_keyIndexValid = false;
}

// The index is built on the first search after a change, with keys in lower case, so case does not
// matter. Whatever changes a key or the order or number of columns must clear m_keyIndexValid, or
// searches return wrong columns. An empty or unknown key gives -1.
int VSFlexGrid::ColIndex(const QString& key) const
{
    if (!m_keyIndexValid) {
        m_keyIndex.clear();
        for (int c = Cols() - 1; c >= 0; --c) {  // the first column of a key wins
            const QString& k = m_model->m_cols[size_t(c)].key;
            if (!k.isEmpty()) m_keyIndex.insert(k.toLower(), c);
        }
        m_keyIndexValid = true;
    }
    if (key.isEmpty()) return -1;
    return m_keyIndex.value(key.toLower(), -1);
}

bool VSFlexGrid::ColHidden(int col) const { return col >= 0 && col < Cols() && m_model->m_cols[size_t(col)].hidden; }

void VSFlexGrid::SetColHidden(int col, bool hidden)
{
    if (col < 0 || col >= Cols()) return;
    m_model->m_cols[size_t(col)].hidden = hidden;
    applyColumnView(col);
}

int VSFlexGrid::ColWidth(int col) const
{
    return (col >= 0 && col < Cols()) ? m_model->m_cols[size_t(col)].widthTwips : 0;
}

void VSFlexGrid::SetColWidth(int col, int twips)
{
    if (col < 0 || col >= Cols()) return;
    m_model->m_cols[size_t(col)].widthTwips = std::max(0, twips);
    applyColumnView(col);
}

// A col2 below col1 means the one column col1. The width comes from the caption and the data rows
// as displayed, taking the longest line of a text with several lines. The result is stored as the
// column's own width, in twips.
void VSFlexGrid::AutoSize(int col1, int col2)
{
    if (col2 < col1) col2 = col1;
    const QFontMetrics fm(font());
    const int margin = cellTextMargin();
    for (int col = std::max(0, col1); col <= col2 && col < Cols(); ++col) {
        int widest = 0;
        auto measure = [&](const QString& text) {
            for (const QString& line : text.split(u'\n')) widest = std::max(widest, fm.horizontalAdvance(line));
        };
        measure(m_model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString());
        for (int r = 0; r < m_model->rowCount(); ++r) measure(m_model->data(m_model->index(r, col), Qt::DisplayRole).toString());
        SetColWidth(col, (widest + margin) * flex::kTwipsPerPixel);
    }
}

void VSFlexGrid::SetColPosition(int col, int position)
{
    if (col < 0 || col >= Cols()) return;
    position = std::clamp(position, 0, Cols() - 1);
    if (position == col) return;
    auto& cols = m_model->m_cols;
    VSFlexGridModel::Column moved = std::move(cols[size_t(col)]);
    cols.erase(cols.begin() + col);
    // After the erase, `position` is the index the column ends up with: moving B in A B C D E from
    // 1 to 3 gives A C D B E.
    cols.insert(cols.begin() + position, std::move(moved));
    m_keyIndexValid = false;
    // The current cell stays with its column. In the move from 1 to 3 a current column 1 becomes
    // 3, while 2 and 3 step down to 1 and 2; a move to the left shifts those between up by one.
    // m_col is set directly, so no change event is raised.
    if (m_col == col) m_col = position;
    else if (col < m_col && position >= m_col) --m_col;
    else if (col > m_col && position <= m_col) ++m_col;
    refreshAll();
}


int VSFlexGrid::ColDataType(int col) const { return (col >= 0 && col < Cols()) ? m_model->m_cols[size_t(col)].dataType : 0; }
void VSFlexGrid::SetColDataType(int col, int t) { if (col >= 0 && col < Cols()) m_model->m_cols[size_t(col)].dataType = t; }
QString VSFlexGrid::ColComboList(int col) const { return (col >= 0 && col < Cols()) ? m_model->m_cols[size_t(col)].comboList : QString(); }
void VSFlexGrid::SetColComboList(int col, const QString& l)
{
    if (col < 0 || col >= Cols()) return;
    auto& c = m_model->m_cols[size_t(col)];
    c.comboList = l;
    // The list is parsed once here because data() needs the items at every repaint. A plain list
    // leaves comboItems empty, and its cells then show their own text. The column is repainted
    // since the same ids may now stand for other texts.
    c.comboItems = parseIdList(l);
    if (m_redraw && Rows() > FixedRows())
        emit m_model->dataChanged(m_model->index(0, col), m_model->index(Rows() - FixedRows() - 1, col));
}
int VSFlexGrid::ColIndent(int col) const { return (col >= 0 && col < Cols()) ? m_model->m_cols[size_t(col)].indent : 0; }
void VSFlexGrid::SetColIndent(int col, int v) { if (col >= 0 && col < Cols()) m_model->m_cols[size_t(col)].indent = v; }
int VSFlexGrid::ColAlignment(int col) const { return (col >= 0 && col < Cols()) ? m_model->m_cols[size_t(col)].alignment : 0; }
void VSFlexGrid::SetColAlignment(int col, int v)
{
    if (col < 0 || col >= Cols()) return;
    m_model->m_cols[size_t(col)].alignment = v;
    if (m_redraw && Rows() > FixedRows())
        emit m_model->dataChanged(m_model->index(0, col), m_model->index(Rows() - FixedRows() - 1, col));
}
int VSFlexGrid::ColFixedAlignment(int col) const { return (col >= 0 && col < Cols()) ? m_model->m_cols[size_t(col)].fixedAlignment : 0; }
void VSFlexGrid::SetColFixedAlignment(int col, int v)
{
    if (col < 0 || col >= Cols()) return;
    m_model->m_cols[size_t(col)].fixedAlignment = v;
    if (m_redraw) emit m_model->headerDataChanged(Qt::Horizontal, col, col);
}
QVariant VSFlexGrid::ColData(int col) const { return (col >= 0 && col < Cols()) ? m_model->m_cols[size_t(col)].data : QVariant(); }
void VSFlexGrid::SetColData(int col, const QVariant& d) { if (col >= 0 && col < Cols()) m_model->m_cols[size_t(col)].data = d; }

// The x of the column's left edge in twips, measured from the grid's edge, not from the
// viewport's. A frozen column is asked of the frozen view, as it does not move with horizontal
// scrolling.
int VSFlexGrid::ColPos(int col) const
{
    if (col < 0 || col >= Cols()) return 0;
    if (inFrozenView(col)) return (viewport()->x() + m_frozen->columnViewportPosition(col)) * flex::kTwipsPerPixel;
    return (viewport()->x() + columnViewportPosition(col)) * flex::kTwipsPerPixel;
}

void VSFlexGrid::DefineColumns(const std::vector<ColumnSpec>& specs)
{
    const bool was = m_redraw;
    // Redraw is held off so that SetCols and the half-filled columns cause no refresh; one refresh
    // follows at the end, if redraw was on before. Only the properties in the specs are written:
    // columns that already existed keep their data texts, alignments and lists.
    m_redraw = false;
    SetCols(int(specs.size()));
    for (int c = 0; c < int(specs.size()); ++c) {
        auto& col = m_model->m_cols[size_t(c)];
        col.key = specs[size_t(c)].key;
        col.widthTwips = specs[size_t(c)].widthTwips;
        col.indent = specs[size_t(c)].indent;
        col.hidden = specs[size_t(c)].hidden;
        col.dataType = specs[size_t(c)].dataType;
        if (FixedRows() > 0) col.text[size_t(FixedRows() - 1)] = specs[size_t(c)].caption;
    }
    m_keyIndexValid = false;
    m_redraw = was;
    refreshAll();
}

// ---- rows

QVariant VSFlexGrid::RowData(int row) const
{
    return (row >= 0 && row < Rows()) ? m_model->m_rowData[size_t(row)] : QVariant();
}

void VSFlexGrid::SetRowData(int row, const QVariant& data)
{
    if (row >= 0 && row < Rows()) m_model->m_rowData[size_t(row)] = data;
}

int VSFlexGrid::RowHeight(int row) const
{
    if (row < 0 || row >= Rows()) return 0;
    // The fixed rows share one header, so each counts as an equal part of it: a header 40 pixels
    // high with two fixed rows gives 20 pixels each, in twips.
    if (row < FixedRows()) return horizontalHeader()->height() * flex::kTwipsPerPixel / std::max(1, FixedRows());
    return rowHeight(row - FixedRows()) * flex::kTwipsPerPixel;
}

void VSFlexGrid::SetRowHeight(int row, int twips)
{
    if (row < FixedRows() || row >= Rows()) return;
    setRowHeight(row - FixedRows(), std::max(1, twips / flex::kTwipsPerPixel));
}

int VSFlexGrid::RowPos(int row) const
{
    if (row < 0 || row >= Rows()) return 0;
    if (row < FixedRows()) return (horizontalHeader()->y() * flex::kTwipsPerPixel) + row * RowHeight(0);
    return (viewport()->y() + rowViewportPosition(row - FixedRows())) * flex::kTwipsPerPixel;
}

// ---- current cell

void VSFlexGrid::setCurrent(int row, int col, bool fromView)
{
    const int oldRow = m_row, oldCol = m_col;
    m_row = row;
    m_col = col;
    if (!fromView) syncCurrentToView();
    if (oldRow != row || oldCol != col) {
        m_untakenTold = false;  // typing on another cell is a run of its own
        emit AfterRowColChange(oldRow, oldCol, row, col);
        emit RowColChange();
    }
}

void VSFlexGrid::syncCurrentToView()
{
    if (!m_redraw || !selectionModel()) return;
    // While m_syncing is set, currentChanged ignores the move made here, which would otherwise
    // come back as one by the operator. The earlier value is restored, not false, because this
    // also runs inside other synced steps.
    const bool was = m_syncing;
    m_syncing = true;
    QItemSelectionModel::SelectionFlags how = QItemSelectionModel::ClearAndSelect;
    if (selectionBehavior() == QAbstractItemView::SelectRows) how |= QItemSelectionModel::Rows;
    else if (selectionBehavior() == QAbstractItemView::SelectColumns) how |= QItemSelectionModel::Columns;
    // A current row of -1 or one among the fixed rows has no place in the model, so the view's
    // selection is cleared while m_row and m_col keep their values.
    if (m_row >= FixedRows() && m_row < Rows() && m_col >= 0 && m_col < Cols())
        selectionModel()->setCurrentIndex(m_model->index(m_row - FixedRows(), m_col), how);
    else
        selectionModel()->clear();
    m_syncing = was;
}

void VSFlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // An invalid index comes when the view loses its current cell, as in a reset. The grid's own
    // row and column are kept then, so that syncCurrentToView can put them back.
    if (m_syncing || !current.isValid()) return;
    setCurrent(current.row() + FixedRows(), current.column(), true);
}

void VSFlexGrid::SetRow(int row)
{
    // -1 is allowed and means no current row.
    if (row < -1 || row >= Rows()) return;
    setCurrent(row, m_col, false);
}

void VSFlexGrid::SetCol(int col)
{
    if (col < -1 || col >= Cols()) return;
    setCurrent(m_row, col, false);
}

void VSFlexGrid::Select(int row, int col)
{
    if (row < -1 || row >= Rows() || col < -1 || col >= Cols()) return;
    setCurrent(row, col, false);
}

int VSFlexGrid::TopRow() const
{
    // rowAt gives -1 when no row lies at the top edge, as in an empty grid; the first data row's
    // number is returned then.
    const int r = rowAt(0);
    return r < 0 ? FixedRows() : r + FixedRows();
}

void VSFlexGrid::SetTopRow(int row)
{
    if (row < FixedRows() || row >= Rows()) return;
    verticalScrollBar()->setValue(row - FixedRows());
}

void VSFlexGrid::ShowCell(int row, int col)
{
    if (!m_redraw) return;
    if (row >= FixedRows() && row < Rows() && col >= 0 && col < Cols())
        scrollTo(m_model->index(row - FixedRows(), col));
}

// ---- behaviour

void VSFlexGrid::SetRedraw(bool on)
{
    if (on == m_redraw) return;
    m_redraw = on;
    if (on) refreshAll();
}

// order[i] is the old grid row that moves to row fixed + i: with one fixed row, {3, 1, 2} brings
// row 3 to the top. It must name every data row exactly once, because texts are moved out and a
// row named twice would arrive empty the second time. Everything kept per row moves along, and the
// caller tells the views.
void VSFlexGrid::permuteRows(const std::vector<int>& order)
{
    const int fixed = FixedRows();
    for (auto& c : m_model->m_cols) {
        std::vector<QString> text(order.size());
        for (size_t i = 0; i < order.size(); ++i) text[i] = std::move(c.text[size_t(order[i])]);
        std::move(text.begin(), text.end(), c.text.begin() + fixed);
        if (!c.back.empty()) {
            std::vector<QRgb> back(order.size());
            for (size_t i = 0; i < order.size(); ++i) back[i] = c.back[size_t(order[i])];
            std::copy(back.begin(), back.end(), c.back.begin() + fixed);
        }
        if (!c.extra.empty()) {
            std::vector<std::shared_ptr<VSFlexGridModel::CellExtra>> ex(order.size());
            for (size_t i = 0; i < order.size(); ++i) ex[i] = std::move(c.extra[size_t(order[i])]);
            std::move(ex.begin(), ex.end(), c.extra.begin() + fixed);
        }
    }
    std::vector<QVariant> rd(order.size());
    for (size_t i = 0; i < order.size(); ++i) rd[i] = std::move(m_model->m_rowData[size_t(order[i])]);
    std::move(rd.begin(), rd.end(), m_model->m_rowData.begin() + fixed);
    if (!m_model->m_outline.empty()) {
        std::vector<VSFlexGridModel::RowOutline> ol(order.size());
        for (size_t i = 0; i < order.size(); ++i) ol[i] = m_model->m_outline[size_t(order[i])];
        std::copy(ol.begin(), ol.end(), m_model->m_outline.begin() + fixed);
    }
}

void VSFlexGrid::SetSort(int setting) { sortRows(m_col, setting); }

void VSFlexGrid::sortRows(int col, int setting)
{
    if (setting == flex::flexSortNone || col < 0 || col >= Cols()) return;
    if (setting < flex::flexSortGenericAscending || setting > flex::flexSortStringDescending) return;
    emit BeforeSort(col, setting);
    const auto& text = m_model->m_cols[size_t(col)].text;
    // The rows are collected after BeforeSort, so texts a handler changes there are sorted by
    // their new values. Fixed rows take no part.
    std::vector<int> order;
    for (int r = FixedRows(); r < Rows(); ++r) order.push_back(r);
    const bool desc = setting % 2 == 0;
    auto cmp = [&](int a, int b) -> int {  // <0, 0, >0 in ascending order
        const QString& x = text[size_t(a)];
        const QString& y = text[size_t(b)];
        switch (setting) {
        case flex::flexSortGenericAscending:
        case flex::flexSortGenericDescending: {
            double vx = 0, vy = 0;
            const bool nx = numericText(x, &vx), ny = numericText(y, &vy);
            if (nx && ny) return vx < vy ? -1 : (vx > vy ? 1 : 0);
            // Ascending gives 2, 10, abc. Descending swaps the arguments, so texts come first
            // there: abc, 10, 2. The string settings compare characters instead and put 10 before
            // 2.
            if (nx != ny) return nx ? -1 : 1;  // numbers before texts
            return x.compare(y, Qt::CaseInsensitive);
        }
        case flex::flexSortNumericAscending:
        case flex::flexSortNumericDescending: {
            const double vx = conv::Val(x), vy = conv::Val(y);
            return vx < vy ? -1 : (vx > vy ? 1 : 0);
        }
        case flex::flexSortStringNoCaseAscending:
        case flex::flexSortStringNoCaseDescending:
            return x.compare(y, Qt::CaseInsensitive);
        default:
            return x.compare(y, Qt::CaseSensitive);
        }
    };
    // Descending swaps the two rows in the comparison; reversing a finished ascending order would
    // also turn equal rows round. This way rows with equal keys keep their earlier order in both
    // directions, so sorting by name and then by group leaves the names in order within each
    // group.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return desc ? cmp(b, a) < 0 : cmp(a, b) < 0; });
    permuteRows(order);
    if (m_redraw && Rows() > FixedRows())
        emit m_model->dataChanged(m_model->index(0, 0), m_model->index(Rows() - FixedRows() - 1, Cols() - 1));
    // Row numbers remembered from before the sort now point at other rows.
    m_selectedRowsValid = false;
    syncCurrentToView();  // the picked rows moved: only the current one stays picked
    m_headerSortCol = col;
    m_headerSortSetting = setting;
    if ((ExplorerBar & 4) && setting != flex::flexSortNone) {
        const Qt::SortOrder order = desc ? Qt::DescendingOrder : Qt::AscendingOrder;
        horizontalHeader()->setSortIndicator(col, order);
        // Both headers get the mark, since a frozen column's caption is shown by the frozen view's
        // header.
        m_frozen->horizontalHeader()->setSortIndicator(col, order);
    }
    emit AfterSort(col, setting);
}
