#pragma once
#include "commondialog.h"
// Small stand-ins for the combo, text box, numeric box, tab and date picker controls
// the forms use, with the members the forms call, and the common file dialog and
// folder browser.  The two dialogs can be scripted for tests like the message boxes.
#include <QColor>
#include <QComboBox>
#include <utility>
#include <vector>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVariant>
#include <QString>
#include <deque>

// Combo box whose items carry a 32-bit item data (the id of the row the text came from).
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr, const QString& name = QString());
    void AddItem(const QString& text);        // NewIndex() is then the new item's index
    // Adds items with their item data at the end in one step (one model change for
    // the lot, so that a list of many thousand records fills fast); NewIndex() is then
    // the last one's index.
    void AddItems(const std::vector<std::pair<QString, int>>& items);
    int NewIndex() const { return m_newIndex; }
    int ListCount() const { return count(); }
    QString List(int index) const { return itemText(index); }
    int ItemData(int index) const;            // 0 for an item without data
    void SetItemData(int index, int value);
    int ListIndex() const { return currentIndex(); }
    void SetListIndex(int index) { setCurrentIndex(index); }
    QString Text() const { return currentText(); }
    void Clear();
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool on) { setEnabled(on); }

private:
    int m_newIndex = -1;
};

// Single-line text box.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr, const QString& name = QString());
    QString Text() const { return text(); }
    void SetText(const QString& t) { setText(t); }
    int SelStart() const;
    void SetSelStart(int start);
    int SelLength() const { return selectedText().size(); }
    void SetSelLength(int length);
    bool Locked() const { return isReadOnly(); }
    void SetLocked(bool on) { setReadOnly(on); }
    // The selected text; setting it replaces the selection (or inserts at the cursor).
    QString SelText() const { return selectedText(); }
    void SetSelText(const QString& t) { insert(t); }
    // The box takes any length unless given a limit (never the 32,767 of a bare line
    // edit, which would cut a longer text silently); typing past a limit is refused.
    int MaxLength() const { return maxLength() == kNoLimit ? 0 : maxLength(); }  // 0: no limit of its own
    void SetMaxLength(int chars) { setMaxLength(chars > 0 ? chars : kNoLimit); }
    static constexpr int kNoLimit = 0x7fffffff;
    // The character every typed one is shown as ("*" for a password); empty: plain text.
    QString PasswordChar() const { return echoMode() == QLineEdit::Password ? QStringLiteral("*") : QString(); }
    void SetPasswordChar(const QString& c) { setEchoMode(c.isEmpty() ? QLineEdit::Normal : QLineEdit::Password); }
    QColor BackColor() const;
    void SetBackColor(const QColor& c);
    // A value the form keeps with the box (a category id beside its shown code).
    QVariant Tag() const { return m_tag; }
    void SetTag(const QVariant& v) { m_tag = v; }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool on) { setEnabled(on); }

private:
    QVariant m_tag;
};

// Multi-line text box: remarks, notes, statements and messages.
class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MultiLineTextBox(QWidget* parent = nullptr, const QString& name = QString());
    QString Text() const { return toPlainText(); }
    void SetText(const QString& t);
    bool Locked() const { return isReadOnly(); }
    void SetLocked(bool on) { setReadOnly(on); }
    // A change that would leave the text longer than the limit (0: none) is refused
    // whole: a paste that does not fit is not cut.  A text set by code stays whole.
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int chars);
    int SelStart() const;
    void SetSelStart(int start);
    int SelLength() const;
    void SetSelLength(int length);
    QColor BackColor() const;
    void SetBackColor(const QColor& c);

private:
    int m_maxLength = 0;
    bool m_cutting = false;
    QString m_kept;  // the text before the last change
    void enforceMaxLength();
};

// Numeric box of totals, prices and counts: a value between a least and a greatest
// one, shown in a number format ("#,##0.00": digit grouping, two decimals kept; "0.##":
// up to two decimals), with spin buttons that can be shown or hidden.
class NumberBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit NumberBox(QWidget* parent = nullptr, const QString& name = QString());
    double Value() const { return value(); }
    void SetValue(double v) { setValue(v); }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool on) { setReadOnly(on); }
    double MinValue() const { return minimum(); }
    void SetMinValue(double v) { setMinimum(v); }
    double MaxValue() const { return maximum(); }
    void SetMaxValue(double v) { setMaximum(v); }
    bool SpinButtons() const { return buttonSymbols() != QAbstractSpinBox::NoButtons; }
    void SetSpinButtons(bool shown);
    double SpinStep() const { return singleStep(); }
    void SetSpinStep(double step) { setSingleStep(step); }
    QString Format() const { return m_format; }
    void SetFormat(const QString& pattern);
    // The value as the box shows it in its format.
    QString Text() const { return textFromValue(value()); }
    QColor BackColor() const;
    void SetBackColor(const QColor& c);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool on) { setEnabled(on); }

    // A box whose text its owner reads whole when the clerk leaves it (a figure that
    // refuses a scan): every key typed stays in it, "0x10" or "1e3" as typed, for the
    // owner to refuse, never a key dropped that would make another figure of it; and
    // while another window has the keys, the text stays as typed.
    void SetKeepsTypedText(bool on) { m_keepsTyped = on; }
    bool KeepsTypedText() const { return m_keepsTyped; }
    // Whether `typed`, read whole as the figure `value` (conv::ReadTypedFigure), is one
    // the box holds as typed: within its least and greatest values, with no more decimals
    // than it keeps (trailing zeros are none: "12.0" is a whole 12).  Any other text the
    // box never takes as it stands: one that keeps what is typed leaves it for its owner
    // to refuse, where the spin box would put its old figure back without a word.
    bool Holds(const QString& typed, double value) const;

    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& pos) const override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_keepsTyped = false;
    QString m_format;
    bool m_grouping = false;
    int m_minDecimals = 0;
};

