/*
 * Builds the upgrade wizard and carries a chosen file through it. Control only moves forward
 * through the tab index, from note to file to password to upgrade, and no button leads back.
 * Browsing puts a checked path into a read-only box, and the change of that box refreshes its
 * version label. btnCheckPwd_Click then copies path and version to the last page, and
 * btnDoUpdate_Click works from that copy. The two radio buttons decide which path box counts and
 * whether the file is renamed at the end. Version refusals share checkBrowsedFile, so browsing,
 * page change and upgrade judge a file by the same rules.
 */
#include "frmsys_MdbUpdate.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "data/globals.h"
#include "data/mainmdbfile.h"
#include "forms/modal.h"
#include "platform/commondialog.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "records/password.h"
#include "records/upgrade.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
const QString kUpdTitle = QStringLiteral("提示信息");
// Icon and button flags joined in one value, as MsgBox takes them in a single argument.
constexpr int kUpdCritical = vb::vbCritical | vb::vbOKOnly;

// Creates a child widget that its Qt parent owns and deletes. The object name is the same as the
// member's name, so the widget can also be found by findChild.
template <typename T>
T* updNamed(QWidget* parent, const char* name)
{
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QPushButton* updButton(QWidget* parent, const char* name, const char* text)
{
    auto* b = updNamed<QPushButton>(parent, name);
    b->setText(QString::fromUtf8(text));
    // A push button inside a QDialog is auto-default unless told otherwise, and Enter would then
    // press one. With this off, Enter in the password box triggers no page change.
    b->setAutoDefault(false);
    return b;
}

// A path display that the user can't type into, so its text changes only through setPlainText in
// the handlers. The textChanged connections in the constructor rely on that to keep the version
// labels in step.
QPlainTextEdit* updPathBox(QWidget* parent, const char* name)
{
    auto* e = updNamed<QPlainTextEdit>(parent, name);
    e->setReadOnly(true);
    // Paths have no blanks to break at: they wrap anywhere, never scroll sideways.
    e->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is fixed because a QPlainTextEdit would otherwise grow with the layout. A longer
    // path scrolls vertically inside the box.
    e->setFixedHeight(52);
    return e;
}

QLabel* updHeading(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    // Relative to the dialog's own font: a 9 point font gives an 11 point heading. The left panel
    // adds 6 more on top, which makes 17.
    f.setPointSize(f.pointSize() + 2);
    l->setFont(f);
    return l;
}

// Puts the path between Chinese quotation marks and appends the rest of the sentence, so the
// refusals name the file in the same way.
QString updFileText(const QString& path, const char* tail) { return QStringLiteral("文件“") + path + QStringLiteral("”") + QString::fromUtf8(tail); }
} // namespace

