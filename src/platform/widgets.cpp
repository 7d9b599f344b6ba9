#include "widgets.h"
#include "conv.h"
#include "msgbox.h"
#include "shopclock.h"
#include <QApplication>
#include <QCalendarWidget>
#include <QFileDialog>
#include <QStandardItemModel>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QLocale>
#include <QTabBar>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {
// The back colour of a box is its palette's base, as the style paints it.
QColor baseColor(const QWidget& w) { return w.palette().color(QPalette::Base); }
void setBaseColor(QWidget& w, const QColor& c)
{
    QPalette pal = w.palette();
    pal.setColor(QPalette::Base, c);
    w.setPalette(pal);
}
} // namespace

// ---------------------------------------------------------------- ComboBox

ComboBox::ComboBox(QWidget* parent, const QString& name) : QComboBox(parent)
{
    if (!name.isEmpty()) setObjectName(name);
}

void ComboBox::AddItem(const QString& text)
{
    addItem(text);
    m_newIndex = count() - 1;
}

void ComboBox::AddItems(const std::vector<std::pair<QString, int>>& items)
{
    if (items.empty()) return;
    auto* m = qobject_cast<QStandardItemModel*>(model());
    if (!m) {
        for (const auto& [text, data] : items) {
            addItem(text, data);
        }
        m_newIndex = count() - 1;
        return;
    }
    QList<QStandardItem*> rows;
    rows.reserve(qsizetype(items.size()));
    for (const auto& [text, data] : items) {
        auto* it = new QStandardItem(text);
        it->setData(data, Qt::UserRole);
        it->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        rows.append(it);
    }
    const bool wasEmpty = count() == 0;
    m->invisibleRootItem()->appendRows(rows);
    // As addItem does: the first item of an empty list becomes the current one.
    if (wasEmpty && currentIndex() < 0) setCurrentIndex(0);
    m_newIndex = count() - 1;
}

int ComboBox::ItemData(int index) const { return itemData(index).toInt(); }

void ComboBox::SetItemData(int index, int value) { setItemData(index, value); }

void ComboBox::Clear()
{
    clear();
    m_newIndex = -1;
}

// ---------------------------------------------------------------- TextBox

TextBox::TextBox(QWidget* parent, const QString& name) : QLineEdit(parent)
{
    if (!name.isEmpty()) setObjectName(name);
    setMaxLength(kNoLimit);
}

int TextBox::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void TextBox::SetSelStart(int start)
{
    setCursorPosition(std::clamp(start, 0, int(text().size())));
}

void TextBox::SetSelLength(int length)
{
    const int start = SelStart();
    if (length <= 0) {
        deselect();
        setCursorPosition(start);
        return;
    }
    setSelection(start, std::min(length, int(text().size()) - start));
}

QColor TextBox::BackColor() const { return baseColor(*this); }

void TextBox::SetBackColor(const QColor& c) { setBaseColor(*this, c); }

// ---------------------------------------------------------------- MultiLineTextBox

MultiLineTextBox::MultiLineTextBox(QWidget* parent, const QString& name) : QPlainTextEdit(parent)
{
    if (!name.isEmpty()) setObjectName(name);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &MultiLineTextBox::enforceMaxLength);
}

void MultiLineTextBox::SetMaxLength(int chars)
{
    m_maxLength = std::max(0, chars);
    m_kept = toPlainText();
}

void MultiLineTextBox::SetText(const QString& t)
{
    m_cutting = true;
    setPlainText(t);
    m_kept = t;
    m_cutting = false;
}

void MultiLineTextBox::enforceMaxLength()
{
    if (m_cutting) return;
    const QString t = toPlainText();
    if (m_maxLength <= 0 || t.size() <= m_maxLength || t.size() <= m_kept.size()) {
        m_kept = t;
        return;
    }
    // Typing or pasting past the limit is refused whole; the cursor goes back to where
    // the change began.
    m_cutting = true;
    const int pos = std::min(textCursor().position(), int(m_kept.size()));
    setPlainText(m_kept);
    QTextCursor c = textCursor();
    c.setPosition(pos);
    setTextCursor(c);
    m_cutting = false;
    QApplication::beep();
}

