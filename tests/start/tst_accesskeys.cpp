// One key press, one place: in every form the program registers and every window of
// its start, on every page of its tab controls and page stacks and with every button
// enabled (as a query or a loaded document enables them), each Alt+letter reaches at
// most one control, counting the menu bar the window carries, and in each of its menus
// (pop-up menus too) a letter names one entry.  What Qt's own shortcut map finds
// ambiguous fails, with the form and the letter.  Where the system's own
// captions give two controls one letter, the pair is listed below with where a press
// goes: the winner, or each in turn pressing none; the winners are checked by the key.
#include "dbfixture.h"
#include "testsupport.h"
#include "admin/frmsys_LocalDbSetting_Attach.h"
#include "admin/frmsys_LocalDbSetting_Edit.h"
#include "admin/frmsys_LocalDbSetting_New.h"
#include "admin/frmsys_LoginA.h"
#include "admin/frmsys_LoginB.h"
#include "admin/frmsys_NetDbSetting.h"
#include "data/globals.h"
#include "platform/formkeys.h"
#include "platform/bands.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "printing/deftemplates.h"
#include "printing/printform/frmyw_Bill_Print.h"
#include "platform/treeview.h"
#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcutEvent>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace {

// Notes, and swallows, every shortcut Qt dispatches while it lives: which control took
// the key and whether Qt found another control with the same key.
class ShortcutProbe : public QObject {
public:
    struct Hit {
        QPointer<QObject> to;
        bool ambiguous = false;
    };
    std::vector<Hit> hits;
    ShortcutProbe() { qApp->installEventFilter(this); }  // the last filter runs first
    ~ShortcutProbe() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Shortcut) return false;
        hits.push_back({o, static_cast<QShortcutEvent*>(e)->isAmbiguous()});
        return true;
    }
};

QString mnemonicText(const QString& text, QChar letter)
{
    return QKeySequence::mnemonic(text) == QKeySequence(Qt::ALT | Qt::Key(letter.unicode())) ? text : QString();
}

// What took the key, in words: the control's name and the caption that carries the letter.
QString describe(QObject* o, QChar letter)
{
    if (!o) return QStringLiteral("(gone)");
    QString name = o->objectName();
    QString caption;
    if (auto* b = qobject_cast<QAbstractButton*>(o)) caption = b->text();
    else if (auto* l = qobject_cast<QLabel*>(o)) {
        caption = l->text();
        if (l->buddy()) name += QStringLiteral("→") + l->buddy()->objectName();
    } else if (auto* t = qobject_cast<QTabBar*>(o)) {
        for (int i = 0; i < t->count(); ++i)
            if (!mnemonicText(t->tabText(i), letter).isEmpty()) caption = t->tabText(i);
        if (name.isEmpty() && t->parentWidget()) name = t->parentWidget()->objectName();
    } else if (auto* m = qobject_cast<QMenuBar*>(o)) {
        for (QAction* a : m->actions())
            if (!mnemonicText(a->text(), letter).isEmpty()) caption = a->text();
    }
    if (name.isEmpty()) name = QString::fromLatin1(o->metaObject()->className());
    return caption.isEmpty() ? name : name + QStringLiteral(" \"") + caption + u'"';
}

// Closes every menu that is open (Escape leaves the menu bar lit).
void closeMenus()
{
    while (QWidget* w = QApplication::activePopupWidget()) w->close();
}

// The name of the place a key reached: the button's or menu bar's, the control's a
// label stands for, the tab page's caption.
QString placeOf(QObject* o, QChar letter)
{
    if (!o) return QString();
    if (auto* l = qobject_cast<QLabel*>(o)) return l->buddy() ? l->buddy()->objectName() : l->objectName();
    if (auto* t = qobject_cast<QTabBar*>(o))
        for (int i = 0; i < t->count(); ++i)
            if (!mnemonicText(t->tabText(i), letter).isEmpty()) return t->tabText(i);
    return o->objectName();
}

struct Clash {
    QStringList places;  // placeOf each, sorted
    QStringList words;   // describe each, sorted
};

// The controls Alt+letter reaches in `w` as it stands, when more than one: Qt hands an
// ambiguous key to each of them in turn.
Clash clashOf(QWidget& w, QChar letter)
{
    ShortcutProbe probe;
    QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
    const Qt::Key key = Qt::Key(letter.unicode());  // Qt::Key_A.. and Qt::Key_0.. are the letters' codes
    QTest::keyClick(at, key, Qt::AltModifier);
    if (probe.hits.empty() || !probe.hits.front().ambiguous) return {};
    std::vector<QObject*> seen{probe.hits.front().to.data()};
    for (int i = 0; i < 8; ++i) {
        probe.hits.clear();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, key, Qt::AltModifier);
        if (probe.hits.empty() || probe.hits.front().to == seen.front()) break;
        seen.push_back(probe.hits.front().to.data());
    }
    Clash out;
    for (QObject* o : seen) {
        out.places << placeOf(o, letter);
        out.words << describe(o, letter);
    }
    out.places.sort();
    out.words.sort();
    return out;
}

