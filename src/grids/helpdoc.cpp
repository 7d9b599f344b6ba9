/*
 * Builds the help pop-up, registers its form class during static initialisation, and loads the
 * HTML file chosen for a key just before showing the window modally.
 */
#include "helpdoc.h"
#include "data/globals.h"
#include "platform/filesystem.h"
#include "platform/formregistry.h"
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

frmsys_Help::frmsys_Help(QWidget* parent) : PopupDialog(parent)
{
    setObjectName(QStringLiteral("frmsys_Help"));
    setWindowTitle(QStringLiteral("帮助"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    rtbDoc = new QTextBrowser(this);
    rtbDoc->setObjectName(QStringLiteral("rtbDoc"));
    lay->addWidget(rtbDoc);
    resize(640, 480);
}

namespace {
[[maybe_unused]] const bool kHelpRegistered = TVRN_REGISTER_FORM(frmsys_Help);
}

QString GetHelpDocFile(const QString& strKey)
{
    // The key becomes part of a path, so only what SafeFileName leaves of it is used; nothing left
    // means NoDoc.html.
    const QString own = SafeFileName(strKey);
    if (!own.isEmpty()) {
        const QString f = pstrAppPath + QStringLiteral("Doc/") + own + QStringLiteral(".html");
        if (QFileInfo(f).isFile()) return f;
    }
    return pstrAppPath + QStringLiteral("Doc/NoDoc.html");
}

void ShowHelpDoc(const QString& strKey)
{
    frmsys_Help dlg;
    QFile f(GetHelpDocFile(strKey));
    // A file that cannot be opened, NoDoc.html included, leaves the view empty, and the window
    // still opens.
    if (f.open(QIODevice::ReadOnly)) dlg.rtbDoc->setHtml(QString::fromUtf8(f.readAll()));
    if (QScreen* s = dlg.screen()) dlg.move(s->geometry().center() - dlg.rect().center());
    ShowPopup(dlg);
}