int MultiLineTextBox::SelStart() const { return textCursor().selectionStart(); }

void MultiLineTextBox::SetSelStart(int start)
{
    QTextCursor c = textCursor();
    c.setPosition(std::clamp(start, 0, int(toPlainText().size())));
    setTextCursor(c);
}

int MultiLineTextBox::SelLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void MultiLineTextBox::SetSelLength(int length)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    c.setPosition(start);
    c.setPosition(std::clamp(start + std::max(0, length), 0, int(toPlainText().size())), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QColor MultiLineTextBox::BackColor() const { return baseColor(*this); }

void MultiLineTextBox::SetBackColor(const QColor& c) { setBaseColor(*this, c); }

// ---------------------------------------------------------------- NumberBox

NumberBox::NumberBox(QWidget* parent, const QString& name) : QDoubleSpinBox(parent)
{
    if (!name.isEmpty()) setObjectName(name);
    // Wide enough for every amount the documents hold; a form narrows it where it must.
    setRange(-999999999999999.0, 999999999999999.0);
    setDecimals(6);
    setAccelerated(true);
    setGroupSeparatorShown(false);
    SetFormat(QStringLiteral("0.######"));  // the value as typed, nothing padded
    setValue(0);
}

void NumberBox::SetSpinButtons(bool shown)
{
    setButtonSymbols(shown ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
}

void NumberBox::SetFormat(const QString& pattern)
{
    m_format = pattern;
    m_grouping = pattern.contains(u',');
    const int dot = pattern.indexOf(u'.');
    int keep = 0, most = 0;
    if (dot >= 0)
        for (int i = dot + 1; i < pattern.size(); ++i) {
            if (pattern[i] == u'0') ++keep, ++most;
            else if (pattern[i] == u'#') ++most;
            else break;
        }
    m_minDecimals = keep;
    setDecimals(most);  // the value is kept to the decimals the format shows
    setValue(value());  // re-round and repaint in the new format
}

QString NumberBox::textFromValue(double v) const
{
    // A double holds 15 significant digits: decimals beyond them are the binary
    // representation's noise (345669654.33 would show as 345669654.3299998), not the figure.
    int shown = decimals();
    if (const double whole = std::floor(std::fabs(v)); whole >= 1.0)
        shown = std::clamp(15 - (int(std::log10(whole)) + 1), 0, shown);
    QString s = QString::number(v, 'f', shown);
    // Drop the optional decimals ("#") that are zero, down to the ones always kept ("0").
    const int dot = s.indexOf(u'.');
    if (dot >= 0) {
        int end = s.size();
        while (end > dot + 1 + m_minDecimals && s[end - 1] == u'0') --end;
        if (end == dot + 1) end = dot;
        s.truncate(end);
    }
    if (s == QStringLiteral("-0")) s = QStringLiteral("0");
    if (m_grouping) {
        const int neg = s.startsWith(u'-') ? 1 : 0;
        int intEnd = s.indexOf(u'.');
        if (intEnd < 0) intEnd = s.size();
        for (int i = intEnd - 3; i > neg; i -= 3) s.insert(i, u',');
    }
    return s;
}

double NumberBox::valueFromText(const QString& text) const
{
    // Read as a clerk's figure is read: full-width digits (an input method's full-width
    // mode) are the figures they show, commas group thousands as the box shows them.
    if (double v = 0; conv::ReadTypedFigure(text, v)) return v;
    QString t = conv::PlainFigureText(text);
    t.remove(u',');
    return conv::Val(t);
}

QValidator::State NumberBox::validate(QString& input, int& /*pos*/) const
{
    QString t = conv::PlainFigureText(input);
    // A box that drops keys takes its commas anywhere; one that keeps them reads them as
    // the program groups figures, and a text that does not read so is its owner's to refuse.
    if (!m_keepsTyped) t.remove(u',');
    if (t.isEmpty() || t == QStringLiteral("-") || t == QStringLiteral(".") || t == QStringLiteral("-."))
        return QValidator::Intermediate;
    // No "NaN", "inf", hexadecimal or exponent, which a number's text reading would take:
    // kept as typed for the owner to refuse, or its keys dropped.
    double v = 0;
    if (!conv::ReadTypedFigure(t, v)) return m_keepsTyped ? QValidator::Intermediate : QValidator::Invalid;
    if (Holds(t, v)) return QValidator::Acceptable;
    // A box that keeps every key lets "12.5" be typed into a box of whole figures, or "0"
    // into one from 1, for its owner to refuse in words; the others drop the decimal too
    // many, and put their figure back when left out of range.
    if (m_keepsTyped || v < minimum() || v > maximum()) return QValidator::Intermediate;
    return QValidator::Invalid;
}

bool NumberBox::Holds(const QString& typed, double value) const
{
    if (value < minimum() || value > maximum()) return false;
    const QString t = conv::PlainFigureText(typed);
    const int dot = t.indexOf(u'.');
    if (dot < 0) return true;
    int end = t.size();
    while (end > dot + 1 && t[end - 1] == u'0') --end;
    return end - dot - 1 <= decimals();
}

void NumberBox::focusInEvent(QFocusEvent* event)
{
    QDoubleSpinBox::focusInEvent(event);
    // Reached by a key or by the form's own focus step, the box offers its whole number
    // for replacing: typing "20" into a box that shows "0" gives 20, not 200.  A click
    // places the cursor where it was clicked.
    if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason) selectAll();
}

void NumberBox::focusOutEvent(QFocusEvent* event)
{
    // Another window took the keys (a box, a menu): the clerk has not left the box, and
    // what he typed stays for him to go on with; leaving it reads it.
    if (m_keepsTyped && (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)) {
        QWidget::focusOutEvent(event);
        return;
    }
    QDoubleSpinBox::focusOutEvent(event);
}

QColor NumberBox::BackColor() const { return baseColor(*this); }

void NumberBox::SetBackColor(const QColor& c)
{
    setBaseColor(*this, c);
    if (lineEdit()) setBaseColor(*lineEdit(), c);
}

// ---------------------------------------------------------------- TabStrip

TabStrip::TabStrip(QWidget* parent, const QString& name) : QTabWidget(parent)
{
    if (!name.isEmpty()) setObjectName(name);
}

int TabStrip::AddTab(QWidget* page, const QString& caption, const QString& key)
{
    const int i = addTab(page, caption);
    SetTabKey(i, key);
    return i;
}

QString TabStrip::TabKey(int index) const { return tabBar()->tabData(index).toString(); }

void TabStrip::SetTabKey(int index, const QString& key) { tabBar()->setTabData(index, key); }

// ---------------------------------------------------------------- DatePicker

DatePicker::DatePicker(QWidget* parent, const QString& name, bool withTime) : QDateTimeEdit(parent)
{
    if (!name.isEmpty()) setObjectName(name);
    setCalendarPopup(true);
    // The wheel steps no date, so it takes no focus either: a form scrolled under the
    // pointer stays as it was.
    setFocusPolicy(Qt::StrongFocus);
    QCalendarWidget* cal = calendarWidget();
    // The calendar names its months and days in the program's language, as Qt's own
    // dialogs do, whatever the session's locale.
    cal->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    // The keys that close the calendar reach its day table first; Escape, which the
    // table leaves alone, reaches the calendar's window.
    if (QWidget* days = cal->focusProxy()) days->installEventFilter(this);
    cal->window()->installEventFilter(this);
    setDisplayFormat(withTime ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd"));
    setDateTime(ShopNow());
}

namespace {
// The keys that open a combo's list (and close it again): F4, Alt+Down, Alt+Up.
bool dropKey(const QKeyEvent& k)
{
    const Qt::KeyboardModifiers mods = k.modifiers() & ~Qt::KeypadModifier;
    if (k.key() == Qt::Key_F4) return mods == Qt::NoModifier;
    return (k.key() == Qt::Key_Down || k.key() == Qt::Key_Up) && mods == Qt::AltModifier;
}

bool modifierAlone(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

// The digits a part of the box holds, and the greatest figure it can be.
int partWidth(QDateTimeEdit::Section s) { return s == QDateTimeEdit::YearSection ? 4 : 2; }
int partMost(QDateTimeEdit::Section s)
{
    switch (s) {
    case QDateTimeEdit::YearSection: return 9999;
    case QDateTimeEdit::MonthSection: return 12;
    case QDateTimeEdit::DaySection: return 31;
    case QDateTimeEdit::HourSection: return 23;
    default: return 59;
    }
}

// `base` with its part `s` made `v`; none when that date cannot be.  A month or a year
// taken in a day its month has not ends the day at the month's last, as stepping does.
QDateTime withPart(const QDateTime& base, QDateTimeEdit::Section s, int v)
{
    const QDate d = base.date();
    const QTime t = base.time();
    int y = d.year(), m = d.month(), day = d.day(), h = t.hour(), mi = t.minute(), sec = t.second();
    if (v > partMost(s)) return {};
    switch (s) {
    case QDateTimeEdit::YearSection: y = v; break;
    case QDateTimeEdit::MonthSection: m = v; break;
    case QDateTimeEdit::DaySection: day = v; break;
    case QDateTimeEdit::HourSection: h = v; break;
    case QDateTimeEdit::MinuteSection: mi = v; break;
    case QDateTimeEdit::SecondSection: sec = v; break;
    default: return {};
    }
    if (y < 1 || m < 1) return {};
    if (s == QDateTimeEdit::YearSection || s == QDateTimeEdit::MonthSection) day = std::min(day, QDate(y, m, 1).daysInMonth());
    const QDate nd(y, m, day);
    if (!nd.isValid()) return {};
    QDateTime r = base;
    r.setDate(nd);
    r.setTime(QTime(h, mi, sec));
    return r;
}
} // namespace

bool DatePicker::event(QEvent* e)
{
    // The spin box hands an input method's text to its line edit before any handler of
    // ours would see it.
    if (e->type() == QEvent::InputMethod) {
        inputMethodEvent(static_cast<QInputMethodEvent*>(e));
        return true;
    }
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The calendar's keys are the box's while it has the focus, whatever a window
        // binds them to.
        if (dropKey(*k)) {
            e->accept();
            return true;
        }
        // Digits waiting for their part: an access key or a shortcut (Alt+S) tells
        // about them, and does nothing else.
        if (m_waiting && !modifierAlone(k->key()) && (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            e->accept();
            refuseWaiting();
            return true;
        }
        // The box's own label's key, the box having the focus already: the label's
        // shortcut sets no focus that is there, so the box chooses its first part itself.
        if (ownAccessKey(*k)) {
            forgetTyping();
            m_sectionChosen = false;
            selectPart(0);
        }
    }
    return QDateTimeEdit::event(e);
}

bool DatePicker::ownAccessKey(const QKeyEvent& k) const
{
    if (!hasFocus() || !(k.modifiers() & Qt::AltModifier) || modifierAlone(k.key())) return false;
    const QKeySequence pressed(QKeyCombination(k.modifiers() & ~Qt::KeypadModifier, Qt::Key(k.key())));
    for (const QLabel* label : window()->findChildren<QLabel*>())
        if (label->buddy() == this && label->isVisible() && QKeySequence::mnemonic(label->text()) == pressed) return true;
    return false;
}

bool DatePicker::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && calendarOpen()) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (dropKey(*k)) {
            // The date the calendar shows is the box's already (Qt keeps them together).
            calendarWidget()->window()->close();
            return true;
        }
        if (o == calendarWidget()->window() && k->matches(QKeySequence::Cancel) && m_beforeCalendar.isValid())
            setDateTime(m_beforeCalendar);  // and the calendar closes, as Escape closes it
    }
    if (e->type() == QEvent::Show && o == calendarWidget()->window()) m_beforeCalendar = dateTime();
    return QDateTimeEdit::eventFilter(o, e);
}