const QString kLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

// The letters two controls share by the system's own captions: the forms (a wildcard
// over the form names), the letter, the places it reaches, and where one press goes
// (empty: to each in turn, pressing none, as Windows answers a shared key).
struct SharedLetter {
    const char* forms;
    char letter;
    QStringList places;
    const char* winner;
};

const std::vector<SharedLetter>& sharedLetters()
{
    static const std::vector<SharedLetter> list = {
        // The desktop's report page and its menu: 选择报表(&N), then 内部管理(&N).
        {"frmxt_Main*", 'N', {"mnuMain_MenuBar", "tvwList"}, ""},
        // The document lists: 回顾(&W) over the criteria page 单据主要信息(&W), which
        // keeps the letter until a query enables 回顾.
        {"frmyw_*_View", 'W', {"btnRead", "单据主要信息(&W)"}, "btnRead"},
        {"frmyw_Xsdd_View", 'A', {"btnRead", "txtSpCode"}, "btnRead"},
        // The stock reports: the command over the field.
        {"frmtj_Spkc", 'T', {"btnQry", "txtCode"}, "btnQry"},
        {"frmtj_Spkchc", 'L', {"btnViewKcChangeList", "grdSp"}, "btnViewKcChangeList"},
        // 退出 is never where a shared key goes (what was typed is kept): the other
        // holder has the letter as its own.
        {"frmxt_GsInfo", 'C', {"btnExit", "txtEmail"}, "txtEmail"},
        {"frmpop_*Kh", 'C', {"btnExit", "txtEmail"}, "txtEmail"},
        {"frmtj_*_AspHz", 'U', {"btnExit", "btnMoveUpCondition"}, "btnMoveUpCondition"},
        // Two commands: a press goes to each in turn and presses neither.
        {"frmyw_Xsbjd_New", 'N', {"btnNext", "btnUpdateKhSpPrice"}, ""},
        {"frmyw_Pdhzd_New", 'N', {"btnBack", "btnForward", "btnNext"}, ""},
        {"frmyw_Pdhzd_New", 'F', {"btnSpViewer", "btnViewMissSp"}, ""},
        {"frmyw_Js_Czy", 'F', {"btnAdd", "btnDel"}, ""},
        // Two fields or pages: each press moves to the next of them.
        {"frmtj_*", '1', {"cboSdSelecter", "cboXx"}, ""},
        {"frmtj_*", '1', {"cboSdSelecter", "grdSp"}, ""},
        {"frmtj_*", '1', {"cboKh", "cboSdSelecter"}, ""},
        {"frmtj_*", '1', {"cboGys", "cboSdSelecter"}, ""},
        {"frmtj_*", '1', {"cboSdSelecter", "cboYwy"}, ""},
        {"frmtj_*", '1', {"cboSdSelecter", "cboSzxm"}, ""},
        {"frmpop_CgddViewer", 'Z', {"cboDdzt", "cboGys"}, ""},
        {"frmpop_XsddViewer", 'Z', {"cboDdzt", "cboKh"}, ""},
        {"frmyw_Js_Czy", 'L', {"grdAllCzy", "grdJs", "grdJsCzy"}, ""},
        // A compared row's letter names its comparison until one is chosen.
        {"frmyw_Cgthjsd_View", '4', {"cboBcjshj", "cboJls"}, ""},
        {"frmyw_Lsxsd_View", '1', {"cboZffs", "第一页(&1)"}, ""},
        {"frmyw_Lsxsd_View", '2', {"cboZfrqA", "第二页(&2)"}, ""},
        {"frmyw_Lsxsd_View", '3', {"txtBz", "第三页(&3)"}, ""},
        {"frmyw_Pdhzd_*", '1', {"txtBz", "所汇总的分区盘点单&1"}, ""},
        {"frmyw_Pdhzd_*", '2', {"cboYwy", "分区盘点单的汇总结果&2"}, ""},
        {"frmyw_Pdhzd_*", '2', {"txtYwy", "分区盘点单的汇总结果&2"}, ""},
        {"frmyw_Pdhzd_*", '5', {"grdFqpdd", "grdFqpddMx"}, ""},
        // The login windows: 确定(&E), then 本机机号设置(&E); 用户名&U over 退出(&U):
        // Alt+U, the name and Return log in, never quit.
        {"frmsys_LoginB", 'E', {"btnOk", "btnPcNumSetting"}, "btnOk"},
        {"frmsys_Login?", 'U', {"btnExit", "txtNum"}, "txtNum"},
        // The local database windows: 确定(&O) over the path buttons; the two paths.
        {"frmsys_LocalDbSetting_New", 'O', {"btnBackupPath", "btnFilePath", "btnOk"}, "btnOk"},
        {"frmsys_LocalDbSetting_Attach", 'O', {"btnBackupPath", "btnFilePath", "btnOk"}, "btnOk"},
        {"frmsys_LocalDbSetting_Edit", 'O', {"btnBackupPath", "btnOk"}, "btnOk"},
        {"frmsys_LocalDbSetting_*", 'D', {"rtbBackupPath", "rtbFilePath"}, ""},
        // The network database window: S and P for its server and password first,
        // then the code and the remark.
        {"frmsys_NetDbSetting", 'S', {"txtDbKey", "txtServer"}, ""},
        {"frmsys_NetDbSetting", 'P', {"txtDbNote", "txtPwd"}, ""},
    };
    return list;
}

