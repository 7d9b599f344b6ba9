/*
 * Builds three modal dialogs: one asks the current operator for the password again, one logs in
 * another operator, and one sets the idle time. The two login dialogs share buildLoginPanel, which
 * names its input boxes, and their OK handlers find those boxes again by name. Both look the
 * operator up, check the password and close only when it passes. The idle settings go from the
 * globals into the third dialog and, on OK, back to the globals, the stored configuration and the
 * frame's running timer.
 */
#include "frmsys_Login_Idle.h"
#include "data/dal.h"
#include "data/globals.h"
#include "data/idletimer.h"
#include "frmxt_MDI.h"
#include "admin/loginchecks.h"
#include "forms/modal.h"
#include "grids/scannedfigure.h"
#include "platform/conv.h"
#include "platform/msgbox.h"
#include "platform/widgets.h"
#include "records/password.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QString kTitle = QStringLiteral("提示信息");

QLabel* titleLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Lays out picture | (title, lines, name row, password row, OK) and returns the boxes.
void buildLoginPanel(QDialog* dlg, const QString& title, const QStringList& lines, const QString& nameLabel,
                     QLineEdit*& txtNum, QLineEdit*& txtPwd, QPushButton*& btnOk)
{
    MakeFixedDialog(dlg);
    dlg->setWindowTitle(ProgramCaption());
    auto* outer = new QHBoxLayout(dlg);
    outer->addWidget(MakeLoginLeftPicture(dlg));
    auto* right = new QVBoxLayout;
    outer->addLayout(right);
    right->addWidget(titleLabel(title, dlg));
    for (const QString& s : lines) right->addWidget(new QLabel(s, dlg));
    auto* grid = new QGridLayout;
    right->addLayout(grid);
    txtNum = new QLineEdit(dlg);
    // The OK handlers fetch the boxes with findChild under these exact names, since the dialogs
    // keep no pointer to them. A name changed here alone would give those handlers a null pointer.
    txtNum->setObjectName(QStringLiteral("txtNum"));
    txtPwd = new QLineEdit(dlg);
    txtPwd->setObjectName(QStringLiteral("txtPwd"));
    txtPwd->setEchoMode(QLineEdit::Password);
    auto* l1 = new QLabel(nameLabel, dlg);
    // The buddy link makes an "&" letter in the caption an access key that moves the focus to the
    // box. A caption without "&", as the idle lock passes, gives no such key.
    l1->setBuddy(txtNum);
    auto* l2 = new QLabel(QStringLiteral("密  码&P："), dlg);
    l2->setBuddy(txtPwd);
    grid->addWidget(l1, 0, 0);
    grid->addWidget(txtNum, 0, 1);
    grid->addWidget(l2, 1, 0);
    grid->addWidget(txtPwd, 1, 1);
    btnOk = new QPushButton(QStringLiteral("确定(&E)"), dlg);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // As the default button it is also pressed by Enter in either box.
    btnOk->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(btnOk);
    right->addLayout(row);
    right->addStretch();
}
} // namespace

frmsys_Login_Idle::frmsys_Login_Idle(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmsys_Login_Idle"));
    // Unset until buildLoginPanel fills them through its reference parameters, so nothing may use
    // them before that call.
    QLineEdit *txtNum, *txtPwd;
    QPushButton* btnOk;
    buildLoginPanel(this, QStringLiteral("系统闲置中..."),
                    {QStringLiteral("系统已经进入闲置锁定状态，若"), QStringLiteral("要继续使用系统，请使用您的账号重"),
                     QStringLiteral("新登录系统。")},
                    QStringLiteral("用  户："), txtNum, txtPwd, btnOk);
    // The lock is for the operator already logged in: the name is shown but cannot be edited or
    // take the focus, which leaves the password box as the only input.
    txtNum->setReadOnly(true);
    txtNum->setEnabled(false);
    txtNum->setText(pstrCurrentCzyName);
    connect(btnOk, &QPushButton::clicked, this, &frmsys_Login_Idle::btnOk_Click);
}

void frmsys_Login_Idle::btnOk_Click()
{
    auto* txtPwd = findChild<QLineEdit*>(QStringLiteral("txtPwd"));
    // Looked up by the current operator's id, not by the name on screen, and read afresh at each
    // press.
    CzyLogin who = FindCzyById(pdblCurrentCzyId);
    QString msg;
    // The hash is looked at only for an operator that was found; msg stays empty only when both
    // checks pass.
    if (!who.found) msg = QStringLiteral("数据库中没有当前用户的注册信息。");
    else if (!VerifyCzyPassword(txtPwd->text(), who.hash)) msg = QStringLiteral("密码有误。");
    if (!msg.isEmpty()) {
        MsgBox(msg, vb::vbOKOnly, kTitle);
        txtPwd->setFocus();
        return;
    }
    // Reached only once the typed text has matched the stored hash, so the text handed on is the
    // operator's real password.
    ProtectLegacyPassword(who, txtPwd->text());
    // reject() is empty in this class, so Esc and the window's close button leave the dialog open;
    // done() does not go through reject() and does close it.
    done(QDialog::Accepted);
}

frmsys_Login_ChangeUser::frmsys_Login_ChangeUser(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmsys_Login_ChangeUser"));
    QLineEdit *txtNum, *txtPwd;
    QPushButton* btnOk;
    buildLoginPanel(this, QStringLiteral("切换操作员..."),
                    {QStringLiteral("请以新的用户名和密码登陆即"), QStringLiteral("可完成操作员切换操作。")},
                    QStringLiteral("用户名&U："), txtNum, txtPwd, btnOk);
    txtNum->setText(GetCfgParaValue(QStringLiteral("LastOpNum")));
    // The name shown is the last operator's: the new one starts at it.
    txtNum->setFocus(Qt::OtherFocusReason);
    connect(btnOk, &QPushButton::clicked, this, &frmsys_Login_ChangeUser::btnOk_Click);
}

