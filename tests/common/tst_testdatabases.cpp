// The suite's PostgreSQL databases: a test program's cases share one database, each
// case getting it back as it was made, so that the server holds a database or two per
// running program instead of one per case; what a case may rely on, a database as
// made and two databases when it asks for two, holds all the same.  The cases run in
// their order: each looks at what the one before it left.
#include "testsupport.h"
#include "dbfixture.h"
#include "data/globals.h"
#include "platform/err.h"
#include <QSet>

using testsupport::Exec;

namespace {
long Count(const QString& sql)
{
    RecordsetPtr rs = GetRecordSetFromMainDB(sql);
    rs->MoveFirst();
    return long(rs->Fields(0).Value().toLongLong());
}

void UsePostgres()
{
    testsupport::UseMainDatabase(DbEngine::PostgreSQL);
}

// Whether the database `name` holds a warehouse row named `what` (read as the superuser,
// beside the program's own connection).
bool HoldsWarehouse(const QString& name, const QString& what)
{
    Connection c;
    c.Open(testsupport::PgAdminSettings(name));
    return c.OpenRecordset(QStringLiteral("select 1 from TCk where CkName=?"), {what})->RecordCount() > 0;
}
} // namespace

class TestTestDatabases : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;
    QString m_shared;            // made in initTestCase
    QString m_left;              // the database the case before left
    Connection m_leftSession;    // a session of that case, still open, in a transaction holding a lock
    QSet<QString> m_names;       // the databases of a run of cases
    testsupport::MainDatabase m_named;
    QString m_changed, m_changedSeen, m_change;  // the database the row before changed, how to see it, the row

