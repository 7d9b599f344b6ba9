#include "formkeys.h"
#include "menukeys.h"
#include "msgbox.h"
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QAbstractButton>
#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QShortcutEvent>
#include <QToolBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <tuple>
#include <utility>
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

const char* const kTakesKeyFirst = "tvrnTakesKeyFirst";
const char* const kScreensOfTheirOwn = "tvrnScreensOfTheirOwn";

// The widget whose window-wide keys `w` shares: its MDI sub-window (Qt gives a key
// inside one only while the focus is there), else its window.
QWidget* keyScope(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget())
        if (p->isWindow() || p->windowType() == Qt::SubWindow) return p;
    return nullptr;
}

// One place Alt+letter reaches: a menu bar's menu, a button, a label's control or a
// tab page.
struct Reach {
    QWidget* owner;
    QAction* action = nullptr;  // of a menu bar
    int tab = -1;               // of a tab bar
    bool behindPage = false;    // on a tab page not shown now
};

// The tab widget whose page stack holds `page` directly, or nullptr.
QTabWidget* tabsOfPage(const QWidget* page)
{
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    return tabs && tabs->indexOf(const_cast<QWidget*>(page)) >= 0 ? tabs : nullptr;
}

// Whether `w` is shown in `scope`, or would be with the tab pages that hold it brought
// forward (each of them enabled and shown in its tab bar, and none a screen of its
// own: ScreensOfTheirOwn); `behind` tells which.
bool inSight(const QWidget* w, const QWidget& scope, bool* behind)
{
    *behind = false;
    if (!scope.isVisible()) return false;
    for (const QWidget* p = w; p && p != &scope; p = p->parentWidget()) {
        if (p->isVisibleTo(p->parentWidget())) continue;
        QTabWidget* tabs = tabsOfPage(p);
        const int at = tabs ? tabs->indexOf(const_cast<QWidget*>(p)) : -1;
        if (at < 0 || !tabs->isTabEnabled(at) || !tabs->isTabVisible(at)) return false;
        // A page that is a screen of its own (a desktop's) is out of sight behind another.
        if (tabs->property(kScreensOfTheirOwn).toBool()) return false;
        *behind = true;
    }
    return true;
}

// Brings forward every tab page between `w` and `scope` that holds it, the outermost
// first.
void bringForward(QWidget* w, const QWidget* scope)
{
    std::vector<std::pair<QTabWidget*, QWidget*>> pages;
    for (QWidget* p = w; p && p != scope; p = p->parentWidget())
        if (QTabWidget* tabs = tabsOfPage(p)) pages.emplace_back(tabs, p);
    for (auto it = pages.rbegin(); it != pages.rend(); ++it) it->first->setCurrentWidget(it->second);
}

// The holders of `key` in `scope`: those shown, and the fields and tab pages on a tab
// page not shown now (a command out of sight is no holder: a letter never presses or
// picks what the clerk cannot see).
std::vector<Reach> reachedBy(QWidget& scope, const QKeySequence& key)
{
    std::vector<Reach> out;
    QList<QWidget*> all = scope.findChildren<QWidget*>();
    all.prepend(&scope);
    for (QWidget* w : all) {
        bool behind = false;
        if (!w->isEnabled() || keyScope(w) != &scope || !inSight(w, scope, &behind)) continue;
        if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            if (behind) continue;
            for (QAction* a : bar->actions())
                if (a->isVisible() && a->isEnabled() && QKeySequence::mnemonic(a->text()) == key) out.push_back({bar, a});
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (!behind && b->shortcut() == key) out.push_back({b});
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->buddy() && QKeySequence::mnemonic(l->text()) == key) out.push_back({l, nullptr, -1, behind});
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabEnabled(i) && t->isTabVisible(i) && QKeySequence::mnemonic(t->tabText(i)) == key)
                    out.push_back({t, nullptr, i, behind});
        }
    }
    return out;
}

// A caption without its access key, "&&" read as "&": "退出(&U)" and "退出&U" read 退出.
QString plainCaption(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    static const QRegularExpression key(QStringLiteral("\\(&.\\)|&"));
    text.remove(key);
    text.replace(u'\x01', u'&');
    return text.trimmed();
}