// Creates the widgets page by page, connects the signals, and only then sets the opening state.
// The order of the addTab calls fixes the page numbers 0 to 3 that the handlers pass to
// setCurrentIndex, so a page inserted in between would shift them.
frmsys_MdbUpdate::frmsys_MdbUpdate(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmsys_MdbUpdate"));
    MakeFixedDialog(this);
    setWindowTitle(QStringLiteral("单机版数据库升级向导"));
    auto* outer = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    outer->addLayout(body);

    // The fixed left panel.
    auto* left = new QVBoxLayout;
    for (const char* t : {"单机版", "数据库", "升级向导"}) {
        auto* l = updHeading(this, QString::fromUtf8(t));
        QFont f = l->font();
        f.setPointSize(f.pointSize() + 6);
        l->setFont(f);
        left->addWidget(l);
    }
    left->addSpacing(20);
    left->addWidget(new QLabel(QStringLiteral("当前程序版本："), this));
    lblAppVer = updNamed<QLabel>(this, "lblAppVer");
    left->addWidget(lblAppVer);
    left->addSpacing(10);
    left->addWidget(new QLabel(QStringLiteral("向导可将低版本数据库"), this));
    left->addWidget(new QLabel(QStringLiteral("升级为以下版本:"), this));
    lblMdbVer = updNamed<QLabel>(this, "lblMdbVer");
    left->addWidget(lblMdbVer);
    left->addStretch();
    body->addLayout(left);

    tabMain = updNamed<QTabWidget>(this, "tabMain");
    // Pages change only through their buttons, which check what the next page needs.
    tabMain->tabBar()->setEnabled(false);
    tabMain->setMinimumSize(520, 380);
    body->addWidget(tabMain, 1);

    // Page 1: the note.
    auto* p1 = new QWidget(tabMain);
    auto* v1 = new QVBoxLayout(p1);
    v1->addWidget(updHeading(p1, QStringLiteral("使用说明")));
    rtbNote = updNamed<QTextBrowser>(p1, "rtbNote");
    v1->addWidget(rtbNote, 1);
    auto* h1 = new QHBoxLayout;
    chkHasRead = updNamed<QCheckBox>(p1, "chkHasRead");
    chkHasRead->setText(QStringLiteral("我已经认真阅读了使用说明(&Y)"));
    btnGoPage2 = updButton(p1, "btnGoPage2", "下一步(&G)");
    h1->addWidget(chkHasRead);
    h1->addStretch();
    h1->addWidget(btnGoPage2);
    v1->addLayout(h1);
    tabMain->addTab(p1, QStringLiteral("重要说明"));

    // Page 2: the file.
    auto* p2 = new QWidget(tabMain);
    auto* v2 = new QGridLayout(p2);
    v2->addWidget(updHeading(p2, QStringLiteral("指定要升级的数据库 或 数据库备份文件")), 0, 0, 1, 3);
    optIsUpdateMdb = updNamed<QRadioButton>(p2, "optIsUpdateMdb");
    optIsUpdateMdb->setText(QStringLiteral("我要升级的是数据库文件(&G)"));
    txtMdbFile = updPathBox(p2, "txtMdbFile");
    btnViewMdbFile = updButton(p2, "btnViewMdbFile", "浏览(&L)");
    auto* capMdb = new QLabel(QStringLiteral("所选数据库文件的版本号："), p2);
    lblSelectedMdbVer = updNamed<QLabel>(p2, "lblSelectedMdbVer");
    v2->addWidget(optIsUpdateMdb, 1, 0, 1, 3);
    v2->addWidget(txtMdbFile, 2, 0, 1, 2);
    v2->addWidget(btnViewMdbFile, 2, 2);
    v2->addWidget(capMdb, 3, 0);
    v2->addWidget(lblSelectedMdbVer, 3, 1);
    optIsUpdateBackupFile = updNamed<QRadioButton>(p2, "optIsUpdateBackupFile");
    optIsUpdateBackupFile->setText(QStringLiteral("我要升级的是数据库备份文件(&W)"));
    txtBackupFile = updPathBox(p2, "txtBackupFile");
    btnViewBackupFile = updButton(p2, "btnViewBackupFile", "浏览(&V)");
    auto* capBak = new QLabel(QStringLiteral("所选数据库备份文件的版本号："), p2);
    lblSelectedBackupFileVer = updNamed<QLabel>(p2, "lblSelectedBackupFileVer");
    v2->addWidget(optIsUpdateBackupFile, 4, 0, 1, 3);
    v2->addWidget(txtBackupFile, 5, 0, 1, 2);
    v2->addWidget(btnViewBackupFile, 5, 2);
    v2->addWidget(capBak, 6, 0);
    v2->addWidget(lblSelectedBackupFileVer, 6, 1);
    // An empty row that takes the spare height and keeps the next button at the bottom edge.
    v2->setRowStretch(7, 1);
    btnGoPage3 = updButton(p2, "btnGoPage3", "下一步(&N)");
    v2->addWidget(btnGoPage3, 8, 2);
    v2->setColumnStretch(1, 1);
    // The widgets that setBackupGroup turns on and off together. The radio buttons stay out of
    // both lists, since a disabled one could not be clicked to switch back.
    m_mdbGroup = {txtMdbFile, btnViewMdbFile, capMdb, lblSelectedMdbVer};
    m_backupGroup = {txtBackupFile, btnViewBackupFile, capBak, lblSelectedBackupFileVer};
    tabMain->addTab(p2, QStringLiteral("选择升级的库"));

    // Page 3: the password.
    auto* p3 = new QWidget(tabMain);
    auto* v3 = new QVBoxLayout(p3);
    v3->addWidget(updHeading(p3, QStringLiteral("密码验证")));
    txtAdminPwd = updNamed<QLineEdit>(p3, "txtAdminPwd");
    txtAdminPwd->setEchoMode(QLineEdit::Password);
    txtAdminPwd->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // every character shown as "*"
    auto* pwdLabel = new QLabel(QStringLiteral("请输入所选数据库(或备份文件)的Admin密码(&J)："), p3);
    // The buddy makes the label's mnemonic, Alt+J, move the focus into the password box.
    pwdLabel->setBuddy(txtAdminPwd);
    v3->addWidget(pwdLabel);
    auto* h3 = new QHBoxLayout;
    h3->addWidget(txtAdminPwd, 1);
    h3->addWidget(new QLabel(QStringLiteral("(不区分大小写)"), p3));
    v3->addLayout(h3);
    v3->addStretch();
    btnCheckPwd = updButton(p3, "btnCheckPwd", "下一步(&N)");
    auto* h3b = new QHBoxLayout;
    h3b->addStretch();
    h3b->addWidget(btnCheckPwd);
    v3->addLayout(h3b);
    tabMain->addTab(p3, QStringLiteral("密码验证"));

    // Page 4: the upgrade.
    auto* p4 = new QWidget(tabMain);
    auto* v4 = new QGridLayout(p4);
    v4->addWidget(updHeading(p4, QStringLiteral("进行升级")), 0, 0, 1, 3);
    v4->addWidget(new QLabel(QStringLiteral("要升级的文件："), p4), 1, 0);
    txtFileToBeUpdate = updPathBox(p4, "txtFileToBeUpdate");
    v4->addWidget(txtFileToBeUpdate, 1, 1, 1, 2);
    v4->addWidget(new QLabel(QStringLiteral("文件的版本号："), p4), 2, 0);
    lblFileVerToBeUpdate = updNamed<QLabel>(p4, "lblFileVerToBeUpdate");
    v4->addWidget(lblFileVerToBeUpdate, 2, 1);
    v4->addWidget(new QLabel(QStringLiteral("升级效果预告："), p4), 3, 0);
    txtUpdatePreNote = updPathBox(p4, "txtUpdatePreNote");
    v4->addWidget(txtUpdatePreNote, 3, 1, 1, 2);
    v4->addWidget(new QLabel(QStringLiteral("(点击右方“升级”按钮,程序将执行升级过程)"), p4), 4, 0, 1, 2);
    btnDoUpdate = updButton(p4, "btnDoUpdate", "升级(&S)");
    v4->addWidget(btnDoUpdate, 4, 2);
    // The frame holds the two bars: pgbZtjd counts the steps of the whole chain, pgbJbjd the
    // progress inside the running step. It stays hidden until btnDoUpdate_Click shows it.
    fraStep = updNamed<QGroupBox>(p4, "fraStep");
    fraStep->setTitle(QStringLiteral("升级执行进度(升级过程需要一点时间，请耐心等候。)"));
    auto* fs = new QGridLayout(fraStep);
    fs->addWidget(new QLabel(QStringLiteral("进度："), fraStep), 0, 0, 2, 1);
    pgbZtjd = updNamed<QProgressBar>(fraStep, "pgbZtjd");
    pgbJbjd = updNamed<QProgressBar>(fraStep, "pgbJbjd");
    fs->addWidget(pgbZtjd, 0, 1);
    fs->addWidget(pgbJbjd, 1, 1);
    v4->addWidget(fraStep, 5, 0, 1, 3);
    lblZtjdNote = updNamed<QLabel>(p4, "lblZtjdNote");
    // The text is set once here. The label is only hidden and shown afterwards, so its visibility
    // is what tells that the steps are through.
    lblZtjdNote->setText(QStringLiteral("升级过程已经顺利完成。"));
    v4->addWidget(lblZtjdNote, 6, 0, 1, 2);
    v4->setRowStretch(7, 1);
    btnComplete = updButton(p4, "btnComplete", "完成(&P)");
    v4->addWidget(btnComplete, 8, 2);
    v4->setColumnStretch(1, 1);
    tabMain->addTab(p4, QStringLiteral("进行升级"));

    // This row lies outside the tab widget, which keeps the cancel button in view on all four
    // pages.
    auto* bottom = new QHBoxLayout;
    btnExit = updButton(this, "btnExit", "取消(&U)");
    bottom->addWidget(btnExit);
    bottom->addStretch();
    outer->addLayout(bottom);

    connect(chkHasRead, &QCheckBox::toggled, this, &frmsys_MdbUpdate::chkHasRead_Click);
    connect(btnGoPage2, &QPushButton::clicked, this, &frmsys_MdbUpdate::btnGoPage2_Click);
    // clicked, unlike toggled, is sent for the user's action and not for setChecked. The opening
    // state below therefore has to call setBackupGroup itself.
    connect(optIsUpdateMdb, &QRadioButton::clicked, this, &frmsys_MdbUpdate::optIsUpdateMdb_Click);
    connect(optIsUpdateBackupFile, &QRadioButton::clicked, this, &frmsys_MdbUpdate::optIsUpdateBackupFile_Click);
    connect(btnViewMdbFile, &QPushButton::clicked, this, &frmsys_MdbUpdate::btnViewMdbFile_Click);
    connect(btnViewBackupFile, &QPushButton::clicked, this, &frmsys_MdbUpdate::btnViewBackupFile_Click);
    connect(btnGoPage3, &QPushButton::clicked, this, &frmsys_MdbUpdate::btnGoPage3_Click);
    connect(btnCheckPwd, &QPushButton::clicked, this, &frmsys_MdbUpdate::btnCheckPwd_Click);
    connect(btnDoUpdate, &QPushButton::clicked, this, &frmsys_MdbUpdate::btnDoUpdate_Click);
    connect(btnComplete, &QPushButton::clicked, this, &frmsys_MdbUpdate::btnComplete_Click);
    connect(btnExit, &QPushButton::clicked, this, &frmsys_MdbUpdate::btnExit_Click);
    // The labels follow the boxes, so a handler that sets a path need not touch the version text.
    connect(txtMdbFile, &QPlainTextEdit::textChanged, this, [this] { refreshVersionLabel(txtMdbFile, lblSelectedMdbVer); });
    connect(txtBackupFile, &QPlainTextEdit::textChanged, this,
            [this] { refreshVersionLabel(txtBackupFile, lblSelectedBackupFileVer); });

    // Opening.
    const QString note = pstrAppPath + QStringLiteral("Doc/MdbUpdate_Note.html");
    QFile f(note);
    // A note file that can't be opened doesn't stop the wizard: the page then shows the path that
    // was looked for, and the tick box works as usual.
    if (f.open(QIODevice::ReadOnly)) rtbNote->setHtml(QString::fromUtf8(f.readAll()));
    else rtbNote->setPlainText(QStringLiteral("没有找到使用说明文件“") + note + QStringLiteral("”。"));
    lblAppVer->setText(QStringLiteral("V %1.%2.%3").arg(TVRN_VERSION_MAJOR).arg(TVRN_VERSION_MINOR).arg(TVRN_VERSION_PATCH));
    // This is the target version of the upgrade. btnCheckPwd_Click reads the label's text again
    // for its forecast, so its wording shows up there too.
    lblMdbVer->setText(QStringLiteral("V ") + QString::number(ProgramMajorVersion()));
    // Set by hand because no textChanged has been sent yet; from the first chosen file on,
    // refreshVersionLabel writes these labels.
    lblSelectedMdbVer->setText(QStringLiteral("未选择文件"));
    lblSelectedBackupFileVer->setText(QStringLiteral("未选择文件"));
    btnGoPage2->setEnabled(false);
    optIsUpdateMdb->setChecked(true);
    // Matches the radio button checked just before: the backup widgets start disabled.
    setBackupGroup(false);
    fraStep->setVisible(false);
    lblZtjdNote->setVisible(false);
    btnComplete->setEnabled(false);
    tabMain->setCurrentIndex(0);
}