bool DatePicker::focusNextPrevChild(bool next)
{
    // Tab with digits waiting that make no date: told, and the clerk stays on the part.
    if (refuseWaiting()) return true;
    forgetTyping();
    return QWidget::focusNextPrevChild(next);
}

void DatePicker::focusInEvent(QFocusEvent* e)
{
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason) m_wentOn = false;
    // Back from the calendar the choice stands; a click has put the cursor in a section.
    if (e->reason() == Qt::MouseFocusReason) m_sectionChosen = true;
    else if (e->reason() != Qt::PopupFocusReason) m_sectionChosen = false;
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason) forgetTyping();
    QDateTimeEdit::focusInEvent(e);
}

void DatePicker::focusOutEvent(QFocusEvent* e)
{
    QDateTimeEdit::focusOutEvent(e);
    // Left by a click elsewhere with digits waiting: told, and back on the part (the
    // keys that leave it are told before they go).
    if (!m_waiting || e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason) return;
    QTimer::singleShot(0, this, [this] {
        if (!m_waiting) return;
        const int part = m_typedPart;
        refuseWaiting();
        setFocus(Qt::OtherFocusReason);
        selectPart(part);
    });
}

void DatePicker::selectPart(int index)
{
    if (sectionCount() < 1) return;
    index = std::clamp(index, 0, sectionCount() - 1);
    setCurrentSectionIndex(index);
    setSelectedSection(sectionAt(index));
}

