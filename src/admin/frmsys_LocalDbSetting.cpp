#include "frmsys_LocalDbSetting.h"
#include "platform/formkeys.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "data/globals.h"
#include "forms/modal.h"
#include "platform/commondialog.h"
#include "platform/err.h"
#include "platform/filesystem.h"
#include "platform/msgbox.h"
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kLocalTitle = QStringLiteral("提示信息");


QString entryKeyOf(long n, const char* field) { return QStringLiteral("Db%1_").arg(n) + QString::fromLatin1(field); }

QPlainTextEdit* fourLineBox(QWidget* parent, const char* name)
{
    auto* e = new QPlainTextEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // Paths have no blanks to break at: they wrap anywhere, never scroll sideways.
    e->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int line = e->fontMetrics().lineSpacing();
    e->setFixedHeight(line * 4 + 12);
    return e;
}

QLabel* localDbHint(QWidget* parent, const char* text)
{
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setStyleSheet(QStringLiteral("color: gray"));
    return l;
}
} // namespace

QString LocalDbSettingDialog::StoredFolder(const QString& folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

LocalDbSettingDialog::LocalDbSettingDialog(const LocalDbSettingKind& kind, QWidget* parent) : PopupDialog(parent), m_kind(kind)
{
    MakeFixedDialog(this);
    setWindowTitle(QString::fromUtf8(kind.caption));
    auto* grid = new QGridLayout(this);
    int row = 0;
    auto field = [&](const char* label, QWidget* box, const char* hintText, QWidget* button) {
        auto* l = new QLabel(QString::fromUtf8(label), this);
        l->setBuddy(box);
        grid->addWidget(l, row, 0, Qt::AlignTop);
        grid->addWidget(box, row, 1);
        if (button) grid->addWidget(button, row, 2, Qt::AlignTop);
        ++row;
        if (hintText && *hintText) grid->addWidget(localDbHint(this, hintText), row++, 1);
    };
    txtDbKey = new QLineEdit(this);
    txtDbKey->setObjectName(QStringLiteral("txtDbKey"));
    txtDbKey->setMaxLength(200);
    txtDbNote = new QLineEdit(this);
    txtDbNote->setObjectName(QStringLiteral("txtDbNote"));
    txtDbNote->setMaxLength(200);
    rtbFilePath = fourLineBox(this, "rtbFilePath");
    rtbBackupPath = fourLineBox(this, "rtbBackupPath");
    if (kind.fileButton) {
        btnFilePath = new QPushButton(QString::fromUtf8(kind.fileButton), this);
        btnFilePath->setObjectName(QStringLiteral("btnFilePath"));
        btnFilePath->setAutoDefault(false);
    } else {
        rtbFilePath->setReadOnly(true);
    }
    btnBackupPath = new QPushButton(QString::fromUtf8(kind.backupButton), this);
    btnBackupPath->setObjectName(QStringLiteral("btnBackupPath"));
    btnBackupPath->setAutoDefault(false);
    field("数据库代号(&S)：", txtDbKey, "(输入一个简要的代号，有助于你区分不同的数据库)", nullptr);
    field("数据库说明(&P)：", txtDbNote, "(在这输入该数据库的详细说明,比如它的用途等)", nullptr);
    field("数据库文件(&D)：", rtbFilePath, kind.fileHint, btnFilePath);
    field("默认备份路径(&D)：", rtbBackupPath, "(指定一个文件夹，以作为备份时默认的路径)", btnBackupPath);
    grid->setColumnMinimumWidth(1, 380);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    // Alt+O is the window's 确定; the path buttons that share the letter sit beside
    // their boxes, one Tab away.
    formkeys::TakesKeyFirst(*ok);
    auto* quit = new QPushButton(QStringLiteral("取消(&U)"), this);
    quit->setObjectName(QStringLiteral("btnExit"));
    quit->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(quit);
    grid->addLayout(buttons, row, 0, 1, 3);

    if (btnFilePath) connect(btnFilePath, &QPushButton::clicked, this, &LocalDbSettingDialog::btnFilePath_Click);
    connect(btnBackupPath, &QPushButton::clicked, this, &LocalDbSettingDialog::btnBackupPath_Click);
    connect(ok, &QPushButton::clicked, this, &LocalDbSettingDialog::btnOk_Click);
    connect(quit, &QPushButton::clicked, this, &LocalDbSettingDialog::btnExit_Click);

    if (kind.mode != LocalDbSettingKind::Mode::Edit) rtbBackupPath->setPlainText(pstrAppPath + QStringLiteral("Backup/"));
    mblnIsCancel = false;
}

void LocalDbSettingDialog::btnFilePath_Click()
{
    CommonDialog dlgDialog(this);
    dlgDialog.Filter = QStringLiteral("MDB文件|*.MDB");
    dlgDialog.FileName = rtbFilePath->toPlainText().trimmed();
    const bool save = m_kind.mode == LocalDbSettingKind::Mode::New;
    if (!(save ? dlgDialog.ShowSave(this) : dlgDialog.ShowOpen(this)) || dlgDialog.FileName.isEmpty()) return;
    const QString chosen = dlgDialog.FileName;
    if (save && QFileInfo::exists(chosen)) {
        MsgBox(QStringLiteral("文件“") + chosen + QStringLiteral("”已经存在，请另外指定一个文件名！"), vb::vbOKOnly, QStringLiteral("文件冲突"));
        return;
    }
    rtbFilePath->setPlainText(chosen);
}

void LocalDbSettingDialog::btnBackupPath_Click()
{
    const QString folder = BrowseForFolderDialog(this, QStringLiteral("选择一个文件夹"));
    if (!folder.isEmpty()) rtbBackupPath->setPlainText(folder);
}

QStringList LocalDbSettingDialog::Faults() const
{
    QStringList faults;
    const QString name = txtDbKey->text().trimmed();
    const QString path = rtbFilePath->toPlainText().trimmed();
    const QString backup = rtbBackupPath->toPlainText().trimmed();
    if (name.isEmpty()) faults << QStringLiteral("“数据库代号”不能空；");
    if (m_kind.emptyFileFault && path.isEmpty()) faults << QString::fromUtf8(m_kind.emptyFileFault);
    if (backup.isEmpty()) faults << QStringLiteral("请指定数据库的默认备份路径；");
    // The tests against the list and the disk only make sense once every field is filled.
    if (!faults.isEmpty()) return faults;
    const bool taken = m_kind.mode == LocalDbSettingKind::Mode::Edit ? DbKeyIsExistInCfgDb4Edit(name, mlngDbId) : DbKeyIsExistInCfgDb(name);
    if (taken) faults << QStringLiteral("“数据库代号”已经被占用；");
    if (m_kind.mode == LocalDbSettingKind::Mode::New && QFileInfo::exists(path))
        faults << QStringLiteral("文件“") + path + QStringLiteral("”已经存在，请另外指定一个文件名；");
    if (m_kind.mode == LocalDbSettingKind::Mode::Attach) {
        if (!QFileInfo(path).isFile()) faults << QStringLiteral("文件“") + path + QStringLiteral("”不存在，请另外指定一个文件名；");
        if (DbFilePathIsExistInCfgDb(path)) faults << QStringLiteral("文件“") + path + QStringLiteral("”已经在数据库列表里面了；");
    }
    return faults;
}

bool LocalDbSettingDialog::save()
{
    const QString path = rtbFilePath->toPlainText().trimmed();
    const QString backup = StoredFolder(rtbBackupPath->toPlainText().trimmed());
    if (m_kind.mode == LocalDbSettingKind::Mode::New) {
        // The file comes first: an entry is listed only once its database exists.
        try {
            if (!QFileInfo(pstrDataTmpMdbFilePath).isFile())
                throw VbError(errnum::kFileNotFound, QStringLiteral("找不到文件“") + pstrDataTmpMdbFilePath + QStringLiteral("”。"));
            ReplaceFileByCopy(pstrDataTmpMdbFilePath, path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        } catch (...) {
            CaptureCurrentError();
            WriteLog(objectName(), QStringLiteral("btnOk_Click"), Err().Description);
            Err().Clear();
            MsgBox(QStringLiteral("无法创建数据库文件“") + path + QStringLiteral("”，请确认数据库模板存在并且目标文件夹可以写入。"),
                   vb::vbCritical | vb::vbOKOnly, kLocalTitle);
            return false;
        }
    }
    long n = mlngDbId;
    if (m_kind.mode != LocalDbSettingKind::Mode::Edit) {
        n = GetNewDbId();
        SaveCfgParaWithTheValue(QStringLiteral("DbId"), QString::number(n));
        SaveCfgParaValue(entryKeyOf(n, "DbType"), QStringLiteral("0"));
    }
    SaveCfgParaValue(entryKeyOf(n, "DbKey"), txtDbKey->text());
    SaveCfgParaValue(entryKeyOf(n, "DbNote"), txtDbNote->text());
    if (m_kind.mode != LocalDbSettingKind::Mode::Edit) SaveCfgParaValue(entryKeyOf(n, "DbFilePath"), path);
    SaveCfgParaValue(entryKeyOf(n, "DbBackupPath"), backup);
    mlngDbId = n;
    mstrDbKey = txtDbKey->text();
    mstrDbNote = txtDbNote->text();
    mstrFilePath = m_kind.mode == LocalDbSettingKind::Mode::Edit ? rtbFilePath->toPlainText() : path;
    mstrBackupPath = backup;
    return true;
}

void LocalDbSettingDialog::btnOk_Click()
{
    const QStringList faults = Faults();
    if (!faults.isEmpty()) {
        QString text = QString::fromUtf8(m_kind.faultHead);
        for (const QString& f : faults) text += QStringLiteral("\r\n    ") + f;
        MsgBox(text, vb::vbCritical | vb::vbOKOnly, kLocalTitle);
        return;
    }
    if (!save()) return;
    MsgBox(QString::fromUtf8(m_kind.success), vb::vbInformation | vb::vbOKOnly, kLocalTitle);
    Confirm();
}

void LocalDbSettingDialog::btnExit_Click()
{
    mblnIsCancel = true;
    done(QDialog::Rejected);
}
