/*
 * Restores, empties, deletes and unlists local database files. The two public restores differ in
 * their target file and settings key and share one routine, which checks the chosen file, asks,
 * closes the main connection and then replaces the target. Entries of the database list live as
 * settings named by entryKey, and the functions taking a number find their file through them. File
 * work is preceded by closing the shared connection pcnnMainMdb, whichever entry is meant.
 */
#include "dblistactions.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "data/globals.h"
#include "forms/modal.h"
#include "platform/commondialog.h"
#include "platform/err.h"
#include "platform/filesystem.h"
#include "platform/msgbox.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kTitle = QStringLiteral("提示信息");
// Only the operator's account reads a database file, whatever the copy's source allowed.
const QFileDevice::Permissions kDatabaseFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The major version is part of the file extension: version 7 would give "QMB7", and the filter
// below "QMB7文件|*.QMB7", a label and a pattern parted by a bar.
QString extName() { return QStringLiteral("QMB") + QString::number(ProgramMajorVersion()); }
QString filter() { return extName() + QStringLiteral("文件|*.") + extName(); }

// Callers append a file name directly, so the slash must be there: "D:/bak" becomes "D:/bak/",
// while "D:/" stays as it is.
QString withSlash(const QString& folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

// The folder offered first: `folder` when it exists, else the program's backup folder (made when missing).
QString startFolder(const QString& folder)
{
    // An empty setting is tested first, and a remembered folder that has since gone falls through
    // to the backup folder.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return withSlash(folder);
    QDir().mkpath(pstrDbBackupPath);
    return pstrDbBackupPath;
}

void rememberFolder(const QString& file, const QString& key)
{
    const QString folder = withSlash(QFileInfo(file).absolutePath());
    // The length includes the trailing slash: 190 characters are saved, 191 bring the message and
    // leave the earlier setting in place.
    if (folder.size() <= 190) SaveCfgParaValue(key, folder);
    else MsgBox(QStringLiteral("由于路径太长，程序无法更新默认的备份路径。"), vb::vbOKOnly, kTitle);
}

void closeLocalMain()
{
    // Does nothing when there is no connection object or it is already closed, so callers need not
    // check.
    if (pcnnMainMdb && pcnnMainMdb->IsOpen()) pcnnMainMdb->Close();
}

// Returns true after the target has been replaced; a cancelled dialog, a rejected file and a
// failure all give false. The checks and the question come before the connection is closed, so
// backing out leaves it as it was.
bool restore(QWidget* owner, const QString& folderIn, const QString& target, const QString& key)
{
    const QString folder = startFolder(folderIn);
    CommonDialog dlgDialog(owner);
    // The proposed name is a prompt to choose a backup, placed in the start folder. If it is
    // accepted unchanged and no such file exists, the isFile test below turns it away.
    dlgDialog.FileName = folder + QStringLiteral("请选择一个用于恢复的备份文件.") + extName();
    dlgDialog.Filter = filter();
    if (!dlgDialog.ShowOpen(owner)) return false;
    const QString file = dlgDialog.FileName;
    if (file.isEmpty()) return false;
    if (!QFileInfo(file).isFile()) {
        MsgBox(QStringLiteral("文件“") + file + QStringLiteral("”不存在，请检查。"), vb::vbCritical | vb::vbOKOnly, kTitle);
        return false;
    }
    QString why;
    // A result of -1 means the version could not be read, and the reason in why opens the message.
    const long v = GetMdbVer(file, why);
    if (v == -1) {
        MsgBox(why + QStringLiteral("没有进行恢复，当前数据库保持原样。"), vb::vbCritical | vb::vbOKOnly, kTitle);
        return false;
    }
    // The version must match exactly; an older backup is refused just as a newer one is.
    if (v != ProgramMajorVersion()) {
        MsgBox(QStringLiteral("文件“") + file + QStringLiteral("”不是当前版本适用的数据文件，请检查。"), vb::vbCritical | vb::vbOKOnly, kTitle);
        return false;
    }
    if (MsgBox(QStringLiteral("程序将使用文件“") + file + QStringLiteral("”中的数据覆盖当前数据库中的数据，是否继续？"),
               vb::vbQuestion | vb::vbYesNo, QStringLiteral("请确认")) != vb::vbYes)
        return false;
    try {
        closeLocalMain();
        ReplaceFileByCopy(file, target, kDatabaseFile);
    } catch (const VbError& e) {
        // The live database is replaced in one step or not at all: after a failure it is
        // still the one in use, and the operator must know that nothing was restored.
        WriteLog(QStringLiteral("frmsys_Login"), QStringLiteral("RestoreMdb"), e.Description());
        Err().Clear();
        MsgBox(QStringLiteral("恢复操作不成功，当前数据库保持原样，没有被“") + file + QStringLiteral("”文件中的数据所代替：") +
                   e.Description(),
               vb::vbCritical | vb::vbOKOnly, kTitle);
        return false;
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(QStringLiteral("frmsys_Login"), QStringLiteral("RestoreMdb"), QString(), QString());
        return false;
    }
    MsgBox(QStringLiteral("恢复操作成功，当前数据库已经为“") + file + QStringLiteral("”文件中的数据所代替。"), vb::vbOKOnly, kTitle);
    // Reached after a successful restore, so a failed attempt does not change the folder offered
    // next time. A path too long to save still counts as a successful restore.
    rememberFolder(file, key);
    return true;
}

// Entry 2 with "DbFilePath" gives "Db2_DbFilePath". RemoveDbFromList finds an entry's settings by
// this prefix, so the two must change together.
QString entryKey(long n, const char* field) { return QStringLiteral("Db") + QString::number(n) + u'_' + QString::fromLatin1(field); }
} // namespace


