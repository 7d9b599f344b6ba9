#include "msgbox.h"
#include "formkeys.h"
#include "msgboxwhileopen.h"
#include "clerkinput.h"
#include "modal.h"
#include <QApplication>
#include <algorithm>
#include <QGridLayout>
#include <QSpacerItem>
#include <QInputDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace {
struct Scripted {
    int answer = 0;
    QString text;
    bool cancel = false;
    std::function<void()> whileOpen;
};
struct ResponderState {
    bool active = false;
    std::deque<Scripted> answers;
    std::vector<MsgBoxRecord> records;
};
ResponderState& state()
{
    static ResponderState s;
    return s;
}

int defaultAnswer(int buttons, int defButton)
{
    int idx = defButton == vb::vbDefaultButton2 ? 1 : defButton == vb::vbDefaultButton3 ? 2 : 0;
    static const std::vector<std::vector<int>> sets = {
        {vb::vbOK}, {vb::vbOK, vb::vbCancel}, {vb::vbAbort, vb::vbRetry, vb::vbIgnore},
        {vb::vbYes, vb::vbNo, vb::vbCancel}, {vb::vbYes, vb::vbNo}, {vb::vbRetry, vb::vbCancel}};
    const auto& set = sets[buttons >= 0 && buttons <= 5 ? buttons : 0];
    return set[idx < static_cast<int>(set.size()) ? idx : 0];
}

// A line wider than `room` broken after its clause marks, each piece as long as fits.
// The box's own wrapping breaks Chinese text between any two characters, so inside a
// word ("结算方式资" | "料"); a clause longer than the room is left to it.
QStringList breakAtClauses(const QString& line, const QFontMetrics& fm, int room)
{
    if (fm.horizontalAdvance(line) <= room) return {line};
    static const QString marks = QStringLiteral("；，。、：！？;,:!?");
    QStringList out;
    int start = 0, lastBreak = -1;
    for (int i = 0; i < line.size(); ++i) {
        if (!marks.contains(line.at(i)) && i != line.size() - 1) continue;
        if (lastBreak >= start && fm.horizontalAdvance(line.mid(start, i + 1 - start)) > room) {
            out << line.mid(start, lastBreak + 1 - start);
            start = lastBreak + 1;
        }
        lastBreak = i;
    }
    out << line.mid(start);
    return out;
}

QString programTitle(const QString& title)
{
    if (!title.isEmpty()) return title;
    return QCoreApplication::applicationName();
}
} // namespace

void MsgBoxResponder::Activate() { state().active = true; }
void MsgBoxResponder::Deactivate() { state().active = false; }
bool MsgBoxResponder::IsActive() { return state().active; }
void MsgBoxResponder::PushAnswer(int answer) { state().answers.push_back({answer, {}, false, {}}); }
void msgboxwhileopen::PushAnswer(int answer, std::function<void()> whileOpen)
{
    state().answers.push_back({answer, {}, false, std::move(whileOpen)});
}
void MsgBoxResponder::PushInput(const QString& text, bool cancel)
{
    state().answers.push_back({cancel ? vb::vbCancel : vb::vbOK, text, cancel, {}});
}
const std::vector<MsgBoxRecord>& MsgBoxResponder::Records() { return state().records; }
void MsgBoxResponder::Clear()
{
    state().records.clear();
    state().answers.clear();
}
MsgBoxRecord MsgBoxResponder::Last() { return state().records.empty() ? MsgBoxRecord{} : state().records.back(); }