// Whether a command closes its window, or ends the program, throwing away what was typed:
// 退出, 取消, 关闭 by its caption, or a button named as the forms name their exits (a
// tool bar's button has no name of its own: its tool's).
bool closesWindow(const QString& name, const QString& caption)
{
    static const QStringList names = {QStringLiteral("btnExit"), QStringLiteral("btnCancel"), QStringLiteral("btnClose"),
                                      QStringLiteral("tolExit"), QStringLiteral("mnuExit")};
    static const QStringList words = {QStringLiteral("退出"), QStringLiteral("取消"), QStringLiteral("关闭")};
    return names.contains(name, Qt::CaseInsensitive) || words.contains(plainCaption(caption));
}

bool closesWindow(const Reach& r)
{
    if (r.action) return closesWindow(r.action->objectName(), r.action->text());
    auto* b = qobject_cast<QAbstractButton*>(r.owner);
    if (!b) return false;
    if (auto* tool = qobject_cast<QToolButton*>(b); tool && tool->defaultAction() && closesWindow(tool->defaultAction()->objectName(), QString()))
        return true;
    return closesWindow(b->objectName(), b->text());
}

// The holders of a shared key that a press may go to: never a command that closes its
// window or ends the program (the login's 退出(&U) beside 用户名&U): the clerk who meant
// the other holder types on and presses Return, and Return would press it.  A marked
// button stays, as its form asked.  A key only such commands share goes nowhere.
std::vector<Reach> withoutClosers(const std::vector<Reach>& all)
{
    std::vector<Reach> out;
    for (const Reach& r : all)
        if (!closesWindow(r) || r.owner->property(kTakesKeyFirst).toBool()) out.push_back(r);
    return out;
}

// The winner of a shared key among `all` (the holders a press may go to), as KeyWinner
// tells it: a marked button, else the one command button among fields and pages, else
// the one holder left once the commands that close the window are set aside; nullptr
// when the holders take the presses in turn.
const Reach* winnerOf(const std::vector<Reach>& all)
{
    if (all.size() == 1) return &all.front();
    if (all.size() < 2) return nullptr;
    for (const Reach& r : all)
        if (qobject_cast<QAbstractButton*>(r.owner) && r.owner->property(kTakesKeyFirst).toBool()) return &r;
    const Reach* button = nullptr;
    for (const Reach& r : all) {
        if (qobject_cast<QMenuBar*>(r.owner)) return nullptr;  // the menu takes its turn
        if (!qobject_cast<QAbstractButton*>(r.owner)) continue;
        if (button) return nullptr;  // two commands: neither is pressed
        button = &r;
    }
    return button;
}

// The control a holder gives the focus to (none for a tab page or a menu).
QWidget* focusOf(const Reach& r)
{
    if (auto* l = qobject_cast<QLabel*>(r.owner)) return l->buddy();
    if (qobject_cast<QAbstractButton*>(r.owner)) return r.owner;
    return nullptr;
}

bool holdsFocus(QWidget* w)
{
    QWidget* f = QApplication::focusWidget();
    return w && f && (f == w || w->isAncestorOf(f));
}

// Whether the focus is where a holder would take it: its control, or the page of a tab
// holder when that page is shown (a press there would change nothing).
bool holdsFocus(const Reach& r)
{
    if (auto* t = qobject_cast<QTabBar*>(r.owner)) {
        if (r.behindPage || t->currentIndex() != r.tab) return false;
        auto* tabs = qobject_cast<QTabWidget*>(t->parentWidget());
        return holdsFocus(t) || (tabs && holdsFocus(tabs->widget(r.tab)));
    }
    return holdsFocus(focusOf(r));
}

