/*
 * Turns Qt's tree widget into a tree whose nodes are found by key and which reports clicks, ticks,
 * button releases and drops as its own signals. TreeNodes keeps an index from lower-case key to
 * node, while the widget owns the nodes, so a node's keys leave the index before it is deleted. A
 * node holds its own tick and pictures; the box and icon on screen are derived from them when
 * selection, expansion, image list or box mode changes. TreeView compares the box with the stored
 * tick to tell a user's tick from code's.
 */
#include "treeview.h"
#include "err.h"
#include "imagelist.h"
#include "menukeys.h"
#include "vsgrid.h"
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace {
int buttonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}
int shiftCode(Qt::KeyboardModifiers m)
{
    // The codes are bits that add up: Shift with Alt gives 1 | 4 = 5.
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) | ((m & Qt::AltModifier) ? 4 : 0);
}

// Looks a node up by its key in lower case.  A tree is built by many look-ups of
// short keys ("12K"): those in plain letters and digits are lowered on the stack.
TreeNode* nodeOfKey(const QHash<QString, TreeNode*>& byKey, const QString& key)
{
    constexpr qsizetype kShort = 64;
    if (key.size() > kShort) return byKey.value(key.toLower(), nullptr);
    QChar lower[kShort];
    for (qsizetype i = 0; i < key.size(); ++i) {
        const char16_t c = key[i].unicode();
        // Adding 32 lowers only A to Z, so a key with any other letter goes through toLower, the
        // same lowering the index was filled with.
        if (c >= 0x80) return byKey.value(key.toLower(), nullptr);
        lower[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
    }
    // fromRawData copies nothing: the string points into `lower` and is good only for this
    // look-up, so it must not be stored.
    return byKey.value(QString::fromRawData(lower, key.size()), nullptr);
}
} // namespace

// ---------------------------------------------------------------- TreeNode

TreeNode::TreeNode(const QString& key, const QString& text) : m_key(key) { setText(0, text); }

// Null while the node is in no tree; the callers test for that. The cast relies on nodes being put
// into a TreeView only.
TreeView* TreeNode::Tree() const { return static_cast<TreeView*>(treeWidget()); }

void TreeNode::SetImage(const QVariant& image)
{
    m_image = image;
    refreshIcon();
}

void TreeNode::SetSelectedImage(const QVariant& image)
{
    m_selectedImage = image;
    refreshIcon();
}

void TreeNode::SetExpandedImage(const QVariant& image)
{
    m_expandedImage = image;
    refreshIcon();
}

void TreeNode::refreshIcon() { applyIcon(Tree()); }

void TreeNode::applyIcon(const TreeView* tree)
{
    ImageList* images = tree ? tree->ImageListOf() : nullptr;
    if (!images) {
        setIcon(0, QIcon());
        return;
    }
    // The selected picture wins over the expanded one when a node is both; a picture that was not
    // given (an invalid QVariant) falls through to the next choice.
    const QVariant* which = &m_image;
    if (m_selectedImage.isValid() && isSelected()) which = &m_selectedImage;
    else if (m_expandedImage.isValid() && isExpanded()) which = &m_expandedImage;
    setIcon(0, images->IconOf(*which));
}

void TreeNode::SetSelected(bool on)
{
    TreeView* tree = Tree();
    if (!tree) return;
    if (on) tree->SetSelectedItem(this);
    else setSelected(false);
    // Taking the selection away leaves the current node where it is, so onCurrentChanged does not
    // run and the picture must be chosen again here.
    refreshIcon();
}

