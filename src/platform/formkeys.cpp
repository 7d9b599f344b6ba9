#include "formkeys.h"
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QShortcutEvent>
#include <QStackedWidget>
#include <QWidget>
#include <algorithm>
#include <tuple>
#include <vector>

namespace {

bool takesFocus(const QWidget* w)
{
    return w && !w->isWindow() && !qobject_cast<const QLabel*>(w) && (w->focusPolicy() & Qt::TabFocus);
}

// The control a widget stands for: itself, or its first control.
QWidget* firstControl(QWidget* w)
{
    if (!w || w->isWindow()) return nullptr;
    if (takesFocus(w)) return w;
    for (QWidget* c : w->findChildren<QWidget*>())
        if (takesFocus(c) && c->window() == w->window()) return c;
    return nullptr;
}

QWidget* firstInItem(QLayoutItem* item)
{
    if (!item) return nullptr;
    if (QWidget* w = item->widget()) return firstControl(w);
    if (QLayout* l = item->layout())
        for (int i = 0; i < l->count(); ++i)
            if (QWidget* c = firstInItem(l->itemAt(i))) return c;
    return nullptr;
}

// The items of a layout in the order the form shows them: rows of a form layout with
// label before field, cells of a grid row by row, the rest in their own order.
std::vector<int> shownOrder(QLayout& layout)
{
    std::vector<std::tuple<int, int, int>> placed;  // row, column, index
    for (int i = 0; i < layout.count(); ++i) {
        int row = i, col = 0;
        if (auto* form = qobject_cast<QFormLayout*>(&layout)) {
            QFormLayout::ItemRole role{};
            form->getItemPosition(i, &row, &role);
            col = role == QFormLayout::FieldRole ? 1 : 0;
        } else if (auto* grid = qobject_cast<QGridLayout*>(&layout)) {
            int rs = 0, cs = 0;
            grid->getItemPosition(i, &row, &col, &rs, &cs);
        }
        placed.emplace_back(row, col, i);
    }
    std::stable_sort(placed.begin(), placed.end());
    std::vector<int> order;
    for (const auto& p : placed) order.push_back(std::get<2>(p));
    return order;
}

// The first control after the item `index` of `layout`, then after that layout in the
// layouts around it.
QWidget* afterInLayouts(QLayout* layout, int index)
{
    while (layout) {
        const std::vector<int> order = shownOrder(*layout);
        const auto at = std::find(order.begin(), order.end(), index);
        if (at != order.end())
            for (auto it = at + 1; it != order.end(); ++it)
                if (QWidget* c = firstInItem(layout->itemAt(*it))) return c;
        auto* outer = qobject_cast<QLayout*>(layout->parent());
        if (!outer) return nullptr;
        index = outer->indexOf(layout);
        layout = outer;
    }
    return nullptr;
}

// The layout that holds `w` directly, and the item's index there.
QLayout* holder(QLayout* layout, const QWidget* w, int* index)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w) {
            *index = i;
            return layout;
        }
        if (QLayout* inner = item->layout())
            if (QLayout* found = holder(inner, w, index)) return found;
    }
    return nullptr;
}

class FormKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Show:
            if (auto* label = qobject_cast<QLabel*>(o)) formkeys::GiveBuddies(*label);
            break;
        case QEvent::FocusIn:
            if (auto* button = qobject_cast<QPushButton*>(o)) {
                const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
                // Brought there by the form or a key, the button draws its focus.
                if (why != Qt::MouseFocusReason && why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason &&
                    !button->window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
                    button->window()->setAttribute(Qt::WA_KeyboardFocusChange);
                    button->update();
                }
            }
            break;
        case QEvent::Shortcut:
            if (auto* button = qobject_cast<QAbstractButton*>(o)) {
                const auto* key = static_cast<QShortcutEvent*>(e);
                // Qt's own answer draws the button down and clicks it a tenth of a
                // second later, from a timer: Alt+S waited that long before the save
                // began.  The button's own key, naming it alone, clicks it at once; a
                // key two controls share keeps Qt's way (the focus goes round them).
                if (key->isAmbiguous() || key->key() != button->shortcut()) break;
                if (button->isEnabled()) {
                    // As the animated click does: a toggle that takes the focus on a
                    // click takes it here too.
                    if (button->isCheckable() && (button->focusPolicy() & Qt::ClickFocus)) button->setFocus(Qt::ShortcutFocusReason);
                    button->click();
                }
                return true;
            }
            break;
        case QEvent::KeyPress:
            if (auto* button = qobject_cast<QPushButton*>(o)) {
                auto* k = static_cast<QKeyEvent*>(e);
                const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
                // A dialog's buttons take Enter themselves; the forms' buttons take it here.
                if (enter && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !button->autoDefault() &&
                    !button->isDefault() && button->isEnabled() && button->hasFocus()) {
                    button->click();
                    return true;
                }
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(o, e);
    }

};

void installFormKeys()
{
    // Once per application (a test may make a second one).
    static QPointer<FormKeys> installed;
    QCoreApplication* app = QCoreApplication::instance();
    if (app && (!installed || installed->parent() != app)) {
        installed = new FormKeys(app);
        app->installEventFilter(installed);
    }
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFormKeys)

namespace formkeys {

bool HasAccessKey(const QString& text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] != u'&') return true;
        ++i;  // "&&": a plain "&"
    }
    return false;
}

QWidget* BuddyFor(QLabel& label)
{
    // Within the label's own layouts, then out through the widgets around it up to its
    // window (not into the other pages of a stack of pages).
    const QWidget* w = &label;
    for (QWidget* p = label.parentWidget(); p; w = p, p = p->parentWidget()) {
        if (p->layout()) {
            int index = -1;
            if (QLayout* l = holder(p->layout(), w, &index))
                if (QWidget* c = afterInLayouts(l, index)) return c;
        }
        if (p->isWindow() || qobject_cast<QStackedWidget*>(p)) break;
    }
    // Placed without layouts: the next control in the focus chain of its window.
    for (QWidget* n = label.nextInFocusChain(); n && n != &label && n != label.window(); n = n->nextInFocusChain())
        if (takesFocus(n) && n->window() == label.window()) return n;
    return nullptr;
}

void GiveBuddies(QWidget& root)
{
    std::vector<QLabel*> labels = {qobject_cast<QLabel*>(&root)};
    for (QLabel* l : root.findChildren<QLabel*>()) labels.push_back(l);
    for (QLabel* l : labels)
        if (l && !l->buddy() && l->textFormat() != Qt::RichText && HasAccessKey(l->text()))
            if (QWidget* b = BuddyFor(*l)) l->setBuddy(b);
}

} // namespace formkeys