// The holders of a shared key in the order the presses go round them: a marked control
// first, then the fields and commands of the page in their focus order, then the tab
// pages, the menu bar, and last the holders on tab pages not shown (a page's own field
// before the window's menu; what the clerk sees before what a press must bring forward).
std::vector<Reach> inTurnOrder(QWidget& scope, std::vector<Reach> all)
{
    std::vector<QWidget*> chain;
    for (QWidget* w = scope.nextInFocusChain(); w && w != &scope && chain.size() < 5000; w = w->nextInFocusChain()) chain.push_back(w);
    auto rank = [&chain](const Reach& r) {
        int group = 1;
        if (r.behindPage) group = 4;
        else if (qobject_cast<QMenuBar*>(r.owner)) group = 3;
        else if (qobject_cast<QTabBar*>(r.owner)) group = 2;
        else if (r.owner->property(kTakesKeyFirst).toBool()) group = 0;
        const auto at = std::find(chain.begin(), chain.end(), focusOf(r) ? focusOf(r) : r.owner);
        return std::make_tuple(group, int(at - chain.begin()), r.tab);
    };
    std::stable_sort(all.begin(), all.end(), [&](const Reach& a, const Reach& b) { return rank(a) < rank(b); });
    return all;
}

// The last press of a shared key that went round its holders (or pressed the marked
// command that begins a round), and where it left the focus: the next press of that key
// goes on to the next holder while the focus is still there and the round has not
// ended (endRoundOn).
struct LastTurn {
    QPointer<QWidget> scope;
    QKeySequence key;
    QPointer<QObject> owner;
    int tab = -1;
    QPointer<QWidget> focusAfter;
};
LastTurn& lastTurn()
{
    static LastTurn last;
    return last;
}

// How many rounds a box or another window ended: a marked command whose press raised a
// box (the login's 确定 refused) begins no round.
quint64& roundsEnded()
{
    static quint64 n = 0;
    return n;
}

// Whether a press of `key` in `scope` goes on with the round the last press began.
bool goesOnWithRound(const QWidget& scope, const QKeySequence& key)
{
    const LastTurn& last = lastTurn();
    return last.scope == &scope && last.key == key && last.focusAfter && last.focusAfter == QApplication::focusWidget();
}

// Ends the round of a shared letter when the clerk has turned to other work, so that the
// next press begins a new one: the focus went to another window of the frame (a report
// opened from the tree that 选择报表(&N) had reached: when it closed, the focus came back
// where the round had left it, and the next Alt+N went on to the menu instead of the
// tree), or to a box or another window of its own (the login's refusal after 确定: his
// next Alt+E presses 确定 again, it does not go on to 本机机号设置), or he typed in the
// round's window (a name typed after 确定 was refused).  A menu, a pop-up the round
// opened, ends nothing.
void endRoundOn(QObject* o, const QEvent& e)
{
    LastTurn& last = lastTurn();
    auto* w = qobject_cast<QWidget*>(o);
    if (!last.scope || !w) return;
    if (e.type() == QEvent::FocusIn) {
        const bool popup = static_cast<const QFocusEvent&>(e).reason() == Qt::PopupFocusReason ||
                           w->window()->windowType() == Qt::Popup || qobject_cast<QMenu*>(w->window());
        if (w->window() == last.scope->window() && w != last.scope && !last.scope->isAncestorOf(w)) last = {};
        else if (w->window() != last.scope->window() && !popup) {
            ++roundsEnded();
            last = {};
        }
        return;
    }
    const auto& k = static_cast<const QKeyEvent&>(e);
    const bool types = !k.text().isEmpty() && k.text().at(0).isPrint() &&
                       !(k.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (types && keyScope(w) == last.scope) last = {};
}

// The holder the press goes to in turn: the one after the holder the last press went
// to; else a marked holder, which begins every round (the report tree's 选择报表 before
// the menu 内部管理, also when the tree has the focus already: the clerk who came to
// the page by Ctrl+PageDown and pressed Alt+N got the menu); else the one after the
// holder that has the focus; else the first.
const Reach& nextInTurn(QWidget& scope, const QKeySequence& key, const std::vector<Reach>& ordered)
{
    const LastTurn& last = lastTurn();
    size_t start = 0;
    bool found = false;
    if (goesOnWithRound(scope, key))
        for (size_t i = 0; i < ordered.size() && !found; ++i)
            if (ordered[i].owner == last.owner && ordered[i].tab == last.tab) start = i + 1, found = true;
    if (!found && ordered.front().owner->property(kTakesKeyFirst).toBool() && !ordered.front().behindPage) found = true;
    for (size_t i = 0; i < ordered.size() && !found; ++i)
        if (holdsFocus(ordered[i])) start = i + 1, found = true;
    return ordered[start % ordered.size()];
}

// A label's access key, as Qt's own label answers it (the focus to its control), and
// then the control told that a key brought it (formkeys::AccessKeyEvent), also when it
// had the focus already or held it in a child (a grid's cell editor).
void reachBuddy(QLabel& l)
{
    QWidget* buddy = l.buddy();
    if (buddy->focusPolicy() != Qt::NoFocus) buddy->setFocus(Qt::ShortcutFocusReason);
    l.window()->setAttribute(Qt::WA_KeyboardFocusChange);
    QEvent reached(formkeys::AccessKeyEvent());
    QCoreApplication::sendEvent(buddy, &reached);
}

// A tab page's own letter, no other control's: the page comes forward and the focus goes
// onto its first control, where the clerk's next key is meant (Alt+1 showed the customer
// window's 其它联系人 page and left the focus in the list above, whose rows Down moved).
// A desktop page (ScreensOfTheirOwn) keeps Qt's answer.  False when the key is no tab's.
bool enterPageByLetter(QTabBar& bar, const QShortcutEvent& k)
{
    auto* tabs = qobject_cast<QTabWidget*>(bar.parentWidget());
    if (!tabs || k.isAmbiguous() || tabs->property(kScreensOfTheirOwn).toBool()) return false;
    for (int i = 0; i < bar.count(); ++i) {
        if (!bar.isTabEnabled(i) || !bar.isTabVisible(i) || QKeySequence::mnemonic(bar.tabText(i)) != k.key()) continue;
        bar.setCurrentIndex(i);
        QWidget* page = tabs->widget(i);
        if (!page || page->isAncestorOf(QApplication::focusWidget())) return true;
        int guard = 0;
        for (QWidget* w = page->nextInFocusChain(); w && w != page && guard < 5000; w = w->nextInFocusChain(), ++guard) {
            if (!page->isAncestorOf(w) || !takesFocus(w) || !w->isEnabled() || !w->isVisibleTo(page)) continue;
            w->setFocus(Qt::ShortcutFocusReason);
            bar.window()->setAttribute(Qt::WA_KeyboardFocusChange);
            break;
        }
        return true;
    }
    return false;
}

// Opens a menu bar's menu from the keyboard, its first item lit (its sub-menu still shut).
void openMenu(QMenuBar& bar, QAction* action)
{
    bar.setActiveAction(action);
    if (QMenu* m = action->menu(); m && m->isVisible()) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(m, &down);
    }
}