// QDialog sends Escape and the window's close button here. btnExit_Click ends through done() and
// not through reject(), otherwise the two would call each other without end.
void frmsys_MdbUpdate::reject()
{
    // Escape is 取消 while that button is offered; during and after an upgrade it is not.
    if (btnExit->isEnabled()) btnExit_Click();
}

// Exactly one of the two groups is enabled at a time. The texts stay, so switching back finds the
// earlier path again.
void frmsys_MdbUpdate::setBackupGroup(bool backup)
{
    for (QWidget* w : m_mdbGroup) w->setEnabled(!backup);
    for (QWidget* w : m_backupGroup) w->setEnabled(backup);
}

// Shows what the path in the box currently stands for: no such file, a file whose version can't be
// read (-1), or its number, such as "V 8" for 8. An empty box counts as a missing file.
void frmsys_MdbUpdate::refreshVersionLabel(QPlainTextEdit* box, QLabel* label)
{
    try {
        const QString path = box->toPlainText();
        if (!QFileInfo(path).isFile()) {
            label->setText(QStringLiteral("文件不存在!"));
            return;
        }
        QString why;
        const long v = GetMdbVer(path, why);
        label->setText(v == -1 ? QStringLiteral("文件无法识别!") : QStringLiteral("V ") + QString::number(v));
    } catch (...) {
        // This runs as a slot, and Qt doesn't support exceptions passing through signal delivery,
        // so the error ends here and the label keeps its last text.
        Err().Clear();
    }
}

