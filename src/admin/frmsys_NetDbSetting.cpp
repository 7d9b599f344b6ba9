/*
 * Edits one network database entry and lets it into the settings only after a test connection has
 * worked. The constructor fills the fields for a new entry; a caller that wants to edit sets
 * mlngDbId and then calls Init, which loads the stored values over them. btnOk_Click checks the
 * fields, runs the test, passes a failure to ShowConnectTestMessage, and otherwise stores the
 * values under keys built from the entry number. The result is left in the members and in
 * mblnConnectSucceed.
 */
#include "frmsys_NetDbSetting.h"
#include "platform/formkeys.h"
#include "data/connecttest.h"
#include "data/dal.h"
#include "data/globals.h"
#include "data/loginmode.h"
#include "forms/modal.h"
#include "platform/msgbox.h"
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kNetTitle = QStringLiteral("提示信息");

// Shows the wait cursor for the lifetime of the object. Qt keeps override cursors on a stack, so
// each set needs its restore; the destructor gives it on the early returns and on exceptions too.
struct NetWaitCursor {
    NetWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~NetWaitCursor() { QApplication::restoreOverrideCursor(); }
};

QLineEdit* netEntryBox(QWidget* parent, const char* name, bool masked = false)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // Anything beyond 200 characters is cut, whether it is typed or set by code.
    e->setMaxLength(200);
    if (masked) {
        e->setEchoMode(QLineEdit::Password);
        e->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // every character shown as "*"
    }
    return e;
}

// Builds the settings key of one field of an entry: n = 3 and "Server" give "Db3_Server". Init and
// btnOk_Click must both go through it, or an entry would be read from other keys than it was
// written to.
QString netEntryKey(long n, const char* field) { return QStringLiteral("Db%1_").arg(n) + QString::fromLatin1(field); }
} // namespace

// Turns the result code of a connection test into the message for the user. Server and database
// serve only to fill in the texts; the password isn't passed in and so can't appear in one.
void ShowConnectTestMessage(long result, const QString& server, const QString& database)
{
    const int style = vb::vbCritical | vb::vbOKOnly;
    switch (result) {
    case kConnectServerNotFound:
        MsgBox(ServerNotFoundMessage(server), style, kNetTitle);
        return;
    case kConnectLoginRefused:
        MsgBox(QStringLiteral("    服务器“") + server + QStringLiteral("”访问成功，但是由于SA密码不正确被拒绝登录，请检查SA密码设置是否正确。") +
                   QStringLiteral("\r\n") +
                   QStringLiteral("如果您输入的SA密码无误，那么请尝试换用另外的验证方式，如果三种验证方式都弹出本错误，那么请你联系我们。"),
               style, kNetTitle);
        return;
    case kConnectDatabaseMissing:
        MsgBox(QStringLiteral("服务器“") + server + QStringLiteral("”登录成功，但是服务器上并没有数据库“") + database +
                   QStringLiteral("”，请检查数据库名称是否正确。"),
               style, kNetTitle);
        return;
    case kConnectRefusedByServer:
        MsgBox(ServerRefusalMessage(server), style, kNetTitle);
        return;
    case kConnectNoDatabase:
        MsgBox(NoDatabaseToTestMessage(server), style, kNetTitle);
        return;
    case kConnectSessionRefused:
        MsgBox(SessionRefusalMessage(server), style, kNetTitle);
        return;
    case kConnectNotPostgreSQL:
        MsgBox(NotPostgreSqlMessage(server), style, kNetTitle);
        return;
    case kConnectBrokenOff:
        MsgBox(BrokenOffMessage(server), style, kNetTitle);
        return;
    case kConnectOtherFailure:
        MsgBox(QStringLiteral("连接服务器时发现未知错误，请检查相关设置是否正确。"), style, kNetTitle);
        return;
    // Success and codes without a case of their own show nothing, so the caller has to test for
    // kConnectPossible itself.
    default:
        return;
    }
}