// Takes a shared key to its winner, or to the holder whose turn it is; false when Qt's
// own answer holds.  In turn a command is focused, not pressed, and a tab page is shown;
// a holder on a tab page not shown has its page brought forward.  Qt gives no key to a
// control out of sight, so a letter that only such a holder shares with one in sight
// comes unambiguous (`ambiguous` false): it goes round all the same.
bool giveToWinner(QObject* receiver, const QKeySequence& key, bool ambiguous)
{
    auto* w = qobject_cast<QWidget*>(receiver);
    QWidget* scope = w ? keyScope(w) : nullptr;
    if (!scope) return false;
    const std::vector<Reach> reached = reachedBy(*scope, key);
    if (reached.size() < 2) return false;
    if (!ambiguous && std::none_of(reached.begin(), reached.end(), [](const Reach& r) { return r.behindPage; })) return false;
    const std::vector<Reach> all = withoutClosers(reached);
    if (all.empty()) return true;
    // A command pressed by its key, as the animated click does it: a toggle that takes the
    // focus on a click takes it here too.  A marked command begins a round: the press
    // after it, with the focus where it left it, goes on to the next holder.
    const QPointer<QWidget> alive(scope);
    auto press = [&](QAbstractButton& b) {
        if (b.isCheckable() && (b.focusPolicy() & Qt::ClickFocus)) b.setFocus(Qt::ShortcutFocusReason);
        const QPointer<QAbstractButton> pressed(&b);
        const quint64 endedBefore = roundsEnded();
        b.click();
        // Where the window's focus is left: a box the command showed has just closed, and
        // the window is not active again until the window system gives it back.  A box
        // or another window the press brought up ends the round it would begin.
        if (alive && pressed && b.property(kTakesKeyFirst).toBool() && roundsEnded() == endedBefore)
            lastTurn() = {scope, key, &b, -1, scope->window()->focusWidget()};
    };
    if (const Reach* win = winnerOf(all); win && qobject_cast<QAbstractButton*>(win->owner)) {
        auto* b = qobject_cast<QAbstractButton*>(win->owner);
        const bool roundGoesOn = b->property(kTakesKeyFirst).toBool() && all.size() > 1 && goesOnWithRound(*scope, key);
        if (!roundGoesOn) {
            press(*b);
            return true;
        }
    }
    // One holder left that is no command (a field, a tab page, the menu) takes every
    // press, as its own key would; several take them in turn.
    const std::vector<Reach> ordered = inTurnOrder(*scope, all);
    const Reach& next = all.size() == 1 ? ordered.front() : nextInTurn(*scope, key, ordered);
    // A menu gives the focus back where it was when it closes.
    QWidget* const before = QApplication::focusWidget();
    if (auto* b = qobject_cast<QAbstractButton*>(next.owner); b && b->property(kTakesKeyFirst).toBool()) {
        // The round come back to the marked command: focused as every holder in turn is,
        // and pressed, as when it began.
        b->setFocus(Qt::ShortcutFocusReason);
        scope->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        press(*b);
        return true;
    }
    if (auto* bar = qobject_cast<QMenuBar*>(next.owner)) {
        openMenu(*bar, next.action);
    } else if (auto* b = qobject_cast<QAbstractButton*>(next.owner)) {
        b->setFocus(Qt::ShortcutFocusReason);
        scope->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    } else if (auto* l = qobject_cast<QLabel*>(next.owner)) {
        bringForward(l, scope);
        reachBuddy(*l);
    } else if (auto* t = qobject_cast<QTabBar*>(next.owner)) {
        bringForward(t, scope);
        t->setCurrentIndex(next.tab);
    }
    lastTurn() = {scope, key, next.owner, next.tab, qobject_cast<QMenuBar*>(next.owner) ? before : QApplication::focusWidget()};
    return true;
}