// Follows the box in both directions: taking the tick away disables the button again.
void frmsys_MdbUpdate::chkHasRead_Click() { btnGoPage2->setEnabled(chkHasRead->isChecked()); }

void frmsys_MdbUpdate::btnGoPage2_Click() { tabMain->setCurrentIndex(1); }

void frmsys_MdbUpdate::optIsUpdateMdb_Click() { setBackupGroup(false); }

void frmsys_MdbUpdate::optIsUpdateBackupFile_Click() { setBackupGroup(true); }

// The path that counts is the one of the checked radio button, even if the other box is filled as
// well.
QString frmsys_MdbUpdate::chosenPath() const
{
    return optIsUpdateBackupFile->isChecked() ? txtBackupFile->toPlainText() : txtMdbFile->toPlainText();
}

// Refuses in a fixed order: missing file, unreadable version, same version, higher version. With a
// program major version of 11, a file at 11 or 12 is refused and one at 8 passes. Whether steps
// exist for the old version is not asked here but in checkFileForUpgrade.
bool frmsys_MdbUpdate::checkBrowsedFile(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        MsgBox(updFileText(path, "不存在，请检查。"), kUpdCritical, kUpdTitle);
        return false;
    }
    QString why;
    const long v = GetMdbVer(path, why);
    if (v == -1) {
        // For an unreadable file the reason comes from GetMdbVer itself, through the second
        // argument.
        MsgBox(why, kUpdCritical, kUpdTitle);
        return false;
    }
    if (v == ProgramMajorVersion()) {
        MsgBox(updFileText(path, "的版本号已经和当前程序主版本号相同，不必再升级，请检查。"), kUpdCritical, kUpdTitle);
        return false;
    }
    if (v > ProgramMajorVersion()) {
        MsgBox(updFileText(path, "的版本号比当前程序主版本号还要高，高版本的数据库不能往低版本数据库格式转移，请检查。"), kUpdCritical,
               kUpdTitle);
        return false;
    }
    return true;
}

