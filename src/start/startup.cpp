#include "startup.h"
#include "buildsettings.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "data/deletecheckrules.h"
#include "data/functiontree.h"
#include "data/globals.h"
#include "data/mainmdbfile.h"
#include "platform/msgbox.h"
#include "records/tabledef.h"
#include "rules/guides.h"
#include "rules/stock.h"
#include "shell/frmsys_LoginA.h"
#include "shell/frmsys_LoginB.h"
#include "shell/frmxt_MDI.h"
#include "shell/modal.h"
#include "shell/programend.h"
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>

namespace {
const QString kProgramTitle = QStringLiteral("TVRN");

// A store the program cannot go on without: its file must exist and open.
bool storeUsable(const QString& path, bool (*connect)())
{
    return QFileInfo(path).isFile() && connect();
}
} // namespace

QString InstanceLockPath(const QString& appPath)
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty()) user = QDir::homePath();
    const QByteArray id = QCryptographicHash::hash((user + u'\n' + QDir::cleanPath(appPath)).toUtf8(), QCryptographicHash::Sha1).toHex();
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = QDir::tempPath();
    return dir + QStringLiteral("/tvrn-") + QString::fromLatin1(id.left(16)) + QStringLiteral(".lock");
}

bool ExecutableNameIsOwn(const QString& exePath)
{
    return QFileInfo(exePath).completeBaseName().toUpper() == QStringLiteral("TVRN");
}

bool SetSystemDateFormat() { return true; }

ProgramStart::ProgramStart() : m_exePath(QCoreApplication::applicationFilePath()) {}

ProgramStart::~ProgramStart()
{
    // The frame goes first, then whatever start-up still holds.
    m_frame.reset();
    ReleaseInstanceLock();
}

bool ProgramStart::end(int code)
{
    m_exitCode = code;
    m_frame.reset();
    EndProgram(code);
    return false;
}

bool FillProgramFolder(const QString& appPath, const QString& exeDir)
{
    const QDir target(appPath), source(exeDir);
    if (target.absolutePath() == source.absolutePath()) return true;
    bool ok = true;
    for (const QString& sub : {QStringLiteral("SYS"), QStringLiteral("Rpt"), QStringLiteral("Doc")}) {
        const QString from = source.filePath(sub);
        if (!QFileInfo(from).isDir()) continue;
        QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString to = target.filePath(sub + u'/' + QDir(from).relativeFilePath(file));
            if (QFileInfo::exists(to)) continue;
            if (!QDir().mkpath(QFileInfo(to).path()) || !QFile::copy(file, to)) {
                ok = false;
                continue;
            }
            // The stores hold the program's settings: readable by this user only.
            QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }
    return ok;
}

bool ProgramStart::CheckNameAndInstance()
{
    if (!ExecutableNameIsOwn(m_exePath)) {
        MsgBox(QStringLiteral("当前程序的文件名不允许更改，请把文件名“") + QFileInfo(m_exePath).completeBaseName() +
                   QStringLiteral("”重命名回“TVRN.EXE”，然后重试！"),
               vb::vbOKOnly, kProgramTitle);
        return end(1);
    }
    auto lock = std::make_unique<QLockFile>(InstanceLockPath(GetAppPath()));
    lock->setStaleLockTime(0);  // a lock left by a crashed instance is taken over
    if (!lock->tryLock(0)) {
        MsgBox(QStringLiteral("程序 “") + QStringLiteral(TVRN_PRODUCT_NAME) + QStringLiteral("” 已经运行！"), vb::vbOKOnly, kProgramTitle);
        return end(1);
    }
    HoldInstanceLock(std::move(lock));
    return true;
}

bool ProgramStart::storeMissing(const QString& path)
{
    MsgBox(QStringLiteral("文件“") + path + QStringLiteral("”不存在或者无法打开，程序不能继续执行，请寻求软件开发商的帮助。"),
           vb::vbOKOnly, QStringLiteral("提示信息"));
    return end(1);
}

