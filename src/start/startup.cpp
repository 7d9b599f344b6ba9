#include "startup.h"
#include "buildsettings.h"
#include "data/errlog.h"
#include "data/globals.h"
#include "platform/msgbox.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>

int RunProgram(QApplication& app)
{
    app.setApplicationName(QStringLiteral(TVRN_PRODUCT_NAME));
    app.setApplicationVersion(QStringLiteral(TVRN_VERSION_TEXT));
    if (QFileInfo(QCoreApplication::applicationFilePath()).baseName().toUpper() != QStringLiteral("TVRN")) return 1;
    InitGlobals(GetAppPath());
    QLockFile lock(QDir::tempPath() + QStringLiteral("/tvrn-") + QString::number(qHash(pstrAppPath)) + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0)) return 1;

    QMainWindow frame;
    frame.setObjectName(QStringLiteral("frmxt_MDI"));
    frame.setWindowTitle(pstrAgentProductName.isEmpty() ? QStringLiteral(TVRN_PRODUCT_NAME) : pstrAgentProductName);
    auto* mdi = new QMdiArea(&frame);
    frame.setCentralWidget(mdi);
    frame.statusBar()->addWidget(new QLabel(QStringLiteral("就绪")));
    frame.resize(1024, 700);
    frame.show();
    int rc = app.exec();
    ReleaseGlobals();
    return rc;
}
