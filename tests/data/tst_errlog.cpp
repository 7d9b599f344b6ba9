#include "testsupport.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "data/globals.h"
#include "data/serverloss.h"
#include "platform/err.h"
#include "platform/filesystem.h"
#include "dbfixture.h"
#include "platform/msgbox.h"
#include "platform/pgwire.h"
#include "smalldisk.h"
#include "platform/recordset.h"
#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString all = QString::fromUtf8(f.readAll());
    QStringList lines = all.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}
} // namespace

class TestErrLog : public QObject {
    Q_OBJECT
private slots:
    void appPathEndsInOneSlash()
    {
        testsupport::ProgramFolder pf;
        QString p = GetAppPath();
        QVERIFY(p.endsWith(u'/'));
        QVERIFY(!p.endsWith(QStringLiteral("//")));
        QCOMPARE(p, pf.Path());
        qputenv("TVRN_HOME", (pf.Path()).toUtf8());  // already ends in "/": unchanged
        QCOMPARE(GetAppPath(), pf.Path());
    }

    void reportWritesLineAndBox()
    {
        testsupport::ProgramFolder pf;
        Err().Number = -2147217900;
        Err().Description = QStringLiteral("语法错误");
        ErrHandle(QStringLiteral("mdlDAL"), QStringLiteral("GetRecordSetFromMainDB"), QStringLiteral("strSQL"),
                  QStringLiteral("select * from\nTSp"));
        const QString expectedMsg =
            QStringLiteral("程序执行异常，具体信息：错误号为“-2147217900”，错误信息为“语法错误”，该异常发生在模块“mdlDAL”的“"
                           "GetRecordSetFromMainDB(strSQL)”函数中，传入该函数的参数为“select * from\nTSp”。该异常信息已经记录到文件“") +
            pf.Path() + QStringLiteral("Log_New.txt”中,把该文件发给我们，将有助于我们分析异常的根本原因，并尽快为您排除错误。");
        MsgBoxRecord box = MsgBoxResponder::Last();
        QCOMPARE(box.text, expectedMsg);
        QCOMPARE(box.title, QStringLiteral("提示信息"));
        QCOMPARE(box.icon, vb::vbCritical);
        QCOMPARE(box.buttons, vb::vbOKOnly);
        QCOMPARE(Err().Number, 0L);  // cleared

        QVERIFY(QFile::exists(pf.Path() + "Log_Old.txt"));
        QCOMPARE(QFile(pf.Path() + "Log_Old.txt").size(), 0);
        QFile f(pf.Path() + "Log_New.txt");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QString content = QString::fromUtf8(f.readAll());
        static const QRegularExpression re(QStringLiteral(
            "^时间：\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2};模块：mdlFunction;过程：ErrHandle\\( \\);日志："));
        QVERIFY2(re.match(content).hasMatch(), qPrintable(content.left(80)));
        // The log holds the report on one line: its line breaks become blanks.
        QVERIFY(content.endsWith(QString(expectedMsg).replace(u'\n', u' ') + QStringLiteral(";\r\n")));
        QCOMPARE(content.count(u'\n'), 1);
    }

    void emptyParametersAndText()
    {
        testsupport::ProgramFolder pf;
        Err().Number = 5;
        Err().Description.clear();
        ErrHandle(QStringLiteral("mdlTableUpdate"), QStringLiteral("TPfxsd_Update"), QString(), QString());
        QString t = MsgBoxResponder::Last().text;
        QVERIFY(t.contains(QStringLiteral("错误信息为“”")));
        QVERIFY(t.contains(QStringLiteral("的“TPfxsd_Update()”函数中，传入该函数的参数为“”。")));
    }