int MsgBox(const QString& prompt, int style, const QString& title)
{
    formkeys::EndRound();  // the box takes the focus: a round of a shared letter is over
    const int buttons = style & 7;
    const int icon = style & 0x70;
    const int defButton = style & 0x300;
    MsgBoxRecord rec;
    rec.asked = std::chrono::steady_clock::now();
    rec.title = programTitle(title);
    rec.text = prompt;
    rec.icon = icon;
    rec.buttons = buttons;
    rec.defaultAnswer = defaultAnswer(buttons, defButton);

    if (state().active || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        int answer = rec.defaultAnswer;
        std::function<void()> whileOpen;
        if (!state().answers.empty()) {
            answer = state().answers.front().answer;
            whileOpen = std::move(state().answers.front().whileOpen);
            state().answers.pop_front();
        }
        if (whileOpen) whileOpen();
        rec.answer = answer;
        state().records.push_back(rec);
        return answer;
    }

    QMessageBox box(ModalOwner());
    box.setWindowTitle(rec.title);
    box.setText(prompt);
    // A text that breaks its own lines is laid out by them: the box's own wrap at half
    // the screen would break each of them again mid-sentence.  A line wider than the
    // box may grow is broken after its clause marks, never inside a word.  The box
    // never grows past the screen less 480 (at most 1000) on a screen wider than 1024,
    // and a label held wider than that would be cut at the box's edge.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        if (const QScreen* screen = box.screen()) {
            const int screenWidth = screen->availableGeometry().width();
            const int boxLimit = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
            const int room = boxLimit - 200;  // the icon, the margins and the spacing beside the text
            QStringList lines;
            for (const QString& line : QString(prompt).remove(u'\r').split(u'\n')) lines << breakAtClauses(line, label->fontMetrics(), room);
            if (lines.size() > 1) {
                int widest = 0;
                for (const QString& line : std::as_const(lines)) widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
                box.setText(lines.join(u'\n'));
                if (widest <= room) label->setMinimumWidth(widest + 2);
            }
        }
    switch (icon) {
    case vb::vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vb::vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vb::vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vb::vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct B { QMessageBox::StandardButton sb; int answer; const char* caption; };
    std::vector<B> list;
    switch (buttons) {
    case vb::vbOKCancel: list = {{QMessageBox::Ok, vb::vbOK, "确定"}, {QMessageBox::Cancel, vb::vbCancel, "取消"}}; break;
    case vb::vbAbortRetryIgnore:
        list = {{QMessageBox::Abort, vb::vbAbort, "中止"}, {QMessageBox::Retry, vb::vbRetry, "重试"}, {QMessageBox::Ignore, vb::vbIgnore, "忽略"}};
        break;
    case vb::vbYesNoCancel:
        list = {{QMessageBox::Yes, vb::vbYes, "是"}, {QMessageBox::No, vb::vbNo, "否"}, {QMessageBox::Cancel, vb::vbCancel, "取消"}};
        break;
    case vb::vbYesNo: list = {{QMessageBox::Yes, vb::vbYes, "是"}, {QMessageBox::No, vb::vbNo, "否"}}; break;
    case vb::vbRetryCancel: list = {{QMessageBox::Retry, vb::vbRetry, "重试"}, {QMessageBox::Cancel, vb::vbCancel, "取消"}}; break;
    default: list = {{QMessageBox::Ok, vb::vbOK, "确定"}}; break;
    }
    QMessageBox::StandardButtons sbs;
    for (auto& b : list) sbs |= b.sb;
    box.setStandardButtons(sbs);
    for (auto& b : list) box.button(b.sb)->setText(QString::fromUtf8(b.caption));
    int idx = defButton == vb::vbDefaultButton2 ? 1 : defButton == vb::vbDefaultButton3 ? 2 : 0;
    if (idx < static_cast<int>(list.size())) box.setDefaultButton(list[idx].sb);
    // A box as narrow as a short text has its title cut to "提…" by the title bar's own
    // icon and buttons: the box keeps room for the whole title beside them.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(box.fontMetrics().horizontalAdvance(rec.title) + 160, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
    ShowModal(box);
    int answer = list.back().answer;
    for (auto& b : list)
        if (box.clickedButton() == box.button(b.sb)) answer = b.answer;
    return answer;
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* cancelled, bool password)
{
    formkeys::EndRound();
    MsgBoxRecord rec;
    rec.asked = std::chrono::steady_clock::now();
    rec.title = programTitle(title);
    rec.text = prompt;
    rec.input = true;
    if (state().active || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        Scripted s{vb::vbOK, defaultText, false, {}};
        if (!state().answers.empty()) {
            s = state().answers.front();
            state().answers.pop_front();
        }
        rec.answer = s.cancel ? vb::vbCancel : vb::vbOK;
        rec.inputText = s.cancel ? QString() : s.text;
        state().records.push_back(rec);
        if (cancelled) *cancelled = s.cancel;
        return rec.inputText;
    }
    QInputDialog dlg(ModalOwner());
    dlg.setWindowTitle(rec.title);
    dlg.setLabelText(prompt);
    dlg.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    dlg.setTextValue(defaultText);
    const bool ok = ShowModal(dlg) == QDialog::Accepted;
    if (cancelled) *cancelled = !ok;
    return ok ? dlg.textValue() : QString();
}

// The offer's window: a tool window over the one the clerk works in, and a filter that
// keeps the clerk's input (the one list of it, clerkinput.h, a window's close among it)
// from the windows shown beneath it, so that nothing starts there while the program
// waits.  A window that comes up once the offer is shown (a box a handler raised within
// the wait) takes his input as the offer does: it is modal, the offer answers nothing
// until it is answered, and a box that took no input either would hold both for good.
struct StopOffer::Window : QObject {
    QPointer<QWidget> widget;
    int* answer = nullptr;
    std::vector<QPointer<QWidget>> beneath;  // the windows shown when the offer came up

