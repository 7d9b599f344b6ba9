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

// ---------------------------------------------------------------- CommonDialog

namespace {
bool g_scripted = false;
std::deque<QString> g_answers;
QString g_lastInitial;

bool nextScripted(QString* out)
{
    if (g_answers.empty()) return false;
    *out = g_answers.front();
    g_answers.pop_front();
    return !out->isEmpty();
}

// "Excel文件|*.xlsx|所有文件|*.*" -> "Excel文件 (*.xlsx);;所有文件 (*.*)"
QString qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) out << parts[i] + QStringLiteral(" (") + parts[i + 1] + u')';
    return out.join(QStringLiteral(";;"));
}
} // namespace

void CommonDialog::Activate() { g_scripted = true; g_answers.clear(); g_lastInitial.clear(); }
void CommonDialog::Deactivate() { g_scripted = false; g_answers.clear(); }
bool CommonDialog::IsActive() { return g_scripted; }
void CommonDialog::PushAnswer(const QString& fileName) { g_answers.push_back(fileName); }
QString CommonDialog::LastInitialFileName() { return g_lastInitial; }

bool CommonDialog::ShowSave(QWidget* owner)
{
    g_lastInitial = FileName;
    QString chosen;
    if (g_scripted) {
        if (!nextScripted(&chosen)) return false;
    } else {
        chosen = QFileDialog::getSaveFileName(owner, DialogTitle, FileName, qtFilter(Filter), nullptr,
                                              QFileDialog::DontConfirmOverwrite);
        if (chosen.isEmpty()) return false;
    }
    FileName = chosen;
    return true;
}

bool CommonDialog::ShowOpen(QWidget* owner)
{
    g_lastInitial = FileName;
    QString chosen;
    if (g_scripted) {
        if (!nextScripted(&chosen)) return false;
    } else {
        chosen = QFileDialog::getOpenFileName(owner, DialogTitle, FileName, qtFilter(Filter));
        if (chosen.isEmpty()) return false;
    }
    FileName = chosen;
    return true;
}

QString BrowseForFolderDialog(QWidget* owner, const QString& title)
{
    if (g_scripted) {
        QString chosen;
        return nextScripted(&chosen) ? chosen : QString();
    }
    return QFileDialog::getExistingDirectory(owner, title);
}
