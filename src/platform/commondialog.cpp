/*
 * Gets a file or folder path either from Qt's own dialogs or from a queue of prepared answers held
 * in globals here. show() records the preset name, takes a path from one of the two sources and
 * treats an empty one as a cancel. The queue is shared by the dialog objects and the folder
 * browser, so answers are used up in the order the dialogs open. They have to be pushed after
 * Activate, which empties the queue.
 */
#include "commondialog.h"
#include "err.h"
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <deque>

namespace {
bool g_scripted = false;
std::deque<QString> g_answers;
QString g_lastInitial;
} // namespace

void CommonDialog::Activate()
{
    g_scripted = true;
    g_answers.clear();
    g_lastInitial.clear();
}
void CommonDialog::Deactivate()
{
    g_scripted = false;
    // g_lastInitial is kept, so the last preset name can still be read after scripting ends.
    g_answers.clear();
}
bool CommonDialog::IsActive() { return g_scripted; }
void CommonDialog::PushAnswer(const QString& fileName) { g_answers.push_back(fileName); }
QString CommonDialog::LastInitialFileName() { return g_lastInitial; }
bool CommonDialog::NextScripted(QString* out)
{
    if (g_answers.empty()) return false;
    *out = g_answers.front();
    g_answers.pop_front();
    return !out->isEmpty();
}

QString CommonDialog::QtFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    // A caption left without a pattern is dropped; "A|*.x;*.y|B" gives "A (*.x *.y)".
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(u';', u' ') + u')';
    return out.join(QStringLiteral(";;"));
}

QString CommonDialog::AskFileName(bool save)
{
    // The routines that save ask about replacing a file themselves.
    const QString filter = QtFilter(Filter);
    if (save)
        return QFileDialog::getSaveFileName(m_owner ? m_owner : m_parent, DialogTitle, FileName, filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    return QFileDialog::getOpenFileName(m_owner ? m_owner : m_parent, DialogTitle, FileName, filter);
}

bool CommonDialog::show(bool save, QWidget* owner)
{
    g_lastInitial = FileName;
    m_owner = owner;
    QString chosen;
    // The result can be ignored, since an exhausted script leaves `chosen` empty.
    if (g_scripted) NextScripted(&chosen);
    else chosen = AskFileName(save);
    if (chosen.isEmpty()) {
        if (CancelError) throw VbError(errnum::kDialogCancelled, QStringLiteral("选定了“取消”。"));
        return false;
    }
    FileName = chosen;
    return true;
}

QString BrowseForFolderDialog(QWidget* owner, const QString& title)
{
    if (g_scripted) {
        QString chosen;
        return CommonDialog::NextScripted(&chosen) ? chosen : QString();
    }
    return QFileDialog::getExistingDirectory(owner, title);
}