    // Whether `watched` belongs to one of the windows beneath: a widget by its window, a
    // window of the window system (where its input arrives first) by its widget's.
    // What belongs to no window (an object of the program's own) is kept as well.
    bool underTheOffer(QObject* watched) const
    {
        for (QObject* o = watched; o; o = o->parent()) {
            if (o->isWidgetType()) {
                const QWidget* top = static_cast<QWidget*>(o)->window();
                return std::any_of(beneath.begin(), beneath.end(), [top](const QPointer<QWidget>& b) { return b == top; });
            }
            if (o->isWindowType())
                return std::any_of(beneath.begin(), beneath.end(),
                                   [o](const QPointer<QWidget>& b) { return b && static_cast<QObject*>(b->windowHandle()) == o; });
        }
        return true;
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!IsClerksInput(event->type())) return false;
        if (widget && watched == widget && event->type() == ClerksInputEvent(QEvent::Close)) {
            // Its own title bar's close: the clerk goes on waiting.
            *answer = vb::vbRetry;
            return false;
        }
        for (QObject* o = watched; o; o = o->parent())
            if (o == widget.data() || (widget && o == static_cast<QObject*>(widget->windowHandle()))) return false;
        return underTheOffer(watched);
    }
};

StopOffer::StopOffer(const QString& prompt, const QString& title)
{
    MsgBoxRecord rec;
    rec.asked = std::chrono::steady_clock::now();
    rec.title = programTitle(title);
    rec.text = prompt;
    rec.icon = vb::vbExclamation;
    rec.buttons = vb::vbWaitOrStop;
    rec.defaultAnswer = vb::vbRetry;
    if (state().active || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        m_answer = rec.defaultAnswer;
        if (!state().answers.empty()) {
            m_answer = state().answers.front().answer;
            state().answers.pop_front();
        }
        rec.answer = m_answer;
        state().records.push_back(rec);
        return;
    }
    m_window = std::make_unique<Window>();
    m_window->answer = &m_answer;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible()) m_window->beneath.emplace_back(top);
    auto* w = new QWidget(ModalOwner(), Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->setObjectName(QStringLiteral("frmStopOffer"));
    w->setWindowTitle(rec.title);
    auto* text = new QLabel(prompt, w);
    text->setObjectName(QStringLiteral("lblStopOffer"));
    text->setWordWrap(true);
    auto* icon = new QLabel(w);
    icon->setPixmap(w->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    auto* wait = new QPushButton(QStringLiteral("继续等待"), w);
    wait->setObjectName(QStringLiteral("btnStopOfferWait"));
    auto* stop = new QPushButton(QStringLiteral("停止"), w);
    stop->setObjectName(QStringLiteral("btnStopOfferStop"));
    // The offer comes up by itself over a window where the clerk may be typing, and the
    // key he meant for that window lands on the offer: Return (and Space) there go on
    // waiting, as its title bar's close does and as its record says, so that no key
    // pressed before he has read the offer stops the read.  停止 is his choice of its
    // button (a click, or Tab to it and Return or Space).
    wait->setDefault(true);
    wait->setAutoDefault(true);
    stop->setAutoDefault(true);
    QObject::connect(wait, &QPushButton::clicked, w, [this] { m_answer = vb::vbRetry; });
    QObject::connect(stop, &QPushButton::clicked, w, [this] { m_answer = vb::vbAbort; });
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(wait);
    buttons->addWidget(stop);
    auto* all = new QVBoxLayout(w);
    all->addLayout(top);
    all->addLayout(buttons);
    text->setMinimumWidth(std::max(text->fontMetrics().horizontalAdvance(prompt) / 2, 240));
    m_window->widget = w;
    qApp->installEventFilter(m_window.get());
    w->adjustSize();
    if (QWidget* owner = w->parentWidget()) {
        const QRect at = owner->window()->geometry();
        w->move(at.center() - QPoint(w->width() / 2, w->height() / 2));
    }
    w->show();
    w->raise();
    w->activateWindow();
    wait->setFocus();
    // The wait cursor of the windows beneath is not the offer's.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
}

StopOffer::~StopOffer()
{
    if (!m_window) return;
    QGuiApplication::restoreOverrideCursor();
    qApp->removeEventFilter(m_window.get());
    delete m_window->widget.data();
}

int StopOffer::Answer()
{
    if (m_window && m_answer == 0)
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
    return m_answer;
}
