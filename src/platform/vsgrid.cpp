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

namespace flex {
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
Qt::Alignment qtAlignment(int a)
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

const QString* idListText(const std::vector<std::pair<QString, QString>>& items, const QString& id)
{
    for (const auto& [itemId, text] : items)
        if (itemId == id) return &text;
    return nullptr;
}
} // namespace

// ---------------------------------------------------------------- model

VSFlexGridModel::VSFlexGridModel(VSFlexGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

int VSFlexGridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid()) return 0;
    return std::max(0, m_rows - m_fixedRows);
}

int VSFlexGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_cols.size());
}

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
        if (!col.back.empty() && col.back[r]) return QColor::fromRgb(col.back[r]);
        if (c < m_fixedCols) return m_grid->palette().button().color();
        return {};
    case Qt::ForegroundRole:
        if (!col.extra.empty() && col.extra[r] && col.extra[r]->foreColor.isValid()) return col.extra[r]->foreColor;
        return {};
    case Qt::TextAlignmentRole: {
        int a = col.alignment;
        if (a == flex::flexAlignGeneral) a = numericText(col.text[r], nullptr) ? flex::flexAlignRightCenter : flex::flexAlignLeftCenter;
        return int(qtAlignment(a));
    }
    default:
        return {};
    }
}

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
        return m_cols[section].text[m_fixedRows - 1];
    }
    if (role == Qt::TextAlignmentRole) return int(qtAlignment(m_cols[section].fixedAlignment));
    return {};
}

Qt::ItemFlags VSFlexGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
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
    if (m_grid->ColDataType(index.column()) == flex::flexDTBoolean) return nullptr;
    const auto& ids = m_grid->idItems(index.column());
    if (!ids.empty()) {
        auto* cbo = new QComboBox(parent);
        for (const auto& [id, text] : ids) cbo->addItem(text, id);
        return cbo;
    }
    const QString list = m_grid->ColComboList(index.column());
    if (!list.isEmpty() && !list.startsWith(QStringLiteral("..."))) {
        auto* cbo = new QComboBox(parent);
        cbo->addItems(list.split(u'|'));
        return cbo;
    }
    return new QLineEdit(parent);
}

void VSFlexGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    const bool ids = !m_grid->idItems(index.column()).empty();
    if (auto* cbo = qobject_cast<QComboBox*>(editor)) cbo->setCurrentIndex(ids ? cbo->findData(text) : cbo->findText(text));
    else if (auto* ed = qobject_cast<QLineEdit*>(editor)) ed->setText(text);
}

void VSFlexGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    QString text;
    const bool ids = !m_grid->idItems(index.column()).empty();
    if (auto* cbo = qobject_cast<QComboBox*>(editor)) text = ids ? cbo->currentData().toString() : cbo->currentText();
    else if (auto* ed = qobject_cast<QLineEdit*>(editor)) text = ed->text();
    model->setData(index, text, Qt::EditRole);
}

namespace {
constexpr int kOutlineStep = 16;  // pixels per outline level
} // namespace
QRect outlineButtonRect(const QRect& cell, int level);

namespace {
// Paints a cell's picture at its picture alignment (the item's own decoration would
// always sit at the left).
class PictureDelegate : public VSFlexGridDelegate {
public:
    using VSFlexGridDelegate::VSFlexGridDelegate;
    VSFlexGrid* grid = nullptr;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int r = index.row() + grid->FixedRows();
        const QPixmap pic = grid->CellPicture(r, index.column());
        if (grid->OutlineBar() != flex::flexOutlineBarNone && index.column() == grid->OutlineCol()) {
            paintOutline(painter, option, index, r);
            return;
        }
        VSFlexGridDelegate::paint(painter, option, index);
        if (pic.isNull()) return;
        QSize size = pic.size().boundedTo(option.rect.size());
        QRect target = QStyle::alignedRect(option.direction, qtAlignment(grid->CellPictureAlignment(r, index.column())),
                                           size, option.rect);
        painter->drawPixmap(target, pic);
    }

