#include "commondialog.h"
#include "err.h"
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

QString CommonDialog::QtFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(u';', u' ') + u')';
    return out.join(QStringLiteral(";;"));
}

QString CommonDialog::AskFileName(bool save)
{
    // The routines that save ask about replacing a file themselves.
    const QString filter = QtFilter(Filter);
    if (save)
        return QFileDialog::getSaveFileName(m_parent, DialogTitle, FileName, filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    return QFileDialog::getOpenFileName(m_parent, DialogTitle, FileName, filter);
}

bool CommonDialog::show(bool save)
{
    const QString chosen = AskFileName(save);
    if (chosen.isEmpty()) {
        if (CancelError) throw VbError(cdlerr::kCancel, QStringLiteral("选定了“取消”。"));
        return false;
    }
    FileName = chosen;
    return true;
}