void DatePicker::forgetTyping()
{
    m_typed.clear();
    m_typedPart = -1;
    m_waiting = false;
}

void DatePicker::typeDigit(int digit)
{
    const int part = currentSectionIndex();
    const Section s = sectionAt(part);
    if (part != m_typedPart || m_typed.size() >= partWidth(s)) {
        m_typed.clear();
        m_typedPart = part;
        m_beforeTyping = dateTime();
    }
    m_typed += QChar(u'0' + digit);
    m_sectionChosen = true;
    const int v = m_typed.toInt();
    // A year is taken at its fourth digit: "2" is no year a clerk means.
    const QDateTime at = s == YearSection && m_typed.size() < 4 ? QDateTime() : withPart(dateTime(), s, v);
    if (at.isValid() && at >= minimumDateTime() && at <= maximumDateTime()) {
        m_waiting = false;
        setDateTime(at);
        // A part full of its digits goes on to the next, so that a date typed through
        // ("20261231213005") lands part by part where it was meant; the last part stays.
        if (m_typed.size() >= partWidth(s) && part + 1 < sectionCount()) {
            forgetTyping();
            selectPart(part + 1);
            m_wentOn = true;
            return;
        }
        selectPart(part);
        return;
    }
    // "0" of a day or a month, "1" of a year: more digits may make one.
    if (m_typed.size() < partWidth(s) && (s == YearSection || v * 10 <= partMost(s))) {
        m_waiting = true;
        selectPart(part);
        return;
    }
    const QString typed = m_typed;
    setDateTime(m_beforeTyping);
    forgetTyping();
    tellRefused(part, typed);
    selectPart(part);
}