    // The outline column: the tree's lines and the node's button left of the text.
    void paintOutline(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index, int r) const
    {
        const int level = std::max(0, grid->RowOutlineLevel(r));
        const int indent = kOutlineStep * (level + 1);
        QStyleOptionViewItem shifted(option);
        // The background spans the whole cell; the text starts after the tree.
        QStyleOptionViewItem back(option);
        back.text.clear();
        initStyleOption(&back, index);
        back.text.clear();
        const QWidget* w = option.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &back, painter, w);
        shifted.rect.setLeft(option.rect.left() + indent);
        VSFlexGridDelegate::paint(painter, shifted, index);
        painter->save();
        painter->setPen(QPen(QColor(128, 128, 128), 1, Qt::DotLine));
        const QRect cell = option.rect;
        const int midY = cell.center().y();
        if (level > 0 && grid->IsSubtotal(r)) {
            // A child: the line down from its node and across to its text.
            const int x = cell.left() + kOutlineStep * (level - 1) + kOutlineStep / 2;
            int next = r + 1;
            while (next < grid->Rows() && grid->RowHiddenByOutline(next)) ++next;
            const bool more = next < grid->Rows() && grid->RowOutlineLevel(next) >= level;
            painter->drawLine(x, cell.top(), x, more ? cell.bottom() : midY);
            painter->drawLine(x, midY, cell.left() + indent - 2, midY);
        }
        if (grid->IsSubtotal(r) && grid->HasOutlineChildren(r)) {
            const QRect box = outlineButtonRect(cell, level);
            painter->setPen(QColor(128, 128, 128));
            painter->setBrush(Qt::white);
            painter->drawRect(box);
            painter->setPen(Qt::black);
            painter->drawLine(box.left() + 2, box.center().y(), box.right() - 2, box.center().y());
            if (grid->IsCollapsed(r))
                painter->drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
        }
        painter->restore();
    }
};
} // namespace

QRect outlineButtonRect(const QRect& cell, int level)
{
    const int x = cell.left() + kOutlineStep * level + (kOutlineStep - 9) / 2;
    return QRect(x, cell.center().y() - 4, 8, 8);
}

// ---------------------------------------------------------------- frozen columns

// The second view over the grid's left edge: it shows only the columns that do not
// scroll, takes its vertical position, current cell and selection from the grid, and
// hands edit requests, clicks and scrolling to the grid.  It never takes the focus:
// keys go to the grid.
class VSFlexGridFrozenView : public QTableView {
public:
    explicit VSFlexGridFrozenView(VSFlexGrid* grid) : QTableView(grid), m_grid(grid) {}
    bool baseEdit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
    {
        return QTableView::edit(index, trigger, event);
    }
    bool editing() const { return state() == EditingState; }
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override { m_grid->scrollTo(index, hint); }

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override
    {
        return m_grid->editFrom(true, index, trigger, event);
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
        m_grid->cellButtonOnDoubleClick();
    }

private:
    VSFlexGrid* m_grid;
};

// ---------------------------------------------------------------- grid

VSFlexGrid::VSFlexGrid(QWidget* parent, const QString& name) : QTableView(parent), m_model(new VSFlexGridModel(this))
{
    if (!name.isEmpty()) setObjectName(name);
    m_model->m_rows = 1;
    m_model->m_fixedRows = 1;
    m_model->m_fixedCols = 0;
    m_model->m_rowData.resize(1);
    setModel(m_model);
    auto* del = new PictureDelegate(this);
    del->grid = this;
    setItemDelegate(del);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, &VSFlexGrid::onSectionMoved);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &VSFlexGrid::onSectionResized);

    // Pixel steps to the side, so that a column just right of the frozen ones can be
    // brought out from under them exactly.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_frozen = new VSFlexGridFrozenView(this);
    m_frozen->setObjectName(QStringLiteral("frozenView"));
    m_frozen->setModel(m_model);
    m_frozen->setSelectionModel(selectionModel());
    auto* frozenDel = new PictureDelegate(this);
    frozenDel->grid = this;
    m_frozen->setItemDelegate(frozenDel);
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->setFocusProxy(this);
    m_frozen->verticalHeader()->hide();
    m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    m_frozen->horizontalHeader()->setSectionsMovable(false);
    m_frozen->horizontalHeader()->setHighlightSections(false);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setFrameShape(QFrame::NoFrame);
    m_frozen->setSelectionMode(QAbstractItemView::SingleSelection);
    m_frozen->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_frozen->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_frozen->setEditTriggers(editTriggers());
    viewport()->stackUnder(m_frozen);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(), &QAbstractSlider::setValue);
    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(), &QAbstractSlider::setValue);
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int logical, int, int size) { m_frozen->setRowHeight(logical, size); });
    connect(m_frozen->horizontalHeader(), &QHeaderView::sectionResized, this, &VSFlexGrid::onFrozenSectionResized);
    m_frozen->hide();  // until there are columns that do not scroll
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &VSFlexGrid::onHeaderClicked);
    connect(m_frozen->horizontalHeader(), &QHeaderView::sectionClicked, this, &VSFlexGrid::onHeaderClicked);
    auto forgetSelectedRows = [this] { m_selectedRowsValid = false; };
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, forgetSelectedRows);
    connect(m_model, &QAbstractItemModel::modelReset, this, forgetSelectedRows);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, forgetSelectedRows);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, forgetSelectedRows);
}

