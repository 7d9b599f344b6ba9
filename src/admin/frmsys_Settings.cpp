/*
 * Chooses between a local database file and a network server, sets the workstation number, and
 * offers upkeep of the local file. The constructor fills the boxes from the globals, and the two
 * option handlers decide which half of the window can be used. btnOk_Click tests everything first
 * and only then changes the globals and the stored settings, so a refused choice leaves the
 * running program as it was. Widgets are found again by object name, not kept in members. The
 * second, smaller window sets the number alone, checked against one entry of the database list.
 */
#include "frmsys_Settings.h"
#include "data/connecttest.h"
#include "data/dal.h"
#include "data/globals.h"
#include "cleardata.h"
#include "dblistactions.h"
#include "frmsys_MdbUpdate.h"
#include "frmsys_NetDbSetting.h"
#include "loginchecks.h"
#include "forms/modal.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "data/loginmode.h"
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
const QString kTitle = QStringLiteral("提示信息");

// Ties the wait cursor to a scope. Qt keeps override cursors on a stack, so each set needs its
// restore, and the destructor supplies it on every early return of the OK handlers.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The object name is what the handlers pass to findChild, so renaming a widget means renaming it
// in those look-ups as well.
template <typename T>
T* make(QWidget* parent, const char* name)
{
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QPushButton* button(QWidget* parent, const char* name, const char* text)
{
    auto* b = make<QPushButton>(parent, name);
    b->setText(QString::fromUtf8(text));
    // Qt makes push buttons in a dialog auto-default, and Enter could then press whichever has the
    // focus or comes first. With that off, Enter goes to btnOk, the one button set as default.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* lineEdit(QWidget* parent, const char* name, bool masked)
{
    auto* e = make<QLineEdit>(parent, name);
    e->setMaxLength(200);
    if (masked) e->setEchoMode(QLineEdit::Password);
    return e;
}

// Gives -1 for an empty selection, which can't be mistaken for a value since login modes start at
// 0 and workstation numbers at 1.
long selectedData(QComboBox* cbo) { return cbo->currentIndex() < 0 ? -1 : cbo->currentData().toInt(); }

// Why the list of numbers skips 10, 20, 30 ...: told beside the list, since a clerk who
// looks for the number 10 finds nothing there and would otherwise not know why.
QLabel* pcNumListNote(QWidget* parent)
{
    auto* l = new QLabel(QStringLiteral("列表中没有10的倍数（10、20、30……）：这样的机号\n"
                                        "与它的十分之一（如10与1、250与25）生成的编号相同，\n"
                                        "会造成编号重复。"),
                         parent);
    l->setObjectName(QStringLiteral("lblPcNumListNote"));
    return l;
}
} // namespace

void FillPcNumList(QComboBox* cbo)
{
    cbo->clear();
    // With a maximum of 25 the list holds 23 entries, 1 to 9, 11 to 19 and 21 to 25. The number
    // therefore travels as item data, because position and number drift apart: 11 sits at index 9.
    for (long n = 1; n <= plngMaxPcNum; ++n)
        if (n % 10 != 0) cbo->addItem(QString::number(n), static_cast<int>(n));
    // findData returns -1 for a number that isn't listed, such as 10, and index -1 clears the
    // selection, so the OK handlers ask for a number.
    cbo->setCurrentIndex(cbo->findData(static_cast<int>(plngPcNum)));
}

frmsys_Setting::frmsys_Setting(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmsys_Setting"));
    MakeFixedDialog(this);
    setWindowTitle(QStringLiteral("设置"));
    auto* v = new QVBoxLayout(this);

    v->addWidget(new QLabel(QStringLiteral("1、模式选择："), this));
    // Qt makes radio buttons with the same parent exclude one another. These two sit on the window
    // and the two clearing options on inner, so each pair switches by itself.
    auto* single = make<QRadioButton>(this, "optArchitectureSingle");
    single->setText(QStringLiteral("单机模式(&G)"));
    auto* lan = make<QRadioButton>(this, "optArchitectureLan");
    lan->setText(QStringLiteral("网络模式(&W)"));

    auto* localFrame = new QGroupBox(this);
    localFrame->setObjectName(QStringLiteral("fraLocal"));
    auto* lg = new QGridLayout(localFrame);
    auto* rtb = make<QTextEdit>(localFrame, "rtbMdbFile");
    rtb->setReadOnly(true);
    rtb->setFixedHeight(48);
    lg->addWidget(new QLabel(QStringLiteral("数据库(&D)："), localFrame), 0, 0);
    lg->addWidget(rtb, 0, 1, 1, 3);
    auto* bak = button(localFrame, "btnBackup", "备份(&B)");
    bak->setToolTip(QStringLiteral("对左方的数据库进行备份。"));
    auto* upd = button(localFrame, "btnUpdateMdb", "升级(&S)");
    upd->setToolTip(QStringLiteral("能把旧版本单机数据库升级到当前程序适用的版本。"));
    lg->addWidget(bak, 1, 1);
    lg->addWidget(upd, 1, 2);
    auto* inner = new QGroupBox(localFrame);
    auto* ig = new QGridLayout(inner);
    auto* clrYw = make<QRadioButton>(inner, "optClearYwdata");
    clrYw->setText(QStringLiteral("保留基础资料,清空所有业务单据数据。(&T)"));
    clrYw->setChecked(true);
    auto* clrAll = make<QRadioButton>(inner, "optClearAll");
    clrAll->setText(QStringLiteral("清空所有数据。(&A)"));
    ig->addWidget(clrYw, 0, 0);
    ig->addWidget(clrAll, 0, 1);
    ig->addWidget(button(inner, "btnClear", "清理(&N)"), 0, 2);
    ig->addWidget(new QLabel(QStringLiteral("请输入“Admin”的密码："), inner), 1, 0);
    ig->addWidget(lineEdit(inner, "txtAdminPwd", true), 1, 1);
    ig->addWidget(button(inner, "btnRestore", "恢复(&R)"), 1, 2);
    lg->addWidget(inner, 2, 0, 1, 4);

    auto* netFrame = new QGroupBox(this);
    netFrame->setObjectName(QStringLiteral("fraLan"));
    auto* ng = new QGridLayout(netFrame);
    ng->addWidget(new QLabel(QStringLiteral("服务器(&S)："), netFrame), 0, 0);
    ng->addWidget(lineEdit(netFrame, "txtServer", false), 0, 1);
    ng->addWidget(new QLabel(QStringLiteral("SA密码(&P)："), netFrame), 1, 0);
    ng->addWidget(lineEdit(netFrame, "txtPwd", true), 1, 1);
    ng->addWidget(new QLabel(QStringLiteral("验证方式(&V)："), netFrame), 2, 0);
    auto* mode = make<QComboBox>(netFrame, "cboSqlServerLoginMode");
    for (int m = 0; m <= 2; ++m) mode->addItem(GetSqlLoginModeCaption(m), m);
    ng->addWidget(mode, 2, 1);
    ng->addWidget(new QLabel(QStringLiteral("数据库(&D)："), netFrame), 3, 0);
    ng->addWidget(lineEdit(netFrame, "txtDbName", false), 3, 1);

    v->addWidget(single);
    v->addWidget(localFrame);
    v->addWidget(lan);
    v->addWidget(netFrame);

    v->addWidget(new QLabel(QStringLiteral("2、本机机号(&N)："), this));
    auto* pc = make<QComboBox>(this, "cboPcNum");
    v->addWidget(pc);
    v->addWidget(pcNumListNote(this));
    auto* note = new QLabel(QStringLiteral("注意：请确保贵公司内部运行本系统的每台电脑机号互不相同！"), this);
    note->setStyleSheet(QStringLiteral("color: red"));
    v->addWidget(note);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = button(this, "btnOk", "确定(&O)");
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(button(this, "btnExit", "取消(&U)"));
    v->addLayout(buttons);


    connect(single, &QRadioButton::clicked, this, &frmsys_Setting::optArchitectureSingle_Click);
    connect(lan, &QRadioButton::clicked, this, &frmsys_Setting::optArchitectureLan_Click);
    connect(ok, &QPushButton::clicked, this, &frmsys_Setting::btnOk_Click);
    connect(findChild<QPushButton*>(QStringLiteral("btnExit")), &QPushButton::clicked, this, &frmsys_Setting::btnExit_Click);
    connect(bak, &QPushButton::clicked, this, &frmsys_Setting::btnBackup_Click);
    connect(findChild<QPushButton*>(QStringLiteral("btnRestore")), &QPushButton::clicked, this, &frmsys_Setting::btnRestore_Click);
    connect(findChild<QPushButton*>(QStringLiteral("btnClear")), &QPushButton::clicked, this, &frmsys_Setting::btnClear_Click);
    connect(upd, &QPushButton::clicked, this, &frmsys_Setting::btnUpdateMdb_Click);

    findChild<QLineEdit*>(QStringLiteral("txtServer"))->setText(pstrServer);
    findChild<QLineEdit*>(QStringLiteral("txtPwd"))->setText(pstrSaPwd);
    findChild<QLineEdit*>(QStringLiteral("txtDbName"))->setText(pstrSqlDbName);
    FillPcNumList(pc);
    mode->setCurrentIndex(mode->findData(static_cast<int>(penmSqlLoginMode)));
    // setChecked doesn't emit clicked, so the handler is called by hand to enable the right half.
    // Any other value leaves both options unticked and the boxes of both halves enabled.
    if (plngArchitecture == 0) {
        single->setChecked(true);
        optArchitectureSingle_Click();
    } else if (plngArchitecture == 1) {
        lan->setChecked(true);
        optArchitectureLan_Click();
    }
    rtb->setPlainText(pstrMainMdbFilePath);
}

// Puts the network boxes back to the settings in force, dropping whatever was typed but not
// confirmed. A login mode outside the list clears the selection.
void frmsys_Setting::resetNetworkBoxes()
{
    findChild<QLineEdit*>(QStringLiteral("txtServer"))->setText(pstrServer);
    findChild<QLineEdit*>(QStringLiteral("txtPwd"))->setText(pstrSaPwd);
    findChild<QLineEdit*>(QStringLiteral("txtDbName"))->setText(pstrSqlDbName);
    auto* mode = findChild<QComboBox*>(QStringLiteral("cboSqlServerLoginMode"));
    mode->setCurrentIndex(mode->findData(static_cast<int>(penmSqlLoginMode)));
}

void frmsys_Setting::setLocalControlsEnabled(bool on)
{
    // One flag drives both halves in opposite directions, so they are never usable together once a
    // mode is picked. findChild searches nested children, which is why controls inside the group
    // boxes are reached from here.
    for (const char* n : {"txtServer", "txtPwd", "cboSqlServerLoginMode", "txtDbName"}) findChild<QWidget*>(QString::fromLatin1(n))->setEnabled(!on);
    for (const char* n : {"rtbMdbFile", "btnBackup", "btnRestore", "txtAdminPwd", "btnUpdateMdb", "btnClear", "optClearYwdata", "optClearAll"})
        findChild<QWidget*>(QString::fromLatin1(n))->setEnabled(on);
}

void frmsys_Setting::optArchitectureSingle_Click()
{
    // Local mode discards unsaved network entries before locking their boxes, so the greyed boxes
    // show the values in force.
    resetNetworkBoxes();
    setLocalControlsEnabled(true);
}

// The boxes keep what they hold: the values in force after a spell in local mode, or what has been
// typed so far.
void frmsys_Setting::optArchitectureLan_Click() { setLocalControlsEnabled(false); }

void frmsys_Setting::btnOk_Click()
{
    WaitCursor wait;
    auto* pc = findChild<QComboBox*>(QStringLiteral("cboPcNum"));
    if (pc->currentIndex() < 0) {
        MsgBox(QStringLiteral("请为本机指定一个机号。"), vb::vbCritical | vb::vbOKOnly, kTitle);
        return;
    }
    const long pcNum = selectedData(pc);
    QString why;
    if (findChild<QRadioButton*>(QStringLiteral("optArchitectureSingle"))->isChecked()) {
        if (!PcNumIsFreeInFile(pstrMainMdbFilePath, pcNum, why)) {
            if (!why.isEmpty()) MsgBox(why, vb::vbCritical | vb::vbOKOnly, kTitle);
            return;
        }
        plngPcNum = pcNum;
        plngArchitecture = 0;
        SaveCfgParaValue(QStringLiteral("PcNum"), QString::number(plngPcNum));
        SaveCfgParaValue(QStringLiteral("Architecture"), QStringLiteral("0"));
        blnConnectSucceed = true;
        done(QDialog::Accepted);
        return;
    }
    const QString server = findChild<QLineEdit*>(QStringLiteral("txtServer"))->text();
    const QString pwd = findChild<QLineEdit*>(QStringLiteral("txtPwd"))->text();
    const QString db = findChild<QLineEdit*>(QStringLiteral("txtDbName"))->text();
    const long mode = selectedData(findChild<QComboBox*>(QStringLiteral("cboSqlServerLoginMode")));
    // Blanks alone count as empty. The password isn't part of this condition, so an empty one goes
    // on to the connection test.
    if (server.trimmed().isEmpty() || db.trimmed().isEmpty() || mode < 0) {
        MsgBox(QStringLiteral("你选择了网络模式，该模式要求“服务器”、“数据库”和“验证方式”都不能为空，程序发现至少有一项是空的，请逐一检查并修正后重试。"),
               vb::vbCritical | vb::vbOKOnly, kTitle);
        return;
    }
    // The connection comes first, because the number check that follows has to look into the same
    // database. A failed test is explained by ShowConnectTestMessage and changes no setting.
    const long result = TestConnect2MainDB(server, pwd, db, mode);
    if (result != kConnectPossible) {
        ShowConnectTestMessage(result, server, db);
        return;
    }
    if (!PcNumIsFreeOnServer(server, pwd, db, mode, pcNum, why)) {
        if (!why.isEmpty()) MsgBox(why, vb::vbCritical | vb::vbOKOnly, kTitle);
        return;
    }
    pstrServer = server;
    pstrSaPwd = pwd;
    pstrSqlDbName = db;
    plngPcNum = pcNum;
    plngArchitecture = 1;
    penmSqlLoginMode = mode;
    SaveCfgParaValue(QStringLiteral("Server"), server);
    SaveCfgParaValue(QStringLiteral("Pwd"), pwd);
    SaveCfgParaValue(QStringLiteral("DbName"), db);
    SaveCfgParaValue(QStringLiteral("PcNum"), QString::number(pcNum));
    SaveCfgParaValue(QStringLiteral("SqlServerLoginMode"), QString::number(mode));
    SaveCfgParaValue(QStringLiteral("Architecture"), QStringLiteral("1"));
    blnConnectSucceed = true;
    done(QDialog::Accepted);
}

void frmsys_Setting::btnExit_Click()
{
    blnConnectSucceed = false;
    // reject() is overridden to land here, so calling it would recurse without end; done closes
    // the window directly with the rejected result.
    done(QDialog::Rejected);
}

void frmsys_Setting::btnBackup_Click()
{
    CommonDialog dlgDialog(this);
    BackupMainMdb(dlgDialog);
}

void frmsys_Setting::btnRestore_Click()
{
    if (!CheckAdminPwd(findChild<QLineEdit*>(QStringLiteral("txtAdminPwd"))->text())) {
        MsgBox(AdminPwdRefusalMessage(), vb::vbOKOnly, kTitle);
        return;
    }
    RestoreMainMdb(this);
}

void frmsys_Setting::btnClear_Click()
{
    // The two options exclude each other, so reading optClearAll is enough: false stands for
    // keeping the master data. The password goes along as typed.
    ClearLocalMainMdb(findChild<QRadioButton*>(QStringLiteral("optClearAll"))->isChecked(),
                      findChild<QLineEdit*>(QStringLiteral("txtAdminPwd"))->text());
}

// The leading :: picks the free function; without it the member would call itself.
bool frmsys_Setting::ClearMdbKeepYwdata() { return ::ClearMdbKeepYwdata(); }

void frmsys_Setting::btnUpdateMdb_Click()
{
    frmsys_MdbUpdate wizard(this);
    // The wizard takes over the path shown here, and must have it before ShowModal hands it
    // control.
    wizard.txtMdbFile->setPlainText(findChild<QTextEdit*>(QStringLiteral("rtbMdbFile"))->toPlainText());
    ShowModal(wizard);
}

frmsys_PcNum::frmsys_PcNum(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmsys_PcNum"));
    MakeFixedDialog(this);
    setWindowTitle(QStringLiteral("本机机号设置"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("本机机号(&N)："), this));
    auto* pc = make<QComboBox>(this, "cboPcNum");
    v->addWidget(pc);
    v->addWidget(pcNumListNote(this));
    for (const char* s : {"注意：请确保贵公司内部运行本系统", "的每台电脑机号互不相同！"}) {
        auto* l = new QLabel(QString::fromUtf8(s), this);
        l->setStyleSheet(QStringLiteral("color: red"));
        v->addWidget(l);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = button(this, "btnOk", "确定(&O)");
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(button(this, "btnExit", "取消(&U)"));
    v->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &frmsys_PcNum::btnOk_Click);
    connect(findChild<QPushButton*>(QStringLiteral("btnExit")), &QPushButton::clicked, this, &frmsys_PcNum::btnExit_Click);
    FillPcNumList(pc);
}

void frmsys_PcNum::btnOk_Click()
{
    WaitCursor wait;
    auto* pc = findChild<QComboBox*>(QStringLiteral("cboPcNum"));
    if (pc->currentIndex() < 0) {
        MsgBox(QStringLiteral("请为本机指定一个机号。"), vb::vbCritical | vb::vbOKOnly, kTitle);
        return;
    }
    const long pcNum = selectedData(pc);
    // mlngDbId is read only now, so the caller has to set it after construction and before the
    // window is confirmed. A refused number leaves plngPcNum and the stored one unchanged.
    if (QString why; !PcNumIsFreeInListEntry(mlngDbId, pcNum, why)) {
        if (!why.isEmpty()) MsgBox(why, vb::vbCritical | vb::vbOKOnly, kTitle);
        return;
    }
    plngPcNum = pcNum;
    SaveCfgParaValue(QStringLiteral("PcNum"), QString::number(plngPcNum));
    done(QDialog::Accepted);
}

// Closes through done for the same reason as in the larger window: reject() is overridden to call
// this method.
void frmsys_PcNum::btnExit_Click() { done(QDialog::Rejected); }
