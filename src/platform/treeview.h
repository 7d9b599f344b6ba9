#pragma once
// The tree view of the category, rights and report trees: nodes added under a parent
// node named by its key, each with a key, a text, a tag, pictures from the tree's image
// list, and an optional check box.  Keys match without regard to case and are unique
// in a tree.
//
// Events: NodeClick when the operator clicks a node or moves to one with the keys
// (never when code selects a node); MouseUp with the button, the shift state and the
// point in twips over the node area, which HitTest takes back; NodeCheck when the
// operator ticks or clears a node's box (never when code sets it, so a handler that
// ticks the children does not call itself back).
//
//   tvw.Nodes().Add("", tvw::Child, "0K", "客户分类", 9, 9);
//   tvw.Nodes().Add("0K", tvw::Child, "3K", "0302 批发", 7, 8)->SetTag("0302");
//   tvw.Nodes().Item("3k")->FullPath();   // "客户分类\0302 批发"
#include "platform/imagelist.h"
#include <QHash>
#include <QMimeData>
#include <QPointer>
#include <QString>
#include <QTreeWidget>
#include <QVariant>


class TreeView;

namespace tvw {
// Where Nodes().Add puts the new node, beside or below the relative node.
constexpr int First = 0, Last = 1, Next = 2, Previous = 3, Child = 4;
} // namespace tvw

class TreeNode : public QTreeWidgetItem {
public:
    QString Key() const { return m_key; }
    QString Text() const { return text(0); }
    void SetText(const QString& t) { setText(0, t); }
    QString Tag() const { return m_tag; }
    void SetTag(const QString& tag) { m_tag = tag; }
    // Pictures by image-list key (text) or index from 1 (number); invalid for none.
    QVariant Image() const { return m_image; }
    void SetImage(const QVariant& image);
    QVariant SelectedImage() const { return m_selectedImage; }
    void SetSelectedImage(const QVariant& image);
    QVariant ExpandedImage() const { return m_expandedImage; }
    void SetExpandedImage(const QVariant& image);
    bool Expanded() const { return isExpanded(); }
    void SetExpanded(bool on) { setExpanded(on); }
    bool Selected() const { return isSelected(); }
    void SetSelected(bool on);
    bool Checked() const { return m_checked; }
    void SetChecked(bool on);           // raises no NodeCheck
    TreeNode* Parent() const { return static_cast<TreeNode*>(parent()); }
    int Children() const { return childCount(); }
    TreeNode* Child(int i) const { return static_cast<TreeNode*>(child(i)); }
    // The texts from the top node down to this one, joined by the tree's separator.
    QString FullPath() const;
    // Expands every node above this one and scrolls it into view.
    void EnsureVisible();
    TreeView* Tree() const;

private:
    friend class TreeView;
    friend class TreeNodes;
    TreeNode(const QString& key, const QString& text);
    QString m_key;
    QString m_tag;
    QVariant m_image, m_selectedImage, m_expandedImage;
    bool m_checked = false;             // the state code last saw: tells operator ticks apart
    void refreshIcon();
    void applyIcon(const TreeView* tree);  // the picture as the images of `tree` give it
};

// The nodes of one tree.
class TreeNodes {
public:
    // Adds a node beside or below the node of `relativeKey` (empty: at the top level),
    // `relationship` one of tvw::First .. tvw::Child.  A key already in the tree or a
    // relative key that is not raises VbError.
    TreeNode* Add(const QString& relativeKey, int relationship, const QString& key, const QString& text,
                  const QVariant& image = QVariant(), const QVariant& selectedImage = QVariant());
    // The node of the key; raises VbError when there is none.
    TreeNode* Item(const QString& key) const;
    TreeNode* Find(const QString& key) const;   // nullptr when there is none
    bool Exists(const QString& key) const { return Find(key) != nullptr; }
    // Removes the node of the key with every node below it (no-op when missing).
    void Remove(const QString& key);
    void Clear();
    int Count() const { return int(m_byKey.size()); }

private:
    friend class TreeView;
    explicit TreeNodes(TreeView* tree) : m_tree(tree) {}
    void forget(QTreeWidgetItem* item);
    TreeView* m_tree;
    QHash<QString, TreeNode*> m_byKey;          // lower-case key
};

class TreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TreeView(QWidget* parent = nullptr, const QString& name = QString());
    ~TreeView() override;

    TreeNodes& Nodes() { return m_nodes; }
    const TreeNodes& Nodes() const { return m_nodes; }
    TreeNode* SelectedItem() const;
    void SetSelectedItem(TreeNode* node);       // raises no NodeClick
    // The node under a point in twips over the node area (as MouseUp gives it);
    // nullptr over empty space.
    TreeNode* HitTest(int xTwips, int yTwips) const;

    ImageList* ImageListOf() const { return m_images; }
    void SetImageList(ImageList* images);
    bool Checkboxes() const { return m_checkboxes; }
    void SetCheckboxes(bool on);
    // Drops of data of this kind (kGridRowsMimeType for rows dragged out of a grid) are
    // offered to OLEDragDrop; empty (the default): the tree takes no drops.
    QString OLEDropMimeType() const { return m_dropMime; }
    void SetOLEDropMimeType(const QString& mime);
    QString PathSeparator() const { return m_separator; }
    void SetPathSeparator(const QString& s) { m_separator = s; }

signals:
    void NodeClick(TreeNode* node);
    void NodeCheck(TreeNode* node);
    void MouseUp(int button, int shift, int xTwips, int yTwips);
    // Data of the drop kind let go over the tree: `node` is the node under the point
    // (nullptr over empty space); a handler that takes the drop sets `accepted`.
    void OLEDragDrop(TreeNode* node, const QMimeData* data, bool& accepted);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    friend class TreeNode;
    friend class TreeNodes;
    TreeNodes m_nodes;
    QPointer<ImageList> m_images;
    bool m_checkboxes = false;
    bool m_byKey = false;
    QString m_separator = QStringLiteral("\\");
    QString m_dropMime;
    void onItemChanged(QTreeWidgetItem* item, int column);
    void onCurrentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void applyCheckbox(TreeNode* node);
};
