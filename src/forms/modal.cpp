/*
 * Supplies caption text, picture and window flags to dialogs; the caption and the drawn picture
 * read pstrAgentProductName at the call, so later changes do not reach them.
 */
#include "modal.h"
#include "data/globals.h"
#include <QDialog>

QString ProgramCaption()
{
    return pstrAgentProductName + QStringLiteral(" ") + ProgramVersionText();
}

QString ProgramVersionText()
{
    return QStringLiteral("V") + QString::number(TVRN_VERSION_MAJOR) + QStringLiteral(".") + QString::number(TVRN_VERSION_MINOR) +
           QStringLiteral(".") + QString::number(TVRN_VERSION_PATCH);
}

#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

QLabel* MakeLoginLeftPicture(QWidget* parent)
{
    auto* img = new QLabel(parent);
    img->setObjectName(QStringLiteral("imgLeft"));
    QPixmap pm;
    if (QFileInfo(pstrLoginFormLeftPictureFile).isFile()) pm.load(pstrLoginFormLeftPictureFile);
    // A missing file and one Qt cannot decode both leave pm null, so either way the gradient is
    // drawn.
    if (pm.isNull()) {
        pm = QPixmap(150, 260);
        QPainter p(&pm);
        QLinearGradient g(0, 0, 0, 260);
        g.setColorAt(0, QColor(40, 90, 160));
        g.setColorAt(1, QColor(120, 170, 220));
        p.fillRect(pm.rect(), g);
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPointSize(16);
        f.setBold(true);
        p.setFont(f);
        p.drawText(pm.rect(), Qt::AlignCenter, pstrAgentProductName);
    }
    img->setPixmap(pm);
    return img;
}

void MakeFixedDialog(QDialog* dlg)
{
    // This replaces all earlier window flags, and setWindowFlags hides a widget already on screen,
    // so call it before the dialog is shown.
    dlg->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dlg->setModal(true);
}