// Alt with a printable key that reached a control as a key press: no access key of the
// window took it (those are shortcuts, answered before the press is delivered).  On the
// desktops the forms were made for such a key types nothing; Qt on X11 gives it its
// letter, so a box, a date or a cell with the focus took an "r" for an Alt+R that the
// clerk meant for 日期, or a combo chose the item it begins, unseen.  AltGr (Ctrl+Alt,
// or the group switch) still types what it types on keyboards that need it.
bool altLetterNoKeyTakes(const QKeyEvent& k)
{
    const Qt::KeyboardModifiers mods = k.modifiers();
    if (!(mods & Qt::AltModifier) || (mods & (Qt::ControlModifier | Qt::MetaModifier | Qt::GroupSwitchModifier))) return false;
    const QString text = k.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

// While the box that tells is up, the rest of the run of keys it came in the middle of
// goes into it: the characters, and the Enter that ends them (a scanner's own), are
// kept from it, so that the box stays for the clerk to read instead of being answered
// by the scan that brought it.  An Enter after no such characters, the clerk's own,
// answers it; so do Esc and a click.  Only a press is typing: the release of the key
// that brought the box comes while the box is up (the window system sends it when
// the finger lifts), and counted as a run it kept the clerk's first Enter from the box.
class RunIntoTellingBox : public QObject {
public:
    RunIntoTellingBox() { qApp->installEventFilter(this); }
    ~RunIntoTellingBox() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if ((e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) || !o->isWidgetType()) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool types = !k->text().isEmpty() && k->text().at(0).isPrint() &&
                           !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (types) {
            if (e->type() == QEvent::KeyPress) m_inRun = true;
            return true;
        }
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
        if (e->type() == QEvent::KeyRelease) return m_runEnded;
        if (!m_inRun) return false;
        m_inRun = false;
        m_runEnded = true;
        return true;
    }

private:
    bool m_inRun = false;
    bool m_runEnded = false;  // the Enter that ended the run was kept: its release too
};