// Tab control whose tabs carry keys.
class TabStrip : public QTabWidget {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr, const QString& name = QString());
    int AddTab(QWidget* page, const QString& caption, const QString& key);
    int TabCount() const { return count(); }
    QString TabKey(int index) const;
    void SetTabKey(int index, const QString& key);
    int SelectedIndex() const { return currentIndex(); }
    void SetSelectedIndex(int index) { setCurrentIndex(index); }
};

// Date (and time) picker.  One field to the keyboard: Tab and Shift+Tab go on to the
// next and the previous field, never from one of its sections to the next.  Inside it
// the clerk works part by part, as in the date pickers the forms were made for: Left and
// Right (with Shift or Ctrl too) step to the previous and the next part and select it,
// Home and End to the first and the last, a separator typed ("-", "/", ":", a space)
// to the next.  Digits typed fill the part selected (or where a click put the cursor):
// the first begins it anew, the next ones go on until it is full (four for the year, two
// for the others).  A full part taken goes on to the next part and selects it, so that
// a date typed through as digits lands part by part (a separator typed right after that
// step is the step itself, not another); a digit after the last part is full begins it
// again.  The part takes them as soon as
// they make a date that can be (a day past its month's end, a month 13, an hour 24 never
// shows); until then they wait and the box shows the date it holds.  A part that cannot
// be (full, or left with digits waiting: an arrow, Tab, Enter, an access key, a click
// elsewhere) is told in one box naming what was typed and the part's range; the part
// keeps the figure it had, the clerk stays on it, the other parts keep what he typed.  A
// month or year taken in a day its month has not ends the day at the month's last.
// Full-width digits from an input method are digits too.  Backspace takes back the
// last digit typed into the part, Escape forgets the digits waiting; no key deletes
// characters from the box's text, so that it never holds a date that cannot be.  An
// access key of the box's own label (Alt+R for "日期(&R)") selects the first part even
// when the box has the focus already, as coming in by it does.  Up, Down, PageUp and
// PageDown step the part the clerk chose; entered by the keyboard, before he chose one,
// they open the calendar instead: a clerk who came by Tab and pressed Down as in a combo sees
// where he is, and no date changes out of his sight.  Alt+Down, Alt+Up and F4 open the
// calendar wherever the cursor is, as they open a combo's list, and close it again on
// the date it shows, as Enter does; Escape closes it on the date the box had.  No other
// arrow or page key with Shift, Ctrl or Alt, and no turn of the wheel, steps a date: the
// box lets them pass, and the wheel scrolls what holds the box.
class DatePicker : public QDateTimeEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr, const QString& name = QString(), bool withTime = false);
    QDateTime Value() const { return dateTime(); }
    void SetValue(const QDateTime& v) { setDateTime(v); }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    bool m_sectionChosen = false;
    QDateTime m_beforeCalendar;  // the value as the calendar opened, back on Escape
    // The digits typed into the part in hand (m_typedPart, an index), and the date as
    // the clerk began that part, back when what he typed cannot be.
    QString m_typed;
    int m_typedPart = -1;
    QDateTime m_beforeTyping;
    bool m_waiting = false;  // the digits make no date yet: the box shows the one it holds
    bool m_wentOn = false;   // the last key filled a part and the box went on to the next
    bool calendarOpen() const;
    void openCalendar();
    void selectPart(int index);
    void typeDigit(int digit);
    void typeChar(QChar ch);
    void forgetTyping();
    // Digits waiting that make no date: told, forgotten, the part selected; true when so.
    bool refuseWaiting();
    void tellRefused(int part, const QString& typed);
    bool ownAccessKey(const QKeyEvent& k) const;
};



// The box offers its whole text for replacing whenever it gets the focus, by a click
// too: a remembered value (a user name) is typed over, not appended to.
void SelectAllOnFocus(QLineEdit& box);