const SharedLetter* sharedLetterOf(const QString& form, QChar letter, const QStringList& places)
{
    for (const SharedLetter& s : sharedLetters()) {
        const QRegularExpression forms(QRegularExpression::wildcardToRegularExpression(QString::fromLatin1(s.forms)));
        QStringList want = s.places;
        want.sort();
        if (letter == QLatin1Char(s.letter) && forms.match(form).hasMatch() && want == places) return &s;
    }
    return nullptr;
}

// Every clash of the window as it stands that no shared letter above allows, and
// every shared letter whose press goes elsewhere than listed: "letter: controls".
QStringList clashesNow(QWidget& w, const QString& form)
{
    QStringList out;
    for (QChar c : kLetters) {
        if (!w.isVisible()) break;
        const Clash who = clashOf(w, c);
        if (who.places.isEmpty()) continue;
        const QString line = QString(c) + QStringLiteral(": ") + who.words.join(QStringLiteral(", "));
        const SharedLetter* allowed = sharedLetterOf(form, c, who.places);
        if (!allowed) {
            out << line;
            continue;
        }
        QObject* win = formkeys::KeyWinner(*(QApplication::focusWidget() ? QApplication::focusWidget() : &w),
                                           QKeySequence(Qt::ALT | Qt::Key(c.unicode())));
        const QString goesTo = placeOf(win, c);
        if (goesTo != QString::fromUtf8(allowed->winner))
            out << line + QStringLiteral(" goes to \"") + goesTo + QStringLiteral("\", not \"") + QString::fromUtf8(allowed->winner) + u'"';
    }
    return out;
}

// Every letter two entries of one of the window's menus share (its menu bar's menus and
// its pop-up menus, a list's Shift+F10 menu among them): in an open menu a letter
// shared only moves between the entries and runs none.  "menu <name> X: entries".
QStringList menuClashes(QWidget& w)
{
    QStringList out;
    for (QMenu* m : w.findChildren<QMenu*>()) {
        std::map<QChar, QStringList> byLetter;
        for (QAction* a : m->actions()) {
            if (a->isSeparator() || !a->isVisible()) continue;
            const QKeySequence k = QKeySequence::mnemonic(a->text());
            if (k.isEmpty()) continue;
            byLetter[QChar(k[0].key())].append(a->objectName().isEmpty() ? a->text() : a->objectName());
        }
        for (const auto& [letter, entries] : byLetter)
            if (entries.size() > 1)
                out << QStringLiteral("menu ") + (m->objectName().isEmpty() ? m->title() : m->objectName()) + u' ' + letter +
                           QStringLiteral(": ") + entries.join(QStringLiteral(", "));
    }
    return out;
}

// The pages a window can show: every page of every tab control and page stack (a tab
// control's own stack follows its tabs).
struct Page {
    QPointer<QWidget> holder;
    int index;
};
std::vector<Page> pagesOf(QWidget& w)
{
    std::vector<Page> out;
    for (QTabWidget* t : w.findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i) out.push_back({t, i});
    for (QStackedWidget* s : w.findChildren<QStackedWidget*>()) {
        if (qobject_cast<QTabWidget*>(s->parentWidget())) continue;
        for (int i = 0; i < s->count(); ++i) out.push_back({s, i});
    }
    return out;
}

void showPage(const Page& p)
{
    if (auto* t = qobject_cast<QTabWidget*>(p.holder.data())) t->setCurrentIndex(p.index);
    else if (auto* s = qobject_cast<QStackedWidget*>(p.holder.data())) s->setCurrentIndex(p.index);
}