void TreeNode::SetChecked(bool on)
{
    m_checked = on;  // first, so that the change the box reports is known as code's own
    // Without boxes only m_checked changes; applyCheckbox shows it once boxes are switched on.
    if (TreeView* tree = Tree(); tree && tree->Checkboxes()) setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

// Walks up to the root, putting each parent's text in front: C under B under A gives A\B\C with
// the backslash that serves a node in no tree.
QString TreeNode::FullPath() const
{
    QStringList parts;
    for (const QTreeWidgetItem* n = this; n; n = n->parent()) parts.prepend(n->text(0));
    TreeView* tree = Tree();
    return parts.join(tree ? tree->PathSeparator() : QStringLiteral("\\"));
}

void TreeNode::EnsureVisible()
{
    for (QTreeWidgetItem* p = parent(); p; p = p->parent()) p->setExpanded(true);
    if (TreeView* tree = Tree()) tree->scrollToItem(this);
}

// ---------------------------------------------------------------- TreeNodes

TreeNode* TreeNodes::Find(const QString& key) const { return nodeOfKey(m_byKey, key); }

// For callers that need the node to exist: raises VbError where Find returns null.
TreeNode* TreeNodes::Item(const QString& key) const
{
    if (TreeNode* n = Find(key)) return n;
    throw VbError(errnum::kInvalidUse, QStringLiteral("树中没有关键字为“%1”的节点").arg(key));
}

TreeNode* TreeNodes::Add(const QString& relativeKey, int relationship, const QString& key, const QString& text,
                         const QVariant& image, const QVariant& selectedImage)
{
    // Keys differing only in case count as the same. Several nodes may have an empty key, but they
    // are never indexed and so cannot be found.
    if (!key.isEmpty() && Find(key))
        throw VbError(errnum::kInvalidUse, QStringLiteral("树中已有关键字为“%1”的节点").arg(key));
    TreeNode* relative = nullptr;
    // An unknown relative raises here, before the node is allocated, so a failed call leaves the
    // tree as it was.
    if (!relativeKey.isEmpty()) relative = Item(relativeKey);
    auto* node = new TreeNode(key, text);
    // Boxes and pictures go on before the node joins the tree: a node in no tree
    // changes without telling the view, which then takes it in once.
    m_tree->applyCheckbox(node);
    // The fields are set directly because SetImage would look for pictures through Tree(), which
    // is still null; applyIcon is handed the tree instead.
    node->m_image = image;
    node->m_selectedImage = selectedImage;
    node->applyIcon(m_tree);
    // Null for a top-level relative as well as for none; both helpers below then work on the top
    // level.
    QTreeWidgetItem* parent = relative ? relative->parent() : nullptr;
    auto indexIn = [&](QTreeWidgetItem* item) {
        return parent ? parent->indexOfChild(item) : m_tree->indexOfTopLevelItem(item);
    };
    auto insertAt = [&](int at) {
        if (parent) parent->insertChild(at, node);
        else m_tree->insertTopLevelItem(at, node);
    };
    const int siblings = parent ? parent->childCount() : m_tree->topLevelItemCount();
    // With the relative at index 2 of 5 siblings, Next inserts at 3, Previous at 2 (moving the
    // relative to 3), First at 0 and anything else at 5. Without a relative, all but First append
    // to the top level.
    if (relative && relationship == tvw::Child) relative->addChild(node);
    else if (relationship == tvw::First) insertAt(0);
    else if (relative && relationship == tvw::Next) insertAt(indexIn(relative) + 1);
    else if (relative && relationship == tvw::Previous) insertAt(indexIn(relative));
    else insertAt(siblings);
    if (!key.isEmpty()) m_byKey.insert(key.toLower(), node);
    return node;
}

void TreeNodes::forget(QTreeWidgetItem* item)
{
    // Deleting a node deletes its whole subtree, so the keys of all descendants must go too, or
    // the index would point at freed nodes.
    for (int i = 0; i < item->childCount(); ++i) forget(item->child(i));
    auto* node = static_cast<TreeNode*>(item);
    if (!node->m_key.isEmpty()) m_byKey.remove(node->m_key.toLower());
}

void TreeNodes::Remove(const QString& key)
{
    TreeNode* node = Find(key);
    if (!node) return;
    // Must come before the delete, since it reads the keys from the nodes themselves.
    forget(node);
    delete node;
}

void TreeNodes::Clear()
{
    m_byKey.clear();
    m_tree->clear();
}

// ---------------------------------------------------------------- TreeView

TreeView::TreeView(QWidget* parent, const QString& name) : QTreeWidget(parent), m_nodes(this)
{
    if (!name.isEmpty()) setObjectName(name);
    setColumnCount(1);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QTreeWidget::itemChanged, this, &TreeView::onItemChanged);
    connect(this, &QTreeWidget::currentItemChanged, this, &TreeView::onCurrentChanged);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        emit NodeClick(static_cast<TreeNode*>(item));
    });
    auto iconOf = [](QTreeWidgetItem* item) { static_cast<TreeNode*>(item)->refreshIcon(); };
    connect(this, &QTreeWidget::itemExpanded, this, iconOf);
    connect(this, &QTreeWidget::itemCollapsed, this, iconOf);
}

