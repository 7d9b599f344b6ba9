#include "frmxt_Szqc_New.h"

#include "data/globals.h"
#include "shell/frmxt_MDI.h"
#include "forms/dialogkit.h"
#include "forms/modal.h"
#include "platform/datetexts.h"
#include "platform/err.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "rules/opening.h"
#include "rules/stock.h"
#include "platform/shopclock.h"
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <climits>

namespace {
const bool kSzqcNewRegistered = TVRN_REGISTER_FORM(frmxt_Szqc_New);

// The note shipped beside the program; a short notice in its place when it is missing.
QString szqcNoteHtml()
{
    QFile f(pstrAppPath + QStringLiteral("Doc/SzqcNote.html"));
    if (f.open(QIODevice::ReadOnly)) return QString::fromUtf8(f.readAll());
    return QStringLiteral("<p>找不到说明文件“Doc/SzqcNote.html”。</p>"
                          "<p>设置期初会把现在的库存和资金状况作为新的期初，期初时间以前的单据不再影响库存。"
                          "请在设置期初之前备份数据库。</p>");
}
} // namespace

frmxt_Szqc_New::frmxt_Szqc_New(QWidget* parent) : QDialog(parent)
{
    (void)kSzqcNewRegistered;
    setObjectName(QStringLiteral("frmxt_Szqc_New"));
    setWindowTitle(QStringLiteral("把现在设为期初"));
    MakeFixedDialog(this);
    auto* v = new QVBoxLayout(this);

    rtbNote = AddNoteHead(*v, this, QStringLiteral("《把现在设为期初》"), QStringLiteral("重要说明："), 520, 260);
    rtbNote->setOpenLinks(false);
    rtbNote->setHtml(szqcNoteHtml());

    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(new QLabel(QStringLiteral("把期初时间设为："), this));
    lblNow = new QLabel(this);
    lblNow->setObjectName(QStringLiteral("lblNow"));
    QFont nf = lblNow->font();
    nf.setBold(true);
    lblNow->setFont(nf);
    timeRow->addWidget(lblNow);
    timeRow->addWidget(new QLabel(QStringLiteral("(请确保以下时间与现实时间相符)"), this));
    timeRow->addStretch(1);
    v->addLayout(timeRow);

    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(new QLabel(QStringLiteral("处理进度："), this));
    pgbJindu = new QProgressBar(this);
    pgbJindu->setObjectName(QStringLiteral("pgbJindu"));
    pgbJindu->setRange(0, 1);
    pgbJindu->setValue(0);
    progressRow->addWidget(pgbJindu, 1);
    v->addLayout(progressRow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnSave = new QPushButton(QStringLiteral("确定&S"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setAutoDefault(false);
    btnExit = new QPushButton(QStringLiteral("取消&U"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    btnExit->setAutoDefault(false);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    v->addLayout(buttons);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmxt_Szqc_New::Timer1_Timer);
    connect(btnSave, &QPushButton::clicked, this, &frmxt_Szqc_New::btnSave_Click);
    connect(btnExit, &QPushButton::clicked, this, &frmxt_Szqc_New::btnExit_Click);

    Timer1_Timer();
    Timer1->start();
}

void frmxt_Szqc_New::Timer1_Timer()
{
    const QDateTime now = ShopNow();
    m_datNow = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    lblNow->setText(GetChsDateTimeString(m_datNow));
}

void frmxt_Szqc_New::setWaiting()
{
    m_writing = false;
    btnSave->setEnabled(true);
    btnExit->setEnabled(true);
    pgbJindu->setValue(0);
    Timer1_Timer();
    Timer1->start();
}

void frmxt_Szqc_New::btnSave_Click()
{
    if (m_writing) return;
    if (MsgBox(QStringLiteral("你点击了“确定”按钮，请问你是否已经认真阅读“重要说明”中的内容，并且确认要进行期初设置？"),
               vb::vbYesNo | vb::vbDefaultButton2, QStringLiteral("请确认")) != vb::vbYes)
        return;
    Timer1->stop();
    m_writing = true;
    btnSave->setEnabled(false);
    btnExit->setEnabled(false);
    if (!SetNowAsQc()) return;
    pdatSzqcDate = GetSzqcDate();
    if (frmxt_MDI* frame = TheMdiFrame()) frame->ShowSzqcDate();
    MsgBox(QStringLiteral("已经成功设置期初，当前窗口将自动关闭。"), vb::vbOKOnly, QStringLiteral("提示信息"));
    m_writing = false;
    accept();
}

bool frmxt_Szqc_New::SetNowAsQc()
{
    opening::SzqcRowCounts counts;
    try {
        counts = opening::CountSzqcRows();
    } catch (...) {
        Err().Clear();  // reported by the data access
        setWaiting();
        return false;
    }
    const long max = counts.ProgressMax();
    pgbJindu->setRange(0, max > INT_MAX ? INT_MAX : static_cast<int>(max));
    pgbJindu->setValue(0);
    pgbJindu->repaint();
    // The bar is painted at once, without the event loop: no click or close can reach
    // this window while it writes.  A long opening repaints a few times a second.
    QElapsedTimer painted;
    painted.start();
    const auto step = [&] {
        if (pgbJindu->value() < pgbJindu->maximum()) pgbJindu->setValue(pgbJindu->value() + 1);
        if (painted.elapsed() >= 40 || pgbJindu->value() == pgbJindu->maximum()) {
            pgbJindu->repaint();
            painted.restart();
        }
    };
    switch (opening::MakeSzqc(m_datNow, step)) {
    case opening::SzqcOutcome::Made:
        return true;
    case opening::SzqcOutcome::TakenMeanwhile:
        MsgBox(opening::SzqcTakenMeanwhileText(), vb::vbOKOnly | vb::vbExclamation, QStringLiteral("提示信息"));
        m_writing = false;
        reject();
        return false;
    case opening::SzqcOutcome::Failed:
        break;
    }
    setWaiting();
    return false;
}

void frmxt_Szqc_New::btnExit_Click()
{
    if (m_writing) return;
    Timer1->stop();
    QDialog::reject();
}

void frmxt_Szqc_New::reject() { btnExit_Click(); }

void frmxt_Szqc_New::closeEvent(QCloseEvent* event)
{
    if (m_writing) {
        event->ignore();
        return;
    }
    Timer1->stop();
    QDialog::closeEvent(event);
}