// Adds to the browse checks the question whether the upgrade module accepts this old version. It
// runs when leaving page 2 and again right before the upgrade, since the file may have been
// replaced or removed in between. On an early refusal `version` is left as the caller set it, so
// it may be used only after true.
bool frmsys_MdbUpdate::checkFileForUpgrade(const QString& path, long& version)
{
    if (!checkBrowsedFile(path)) return false;
    QString why;
    version = GetMdbVer(path, why);
    if (!upgrade::IsUpgradableVersion(version)) {
        MsgBox(updFileText(path, "的版本号不在当前升级所能受理的旧版本列表内。"), kUpdCritical, kUpdTitle);
        return false;
    }
    return true;
}

void frmsys_MdbUpdate::btnViewMdbFile_Click()
{
    try {
        CommonDialog dlgDialog(this);
        dlgDialog.Filter = QStringLiteral("MDB文件|*.mdb");
        dlgDialog.FileName = txtMdbFile->toPlainText();
        // Cancelling leaves the earlier choice in the box untouched.
        if (!dlgDialog.ShowOpen(this) || dlgDialog.FileName.isEmpty()) return;
        const QString path = dlgDialog.FileName;
        // Checked before the box is set, so a refused file never replaces one that was accepted
        // earlier.
        if (!checkBrowsedFile(path)) return;
        txtMdbFile->setPlainText(path);
    } catch (...) {
        Err().Clear();
    }
}

