#pragma once
#include "commondialog.h"
// Small stand-ins for the combo, text box, tab and date picker controls the forms
// use, with the members the forms call, and the common file dialog and folder
// browser.  The two dialogs can be scripted for tests like the message boxes.
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTabWidget>
#include <QString>
#include <deque>

// Combo box whose items carry a 32-bit item data (the id of the row the text came from).
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr, const QString& name = QString());
    void AddItem(const QString& text);        // NewIndex() is then the new item's index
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

// Date (and time) picker.
class DatePicker : public QDateTimeEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr, const QString& name = QString(), bool withTime = false);
    QDateTime Value() const { return dateTime(); }
    void SetValue(const QDateTime& v) { setDateTime(v); }
};


