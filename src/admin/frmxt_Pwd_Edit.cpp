#include "frmxt_Pwd_Edit.h"
#include "forms/modal.h"
#include "settingsui.h"
#include "data/serverloss.h"
#include "data/commitoutcome.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/widgets.h"
#include "records/password.h"
#include "records/writer.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
[[maybe_unused]] const bool kPwdEditRegistered = TVRN_REGISTER_FORM(frmxt_Pwd_Edit);

// The password a new database gives its administrator: the template's Admin has none.
const QString kInitialAdminPassword;

const QString kPwdTitle = QStringLiteral("提示信息");

// The operator of a user name, looked up as at login (the database's own rules for
// letter case); the name is bound, never part of the statement's text.
RecordsetPtr pwdEditCzyOfUser(const QString& strUser)
{
    return GetRecordSetFromMainDBBound(QStringLiteral("select CzyId, CzyMm from TCzy where CzyYhm=?"), {strUser.trimmed()});
}
} // namespace

frmxt_Pwd_Edit::frmxt_Pwd_Edit(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("修改个人密码"));
    MakeFixedDialog(this);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 10);
    v->addWidget(MakeTitleBanner(this, QStringLiteral("修改个人密码")));
    auto* g = new QGridLayout;
    g->setContentsMargins(30, 10, 30, 4);
    v->addLayout(g);
    const struct {
        const char* name;
        const char* label;
        bool masked;
    } boxes[] = {{"txtUser", "用户名", false}, {"txtPwdOld", "旧密码", true}, {"txtPwdNew", "新密码", true}, {"txtPwdAgain", "再确认", true}};
    int row = 0;
    for (const auto& b : boxes) {
        auto* t = new TextBox(this, QString::fromLatin1(b.name));
        t->SetMaxLength(50);
        if (b.masked) t->SetPasswordChar(QStringLiteral("*"));
        t->setMinimumWidth(180);
        auto* l = new QLabel(QString::fromUtf8(b.label), this);
        l->setBuddy(t);
        g->addWidget(l, row, 0);
        g->addWidget(t, row, 1);
        ++row;
    }
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(30, 8, 30, 0);
    buttons->addStretch();
    auto* btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnOk->setToolTip(QStringLiteral("管理员用户名：admin  初始密码：") + kInitialAdminPassword);
    auto* btnExit = new QPushButton(QStringLiteral("取消"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    buttons->addWidget(btnOk);
    buttons->addWidget(btnExit);
    v->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, &frmxt_Pwd_Edit::btnOk_Click);
    connect(btnExit, &QPushButton::clicked, this, &frmxt_Pwd_Edit::btnExit_Click);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

bool frmxt_Pwd_Edit::canPass(const QString& strUser, const QString& strPwd)
{
    RecordsetPtr rs = pwdEditCzyOfUser(strUser);
    if (!rs || rs->RecordCount() == 0) return false;
    rs->MoveFirst();
    return VerifyCzyPassword(strPwd, conv::ToText(rs->Fields(QStringLiteral("CzyMm")).Value()));
}

bool frmxt_Pwd_Edit::UpdatePwd(const QString& strUser, const QString& strPwd, const QString& strPwdNew)
{
    Q_UNUSED(strPwd);
    RecordsetPtr rs = pwdEditCzyOfUser(strUser);
    if (!rs || rs->RecordCount() == 0) return false;
    rs->MoveFirst();
    const QString id = conv::NumText(conv::ToDouble(rs->Fields(QStringLiteral("CzyId")).Value()));
    QString hash;
    try {
        hash = HashCzyPassword(strPwdNew);  // trims and upper-cases, with a fresh salt
    } catch (const VbError& e) {
        MsgBox(e.Description(), vb::vbCritical | vb::vbOKOnly, kPwdTitle);
        return false;
    }
    MainTransaction trans;
    if (!trans.Active()) return false;
    try {
        // An operator deleted at another workstation since the old password was checked.
        UpdateRowOrRefuse(QStringLiteral("update TCzy set CzyMm=? where CzyId=") + id, {hash}, QStringLiteral("UpdatePwd"),
                          QStringLiteral("操作员"));
    } catch (...) {
        ReportFailureInHandler(QStringLiteral("frmxt_Pwd_Edit"), QStringLiteral("UpdatePwd"));
        return false;
    }
    CommitOutcomeWatch watch([&] {
        return WriteLookUp{QStringLiteral("select count(*) from TCzy where CzyId=") + id + QStringLiteral(" and CzyMm=?"), {hash},
                           QStringLiteral("操作员“") + strUser + QStringLiteral("”的密码"), QStringLiteral("修改"),
                           QStringLiteral("登录窗口（用新密码登录一次）")};
    });
    return trans.Commit();
}

void frmxt_Pwd_Edit::btnOk_Click()
{
    auto text = [this](const char* name) { return findChild<TextBox*>(QString::fromLatin1(name))->Text(); };
    if (text("txtPwdNew").trimmed() != text("txtPwdAgain").trimmed()) {
        MsgBox(QStringLiteral("请注意:\r\n     前后两次输入的新密码不一致;"), vb::vbOKOnly, kPwdTitle);
        return;
    }
    // The check of the old password and the write are one operation: a server lost on
    // the way is told once, and a check it cut short is no wrong password.
    MainDbOperation operation;
    if (!canPass(text("txtUser"), text("txtPwdOld"))) {
        if (!ServerLossTold()) MsgBox(QStringLiteral("旧密码不正确。"), vb::vbOKOnly, kPwdTitle);
        return;
    }
    // A failed write has been reported; the window stays open and nothing changed.
    if (!UpdatePwd(text("txtUser"), text("txtPwdOld"), text("txtPwdNew"))) return;
    MsgBox(QStringLiteral("成功修改密码。"), vb::vbOKOnly, kPwdTitle);
    accept();
}

void frmxt_Pwd_Edit::btnExit_Click() { QDialog::reject(); }