void frmsys_MdbUpdate::btnViewBackupFile_Click()
{
    try {
        CommonDialog dlgDialog(this);
        const QString current = txtBackupFile->toPlainText();
        // The dialog starts from the file chosen before while that still exists, otherwise from
        // the last backup folder in the settings, and failing that from the default backup folder,
        // which is created if needed.
        if (QFileInfo(current).isFile()) {
            dlgDialog.FileName = current;
        } else {
            QString folder = GetCfgParaValue(QStringLiteral("DbLastBackupPath"));
            if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
                folder = pstrDbBackupPath;
                QDir().mkpath(folder);
            }
            // The separator is added only when missing, so both "D:/bak" and "D:/bak/" lead to
            // "D:/bak/" plus the name.
            if (!folder.endsWith(u'/')) folder += u'/';
            // This is a prompt in the place of a file name ("please choose a backup file"), not an
            // existing file. If it is confirmed as it stands, checkBrowsedFile refuses it unless a
            // file of that name exists.
            dlgDialog.FileName = folder + QStringLiteral("请选择一个备份文件");
        }
        // Pairs of caption and pattern, separated by "|". A further backup extension needs both
        // parts.
        dlgDialog.Filter = QStringLiteral("第10版本单机版数据库备份文件(*.QMB10)|*.QMB10|") +
                           QStringLiteral("第8版本单机版数据库备份文件(*.QMB8)|*.QMB8|") +
                           QStringLiteral("第7版本单机版数据库备份文件(*.QMB7)|*.QMB7");
        if (!dlgDialog.ShowOpen(this) || dlgDialog.FileName.isEmpty()) return;
        const QString path = dlgDialog.FileName;
        if (!checkBrowsedFile(path)) return;
        txtBackupFile->setPlainText(path);
    } catch (...) {
        Err().Clear();
    }
}

void frmsys_MdbUpdate::btnGoPage3_Click()
{
    try {
        // Only the yes or no matters here; the version is read afresh before the upgrade.
        long v = 0;
        if (!checkFileForUpgrade(chosenPath(), v)) return;
        tabMain->setCurrentIndex(2);
    } catch (...) {
        Err().Clear();
    }
}