private slots:
    void initTestCase()
    {
        if (!testsupport::PgFromEnv()) QSKIP("the databases shared between cases are PostgreSQL's (TVRN_TEST_PG)");
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        UsePostgres();
        Exec("insert into TCk (CkId, CkNum, CkName) values (1,'01','共用')");
        m_shared = pstrSqlDbName;
    }
    void cleanupTestCase()
    {
        m_folder.reset();
    }

    // A case leaves rows, a sequence drawn from, the planner's statistics, the tables'
    // activity counts and a session in a transaction holding a lock on a table.
    void aCaseLeavesItsDatabaseUsed()
    {
        UsePostgres();
        QVERIFY(pstrSqlDbName != m_shared);
        for (int i = 1; i <= 200; ++i)
            Exec(QStringLiteral("insert into TCk (CkId, CkNum, CkName) values (%1,'%1','仓%1')").arg(i));
        Exec("select nextval('tpara_paraid_seq')");
        Exec("analyze TCk");
        m_left = pstrSqlDbName;
        m_leftSession.Open(testsupport::PgAdminSettings(m_left));
        m_leftSession.BeginTrans();
        m_leftSession.Execute(QStringLiteral("lock table TCk in access exclusive mode"));
    }
    // The next case gets that database back, as it was made.
    void theNextCaseGetsItBackAsMade()
    {
        UsePostgres();
        QCOMPARE(pstrSqlDbName, m_left);
        QCOMPARE(Count("select count(*) from TCk"), 0L);
        QCOMPARE(Count("select count(*) from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                       "where n.nspname = 'public' and c.relkind = 'r' and pg_relation_size(c.oid) > 0"),
                 0L);
        QCOMPARE(Count("select nextval('tpara_paraid_seq')"), 1L);
        QCOMPARE(Count("select count(*) from pg_stats where schemaname = 'public'"), 0L);
        QCOMPARE(Count("select count(*) from pg_class where relnamespace = 'public'::regnamespace and relkind = 'r' and reltuples >= 0"), 0L);
        QCOMPARE(Count("select coalesce(sum(n_tup_ins), 0) from pg_stat_user_tables"), 0L);
        QCOMPARE(Count("select count(*) from pg_stat_activity where datname = current_database() "
                       "and pid <> pg_backend_pid() and backend_type = 'client backend'"),
                 0L);
        try {
            m_leftSession.Close();  // ended by the server
        } catch (const VbError&) {
        }
    }

    // One database serves a run of cases.
    void aRunOfCasesUsesOneDatabase_data()
    {
        QTest::addColumn<int>("n");
        for (int n = 1; n <= 4; ++n) QTest::newRow(qPrintable(QString::number(n))) << n;
    }
    void aRunOfCasesUsesOneDatabase()
    {
        QFETCH(int, n);
        UsePostgres();
        Exec(QStringLiteral("insert into TCk (CkId, CkNum, CkName) values (%1,'%1','仓')").arg(n));
        m_names << pstrSqlDbName;
        if (n == 4) QCOMPARE(m_names.size(), 1);
    }

    // A case that asks for two databases has two.
    void twoDatabasesInOneCaseAreTwo()
    {
        UsePostgres();
        const QString first = pstrSqlDbName;
        Exec("insert into TCk (CkId, CkNum, CkName) values (1,'01','甲')");
        UsePostgres();
        QVERIFY(pstrSqlDbName != first);
        QCOMPARE(Count("select count(*) from TCk"), 0L);
        QVERIFY(HoldsWarehouse(first, QStringLiteral("甲")));
    }

    // A database a case changed the definitions of is never given to another: each row
    // changes its database one way, and the next row's case must not meet the change.
    void changedDefinitionsAreNotShared_data()
    {
        QTest::addColumn<QStringList>("change");
        QTest::addColumn<QString>("seen");  // counts 1 where the change is
        QTest::newRow("a trigger") << QStringList{QStringLiteral("create function refuse() returns trigger language plpgsql as "
                                                                 "$$begin raise exception 'no'; end$$"),
                                                  QStringLiteral("create trigger refuse before insert on TCk for each row "
                                                                 "execute function refuse()")}
                                   << QStringLiteral("select count(*) from pg_trigger where tgname = 'refuse'");
        QTest::newRow("a column") << QStringList{QStringLiteral("alter table TCk add column Extra integer")}
                                  << QStringLiteral("select count(*) from pg_attribute where attrelid = 'tck'::regclass "
                                                    "and attname = 'extra'");
        QTest::newRow("a table gone") << QStringList{QStringLiteral("drop table TCk cascade")}
                                      << QStringLiteral("select count(*) = 0 from pg_class where relname = 'tck'");
        QTest::newRow("an index gone") << QStringList{QStringLiteral("drop index if exists %1")}
                                       << QStringLiteral("select count(*) = 0 from pg_class where relname = '%1'");
        QTest::newRow("connect revoked") << QStringList{QStringLiteral("revoke connect on database %db from public")}
                                         << QStringLiteral("select count(*) from pg_database where datname = current_database() "
                                                           "and datacl is not null");
        QTest::newRow("a setting of its own") << QStringList{QStringLiteral("alter database %db set work_mem = '8MB'")}
                                              << QStringLiteral("select count(*) from pg_db_role_setting s join pg_database d "
                                                                "on d.oid = s.setdatabase where d.datname = current_database()");
        QTest::newRow("a table of its own") << QStringList{QStringLiteral("create table TExtra (Id integer)")}
                                            << QStringLiteral("select count(*) from pg_class where relname = 'textra'");
        QTest::newRow("last") << QStringList() << QString();
    }
    void changedDefinitionsAreNotShared()
    {
        QFETCH(QStringList, change);
        QFETCH(QString, seen);
        UsePostgres();
        if (!m_changed.isEmpty()) {
            QVERIFY2(pstrSqlDbName != m_changed, qPrintable(m_change + QStringLiteral(": the changed database came to the next case")));
            QVERIFY2(Count(m_changedSeen) == 0, qPrintable(m_change + QStringLiteral(": the change is in the next case's database")));
        }
        m_changed.clear();
        if (change.isEmpty()) return;
        // An index of the schema, by its name in this database.
        RecordsetPtr index = GetRecordSetFromMainDB(
            "select c.relname from pg_index i join pg_class c on c.oid = i.indexrelid join pg_class t on t.oid = i.indrelid "
            "where t.relname = 'tsp' and not i.indisprimary order by 1 limit 1");
        index->MoveFirst();
        const QString indexName = index->Fields(0).Value().toString();
        QVERIFY(!indexName.isEmpty());
        QString check = seen;
        check.replace(QStringLiteral("%1"), indexName);
        QCOMPARE(Count(check), 0L);
        for (QString statement : change)
            Exec(statement.replace(QStringLiteral("%db"), pstrSqlDbName).replace(QStringLiteral("%1"), indexName));
        QCOMPARE(Count(check), 1L);
        m_changed = pstrSqlDbName;
        m_changedSeen = check;
        m_change = QString::fromUtf8(QTest::currentDataTag());
    }

    // A database named by CurrentMainDatabase, and one of initTestCase, stay as they were
    // through later cases.
    void aNamedDatabaseIsKept()
    {
        UsePostgres();
        Exec("insert into TCk (CkId, CkNum, CkName) values (1,'01','留')");
        m_named = testsupport::CurrentMainDatabase();
    }
    void theNamedDatabaseComesBackWithItsRows()
    {
        UsePostgres();
        QVERIFY(pstrSqlDbName != m_named.name);
        testsupport::UseMainDatabaseAgain(m_named);
        QCOMPARE(Count("select count(*) from TCk where CkName = '留'"), 1L);
        QVERIFY(HoldsWarehouse(m_shared, QStringLiteral("共用")));
    }

    // A case may go on in the main database an earlier case left and ask for another
    // database beside it: the other is another.
    void aCaseLeavesTheMainDatabase()
    {
        UsePostgres();
        Exec("insert into TCk (CkId, CkNum, CkName) values (1,'01','乙')");
        m_left = pstrSqlDbName;
    }
    void anotherBesideTheMainOneIsAnother()
    {
        const ConnectionSettings other = testsupport::FreshSchemaDatabase();
        QVERIFY(other.database != m_left);
        QCOMPARE(pstrSqlDbName, m_left);
        QCOMPARE(Count("select count(*) from TCk where CkName = '乙'"), 1L);
    }

    // The wait for a database's sessions to end has a bound, and past it names the
    // session that held it: what it is called, its process, its state and statement.
    void aSessionThatStaysIsNamed()
    {
        UsePostgres();
        Connection holder;
        holder.Open(testsupport::PgAdminSettings(pstrSqlDbName));
        holder.Execute(QStringLiteral("set application_name = 'tvrn_holder'"));
        RecordsetPtr pid = holder.OpenRecordset(QStringLiteral("select pg_backend_pid()"));
        pid->MoveFirst();
        const QString own = pid->Fields(0).Value().toString();
        Connection waiter;
        waiter.Open(testsupport::PgAdminSettings(pstrSqlDbName));
        const QString held = testsupport::AwaitSessionsEnded(waiter, 100);
        QVERIFY2(held.contains(QStringLiteral("session ") + own +
                               QStringLiteral(" (application name \"tvrn_holder\", idle, last statement: select pg_backend_pid())")),
                 qPrintable(held));
        holder.Close();
        pcnnMainSqldb->Close();  // the program's own session, the last one on it
        QCOMPARE(testsupport::AwaitSessionsEnded(waiter, testsupport::kSessionsEndMs), QString());
    }
};

TVRN_TEST_MAIN(TestTestDatabases)
#include "tst_testdatabases.moc"
