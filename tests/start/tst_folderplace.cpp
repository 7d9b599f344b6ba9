// A program folder is its own wherever it is: copied, moved or restored elsewhere it
// opens its own database, and two programs on one folder are refused however the
// folder is reached.
#include "../start/startfixture.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/msgbox.h"
#include "admin/frmsys_LoginB.h"
#include "start/startup.h"
#include "start/tvrnapplication.h"
#include "testsupport.h"
#include <QProcess>
#include <QTemporaryDir>
#include <QTableWidget>

using namespace startfx;

namespace {
QString cfgValue(const QString& folder, const QString& key)
{
    Connection c;
    OpenFile(c, folder + QStringLiteral("SYS/Config.sys"));
    auto rs = c.OpenRecordset(QStringLiteral("select ParaValue from tblPara where ParaName=?"), {key});
    return rs->RecordCount() ? rs->Fields("ParaValue").Str() : QString();
}

// A folder as the shell copies it (cp -a keeps modes and the lock file if there).
void copyFolder(const QString& from, const QString& to)
{
    QProcess cp;
    cp.start(QStringLiteral("cp"), {QStringLiteral("-a"), QDir::cleanPath(from), QDir::cleanPath(to)});
    QVERIFY(cp.waitForFinished(-1));
    QVERIFY2(cp.exitCode() == 0, cp.readAllStandardError().constData());
}

// The same copy of a folder whose program is still starting.  Its settings are written
// a transaction at a time, and a journal that goes between cp's listing of a folder and
// its reading of the file fails the copy, as it would fail the shop's; he copies again.
// A copy fails only where a journal went during it, and the program writes a handful of
// transactions after its database file (two, traced) and none at its login window: so
// the tries are counted, not timed, and their number holds on any machine, however slow.
void copyRunningFolder(const QString& from, const QString& to, const QProcess& program)
{
    QByteArray said;
    for (int attempt = 0; attempt < 200 && program.state() == QProcess::Running; ++attempt) {
        QProcess cp;
        cp.start(QStringLiteral("cp"), {QStringLiteral("-a"), QDir::cleanPath(from), QDir::cleanPath(to)});
        QVERIFY(cp.waitForFinished(-1));
        if (cp.exitStatus() == QProcess::NormalExit && cp.exitCode() == 0) return;
        said = cp.readAllStandardError();
        QVERIFY(QDir(to).removeRecursively());
    }
    QFAIL(said.isEmpty() ? "the program stopped before its folder was copied" : said.constData());
}

// The operator of the folder's own database, by the name it gives him.
void nameTheOperator(const QString& folder, const QString& name)
{
    ExecOnFile(folder + QStringLiteral("Data/Data.mdb"), {QStringLiteral("update TCzy set CzyName='%1' where CzyYhm='Admin'").arg(name)});
}

// The environment variables a case sets, put back as they were when it ends.
class EnvScope {
public:
    void Set(const char* name, const QString& value)
    {
        remember(name);
        qputenv(name, QFile::encodeName(value));
    }
    void Unset(const char* name)
    {
        remember(name);
        qunsetenv(name);
    }
    ~EnvScope()
    {
        for (const auto& [name, value] : m_was)
            if (value) qputenv(name.constData(), *value);
            else qunsetenv(name.constData());
    }

private:
    void remember(const char* name)
    {
        for (const auto& w : m_was)
            if (w.first == name) return;
        m_was.emplace_back(QByteArray(name), qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
    }
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> m_was;
};

std::vector<MsgBoxRecord> boxes() { return MsgBoxResponder::Records(); }
} // namespace

class TestFolderPlace : public QObject {
    Q_OBJECT
private slots:
    void init() { MsgBoxResponder::Clear(); }