TreeView::~TreeView() = default;

TreeNode* TreeView::SelectedItem() const
{
    const auto sel = selectedItems();
    return sel.isEmpty() ? nullptr : static_cast<TreeNode*>(sel.first());
}

void TreeView::SetSelectedItem(TreeNode* node)
{
    if (!node) {
        clearSelection();
        return;
    }
    setCurrentItem(node);
    // The node may already be current without being selected, and setting the same current node
    // again does not select it.
    node->setSelected(true);
}

TreeNode* TreeView::HitTest(int xTwips, int yTwips) const
{
    return static_cast<TreeNode*>(itemAt(QPoint(xTwips / flex::kTwipsPerPixel, yTwips / flex::kTwipsPerPixel)));
}

void TreeView::SetImageList(ImageList* images)
{
    m_images = images;
    for (QTreeWidgetItemIterator it(this); *it; ++it) static_cast<TreeNode*>(*it)->refreshIcon();
}

void TreeView::SetCheckboxes(bool on)
{
    m_checkboxes = on;
    for (QTreeWidgetItemIterator it(this); *it; ++it) applyCheckbox(static_cast<TreeNode*>(*it));
}

void TreeView::applyCheckbox(TreeNode* node)
{
    // Only the widget's signals are blocked; the model is a separate object, so the view still
    // repaints. The former state is put back in case a caller had blocked them already.
    const bool was = blockSignals(true);  // showing or hiding the box is no tick
    if (m_checkboxes) {
        node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
        node->setCheckState(0, node->m_checked ? Qt::Checked : Qt::Unchecked);
    } else {
        node->setFlags(node->flags() & ~Qt::ItemIsUserCheckable);
        // Clearing the flag alone would leave a box that is drawn but cannot be clicked; the box
        // disappears only when its state is no longer valid.
        node->setData(0, Qt::CheckStateRole, QVariant());
    }
    blockSignals(was);
}

void TreeView::onItemChanged(QTreeWidgetItem* item, int column)
{
    if (!m_checkboxes || column != 0) return;
    auto* node = static_cast<TreeNode*>(item);
    const QVariant state = node->data(0, Qt::CheckStateRole);
    if (!state.isValid()) return;
    const bool now = state.toInt() == Qt::Checked;
    if (now == node->m_checked) return;  // code set it, or the text changed
    // Stored before the signal, so a handler that asks the node sees the new tick, and one that
    // sets the same value again causes no second NodeCheck.
    node->m_checked = now;
    emit NodeCheck(node);
}

void TreeView::onCurrentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (previous) static_cast<TreeNode*>(previous)->refreshIcon();
    if (current) static_cast<TreeNode*>(current)->refreshIcon();
    // Here m_byKey is the flag set by keyPressEvent, not the index of TreeNodes. A mouse click
    // also moves the current node, but itemClicked reports it; without the flag it would be told
    // twice.
    if (m_byKey && current) emit NodeClick(static_cast<TreeNode*>(current));
}