void DatePicker::typeChar(QChar ch)
{
    const bool wentOn = m_wentOn;
    m_wentOn = false;
    if (const int digit = ch.digitValue(); digit >= 0 && digit <= 9) return typeDigit(digit);
    // The separator after a full part is the step the box has taken already: "2026-12"
    // lands as "202612" does.
    if (wentOn) return;
    // A separator goes on to the next part, as typing a date through goes.
    if (refuseWaiting()) return;
    forgetTyping();
    m_sectionChosen = true;
    selectPart(currentSectionIndex() + 1);
}

void DatePicker::inputMethodEvent(QInputMethodEvent* e)
{
    // What an input method commits (full-width digits) is typed as keys are; nothing
    // it composes goes into the date's text.
    e->accept();
    if (isReadOnly()) return;
    for (const QChar ch : e->commitString())
        if (ch.isPrint()) typeChar(ch);
}

bool DatePicker::refuseWaiting()
{
    if (!m_waiting) return false;
    const int part = m_typedPart;
    const QString typed = m_typed;
    forgetTyping();
    tellRefused(part, typed);
    selectPart(part);
    return true;
}

void DatePicker::tellRefused(int part, const QString& typed)
{
    QString words;
    switch (sectionAt(part)) {
    case YearSection:
        words = QStringLiteral("日期中的年份要在%1到%2之间，输入的“%3”未予接受。")
                    .arg(minimumDate().year())
                    .arg(maximumDate().year())
                    .arg(typed);
        break;
    case MonthSection: words = QStringLiteral("日期中的月份要在1到12之间，输入的“%1”未予接受。").arg(typed); break;
    case DaySection:
        words = QStringLiteral("%1年%2月的日要在1到%3之间，输入的“%4”未予接受。")
                    .arg(date().year())
                    .arg(date().month())
                    .arg(date().daysInMonth())
                    .arg(typed);
        break;
    case HourSection: words = QStringLiteral("时间中的小时要在0到23之间，输入的“%1”未予接受。").arg(typed); break;
    case MinuteSection: words = QStringLiteral("时间中的分钟要在0到59之间，输入的“%1”未予接受。").arg(typed); break;
    default: words = QStringLiteral("时间中的秒要在0到59之间，输入的“%1”未予接受。").arg(typed); break;
    }
    MsgBox(words, vb::vbOKOnly | vb::vbExclamation, QStringLiteral("提示信息"));
}