// A box that shows a figure or a text and takes no typing (read-only: a count, a total,
// a setting before its 重新设定): the box it is, when `o` is one and shown.
QWidget* readOnlyBox(QObject* o)
{
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !w->isVisible() || !w->isEnabled()) return nullptr;
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) return spin->isReadOnly() ? spin : nullptr;
    auto* edit = qobject_cast<QLineEdit*>(w);
    if (!edit || !edit->isReadOnly()) return nullptr;
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(edit->parentWidget())) return spin;
    return edit;
}

// What a box is called: the name its form gave it, else the caption of the label whose
// control it is, without its access key and colon; empty when none.
QString boxCaption(QWidget& box)
{
    if (!box.accessibleName().isEmpty()) return box.accessibleName();  // the form's own name for it
    QWidget* parent = box.parentWidget();
    if (!parent) return QString();
    for (QLabel* l : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (l->textFormat() == Qt::RichText || (l->buddy() ? l->buddy() : formkeys::BuddyFor(*l)) != &box) continue;
        QString caption = plainCaption(l->text());
        while (caption.endsWith(u'：') || caption.endsWith(u':')) caption.chop(1);
        if (!caption.isEmpty()) return caption.trimmed();
    }
    return QString();
}

// Shift+F10 or the menu key on `focus`: the request from the keyboard for its pop-up
// menu, as the right button asks for it.  A list gets it on its viewport at its current
// cell, as a right-click there comes, a box at its caret, another control at its middle.
void askForMenu(QWidget& focus)
{
    QWidget* to = &focus;
    QPoint at = focus.rect().center();
    if (auto* view = qobject_cast<QAbstractItemView*>(&focus)) {
        to = view->viewport();
        at = menukeys::CurrentCellPoint(*view);
    } else if (auto* area = qobject_cast<QAbstractScrollArea*>(&focus)) {
        to = area->viewport();
        at = to->rect().center();
    } else if (const QRect caret = focus.inputMethodQuery(Qt::ImCursorRectangle).toRect(); caret.isValid() && focus.rect().contains(caret.center())) {
        at = caret.center();
    }
    // Shift+F10's Shift is the key's own, not a shift held over the list.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, to->mapToGlobal(at), Qt::NoModifier);
    QCoreApplication::sendEvent(to, &request);
}

class FormKeys : public QObject {
public:
    using QObject::QObject;

private:
    // The menu key answered: the window system's own request that follows it (X sends
    // one for the menu key, at the mouse pointer) is not answered again.
    bool m_menuKeyAnswered = false;

    // The read-only box last told of typing: the rest of the same run of keys (a scan's
    // digits) is not told again, as a cell's is not.
    QPointer<QWidget> m_toldBox;

