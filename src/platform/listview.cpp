/*
 * Draws captioned pictures at free positions and turns mouse input into selection, dragging and
 * signals. Positions are stored in twips and converted with kLvwTwips where painting and Qt's
 * mouse events work in pixels. The item vector owns the items, and its order is both the index
 * order and the drawing order; the selected and the dragged item are bare pointers into it, so
 * removal clears them before an item is freed. A press prepares a drag, a move carries it out and
 * a release ends it; each handler emits its signal last, once the view's own state is settled.
 */
#include "listview.h"
#include "err.h"
#include "imagelist.h"
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTextOption>
#include <cmath>

namespace {
constexpr float kLvwTwips = 15.0f;  // twips per pixel
constexpr int kLvwCellPadPx = 24;   // room beside the picture for the caption
constexpr int kLvwTextLinesPx = 34; // two lines of caption below the picture

int lvwButtonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}
int lvwButtonsCode(Qt::MouseButtons b)
{
    return ((b & Qt::LeftButton) ? 1 : 0) | ((b & Qt::RightButton) ? 2 : 0) | ((b & Qt::MiddleButton) ? 4 : 0);
}
int lvwShiftCode(Qt::KeyboardModifiers m)
{
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) | ((m & Qt::AltModifier) ? 4 : 0);
}
} // namespace

// ---------------------------------------------------------------- ListItem

void ListItem::SetText(const QString& t)
{
    m_text = t;
    m_view->update();
}
void ListItem::SetIcon(const QString& key)
{
    // Only the key is stored; the picture is looked up at each paint, so the key may be set before
    // the image list.
    m_icon = key;
    m_view->update();
}
void ListItem::SetLeft(float twips)
{
    m_left = twips;
    m_view->update();
}
void ListItem::SetTop(float twips)
{
    m_top = twips;
    m_view->update();
}
float ListItem::Width() const { return m_view->ItemWidth(); }
float ListItem::Height() const { return m_view->ItemHeight(); }
int ListItem::Index() const
{
    // Searched afresh at each call, so removing an earlier item lowers the result: the third item
    // becomes 2.
    for (int i = 0; i < m_view->Count(); ++i)
        if (m_view->m_items[size_t(i)].get() == this) return i + 1;
    return 0;
}

// ---------------------------------------------------------------- ListView

