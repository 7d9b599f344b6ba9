#include "widgets.h"
#include <QFileDialog>
#include <QTabBar>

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
    setDisplayFormat(withTime ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd"));
    setDateTime(QDateTime::currentDateTime());
}