void TreeView::mousePressEvent(QMouseEvent* event)
{
    // Another button than the left one reports its release; the right one first selects
    // the node under it, as a click would, so that the pop-up it opens acts on that node.
    if (event->button() != Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        if (event->button() == Qt::RightButton)
            // The root of a tree just filled can be current without being selected.
            if (auto* node = static_cast<TreeNode*>(itemAt(event->position().toPoint())); node && node != SelectedItem()) {
                SetSelectedItem(node);
                // itemClicked does not come for this button, and SetSelectedItem reports nothing
                // outside a key press, so the click is told here.
                emit NodeClick(node);
            }
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void TreeView::contextMenuEvent(QContextMenuEvent* event)
{
    // The right button has told MouseUp already; the keyboard's request (Shift+F10, the
    // menu key) is told as the right button on the current node, which it selects as
    // the right button selects the node under it, and the menu opens there.
    if (event->reason() != QContextMenuEvent::Keyboard) {
        event->ignore();
        return;
    }
    if (auto* node = static_cast<TreeNode*>(currentItem()); node && node != SelectedItem()) {
        SetSelectedItem(node);
        emit NodeClick(node);
    }
    const QPoint at = menukeys::CurrentCellPoint(*this);
    // Named so that it lives until the function returns, and thus while the handlers of MouseUp
    // run.
    const menukeys::KeyboardRequestAt place(viewport()->mapToGlobal(at));
    emit MouseUp(2, shiftCode(event->modifiers()), at.x() * flex::kTwipsPerPixel, at.y() * flex::kTwipsPerPixel);
    event->accept();
}

void TreeView::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class goes first, so that selection, tick and NodeClick are settled before a
    // MouseUp handler looks at the tree.
    QTreeWidget::mouseReleaseEvent(event);
    const QPoint p = event->position().toPoint();
    emit MouseUp(buttonCode(event->button()), shiftCode(event->modifiers()), p.x() * flex::kTwipsPerPixel,
                 p.y() * flex::kTwipsPerPixel);
}

void TreeView::SetOLEDropMimeType(const QString& mime)
{
    m_dropMime = mime;
    // An empty type turns dropping off again. The viewport is set as well because it is the widget
    // under the pointer.
    setAcceptDrops(!mime.isEmpty());
    viewport()->setAcceptDrops(!mime.isEmpty());
    setDragDropMode(mime.isEmpty() ? QAbstractItemView::NoDragDrop : QAbstractItemView::DropOnly);
    setDropIndicatorShown(!mime.isEmpty());
}

void TreeView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!m_dropMime.isEmpty() && event->mimeData()->hasFormat(m_dropMime)) event->acceptProposedAction();
    else event->ignore();
}

void TreeView::dragMoveEvent(QDragMoveEvent* event)
{
    // Asks only about the type, not the node under the pointer; that is left to the OLEDragDrop
    // handler, which gets a null node over empty space.
    if (!m_dropMime.isEmpty() && event->mimeData()->hasFormat(m_dropMime)) event->acceptProposedAction();
    else event->ignore();
}

void TreeView::dropEvent(QDropEvent* event)
{
    // Never the item view's own move of items: the handler decides what a drop does.
    if (m_dropMime.isEmpty() || !event->mimeData()->hasFormat(m_dropMime)) {
        event->ignore();
        return;
    }
    auto* node = static_cast<TreeNode*>(itemAt(event->position().toPoint()));
    // Stays false when no handler takes the drop, which is then refused.
    bool accepted = false;
    emit OLEDragDrop(node, event->mimeData(), accepted);
    if (accepted) {
        // Set before accept(), which keeps this action; acceptProposedAction would put the
        // source's proposal back.
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
    }
}

void TreeView::keyPressEvent(QKeyEvent* event)
{
    // The base class moves the current node within this call, so onCurrentChanged sees the flag:
    // Down onto another node emits NodeClick, while a key that leaves the current node in place
    // emits none.
    m_byKey = true;
    QTreeWidget::keyPressEvent(event);
    m_byKey = false;
}