    // A key typed, or a paste, on a box that takes none goes nowhere: told once a run in
    // the words a cell that takes no typing is told in, the box left as it was.  True
    // when the key was such.
    bool tellUntakenOnBox(QObject* o, const QKeyEvent& k)
    {
        const Qt::KeyboardModifiers mods = k.modifiers() & ~Qt::KeypadModifier;
        const bool types = !k.text().isEmpty() && k.text().at(0).isPrint() && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        const bool paste = k.matches(QKeySequence::Paste);
        QWidget* box = types || paste ? readOnlyBox(o) : nullptr;
        if (!box) {
            const int key = k.key();
            const bool modifierAlone = key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
                                       key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
            if (!types && !modifierAlone) m_toldBox.clear();  // a key that types nothing ends a run
            return false;
        }
        if (types && m_toldBox == box) return true;
        m_toldBox = paste ? nullptr : box;
        const QString caption = boxCaption(*box);
        formkeys::TellTypingNotTaken(caption.isEmpty() ? QStringLiteral("这一栏不能输入，刚才输入的未予接受。")
                                                       : QStringLiteral("“%1”一栏不能输入，刚才输入的未予接受。").arg(caption));
        return true;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Show:
            if (auto* label = qobject_cast<QLabel*>(o)) formkeys::GiveBuddies(*label);
            break;
        case QEvent::FocusIn:
            endRoundOn(o, *e);
            m_toldBox.clear();  // come to a box anew, or back from the box that told: told again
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
            if (giveToWinner(o, static_cast<QShortcutEvent*>(e)->key(), static_cast<QShortcutEvent*>(e)->isAmbiguous()))
                return true;
            if (auto* bar = qobject_cast<QTabBar*>(o); bar && enterPageByLetter(*bar, *static_cast<QShortcutEvent*>(e))) return true;
            if (auto* label = qobject_cast<QLabel*>(o)) {
                // A button's label keeps Qt's answer (the button is clicked).
                if (!label->buddy() || qobject_cast<QAbstractButton*>(label->buddy())) break;
                reachBuddy(*label);
                return true;
            }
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
        case QEvent::KeyRelease:
            if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Menu) m_menuKeyAnswered = false;
            break;
        case QEvent::ContextMenu:
            if (m_menuKeyAnswered && e->spontaneous() && static_cast<QContextMenuEvent*>(e)->reason() == QContextMenuEvent::Keyboard) {
                m_menuKeyAnswered = false;
                return true;
            }
            break;
        case QEvent::KeyPress:
            endRoundOn(o, *e);
            if (const auto* k = static_cast<QKeyEvent*>(e); menukeys::IsMenuKey(k->key(), int(k->modifiers())) && o == QApplication::focusWidget() &&
                                                             !QApplication::activePopupWidget()) {
                m_menuKeyAnswered = k->key() == Qt::Key_Menu;
                askForMenu(*static_cast<QWidget*>(o));
                return true;
            }
            // An open menu finds its items by the letter, with Alt or without.
            if (altLetterNoKeyTakes(*static_cast<QKeyEvent*>(e)) && o->isWidgetType() && !qobject_cast<QMenu*>(o) &&
                !qobject_cast<QMenuBar*>(o))
                return true;
            if (tellUntakenOnBox(o, *static_cast<QKeyEvent*>(e))) return true;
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

void EndRound()
{
    ++roundsEnded();
    lastTurn() = {};
}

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

QEvent::Type AccessKeyEvent()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void TellTypingNotTaken(const QString& words)
{
    RunIntoTellingBox runInto;
    MsgBox(words, vb::vbOKOnly | vb::vbExclamation, QStringLiteral("提示信息"));
}

void TakesKeyFirst(QWidget& control) { control.setProperty(kTakesKeyFirst, true); }

void ScreensOfTheirOwn(QTabWidget& pages) { pages.setProperty(kScreensOfTheirOwn, true); }

void KeepLetterBehindExtension(QToolBar& bar, QAction& tool)
{
    auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(&tool));
    const QKeySequence letter = QKeySequence::mnemonic(tool.text());
    if (!button || letter.isEmpty()) return;
    // The bar's key, alive only while the bar is shown and the button is not: the bar
    // hides a button it has no room for, and a page out of sight hides neither.
    auto* behind = new QShortcut(letter, &bar);
    behind->setEnabled(false);
    QObject::connect(behind, &QShortcut::activated, &tool, &QAction::trigger);
    QObject::connect(&tool, &QAction::changed, behind, [behind, &tool] { behind->setKey(QKeySequence::mnemonic(tool.text())); });
    // The bar lays its buttons out as it is shown and resized, hiding those it has no
    // room for (a button hidden before the bar is shown is told nothing): after each
    // such change, once the layout has run, the key follows the button.
    class Watch : public QObject {
    public:
        Watch(QToolBar& bar, QToolButton& b, QShortcut& s) : QObject(&s), m_button(b), m_shortcut(s)
        {
            bar.installEventFilter(this);
            b.installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject*, QEvent* e) override
        {
            const QEvent::Type t = e->type();
            if (t == QEvent::Show || t == QEvent::Hide || t == QEvent::Resize || t == QEvent::LayoutRequest)
                QMetaObject::invokeMethod(this, [this] { m_shortcut.setEnabled(m_button.isHidden()); }, Qt::QueuedConnection);
            return false;
        }

    private:
        QToolButton& m_button;
        QShortcut& m_shortcut;
    };
    new Watch(bar, *button, *behind);
}

QObject* KeyWinner(QWidget& inWindow, const QKeySequence& key)
{
    QWidget* scope = keyScope(&inWindow);
    if (!scope) return nullptr;
    const std::vector<Reach> reached = reachedBy(*scope, key);
    if (reached.size() < 2) return nullptr;
    const std::vector<Reach> all = withoutClosers(reached);
    const Reach* win = winnerOf(all);
    return win ? win->owner : nullptr;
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