    void rollOverAtHundredthLine()
    {
        testsupport::ProgramFolder pf;
        for (int i = 0; i < 98; ++i) WriteLog("m", "p", QStringLiteral("line %1").arg(i));
        QCOMPARE(readLines(pf.Path() + "Log_New.txt").size(), 98);
        WriteLog("m", "p", QStringLiteral("line 98"));
        QCOMPARE(readLines(pf.Path() + "Log_New.txt").size(), 99);
        QCOMPARE(readLines(pf.Path() + "Log_Old.txt").size(), 0);
        WriteLog("m", "p", QStringLiteral("line 99"));
        QStringList now = readLines(pf.Path() + "Log_New.txt");
        QStringList old = readLines(pf.Path() + "Log_Old.txt");
        QCOMPARE(now.size(), 1);
        QVERIFY(now[0].endsWith(QStringLiteral("line 99;")));
        QCOMPARE(old.size(), 99);
        QVERIFY(old.last().endsWith(QStringLiteral("line 98;")));
    }

    // A text of several lines (a statement, PostgreSQL's message) is one line of the
    // log, so the roll-over counts reports.
    void multiLineTextIsOneLogLine()
    {
        testsupport::ProgramFolder pf;
        for (int i = 0; i < 97; ++i) WriteLog("m", "p", QStringLiteral("x"));
        WriteLog("m", "p", QStringLiteral("a\nb\r\n  c\r"));
        QStringList now = readLines(pf.Path() + "Log_New.txt");
        QCOMPARE(now.size(), 98);
        QVERIFY2(now.last().endsWith(QStringLiteral("日志：a b c ;")), qPrintable(now.last()));
        WriteLog("m", "p", QStringLiteral("after"));
        QCOMPARE(readLines(pf.Path() + "Log_New.txt").size(), 99);
        QCOMPARE(readLines(pf.Path() + "Log_Old.txt").size(), 0);
    }

    void readOnlyLogIsMadeWritable()
    {
        testsupport::ProgramFolder pf;
        WriteLog("m", "p", QStringLiteral("first"));
        QString p = pf.Path() + "Log_New.txt";
        pobjFileSystem->SetAttributes(p, fsattr::ReadOnly);
        QVERIFY(pobjFileSystem->GetAttributes(p) & fsattr::ReadOnly);
        QVERIFY(WriteLog("m", "p", QStringLiteral("second")));
        QCOMPARE(readLines(p).size(), 2);
    }

    void unwritableFolderDoesNotEndTheReport()
    {
        testsupport::ProgramFolder pf;
        pstrAppPath = QStringLiteral("/proc/no-such-folder/");
        Err().Number = 1;
        Err().Description = QStringLiteral("x");
        MsgBoxResponder::Clear();
        ErrHandle("mdlDAL", "ExecSql4MainDB", "strSQL", "x");
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        // The box does not claim a log it could not write, and says so instead.
        const QString t = MsgBoxResponder::Last().text;
        QVERIFY2(!t.contains(QStringLiteral("已经记录到文件")), qPrintable(t));
        QVERIFY(t.startsWith(QStringLiteral("程序执行异常，具体信息：错误号为“1”，错误信息为“x”，")));
        QVERIFY(t.endsWith(QStringLiteral("该异常信息没能写入日志文件“/proc/no-such-folder/Log_New.txt”（程序文件夹不能写入或者磁盘已满），"
                                          "请把本提示的内容告诉我们。")));
    }

