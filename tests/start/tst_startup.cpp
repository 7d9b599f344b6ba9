// Start-up from a fresh program folder to the MDI frame, and the ways it ends early.
#include "../start/startfixture.h"
#include "buildsettings.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/msgbox.h"
#include "admin/frmsys_LoginB.h"
#include "shell/frmxt_MDI.h"
#include "start/startup.h"
#include "start/tvrnapplication.h"
#include "data/errlog.h"
#include "platform/err.h"
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QPushButton>
#include <cerrno>
#include <stdexcept>
#include "records/password.h"
#include "testsupport.h"
#include "smalldisk.h"
#include <pwd.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDirIterator>
#include <QLabel>
#include <QRandomGenerator>
#include <QLockFile>
#include <QApplication>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QComboBox>
#include <QRadioButton>

using namespace startfx;

namespace {
const QString kGuide = QStringLiteral(
    "    程序发现数据库中以下数据还是空的，这些数据资料都是日常业务开单的基础,请你先到“基础资料”那里录入这些资料：\r\n\r\n    "
    "仓库资料；商品资料；客户资料；供应商资料；业务员资料；结算方式资料；支付方式资料；运货方式资料；调价原因资料；"
    "其它进仓原因资料；其它出仓原因资料；");

QString cfgValue(const QString& folder, const QString& key)
{
    Connection c;
    OpenFile(c, folder + QStringLiteral("SYS/Config.sys"));
    auto rs = c.OpenRecordset(QStringLiteral("select ParaValue from tblPara where ParaName=?"), {key});
    return rs->RecordCount() ? rs->Fields("ParaValue").Str() : QString();
}

void setCfgValue(const QString& folder, const QString& key, const QString& value)
{
    Connection c;
    OpenFile(c, folder + QStringLiteral("SYS/Config.sys"));
    c.Execute(QStringLiteral("update tblPara set ParaValue=? where ParaName=?"), {value, key});
}

std::vector<MsgBoxRecord> boxes() { return MsgBoxResponder::Records(); }

// What an event handler throws in the net's test.
enum class Escape { Database, Std, Reported };
} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void init() { MsgBoxResponder::Clear(); }

    // Qt's own dialogs speak Chinese: the base translation loads from Qt's folder; a
    // folder without it writes one log line and start-up goes on.
    void qtTranslation()
    {
        testsupport::ProgramFolder pf;
        auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
        QVERIFY(app);
        QTemporaryDir empty;
        QVERIFY(!LoadQtTranslation(*app, empty.path()));
        QFile log(pstrAppPath + QStringLiteral("Log_New.txt"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(log.readAll());
        QCOMPARE(logged.count(QStringLiteral("qtbase_zh_CN.qm")), 1);
        QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Print"));

        QVERIFY(LoadQtTranslation(*app));
        QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("打印"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    }

    void freshFolderLoginB()
    {
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 1);
        ModalScript script;
        QStringList rowTexts;
        script.Add([&](QDialog& d) {
            auto* b = qobject_cast<frmsys_LoginB*>(&d);
            QVERIFY(b);
            QCOMPARE(d.windowTitle(), QStringLiteral("登陆系统(TVRN V%1.%2.%3)").arg(TVRN_VERSION_MAJOR).arg(TVRN_VERSION_MINOR).arg(TVRN_VERSION_PATCH));
            QCOMPARE(b->grdView()->rowCount(), 1);
            rowTexts << b->grdView()->item(0, b->ColIndex(QStringLiteral("DbKey")))->text()
                     << b->grdView()->item(0, b->ColIndex(QStringLiteral("DbTypeCaption")))->text();
            QCOMPARE(b->CurrentDbId(), 0L);
            LoginAs(QStringLiteral("Admin"), AdminPwd())(d);
        });
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        QVERIFY(start.Main());
        QCOMPARE(script.seen, QStringList{QStringLiteral("frmsys_LoginB")});
        QCOMPARE(rowTexts, (QStringList{QStringLiteral("默认数据库"), QStringLiteral("单机版数据库")}));
        QVERIFY(QFileInfo(pf.Path() + QStringLiteral("Data/Data.mdb")).isFile());
        QCOMPARE(cfgValue(pf.Path(), QStringLiteral("Db0_DbNote")), QStringLiteral("系统安装时默认创建的数据库"));
        QCOMPARE(cfgValue(pf.Path(), QStringLiteral("Db0_DbFilePath")), pf.Path() + QStringLiteral("Data/Data.mdb"));
        QCOMPARE(cfgValue(pf.Path(), QStringLiteral("Db0_DbBackupPath")), pf.Path() + QStringLiteral("Backup/"));
        QCOMPARE(cfgValue(pf.Path(), QStringLiteral("LastOpNum")), QStringLiteral("Admin"));
        QCOMPARE(cfgValue(pf.Path(), QStringLiteral("CurrentDbId")), QStringLiteral("0"));
        QCOMPARE(pstrCurrentCzyName, QStringLiteral("系统管理员"));
        QCOMPARE(pdblCurrentCzyId, 100000001.0);

        frmxt_MDI* frame = start.Frame();
        QVERIFY(frame && frame->isVisible());
        QCOMPARE(frame->Panel(QStringLiteral("Czy"))->text(), QStringLiteral("操作员：系统管理员"));
        QCOMPARE(frame->Panel(QStringLiteral("Architecture"))->text(), QStringLiteral("模式：单机模式"));
        QCOMPARE(frame->Panel(QStringLiteral("Qc"))->text(), QStringLiteral("期初：1900年01月01日00时00分00秒"));
        QCOMPARE(boxes().size(), size_t(1));
        QCOMPARE(boxes()[0].title, QStringLiteral("系统使用指引"));
        QCOMPARE(boxes()[0].icon, vb::vbInformation);
        QCOMPARE(boxes()[0].text, kGuide);

        // A second start keeps an entry 0 whose name the operator changed.
        SetCfg(pf.Path(), {{QStringLiteral("Db0_DbKey"), QStringLiteral("门店")}});
        MsgBoxResponder::PushAnswer(vb::vbYes);
        frame->close();
        ProgramStart again;
        again.SetExecutablePath(QStringLiteral("/opt/tvrn/tvrn"));
        ModalScript cancel;
        QVERIFY(!again.Main());
        QCOMPARE(cancel.seen, QStringList{QStringLiteral("frmsys_LoginB")});
        QCOMPARE(cfgValue(pf.Path(), QStringLiteral("Db0_DbKey")), QStringLiteral("门店"));
    }

    // The first login of a folder starts in the empty user-name box; a later one, with
    // the last name kept, in the password box; one whose kept name is blanks only, in
    // the user-name box again.  Both login windows.
    void firstFocus_data()
    {
        QTest::addColumn<long>("style");
        QTest::newRow("one database") << 0L;
        QTest::newRow("database list") << 1L;
    }
    void firstFocus()
    {
        QFETCH(long, style);
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), style);
        QStringList focused;
        const auto startOnce = [&](bool login) {
            ModalScript script;
            script.Add([&](QDialog& d) {
                focused << (d.focusWidget() ? d.focusWidget()->objectName() : QString());
                if (login) LoginAs(QStringLiteral("Admin"), AdminPwd())(d);
                else Click(d, "btnExit");
            });
            ProgramStart start;
            start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
            const bool in = start.Main();
            if (in && start.Frame()) {
                MsgBoxResponder::PushAnswer(vb::vbYes);
                start.Frame()->close();
            }
            return in;
        };
        QVERIFY(startOnce(true));
        QVERIFY(!startOnce(false));
        setCfgValue(pf.Path(), QStringLiteral("LastOpNum"), QStringLiteral("  "));
        QVERIFY(!startOnce(false));
        QCOMPARE(focused, (QStringList{QStringLiteral("txtNum"), QStringLiteral("txtPwd"), QStringLiteral("txtNum")}));
    }

    // The keys a clerk logs in by, where the window's 退出(&U) shares the letter of
    // 用户名&U: on a fresh workstation (the caret already in 用户名) Alt+U, the name and
    // Return; with the last name kept (the caret in 密码) Alt+U twice, then Return (the
    // initial password is empty).  Each Alt+U stays in 用户名, the name typed is the
    // one logged in with, and the program runs: 退出 never takes the focus.  Both
    // login windows.
    void loginByLetters_data()
    {
        QTest::addColumn<long>("style");
        QTest::addColumn<bool>("named");  // the last name kept
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("typed");
        QTest::newRow("one database, fresh") << 0L << false << 1 << "Admin";
        QTest::newRow("one database, name kept") << 0L << true << 2 << "";
        QTest::newRow("database list, fresh") << 1L << false << 1 << "Admin";
        QTest::newRow("database list, name kept") << 1L << true << 2 << "";
    }
    void loginByLetters()
    {
        QFETCH(long, style);
        QFETCH(bool, named);
        QFETCH(int, presses);
        QFETCH(QString, typed);
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), style);
        if (named) SetCfg(pf.Path(), {{QStringLiteral("LastOpNum"), QStringLiteral("Admin")}});
        QStringList focused;
        QString name;
        ModalScript script;
        script.Add([&](QDialog& d) {
            d.show();
            QApplication::setActiveWindow(&d);
            QVERIFY(QTest::qWaitForWindowActive(&d));
            const auto at = [] { return QApplication::focusWidget(); };
            QVERIFY(at());
            focused << at()->objectName();
            for (int i = 0; i < presses; ++i) {
                QTest::keyClick(at(), Qt::Key_U, Qt::AltModifier);
                focused << (at() ? at()->objectName() : QString());
            }
            QTest::keyClicks(at(), typed);
            name = d.findChild<QLineEdit*>(QStringLiteral("txtNum"))->text();
            QTest::keyClick(at(), Qt::Key_Return);
        });
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        const bool in = start.Main();
        if (in && start.Frame()) {
            MsgBoxResponder::PushAnswer(vb::vbYes);
            start.Frame()->close();
        }
        QStringList want{named ? QStringLiteral("txtPwd") : QStringLiteral("txtNum")};
        for (int i = 0; i < presses; ++i) want << QStringLiteral("txtNum");
        QCOMPARE(focused, want);
        QCOMPARE(name, QStringLiteral("Admin"));
        QVERIFY2(in, "the login's keys ended the program");
        QCOMPARE(pstrCurrentCzyName, QStringLiteral("系统管理员"));
        QCOMPARE(cfgValue(pf.Path(), QStringLiteral("LastOpNum")), QStringLiteral("Admin"));
    }

    void wrongPasswordThenExit()
    {
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 0);
        ModalScript script;
        QString kept;
        script.Add([&](QDialog& d) {
            LoginAs(QStringLiteral("Admin"), QStringLiteral("nope"))(d);
            QVERIFY(d.isVisible() || d.result() == 0);
            kept = d.findChild<QLineEdit*>(QStringLiteral("txtPwd"))->text();
            Click(d, "btnExit");
        });
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        QVERIFY(!start.Main());
        QCOMPARE(start.ExitCode(), 0);
        QCOMPARE(kept, QStringLiteral("nope"));
        QCOMPARE(boxes().size(), size_t(1));
        QCOMPARE(boxes()[0].text, QStringLiteral("密码有误，请检查或和管理员联系。"));
        QCOMPARE(boxes()[0].title, QStringLiteral("提示信息"));
        QCOMPARE(cfgValue(pf.Path(), QStringLiteral("LastOpNum")), QString());
        QVERIFY(!start.Frame());
        // The lock went with the program.
        QLockFile lock(InstanceLockPath(pf.Path()));
        QVERIFY(lock.tryLock(0));
    }

    void cancelLeavesDatabaseUntouched()
    {
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 1);
        QDir().mkpath(pf.Path() + QStringLiteral("Data"));
        QFile::copy(pf.Path() + QStringLiteral("SYS/DataTmp.mdb"), pf.Path() + QStringLiteral("Data/Data.mdb"));
        const QByteArray before = FileBytes(pf.Path() + QStringLiteral("Data/Data.mdb"));
        ModalScript script;
        script.Add([](QDialog& d) { Click(d, "btnExit"); });
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        QVERIFY(!start.Main());
        QCOMPARE(FileBytes(pf.Path() + QStringLiteral("Data/Data.mdb")), before);
        QVERIFY(boxes().empty());
    }

    void nameCheck_data()
    {
        QTest::addColumn<QString>("exe");
        QTest::addColumn<bool>("runs");
        QTest::newRow("capitals") << "/a/TVRN" << true;
        QTest::newRow("small letters with extension") << "/a/tvrn.exe" << true;
        QTest::newRow("copy") << "/a/TVRN (2).exe" << false;
        QTest::newRow("other") << "/a/TVRN2" << false;
    }
    void nameCheck()
    {
        QFETCH(QString, exe);
        QFETCH(bool, runs);
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 2);  // login style 2: no login window, the program ends silently
        ModalScript script;
        ProgramStart start;
        start.SetExecutablePath(exe);
        QVERIFY(!start.Main());
        QVERIFY(script.seen.isEmpty());
        if (runs) {
            QVERIFY(boxes().empty());
            QCOMPARE(start.ExitCode(), 0);
        } else {
            QCOMPARE(boxes().size(), size_t(1));
            QCOMPARE(boxes()[0].title, QStringLiteral("TVRN"));
            QCOMPARE(boxes()[0].icon, 0);
            QCOMPARE(boxes()[0].text, QStringLiteral("当前程序的文件名不允许更改，请把文件名“") + QFileInfo(exe).completeBaseName() +
                                          QStringLiteral("”重命名回“TVRN.EXE”，然后重试！"));
            QCOMPARE(start.ExitCode(), 1);
        }
    }

    void secondInstanceRefused()
    {
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 1);
        QLockFile other(InstanceLockPath(pf.Path()));
        QVERIFY(other.tryLock(0));
        ModalScript script;
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        QVERIFY(!start.Main());
        QVERIFY(script.seen.isEmpty());
        QCOMPARE(boxes().size(), size_t(1));
        QCOMPARE(boxes()[0].text, QStringLiteral("程序 “TVRN” 已经运行！"));
        QCOMPARE(boxes()[0].title, QStringLiteral("TVRN"));
        QCOMPARE(start.ExitCode(), 1);
        QVERIFY(!QFileInfo::exists(pf.Path() + QStringLiteral("Data")));  // nothing else happened
    }

    // A lock file the system does not let the program make (the program folder, where
    // it is kept, is not writable) is no other instance: the box says what the system
    // refused.
    void lockFolderNotWritable()
    {
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 1);
        const QString folder = QDir::cleanPath(pf.Path());
        const QFile::Permissions was = QFile::permissions(folder);
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        ModalScript script;
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        bool ran = false;
        {
            testsupport::BoundByPermissions bound;
            ran = start.Main();
        }
        QFile::setPermissions(folder, was);
        QVERIFY(!ran);
        QCOMPARE(start.ExitCode(), 1);
        QVERIFY(script.seen.isEmpty());
        QCOMPARE(boxes().size(), size_t(1));
        QCOMPARE(boxes()[0].title, QStringLiteral("TVRN"));
        QCOMPARE(boxes()[0].text, QStringLiteral("程序无法在文件夹“") + folder +
                                      QStringLiteral("”中写入文件：当前用户没有这样做的权限。程序需要在该文件夹中记下它正在运行，不能继续执行。"
                                                     "请让当前用户可以写入该文件和文件夹（或者请系统管理员修改它们的权限），然后重试。"));
        QVERIFY(!QFileInfo::exists(pf.Path() + QStringLiteral("Data")));  // nothing else happened
    }

    // Started under a file size limit (ulimit -f), in a process of its own that gets
    // the signal's default as a shell gives it: no other instance is claimed, a write
    // past the limit is refused instead of ending the program, and start-up ends with
    // one box in the limit's words.  The lock file holds the process id and the
    // machine's host name and id, so its size is the machine's: a limit about it is
    // counted from the size a lock of the child's own takes, there.
    void fileSizeLimit_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<bool>("pastLock");  // limit counted from the lock file's size
        QTest::addColumn<QString>("refused");  // what: "lock" or "store"
        QTest::addColumn<bool>("leftLock");    // a lock file left by a program that was killed
        for (const bool left : {false, true}) {
            const QString after = left ? QStringLiteral(", a lock left by a killed program") : QString();
            const auto row = [&](const char* name) { return qPrintable(QString::fromLatin1(name) + after); };
            QTest::newRow(row("no file may grow (ulimit -f 0)")) << qint64(0) << false << QStringLiteral("lock") << left;
            QTest::newRow(row("a byte short of the lock file")) << qint64(-1) << true << QStringLiteral("lock") << left;
            QTest::newRow(row("room for the lock file only")) << qint64(0) << true << QStringLiteral("store") << left;
        }
        QTest::newRow("small files only (ulimit -f 64)") << qint64(64 << 10) << false << QStringLiteral("store") << false;
    }
    void fileSizeLimit()
    {
        QFETCH(qint64, limit);
        QFETCH(bool, pastLock);
        QFETCH(QString, refused);
        QFETCH(bool, leftLock);
        testsupport::SqliteOnly("single-user start-up: the limit binds the SQLite files the program writes");
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 0);
        const QString lockDir = QFileInfo(InstanceLockPath(pf.Path())).absolutePath();
        if (leftLock) {
            // A process that takes the lock and ends without a word, as one killed does.
            const pid_t killed = ::fork();
            if (killed == 0) {
                QLockFile held(InstanceLockPath(pf.Path()));
                ::_exit(held.tryLock(0) ? 0 : 1);
            }
            int status = 0;
            QCOMPARE(::waitpid(killed, &status, 0), killed);
            QCOMPARE(WEXITSTATUS(status), 0);
            QVERIFY(QFileInfo::exists(InstanceLockPath(pf.Path())));
        }
        int out[2];
        QVERIFY(::pipe(out) == 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(out[0]);
            std::signal(SIGXFSZ, SIG_DFL);
            if (pastLock) {
                // What Qt writes into a lock file of this process, on this machine.
                QTemporaryDir probe;
                QLockFile lock(probe.filePath(QStringLiteral("probe.lock")));
                if (!probe.isValid() || !lock.tryLock(0)) ::_exit(5);
                limit += QFileInfo(probe.filePath(QStringLiteral("probe.lock"))).size();
                if (limit < 1) ::_exit(5);
            }
            rlimit r{};
            ::getrlimit(RLIMIT_FSIZE, &r);
            r.rlim_cur = rlim_t(limit);
            if (::setrlimit(RLIMIT_FSIZE, &r) != 0) ::_exit(3);
            QStringList told;
            {
                ModalScript script;
                script.Add(LoginAs(QStringLiteral("Admin"), AdminPwd()));
                ProgramStart start;
                start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
                const bool ran = start.Main();
                told << (ran ? QStringLiteral("ran") : QStringLiteral("ended %1").arg(start.ExitCode()));
                for (const auto& b : boxes()) told << b.title + u'|' + b.text;
            }
            const QByteArray bytes = told.join(u'\n').toUtf8();
            const bool sent = ::write(out[1], bytes.constData(), size_t(bytes.size())) == bytes.size();
            ::_exit(sent ? 0 : 4);
        }
        ::close(out[1]);
        QByteArray got;
        char buf[4096];
        for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) got.append(buf, n);
        ::close(out[0]);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(!WIFSIGNALED(status), qPrintable(QStringLiteral("ended by signal %1").arg(WTERMSIG(status))));
        static const char* const why[] = {"", "", "", "the limit could not be set", "the boxes could not be sent",
                                          "no lock file of the child's own to measure"};
        QVERIFY2(WEXITSTATUS(status) == 0, WEXITSTATUS(status) < 6 ? why[WEXITSTATUS(status)] : "the child failed");
        const QStringList told = QString::fromUtf8(got).split(u'\n');
        const QString words =
            refused == QLatin1String("lock")
                ? QStringLiteral("TVRN|程序无法在文件夹“") + lockDir +
                      QStringLiteral("”中写入文件：文件超过了系统允许的大小。程序需要在该文件夹中记下它正在运行，不能继续执行。"
                                     "请检查磁盘和系统对文件大小的限制，然后重试。")
                : QStringLiteral("提示信息|文件超过了系统允许的大小，数据库无法写入。程序启动时需要在数据库中保存设置和数据，不能继续执行。"
                                 "请检查磁盘和系统对文件大小的限制，然后重新启动程序。");
        QCOMPARE(told, (QStringList{QStringLiteral("ended 1"), words}));
    }

    void mainDatabaseAndTemplateMissing()
    {
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 1);
        QFile::remove(pf.Path() + QStringLiteral("SYS/DataTmp.mdb"));
        ModalScript script;
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        QVERIFY(!start.Main());
        QVERIFY(script.seen.isEmpty());
        QCOMPARE(boxes().size(), size_t(1));
        QCOMPARE(boxes()[0].title, QStringLiteral("提示信息"));
        QCOMPARE(boxes()[0].text, QStringLiteral("文件“") + pf.Path() + QStringLiteral("Data/Data.mdb”和“") + pf.Path() +
                                      QStringLiteral("SYS/DataTmp.mdb”都不存在，程序不能继续执行，请寻求软件开发商的帮助。"));
    }

    void missingConfigurationStore()
    {
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 1);
        QFile::remove(pf.Path() + QStringLiteral("SYS/Config.sys"));
        ModalScript script;
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        QVERIFY(!start.Main());
        QVERIFY(script.seen.isEmpty());
        QCOMPARE(boxes().size(), size_t(1));
        QCOMPARE(boxes()[0].text, QStringLiteral("文件“") + pf.Path() +
                                      QStringLiteral("SYS/Config.sys”不存在或者无法打开，程序不能继续执行，请寻求软件开发商的帮助。"));
    }

    // A damaged store gives the message a missing one gives, and the program ends
    // before it makes or changes any file of the folder.
    void damagedStore_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("damage");
        for (const char* store : {"Config.sys", "Agent.sys"})
            for (const char* damage : {"empty", "random", "truncated", "foreign"})
                QTest::newRow(QByteArray(store) + ' ' + damage) << QString::fromLatin1(store) << QString::fromLatin1(damage);
    }
    void damagedStore()
    {
        QFETCH(QString, store);
        QFETCH(QString, damage);
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 1);
        const QString file = pf.Path() + QStringLiteral("SYS/") + store;
        const QByteArray whole = FileBytes(file);
        QByteArray bytes;
        if (damage == QStringLiteral("random")) {
            QRandomGenerator gen(7);
            bytes.resize(whole.size());
            for (char& b : bytes) b = char(gen.bounded(256));
        } else if (damage == QStringLiteral("truncated")) {
            QVERIFY(whole.size() > 4096);
            bytes = whole.left(whole.size() / 2);
        }
        QFile::remove(file);
        if (damage == QStringLiteral("foreign")) {
            Connection c;
            OpenFile(c, file);
            c.Execute(QStringLiteral("create table tblOther (ParaName TEXT, ParaValue TEXT)"));
        } else {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(bytes), qint64(bytes.size()));
        }
        auto snapshot = [&] {
            QMap<QString, QByteArray> m;
            QDirIterator it(pf.Path(), QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString f = it.next();
                m[f] = FileBytes(f) + QByteArray::number(int(QFile::permissions(f)));
            }
            return m;
        };
        const auto before = snapshot();
        ModalScript script;
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        QVERIFY(!start.Main());
        QCOMPARE(start.ExitCode(), 1);
        QVERIFY(script.seen.isEmpty());
        QCOMPARE(boxes().size(), size_t(1));
        QCOMPARE(boxes()[0].text, QStringLiteral("文件“") + file +
                                      QStringLiteral("”不存在或者无法打开，程序不能继续执行，请寻求软件开发商的帮助。"));
        QCOMPARE(snapshot(), before);
    }

    // A store whose save was stopped inside its commit is rolled back and used.
    void storeLeftInsideCommit_data()
    {
        QTest::addColumn<QString>("store");
        QTest::newRow("Config.sys") << QStringLiteral("Config.sys");
        QTest::newRow("Agent.sys") << QStringLiteral("Agent.sys");
    }
    void storeLeftInsideCommit()
    {
        QFETCH(QString, store);
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 1);
        const QString file = pf.Path() + QStringLiteral("SYS/") + store;
        QVERIFY(CrashInsideCommit(file) > 0);
        QVERIFY(QFileInfo(file + QStringLiteral("-journal")).size() > 0);
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        QVERIFY(start.PrepareSettings());
        QVERIFY(boxes().empty());
    }

    // A failed fill of the program folder is reported with its cause, not as a missing store.
    void failedFillReportsItsCause()
    {
        QTemporaryDir shipped;  // the folder beside the executable
        MakeProgramFolder(shipped.path());
        testsupport::ProgramFolder pf;
        QFile blocker(pf.Path() + QStringLiteral("SYS"));  // a file where the folder "SYS" belongs
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ModalScript script;
        ProgramStart start;
        start.SetExecutablePath(shipped.path() + QStringLiteral("/TVRN"));
        QVERIFY(!start.Main());
        QCOMPARE(start.ExitCode(), 1);
        QCOMPARE(boxes().size(), size_t(1));
        const QString text = boxes()[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("程序无法准备程序文件夹")), qPrintable(text));
        // The first file copied decides which folder is named: "SYS" or one below it,
        // in the order the file system lists the shipped folder.
        const QRegularExpression blocked(QStringLiteral("无法创建文件夹“") + QRegularExpression::escape(pf.Path()) +
                                         QStringLiteral("SYS(/[^”/]+)*”"));
        QVERIFY2(text.contains(blocked), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Agent.sys")));
    }

    // A folder that takes no write although it looks writable (a file system the kernel
    // made read only after an error, a full disk) ends start-up with one box before
    // anything is read or written.
    void folderThatFailsItsFirstWrite_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("program folder") << QString();
        QTest::newRow("SYS") << QStringLiteral("SYS");
        QTest::newRow("Data") << QStringLiteral("Data");
    }
    void folderThatFailsItsFirstWrite()
    {
        QFETCH(QString, folder);
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 1);
        const QString dir = folder.isEmpty() ? pf.Path() : pf.Path() + folder + u'/';
        QVERIFY(QDir().mkpath(dir));
        // Where the write goes, a folder: the write fails as on a broken file system,
        // whoever the user is.
        QVERIFY(QDir().mkpath(dir + QStringLiteral(".tvrn-write-check/x")));
        const QString cfg = pf.Path() + QStringLiteral("SYS/Config.sys");
        const QByteArray cfgBefore = [&] {
            QFile f(cfg);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        ModalScript script;
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        QVERIFY(!start.Main());
        QCOMPARE(start.ExitCode(), 1);
        QCOMPARE(boxes().size(), size_t(1));
        // A cause with no words of its own (here EISDIR) is told by its number, not in
        // the system's words.
        QCOMPARE(boxes()[0].text, QStringLiteral("程序无法在文件夹“") + QDir::cleanPath(dir) +
                                      QStringLiteral("”中写入文件：系统错误代码 %1。程序需要在该文件夹中保存设置和数据，不能继续执行。"
                                                     "请检查文件夹的权限和磁盘空间，然后重试。").arg(EISDIR));
        // Nothing written on the way: the store is as it was, no log line.
        QFile f(cfg);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), cfgBefore);
        QVERIFY(!QFileInfo::exists(pf.Path() + QStringLiteral("Log_New.txt")));
    }

    // A disk with room for a small file but not for the database's work: start-up's
    // write check goes through the store (a transaction that writes and is rolled
    // back), so start-up ends with one box in the system's words before anything is
    // stored, instead of reaching the main window after a box for every refused write.
    void diskTooFullToWorkOn_data()
    {
        QTest::addColumn<qint64>("bytesLeft");
        QTest::addColumn<bool>("broken");
        QTest::addColumn<QString>("cause");  // empty: the main database file could not be made; "folder": no file in the folder
        QTest::newRow("4 KB left") << qint64(4096) << false << QStringLiteral("磁盘空间已满，数据库无法写入。");
        QTest::newRow("64 KB left") << qint64(65536) << false << QStringLiteral("磁盘空间已满，数据库无法写入。");
        QTest::newRow("failing disk") << qint64(testsupport::SmallDisk::kUnlimited) << true << QStringLiteral("读写数据库文件时磁盘出错。");
        // Room for the stores' check but not for a copy of the template: only a real
        // disk refuses the copy, which does not go through SQLite.
        if (!testsupport::SmallDisk::RealFileSystem().isEmpty())
            QTest::newRow("room for the stores, not for the database file") << qint64(3 << 19) << false << QString();
        // No room at all: the lock file the program keeps in its folder is refused by
        // the kernel, before any store is opened (on the layer the stores' check is, as
        // with 4 KB).
        if (!testsupport::SmallDisk::RealFileSystem().isEmpty())
            QTest::newRow("0 bytes left") << qint64(0) << false << QStringLiteral("folder");
    }
    void diskTooFullToWorkOn()
    {
        QFETCH(qint64, bytesLeft);
        QFETCH(bool, broken);
        QFETCH(QString, cause);
        testsupport::SqliteOnly("single-user start-up: the stores and the main database are SQLite files on the disk");
        // On a real disk the lock file the program makes in its folder takes a block of
        // its own first: the room a case leaves is counted beside it.
        if (const QString fs = testsupport::SmallDisk::RealFileSystem(); !fs.isEmpty() && bytesLeft > 0) {
            struct statvfs st{};
            QVERIFY(::statvfs(QFile::encodeName(fs).constData(), &st) == 0);
            bytesLeft += qint64(st.f_bsize);
        }
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 0);
        const QString cfg = pf.Path() + QStringLiteral("SYS/Config.sys");
        const QByteArray cfgBefore = FileBytes(cfg);
        ModalScript script;
        script.Add(LoginAs(QStringLiteral("Admin"), AdminPwd()));
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        bool ran = false;
        {
            testsupport::SmallDisk disk(bytesLeft);
            disk.SetBroken(broken);
            ran = start.Main();
        }
        QVERIFY(!ran);
        QCOMPARE(start.ExitCode(), 1);
        QVERIFY(!start.Frame());
        QStringList texts;
        for (const auto& b : boxes()) texts << b.text;
        QVERIFY2(boxes().size() == 1, qPrintable(QString::number(boxes().size()) + u'\n' + texts.join(u'\n')));
        if (cause == QLatin1String("folder"))
            QCOMPARE(boxes()[0].text, QStringLiteral("程序无法在文件夹“") + QDir::cleanPath(pf.Path()) +
                                          QStringLiteral("”中写入文件：磁盘空间已满。程序需要在该文件夹中记下它正在运行，不能继续执行。"
                                                         "请腾出磁盘空间，然后重试。"));
        else if (cause.isEmpty())
            QCOMPARE(boxes()[0].text, QStringLiteral("程序无法用模板文件“") + pf.Path() + QStringLiteral("SYS/DataTmp.mdb”建立数据库文件“") +
                                          pf.Path() + QStringLiteral("Data/Data.mdb”，不能继续执行：磁盘空间已满，请腾出磁盘空间后重试。"));
        else
            QCOMPARE(boxes()[0].text, cause + QStringLiteral("程序启动时需要在数据库中保存设置和数据，不能继续执行。") +
                                          (broken ? QStringLiteral("请检查磁盘") : QStringLiteral("请腾出磁盘空间")) +
                                          QStringLiteral("，然后重新启动程序。"));
        QCOMPARE(FileBytes(cfg), cfgBefore);  // nothing stored on the way
    }

    // A store that refuses start-up's own writes after the check (the disk filled in
    // between; here a trigger answers as a full disk does): one box in the words for
    // start-up, and the end, not the main window over a store that takes nothing.
    void storeFillsUnderStartUp()
    {
        testsupport::SqliteOnly("single-user start-up: the stores and the main database are SQLite files on the disk");
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 0);
        QVERIFY(QDir().mkpath(pf.Path() + QStringLiteral("Data")));
        const QString mdb = pf.Path() + QStringLiteral("Data/Data.mdb");
        QVERIFY(QFile::copy(pf.Path() + QStringLiteral("SYS/DataTmp.mdb"), mdb));
        // One node short, so that the tree is written again, which the disk refuses.
        ExecOnFile(mdb, {QStringLiteral("delete from TFunction where FunctionId=(select max(FunctionId) from TFunction)"),
                         QStringLiteral("create trigger tst_full_update before update on TFunction begin "
                                        "select raise(abort, 'database or disk is full'); end"),
                         QStringLiteral("create trigger tst_full_insert before insert on TFunction begin "
                                        "select raise(abort, 'database or disk is full'); end")});
        ModalScript script;
        script.Add(LoginAs(QStringLiteral("Admin"), AdminPwd()));
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        QVERIFY(!start.Main());
        QCOMPARE(start.ExitCode(), 1);
        QVERIFY(!start.Frame());
        QCOMPARE(boxes().size(), size_t(1));
        QCOMPARE(boxes()[0].text, QStringLiteral("磁盘空间已满，数据库无法写入。程序启动时需要在数据库中保存设置和数据，不能继续执行。"
                                                 "请腾出磁盘空间，然后重新启动程序。"));
    }

    // A main database file that is no database, or a damaged one: the login tells it in
    // one box that sends the owner to a backup, decided from SQLite's result code; the
    // program does not go on, and the file is left as it was.
    void damagedMainDatabase_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("not a database") << "garbage";
        QTest::newRow("damaged pages") << "damaged";
        QTest::newRow("the operators' page overwritten") << "operators";
    }
    void damagedMainDatabase()
    {
        QFETCH(QString, kind);
        testsupport::SqliteOnly("single-user start-up: the main database is an SQLite file on the disk");
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 0);
        QVERIFY(QDir().mkpath(pf.Path() + QStringLiteral("Data")));
        const QString mdb = pf.Path() + QStringLiteral("Data/Data.mdb");
        if (kind == QLatin1String("garbage")) {
            QFile f(mdb);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(65536, 'x'));
        } else if (kind == QLatin1String("damaged")) {
            QVERIFY(QFile::copy(pf.Path() + QStringLiteral("SYS/DataTmp.mdb"), mdb));
            QFile f(mdb);
            QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(4096));  // every page after the first, as a failing disk leaves them
            f.write(QByteArray(int(f.size() - 4096), char(0xff)));
        } else {
            // One page inside, the operators' table's: the version and the rest read.
            QVERIFY(QFile::copy(pf.Path() + QStringLiteral("SYS/DataTmp.mdb"), mdb));
            QVERIFY(QFile::setPermissions(mdb, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            qint64 page = 0, pageSize = 0;
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tvrn_operators_page"));
                db.setDatabaseName(mdb);
                QVERIFY(db.open());
                QSqlQuery q(db);
                QVERIFY(q.exec(QStringLiteral("select rootpage from sqlite_master where type='table' and lower(name)='tczy'")) && q.next());
                page = q.value(0).toLongLong();
                QVERIFY(q.exec(QStringLiteral("pragma page_size")) && q.next());
                pageSize = q.value(0).toLongLong();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("tvrn_operators_page"));
            QVERIFY(page > 1 && pageSize > 0);
            QFile f(mdb);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek((page - 1) * pageSize));
            f.write(QByteArray(int(pageSize), char(0xff)));
        }
        const QByteArray before = FileBytes(mdb);
        ModalScript script;
        script.Add(LoginAs(QStringLiteral("Admin"), AdminPwd()));
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        QVERIFY(!start.Main());
        QVERIFY(!start.Frame());
        QStringList texts;
        for (const auto& b : boxes()) texts << b.text;
        QVERIFY2(boxes().size() == 1, qPrintable(texts.join(u'\n')));
        QCOMPARE(boxes()[0].text, QStringLiteral("数据库文件已经损坏，或者它不是本系统的数据库文件，无法读写。"
                                                 "不能登录这个数据库，数据库中的数据没有任何改变。"
                                                 "请用最近的备份还原数据库（登录窗口的数据库列表中选中该数据库，按“还原”），然后重新登录。"));
        // (A database whose version reads is brought up to date before its operators
        // are read: only a file that reads at all is changed.)
        if (kind != QLatin1String("operators")) QCOMPARE(FileBytes(mdb), before);
    }

    // With room, the write check leaves nothing behind: no table, no bigger file.
    void writeCheckLeavesNothing()
    {
        testsupport::SqliteOnly("single-user start-up: the stores and the main database are SQLite files on the disk");
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 0);
        ModalScript script;
        script.Add(LoginAs(QStringLiteral("Admin"), AdminPwd()));
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        const qint64 templateSize = QFileInfo(pf.Path() + QStringLiteral("SYS/DataTmp.mdb")).size();
        const qint64 cfgSize = QFileInfo(pf.Path() + QStringLiteral("SYS/Config.sys")).size();
        QVERIFY(start.Main());
        // The check fills a megabyte: what start-up stores itself is far less.
        for (const auto& [file, was] : {std::pair{QStringLiteral("SYS/Config.sys"), cfgSize}, std::pair{QStringLiteral("Data/Data.mdb"), templateSize}}) {
            Connection c;
            OpenFile(c, pf.Path() + file);
            QCOMPARE(c.OpenRecordset(QStringLiteral("select count(*) from sqlite_master where name like 'tvrn_write_check%'"))
                         ->Fields(0).Value().toInt(), 0);
            const qint64 grew = QFileInfo(pf.Path() + file).size() - was;
            QVERIFY2(grew < 256 * 1024, qPrintable(file + QStringLiteral(" grew by ") + QString::number(grew)));
        }
    }

    // A database file the operator cannot make writable (another user's, read only;
    // its folders writable): start-up ends with one box that names the file and its
    // permissions, as for a read-only folder.  Root is bound by the permissions once
    // its capabilities are set aside, which this case does on its own thread for the
    // start-up; only root can give a file to another user.
    void readOnlyStoreOfAnotherUser_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("configuration store") << QStringLiteral("SYS/Config.sys");
        QTest::newRow("main database") << QStringLiteral("Data/Data.mdb");
    }
    void readOnlyStoreOfAnotherUser()
    {
        QFETCH(QString, file);
        testsupport::SqliteOnly("single-user start-up: the stores and the main database are SQLite files on the disk");
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 0);
        QVERIFY(QDir().mkpath(pf.Path() + QStringLiteral("Data")));
        QVERIFY(QFile::copy(pf.Path() + QStringLiteral("SYS/DataTmp.mdb"), pf.Path() + QStringLiteral("Data/Data.mdb")));
        const QString path = pf.Path() + file;
        const QByteArray bytes = FileBytes(path);
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        if (::chown(QFile::encodeName(path).constData(), 65534, 65534) != 0)
            QSKIP("only the superuser can give a file to another user (CI runs as root)");
        ModalScript script;
        script.Add(LoginAs(QStringLiteral("Admin"), AdminPwd()));
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        bool ran = false;
        {
            testsupport::BoundByPermissions bound;
            QVERIFY(bound.Active());
            ran = start.Main();
        }
        QVERIFY(!ran);
        QCOMPARE(start.ExitCode(), 1);
        QVERIFY(!start.Frame());
        QCOMPARE(boxes().size(), size_t(1));
        const QFileInfo fi(path);
        const QString owner = fi.owner().isEmpty() ? QStringLiteral("65534") : fi.owner();
        const passwd* me = ::getpwuid(::geteuid());
        const QString user = me ? QString::fromLocal8Bit(me->pw_name) : QString::number(::geteuid());
        QCOMPARE(boxes()[0].text, QStringLiteral("数据库文件“") + path + QStringLiteral("”是只读的：当前用户“") + user +
                                      QStringLiteral("”没有写入该文件的权限（文件的权限为“r--r--r--”，所有者为“") +
                                      owner + QStringLiteral("”），程序需要在该文件中保存设置和数据，不能继续执行。请让该文件可以写入（或者请该文件的所有者或系统管理员修改它的权限），然后重试。"));
        QCOMPARE(FileBytes(path), bytes);
    }

    // The net under the event loop: an exception that leaves a click's handler is the
    // system's error box and log line, and the program goes on; one the data routines
    // have reported already is not told again.
    void escapingExceptionIsReported_data()
    {
        QTest::addColumn<int>("escape");
        QTest::addColumn<QString>("shown");  // a piece of the box; empty: no box
        QTest::newRow("database") << int(Escape::Database) << QStringLiteral("错误信息为“语句出错”");
        QTest::newRow("std") << int(Escape::Std) << QStringLiteral("错误信息为“bad thing”");
        QTest::newRow("reported") << int(Escape::Reported) << QString();
    }
    void escapingExceptionIsReported()
    {
        QFETCH(int, escape);
        QFETCH(QString, shown);
        QVERIFY(dynamic_cast<TvrnApplication*>(QCoreApplication::instance()));
        testsupport::ProgramFolder pf;
        QWidget w;
        w.setObjectName(QStringLiteral("frmTest"));
        auto* b = new QPushButton(QStringLiteral("保存"), &w);
        b->setObjectName(QStringLiteral("btnSave"));
        int clicks = 0;
        QObject::connect(b, &QPushButton::clicked, b, [&] {
            ++clicks;
            switch (Escape(escape)) {
            case Escape::Database:
                throw VbError(errnum::kDatabase, QStringLiteral("语句出错"));
            case Escape::Std:
                throw std::runtime_error("bad thing");
            case Escape::Reported:
                throw VbError(errnum::kAlreadyReported, QStringLiteral("已经报告"));
            }
        });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        MsgBoxResponder::Clear();
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        QFile log(pf.Path() + QStringLiteral("Log_New.txt"));
        if (shown.isEmpty()) {
            QVERIFY(boxes().empty());
        } else {
            QCOMPARE(boxes().size(), size_t(1));
            QVERIFY2(boxes()[0].text.startsWith(QStringLiteral("程序执行异常，具体信息：")), qPrintable(boxes()[0].text));
            QVERIFY2(boxes()[0].text.contains(shown), qPrintable(boxes()[0].text));
            QVERIFY(boxes()[0].text.contains(QStringLiteral("该异常发生在模块“QPushButton”的“btnSave()”函数中")));
            QCOMPARE(boxes()[0].icon, vb::vbCritical);
            QVERIFY(log.open(QIODevice::ReadOnly));
            QVERIFY(QString::fromUtf8(log.readAll()).contains(shown));
        }
        QCOMPARE(Err().Number, 0L);
        // The program goes on: the next click is handled as the first was.
        MsgBoxResponder::Clear();
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(clicks, 2);
        QCOMPARE(boxes().size(), size_t(shown.isEmpty() ? 0 : 1));
    }

    // A program folder that cannot be written ends start-up with one plain message.
    void readOnlyProgramFolder()
    {
        if (!testsupport::FilePermissionsBind()) QSKIP("file permissions do not bind this process");
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 1);
        const QString sys = pf.Path() + QStringLiteral("SYS");
        const QFile::Permissions was = QFile::permissions(sys);
        QVERIFY(QFile::setPermissions(sys, QFile::ReadOwner | QFile::ExeOwner));
        ModalScript script;
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        const bool ran = start.Main();
        QFile::setPermissions(sys, was);
        QVERIFY(!ran);
        QCOMPARE(boxes().size(), size_t(1));
        QCOMPARE(boxes()[0].text, QStringLiteral("文件夹“") + sys +
                                      QStringLiteral("”是只读的，程序需要在该文件夹中保存设置和数据，不能继续执行。请让该文件夹可以写入，然后重试。"));
    }

    // A configuration store installed read-only (copied from a disc, say) is made
    // writable before it is first opened, so the default entry and LastOpNum are saved.
    void readOnlyConfigurationStore()
    {
        if (!testsupport::FilePermissionsBind()) QSKIP("file permissions do not bind this process");
        testsupport::SqliteOnly("the configuration store's file of a local installation; the login uses its local main database");
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 1);
        const QString cfg = pf.Path() + QStringLiteral("SYS/Config.sys");
        QVERIFY(QFile::setPermissions(cfg, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        ModalScript script;
        script.Add(LoginAs(QStringLiteral("Admin"), AdminPwd()));
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        QVERIFY(start.Main());
        QCOMPARE(cfgValue(pf.Path(), QStringLiteral("Db0_DbKey")), QStringLiteral("默认数据库"));
        QCOMPARE(cfgValue(pf.Path(), QStringLiteral("LastOpNum")), QStringLiteral("Admin"));
    }

    // A password an older database keeps in the clear still logs in (letter case
    // ignored) and is then stored in its protected form.
    void legacyPlainPasswordIsProtectedAtLogin()
    {
        testsupport::SqliteOnly("it follows single-user start-up end to end: the template copied to Data/Data.mdb "
                                "and the login on that file");
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 0);
        ExecOnFile(pf.Path() + QStringLiteral("SYS/DataTmp.mdb"), {QStringLiteral("update TCzy set CzyMm='Secret' where CzyYhm='Admin'")});
        ModalScript script;
        script.Add([](QDialog& d) {
            LoginAs(QStringLiteral("Admin"), QStringLiteral("wrong"))(d);
            LoginAs(QStringLiteral("Admin"), QStringLiteral("sECRET"))(d);
        });
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        QVERIFY(start.Main());
        Connection c;
        OpenFile(c, pf.Path() + QStringLiteral("Data/Data.mdb"));
        const QString stored = c.OpenRecordset(QStringLiteral("select CzyMm from TCzy where CzyYhm='Admin'"))->Fields("CzyMm").Str();
        QVERIFY(stored != QStringLiteral("Secret"));
        QVERIFY(IsCzyPasswordHash(stored));
        QVERIFY(VerifyCzyPassword(QStringLiteral("secret"), stored));
        QVERIFY(!VerifyCzyPassword(QStringLiteral("wrong"), stored));
    }

    // Ids are made from the workstation number: a login under a number outside 1 to
    // 999 would write rows under id 0, and a multiple of ten under another number's ids,
    // so it is refused with where to set it.
    void unusableWorkstationNumber_data()
    {
        QTest::addColumn<long>("style");
        QTest::addColumn<QString>("pcNum");
        QTest::addColumn<QString>("where");
        QTest::newRow("list, 0") << 1L << "0" << "本机机号设置";
        QTest::newRow("list, 1000") << 1L << "1000" << "本机机号设置";
        QTest::newRow("single, empty") << 0L << "" << "选项";
        QTest::newRow("single, negative") << 0L << "-3" << "选项";
        // A multiple of ten folds into the ids of a smaller number (10 x 10^7 = 1 x 10^8).
        QTest::newRow("list, 10") << 1L << "10" << "本机机号设置";
        QTest::newRow("list, 990") << 1L << "990" << "本机机号设置";
        QTest::newRow("single, 100") << 0L << "100" << "选项";
    }
    void unusableWorkstationNumber()
    {
        QFETCH(long, style);
        QFETCH(QString, pcNum);
        QFETCH(QString, where);
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), style);
        SetCfg(pf.Path(), {{QStringLiteral("PcNum"), pcNum}});
        ModalScript script;
        bool stayed = false;
        script.Add([&](QDialog& d) {
            LoginAs(QStringLiteral("Admin"), AdminPwd())(d);
            stayed = d.result() == 0;
            Click(d, "btnExit");
        });
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        QVERIFY(!start.Main());
        QVERIFY(stayed);
        QCOMPARE(boxes().size(), size_t(1));
        QCOMPARE(boxes()[0].text, QStringLiteral("本机机号“") + QString::number(ReadNumericSetting(pcNum)) +
                                      QStringLiteral("”不可用，本机机号必须是1到999之间的数，且不能是10的倍数，程序不能登录。请先点击“") + where +
                                      QStringLiteral("”按钮，为本机指定一个机号，然后重试。"));
        QCOMPARE(cfgValue(pf.Path(), QStringLiteral("LastOpNum")), QString());
    }

    void versionMismatch_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        QTest::newRow("no row") << "delete from TVer" << "程序无法识别当前连接的数据库，请先点击“选项”按钮进行设置和修正。";
        QTest::newRow("older") << "update TVer set VerMajor='0'"
                               << "当前连接的数据库版本小于当前程序要求的版本，您可以点击“选项”按钮进行数据库切换设置，或者联系软件厂商指导您升级当前数据库为合适版本。";
        QTest::newRow("newer") << "update TVer set VerMajor='99'"
                               << "当前连接的数据库版本大于当前程序的版本号，这表示当前程序相对而言版本较老。您可以点击“选项”按钮进行数据库切换设置，或者联系软件厂商指导您升级软件为合适版本。";
    }
    void versionMismatch()
    {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 0);
        ExecOnFile(pf.Path() + QStringLiteral("SYS/DataTmp.mdb"), {sql});
        ModalScript script;
        script.Add([](QDialog& d) {
            LoginAs(QStringLiteral("Admin"), AdminPwd())(d);
            Click(d, "btnExit");
        });
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        QVERIFY(!start.Main());
        QCOMPARE(boxes().size(), size_t(1));
        QCOMPARE(boxes()[0].text, message);
        QCOMPARE(boxes()[0].icon, vb::vbCritical);
    }

    // Network mode chosen in the settings window of the single-database login: the
    // connection is tested, the password stored protected, and admin logs in.
    void networkModeThroughSettings()
    {
        if (!testsupport::PgFromEnv()) QSKIP("TVRN_TEST_PG is not set");
        testsupport::EnsureSaRole();
        testsupport::ProgramFolder pf;
        MakeFolder(pf.Path(), 0);
        const ConnectionSettings pg = testsupport::FreshDatabase(DbEngine::PostgreSQL, QString());
        {
            Connection c;
            c.Open(pg);
            CreateTables(c, MainTableDefs());
            AddMissingTables(c);
            SeedMainDb(c);
        }
        const QString server = pg.host + QStringLiteral(":") + QString::number(pg.port);
        ModalScript script;
        std::vector<MsgBoxRecord> settingBoxes;
        script.Add([&](QDialog& login) {
            script.steps.push_front([&](QDialog& s) {
                Click(s, "optArchitectureLan");
                Type(s, "txtServer", server);
                Type(s, "txtDbName", pg.database);
                s.findChild<QComboBox*>(QStringLiteral("cboSqlServerLoginMode"))->setCurrentIndex(1);
                Type(s, "txtPwd", QStringLiteral("wrong"));
                Click(s, "btnOk");
                Type(s, "txtDbName", pg.database + QStringLiteral("_missing"));
                Type(s, "txtPwd", testsupport::kSaPassword);
                Click(s, "btnOk");
                settingBoxes = boxes();
                Type(s, "txtDbName", pg.database);
                Click(s, "btnOk");
            });
            Click(login, "btnOption");
            QCOMPARE(login.findChild<QLabel*>(QStringLiteral("lblArchitecture"))->text(), QStringLiteral("网络模式"));
            QCOMPARE(login.findChild<QLabel*>(QStringLiteral("lblDbName"))->text(), pg.database);
            LoginAs(QStringLiteral("admin"), AdminPwd())(login);
        });
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        QVERIFY(start.Main());
        QCOMPARE(script.seen, (QStringList{QStringLiteral("frmsys_LoginA"), QStringLiteral("frmsys_Setting")}));
        QCOMPARE(settingBoxes.size(), size_t(2));
        QVERIFY(settingBoxes[0].text.startsWith(QStringLiteral("    服务器“") + server + QStringLiteral("”访问成功，但是由于SA密码不正确被拒绝登录")));
        QCOMPARE(settingBoxes[1].text, QStringLiteral("服务器“") + server + QStringLiteral("”登录成功，但是服务器上并没有数据库“") + pg.database +
                                           QStringLiteral("_missing”，请检查数据库名称是否正确。"));
        QCOMPARE(cfgValue(pf.Path(), QStringLiteral("Architecture")), QStringLiteral("1"));
        QCOMPARE(cfgValue(pf.Path(), QStringLiteral("SqlServerLoginMode")), QStringLiteral("1"));
        const QString stored = cfgValue(pf.Path(), QStringLiteral("Pwd"));
        QVERIFY(!stored.isEmpty());
        QVERIFY(!stored.contains(testsupport::kSaPassword));
        QCOMPARE(GetCfgParaValue(QStringLiteral("Pwd")), testsupport::kSaPassword);
        QCOMPARE(start.Frame()->Panel(QStringLiteral("Architecture"))->text(), QStringLiteral("模式：网络模式"));
        QCOMPARE(start.Frame()->Panel(QStringLiteral("DbName"))->text(), QStringLiteral("数据库：") + pg.database);
        QCOMPARE(pstrCurrentCzyName, QStringLiteral("系统管理员"));
        QVERIFY(pcnnMainSqldb->IsOpen());
        QCOMPARE(boxes().back().text, kGuide);

        // The next start reads the protected password back and connects the same way.
        MsgBoxResponder::PushAnswer(vb::vbYes);
        start.Frame()->close();
        ModalScript again;
        again.Add(LoginAs(QStringLiteral("Admin"), AdminPwd()));
        ProgramStart second;
        second.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        QVERIFY(second.Main());
        QCOMPARE(pstrSaPwd, testsupport::kSaPassword);
    }
};

TVRN_TEST_MAIN_WITH_APP(TestStartup, TvrnApplication)
#include "tst_startup.moc"
