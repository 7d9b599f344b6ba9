#include "testsupport.h"
#include "dbfixture.h"
#include "data/connecttest.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "platform/msgbox.h"
#include <QFile>
#include <sqlite3.h>

// The access routines and ids on both engines: the ground every writer stands on.
class TestDalCore : public QObject {
    Q_OBJECT
private slots:
    void idsAndTransactions_data() { testsupport::AddEngineRows(); }
    void idsAndTransactions()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine(), false);
        testsupport::Exec("create table TPfxsd (PfxsdId BIGINT PRIMARY KEY, PfxsdNPcNum INTEGER, PfxsdIdGene REAL)");
        QCOMPARE(GetNewIdGene(3, "TPfxsd"), 1.0);
        for (auto [id, pc, gene] : {std::tuple{1, 3, 1}, {2, 3, 2}, {3, 3, 7}, {4, 5, 40}})
            testsupport::Exec(QStringLiteral("insert into TPfxsd values (%1,%2,%3)").arg(id).arg(pc).arg(gene));
        QCOMPARE(GetNewIdGene(3, "TPfxsd"), 8.0);
        QCOMPARE(GetNewIdGene(9, "TPfxsd"), 1.0);

        QVERIFY(BeginTrans4MainDB());
        testsupport::Exec("insert into TPfxsd values (10,3,8)");
        QCOMPARE(GetNewIdGene(3, "TPfxsd"), 9.0);  // seen inside the transaction
        QVERIFY(RollbackTrans4MainDB());
        QCOMPARE(GetNewIdGene(3, "TPfxsd"), 8.0);
        {
            MainTransaction t;
            QVERIFY(t.Active());
            testsupport::Exec("insert into TPfxsd values (11,3,8)");
        }  // not committed: rolled back
        QCOMPARE(GetRecordSetFromMainDB("select * from TPfxsd where PfxsdId=11")->RecordCount(), 0);

        MsgBoxResponder::Clear();
        {
            MainTransaction t;
            QVERIFY(!ExecSql4MainDB("insert into NoTable values (1)"));
        }
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QVERIFY(MsgBoxResponder::Last().text.contains("ExecSql4MainDB(strSQL)"));
        QVERIFY(!CommitTrans4MainDB());  // no transaction open: reported, false
    }

    void sequencePerWorkstation_data() { testsupport::AddEngineRows(); }
    void sequencePerWorkstation()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine(), false);
        testsupport::Exec("create table TSpMx (SpMxId BIGINT PRIMARY KEY, SpMxNPcNum INTEGER, SpMxIdGene REAL)");
        // Other workstations' rows do not count: the first row of workstation 2 is 1.
        testsupport::Exec("insert into TSpMx values (5000000000012, 5, 12)");
        QCOMPARE(GetNewIdGene(2, "TSpMx"), 1.0);
        // The writer's loop: ask, fold, save, ask again.
        for (int i = 1; i <= 3; ++i) {
            const double gene = GetNewIdGene(2, "TSpMx");
            QCOMPARE(gene, double(i));
            const double id = GetNewLongId(2, gene);
            testsupport::Exec("insert into TSpMx values (?, 2, ?)", {id, gene});
        }
        QCOMPARE(GetRecordSetFromMainDB("select max(SpMxId) from TSpMx where SpMxNPcNum=2")->Fields(0).Dbl(),
                 2000000000003.0);
        // The largest sequence deleted: it is handed out again.
        testsupport::Exec("delete from TSpMx where SpMxId=2000000000003");
        QCOMPARE(GetNewIdGene(2, "TSpMx"), 3.0);
        // A table that cannot be queried: -1 (the recordset routine reported).
        MsgBoxResponder::Clear();
        QCOMPARE(GetNewIdGene(2, "TNoSuch"), -1.0);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QVERIFY(MsgBoxResponder::Last().text.contains("GetRecordSetFromMainDB(strSQL)"));
    }

    void rollbackDiscardsEverythingSinceBegin_data() { testsupport::AddEngineRows(); }
    void rollbackDiscardsEverythingSinceBegin()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        QVERIFY(testsupport::Saved([] { return SaveMainParaByParaName("Before", "", "1"); }));
        QVERIFY(BeginTrans4MainDB());
        // Writes through every route: execute, recordset add and change, the parameter routines.
        testsupport::Exec("update TPara set ParaValue='2' where ParaName='Before'");
        QVERIFY(SaveMainParaByParaName("Inside", "", "x"));
        QVERIFY(AddnewMainPara("Inside2", "", "y") > 0);
        auto rs = GetRecordSetFromMainDB("select * from TPara LIMIT 1");
        rs->AddNew();
        rs->Fields("ParaName") = "Inside3";
        rs->Update();
        QCOMPARE(GetRecordSetFromMainDB("select * from TPara")->RecordCount(), 4);
        QVERIFY(RollbackTrans4MainDB());
        QCOMPARE(GetRecordSetFromMainDB("select * from TPara")->RecordCount(), 1);
        QCOMPARE(GetMainParaValue("Before"), QString("1"));
        QVERIFY(!RollbackTrans4MainDB());  // nothing to roll back: reported, false
        QVERIFY(MsgBoxResponder::Last().text.contains("RollbackTrans4MainDB()"));

        // A failed statement inside the guard: nothing of it stays, the connection goes on.
        MsgBoxResponder::Clear();
        {
            MainTransaction t;
            QVERIFY(SaveMainParaByParaName("Guarded", "", "1"));
            QVERIFY(!ExecSql4MainDB("insert into TNoSuch values (1)"));
        }
        QVERIFY(!MainParaIsExist("Guarded", -1));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));  // the statement's report, no second one
        {
            MainTransaction t;
            QVERIFY(SaveMainParaByParaName("Committed", "", "1"));
            QVERIFY(t.Commit());
        }
        QVERIFY(MainParaIsExist("Committed", -1));
    }

    // One failure, one report on one line: the engine may have ended the transaction
    // itself (SQLite does on a full disk), and PostgreSQL's message spans several lines.
    void oneReportPerFailure_data() { testsupport::AddEngineRows(); }
    void oneReportPerFailure()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        Connection* c = plngArchitecture == 0 ? pcnnMainMdb : pcnnMainSqldb;
        auto logLines = [&] {
            QFile f(pf.Path() + "Log_New.txt");
            return f.open(QIODevice::ReadOnly) ? f.readAll().count('\n') : 0;
        };
        const qint64 before = logLines();
        MsgBoxResponder::Clear();
        {
            MainTransaction t;
            QVERIFY(SaveMainParaByParaName("Gone", "", "1"));
            c->Execute("ROLLBACK");  // the engine ends the transaction under the guard
            QVERIFY(!ExecSql4MainDB("select from where"));
        }
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        const QString text = MsgBoxResponder::Last().text;
        QVERIFY2(text.contains("ExecSql4MainDB(strSQL)"), qPrintable(text));
        QVERIFY2(!text.contains('\n') && !text.contains('^') && !text.contains("LINE 1"), qPrintable(text));
        QCOMPARE(logLines(), before + 1);
        QVERIFY(!MainParaIsExist("Gone", -1));
        // The connection goes on: the next transaction saves.
        {
            MainTransaction t;
            QVERIFY(SaveMainParaByParaName("After", "", "1"));
            QVERIFY(t.Commit());
        }
        QVERIFY(MainParaIsExist("After", -1));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
    }

    // A save while another program holds the file's write lock: one box that says the
    // file is in use, for how long the program waited (as measured: the wait, here
    // short, is SQLite's busy timeout, which the save's BEGIN waits out), and that
    // nothing was saved (SQLITE_BUSY), the transaction rolled back whole; once the other
    // program lets go, the same save stores.
    void saveWhileAnotherProgramHoldsTheFile()
    {
        testsupport::SqliteOnly("a lock on the main database file: only a local database is a file");
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::SQLite);
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(pstrMainMdbFilePath).constData(), &other), SQLITE_OK);
        pcnnMainMdb->Execute(QStringLiteral("PRAGMA busy_timeout=300"));  // the lock holds throughout: no long wait needed
        QCOMPARE(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
        MsgBoxResponder::Clear();
        {
            MainTransaction t;
            if (t.Active() && SaveMainParaByParaName("Held", "", "1")) QVERIFY(!t.Commit());
        }
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        // What the program measured, the busy timeout at least.
        const qint64 waited = Connection::LastFileFailureTookMs();
        QVERIFY2(waited >= 300, qPrintable(QString::number(waited)));
        QCOMPARE(MsgBoxResponder::Last().text,
                 QStringLiteral("数据库文件正被另一个程序使用（另一台电脑上的本程序正在保存，或者别的程序锁住了这个文件），本程序等了") +
                     QString::number(double(qRound64(double(waited) / 100.0)) / 10.0) +
                     QStringLiteral("秒仍然不能读写。刚才的操作没有完成，没有保存任何内容（正在编辑的单据或设置仍在窗口中）。"
                                    "请等另一台电脑保存完；如果一直如此，请关闭正在使用该文件的程序（例如另一个打开了同一个数据库的本程序，"
                                    "或者正在复制、备份它的程序），然后重新保存。"));
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        QCOMPARE(sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        QVERIFY(!MainParaIsExist("Held", -1));
        {
            MainTransaction t;
            QVERIFY(SaveMainParaByParaName("Held", "", "1"));
            QVERIFY(t.Commit());
        }
        QVERIFY(MainParaIsExist("Held", -1));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
    }

    // A NUL character in a typed text is left out, whether the text is bound or written
    // into the statement; the save goes on without an error.
    void nulCharactersAreLeftOut_data() { testsupport::AddEngineRows(); }
    void nulCharactersAreLeftOut()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        const QString typed = QStringLiteral("A") + QChar(0) + QStringLiteral("B");
        MsgBoxResponder::Clear();
        QVERIFY(testsupport::Saved([&] {
            return ExecSql4MainDBBound("insert into TPara (ParaName, ParaValue) values ('Bound', ?)", {typed}) &&
                   ExecSql4MainDB("insert into TPara (ParaName, ParaValue) values ('Inline', '" +
                                  GetStringWithSQM(typed) + "')");
        }));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
        QCOMPARE(testsupport::Value("select ParaValue from TPara where ParaName='Bound'").toString(), QStringLiteral("AB"));
        QCOMPARE(testsupport::Value("select ParaValue from TPara where ParaName='Inline'").toString(), QStringLiteral("AB"));
    }

    // A text holding a unit no engine stores as it is (a surrogate without its pair from
    // a pasted broken text, U+FFFF) is stored with that unit alone replaced by U+FFFD,
    // bound or written into the statement: the characters beside it stay, on both
    // engines alike.  A whole pair (a character beyond the first plane) is kept.
    void unstorableUnitsReplacedAlone_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        const QChar hi(char16_t(0xD840)), lo(char16_t(0xDC00)), fffd(QChar::ReplacementCharacter);
        for (DbEngine e : testsupport::Engines()) {
            const QString en = u'/' + testsupport::EngineName(e);
            auto row = [&](const char* name, const QString& typed, const QString& stored) {
                QTest::newRow(qPrintable(QString::fromLatin1(name) + en)) << int(e) << typed << stored;
            };
            row("lone high", QStringLiteral("a") + hi + QStringLiteral("b"), QStringLiteral("a") + fffd + QStringLiteral("b"));
            row("lone low", QStringLiteral("a") + lo + QStringLiteral("b"), QStringLiteral("a") + fffd + QStringLiteral("b"));
            row("reversed pair", QStringLiteral("可") + lo + hi + QStringLiteral("乐"), QStringLiteral("可") + fffd + fffd + QStringLiteral("乐"));
            row("high at the end", QStringLiteral("ab") + hi, QStringLiteral("ab") + fffd);
            row("U+FFFF", QStringLiteral("x") + QChar(char16_t(0xFFFF)) + QStringLiteral("y"), QStringLiteral("x") + fffd + QStringLiteral("y"));
            row("whole pair kept", QStringLiteral("a") + hi + lo + QStringLiteral("b"), QStringLiteral("a") + hi + lo + QStringLiteral("b"));
            row("pair beside a lone one", QString(hi) + hi + lo + QStringLiteral("z"), QString(fffd) + hi + lo + QStringLiteral("z"));
        }
    }
    void unstorableUnitsReplacedAlone()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        MsgBoxResponder::Clear();
        QVERIFY(testsupport::Saved([&] {
            return ExecSql4MainDBBound("insert into TPara (ParaName, ParaValue) values ('Bound', ?)", {typed}) &&
                   ExecSql4MainDB("insert into TPara (ParaName, ParaValue) values ('Inline', '" + GetStringWithSQM(typed) + "')");
        }));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
        QCOMPARE(testsupport::Value("select ParaValue from TPara where ParaName='Bound'").toString(), stored);
        QCOMPARE(testsupport::Value("select ParaValue from TPara where ParaName='Inline'").toString(), stored);
        // Found again by what it holds, bound.
        QCOMPARE(testsupport::Num("select count(*) from TPara where ParaValue=?", {typed}), 2.0);
    }

    void otherModes()
    {
        testsupport::ProgramFolder pf;
        const QString modeMsg = "当前模式既不是“单机模式”也不是“网络模式”，请检查相关设置是否正确。";
        plngArchitecture = 2;
        QVERIFY(!GetMainConn());
        QVERIFY(!BeginTrans4MainDB());
        QVERIFY(!RollbackTrans4MainDB());
        QVERIFY(!GetRecordSetFromMainDB("select 1"));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(4));
        for (const auto& r : MsgBoxResponder::Records()) {
            QCOMPARE(r.text, modeMsg);
            QCOMPARE(r.icon, vb::vbCritical);
            QCOMPARE(r.title, QString("提示信息"));
        }
        MainTransaction t;
        QVERIFY(!t.Active());
        QVERIFY(!t.Commit());
    }

    void localDatabaseInEveryMode()
    {
        testsupport::SqliteOnly("the local database, which this checks in every mode, is a SQLite file");
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::SQLite, false);
        testsupport::Exec("create table TSp (SpId INTEGER PRIMARY KEY, SpName TEXT)");
        testsupport::Exec("insert into TSp values (100000001, '可乐')");
        QCOMPARE(GetSpNameBySpId(100000001), QString("可乐"));
        QCOMPARE(GetSpNameBySpId(5), QString());  // missing: reported
        QVERIFY(MsgBoxResponder::Last().text.contains("GetSpNameBySpId(lngSpId)"));
        // A query that fails: the recordset routine reports it, then the lookup.
        testsupport::Exec("alter table TSp rename to TSpOld");
        MsgBoxResponder::Clear();
        QCOMPARE(GetSpNameBySpId(100000001), QString());
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(2));
        QVERIFY(MsgBoxResponder::Records()[0].text.contains("GetRecordSetFromMainDB(strSQL)"));
        QVERIFY(MsgBoxResponder::Records()[0].text.contains("传入该函数的参数为“select SpName from TSp where SpId=100000001”"));
        QVERIFY(MsgBoxResponder::Records()[1].text.contains("GetSpNameBySpId(lngSpId)"));
        QVERIFY(MsgBoxResponder::Records()[1].text.contains("传入该函数的参数为“100000001”"));
        testsupport::Exec("alter table TSpOld rename to TSp");
        plngArchitecture = 2;
        pcnnMainMdb->BeginTrans();  // the local file's own transaction
        QVERIFY(ExecSql4MainMdb("insert into TSp values (100000002, 'B')"));  // mode not consulted
        pcnnMainMdb->CommitTrans();
        // A changed path with the connection closed: the next call opens the new file.
        plngArchitecture = 0;
        const QString first = pstrMainMdbFilePath;
        pcnnMainMdb->Close();
        pstrMainMdbFilePath = pf.Path() + "Data/Other.mdb";
        QFile::copy(first, pstrMainMdbFilePath);
        testsupport::Exec("delete from TSp");
        QCOMPARE(pcnnMainMdb->Settings().database, pstrMainMdbFilePath);
        pcnnMainMdb->Close();
        pstrMainMdbFilePath = first;
        QCOMPARE(GetSpNameBySpId(100000002), QString("B"));
        // A missing file is a failure (SQLite would make an empty one).
        pcnnMainMdb->Close();
        pstrMainMdbFilePath = pf.Path() + "Data/Missing.mdb";
        MsgBoxResponder::Clear();
        QVERIFY(!GetRecordSetFromMainDB("select 1"));
        QVERIFY(MsgBoxResponder::Last().text.contains("Connect2MainMdb()"));
        QVERIFY(!QFile::exists(pstrMainMdbFilePath));
    }

    void idFolding_data()
    {
        QTest::addColumn<long>("pc");
        QTest::addColumn<double>("gene");
        QTest::addColumn<long>("shortId");
        QTest::addColumn<double>("longId");
        QTest::newRow("1") << 1L << 1.0 << 100000001L << 1000000000001.0;
        QTest::newRow("7") << 7L << 25.0 << 700000025L << 7000000000025.0;
        QTest::newRow("12") << 12L << 345.0 << 120000345L << 1200000000345.0;
        QTest::newRow("99") << 99L << 1.0 << 990000001L << 9900000000001.0;
        QTest::newRow("123") << 123L << 5.0 << 123000005L << 1230000000005.0;
        QTest::newRow("999") << 999L << 1.0 << 999000001L << 9990000000001.0;
        QTest::newRow("0") << 0L << 5.0 << 0L << 0.0;
        QTest::newRow("1000") << 1000L << 5.0 << 0L << 0.0;
        QTest::newRow("-3") << -3L << 5.0 << 0L << 0.0;
        QTest::newRow("10 shares 1's range") << 10L << 1.0 << 100000001L << 1000000000001.0;
        QTest::newRow("100 shares 1's range") << 100L << 1.0 << 100000001L << 1000000000001.0;
        QTest::newRow("largest short") << 9L << 1247483647.0 << 2147483647L << 9001247483647.0;
    }
    void idFolding()
    {
        QFETCH(long, pc);
        QFETCH(double, gene);
        QFETCH(long, shortId);
        QFETCH(double, longId);
        testsupport::ProgramFolder pf;
        QCOMPARE(GetNewShortId(pc, gene), shortId);
        QCOMPARE(GetNewLongId(pc, gene), longId);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }

    void serverText_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("host") << "db.local" << "db.local" << 5432;
        QTest::newRow("host:port") << " 127.0.0.1:5433 " << "127.0.0.1" << 5433;
        QTest::newRow("ipv6") << "::1" << "::1" << 5432;
        QTest::newRow("[ipv6]:port") << "[::1]:6543" << "::1" << 6543;
        QTest::newRow("bad port") << "db:x" << "db" << 5432;
    }
    void serverText()
    {
        QFETCH(QString, server);
        QFETCH(QString, host);
        QFETCH(int, port);
        ConnectionSettings cs = GetMainDbConnectionSettings(server, "pw", "d", 1);
        QCOMPARE(cs.host, host);
        QCOMPARE(cs.port, port);
        QCOMPARE(cs.user, QStringLiteral("sa"));
        QCOMPARE(GetMainDbConnectionSettings(server, "pw", "d", 0).password, QString());  // integrated: no password
    }

    // Why a server takes no new session, from the facts of the attempt: the SQLSTATE it
    // sent, whether it asked for the password, where it says it refused; the role and
    // database named are the attempt's.  The other failures of a connection are none
    // of these, whatever words came with them.
    void sessionRefusals_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("passwordAsked");
        QTest::addColumn<QString>("refusedIn");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        using K = SessionRefusalKind;
        const int refused = int(ConnectAttempt::Outcome::Refused);
        const auto row = [&](const char* tag, int outcome, const char* state, bool asked, const char* where, K kind, const QString& name = QString()) {
            QTest::newRow(tag) << outcome << QString::fromLatin1(state) << asked << QString::fromLatin1(where) << int(kind) << name;
        };
        row("starting up, shutting down, recovering", refused, "57P03", false, "ProcessStartupPacket", K::NotNow);
        row("ended as the server stops", refused, "57P01", true, "ProcessInterrupts", K::NotNow);
        row("too many clients, connection limits, reserved slots", refused, "53300", true, "InitProcess", K::NoFreeSession);
        row("role may not log in", refused, "28000", true, "InitializeSessionUserId", K::RoleCannotLogIn, QStringLiteral("sa"));
        row("role may not log in, no password asked", refused, "28000", false, "InitializeSessionUserId", K::RoleCannotLogIn,
            QStringLiteral("sa"));
        row("database closed", refused, "55000", true, "CheckMyDatabase", K::DatabaseClosed, QStringLiteral("门店"));
        row("access rules", refused, "28000", false, "ClientAuthentication", K::None);
        row("access rules, not said where", refused, "28000", false, "", K::None);
        row("ident login failed", refused, "28000", false, "auth_failed", K::None);
        row("wrong password", refused, "28P01", true, "auth_failed", K::None);
        row("missing database", refused, "3D000", true, "InitPostgres", K::None);
        row("no server", int(ConnectAttempt::Outcome::NoAnswer), "", false, "", K::None);
        row("no such name", int(ConnectAttempt::Outcome::NameUnresolved), "", false, "", K::None);
        row("connected", int(ConnectAttempt::Outcome::Connected), "", false, "", K::None);
        // No CONNECT right on the database; a refusal with no message of its own (a
        // state of this server's or a later one's, 42501 raised elsewhere) told as one.
        row("no CONNECT right", refused, "42501", true, "CheckMyDatabase", K::NoConnectRight, QStringLiteral("sa"));
        row("no CONNECT right, not said where", refused, "42501", true, "", K::NoConnectRight, QStringLiteral("sa"));
        row("42501 raised elsewhere", refused, "42501", true, "InitPostgres", K::Unlisted);
        row("a library the server cannot load", refused, "58P01", true, "internal_load_library", K::Unlisted);
        row("a later server's state", refused, "0Z999", false, "", K::Unlisted);
    }
    void sessionRefusals()
    {
        QFETCH(int, outcome);
        QFETCH(QString, state);
        QFETCH(bool, passwordAsked);
        QFETCH(QString, refusedIn);
        QFETCH(int, kind);
        QFETCH(QString, name);
        ConnectAttempt a;
        a.outcome = ConnectAttempt::Outcome(outcome);
        a.state = state;
        a.passwordAsked = passwordAsked;
        a.refusedIn = refusedIn;
        a.user = QStringLiteral("sa");
        a.database = QStringLiteral("门店");
        // Words that name another refusal decide nothing.
        a.text = QStringLiteral("FATAL:  sorry, too many clients already; 数据库系统正在关闭");
        a.serverText = QStringLiteral("服务器自己的说明");
        const SessionRefusal r = SessionRefusalOf(a);
        QCOMPARE(int(r.kind), kind);
        QCOMPARE(r.name, name);
        const QString words = SessionRefusalMessage(QStringLiteral("192.168.1.5"), r);
        if (r.kind == SessionRefusalKind::None) {
            QVERIFY(words.isEmpty());
            return;
        }
        // The server's name, what it does and what to do; the driver's words stay out.
        QVERIFY2(words.startsWith(QStringLiteral("服务器“192.168.1.5”")), qPrintable(words));
        QVERIFY2(words.contains(QStringLiteral("刚才的操作没有完成")) && words.contains(QStringLiteral("请")), qPrintable(words));
        // At a login no operation was under way: the same words say the login failed.
        const QString atLogin = SessionRefusalMessage(QStringLiteral("192.168.1.5"), r, ConnectFor::Login);
        QCOMPARE(atLogin, QString(words).replace(QStringLiteral("刚才的操作没有完成"), QStringLiteral("没能登录")));
        QVERIFY(!words.contains(QStringLiteral("FATAL")) && !words.contains(QStringLiteral("未知错误")));
        if (!name.isEmpty()) QVERIFY2(words.contains(QStringLiteral("“") + name + QStringLiteral("”")), qPrintable(words));
        if (r.kind == SessionRefusalKind::NoConnectRight) {
            QVERIFY2(words.contains(QStringLiteral("数据库“门店”")) && words.contains(QStringLiteral("GRANT CONNECT ON DATABASE")), qPrintable(words));
            QVERIFY(!words.contains(a.serverText));
        }
        // The server's own sentence and its SQLSTATE, for a refusal of no message of its own.
        if (r.kind == SessionRefusalKind::Unlisted)
            QVERIFY2(words.contains(QStringLiteral("“服务器自己的说明”（SQLSTATE %1）").arg(state)), qPrintable(words));
        else
            QVERIFY(!words.contains(QStringLiteral("SQLSTATE")));
    }

    void shortIdOverflowReports()
    {
        testsupport::ProgramFolder pf;
        QCOMPARE(GetNewShortId(9, 1247483648.0), -1L);
        QVERIFY(MsgBoxResponder::Last().text.contains("GetNewShortId(lngPcNum,dblNewIdGene)"));
    }
};

TVRN_TEST_MAIN(TestDalCore)
#include "tst_dal_core.moc"
