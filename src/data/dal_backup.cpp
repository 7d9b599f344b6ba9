// Database version (TVer) and backup copies of a local main database.
#include "dal.h"
#include "platform/datetexts.h"
#include "errlog.h"
#include "globals.h"
#include "mainmdbfile.h"
#include "platform/commondialog.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/filesystem.h"
#include "platform/msgbox.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kDal = QStringLiteral("mdlDAL");
const QString kTitle = QStringLiteral("提示信息");
constexpr int kMaxRememberedFolder = 190;


QString withSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
    return folder;
}

// One backup: the steps are the same for the current database and for an entry of
// the list; they differ in the key of the remembered folder, the file copied and the
// base of the proposed name.
bool backup(CommonDialog& dlg, const QString& folderKey, const QString& sourceFile, const QString& baseName)
{
    const QString major = QString::number(ProgramMajorVersion());
    QString folder = withSlash(GetCfgParaValue(folderKey));
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = withSlash(pstrDbBackupPath);
        if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
            MsgBox(QStringLiteral("无法创建备份文件夹“") + folder + QStringLiteral("”，备份操作不成功。"),
                   vb::vbCritical | vb::vbOKOnly, kTitle);
            return false;
        }
    }

    dlg.CancelError = true;
    dlg.Filter = QStringLiteral("QMB") + major + QStringLiteral("文件|*.QMB") + major;
    dlg.FileName = folder + baseName + QStringLiteral("(") + GetNowStamp() + QStringLiteral(").QMB") + major;
    try {
        if (!dlg.ShowSave()) return false;
    } catch (const VbError&) {
        Err().Clear();  // the operator cancelled
        return false;
    }
    const QString chosen = dlg.FileName;

    if (!QFileInfo(sourceFile).isFile()) {
        MsgBox(QStringLiteral("系统数据库文件“") + sourceFile + QStringLiteral("”不存在，备份操作不成功。。"), vb::vbOKOnly, kTitle);
        return false;
    }
    if (QFileInfo::exists(chosen) &&
        MsgBox(QStringLiteral("文件已经存在，是否要覆盖该文件？"), vb::vbQuestion | vb::vbYesNo, QStringLiteral("请确认")) == vb::vbNo)
        return false;

    try {
        CopySqliteDatabase(sourceFile, chosen);
    } catch (const VbError& e) {
        // A backup that was not made must never pass for one.
        // A full or failing disk (the system's error number, SQLite's result code) is
        // told in the system's words.
        Err().Clear();
        const QString own = DiskFailureInOwnWords(e.Number(), e.Description());
        MsgBox(QStringLiteral("备份操作不成功，当前数据库没能备份为“") + chosen + QStringLiteral("”：") + (own.isEmpty() ? e.Description() : own),
               vb::vbCritical | vb::vbOKOnly, kTitle);
        return false;
    }
    MsgBox(QStringLiteral("备份操作成功，当前数据库已经备份为“") + chosen + QStringLiteral("”。"), vb::vbOKOnly, kTitle);

    const QString chosenFolder = withSlash(QFileInfo(chosen).absolutePath());
    if (chosenFolder.size() <= kMaxRememberedFolder) SaveCfgParaValue(folderKey, chosenFolder);
    else MsgBox(QStringLiteral("由于路径太长，程序无法更新默认的备份路径。"), vb::vbOKOnly, kTitle);
    return true;
}
} // namespace

long ProgramMajorVersion() { return TVRN_VERSION_MAJOR; }