// What the keyboard's requests for a menu open on each list of the window as it
// stands, against what the right button opens on its current row: "list: right
// button X, Shift+F10 Y" for each that differs, a menu opened away from the list, or
// Return on its highlighted entry that runs nothing.  `seen` keeps a list met on
// another page from being walked twice.
QString openMenuName()
{
    QWidget* w = QApplication::activePopupWidget();
    return w ? (w->objectName().isEmpty() ? QStringLiteral("(a menu)") : w->objectName()) : QString();
}

// The middle of a list's current cell, where the right button asks for its menu.
QPoint currentCellOf(const QAbstractItemView& v)
{
    const QRect cell = v.visualRect(v.currentIndex()).intersected(v.viewport()->rect());
    return cell.isValid() ? cell.center() : QPoint(0, 0);
}

QStringList listMenusByKeys(QWidget& window, std::set<QAbstractItemView*>& seen)
{
    QStringList out;
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_F10, Qt::ShiftModifier}, {Qt::Key_Menu, Qt::NoModifier}};
    for (QAbstractItemView* v : window.findChildren<QAbstractItemView*>()) {
        if (!v->isVisible() || !v->isEnabled() || qobject_cast<QHeaderView*>(v) || !(v->focusPolicy() & Qt::ClickFocus) ||
            !seen.insert(v).second)
            continue;
        bool inner = false;  // a grid's frozen columns are the grid's own
        for (QWidget* p = v->parentWidget(); p && !inner; p = p->parentWidget()) inner = qobject_cast<QAbstractItemView*>(p);
        if (inner) continue;
        if (auto* tree = qobject_cast<QTreeWidget*>(v); tree && !tree->currentItem() && tree->topLevelItemCount() > 0)
            tree->setCurrentItem(tree->topLevelItem(0));
        const QString name = v->objectName();
        closeMenus();
        const QPoint cell = currentCellOf(*v);
        // The right button as the window system gives it: the press, the request for the
        // menu, and the release unless a menu took it.
        QTest::mousePress(v->viewport(), Qt::RightButton, {}, cell);
        QContextMenuEvent request(QContextMenuEvent::Mouse, cell, v->viewport()->mapToGlobal(cell));
        QCoreApplication::sendEvent(v->viewport(), &request);
        if (!QApplication::activePopupWidget()) QTest::mouseRelease(v->viewport(), Qt::RightButton, {}, cell);
        const QString byMouse = openMenuName();
        closeMenus();
        for (const auto& [key, mods] : keys) {
            const QString keyName = key == Qt::Key_F10 ? QStringLiteral("Shift+F10") : QStringLiteral("the menu key");
            v->setFocus();
            if (QApplication::focusWidget() != v) continue;
            const QPoint asked = v->viewport()->mapToGlobal(currentCellOf(*v));
            QTest::keyClick(v, key, mods);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (openMenuName() != byMouse) {
                out << QStringLiteral("%1: the right button opens \"%2\", %3 \"%4\"").arg(name, byMouse, keyName, openMenuName());
                closeMenus();
                continue;
            }
            if (!menu) continue;
            // At the current row: where the list asks for it, as far as the screen lets
            // the menu go there (it is pushed inside the screen, or opens upwards).
            const QRect screen = menu->screen()->geometry();
            const QPoint inside(std::clamp(asked.x(), screen.left(), screen.right()), std::clamp(asked.y(), screen.top(), screen.bottom()));
            if (!menu->geometry().adjusted(-3, -3, 3, 3).contains(inside))
                out << QStringLiteral("%1: %2 opens its menu away from the current row").arg(name, keyName);
            // Return runs the highlighted entry (the form's handler is held back: the
            // entry is told, nothing done).
            auto* bar = qobject_cast<ActiveBar*>(menu->parent());
            QTest::keyClick(menu, Qt::Key_Down);
            QAction* lit = menu->activeAction();
            if (bar && lit) {
                const QSignalBlocker quiet(bar);
                QSignalSpy ran(menu, &QMenu::triggered);
                QTest::keyClick(menu, Qt::Key_Return);
                if (ran.count() != 1 || ran.at(0).at(0).value<QAction*>() != lit)
                    out << QStringLiteral("%1: Return on \"%2\" ran nothing").arg(name, lit->text());
            }
            closeMenus();
        }
    }
    return out;
}

// The buttons of the window as it stands that the keyboard cannot reach: shown, taking
// no focus (a tool bar's), with no letter and no key of their own or of their action.  A
// radio button of a group is reached by the arrows from the one that has the focus.
QStringList buttonsWithoutKeys(QWidget& window)
{
    QStringList out;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        auto* tool = qobject_cast<QToolButton*>(b);
        const bool actionKey = tool && tool->defaultAction() && !tool->defaultAction()->shortcut().isEmpty();
        if (b->isVisible() && b->isEnabled() && !(b->focusPolicy() & Qt::TabFocus) && !qobject_cast<QRadioButton*>(b) &&
            !formkeys::HasAccessKey(b->text()) && b->shortcut().isEmpty() && !actionKey)
            out << QStringLiteral("%1 \"%2\": no letter, no focus").arg(b->objectName(), b->text());
    }
    return out;
}

} // namespace

