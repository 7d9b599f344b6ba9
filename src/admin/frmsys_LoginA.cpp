#include "frmsys_LoginA.h"
#include "data/dal.h"
#include "data/globals.h"
#include "frmsys_Settings.h"
#include "loginchecks.h"
#include "forms/modal.h"
#include "platform/msgbox.h"
#include "platform/widgets.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kTitle = QStringLiteral("提示信息");

QLabel* named(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}
} // namespace

frmsys_LoginA::frmsys_LoginA(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmsys_LoginA"));
    MakeFixedDialog(this);
    setWindowTitle(ProgramCaption());

    auto* outer = new QHBoxLayout(this);
    outer->addWidget(MakeLoginLeftPicture(this));
    auto* right = new QVBoxLayout;
    outer->addLayout(right);
    auto* title = new QLabel(QStringLiteral("登录系统"), this);
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 8);
    f.setBold(true);
    title->setFont(f);
    right->addWidget(title);
    right->addWidget(new QLabel(QStringLiteral("说  明：如需更改“模式”等设置，"), this));
    right->addWidget(new QLabel(QStringLiteral("请点击“选项”按钮。"), this));

    auto* grid = new QGridLayout;
    right->addLayout(grid);
    grid->addWidget(new QLabel(QStringLiteral("模  式："), this), 0, 0);
    grid->addWidget(named(QStringLiteral("lblArchitecture"), QString(), this), 0, 1);
    grid->addWidget(named(QStringLiteral("lblServerLable"), QStringLiteral("服务器："), this), 1, 0);
    grid->addWidget(named(QStringLiteral("lblServer"), QString(), this), 1, 1);
    grid->addWidget(named(QStringLiteral("lblDbLable"), QStringLiteral("数据库："), this), 2, 0);
    grid->addWidget(named(QStringLiteral("lblDbName"), QString(), this), 2, 1);
    auto* txtNum = new QLineEdit(this);
    txtNum->setObjectName(QStringLiteral("txtNum"));
    auto* lNum = new QLabel(QStringLiteral("用户名&U："), this);
    lNum->setBuddy(txtNum);
    grid->addWidget(lNum, 3, 0);
    grid->addWidget(txtNum, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("(初始用户名是 Admin)"), this), 3, 2);
    auto* txtPwd = new QLineEdit(this);
    txtPwd->setObjectName(QStringLiteral("txtPwd"));
    txtPwd->setEchoMode(QLineEdit::Password);
    auto* lPwd = new QLabel(QStringLiteral("密  码&P："), this);
    lPwd->setBuddy(txtPwd);
    grid->addWidget(lPwd, 4, 0);
    grid->addWidget(txtPwd, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("(初始密码是空的)"), this), 4, 2);

    auto* buttons = new QHBoxLayout;
    right->addLayout(buttons);
    buttons->addStretch();
    const std::pair<const char*, const char*> defs[] = {{"btnOk", "确定(&E)"}, {"btnOption", "选项(&O)"}, {"btnExit", "退出(&U)"}};
    for (const auto& d : defs) {
        auto* b = new QPushButton(QString::fromUtf8(d.second), this);
        b->setObjectName(QString::fromLatin1(d.first));
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* ok = findChild<QPushButton*>(QStringLiteral("btnOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &frmsys_LoginA::btnOk_Click);
    connect(findChild<QPushButton*>(QStringLiteral("btnOption")), &QPushButton::clicked, this, &frmsys_LoginA::btnOption_Click);
    connect(findChild<QPushButton*>(QStringLiteral("btnExit")), &QPushButton::clicked, this, &frmsys_LoginA::btnExit_Click);

    txtNum->setText(GetCfgParaValue(QStringLiteral("LastOpNum")));
    SelectAllOnFocus(*txtNum);
    RefreshModeLabels();
    // A workstation's first login has no name to keep: the clerk types it first.
    FocusUserUnlessNamed(*txtNum, *txtPwd);
}

void frmsys_LoginA::RefreshModeLabels()
{
    findChild<QLabel*>(QStringLiteral("lblServer"))->setText(pstrServer);
    findChild<QLabel*>(QStringLiteral("lblDbName"))->setText(pstrSqlDbName);
    auto* arch = findChild<QLabel*>(QStringLiteral("lblArchitecture"));
    if (plngArchitecture == 0) arch->setText(QStringLiteral("单机模式"));
    else if (plngArchitecture == 1) arch->setText(QStringLiteral("网络模式"));
    const bool lan = plngArchitecture == 1;
    for (const char* n : {"lblServer", "lblServerLable", "lblDbName", "lblDbLable"})
        findChild<QLabel*>(QString::fromLatin1(n))->setVisible(lan);
}

bool frmsys_LoginA::connectMainDb()
{
    if (plngArchitecture == 0) {
        if (!PcNumIsUsable(plngPcNum)) {
            MsgBox(PcNumRefusalMessage(QStringLiteral("选项")), vb::vbOKOnly, kTitle);
            return false;
        }
        return Connect2MainMdb();
    }
    if (plngArchitecture == 1) {
        if (pstrSqlDbName.isEmpty() || pstrServer.isEmpty() || plngPcNum == 0) {
            MsgBox(QStringLiteral("你选择了网络模式，该模式要求“服务器”、“数据库”和“本机机号”都不能为空，") +
                       QStringLiteral("程序发现至少有一项是空的，请先点击“选项”按钮进行设置。"),
                   vb::vbOKOnly, kTitle);
            return false;
        }
        if (!PcNumIsUsable(plngPcNum)) {
            MsgBox(PcNumRefusalMessage(QStringLiteral("选项")), vb::vbOKOnly, kTitle);
            return false;
        }
        return Connect2MainSqldb(true, ConnectFor::Login);
    }
    MsgBox(QStringLiteral("当前模式既不是“单机模式”也不是“网络模式”，请先点击“选项”按钮进行设置。"), vb::vbOKOnly, kTitle);
    return false;
}

void frmsys_LoginA::btnOk_Click()
{
    mblnLoginSucceed = false;
    if (!connectMainDb()) return;
    if (!CheckMainDbVersion()) return;
    // A number whose ids another workstation makes (or has made) in this database
    // would make the same ids: refused before anyone logs in.
    if (QString why; !PcNumIsFree(plngPcNum, QStringLiteral("选项"), why)) {
        if (!why.isEmpty()) MsgBox(why, vb::vbOKOnly, kTitle);
        return;
    }
    auto* txtNum = findChild<QLineEdit*>(QStringLiteral("txtNum"));
    auto* txtPwd = findChild<QLineEdit*>(QStringLiteral("txtPwd"));
    CzyLogin who;
    const OperatorCheck checked = CheckOperator(txtNum->text(), txtPwd->text(), who);
    if (checked == OperatorCheck::Unread) return;
    if (checked == OperatorCheck::Refused) {
        MsgBox(QStringLiteral("密码有误，请检查或和管理员联系。"), vb::vbOKOnly, kTitle);
        txtNum->setFocus();
        return;
    }
    CompleteLogin(txtNum->text(), who);
    mblnLoginSucceed = true;
    hide();
    done(QDialog::Accepted);
}

void frmsys_LoginA::btnOption_Click()
{
    frmsys_Setting dlg(this);
    ShowModal(dlg);
    if (dlg.blnConnectSucceed) RefreshModeLabels();
}

void frmsys_LoginA::btnExit_Click()
{
    mblnLoginSucceed = false;
    done(QDialog::Rejected);
}