// Looks up the Admin row in the file itself and compares the typed password with the stored one.
// The result depends on the chosen file and not on the database the program is using. strMsg is
// filled on the paths that return false and left alone on success.
bool frmsys_MdbUpdate::MdbAdminPwdIsRight(const QString& strMdbFile, const QString& strAdminPwd, QString& strMsg)
{
    if (!QFileInfo(strMdbFile).isFile()) {
        strMsg = updFileText(strMdbFile, "不存在。");
        return false;
    }
    try {
        Connection c;  // of its own, released on every path
        // Read-only, because a check that may still end in a refusal must not alter the file.
        OpenSqliteFileReadOnly(c, strMdbFile);
        RecordsetPtr rs = c.OpenRecordset(QStringLiteral("select * from TCzy where CzyYhm='Admin'"));
        // A user table without an Admin row is taken as a sign that the file isn't one of this
        // system's.
        if (rs->RecordCount() == 0) {
            strMsg = updFileText(strMdbFile, "不是本系统能识别的文件。");
            return false;
        }
        rs->MoveFirst();
        if (!VerifyCzyPassword(strAdminPwd, conv::ToText(rs->Fields("CzyMm").Value()))) {
            strMsg = QStringLiteral("输入的密码和文件“") + strMdbFile + QStringLiteral("”中Admin的密码不相符。");
            return false;
        }
        return true;
    } catch (...) {
        CaptureCurrentError();
        // The password is named but its value is never given to the reporter.
        ErrHandle(QStringLiteral("mdlDAL"), QStringLiteral("MdbAdminPwdIsRight"), QStringLiteral("strMdbFile,strAdminPwd"), strMdbFile);
        strMsg = QStringLiteral("意外出错。");
        return false;
    }
}

// The gate to the last page. On a wrong password the page stays and the focus returns to the
// input; on the right one the last page is filled from the choices made on page 2.
void frmsys_MdbUpdate::btnCheckPwd_Click()
{
    const QString path = chosenPath();
    QString msg;
    if (!MdbAdminPwdIsRight(path, txtAdminPwd->text(), msg)) {
        MsgBox(msg, vb::vbOKOnly, kUpdTitle);
        txtAdminPwd->setFocus();
        return;
    }
    const bool backup = optIsUpdateBackupFile->isChecked();
    txtFileToBeUpdate->setPlainText(path);
    // The version text is copied from the label of the chosen kind, which refreshVersionLabel set
    // when the path was chosen.
    lblFileVerToBeUpdate->setText(backup ? lblSelectedBackupFileVer->text() : lblSelectedMdbVer->text());
    QString note = QStringLiteral("文件将直接升级为“") + lblMdbVer->text() + QStringLiteral("”版本。");
    // Only backups carry the version in their extension, so only they get the sentence about the
    // new name. With major version 11 it announces "QMB11".
    if (backup)
        note += QStringLiteral("并且文件扩展名将会同时更改为“QMB") + QString::number(ProgramMajorVersion()) + QStringLiteral("”。");
    txtUpdatePreNote->setPlainText(note);
    // The last page starts with the upgrade on offer and completion locked; btnDoUpdate_Click
    // unlocks it after success.
    btnComplete->setEnabled(false);
    btnDoUpdate->setEnabled(true);
    fraStep->setVisible(false);
    tabMain->setCurrentIndex(3);
}