long GetMdbVer(const QString& strMdbFile, QString& strErrMsg)
{
    if (!QFileInfo(strMdbFile).isFile()) {
        strErrMsg = QStringLiteral("文件“") + strMdbFile + QStringLiteral("”不存在。");
        return -1;
    }
    try {
        Connection c;  // a connection of its own, read only: the file is only looked at
        OpenSqliteFileReadOnly(c, strMdbFile);
        RecordsetPtr rs = c.OpenRecordset(QStringLiteral("select * from TVer"));
        if (rs->RecordCount() == 0 ||
            conv::ToText(rs->Fields("VerProductName").Value()).compare(QStringLiteral("Tvrn"), Qt::CaseInsensitive) != 0) {
            strErrMsg = QStringLiteral("文件“") + strMdbFile + QStringLiteral("”不是本系统能识别的文件。");
            return -1;
        }
        return static_cast<long>(conv::ToLong(rs->Fields("VerMajor").Value()));
    } catch (...) {
        CaptureCurrentError();
        const long number = Err().Number;
        const QString failure = Err().Description;
        // Told by SQLite's result code: a file that is no database or a damaged one
        // (SQLITE_NOTADB, SQLITE_CORRUPT), or a database without this system's version
        // table (SQLITE_ERROR of the fixed statement), is not one of this system's; a
        // file the disk or another program keeps from being read says so.  The caller
        // shows the words; the log keeps SQLite's.
        const int code = SqliteResultCode(failure);
        QString own;
        if (code == 1 || code == 11 || code == 26)
            own = QStringLiteral("文件“") + strMdbFile + QStringLiteral("”不是本系统能识别的文件（它不是本系统的数据库文件，或者已经损坏）。");
        else if (const QString disk = DiskFailureInOwnWords(number, failure); !disk.isEmpty())
            own = QStringLiteral("不能读取文件“") + strMdbFile + QStringLiteral("”：") + disk;
        if (!own.isEmpty()) {
            WriteLog(kDal, QStringLiteral("GetMdbVer"), failure);
            Err().Clear();
            strErrMsg = own;
            return -1;
        }
        strErrMsg = failure;
        ErrHandle(kDal, QStringLiteral("GetMdbVer"), QStringLiteral("strMdbFile"), strMdbFile);
        return -1;
    }
}

long GetMainDBVer()
{
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from TVer"));
    if (!rs) return -1;
    try {
        if (rs->RecordCount() == 0) return -1;
        return static_cast<long>(conv::ToLong(rs->Fields("VerMajor").Value()));
    } catch (...) {
        CaptureCurrentError();
        ErrHandle(kDal, QStringLiteral("GetMainDBVer"), QString(), QString());
        return -1;
    }
}

void CopySqliteDatabase(const QString& source, const QString& target)
{
    const QFileInfo src(source), dst(target);
    if (!src.isFile()) throw VbError(errnum::kFileNotFound, QStringLiteral("文件“") + source + QStringLiteral("”不存在。"));
    if (dst.exists() && dst.canonicalFilePath() == src.canonicalFilePath())
        throw VbError(errnum::kFileExists, QStringLiteral("备份文件不能是数据库文件本身。"));
    if (!QFileInfo(dst.absolutePath()).isDir())
        throw VbError(errnum::kPathNotFound, QStringLiteral("文件夹“") + dst.absolutePath() + QStringLiteral("”不存在。"));
    // VACUUM INTO writes a consistent copy of what is committed, while the program
    // keeps the database open (even inside a transaction); an existing backup is
    // replaced only by a complete one.  What a writer stopped inside a commit left in
    // the journal is rolled back first: the copy is of committed data only.
    ReplaceFileAtomically(
        dst.absoluteFilePath(),
        [&](const QString& part) {
            Connection c;
            OpenSqliteFileReadOnly(c, source);
            c.Execute(QStringLiteral("VACUUM INTO ?"), {part});
        },
        QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool BackupMainMdb(CommonDialog& dlgDialog)
{
    // In network mode the data is on the server: a copy of the local file would hold
    // none of it and still report success.
    if (plngArchitecture == 1) {
        MsgBox(kNetworkBackupText, vb::vbInformation | vb::vbOKOnly, kTitle);
        return false;
    }
    return backup(dlgDialog, QStringLiteral("DbLastBackupPath"), pstrMainMdbFilePath, QStringLiteral("TvrnMdb"));
}

bool BackupMdbByDbId(CommonDialog& dlgDialog, long lngDbId)
{
    const QString prefix = QStringLiteral("Db") + QString::number(lngDbId);
    const QString file = GetCfgParaValue(prefix + QStringLiteral("_DbFilePath"));
    return backup(dlgDialog, prefix + QStringLiteral("_DbBackupPath"), file, QFileInfo(file).completeBaseName());
}