bool ProgramStart::PrepareSettings()
{
    // The file-system service, the date formats, the fixed values, the program
    // folder, the store paths and passwords and the (closed) connections.
    SetSystemDateFormat();
    FillProgramFolder(GetAppPath(), QFileInfo(m_exePath).absolutePath());
    InitGlobals(GetAppPath());
    PrepareMainMdb();
    if (!storeUsable(pstrAgentDBFilePath, &Connect2AgentDB)) return storeMissing(pstrAgentDBFilePath);
    // The reseller settings, the main window's name first.
    LoadAgentSettings([](const QString& k) { return GetAgentParaValue(k); });
    // The store's attributes are cleared before it is first opened: a store opened
    // while its file is still read-only stays read-only, and every later save to it
    // (the default database entry, LastOpNum, the settings) would fail.
    ClearFileAttr(pstrCfgDBFilePath);
    if (!storeUsable(pstrCfgDBFilePath, &Connect2CfgDB)) return storeMissing(pstrCfgDBFilePath);
    // Workstation, login style, connection settings, company.
    LoadCfgSettings([](const QString& k) { return GetCfgParaValue(k); });
    if (plngLoginStyle == 1 && !ParaWithTheValueIsInCfgDb(QStringLiteral("DbId"), QStringLiteral("0"))) {
        SaveCfgParaWithTheValue(QStringLiteral("DbId"), QStringLiteral("0"));
        SaveCfgParaValue(QStringLiteral("Db0_DbType"), QStringLiteral("0"));
        SaveCfgParaValue(QStringLiteral("Db0_DbKey"), QStringLiteral("默认数据库"));
        SaveCfgParaValue(QStringLiteral("Db0_DbNote"), QStringLiteral("系统安装时默认创建的数据库"));
        SaveCfgParaValue(QStringLiteral("Db0_DbFilePath"), pstrMainMdbFilePath);
        SaveCfgParaValue(QStringLiteral("Db0_DbBackupPath"), pstrDbBackupPath);
    }
    plngPopMenuItemHeight = 330;
    // The local main database file, from the template when it is missing.
    if (!pobjFileSystem->FileExists(pstrMainMdbFilePath)) {
        if (pobjFileSystem->FileExists(pstrDataTmpMdbFilePath)) {
            try {
                pobjFileSystem->CopyFile(pstrDataTmpMdbFilePath, pstrMainMdbFilePath, true);
            } catch (...) {
            }
        }
        if (!pobjFileSystem->FileExists(pstrMainMdbFilePath)) {
            MsgBox(QStringLiteral("文件“") + pstrMainMdbFilePath + QStringLiteral("”和“") + pstrDataTmpMdbFilePath +
                       QStringLiteral("”都不存在，程序不能继续执行，请寻求软件开发商的帮助。"),
                   vb::vbOKOnly, QStringLiteral("提示信息"));
            return end(1);
        }
    }
    return true;
}

bool ProgramStart::Login()
{
    bool ok = false;
    if (plngLoginStyle == 0) {
        frmsys_LoginA dlg;
        ShowModal(dlg);
        ok = dlg.mblnLoginSucceed;
    } else if (plngLoginStyle == 1) {
        frmsys_LoginB dlg;
        ShowModal(dlg);
        ok = dlg.mblnLoginSucceed;
    }
    if (!ok) return end(0);
    return true;
}

void ProgramStart::OpenFrame()
{
    // The function tree first, then the delete-check rules that refer to it.
    RefreshTFunction();
    RefreshTCheckBeforeDel();
    // A schema without the period openings has no opening yet.
    pdatSzqcDate = FindMainTable(QStringLiteral("TSzqc")) ? GetSzqcDate() : QDateTime(QDate(1900, 1, 1), QTime(0, 0, 0));
    penmSetting_PackageNoteType = ReadNumericSetting(GetMainParaValue(QStringLiteral("penmSetting_PackageNoteType")));
    m_frame = std::make_unique<frmxt_MDI>();
    m_frame->setAttribute(Qt::WA_DeleteOnClose, false);
    m_frame->showMaximized();
    CheckEmptyJczl();
}

bool ProgramStart::Main()
{
    if (!CheckNameAndInstance()) return false;
    if (!PrepareSettings()) return false;
    if (!Login()) return false;
    OpenFrame();
    return true;
}

int RunProgram(QApplication& app)
{
    app.setApplicationName(QStringLiteral(TVRN_PRODUCT_NAME));
    app.setApplicationVersion(QStringLiteral(TVRN_VERSION_TEXT));
    app.setQuitOnLastWindowClosed(false);
    ProgramStart start;
    if (!start.Main()) return start.ExitCode();
    return app.exec();
}