void frmsys_Login_ChangeUser::btnOk_Click()
{
    auto* txtNum = findChild<QLineEdit*>(QStringLiteral("txtNum"));
    auto* txtPwd = findChild<QLineEdit*>(QStringLiteral("txtPwd"));
    // Unlike the idle lock, this searches by the name as typed, so any registered operator can
    // take over.
    CzyLogin who = FindCzyByYhm(txtNum->text());
    QString msg;
    if (!who.found) msg = QStringLiteral("数据库中没有当前用户的注册信息。");
    else if (!VerifyCzyPassword(txtPwd->text(), who.hash)) msg = QStringLiteral("密码有误。");
    if (!msg.isEmpty()) {
        MsgBox(msg, vb::vbOKOnly, kTitle);
        // Back to the password, unless no name was typed at all.
        FocusUserUnlessNamed(*txtNum, *txtPwd);
        return;
    }
    ProtectLegacyPassword(who, txtPwd->text());
    // The switch takes effect only here, after the password check; a failed attempt has returned
    // above and leaves the current operator in place.
    CompleteLogin(txtNum->text(), who);
    // The panel takes the name from the record found, not the login name typed. Without a frame
    // only this display step is skipped.
    if (frmxt_MDI* frame = TheMdiFrame()) frame->SetPanelText(QStringLiteral("Czy"), QStringLiteral("操作员：") + who.name);
    done(QDialog::Accepted);
}

int frmxt_IdleSetting::MinutesFor(long seconds)
{
    // Rounding comes before the clamp: 90 seconds give 1.5 and show as 2, 150 give 2.5 and also
    // show as 2, 30 give 0.5, round to 0 and are raised to 1.
    const qint64 m = conv::CLngRound(static_cast<double>(seconds) / 60.0);
    return static_cast<int>(std::clamp<qint64>(m, 1, 15));
}

frmxt_IdleSetting::frmxt_IdleSetting(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmxt_IdleSetting"));
    MakeFixedDialog(this);
    setWindowTitle(QStringLiteral("闲置锁定设置"));
    auto* v = new QVBoxLayout(this);
    auto* chk = new QCheckBox(QStringLiteral("启用限制锁定系统功能。"), this);
    chk->setObjectName(QStringLiteral("chkIdleTimerEnabled"));
    chk->setChecked(pblnIdleTimerEnabled);
    v->addWidget(chk);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("连续不使用鼠标和键盘达到"), this));
    // A box of figures as every other: "1e3" is refused, not taken as 13.
    auto* minutes = new NumberBox(this, QStringLiteral("txtMinutes4Idle"));
    minutes->SetFormat(QStringLiteral("0"));
    // The same limits as in MinutesFor; change both together, or the box could be given a start
    // value outside its own range.
    minutes->SetMinValue(1);
    minutes->SetMaxValue(15);
    minutes->SetSpinStep(1);
    minutes->SetValue(MinutesFor(plngSeconds4Idle));
    RefuseScansIn(*minutes, QStringLiteral("分钟"));
    row->addWidget(minutes);
    row->addWidget(new QLabel(QStringLiteral("分钟，自动锁定系统。"), this));
    v->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* exit = new QPushButton(QStringLiteral("取消(&U)"), this);
    exit->setObjectName(QStringLiteral("btnExit"));
    buttons->addWidget(ok);
    buttons->addWidget(exit);
    v->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &frmxt_IdleSetting::btnOk_Click);
    connect(exit, &QPushButton::clicked, this, &frmxt_IdleSetting::btnExit_Click);
}

void frmxt_IdleSetting::btnOk_Click()
{
    if (RefuseUncheckedFigures(*this)) return;  // a figure typed and not read yet: read now
    // Each setting goes into its global first and is then stored from it. MDIForm_Load compares
    // the stored text with "True", so this spelling must stay in step with it.
    pblnIdleTimerEnabled = findChild<QCheckBox*>(QStringLiteral("chkIdleTimerEnabled"))->isChecked();
    SaveCfgParaValue(QStringLiteral("IdleTimerEnabled"), pblnIdleTimerEnabled ? QStringLiteral("True") : QStringLiteral("False"));
    // Stored in seconds, in whole minutes: 15 becomes 900. A setting of 30 seconds is shown as 1
    // minute, so OK stores 60 even if the box was not touched.
    plngSeconds4Idle = 60L * long(conv::CLngRound(findChild<NumberBox*>(QStringLiteral("txtMinutes4Idle"))->Value()));
    SaveCfgParaValue(QStringLiteral("Seconds4Idle"), QString::number(plngSeconds4Idle));
    if (frmxt_MDI* frame = TheMdiFrame()) {
        // The running timer gets the new time before it is switched on or off, the order
        // MDIForm_Load uses too, so the change applies without a restart.
        frame->IdleTimer1()->SetSecondsForIdle(plngSeconds4Idle);
        frame->IdleTimer1()->SetEnabled(pblnIdleTimerEnabled);
    }
    done(QDialog::Accepted);
}

// Nothing to undo: the globals and the stored values are written only in btnOk_Click.
void frmxt_IdleSetting::btnExit_Click() { done(QDialog::Rejected); }