    // A log the disk takes no more of: the line is not there, and the box does not
    // claim it is; a line the disk took in part is cut off again.  The disk is full for
    // this process through its file-size limit, which the kernel applies to root too.
    void logOnAFullDisk_data()
    {
        QTest::addColumn<int>("room");  // bytes the log may still grow by
        QTest::newRow("no room") << 0;
        QTest::newRow("room for part of the line") << 40;
    }
    void logOnAFullDisk()
    {
        QFETCH(int, room);
        testsupport::ProgramFolder pf;
        QVERIFY(WriteLog("m", "p", QStringLiteral("first")));
        const QString path = pf.Path() + "Log_New.txt";
        const QByteArray before = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        Err().Number = -2147217900;
        Err().Description = QStringLiteral("语法错误");
        MsgBoxResponder::Clear();
        {
            testsupport::FileSizeLimit full(before.size() + room);
            ErrHandle("mdlDAL", "ExecSql4MainDB", "strSQL", "select 1");
        }
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        const QString t = MsgBoxResponder::Last().text;
        QVERIFY2(!t.contains(QStringLiteral("已经记录到文件")), qPrintable(t));
        QVERIFY2(t.endsWith(QStringLiteral("该异常信息没能写入日志文件“") + path +
                            QStringLiteral("”（程序文件夹不能写入或者磁盘已满），请把本提示的内容告诉我们。")),
                 qPrintable(t));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        // With room again, the next report is logged on a line of its own.
        f.close();
        Err().Number = 1;
        Err().Description = QStringLiteral("x");
        ErrHandle("mdlDAL", "ExecSql4MainDB", "strSQL", "select 2");
        QVERIFY(MsgBoxResponder::Last().text.contains(QStringLiteral("已经记录到文件")));
        const QStringList lines = readLines(path);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[1].startsWith(QStringLiteral("时间：")));
    }

    // After start-up, a save whose write passes the process's file size limit (ulimit
    // -f) is told in the limit's words, as start-up tells it, not as a failing disk;
    // nothing of it is stored.
    void savePastTheFileSizeLimit()
    {
        testsupport::SqliteOnly("the limit binds the files the process writes, the local main database's");
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::SQLite);
        testsupport::Exec(QStringLiteral("create table tvrn_big (b blob)"));
        const QString file = testsupport::CurrentMainDatabase().file;
        const qint64 size = QFileInfo(file).size();
        QVERIFY(size > 0);
        MsgBoxResponder::Clear();
        {
            testsupport::FileSizeLimit limit(size);
            CatchWritesPastTheSizeLimit();  // as the program's start does
            MainTransaction save;
            QVERIFY(save.Active());
            if (ExecSql4MainDBBound(QStringLiteral("insert into tvrn_big (b) values (zeroblob(?))"), {8 << 20})) QVERIFY(!save.Commit());
        }
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text,
                 QStringLiteral("文件超过了系统允许的大小，数据库无法写入。刚才的操作没有完成，没有保存任何内容（正在编辑的单据或设置仍在窗口中）。"
                                "请检查磁盘和系统对文件大小的限制，然后重新保存。"));
        QCOMPARE(testsupport::Num(QStringLiteral("select count(*) from tvrn_big")), 0.0);
        // With the limit lifted, a failing disk is a failing disk again.
        QVERIFY(FailureInOwnWords(-2147217900, QStringLiteral("disk I/O error [SQLite 10]")).startsWith(QStringLiteral("读写数据库文件时磁盘出错。")));
    }

    // The storage's and the connection's failures are told in the system's words: what
    // happened and that nothing was saved; the driver's text is in the log alone.
    void storageAndConnectionFailuresInOwnWords_data()
    {
        QTest::addColumn<long>("architecture");
        QTest::addColumn<long>("number");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("state");  // the server's SQLSTATE, as the connection raises it
        QTest::addColumn<int>("work");       // StoreWork
        QTest::addColumn<QString>("start");  // how the box begins
        QTest::addColumn<QString>("end");    // how it ends, where that matters
        const long db = -2147217900;
        const int save = int(StoreWork::Save), del = int(StoreWork::Delete);
        const QString none;
        QTest::newRow("sqlite full") << 0L << db << QStringLiteral("database or disk is full Unable to fetch row") << none << save
                                     << QStringLiteral("磁盘空间已满") << QStringLiteral("然后重新保存。");
        QTest::newRow("pg disk full") << 1L << db << QStringLiteral("ERROR:  could not extend file \"base/16384/2619\": No space left on device(53100)")
                                      << QStringLiteral("53100") << save << QStringLiteral("磁盘空间已满") << none;
        QTest::newRow("read only") << 0L << db << QStringLiteral("attempt to write a readonly database Unable to fetch row") << none << save
                                   << QStringLiteral("数据库文件是只读的") << none;
        QTest::newRow("i/o error") << 0L << db << QStringLiteral("disk I/O error Unable to fetch row") << none << save
                                   << QStringLiteral("读写数据库文件时磁盘出错") << none;
        QTest::newRow("i/o error in a delete") << 0L << db << QStringLiteral("disk I/O error Unable to fetch row") << none << del
                                               << QStringLiteral("读写数据库文件时磁盘出错。刚才的操作没有完成，没有删除任何内容。")
                                               << QStringLiteral("然后重新删除。");
        QTest::newRow("cannot open") << 0L << db << QStringLiteral("unable to open database file Error opening database") << none << save
                                     << QStringLiteral("无法打开数据库文件") << none;
        QTest::newRow("connection lost") << 1L << -2147220990L << QStringLiteral("server closed the connection unexpectedly") << none << save
                                         << QStringLiteral("与服务器“srv:5432”的连接已经断开") << none;
        QTest::newRow("connection lost in a delete") << 1L << -2147220990L << QStringLiteral("server closed the connection unexpectedly") << none
                                                     << del << QStringLiteral("与服务器“srv:5432”的连接已经断开")
                                                     << QStringLiteral("刚才的操作没有完成，没有删除任何内容。请检查网络和服务器，然后重试。");
        // The session ended by the server, told by its SQLSTATE in whatever language
        // its words are; words alone tell nothing.
        QTest::newRow("server ended the session (57P01)") << 1L << db << QStringLiteral("致命错误:  由于管理员命令中断联接(57P01) (QPSQL: Unable to create query)")
                                                           << QStringLiteral("57P01") << save << QStringLiteral("与服务器“srv:5432”的连接已经断开") << none;
        QTest::newRow("connection exception (class 08)") << 1L << db << QStringLiteral("could not receive data(08006)") << QStringLiteral("08006")
                                                          << save << QStringLiteral("与服务器“srv:5432”的连接已经断开") << none;
        QTest::newRow("session ended for idling in its transaction (25P03)")
            << 1L << db << QStringLiteral("致命错误:  由于空闲事务超时而终止连接(25P03)") << QStringLiteral("25P03") << save
            << QStringLiteral("与服务器“srv:5432”的连接已经断开") << none;
        // A wait for another workstation that the server ended: the server and the link
        // are fine, and that is said, never a lost server; the clerk is sent to do again
        // what he did.
        const QString lockWait = QStringLiteral("另一台电脑正在保存同样的商品或单据，本机等了%1秒它仍没有保存完。").arg(pgwire::kLockWaitSeconds);
        const QString deadlock = QStringLiteral("另一台电脑与本机同时保存同样的商品或单据，彼此等待对方，服务器因此取消了本机的这次");
        QTest::newRow("lock wait ended by the server (55P03)")
            << 1L << db << QStringLiteral("错误:  由于锁超时，取消语句操作(55P03) (QPSQL: Unable to create query)") << QStringLiteral("55P03")
            << save << lockWait + QStringLiteral("刚才的操作没有完成，没有保存任何内容") << QStringLiteral("请稍等片刻，然后重新保存。");
        QTest::newRow("deadlock broken by the server (40P01)")
            << 1L << db << QStringLiteral("错误:  检测到死锁(40P01) (QPSQL: Unable to create query)") << QStringLiteral("40P01") << save
            << deadlock + QStringLiteral("保存。刚才的操作没有完成，没有保存任何内容") << QStringLiteral("请稍等片刻，然后重新保存。");
        QTest::newRow("lock wait in a delete")
            << 1L << db << QStringLiteral("错误:  由于锁超时，取消语句操作(55P03) (QPSQL: Unable to create query)") << QStringLiteral("55P03")
            << del << lockWait + QStringLiteral("刚才的操作没有完成，没有删除任何内容。请稍等片刻，然后重新删除。") << none;
        QTest::newRow("deadlock in a delete")
            << 1L << db << QStringLiteral("错误:  检测到死锁(40P01) (QPSQL: Unable to create query)") << QStringLiteral("40P01") << del
            << deadlock + QStringLiteral("删除。刚才的操作没有完成，没有删除任何内容。请稍等片刻，然后重新删除。") << none;
        // The SQLSTATE is the one the connection raised, never a code-like text in the
        // words (a value, a name the message quotes).
        QTest::newRow("the state raised, the words without it")
            << 1L << db << QStringLiteral("错误:  由于锁超时，取消语句操作") << QStringLiteral("55P03") << save << lockWait << none;
        QTest::newRow("a state in the words only")
            << 1L << db << QStringLiteral("错误:  重复键违反唯一约束“TSp_SpCode(55P03)”(23505)") << QStringLiteral("23505") << save
            << QStringLiteral("程序执行异常，具体信息：") << none;
        QTest::newRow("a lock wait's SQLSTATE on the embedded engine") << 0L << db << QStringLiteral("no such table: x") << QStringLiteral("55P03")
                                                                         << save << QStringLiteral("程序执行异常，具体信息：") << none;
        QTest::newRow("words of a loss, no fact") << 1L << db << QStringLiteral("server closed the connection unexpectedly") << none << save
                                                   << QStringLiteral("程序执行异常，具体信息：") << none;
        QTest::newRow("commit unknown") << 1L << -2147220989L << QStringLiteral("server closed the connection unexpectedly") << none << save
                                        << QStringLiteral("保存时与服务器“srv:5432”的连接断开了，无法确定这次保存是否已经完成。") << none;
        QTest::newRow("other") << 0L << db << QStringLiteral("no such column: x") << none << save << QStringLiteral("程序执行异常，具体信息：") << none;
    }
    void storageAndConnectionFailuresInOwnWords()
    {
        QFETCH(long, architecture);
        QFETCH(long, number);
        QFETCH(QString, description);
        QFETCH(QString, state);
        QFETCH(int, work);
        QFETCH(QString, start);
        QFETCH(QString, end);
        testsupport::ProgramFolder pf;
        const long wasArchitecture = plngArchitecture;
        const QString wasServer = pstrServer;
        plngArchitecture = architecture;
        pstrServer = QStringLiteral("srv:5432");
        MsgBoxResponder::Clear();
        Err().Number = number;
        Err().Description = description;
        Err().State = state;
        {
            StoreWorkScope doing{StoreWork(work)};
            ErrHandle(QStringLiteral("mdlDocSave"), QStringLiteral("SaveNewDocument"), QStringLiteral("strBillCode"), QStringLiteral("Cgjhd"));
        }
        plngArchitecture = wasArchitecture;
        pstrServer = wasServer;
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        const MsgBoxRecord box = MsgBoxResponder::Last();
        QVERIFY2(box.text.startsWith(start), qPrintable(box.text));
        QVERIFY2(box.text.endsWith(end), qPrintable(box.text));
        QCOMPARE(box.icon, vb::vbCritical);
        if (!start.startsWith(QStringLiteral("程序执行异常"))) {
            QVERIFY2(!box.text.contains(description), qPrintable(box.text));
            QVERIFY(!box.text.contains(QStringLiteral("服务器名称")));
            // What was not done is said: nothing saved or deleted, or (a commit) not known.
            QVERIFY(box.text.contains(work == int(StoreWork::Delete) ? QStringLiteral("没有删除任何内容") : QStringLiteral("没有保存任何内容")) ||
                    box.text.contains(QStringLiteral("无法确定")));
            if (work == int(StoreWork::Delete)) QVERIFY2(!box.text.contains(QStringLiteral("保存。")), qPrintable(box.text));
        }
        QStringList lines = readLines(pf.Path() + "Log_New.txt");
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].contains(description));
        QCOMPARE(Err().Number, 0L);
        QVERIFY(Err().State.isEmpty());
    }

    // A failure of an SQLite file is told by SQLite's result code, not its English: a
    // file that is no database or a damaged one (restore a backup), one another
    // program holds locked (close it, save again), each one box that says nothing was
    // saved; a fault of the program's own statement is the program-fault box, worded
    // by its code, with SQLite's words in the log only.  Real files and a real lock.
    void sqliteFailuresByResultCode_data()
    {
        QTest::addColumn<QString>("file");   // "garbage", "damaged", "locked", "fault"
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("box");    // the whole box, or how a program-fault box's message reads
        QTest::addColumn<QString>("sqlite"); // SQLite's words, in the log
        QTest::addColumn<bool>("read");      // met under a read of the clerk's action (a row's click, a window's opening)
        const QString damagedCause = QStringLiteral("数据库文件已经损坏，或者它不是本系统的数据库文件，无法读写。");
        const QString restore = QStringLiteral("请用最近的备份还原数据库（登录窗口的数据库列表中选中该数据库，按“还原”）。");
        const QString notSaved = QStringLiteral("刚才的操作没有完成，没有保存任何内容（正在编辑的单据或设置仍在窗口中）。");
        const QString notShown = QStringLiteral("刚才要显示的内容没有显示出来，没有修改任何数据。");
        // How long it waited is what the program measured (%WAITED, filled in below).
        const QString lockedCause =
            QStringLiteral("数据库文件正被另一个程序使用（另一台电脑上的本程序正在保存，或者别的程序锁住了这个文件），本程序等了%WAITED仍然不能读写。");
        const QString closeIt = QStringLiteral("请等另一台电脑保存完；如果一直如此，请关闭正在使用该文件的程序（例如另一个打开了同一个数据库的本程序，"
                                               "或者正在复制、备份它的程序）");
        QTest::newRow("not a database") << "garbage" << 26 << damagedCause + notSaved + restore << "file is not a database" << false;
        QTest::newRow("damaged") << "damaged" << 11 << damagedCause + notSaved + restore << "malformed" << false;
        QTest::newRow("held by another program") << "locked" << 5 << lockedCause + notSaved + closeIt + QStringLiteral("，然后重新保存。")
                                                 << "database is locked" << false;
        // A read tells what it could not show, as a read of the server does; nothing was
        // being saved.  (A file another program holds is read only after the program's
        // 10 s wait for it: not here.)
        QTest::newRow("damaged, in a read") << "damaged" << 11 << damagedCause + notShown + restore << "malformed" << true;
        QTest::newRow("the program's own fault") << "fault" << 1 << QStringLiteral("错误信息为“数据库不能执行程序的语句（SQLite 结果码 1）”")
                                                 << "no such table" << false;
    }
    void sqliteFailuresByResultCode()
    {
        QFETCH(QString, file);
        QFETCH(int, code);
        QFETCH(QString, box);
        QFETCH(QString, sqlite);
        QFETCH(bool, read);
        testsupport::SqliteOnly("the failures of an SQLite file: the network database has no file to damage or lock");
        testsupport::ProgramFolder pf;
        const QString path = pf.Path() + QStringLiteral("store.db");
        sqlite3* other = nullptr;
        if (file == QLatin1String("garbage")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
        } else {
            QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
            QCOMPARE(sqlite3_exec(other,
                                  "create table t(x); with recursive n(i) as (select 1 union all select i+1 from n where i<200) "
                                  "insert into t select randomblob(500) from n",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
            if (file == QLatin1String("locked")) {
                // Another program's write lock on the file, held while this one saves.
                QCOMPARE(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
            } else {
                sqlite3_close(other);
                other = nullptr;
            }
            if (file == QLatin1String("damaged")) {
                // The pages after the first overwritten, as a failing disk leaves them.
                QFile f(path);
                QVERIFY(f.open(QIODevice::ReadWrite));
                QVERIFY(f.seek(4096));
                f.write(QByteArray(4096 * 8, char(0xff)));
            }
        }
        MsgBoxResponder::Clear();
        if (read) {
            // The file as the program's main database, read within a click as the clerk's
            // action reads it; the program's other stores wrote before.
            plngArchitecture = 0;
            pcnnMainMdb->Close();
            const QString wasFile = pstrMainMdbFilePath;
            pstrMainMdbFilePath = path;
            if (!QFileInfo::exists(pstrCfgDBFilePath)) {
                QVERIFY(QDir().mkpath(QFileInfo(pstrCfgDBFilePath).path()));
                QFile made(pstrCfgDBFilePath);
                QVERIFY(made.open(QIODevice::WriteOnly));  // an empty file is an empty store
            }
            QVERIFY(Connect2CfgDB());
            pcnnCfgDB->Execute(QStringLiteral("create table if not exists tvrn_written (x)"));
            QVERIFY(Connect2MainMdb());
            pcnnMainMdb->Execute(QStringLiteral("PRAGMA busy_timeout=20"));  // the lock holds throughout: no wait needed
            {
                ClerkAction click;
                QVERIFY(!GetRecordSetFromMainDB(QStringLiteral("select sum(length(x)) from t")));
            }
            pcnnMainMdb->Close();
            pstrMainMdbFilePath = wasFile;
            if (other) sqlite3_close(other);
        } else {
            QString description;
            {
                Connection c;
                ConnectionSettings cs;
                cs.engine = DbEngine::SQLite;
                cs.database = path;
                c.Open(cs);
                c.Execute(QStringLiteral("PRAGMA busy_timeout=20"));  // the lock holds throughout: no wait needed
                try {
                    if (file == QLatin1String("fault")) c.Execute(QStringLiteral("select * from tvrn_no_such_table"));
                    else if (file == QLatin1String("locked")) c.Execute(QStringLiteral("insert into t values (1)"));
                    else c.OpenRecordset(QStringLiteral("select sum(length(x)) from t"));
                    QFAIL("the statement ran");
                } catch (const VbError& e) {
                    description = e.Description();
                }
            }
            if (other) sqlite3_close(other);
            QCOMPARE(SqliteResultCode(description), code);
            Err().Number = errnum::kDatabase;
            Err().Description = description;
            ErrHandle(QStringLiteral("mdlDocSave"), QStringLiteral("SaveNewDocument"), QString(), QString());
        }
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        const QString shown = MsgBoxResponder::Last().text;
        if (box.contains(QStringLiteral("%WAITED"))) {
            const qint64 ms = Connection::LastFileFailureTookMs();
            QVERIFY2(ms >= 20, qPrintable(QString::number(ms)));  // the busy timeout, waited out
            box.replace(QStringLiteral("%WAITED"), ms < 100 ? QStringLiteral("不到0.1秒")
                                                           : QString::number(double(qRound64(double(ms) / 100.0)) / 10.0) + QStringLiteral("秒"));
        }
        if (code == 1) {
            QVERIFY2(shown.startsWith(QStringLiteral("程序执行异常")) && shown.contains(box), qPrintable(shown));
        } else {
            QCOMPARE(shown, box);
        }
        QVERIFY2(!shown.contains(sqlite, Qt::CaseInsensitive), qPrintable(shown));
        const QStringList lines = readLines(pf.Path() + "Log_New.txt");
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains(sqlite, Qt::CaseInsensitive), qPrintable(lines[0]));
    }

    // Every SQLite result code the program tells apart, named by SQLite's own header: a
    // code shifted or copied from its neighbour in the program's lists is another
    // failure.  The store's failures are told in the store's words; a fault of the
    // statement in the words of its kind; any other code as a database fault by number.
    void sqliteResultCodesWhole_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("store");     // a failure of the store, not of the program
        QTest::addColumn<QString>("words");  // the store's first sentence, or the fault's words
        const QString full = QStringLiteral("磁盘空间已满，数据库无法写入。");
        const QString readOnly = QStringLiteral("数据库文件是只读的（或者它所在的文件夹不能写入），数据库无法写入。");
        const QString disk = QStringLiteral("读写数据库文件时磁盘出错。");
        const QString cannotOpen = QStringLiteral("无法打开数据库文件（文件不存在、不能访问或者磁盘不可用）。");
        const QString damaged = QStringLiteral("数据库文件已经损坏，或者它不是本系统的数据库文件，无法读写。");
        const QString inUse = QStringLiteral("数据库文件正被另一个程序使用（另一台电脑上的本程序正在保存，或者别的程序锁住了这个文件），");
        const QString memory = QStringLiteral("内存不足，数据库无法完成操作。");
        const struct {
            const char* name;
            int code;
            bool store;
            QString words;
        } rows[] = {
            {"SQLITE_FULL", SQLITE_FULL, true, full},
            {"SQLITE_PERM", SQLITE_PERM, true, readOnly},
            {"SQLITE_READONLY", SQLITE_READONLY, true, readOnly},
            {"SQLITE_IOERR", SQLITE_IOERR, true, disk},
            {"SQLITE_CANTOPEN", SQLITE_CANTOPEN, true, cannotOpen},
            {"SQLITE_CORRUPT", SQLITE_CORRUPT, true, damaged},
            {"SQLITE_NOTADB", SQLITE_NOTADB, true, damaged},
            {"SQLITE_BUSY", SQLITE_BUSY, true, inUse},
            {"SQLITE_LOCKED", SQLITE_LOCKED, true, inUse},
            {"SQLITE_PROTOCOL", SQLITE_PROTOCOL, true, inUse},
            {"SQLITE_NOMEM", SQLITE_NOMEM, true, memory},
            {"SQLITE_ERROR", SQLITE_ERROR, false, QStringLiteral("数据库不能执行程序的语句")},
            {"SQLITE_INTERNAL", SQLITE_INTERNAL, false, QStringLiteral("数据库内部出错")},
            {"SQLITE_ABORT", SQLITE_ABORT, false, QStringLiteral("数据库中止了这次操作")},
            {"SQLITE_INTERRUPT", SQLITE_INTERRUPT, false, QStringLiteral("数据库的操作被中断")},
            {"SQLITE_SCHEMA", SQLITE_SCHEMA, false, QStringLiteral("执行语句时数据库的结构改变了")},
            {"SQLITE_TOOBIG", SQLITE_TOOBIG, false, QStringLiteral("要保存的内容超出了数据库允许的大小")},
            {"SQLITE_CONSTRAINT", SQLITE_CONSTRAINT, false, QStringLiteral("要保存的数据违反了数据库的约束（例如编号重复）")},
            {"SQLITE_MISMATCH", SQLITE_MISMATCH, false, QStringLiteral("数据的类型与数据库要求的不符")},
            {"SQLITE_MISUSE", SQLITE_MISUSE, false, QStringLiteral("程序以错误的方式使用了数据库")},
            {"SQLITE_NOLFS", SQLITE_NOLFS, false, QStringLiteral("数据库文件超出了系统支持的大小")},
            {"SQLITE_AUTH", SQLITE_AUTH, false, QStringLiteral("数据库拒绝了这次访问")},
            {"SQLITE_RANGE", SQLITE_RANGE, false, QStringLiteral("语句的参数超出了范围")},
            // Codes with no words of their own.
            {"SQLITE_NOTFOUND", SQLITE_NOTFOUND, false, QStringLiteral("数据库出错")},
            {"SQLITE_EMPTY", SQLITE_EMPTY, false, QStringLiteral("数据库出错")},
            {"SQLITE_FORMAT", SQLITE_FORMAT, false, QStringLiteral("数据库出错")},
            {"SQLITE_NOTICE", SQLITE_NOTICE, false, QStringLiteral("数据库出错")},
        };
        for (const auto& r : rows) QTest::newRow(r.name) << r.code << r.store << r.words;
    }
    void sqliteResultCodesWhole()
    {
        QFETCH(int, code);
        QFETCH(bool, store);
        QFETCH(QString, words);
        testsupport::ProgramFolder pf;
        const QString description = QStringLiteral("what SQLite says [SQLite %1]").arg(code);
        QCOMPARE(SqliteResultCode(description), code);
        const QString own = FailureInOwnWords(errnum::kDatabase, description, StoreWork::Save);
        if (store) {
            QVERIFY2(own.startsWith(words), qPrintable(own));
            return;
        }
        QVERIFY2(own.isEmpty(), qPrintable(own));  // the program's fault: its own box
        MsgBoxResponder::Clear();
        Err().Number = errnum::kDatabase;
        Err().Description = description;
        ErrHandle(QStringLiteral("mdlDocSave"), QStringLiteral("SaveNewDocument"), QString(), QString());
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        const QString shown = MsgBoxResponder::Last().text;
        QVERIFY2(shown.contains(QStringLiteral("错误信息为“%1（SQLite 结果码 %2）”").arg(words).arg(code)), qPrintable(shown));
    }
};

TVRN_TEST_MAIN(TestErrLog)
#include "tst_errlog.moc"