ListView::ListView(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

ListView::~ListView() = default;

void ListView::SetIcons(ImageList* icons)
{
    m_icons = icons;
    update();
}

void ListView::SetIconSize(int pixels)
{
    m_iconPx = qMax(8, pixels);
    update();
}

float ListView::ItemWidth() const { return float(m_iconPx + 2 * kLvwCellPadPx) * kLvwTwips; }
// The 6 is the gap of 3 above the picture and 3 below it in paintEvent. At 48 pixels a cell is 96
// by 88 pixels, or 1440 by 1320 twips.
float ListView::ItemHeight() const { return float(m_iconPx + kLvwTextLinesPx + 6) * kLvwTwips; }
float ListView::WidthTwips() const { return float(width()) * kLvwTwips; }
float ListView::HeightTwips() const { return float(height()) * kLvwTwips; }

ListItem* ListView::Add(const QString& key, const QString& text, const QString& iconKey)
{
    if (Find(key)) throw VbError(errnum::kKeyNotUnique, QStringLiteral("关键字不唯一: ") + key);
    m_items.push_back(std::unique_ptr<ListItem>(new ListItem(this, key, text, iconKey)));
    ListItem* it = m_items.back().get();
    // The item is already in the list here, so the search for a cell has to skip it. The pointer
    // returned stays valid as the vector grows, until Remove or Clear.
    placeInFreeCell(*it);
    update();
    return it;
}

// A new item takes the first cell of the view's grid that no item covers, row by row.
void ListView::placeInFreeCell(ListItem& it)
{
    const float w = ItemWidth(), h = ItemHeight();
    // At least one column, or the remainder below would divide by zero in a view narrower than a
    // cell. 500 pixels are 7500 twips, and 7500 / 1440 gives 5 columns.
    const int perRow = qMax(1, int(WidthTwips() / w));
    // With all 10000 cells covered the item keeps its initial place 0, 0.
    for (int cell = 0; cell < 10000; ++cell) {
        const float l = float(cell % perRow) * w, t = float(cell / perRow) * h;
        bool taken = false;
        for (const auto& other : m_items) {
            if (other.get() == &it) continue;
            // Strict comparison lets neighbours touch. With a width of 1440, an item dragged to
            // left 700 in the first row blocks the cells at 0 and 1440, being 700 and 740 away.
            if (std::fabs(other->m_left - l) < w && std::fabs(other->m_top - t) < h) {
                taken = true;
                break;
            }
        }
        if (!taken) {
            it.m_left = l;
            it.m_top = t;
            return;
        }
    }
}

ListItem* ListView::Find(const QString& key) const
{
    for (const auto& it : m_items)
        if (it->m_key.compare(key, Qt::CaseInsensitive) == 0) return it.get();
    return nullptr;
}

ListItem* ListView::Item(const QString& key) const
{
    ListItem* it = Find(key);
    if (!it) throw VbError(errnum::kElementNotFound, QStringLiteral("找不到元素: ") + key);
    return it;
}

ListItem* ListView::ItemAt(int index) const
{
    if (index < 1 || index > Count()) return nullptr;
    return m_items[size_t(index - 1)].get();
}

void ListView::Remove(const QString& key)
{
    ListItem* it = Item(key);
    if (m_selected == it) m_selected = nullptr;
    if (m_dragging == it) m_dragging = nullptr;
    for (auto i = m_items.begin(); i != m_items.end(); ++i)
        if (i->get() == it) {
            m_items.erase(i);
            break;
        }
    update();
}

void ListView::Clear()
{
    m_selected = m_dragging = nullptr;
    m_items.clear();
    update();
}

QRectF ListView::cellRect(const ListItem& it) const
{
    return QRectF(it.m_left / kLvwTwips, it.m_top / kLvwTwips, ItemWidth() / kLvwTwips, ItemHeight() / kLvwTwips);
}

ListItem* ListView::HitTest(float xTwips, float yTwips) const
{
    // The last drawn item lies on top.
    for (auto i = m_items.rbegin(); i != m_items.rend(); ++i) {
        const ListItem& it = **i;
        // Right and bottom edges are excluded, so a point on the border of two adjoining cells
        // hits only one.
        if (xTwips >= it.m_left && xTwips < it.m_left + ItemWidth() && yTwips >= it.m_top && yTwips < it.m_top + ItemHeight())
            return i->get();
    }
    return nullptr;
}

void ListView::SetSelectedItem(ListItem* item)
{
    // The pointer is stored unchecked: it must be an item of this view or nullptr.
    m_selected = item;
    update();
}

void ListView::SetCustomPointer(bool on)
{
    m_custom = on;
    if (on) setCursor(m_mouseIcon);
    else unsetCursor();
}

void ListView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto& ptr : m_items) {
        const ListItem& it = *ptr;
        const QRectF cell = cellRect(it);
        const QRectF pic(cell.left() + (cell.width() - m_iconPx) / 2, cell.top() + 3, m_iconPx, m_iconPx);
        if (m_icons) {
            const QPixmap px = m_icons->Picture(it.m_icon);
            if (!px.isNull()) p.drawPixmap(pic, px, QRectF(px.rect()));
        }
        if (it.m_text.isEmpty()) continue;
        const QRectF text(cell.left() + 1, pic.bottom() + 3, cell.width() - 2, kLvwTextLinesPx);
        if (&it == m_selected) {
            // The highlight covers the wrapped caption alone, widened by 2 pixels on each side,
            // not the whole text strip.
            const QRectF r = p.boundingRect(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, it.m_text);
            p.fillRect(r.adjusted(-2, 0, 2, 0), palette().color(QPalette::Highlight));
            p.setPen(palette().color(QPalette::HighlightedText));
        } else {
            p.setPen(palette().color(QPalette::WindowText));
        }
        p.drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, it.m_text);
    }
}

void ListView::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    ListItem* it = HitTest(float(at.x()) * kLvwTwips, float(at.y()) * kLvwTwips);
    SetSelectedItem(it);
    m_moved = false;
    m_dragging = event->button() == Qt::LeftButton ? it : nullptr;
    m_pressAt = at;
    // The move subtracts this offset, which keeps the pointer on the same spot of the item instead
    // of jumping to its corner.
    if (it) m_grabOffset = at - QPointF(it->m_left / kLvwTwips, it->m_top / kLvwTwips);
    emit MouseDown(lvwButtonCode(event->button()), lvwShiftCode(event->modifiers()), float(at.x()) * kLvwTwips,
                   float(at.y()) * kLvwTwips);
}

void ListView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        // Once the distance is reached the drag stays on, even if the pointer returns to where it
        // started; a shorter wobble leaves the item in place.
        if (!m_moved && (at - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) m_moved = true;
        if (m_moved) {
            const QPointF topLeft = at - m_grabOffset;
            m_dragging->m_left = float(topLeft.x()) * kLvwTwips;
            m_dragging->m_top = float(topLeft.y()) * kLvwTwips;
            update();
        }
    }
    // A move reports all three buttons' held state, while press and release report the one that
    // changed.
    emit MouseMove(lvwButtonsCode(event->buttons()), lvwShiftCode(event->modifiers()), float(at.x()) * kLvwTwips,
                   float(at.y()) * kLvwTwips);
}

void ListView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    // Release of whichever button ends the drag, before the handler runs.
    m_dragging = nullptr;
    emit MouseUp(lvwButtonCode(event->button()), lvwShiftCode(event->modifiers()), float(at.x()) * kLvwTwips,
                 float(at.y()) * kLvwTwips);
}