bool RestoreMainMdb(QWidget* owner)
{
    // The folder is read from and saved under the same setting, which belongs to no list entry.
    return restore(owner, GetCfgParaValue(QStringLiteral("DbLastBackupPath")), pstrMainMdbFilePath, QStringLiteral("DbLastBackupPath"));
}

bool RestoreMdb(QWidget* owner, long n)
{
    // Both the backup folder and the file to overwrite come from the settings of entry n, so the
    // target need not be the file now in use.
    return restore(owner, GetCfgParaValue(entryKey(n, "DbBackupPath")), GetCfgParaValue(entryKey(n, "DbFilePath")),
                   entryKey(n, "DbBackupPath"));
}

bool CleanupLocalDb(long n)
{
    const int answer = MsgBox(
        QStringLiteral("    你点击了“清空”菜单，程序将把当前数据库的数据全部清除，为慎重起见，") +
            QStringLiteral("强烈建议您先使用“备份”菜单对当前数据库进行备份。") + QStringLiteral("\r\n") +
            QStringLiteral("    如果你确认继续“清空”操作，请点击“是”。") + QStringLiteral("\r\n") +
            QStringLiteral("    如果你想取消“清空”操作，请点击“否”。"),
        vb::vbQuestion | vb::vbYesNo | vb::vbDefaultButton2, QStringLiteral("郑重提醒"));
    if (answer != vb::vbYes) {
        MsgBox(QStringLiteral("你已取消了“清空”操作。"), vb::vbOKOnly, kTitle);
        return false;
    }
    try {
        // Closed before the template is looked for, so the connection is down even when the
        // missing template stops the action.
        closeLocalMain();
        if (!QFileInfo(pstrDataTmpMdbFilePath).isFile()) {
            MsgBox(QStringLiteral("由于程序没有找到单机版数据库模板“") + pstrDataTmpMdbFilePath +
                       QStringLiteral("”，“清空”操作无法完成，程序取消了该操作。"),
                   vb::vbCritical | vb::vbOKOnly, kTitle);
            return false;
        }
        ReplaceFileByCopy(pstrDataTmpMdbFilePath, GetCfgParaValue(entryKey(n, "DbFilePath")), kDatabaseFile);
        MsgBox(QStringLiteral("程序已经成功执行“清空”操作，当前数据库中的数据已经全部被清除。"), vb::vbOKOnly, kTitle);
        return true;
    } catch (const VbError& e) {
        WriteLog(QStringLiteral("mdlDAL"), QStringLiteral("CleanupLocalDb"), e.Description());
        Err().Clear();
        MsgBox(QStringLiteral("“清空”操作不成功，当前数据库保持原样，其中的数据没有被清除：") + e.Description(),
               vb::vbCritical | vb::vbOKOnly, kTitle);
        return false;
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(QStringLiteral("mdlDAL"), QStringLiteral("CleanupLocalDb"), QString(), QString());
        return false;
    }
}

bool DeleteLocalDb(long n)
{
    if (n == 0) return false;  // the default entry is never deleted
    const int answer = MsgBox(
        QStringLiteral("    你点击了“删除”菜单，程序将彻底删除当前数据库,包括其在硬盘上的物理文件，为慎重起见，") +
            QStringLiteral("强烈建议您先使用“备份”菜单对当前数据库进行备份。") + QStringLiteral("\r\n") +
            QStringLiteral("    如果你确认继续“删除”操作，请点击“是”。") + QStringLiteral("\r\n") +
            QStringLiteral("    如果你想取消“删除”操作，请点击“否”。"),
        vb::vbQuestion | vb::vbYesNo | vb::vbDefaultButton2, QStringLiteral("郑重提醒"));
    // Declining ends without a message here, whereas CleanupLocalDb confirms the cancellation.
    if (answer != vb::vbYes) return false;
    try {
        closeLocalMain();
        const QString file = GetCfgParaValue(entryKey(n, "DbFilePath"));
        // A file that is already gone is no error; the entry is still taken off the list.
        if (QFileInfo::exists(file)) {
            // Owner write permission is added first, because a read-only file cannot be removed on
            // Windows.
            QFile::setPermissions(file, QFile::permissions(file) | QFile::WriteOwner);
            if (!QFile::remove(file))
                throw VbError(errnum::kPermissionDenied, QStringLiteral("无法删除文件“") + file + QStringLiteral("”。"));
        }
        // The file goes first and the entry second. A file that cannot be removed throws above, so
        // its entry stays in the list and the deletion can be tried again.
        if (!RemoveDbFromList(n)) return false;
        MsgBox(QStringLiteral("程序已经成功执行“删除”操作。"), vb::vbOKOnly, kTitle);
        return true;
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(QStringLiteral("mdlDAL"), QStringLiteral("DeleteLocalDb"), QString(), QString());
        return false;
    }
}

bool RemoveDbFromList(long n)
{
    if (n == 0) return false;  // the list always keeps its default entry
    // A number turned into text holds no quotes, so it can be joined into the statement as it is.
    const QString num = QString::number(n);
    // One statement, so the entry and its keys go together or not at all. The
    // underscore is taken literally: removing entry 1 leaves the keys of entry 10 alone.
    return ExecSql4CfgDB(QStringLiteral("delete from tblPara where (ParaName='DbId' and ParaValue='") + num +
                         QStringLiteral("') or substr(ParaName,1,") + QString::number(3 + num.size()) +
                         QStringLiteral(")='Db") + num + QStringLiteral("_'"));
}
