// The grid as a view: its set-up as two table views (the grid and the second view over
// the columns that do not scroll), the delegate that draws cell pictures and the
// outline tree, the frozen view's geometry as columns and sizes change, and the
// outline rows (levels, collapsing, the buttons).  Kept apart from the cell matrix
// (vsgrid.cpp) and from editing and the mouse (vsgrid_edit.cpp): what is drawn and
// where, not what a cell holds.
#include "vsgrid.h"
#include <QPalette>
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
    void paint(QPainter* painter, const QStyleOptionViewItem& given, const QModelIndex& index) const override
    {
        const int r = index.row() + grid->FixedRows();
        const QPixmap pic = grid->CellPicture(r, index.column());
        // In a selected row of a grid that takes typing, the cell that typing goes to
        // stands apart: its own ground inside the highlighted row and a heavy frame,
        // where the style's dotted focus line would vanish in the highlight.
        const bool apart = (given.state & QStyle::State_Selected) && grid->ShowsCurrentApart(r, index.column());
        QStyleOptionViewItem option(given);
        if (apart) {
            // The view has laid the row's highlight under every cell of it already.
            option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
            const QVariant back = index.data(Qt::BackgroundRole);
            painter->fillRect(option.rect, back.canConvert<QBrush>() && back.value<QBrush>().style() != Qt::NoBrush
                                               ? back.value<QBrush>()
                                               : option.palette.brush(QPalette::Base));
        }
        if (grid->OutlineBar() != flex::flexOutlineBarNone && index.column() == grid->OutlineCol()) {
            paintOutline(painter, option, index, r);
            return;
        }
        if (flex::IsNumericDataType(grid->ColDataType(index.column()))) {
            // A figure stands inside the room of the current cell's frame in every row
            // (the column is widened for it): the frame never lies over its first or last
            // digit, and the figure stays where it was when the frame comes.
            paintGround(painter, option, index);
            QStyleOptionViewItem inner(option);
            inner.rect.adjust(kCurrentFrame, 0, -kCurrentFrame, 0);
            VSFlexGridDelegate::paint(painter, inner, index);
        } else {
            VSFlexGridDelegate::paint(painter, option, index);
        }
        if (apart) {
            painter->save();
            painter->setPen(QPen(given.palette.color(QPalette::Active, QPalette::Highlight), kCurrentFrame, Qt::SolidLine,
                                 Qt::SquareCap, Qt::MiterJoin));
            painter->setBrush(Qt::NoBrush);
            const int inset = kCurrentFrame / 2;
            painter->drawRect(option.rect.adjusted(inset, inset, -inset - 1, -inset - 1));
            painter->restore();
        }
        if (pic.isNull()) return;
        // A picture larger than its cell is shown smaller, never out of its shape.
        QSize size = pic.size();
        if (size.width() > option.rect.width() || size.height() > option.rect.height())
            size.scale(option.rect.size(), Qt::KeepAspectRatio);
        QRect target = QStyle::alignedRect(option.direction, qtAlignment(grid->CellPictureAlignment(r, index.column())),
                                           size, option.rect);
        painter->drawPixmap(target, pic);
    }

    // The cell's ground as the style lays it, without its text.
    void paintGround(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        QStyleOptionViewItem back(option);
        back.text.clear();
        initStyleOption(&back, index);
        back.text.clear();
        const QWidget* w = option.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &back, painter, w);
    }

    // The outline column: the tree's lines and the node's button left of the text.
    void paintOutline(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index, int r) const
    {
        const int level = std::max(0, grid->RowOutlineLevel(r));
        const int indent = kOutlineStep * (level + 1);
        QStyleOptionViewItem shifted(option);
        // The background spans the whole cell; the text starts after the tree.
        paintGround(painter, option, index);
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

bool VSFlexGrid::ShowsCurrentApart(int row, int col) const
{
    if (row != m_row || col != m_col || m_editable == flex::flexEDNone || col < FixedCols()) return false;
    if (selectionBehavior() != QAbstractItemView::SelectRows) return false;
    // Only while the keyboard is in the grid: a grid the clerk has left shows its row.
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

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
    // A grid is disabled after a save or by a state and must still be read: the style's
    // disabled text (a light grey) vanishes on the row colours the forms give a grid,
    // which go down to mid grey, cyan and salmon.  Its disabled text, header included,
    // is a dark grey that keeps a contrast of at least 4.5 on each of them, and the
    // current cell is white on a darker grey.
    QPalette pal = palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, QColor(51, 51, 51));
    pal.setColor(QPalette::Disabled, QPalette::Highlight, QColor(96, 96, 96));
    pal.setColor(QPalette::Disabled, QPalette::HighlightedText, QColor(255, 255, 255));
    setPalette(pal);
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
    // Right after the rows were refreshed the frozen view lays them out later than the
    // grid: a position the grid scrolled to before then was cut to the frozen view's old
    // range (the top rows, showing another row's marker or none), so the frozen view
    // takes the grid's position again once it knows its rows.
    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::rangeChanged, this,
            [this] { m_frozen->verticalScrollBar()->setValue(verticalScrollBar()->value()); });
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
    // A header widens a column narrower than its least section (the marker column's 20
    // pixels, against 40 and more with some fonts), and the two views' headers need not
    // agree on it: a list sets its own font, which the frozen view's header takes and
    // the grid's keeps out.  Each column that does not scroll is as wide in both views
    // as the wider draws it: a frozen view narrower than its columns would cut the
    // markers centred in them, one wider than the grid's copies would lie over the
    // left edge of the first column that scrolls, its text's first character with it.
    const bool was = m_syncing;
    m_syncing = true;
    int width = 0;
    for (int c = 0; c < n; ++c) {
        if (m_model->m_cols[size_t(c)].hidden) continue;
        const int w = std::max(columnWidth(c), m_frozen->columnWidth(c));
        if (columnWidth(c) != w) setColumnWidth(c, w);
        if (m_frozen->columnWidth(c) != w) m_frozen->setColumnWidth(c, w);
        width += w;
    }
    m_syncing = was;
    const int header = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height();
    m_frozen->horizontalHeader()->setVisible(header > 0);
    if (header > 0) m_frozen->horizontalHeader()->setFixedHeight(header);
    const int left = frameWidth() + (verticalHeader()->isHidden() ? 0 : verticalHeader()->width());
    m_frozen->setGeometry(left, frameWidth(), std::min(width, viewport()->width()), header + viewport()->height());
}

void VSFlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // Right after the rows were refreshed (SetRedraw(true)) the view has not laid them
    // out yet, and a scroll would go by rows it does not know of: nowhere.
    executeDelayedItemsLayout();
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
