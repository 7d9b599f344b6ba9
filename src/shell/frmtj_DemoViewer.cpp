/*
 * Shows one report sample picture in a scrollable form under a title strip with an exit button.
 * The constructor builds the empty form; ShowRptDemoViewer opens it by name, puts the picture into
 * its label and then maximises the window around it.
 */
#include "frmtj_DemoViewer.h"
#include "forms/openform.h"
#include "platform/formregistry.h"
#include "platform/popupdialog.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Evaluated at program start for its effect; nothing reads the value, hence maybe_unused.
[[maybe_unused]] const bool kDemoViewerRegistered = TVRN_REGISTER_FORM(frmtj_DemoViewer);

void fillDemoViewerBackground(QWidget& w, const QColor& c)
{
    QPalette p = w.palette();
    p.setColor(QPalette::Window, c);
    w.setPalette(p);
    // A plain child widget does not paint its own background by default, so the palette colour
    // would not show without this.
    w.setAutoFillBackground(true);
}
} // namespace

frmtj_DemoViewer::frmtj_DemoViewer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmtj_DemoViewer"));
    setWindowTitle(QStringLiteral("报表样本浏览器"));
    fillDemoViewerBackground(*this, QColor(0xA8, 0x98, 0x90));

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("picTop"));
    fillDemoViewerBackground(*strip, QColor(0xA8, 0x98, 0x90));
    auto* stripLay = new QHBoxLayout(strip);
    stripLay->setContentsMargins(4, 4, 4, 4);
    auto* title = new QLabel(QStringLiteral("《报表样本浏览器》"), strip);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont f(QStringLiteral("楷体_GB2312"));
    // Tried in order, so a machine without the first typeface falls to the next one installed.
    f.setFamilies({QStringLiteral("楷体_GB2312"), QStringLiteral("KaiTi"), QStringLiteral("AR PL UKai CN"),
                   QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")});
    f.setPointSize(15);
    f.setBold(true);
    title->setFont(f);
    stripLay->addWidget(title);
    stripLay->addStretch();
    btnExit = new QPushButton(QStringLiteral("退出&U"), strip);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    QPalette bp = btnExit->palette();
    bp.setColor(QPalette::Button, QColor(0xD9, 0xD0, 0xC8));
    btnExit->setPalette(bp);
    stripLay->addWidget(btnExit);
    lay->addWidget(strip);

    auto* note = new QLabel(QStringLiteral("刚才选中的报表格式样本全屏显示如下："), this);
    note->setObjectName(QStringLiteral("lblNote"));
    lay->addWidget(note);

    // A picture larger than the work area can be scrolled.
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrRptDemo"));
    // The label grows to fill the area when the picture is smaller, and scroll bars appear when it
    // is larger.
    m_scroll->setWidgetResizable(true);
    PicRptDemo = new QLabel(m_scroll);
    PicRptDemo->setObjectName(QStringLiteral("PicRptDemo"));
    // Because the label may be stretched, the picture is held in the top left corner with white
    // around it.
    PicRptDemo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fillDemoViewerBackground(*PicRptDemo, Qt::white);
    m_scroll->setWidget(PicRptDemo);
    lay->addWidget(m_scroll, 1);

    connect(btnExit, &QPushButton::clicked, this, &frmtj_DemoViewer::btnExit_Click);
}

void frmtj_DemoViewer::btnExit_Click()
{
    // Unloading: the MDI child window goes with its form.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

frmtj_DemoViewer* ShowRptDemoViewer(const QPixmap& picture)
{
    frmtj_DemoViewer* viewer = nullptr;
    // The callback fills the local viewer by reference, and the code below relies on that. If the
    // form is of another type, viewer stays null and false is returned.
    OpenForm(QStringLiteral("frmtj_DemoViewer"), [&](QWidget& form) {
        viewer = qobject_cast<frmtj_DemoViewer*>(&form);
        if (!viewer) {
            TellFormUnavailable(QStringLiteral("frmtj_DemoViewer"));
            return false;
        }
        // The form may already be open with an earlier sample, so a null picture has to clear the
        // label rather than leave the old one.
        if (picture.isNull()) viewer->PicRptDemo->clear();
        else viewer->PicRptDemo->setPixmap(picture);
        return true;
    });
    // viewer is null here if the callback did not run or met the wrong type; then nothing is
    // maximised and the caller gets nullptr.
    if (viewer)
        if (auto* sub = qobject_cast<QMdiSubWindow*>(viewer->parentWidget())) sub->showMaximized();
    return viewer;
}