// Builds the form and presets it for a new entry. m_editing is not touched here; Init is what
// switches to editing.
frmsys_NetDbSetting::frmsys_NetDbSetting(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmsys_NetDbSetting"));
    MakeFixedDialog(this);
    setWindowTitle(QStringLiteral("网络版数据库连接设置"));
    auto* v = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    // The boxes must exist before the loop below, whose list copies the pointers.
    txtDbKey = netEntryBox(this, "txtDbKey");
    txtDbNote = netEntryBox(this, "txtDbNote");
    int row = 0;
    // Each entry takes two grid rows, the box and its grey hint beneath: rows 0 and 1 for the
    // code, 2 and 3 for the remark. That is why row is raised twice in a pass.
    for (const auto& [label, box, hintText] :
         {std::tuple{"数据库代号(&S)：", txtDbKey, "(输入一个简要的代号，有助于你区分不同的数据库)"},
          std::tuple{"数据库说明(&P)：", txtDbNote, "(在这输入该数据库的详细说明,比如它的用途等)"}}) {
        auto* l = new QLabel(QString::fromUtf8(label), this);
        l->setBuddy(box);
        top->addWidget(l, row, 0);
        top->addWidget(box, row++, 1);
        auto* h = new QLabel(QString::fromUtf8(hintText), this);
        h->setStyleSheet(QStringLiteral("color: gray"));
        top->addWidget(h, row++, 1);
    }
    top->setColumnMinimumWidth(1, 340);
    v->addLayout(top);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("fraConnect"));
    auto* g = new QGridLayout(frame);
    txtServer = netEntryBox(frame, "txtServer");
    txtPwd = netEntryBox(frame, "txtPwd", true);
    cboSqlServerLoginMode = new QComboBox(frame);
    cboSqlServerLoginMode->setObjectName(QStringLiteral("cboSqlServerLoginMode"));
    // The mode is stored as item data next to its caption. Init finds the item and btnOk_Click
    // reads the mode by this data, so neither depends on the position in the list.
    for (int m = 0; m <= 2; ++m) cboSqlServerLoginMode->addItem(GetSqlLoginModeCaption(m), m);
    txtDbName = netEntryBox(frame, "txtDbName");
    row = 0;
    // The pair type is written out because the list mixes line edits and a combo box, which have
    // to meet as QWidget*.
    for (const auto& [label, w] : {std::pair<const char*, QWidget*>{"服务器(&S)：", txtServer},
                                   {"SA密码(&P)：", txtPwd},
                                   {"验证方式(&V)：", cboSqlServerLoginMode},
                                   {"数据库(&D)：", txtDbName}}) {
        auto* l = new QLabel(QString::fromUtf8(label), frame);
        l->setBuddy(w);
        // S and P name the server and its password here; the code and the remark
        // above, which carry the same letters in every database dialog, are one Tab
        // from where the window starts.
        if (w == txtServer || w == txtPwd) formkeys::TakesKeyFirst(*l);
        g->addWidget(l, row, 0);
        g->addWidget(w, row++, 1);
    }
    v->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    // Enter confirms the dialog. The cancel button gives up auto-default below, so it doesn't take
    // over that role when it has the focus.
    ok->setDefault(true);
    auto* quit = new QPushButton(QStringLiteral("取消(&U)"), this);
    quit->setObjectName(QStringLiteral("btnExit"));
    quit->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(quit);
    v->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &frmsys_NetDbSetting::btnOk_Click);
    connect(quit, &QPushButton::clicked, this, &frmsys_NetDbSetting::btnExit_Click);

    // A new entry starts from the workstation's own network settings, with no login
    // mode chosen.
    txtServer->setText(pstrServer);
    txtPwd->setText(pstrSaPwd);
    txtDbName->setText(pstrSqlDbName);
    // No selection makes btnOk_Click refuse until the user has picked a mode.
    cboSqlServerLoginMode->setCurrentIndex(-1);
}