// Finds a step by its name and runs it on the file, with a callback that moves the lower bar. An
// unknown name returns false, which the chain treats like a failed step.
bool frmsys_MdbUpdate::runStep(const QString& stepName, const QString& strMdbFile)
{
    const upgrade::Step* step = upgrade::FindStep(stepName);
    if (!step) return false;
    return upgrade::RunStep(*step, strMdbFile, [this](int value, int maximum) {
        // The maximum goes first, because QProgressBar ignores a value outside its range: with an
        // old maximum of 5, a value of 7 would be dropped.
        pgbJbjd->setMaximum(maximum);
        pgbJbjd->setValue(value);
        // Lets the bars repaint while the step keeps this thread busy. Clicks and keys are held
        // back, not discarded, and arrive once the event loop runs normally again; a second click
        // on the upgrade button then finds it disabled.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

// These three run one named step alone. The chain in btnDoUpdate_Click doesn't use them but calls
// runStep with the names that upgrade::StepsFrom delivers, so a change to the order belongs there.
bool frmsys_MdbUpdate::UpdateMdbV7ToV8(const QString& strMdbFile) { return runStep(QStringLiteral("UpdateMdbV7ToV8"), strMdbFile); }
bool frmsys_MdbUpdate::UpdateMdbV8ToV10(const QString& strMdbFile) { return runStep(QStringLiteral("UpdateMdbV8ToV10"), strMdbFile); }
bool frmsys_MdbUpdate::UpdateMdbV10ToV11(const QString& strMdbFile) { return runStep(QStringLiteral("UpdateMdbV10ToV11"), strMdbFile); }

// Checks the file once more, runs the steps from its version in order, and renames a backup at the
// end. The steps work on the file in place, under its old name.
void frmsys_MdbUpdate::btnDoUpdate_Click()
{
    try {
        lblZtjdNote->setVisible(false);
        const QString path = txtFileToBeUpdate->toPlainText();
        long v = 0;
        if (!checkFileForUpgrade(path, v)) return;
        const std::vector<const upgrade::Step*> steps = upgrade::StepsFrom(v);
        // Disabled before the first step, since runStep processes events while it works.
        btnDoUpdate->setEnabled(false);
        pgbZtjd->setValue(0);
        // One unit more than there are steps, and the bar starts at 1, so it shows some progress
        // before the first step ends. Three steps give a maximum of 4 and the values 1, 2, 3, 4.
        pgbZtjd->setMaximum(int(steps.size()) + 1);
        fraStep->setVisible(true);
        pgbZtjd->setValue(1);
        for (const upgrade::Step* s : steps) {
            if (!runStep(s->name, path)) {
                // The step has rolled itself back: the file is at the version it began
                // with, and no later step may run over a file missing its columns.
                QString why;
                // Read from the file and not worked out from the step list, so the message tells
                // the version that is really there.
                const long now = GetMdbVer(path, why);
                MsgBox(QStringLiteral("升级过程中发生错误，文件“") + path + QStringLiteral("”现在的版本为V ") + QString::number(now) +
                           QStringLiteral("，升级没有完成。"),
                       kUpdCritical, kUpdTitle);
                // Leaving here skips the rename, so the extension of a backup doesn't claim a
                // version that wasn't reached.
                return;
            }
            pgbZtjd->setValue(pgbZtjd->value() + 1);
        }
        lblZtjdNote->setVisible(true);
        // The rename waits until the whole chain is done, because the steps all get the old path.
        if (optIsUpdateBackupFile->isChecked()) {
            const QFileInfo fi(path);
            QString folder = fi.absolutePath();
            if (!folder.endsWith(u'/')) folder += u'/';
            // completeBaseName drops only the part after the last dot: "shop.2.QMB8" becomes
            // "shop.2.QMB11" when the major version is 11.
            const QString renamed = folder + fi.completeBaseName() + QStringLiteral(".QMB") + QString::number(ProgramMajorVersion());
            // A file of that name already there is never overwritten: the upgraded
            // backup keeps its name.
            if (QFileInfo::exists(renamed) || !QFile::rename(path, renamed)) return;
        }
        // From here the wizard can only end as accepted. With btnExit disabled, reject() does
        // nothing either, so Escape can't report a finished upgrade as cancelled.
        btnComplete->setEnabled(true);
        btnExit->setEnabled(false);
        MsgBox(QStringLiteral("顺利完成升级。"), vb::vbInformation | vb::vbOKOnly, QStringLiteral("完成"));
    } catch (...) {
        Err().Clear();
    }
}

void frmsys_MdbUpdate::btnComplete_Click() { done(QDialog::Accepted); }

void frmsys_MdbUpdate::btnExit_Click() { done(QDialog::Rejected); }
