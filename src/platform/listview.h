#pragma once
// The icon list view of the desktops: items told by their keys, each with a caption
// and a picture of the view's image list, placed freely by their Left and Top in
// twips (15 per pixel).  Nothing arranges the items: a new one takes the first free
// cell of the view's grid, and after that only code or the operator's dragging moves
// it.  All items have one size, the cell of the view (picture and two lines of text).
//
// Events: MouseDown, MouseMove and MouseUp with the button (1 left, 2 right, 4 middle),
// the shift state and the point in twips; HitTest takes the point back to the item
// under it.  A button pressed over an item selects it, so a handler of MouseUp finds
// the item under the pointer as SelectedItem().  Dragging an item with the left
// button moves it.
//
//   lvw.SetIcons(&imlMain);
//   lvw.Add("Cgdd", "采购订单", "Cgdd")->SetLeft(1500);
//   if (ListItem* it = lvw.HitTest(x, y)) ...
#include <QCursor>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class ImageList;
class ListView;

class ListItem {
public:
    QString Key() const { return m_key; }
    QString Text() const { return m_text; }
    void SetText(const QString& t);
    QString Icon() const { return m_icon; }  // picture key of the image list
    void SetIcon(const QString& key);
    // Place and size in twips, in the view's coordinates.
    float Left() const { return m_left; }
    void SetLeft(float twips);
    float Top() const { return m_top; }
    void SetTop(float twips);
    float Width() const;
    float Height() const;
    int Index() const;  // from 1, in the order added
    ListView* View() const { return m_view; }

private:
    friend class ListView;
    ListItem(ListView* view, const QString& key, const QString& text, const QString& icon)
        : m_view(view), m_key(key), m_text(text), m_icon(icon) {}
    ListView* m_view;
    QString m_key, m_text, m_icon;
    float m_left = 0, m_top = 0;
};

class ListView : public QWidget {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr, const QString& name = QString());
    ~ListView() override;

    // The pictures of the items (large and small icons alike).
    void SetIcons(ImageList* icons);
    ImageList* Icons() const { return m_icons; }
    // The size of a picture on the view, in pixels (the cell grows with it).
    void SetIconSize(int pixels);

    // Appends an item; a key already in the view (without regard to case) raises VbError.
    ListItem* Add(const QString& key, const QString& text, const QString& iconKey);
    // The item of the key, without regard to case; Item raises VbError when missing.
    ListItem* Item(const QString& key) const;
    ListItem* Find(const QString& key) const;
    // The item at a place in the order added, from 1; nullptr out of range.
    ListItem* ItemAt(int index) const;
    int Count() const { return int(m_items.size()); }
    // Removes the item of the key; raises VbError when missing.
    void Remove(const QString& key);
    void Clear();

    // The topmost item whose cell holds the point (twips), or nullptr.
    ListItem* HitTest(float xTwips, float yTwips) const;
    ListItem* SelectedItem() const { return m_selected; }
    void SetSelectedItem(ListItem* item);

    // The view's size in twips.
    float WidthTwips() const;
    float HeightTwips() const;
    // The size of every item in twips.
    float ItemWidth() const;
    float ItemHeight() const;

    // The pointer over the view: the custom picture (SetMouseIcon) or the default.
    void SetMouseIcon(const QCursor& cursor) { m_mouseIcon = cursor; }
    void SetCustomPointer(bool on);
    bool CustomPointer() const { return m_custom; }

    void Refresh() { update(); }

signals:
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class ListItem;
    QRectF cellRect(const ListItem& it) const;  // pixels
    void placeInFreeCell(ListItem& it);
    std::vector<std::unique_ptr<ListItem>> m_items;
    ImageList* m_icons = nullptr;
    ListItem* m_selected = nullptr;
    ListItem* m_dragging = nullptr;
    QPointF m_pressAt;
    QPointF m_grabOffset;
    bool m_moved = false;
    int m_iconPx = 48;
    QCursor m_mouseIcon{Qt::PointingHandCursor};
    bool m_custom = false;
};