// Loads the stored entry whose number is in mlngDbId, which must be set before the call. It also
// marks the dialog as editing, so that OK writes back under the same number instead of drawing a
// new one.
void frmsys_NetDbSetting::Init()
{
    m_editing = true;
    const long n = mlngDbId;
    txtDbKey->setText(GetCfgParaValue(netEntryKey(n, "DbKey")));
    txtDbNote->setText(GetCfgParaValue(netEntryKey(n, "DbNote")));
    txtServer->setText(GetCfgParaValue(netEntryKey(n, "Server")));
    txtPwd->setText(GetCfgParaValue(netEntryKey(n, "SaPassword")));
    txtDbName->setText(GetCfgParaValue(netEntryKey(n, "SqlDbName")));
    menmSqlLoginMode = ReadNumericSetting(GetCfgParaValue(netEntryKey(n, "SqlLoginMode")));
    // findData gives -1 for a mode that isn't in the list. A stored 5, for example, leaves the box
    // empty, and OK then asks for a choice.
    cboSqlServerLoginMode->setCurrentIndex(cboSqlServerLoginMode->findData(static_cast<int>(menmSqlLoginMode)));
}

// The order matters: check the fields, test the connection, then write. A refusal returns before
// the first write and leaves the dialog open with the input intact.
void frmsys_NetDbSetting::btnOk_Click()
{
    NetWaitCursor wait;
    const QString server = txtServer->text();
    const QString pwd = txtPwd->text();
    const QString db = txtDbName->text();
    // Blanks alone count as empty, but the texts are used and stored as typed, not trimmed.
    // Password, code and remark may be empty. The index check also protects the line that reads
    // the mode: without a selection toInt() would give 0, which is a valid mode.
    if (server.trimmed().isEmpty() || db.trimmed().isEmpty() || cboSqlServerLoginMode->currentIndex() < 0) {
        MsgBox(QStringLiteral("“服务器”、“数据库”和“验证方式”都不能为空，程序发现至少有一项是空的，请逐一检查并修正后重试。"),
               vb::vbCritical | vb::vbOKOnly, kNetTitle);
        return;
    }
    menmSqlLoginMode = cboSqlServerLoginMode->currentData().toInt();
    const long result = TestConnect2MainDB(server, pwd, db, menmSqlLoginMode);
    if (result != kConnectPossible) {
        ShowConnectTestMessage(result, server, db);
        return;
    }
    // Taken over only after the test has passed, so these members never hold values that failed
    // it.
    mstrDbKey = txtDbKey->text();
    mstrDbNote = txtDbNote->text();
    mstrServer = server;
    mstrSaPwd = pwd;
    mstrSqlDbName = db;
    // Only a new entry draws a number, records it under DbId and gets its DbType. Editing leaves
    // both as they are and rewrites just the fields below.
    if (!m_editing) {
        mlngDbId = GetNewDbId();
        SaveCfgParaWithTheValue(QStringLiteral("DbId"), QString::number(mlngDbId));
        SaveCfgParaValue(netEntryKey(mlngDbId, "DbType"), QStringLiteral("1"));
    }
    const long n = mlngDbId;
    SaveCfgParaValue(netEntryKey(n, "DbKey"), mstrDbKey);
    SaveCfgParaValue(netEntryKey(n, "DbNote"), mstrDbNote);
    SaveCfgParaValue(netEntryKey(n, "Server"), mstrServer);
    SaveCfgParaValue(netEntryKey(n, "SaPassword"), mstrSaPwd);  // sealed by the store routine
    SaveCfgParaValue(netEntryKey(n, "SqlLoginMode"), QString::number(menmSqlLoginMode));
    SaveCfgParaValue(netEntryKey(n, "SqlDbName"), mstrSqlDbName);
    MsgBox(QStringLiteral("成功附加！"), vb::vbInformation | vb::vbOKOnly, kNetTitle);
    // Set before done(), so a caller that reads the flag after exec() returns finds it in
    // agreement with the dialog result.
    mblnConnectSucceed = true;
    done(QDialog::Accepted);
}

// Clears the flag as well as returning Rejected, so both ways of asking for the outcome give the
// same answer. Nothing is written to the settings.
void frmsys_NetDbSetting::btnExit_Click()
{
    mblnConnectSucceed = false;
    done(QDialog::Rejected);
}