class TestAccessKeys : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

    void openProgramFolder()
    {
        testsupport::SqliteOnly("access keys do not depend on the engine; the forms only need a database to open");
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(DbEngine::SQLite);
        testsupport::Exec("insert into TCzy (CzyId, CzyNum, CzyName, CzyYhm) values (1, '001', '管理员', 'admin')");
        pdblCurrentCzyId = 1;
        WriteDefaultTemplates(pstrAppPath);
    }

    static std::unique_ptr<QWidget> shown(QWidget* made)
    {
        std::unique_ptr<QWidget> w(made);
        if (!w) return w;
        w->resize(1100, 720);
        if (auto* d = qobject_cast<QDialog*>(w.get())) d->setModal(false);
        w->show();
        QApplication::setActiveWindow(w.get());
        if (!QTest::qWaitForWindowActive(w.get())) return {};
        return w;
    }

private slots:
    void cleanup()
    {
        SetModalRunner({});
        MsgBoxResponder::Clear();
        m_folder.reset();
    }

    // Where a window's captions share a letter, one press goes to the winner and does
    // what its own key does: the marked button is clicked at once, whichever of the two
    // has the focus, and the press after it goes on to the other command, focused and not
    // pressed, then back to the marked one (the login's 确定 and 本机机号设置): typed into
    // the window in between, the clerk has begun anew and the marked one is pressed
    // again; the marked label's control takes the focus; a command button wins
    // over a label and a tab page; a command that closes the window (named btnExit, or
    // captioned 取消) never takes a press nor the focus, the other holder has the letter
    // as its own; two unmarked commands are each focused in turn and neither is
    // pressed; the winner gone (disabled), the other control has the letter alone.
    void sharedLetterWinners_data()
    {
        QTest::addColumn<QString>("first");   // "button", "exit", "cancel" or "label": the control named 甲
        QTest::addColumn<QString>("second");  // "button", "label" or "tab": 乙
        QTest::addColumn<bool>("marked");     // 甲 takes its key first
        QTest::addColumn<QString>("goesTo");  // where each press goes: 甲, 乙, "turns" or "甲 begins"
        QTest::newRow("marked button over button") << "button" << "button" << true << "甲 begins";
        QTest::newRow("two buttons") << "button" << "button" << false << "turns";
        QTest::newRow("button over label") << "button" << "label" << false << "甲";
        QTest::newRow("button over tab page") << "button" << "tab" << false << "甲";
        QTest::newRow("退出 and a label") << "exit" << "label" << false << "乙";
        QTest::newRow("退出 and a button") << "exit" << "button" << false << "乙";
        QTest::newRow("取消 and a tab page") << "cancel" << "tab" << false << "乙";
        QTest::newRow("marked label, then label") << "label" << "label" << true << "turns";
        QTest::newRow("two labels") << "label" << "label" << false << "turns";
    }
    void sharedLetterWinners()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, marked);
        QFETCH(QString, goesTo);
        QWidget w;
        auto* lay = new QVBoxLayout(&w);
        auto* start = new QLineEdit(&w);
        start->setObjectName(QStringLiteral("start"));
        lay->addWidget(start);
        int clicks[2] = {0, 0};
        QWidget* places[2] = {nullptr, nullptr};
        QTabWidget* tabs = nullptr;
        const QString kinds[2] = {first, second};
        for (int i = 0; i < 2; ++i) {
            const QString name = i == 0 ? QStringLiteral("甲") : QStringLiteral("乙");
            QWidget* marker = nullptr;
            if (kinds[i] == QLatin1String("button") || kinds[i] == QLatin1String("exit") || kinds[i] == QLatin1String("cancel")) {
                auto* b = new QPushButton((kinds[i] == QLatin1String("cancel") ? QStringLiteral("取消") : name) + QStringLiteral("(&K)"), &w);
                b->setObjectName(kinds[i] == QLatin1String("exit") ? QStringLiteral("btnExit") : name);
                connect(b, &QPushButton::clicked, &w, [&clicks, i] { ++clicks[i]; });
                lay->addWidget(b);
                places[i] = marker = b;
            } else if (kinds[i] == QLatin1String("label")) {
                auto* l = new QLabel(name + QStringLiteral("(&K)"), &w);
                auto* box = new QLineEdit(&w);
                box->setObjectName(name);
                l->setBuddy(box);
                lay->addWidget(l);
                lay->addWidget(box);
                marker = l;
                places[i] = box;
            } else {
                tabs = new QTabWidget(&w);
                tabs->addTab(new QLineEdit, QStringLiteral("别页(&J)"));
                tabs->addTab(new QLineEdit, name + QStringLiteral("(&K)"));
                lay->addWidget(tabs);
                places[i] = tabs;
            }
            if (i == 0 && marked) formkeys::TakesKeyFirst(*marker);
        }
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        start->setFocus();
        QStringList went;
        for (int press = 0; press < 3; ++press) {
            const int before[2] = {clicks[0], clicks[1]};
            const int tabBefore = tabs ? tabs->currentIndex() : -1;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::AltModifier);
            QString where;
            for (int i = 0; i < 2; ++i) {
                const bool clicked = clicks[i] > before[i];
                const bool focused = QApplication::focusWidget() == places[i];
                const bool paged = places[i] == tabs && tabs->currentIndex() != tabBefore;
                if (clicked || (focused && kinds[i] == QLatin1String("label")) || paged) where = i == 0 ? QStringLiteral("甲") : QStringLiteral("乙");
                if (!clicked && focused && kinds[i] != QLatin1String("label")) where = QStringLiteral("focus ") + (i == 0 ? u'甲' : u'乙');
            }
            went << where;
            if (tabs) tabs->setCurrentIndex(0);
        }
        QVERIFY(w.isVisible());
        if (goesTo == QLatin1String("turns")) {
            // Focus goes round the two; nothing is clicked.
            QCOMPARE(clicks[0] + clicks[1], 0);
            QVERIFY2(went[0] != went[1] && went[0] == went[2], qPrintable(went.join(u' ')));
            // A marked control takes the first press of the round.
            if (marked) QCOMPARE(went[0], QStringLiteral("甲"));
        } else if (goesTo == QStringLiteral("甲 begins")) {
            QCOMPARE(went, (QStringList{QStringLiteral("甲"), QStringLiteral("focus 乙"), QStringLiteral("甲")}));
            QCOMPARE(clicks[1], 0);
            start->setFocus();
            QTest::keyClick(start, Qt::Key_K, Qt::AltModifier);
            QTest::keyClicks(start, QStringLiteral("x"));
            QTest::keyClick(start, Qt::Key_K, Qt::AltModifier);
            QCOMPARE(clicks[0], 4);
            QCOMPARE(QApplication::focusWidget(), start);
        } else {
            QCOMPARE(went, QStringList(3, goesTo));
        }
        // The winner disabled: the other has the letter alone.
        if (goesTo == QLatin1String("甲") && kinds[0] == QLatin1String("button")) {
            places[0]->setEnabled(false);
            start->setFocus();
            const int before = clicks[1];
            QTest::keyClick(start, Qt::Key_K, Qt::AltModifier);
            if (kinds[1] == QLatin1String("button")) QCOMPARE(clicks[1], before + 1);
            else if (kinds[1] == QLatin1String("label")) QCOMPARE(QApplication::focusWidget(), places[1]);
            else QCOMPARE(tabs->currentIndex(), 1);
        }
    }

    // The cases the clerk meets, by the key in the real windows: on the desktop's report
    // page Alt+N goes to the report tree (选择报表) and, pressed again, opens 内部管理,
    // and on every other page it opens 内部管理 at once; in the receipt list
    // Alt+W presses 回顾 once a query has enabled it, from the grid and from the
    // criteria page, and turns to 单据主要信息 before.
    void desktopAndListKeys()
    {
        openProgramFolder();
        SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
        {
            // The desktop as the frame holds it: a maximised MDI child, whose keys Qt
            // gives only while the focus is inside it.
            QMdiArea frame;
            frame.resize(1100, 720);
            QWidget* main = formregistry::Create(QStringLiteral("frmxt_Main"));
            QVERIFY(main);
            frame.addSubWindow(main)->showMaximized();
            frame.show();
            QApplication::setActiveWindow(&frame);
            QVERIFY(QTest::qWaitForWindowActive(&frame));
            auto* tabMain = main->findChild<QTabWidget*>(QStringLiteral("tabMain"));
            QVERIFY(tabMain);
            for (int i = 0; i < tabMain->count(); ++i)
                if (tabMain->tabText(i).startsWith(QStringLiteral("统计分析"))) tabMain->setCurrentIndex(i);
            auto* tree = main->findChild<QWidget*>(QStringLiteral("tvwList"));
            auto* show = main->findChild<QWidget*>(QStringLiteral("btnShowReport"));
            QVERIFY(tree && tree->isVisible() && show);
            // Come to the page with the tree in the focus already (Ctrl+PageDown leaves it
            // there): the first press still goes to the tree, the menu stays shut; the
            // next, from there, opens 内部管理.
            tree->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
            QVERIFY2(!QApplication::activePopupWidget(), "a menu opened from the tree");
            QCOMPARE(QApplication::focusWidget(), tree);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
            if (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                QCOMPARE(open->menuAction()->text(), QStringLiteral("内部管理(&N)"));
                QTest::keyClick(open, Qt::Key_Escape);
            } else {
                QFAIL("the second press opened no menu");
            }
            closeMenus();
            if (qobject_cast<QMenuBar*>(QApplication::focusWidget())) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            // The label and the menu bar in turn: the first press to the tree, the next,
            // from there, opens 内部管理 (a clerk's Alt+N, then the item's letter); with
            // the menu shut again the round goes on: the tree keeps the focus, then the
            // menu opens again.
            show->setFocus();
            for (int press = 0; press < 4; ++press) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
                auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (press % 2 == 0) {
                    QVERIFY2(!open, "a menu opened");
                    QCOMPARE(QApplication::focusWidget(), tree);
                    continue;
                }
                QVERIFY2(open, qPrintable(QStringLiteral("press %1: no menu open").arg(press)));
                QCOMPARE(open->menuAction()->text(), QStringLiteral("内部管理(&N)"));
                QVERIFY(open->activeAction() && open->activeAction()->text() == QStringLiteral("调价单"));
                // Escape shuts the menu, a second one leaves the menu bar.
                QTest::keyClick(open, Qt::Key_Escape);
                closeMenus();
                if (qobject_cast<QMenuBar*>(QApplication::focusWidget())) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                QCOMPARE(QApplication::focusWidget(), tree);
            }
            // Another page shown, the letter is the menu's again.
            for (int i = 0; i < tabMain->count(); ++i)
                if (tabMain->tabText(i).startsWith(QStringLiteral("内部管理"))) tabMain->setCurrentIndex(i);
            QVERIFY(!tree->isVisible());
            tabMain->setFocus();
            QVERIFY(QApplication::focusWidget() && main->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY2(menu, "no menu open");
            QCOMPARE(menu->menuAction()->text(), QStringLiteral("内部管理(&N)"));
            QVERIFY(menu->activeAction() && menu->activeAction()->text() == QStringLiteral("调价单"));
            menu->hide();
            frame.closeAllSubWindows();
        }
        std::unique_ptr<QWidget> list = shown(formregistry::Create(QStringLiteral("frmyw_Cgjhd_View")));
        QVERIFY(list);
        auto* btnRead = list->findChild<QPushButton*>(QStringLiteral("btnRead"));
        auto* criteria = list->findChild<QTabWidget*>();
        auto* grid = list->findChild<QWidget*>(QStringLiteral("grdView"));
        QVERIFY(btnRead && criteria && grid);
        QVERIFY(!btnRead->isEnabled());  // before a query
        criteria->setCurrentIndex(1);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_W, Qt::AltModifier);
        QCOMPARE(criteria->currentIndex(), 0);
        btnRead->setEnabled(true);  // as a query with rows leaves it
        QSignalSpy read(btnRead, &QPushButton::clicked);
        criteria->setCurrentIndex(1);
        for (QWidget* from : {grid, criteria->currentWidget()->findChild<QWidget*>()}) {
            if (!from) continue;
            from->setFocus();
            QTest::keyClick(from, Qt::Key_W, Qt::AltModifier);
        }
        QCOMPARE(read.count(), 2);
        QCOMPARE(criteria->currentIndex(), 1);
        list->close();
    }

    // Every list of every window whose menu opens on the right button opens the same
    // menu by Shift+F10 and by the menu key, at the list, and Return runs the entry the
    // arrows lit: the salesman's rates, the print form's templates, the report tree,
    // the pickers and browsers, the login's database list among them.  Every button
    // that takes no focus (a tool bar's: the print form's preview, the template
    // designer) has a letter.
    void everyMenuAndCommandByKeys()
    {
        openProgramFolder();
        SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
        testsupport::Exec("insert into TYwy (YwyId, YwyNum, YwyName) values (1, 'Y1', '甲')");
        QStringList found;
        std::vector<std::pair<QString, std::function<QWidget*()>>> windows;
        for (const QString& name : formregistry::RegisteredNames())
            windows.emplace_back(name, [name] { return formregistry::Create(name); });
        windows.emplace_back(QStringLiteral("frmsys_LoginB"), [] { return new frmsys_LoginB; });
        // The trees whose menu is a chosen node's: a template of the print form, a report
        // of the desktop's report tree.
        const auto choose = [](QWidget* w, const char* tag) {
            if (auto* tree = w ? w->findChild<TreeView*>(QStringLiteral("tvwList")) : nullptr)
                for (QTreeWidgetItemIterator it(tree); *it; ++it)
                    if (static_cast<TreeNode*>(*it)->Tag().startsWith(QLatin1String(tag), Qt::CaseInsensitive)) {
                        tree->scrollToItem(*it);
                        tree->setCurrentItem(*it);
                        break;
                    }
            return w;
        };
        windows.emplace_back(QStringLiteral("frmyw_Bill_Print (Cgjhd)"), [choose] {
            auto* f = new frmyw_Bill_Print;
            f->mstrReportName = QStringLiteral("Cgjhd");
            f->LoadRptList();
            return choose(f, "Rpt");
        });
        windows.emplace_back(QStringLiteral("frmxt_Main (a report chosen)"), [choose] { return choose(formregistry::Create(QStringLiteral("frmxt_Main")), "Rpt"); });
        for (const auto& [name, make] : windows) {
            std::unique_ptr<QWidget> w = shown(make());
            if (!w) continue;
            std::set<QAbstractItemView*> seen;
            const QString& form = name;
            const auto walk = [&] {
                for (const QString& f : listMenusByKeys(*w, seen) + buttonsWithoutKeys(*w)) found << form + u' ' + f;
            };
            walk();
            for (const Page& p : pagesOf(*w)) {
                if (!w->isVisible() || !p.holder) break;
                showPage(p);
                QCoreApplication::processEvents();
                walk();
            }
            closeMenus();
            w->close();
            w.reset();
            MsgBoxResponder::Clear();
        }
        for (const QString& f : found) qInfo().noquote() << "menu:" << f;
        QVERIFY2(found.isEmpty(), qPrintable(QString::number(found.size()) + QStringLiteral(" places; the first: ") + found.value(0)));
    }

    void everyFormOneControlPerLetter()
    {
        openProgramFolder();
        // A dialog a form shows on its way is left at once.
        SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
        QStringList found;
        std::vector<std::pair<QString, std::function<QWidget*()>>> windows;
        for (const QString& name : formregistry::RegisteredNames())
            windows.emplace_back(name, [name] { return formregistry::Create(name); });
        // The windows of the program's start, which no name opens.
        windows.emplace_back(QStringLiteral("frmsys_LoginA"), [] { return new frmsys_LoginA; });
        windows.emplace_back(QStringLiteral("frmsys_LoginB"), [] { return new frmsys_LoginB; });
        windows.emplace_back(QStringLiteral("frmsys_LocalDbSetting_New"), [] { return new frmsys_LocalDbSetting_New; });
        windows.emplace_back(QStringLiteral("frmsys_LocalDbSetting_Attach"), [] { return new frmsys_LocalDbSetting_Attach; });
        windows.emplace_back(QStringLiteral("frmsys_LocalDbSetting_Edit"), [] { return new frmsys_LocalDbSetting_Edit; });
        windows.emplace_back(QStringLiteral("frmsys_NetDbSetting"), [] { return new frmsys_NetDbSetting; });
        QStringList notShown;
        for (const auto& [name, make] : windows) {
            std::unique_ptr<QWidget> w = shown(make());
            if (!w) {
                notShown << name;
                continue;
            }
            // Every button as a query or a loaded document would enable it.
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                if (!b->isEnabled() && b->parentWidget() && b->parentWidget()->isEnabled()) b->setEnabled(true);
            std::set<QString> clashes;
            for (const QString& c : clashesNow(*w, name)) clashes.insert(c);
            for (const Page& p : pagesOf(*w)) {
                if (!w->isVisible() || !p.holder) break;
                showPage(p);
                QCoreApplication::processEvents();
                for (const QString& c : clashesNow(*w, name)) clashes.insert(c);
            }
            for (const QString& c : clashes) found << name + QStringLiteral(" Alt+") + c;
            for (const QString& c : menuClashes(*w)) found << name + u' ' + c;
            // Closed as the program closes it: hidden while whole, then gone.
            w->close();
            w.reset();
            MsgBoxResponder::Clear();
        }
        QVERIFY2(notShown.isEmpty(), qPrintable(QStringLiteral("not walked: ") + notShown.join(u' ')));
        // Qt Test cuts a long message: each clash is a line of its own first.
        for (const QString& f : found) qInfo().noquote() << "clash:" << f;
        QVERIFY2(found.isEmpty(), qPrintable(QString::number(found.size()) + QStringLiteral(" letters reach two controls; the first: ") +
                                             found.value(0)));
    }
};

TVRN_TEST_MAIN(TestAccessKeys)
#include "tst_accesskeys.moc"