    // A folder whose database list was written where it was made, in the full paths
    // start-up writes (the default entry's file and backup folder, an entry the shop
    // made inside the folder, one made to another place, the last backup folder), is
    // copied, moved, or backed up and restored after its disk was lost, and started
    // at its new place: the login opens the new place's own database, and the list's
    // paths inside the folder follow it; those elsewhere stay.  A copy leaves its
    // original as it was.
    void openedWhereItIs_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("defaultBackupsElsewhere");
        QTest::newRow("copied") << QStringLiteral("copied") << false;
        QTest::newRow("moved") << QStringLiteral("moved") << false;
        QTest::newRow("restored from a backup of the folder") << QStringLiteral("restored") << false;
        QTest::newRow("copied, its backups kept on another disk") << QStringLiteral("copied") << true;
    }
    void openedWhereItIs()
    {
        QFETCH(QString, how);
        QFETCH(bool, defaultBackupsElsewhere);
        testsupport::SqliteOnly("the default entry of the database list is the folder's own SQLite file");
        testsupport::ProgramFolder scratch;
        const QString root = scratch.Path();
        const QString made = root + QStringLiteral("门店/");
        const QString elsewhere = root + QStringLiteral("移动硬盘/");
        MakeFolder(made, 1);
        QVERIFY(QDir().mkpath(made + QStringLiteral("Data")));
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(QFile::copy(made + QStringLiteral("SYS/DataTmp.mdb"), made + QStringLiteral("Data/Data.mdb")));
        QVERIFY(QFile::copy(made + QStringLiteral("SYS/DataTmp.mdb"), made + QStringLiteral("Data/分店.mdb")));
        QVERIFY(QFile::copy(made + QStringLiteral("SYS/DataTmp.mdb"), elsewhere + QStringLiteral("总部.mdb")));
        const QString zeroBackup = defaultBackupsElsewhere ? elsewhere + QStringLiteral("备份/") : made + QStringLiteral("Backup/");
        // The list as start-up and the list windows write it: full paths of where the
        // folder was made; the shop renamed the default entry.
        SetCfg(made, {{QStringLiteral("Db0_DbType"), QStringLiteral("0")},
                      {QStringLiteral("Db0_DbKey"), QStringLiteral("本店")},
                      {QStringLiteral("Db0_DbNote"), QStringLiteral("系统安装时默认创建的数据库")},
                      {QStringLiteral("Db0_DbFilePath"), made + QStringLiteral("Data/Data.mdb")},
                      {QStringLiteral("Db0_DbBackupPath"), zeroBackup},
                      {QStringLiteral("Db1_DbType"), QStringLiteral("0")},
                      {QStringLiteral("Db1_DbKey"), QStringLiteral("分店")},
                      {QStringLiteral("Db1_DbFilePath"), made + QStringLiteral("Data/分店.mdb")},
                      {QStringLiteral("Db1_DbBackupPath"), made + QStringLiteral("Backup/分店/")},
                      {QStringLiteral("Db2_DbType"), QStringLiteral("0")},
                      {QStringLiteral("Db2_DbKey"), QStringLiteral("总部")},
                      {QStringLiteral("Db2_DbFilePath"), elsewhere + QStringLiteral("总部.mdb")},
                      {QStringLiteral("Db2_DbBackupPath"), elsewhere + QStringLiteral("总部备份/")},
                      {QStringLiteral("DbLastBackupPath"), made + QStringLiteral("Backup/月末/")},
                      {QStringLiteral("CurrentDbId"), QStringLiteral("0")}});
        {
            Connection c;
            OpenFile(c, made + QStringLiteral("SYS/Config.sys"));
            c.Execute(QStringLiteral("delete from tblPara where ParaName='DbId'"));
            for (const char* n : {"0", "1", "2"}) c.Execute(QStringLiteral("insert into tblPara (ParaName, ParaValue) values ('DbId', ?)"), {QString::fromLatin1(n)});
        }
        nameTheOperator(made, QStringLiteral("原处的操作员"));

        const QString here = root + QStringLiteral("新的地方/");
        const QString backupOfFolder = root + QStringLiteral("文件夹备份/");
        if (how == QLatin1String("copied")) {
            copyFolder(made, here);
        } else if (how == QLatin1String("moved")) {
            QVERIFY(QDir().rename(QDir::cleanPath(made), QDir::cleanPath(here)));
        } else {
            copyFolder(made, backupOfFolder);
            QVERIFY(QDir(made).removeRecursively());
            copyFolder(backupOfFolder, here);
        }
        nameTheOperator(here, QStringLiteral("这里的操作员"));
        const QByteArray originalCfg = FileBytes(made + QStringLiteral("SYS/Config.sys"));
        const QByteArray originalDb = FileBytes(made + QStringLiteral("Data/Data.mdb"));

        qputenv("TVRN_HOME", QFile::encodeName(here));
        InitGlobals(here);
        ModalScript script;
        QString shownPlace;
        script.Add([&](QDialog& d) {
            auto* b = qobject_cast<frmsys_LoginB*>(&d);
            QVERIFY(b);
            QCOMPARE(b->CurrentDbId(), 0L);
            shownPlace = b->grdView()->item(0, b->ColIndex(QStringLiteral("DbDetail")))->text();
            LoginAs(QStringLiteral("Admin"), AdminPwd())(d);
        });
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        const bool ran = start.Main();
        QStringList told;
        for (const auto& box : boxes()) told << box.text;
        QVERIFY2(ran, qPrintable(told.join(u'\n')));
        QCOMPARE(pstrMainMdbFilePath, here + QStringLiteral("Data/Data.mdb"));
        QCOMPARE(pstrCurrentCzyName, QStringLiteral("这里的操作员"));
        const QString ownBackup = defaultBackupsElsewhere ? zeroBackup : here + QStringLiteral("Backup/");
        QCOMPARE(pstrDbBackupPath, ownBackup);
        QCOMPARE(shownPlace, QStringLiteral("所在路径：“") + here + QStringLiteral("Data/Data.mdb”；\n备份路径：“") + ownBackup + QStringLiteral("”"));
        const QList<QPair<QString, QString>> expected = {
            {QStringLiteral("Db0_DbKey"), QStringLiteral("本店")},
            {QStringLiteral("Db0_DbFilePath"), here + QStringLiteral("Data/Data.mdb")},
            {QStringLiteral("Db0_DbBackupPath"), ownBackup},
            {QStringLiteral("Db1_DbFilePath"), here + QStringLiteral("Data/分店.mdb")},
            {QStringLiteral("Db1_DbBackupPath"), here + QStringLiteral("Backup/分店/")},
            {QStringLiteral("Db2_DbFilePath"), elsewhere + QStringLiteral("总部.mdb")},
            {QStringLiteral("Db2_DbBackupPath"), elsewhere + QStringLiteral("总部备份/")},
            {QStringLiteral("DbLastBackupPath"), here + QStringLiteral("Backup/月末/")}};
        for (const auto& [key, value] : expected) QCOMPARE(cfgValue(here, key), value);
        if (how == QLatin1String("copied")) {
            QCOMPARE(FileBytes(made + QStringLiteral("SYS/Config.sys")), originalCfg);
            QCOMPARE(FileBytes(made + QStringLiteral("Data/Data.mdb")), originalDb);
        }
        if (how == QLatin1String("restored"))
            QCOMPARE(cfgValue(backupOfFolder, QStringLiteral("Db0_DbFilePath")), made + QStringLiteral("Data/Data.mdb"));

    }