QTableView* VSFlexGrid::FrozenView() const { return m_frozen; }

int VSFlexGrid::frozenCount() const { return std::min(Cols(), FixedCols() + m_frozenCols); }

bool VSFlexGrid::inFrozenView(int col) const { return m_frozen && col >= 0 && col < frozenCount(); }

void VSFlexGrid::applyFrozenColumns()
{
    for (int c = 0; c < Cols(); ++c) applyColumnView(c);
    updateFrozenGeometry();
}

void VSFlexGrid::updateFrozenGeometry()
{
    if (!m_frozen) return;
    const int n = frozenCount();
    m_frozen->setVisible(n > 0);
    if (n == 0) return;
    int width = 0;
    for (int c = 0; c < n; ++c)
        if (!m_model->m_cols[size_t(c)].hidden) width += std::max(1, m_model->m_cols[size_t(c)].widthTwips / flex::kTwipsPerPixel);
    const int header = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height();
    m_frozen->horizontalHeader()->setVisible(header > 0);
    if (header > 0) m_frozen->horizontalHeader()->setFixedHeight(header);
    const int left = frameWidth() + (verticalHeader()->isHidden() ? 0 : verticalHeader()->width());
    m_frozen->setGeometry(left, frameWidth(), std::min(width, viewport()->width()), header + viewport()->height());
}

void VSFlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || !m_frozen || frozenCount() == 0) {
        QTableView::scrollTo(index, hint);
        return;
    }
    QScrollBar* side = horizontalScrollBar();
    if (inFrozenView(index.column())) {  // only up or down: the column is always in view
        const int keep = side->value();
        QTableView::scrollTo(index, hint);
        side->setValue(keep);
        return;
    }
    QTableView::scrollTo(index, hint);
    const int covered = m_frozen->width() - columnViewportPosition(index.column());
    if (covered > 0) side->setValue(side->value() - covered);
}

void VSFlexGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    updateFrozenGeometry();
}

void VSFlexGrid::updateGeometries()
{
    QTableView::updateGeometries();
    updateFrozenGeometry();
}

void VSFlexGrid::onFrozenSectionResized(int logical, int /*oldSize*/, int newSize)
{
    if (m_syncing || newSize <= 0 || logical < 0 || logical >= Cols()) return;
    m_model->m_cols[size_t(logical)].widthTwips = newSize * flex::kTwipsPerPixel;
    m_syncing = true;
    setColumnWidth(logical, newSize);
    m_syncing = false;
    updateFrozenGeometry();
    emit AfterUserResize(-1, logical);
}

VSFlexGrid::~VSFlexGrid() = default;

bool VSFlexGrid::validCell(int row, int col) const
{
    return row >= 0 && row < Rows() && col >= 0 && col < Cols();
}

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

void VSFlexGrid::applyColumnView(int col)
{
    if (!m_redraw) return;
    const bool was = m_syncing;
    m_syncing = true;
    const auto& c = m_model->m_cols[size_t(col)];
    setColumnHidden(col, c.hidden);
    if (!c.hidden) setColumnWidth(col, std::max(1, c.widthTwips / flex::kTwipsPerPixel));
    if (m_frozen) {
        const bool off = c.hidden || col >= frozenCount();
        m_frozen->setColumnHidden(col, off);
        if (!off) m_frozen->setColumnWidth(col, std::max(1, c.widthTwips / flex::kTwipsPerPixel));
    }
    m_syncing = was;
    if (m_frozen && col < frozenCount()) updateFrozenGeometry();
}