void DatePicker::keyPressEvent(QKeyEvent* e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool plain = mods == Qt::NoModifier;
    const bool canOpen = calendarPopup() && !isReadOnly();
    if (dropKey(*e)) {
        e->accept();
        if (canOpen) openCalendar();
        return;
    }
    const int key = e->key();
    if (modifierAlone(key)) return QDateTimeEdit::keyPressEvent(e);
    const QString text = e->text();
    const bool types = text.size() == 1 && text.at(0).isPrint() && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Any key but one typed ends the step a full part took: a separator after it moves on again.
    if (!types) m_wentOn = false;
    if (types && !isReadOnly()) {
        e->accept();
        typeChar(text.at(0));
        return;
    }
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End: {
        if (mods & Qt::AltModifier) break;
        e->accept();
        if (refuseWaiting()) return;
        forgetTyping();
        m_sectionChosen = true;
        const int at = currentSectionIndex();
        selectPart(key == Qt::Key_Home ? 0 : key == Qt::Key_End ? sectionCount() - 1 : key == Qt::Key_Left ? at - 1 : at + 1);
        return;
    }
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        // No character of the date is deleted: the box would hold none that can be.
        e->accept();
        if (key == Qt::Key_Backspace && !m_typed.isEmpty() && !isReadOnly()) {
            const int part = m_typedPart;
            QString rest = m_typed;
            rest.chop(1);
            setDateTime(m_beforeTyping);
            forgetTyping();
            selectPart(part);
            for (const QChar ch : rest) typeDigit(ch.digitValue());
            if (rest.isEmpty()) selectPart(part);
        }
        return;
    case Qt::Key_Escape:
        if (m_waiting) {
            forgetTyping();
            e->accept();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (refuseWaiting()) {
            e->accept();
            return;
        }
        forgetTyping();
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Qt steps a section by a year, ten years, for these keys with a modifier.
        if (!plain) {
            e->ignore();
            return;
        }
        if (refuseWaiting()) {
            e->accept();
            return;
        }
        forgetTyping();
        if (!m_sectionChosen && canOpen) {
            e->accept();
            openCalendar();
            return;
        }
        break;
    default: break;
    }
    QDateTimeEdit::keyPressEvent(e);
}

void DatePicker::mousePressEvent(QMouseEvent* e)
{
    m_sectionChosen = true;
    QDateTimeEdit::mousePressEvent(e);
}

void DatePicker::wheelEvent(QWheelEvent* e) { e->ignore(); }

bool DatePicker::calendarOpen() const
{
    const QCalendarWidget* cal = calendarWidget();
    return cal && cal->window()->isVisible();
}

// The calendar opens as a press on the drop-down arrow opens it (Qt offers no other
// way), placed and filled by the box itself.
void DatePicker::openCalendar()
{
    QStyleOptionComboBox opt;
    opt.initFrom(this);
    opt.editable = true;
    opt.subControls = QStyle::SC_All;
    const QPoint at = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, this).center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(mapToGlobal(at)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QDateTimeEdit::mousePressEvent(&press);
}



namespace {
class SelectOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(o)) {
                box->selectAll();
                // A click places the cursor after the focus arrives: select again after it.
                if (static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason)
                    QTimer::singleShot(0, box, [box] { box->selectAll(); });
            }
        return QObject::eventFilter(o, e);
    }
};
} // namespace

void SelectAllOnFocus(QLineEdit& box) { box.installEventFilter(new SelectOnFocus(&box)); }