    // The program runs on a folder (the real executable, at its login window); a
    // second program started on the same folder is refused, however it names the
    // folder and whatever its environment says.  A copy of the folder made while the
    // program runs carries the lock file, which nobody holds there: the copy starts.
    void secondProgramOnTheFolder_data()
    {
        QTest::addColumn<QString>("spelling");  // how the second program names the folder
        QTest::addColumn<QString>("env");       // what else differs in its environment
        QTest::addColumn<bool>("refused");
        QTest::newRow("the same path") << QStringLiteral("same") << QString() << true;
        QTest::newRow("through a link to it") << QStringLiteral("link") << QString() << true;
        QTest::newRow("through a link to a folder above it") << QStringLiteral("parent link") << QString() << true;
        QTest::newRow("with // and /./ in its path") << QStringLiteral("doubled") << QString() << true;
        QTest::newRow("through a folder and ..") << QStringLiteral("dotdot") << QString() << true;
        QTest::newRow("another runtime folder") << QStringLiteral("same") << QStringLiteral("runtime") << true;
        QTest::newRow("no runtime folder, another temporary folder") << QStringLiteral("same") << QStringLiteral("tmpdir") << true;
        QTest::newRow("another user name") << QStringLiteral("same") << QStringLiteral("user") << true;
        QTest::newRow("a copy made while it runs") << QStringLiteral("copy") << QString() << false;
    }
    void secondProgramOnTheFolder()
    {
        QFETCH(QString, spelling);
        QFETCH(QString, env);
        QFETCH(bool, refused);
        testsupport::ProgramFolder scratch;
        const QString root = scratch.Path();
        const QString folder = root + QStringLiteral("店/程序/");
        MakeFolder(folder, 1);
        for (const char* f : {"run1", "run2", "tmp1", "tmp2", "旁边"}) QVERIFY(QDir().mkpath(root + QString::fromUtf8(f)));

        QProcess first;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("TVRN_HOME"), folder);
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        e.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("run1"));
        e.insert(QStringLiteral("TMPDIR"), root + QStringLiteral("tmp1"));
        first.setProcessEnvironment(e);
        first.setProcessChannelMode(QProcess::MergedChannels);
        first.start(QStringLiteral(TVRN_EXECUTABLE), {});
        QVERIFY2(first.waitForStarted(-1), qPrintable(first.errorString()));
        struct Kill {
            QProcess& p;
            ~Kill()
            {
                p.kill();
                p.waitForFinished(-1);
            }
        } kill{first};
        // Its main database file is made after its lock, before its login window.
        const QString mdb = folder + QStringLiteral("Data/Data.mdb");
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(mdb) || first.state() != QProcess::Running, 600000);
        QVERIFY2(first.state() == QProcess::Running, qPrintable(QString::fromUtf8(first.readAll())));

        QString named = folder;
        if (spelling == QLatin1String("link")) {
            named = root + QStringLiteral("旁边/链接/");
            QVERIFY(QFile::link(QDir::cleanPath(folder), QDir::cleanPath(named)));
        } else if (spelling == QLatin1String("parent link")) {
            QVERIFY(QFile::link(QDir::cleanPath(root + QStringLiteral("店")), root + QStringLiteral("旁边/店")));
            named = root + QStringLiteral("旁边/店/程序");
        } else if (spelling == QLatin1String("doubled")) {
            named = root + QStringLiteral("店//./程序//");
        } else if (spelling == QLatin1String("dotdot")) {
            named = root + QStringLiteral("旁边/../店/程序");
        } else if (spelling == QLatin1String("copy")) {
            named = root + QStringLiteral("副本/");
            copyRunningFolder(folder, named, first);
            QVERIFY(QFileInfo::exists(named + QStringLiteral("TVRN.lock")));
        }
        {
            EnvScope scope;
            scope.Set("TVRN_HOME", named);
            scope.Set("XDG_RUNTIME_DIR", root + QStringLiteral("run1"));
            scope.Set("TMPDIR", root + QStringLiteral("tmp1"));
            if (env == QLatin1String("runtime")) scope.Set("XDG_RUNTIME_DIR", root + QStringLiteral("run2"));
            if (env == QLatin1String("tmpdir")) {
                scope.Unset("XDG_RUNTIME_DIR");
                scope.Set("TMPDIR", root + QStringLiteral("tmp2"));
            }
            if (env == QLatin1String("user")) scope.Set("USER", QStringLiteral("另一个用户"));
            ModalScript script;
            script.Add([](QDialog& d) { Click(d, "btnExit"); });
            ProgramStart second;
            second.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
            QVERIFY(!second.Main());
            if (refused) {
                QVERIFY(script.seen.isEmpty());
                QCOMPARE(second.ExitCode(), 1);
                QCOMPARE(boxes().size(), size_t(1));
                QCOMPARE(boxes()[0].text, QStringLiteral("程序 “TVRN” 已经运行！"));
                QCOMPARE(boxes()[0].title, QStringLiteral("TVRN"));
            } else {
                QCOMPARE(script.seen, QStringList{QStringLiteral("frmsys_LoginB")});
                QCOMPARE(second.ExitCode(), 0);
                QVERIFY(boxes().empty());
            }
        }
        QVERIFY2(first.state() == QProcess::Running, qPrintable(QString::fromUtf8(first.readAll())));
    }
};

TVRN_TEST_MAIN_WITH_APP(TestFolderPlace, TvrnApplication)
#include "tst_folderplace.moc"