void VSFlexGrid::cellChanged(int row, int col)
{
    if (!m_redraw) return;
    if (row >= FixedRows()) {
        QModelIndex ix = m_model->index(row - FixedRows(), col);
        emit m_model->dataChanged(ix, ix);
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
    const int oldData = std::max(0, old - fixed), newData = std::max(0, rows - fixed);
    const bool notify = m_redraw;
    if (notify && newData > oldData) m_model->beginInsertRows(QModelIndex(), oldData, newData - 1);
    if (notify && newData < oldData) m_model->beginRemoveRows(QModelIndex(), newData, oldData - 1);
    m_model->m_rows = rows;
    resizeRowVectors();
    if (notify && newData > oldData) m_model->endInsertRows();
    if (notify && newData < oldData) m_model->endRemoveRows();
    if (notify && (old < fixed || rows < fixed)) emit m_model->headerDataChanged(Qt::Horizontal, 0, std::max(0, Cols() - 1));
    if (m_row >= rows) setCurrent(rows > fixed ? rows - 1 : -1, m_col, false);
}

void VSFlexGrid::SetCols(int cols)
{
    cols = std::max(0, cols);
    if (cols == Cols()) return;
    m_model->m_cols.resize(size_t(cols));
    resizeRowVectors();
    m_keyIndexValid = false;
    if (m_col >= cols) m_col = cols - 1;
    refreshAll();
}

void VSFlexGrid::SetFixedRows(int rows)
{
    rows = std::max(0, rows);
    m_model->m_fixedRows = rows;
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
    const int at = (row < 0 || row > Rows()) ? Rows() : row;
    const QStringList parts = tabbedText.split(u'\t');
    if (at == Rows()) {
        SetRows(Rows() + 1);
    } else {
        m_model->m_rows += 1;
        for (auto& c : m_model->m_cols) {
            c.text.insert(c.text.begin() + at, QString());
            if (!c.back.empty()) c.back.insert(c.back.begin() + at, 0);
            if (!c.extra.empty()) c.extra.insert(c.extra.begin() + at, nullptr);
        }
        m_model->m_rowData.insert(m_model->m_rowData.begin() + at, QVariant());
        if (!m_model->m_outline.empty()) m_model->m_outline.insert(m_model->m_outline.begin() + at, VSFlexGridModel::RowOutline{});
        refreshAll();
    }
    for (int c = 0; c < Cols() && c < parts.size(); ++c) SetTextMatrix(at, c, parts[c]);
}

void VSFlexGrid::RemoveItem(int row)
{
    if (row < 0 || row >= Rows()) return;
    const bool dataRow = row >= FixedRows();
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
    auto* e = extra(row, col, !picture.isNull());
    if (!e) return;
    if (e->pictureFile.isEmpty() && e->picture.cacheKey() == picture.cacheKey()) return;
    e->picture = picture;
    e->pictureFile.clear();
    cellChanged(row, col);
}

void VSFlexGrid::SetCellPictureFile(int row, int col, const QString& file)
{
    auto* e = extra(row, col, !file.isEmpty());
    if (!e) return;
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

void VSFlexGrid::AutoSize(int col1, int col2)
{
    if (col2 < col1) col2 = col1;
    const QFontMetrics fm(font());
    // The style's text margin on each side, and the grid line.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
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
    cols.insert(cols.begin() + position, std::move(moved));
    m_keyIndexValid = false;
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

int VSFlexGrid::ColPos(int col) const
{
    if (col < 0 || col >= Cols()) return 0;
    if (inFrozenView(col)) return (viewport()->x() + m_frozen->columnViewportPosition(col)) * flex::kTwipsPerPixel;
    return (viewport()->x() + columnViewportPosition(col)) * flex::kTwipsPerPixel;
}

void VSFlexGrid::DefineColumns(const std::vector<ColumnSpec>& specs)
{
    const bool was = m_redraw;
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
        emit AfterRowColChange(oldRow, oldCol, row, col);
        emit RowColChange();
    }
}

void VSFlexGrid::syncCurrentToView()
{
    if (!m_redraw || !selectionModel()) return;
    const bool was = m_syncing;
    m_syncing = true;
    QItemSelectionModel::SelectionFlags how = QItemSelectionModel::ClearAndSelect;
    if (selectionBehavior() == QAbstractItemView::SelectRows) how |= QItemSelectionModel::Rows;
    else if (selectionBehavior() == QAbstractItemView::SelectColumns) how |= QItemSelectionModel::Columns;
    if (m_row >= FixedRows() && m_row < Rows() && m_col >= 0 && m_col < Cols())
        selectionModel()->setCurrentIndex(m_model->index(m_row - FixedRows(), m_col), how);
    else
        selectionModel()->clear();
    m_syncing = was;
}

void VSFlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (m_syncing || !current.isValid()) return;
    setCurrent(current.row() + FixedRows(), current.column(), true);
}

void VSFlexGrid::SetRow(int row)
{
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
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return desc ? cmp(b, a) < 0 : cmp(a, b) < 0; });
    permuteRows(order);
    if (m_redraw && Rows() > FixedRows())
        emit m_model->dataChanged(m_model->index(0, 0), m_model->index(Rows() - FixedRows() - 1, Cols() - 1));
    m_selectedRowsValid = false;
    syncCurrentToView();  // the picked rows moved: only the current one stays picked
    m_headerSortCol = col;
    m_headerSortSetting = setting;
    if ((ExplorerBar & 4) && setting != flex::flexSortNone) {
        const Qt::SortOrder order = desc ? Qt::DescendingOrder : Qt::AscendingOrder;
        horizontalHeader()->setSortIndicator(col, order);
        m_frozen->horizontalHeader()->setSortIndicator(col, order);
    }
    emit AfterSort(col, setting);
}

// ---- editing and events

bool VSFlexGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    return editFrom(false, index, trigger, event);
}

bool VSFlexGrid::editFrom(bool fromFrozen, const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    auto base = [&](bool inFrozen) {
        return inFrozen ? m_frozen->baseEdit(index, trigger, event) : QTableView::edit(index, trigger, event);
    };
    if (!index.isValid()) return base(fromFrozen);
    if (ColDataType(index.column()) == flex::flexDTBoolean) {
        // No editor: the delegate toggles the box on a click or the space bar, and
        // the toggle asks BeforeEdit itself.
        if (m_editable == flex::flexEDNone || index.column() < FixedCols()) return false;
        return fromFrozen ? m_frozen->baseEdit(index, trigger, event) : QTableView::edit(index, trigger, event);
    }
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

bool VSFlexGrid::IsEditing() const
{
    return state() == QAbstractItemView::EditingState || (m_frozen && m_frozen->editing());
}

void VSFlexGrid::EditCell()
{
    if (m_row >= FixedRows() && m_row < Rows() && m_col >= 0 && m_col < Cols())
        edit(m_model->index(m_row - FixedRows(), m_col), AllEditTriggers, nullptr);
}

bool VSFlexGrid::commitEdit(int row, int col, const QString& text)
{
    if (!validCell(row, col)) return false;
    m_editText = text;
    bool cancel = false;
    emit ValidateEdit(row, col, cancel);
    if (cancel) return false;
    SetTextMatrix(row, col, m_editText);
    emit AfterEdit(row, col);
    return true;
}

void VSFlexGrid::keyPressEvent(QKeyEvent* event)
{
    int shift = 0;
    if (event->modifiers() & Qt::ShiftModifier) shift |= 1;
    if (event->modifiers() & Qt::ControlModifier) shift |= 2;
    if (event->modifiers() & Qt::AltModifier) shift |= 4;
    emit KeyDownEvent(event->key(), shift);
    if (!event->text().isEmpty()) emit KeyPressEvent(event->text().at(0).unicode());
    QTableView::keyPressEvent(event);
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
    int shift = 0;
    if (event->modifiers() & Qt::ShiftModifier) shift |= 1;
    if (event->modifiers() & Qt::ControlModifier) shift |= 2;
    if (event->modifiers() & Qt::AltModifier) shift |= 4;
    const QPoint p = from->mapTo(this, event->position().toPoint());
    emit MouseUp(button, shift, p.x() * flex::kTwipsPerPixel, p.y() * flex::kTwipsPerPixel);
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
    cellButtonOnDoubleClick();
}

void VSFlexGrid::cellButtonOnDoubleClick()
{
    if (m_row >= FixedRows() && m_col >= 0 && ColComboList(m_col).startsWith(QStringLiteral("...")))
        emit CellButtonClick(m_row, m_col);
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

// ---------------------------------------------------------------- outline

void VSFlexGrid::SetOutlineBar(int bar)
{
    m_outlineBar = bar;
    viewport()->update();
}

void VSFlexGrid::SetOutlineCol(int col)
{
    m_outlineCol = col;
    viewport()->update();
}

bool VSFlexGrid::IsSubtotal(int row) const { return RowOutlineLevel(row) >= 0; }

void VSFlexGrid::SetIsSubtotal(int row, bool on)
{
    if (row < 0 || row >= Rows()) return;
    if (on && IsSubtotal(row)) return;
    SetRowOutlineLevel(row, on ? 0 : -1);
}

int VSFlexGrid::RowOutlineLevel(int row) const
{
    const auto& o = m_model->m_outline;
    return (row >= 0 && size_t(row) < o.size()) ? o[size_t(row)].level : -1;
}

void VSFlexGrid::SetRowOutlineLevel(int row, int level)
{
    if (row < 0 || row >= Rows()) return;
    auto& o = m_model->m_outline;
    if (o.empty()) o.resize(size_t(Rows()));
    o[size_t(row)].level = std::max(-1, level);
    applyOutlineHidden();
    viewport()->update();
}

bool VSFlexGrid::IsCollapsed(int row) const
{
    const auto& o = m_model->m_outline;
    return row >= 0 && size_t(row) < o.size() && o[size_t(row)].collapsed;
}

void VSFlexGrid::SetIsCollapsed(int row, bool collapsed)
{
    if (!IsSubtotal(row)) return;
    m_model->m_outline[size_t(row)].collapsed = collapsed;
    applyOutlineHidden();
    viewport()->update();
}

bool VSFlexGrid::HasOutlineChildren(int row) const
{
    if (!IsSubtotal(row) || row + 1 >= Rows()) return false;
    // A plain row beneath a node is its detail row.
    const int next = RowOutlineLevel(row + 1);
    return next < 0 || next > RowOutlineLevel(row);
}

bool VSFlexGrid::RowHiddenByOutline(int row) const
{
    const auto& o = m_model->m_outline;
    if (o.empty() || row < FixedRows() || row >= Rows()) return false;
    const int level = o[size_t(row)].level;
    // The nearest node above of a lower level is its parent; a collapsed one hides it.
    int need = level < 0 ? std::numeric_limits<int>::max() : level;
    for (int r = row - 1; r >= FixedRows() && need > 0; --r) {
        const int l = o[size_t(r)].level;
        if (l < 0 || l >= need) continue;
        if (o[size_t(r)].collapsed) return true;
        need = l;
    }
    return false;
}

void VSFlexGrid::applyOutlineHidden()
{
    if (!m_redraw || m_model->m_outline.empty()) return;
    const auto& o = m_model->m_outline;
    // One pass: a stack of the open nodes' levels and whether one of them is collapsed.
    std::vector<std::pair<int, bool>> open;  // level, hides its children
    for (int r = FixedRows(); r < Rows(); ++r) {
        const int level = o[size_t(r)].level;
        if (level >= 0)
            while (!open.empty() && open.back().first >= level) open.pop_back();
        const bool hidden = !open.empty() && open.back().second;
        for (QTableView* v : {static_cast<QTableView*>(this), static_cast<QTableView*>(m_frozen)})
            if (v && v->isRowHidden(r - FixedRows()) != hidden) v->setRowHidden(r - FixedRows(), hidden);
        if (level >= 0) open.push_back({level, hidden || o[size_t(r)].collapsed});
    }
}

bool VSFlexGrid::outlineButtonAt(const QPoint& pos, int& row) const
{
    if (m_outlineBar == flex::flexOutlineBarNone) return false;
    const QModelIndex ix = indexAt(pos);
    if (!ix.isValid() || ix.column() != m_outlineCol) return false;
    const int r = ix.row() + FixedRows();
    if (!HasOutlineChildren(r)) return false;
    if (!outlineButtonRect(visualRect(ix), std::max(0, RowOutlineLevel(r))).adjusted(-3, -3, 3, 3).contains(pos))
        return false;
    row = r;
    return true;
}
