#include "testsupport.h"
#include "statementcounter.h"
#include "privatecluster.h"
#include "platform/conv.h"
#include "platform/connfailure.h"
#include "platform/err.h"
#include "platform/largeblocks.h"
#include "platform/pgwire.h"
#include "platform/sqlstate.h"
#include <QSqlQuery>
#include <QTimer>
#include <cstring>
#include <memory>
#include "platform/recordset.h"

namespace {
void makeTable(Connection& c)
{
    const bool pg = c.Engine() == DbEngine::PostgreSQL;
    const QString text = pg ? "CITEXT" : "TEXT COLLATE NOCASE";
    c.Execute("CREATE TABLE TSp (SpId BIGINT PRIMARY KEY, SpName " + text + ", SpSj " +
              (pg ? "DOUBLE PRECISION" : "REAL") + ", SpNDate " + (pg ? "TIMESTAMP(0)" : "TEXT") +
              ", SpStop SMALLINT)");
}
} // namespace

class TestRecordset : public QObject {
    Q_OBJECT
private slots:
    void addUpdateReadBack_data() { testsupport::AddEngineRows(); }
    void addUpdateReadBack()
    {
        testsupport::ProgramFolder pf;
        Connection c;
        c.Open(testsupport::FreshDatabase(testsupport::CurrentEngine(), pf.Path()));
        makeTable(c);

        auto rs = c.OpenRecordset("select * from TSp where 1=0");
        QVERIFY(rs);
        QCOMPARE(rs->RecordCount(), 0);
        QVERIFY(rs->IsEOF() && rs->IsBOF());
        const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
        rs->AddNew();
        rs->Fields("SPID") = 7000000000001.0;   // names without regard to case
        rs->Fields("spname") = QStringLiteral("苹果 O'Neil");
        rs->Fields("SpSj") = 12.5;
        rs->Fields("SpNDate") = when;
        rs->Fields("SpStop") = true;
        rs->Update();
        rs->AddNew();
        rs->Fields("SpId") = 7000000000002.0;
        rs->Fields("SpName") = QStringLiteral("banana");
        rs->Update();

        auto back = c.OpenRecordset("select * from TSp order by SpId");
        QCOMPARE(back->RecordCount(), 2);
        QCOMPARE(back->Fields("spid").Str(), QStringLiteral("7000000000001"));
        QCOMPARE(back->Fields("SpName").Str(), QStringLiteral("苹果 O'Neil"));
        QCOMPARE(back->Fields("SPSJ").Dbl(), 12.5);
        QCOMPARE(back->Fields("SpNDate").Date(), when);
        // An empty date-time is stored as a missing value on both engines.
        QVERIFY(Connection::BindValue(QVariant(QDateTime())).isNull());
        // Both engines hand a date-time out as one, so it shows alike.
        QCOMPARE(back->Fields("SpNDate").Value().typeId(), int(QMetaType::QDateTime));
        QCOMPARE(back->Fields("SpStop").Lng(), 1LL);
        QVERIFY(back->Fields("SpName").Name().compare("SpName", Qt::CaseInsensitive) == 0);

        // Change a row through the snapshot: written back by its id.
        back->MoveNext();
        QCOMPARE(back->AbsolutePosition(), 2);
        back->Fields("SpSj") = 3.25;
        back->Update();
        auto again = c.OpenRecordset("select SpSj from TSp where SpId=7000000000002");
        QCOMPARE(again->Fields("SpSj").Dbl(), 3.25);
        // The column text compares without regard to case.
        QCOMPARE(c.OpenRecordset("select * from TSp where SpName='BANANA'")->RecordCount(), 1);

        // Delete the current row.
        back->Delete();
        QCOMPARE(back->RecordCount(), 1);
        QCOMPARE(c.OpenRecordset("select * from TSp")->RecordCount(), 1);

        // A field that is not there raises.
        QVERIFY_THROWS_EXCEPTION(VbError, back->Fields("NoSuch"));
    }

    void rollbackLeavesNothing_data() { testsupport::AddEngineRows(); }
    void rollbackLeavesNothing()
    {
        testsupport::ProgramFolder pf;
        Connection c;
        c.Open(testsupport::FreshDatabase(testsupport::CurrentEngine(), pf.Path()));
        makeTable(c);
        c.BeginTrans();
        c.Execute("insert into TSp (SpId, SpName) values (1,'a')");
        auto rs = c.OpenRecordset("select * from TSp where SpId=1");
        rs->Fields("SpName") = QStringLiteral("b");
        rs->Update();
        rs->AddNew();
        rs->Fields("SpId") = 2;
        rs->Update();
        c.RollbackTrans();
        QCOMPARE(c.OpenRecordset("select * from TSp")->RecordCount(), 0);
        QVERIFY(!c.InTransaction());
        // Commit keeps; a failed statement inside raises and rollback still works.
        c.BeginTrans();
        c.Execute("insert into TSp (SpId) values (3)");
        QVERIFY_THROWS_EXCEPTION(VbError, c.Execute("insert into TSp (SpId) values (3)"));
        c.RollbackTrans();
        QCOMPARE(c.OpenRecordset("select * from TSp")->RecordCount(), 0);
        QVERIFY_THROWS_EXCEPTION(VbError, c.CommitTrans());
    }

    // Rows bound by ExecuteValues are split where the engine's bound allows (128
    // values a statement on SQLite, whose driver binds the k-th value in k steps): every
    // row written once and in order at and around each split, the counts summed, and a
    // tail after the VALUES list kept in each statement.
    void executeValuesSplitsAtTheEnginesBound_data() { testsupport::AddEngineRows(); }
    void executeValuesSplitsAtTheEnginesBound()
    {
        testsupport::ProgramFolder pf;
        Connection c;
        c.Open(testsupport::FreshDatabase(testsupport::CurrentEngine(), pf.Path()));
        makeTable(c);
        const int per = int(RowsPerStatement(c.Engine(), 2));
        QCOMPARE(per, c.Engine() == DbEngine::SQLite ? 64 : Connection::kMaxBoundValues / 2);
        int id = 0;
        for (const int rows : {1, per - 1, per, per + 1, 2 * per + 3}) {
            QVariantList v;
            for (int i = 0; i < rows; ++i) {
                ++id;
                v << id << QStringLiteral("n%1").arg(id);
            }
            QCOMPARE(c.ExecuteValues(QStringLiteral("INSERT INTO TSp (SpId, SpName) VALUES "), QStringLiteral("(?,?)"), v), rows);
        }
        QCOMPARE(c.OpenRecordset("select count(*) from TSp")->Fields(0).Value().toInt(), id);
        QCOMPARE(c.OpenRecordset("select count(*) from TSp where SpName = 'n' || SpId")->Fields(0).Value().toInt(), id);
        // An UPDATE ... FROM (VALUES ...) of more rows than one statement takes, with its
        // condition after the list.
        QVariantList w;
        for (int i = 1; i <= 2 * per + 1; ++i) w << i << 2.5;
        QCOMPARE(c.ExecuteValues(QStringLiteral("UPDATE TSp SET SpSj=v.column2 FROM (VALUES "),
                                 c.Engine() == DbEngine::PostgreSQL ? QStringLiteral("(CAST(? AS BIGINT),CAST(? AS DOUBLE PRECISION))")
                                                                    : QStringLiteral("(?,?)"),
                                 w, QStringLiteral(") AS v WHERE TSp.SpId=v.column1 AND TSp.SpId > 1")),
                 2 * per);
        QCOMPARE(c.OpenRecordset("select count(*) from TSp where SpSj = 2.5")->Fields(0).Value().toInt(), 2 * per);
    }

    // A refused row's values (a password hash among them) stay out of the error text
    // that boxes and the log show.
    // A refused row's values (a password hash among them) stay out of the failure's
    // text, which names the refusal by its SQLSTATE, column and constraint instead:
    // whatever language the server (its lc_messages) and the workstation (its libpq)
    // speak.
    void refusedRowKeepsItsValues_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("workstation");
        QTest::addColumn<QString>("refusal");
        for (const char* server : {"C", "zh_CN.UTF-8"})
            for (const char* workstation : {"C.UTF-8", "zh_CN.UTF-8"})
                for (const char* refusal : {"not null", "check"})
                    QTest::newRow(qPrintable(QStringLiteral("server %1, workstation %2, %3").arg(QLatin1String(server), QLatin1String(workstation), QLatin1String(refusal))))
                        << QString::fromLatin1(server) << QString::fromLatin1(workstation) << QString::fromLatin1(refusal);
    }
    void refusedRowKeepsItsValues()
    {
        if (!testsupport::PgFromEnv()) QSKIP("TVRN_TEST_PG is not set");
        QFETCH(QString, server);
        QFETCH(QString, workstation);
        QFETCH(QString, refusal);
        testsupport::ProgramFolder pf;
        Connection c;
        if (server == QStringLiteral("C")) {
            c.Open(testsupport::FreshDatabase(DbEngine::PostgreSQL, pf.Path()));
        } else {
            static testsupport::PrivateCluster chinese(QStringLiteral("local all postgres trust\n"), {}, server);
            QVERIFY2(chinese.Up(), qPrintable(chinese.Failure()));
            c.Open(chinese.AdminSettings());
        }
        c.Execute("drop table if exists TPw");
        c.Execute("create table TPw (PwId bigint primary key, PwHash text constraint tpw_hash_shape check (PwHash like 'h%'), "
                  "PwName text not null)");
        testsupport::WorkstationLanguage language(workstation);
        // Not a real hash's prefix: the server's own log (the whole suite's) shows the
        // refused row in its detail, and another test reads that log for leaked hashes.
        const bool notNull = refusal == QStringLiteral("not null");
        try {
            c.Execute("insert into TPw (PwId, PwHash, PwName) values (?,?,?)",
                      {1, notNull ? QStringLiteral("hrefused-row-secret-hash") : QStringLiteral("refused-row-secret-hash"),
                       notNull ? QVariant() : QVariant(QStringLiteral("refused-row-name"))});
            QFAIL("the insert was not refused");
        } catch (const VbError& e) {
            const QString d = e.Description();
            QVERIFY2(d.contains(notNull ? QStringLiteral("(23502)") : QStringLiteral("(23514)")), qPrintable(d));
            QVERIFY2(d.contains(notNull ? QStringLiteral("\"pwname\"") : QStringLiteral("\"tpw_hash_shape\"")), qPrintable(d));
            QVERIFY2(!d.contains(QStringLiteral("secret-hash")) && !d.contains(QStringLiteral("refused-row-name")), qPrintable(d));
            QVERIFY2(!c.LastErrorText().contains(QStringLiteral("secret-hash")), qPrintable(c.LastErrorText()));
        }
        // The same refusal at COMMIT, through the driver's own transaction statement.
        c.Execute("drop table if exists TPwLate");
        c.Execute("create table TPwLate (PwId bigint primary key, PwHash text, "
                  "constraint tpwlate_once unique (PwHash) deferrable initially deferred)");
        c.BeginTrans();
        c.Execute("insert into TPwLate values (?,?)", {1, QStringLiteral("late-secret-hash")});
        c.Execute("insert into TPwLate values (?,?)", {2, QStringLiteral("late-secret-hash")});
        try {
            c.CommitTrans();
            QFAIL("the commit was not refused");
        } catch (const VbError& e) {
            QVERIFY2(e.Description().contains(QStringLiteral("(23505)")), qPrintable(e.Description()));
            QVERIFY2(!e.Description().contains(QStringLiteral("secret-hash")), qPrintable(e.Description()));
        }
    }

    void updateOfVanishedRowRaises_data() { testsupport::AddEngineRows(); }
    void updateOfVanishedRowRaises()
    {
        testsupport::ProgramFolder pf;
        Connection c;
        c.Open(testsupport::FreshDatabase(testsupport::CurrentEngine(), pf.Path()));
        makeTable(c);
        c.Execute("insert into TSp (SpId, SpName) values (1,'a')");
        auto rs = c.OpenRecordset("select * from TSp");
        c.Execute("delete from TSp");
        rs->Fields("SpName") = QStringLiteral("x");
        QVERIFY_THROWS_EXCEPTION(VbError, rs->Update());
    }

    void tableWithoutIdWritesBackByValues_data() { testsupport::AddEngineRows(); }
    void tableWithoutIdWritesBackByValues()
    {
        testsupport::ProgramFolder pf;
        Connection c;
        c.Open(testsupport::FreshDatabase(testsupport::CurrentEngine(), pf.Path()));
        const QString text = c.Engine() == DbEngine::PostgreSQL ? "CITEXT" : "TEXT COLLATE NOCASE";
        c.Execute("create table tblPara (ParaName " + text + ", ParaValue " + text + ")");
        c.Execute("insert into tblPara values ('DbId','0')");
        c.Execute("insert into tblPara values ('DbId','1')");
        c.Execute("insert into tblPara values ('Other',NULL)");
        auto rs = c.OpenRecordset("Select * From tblPara Where ParaName='Other'");
        rs->Fields("ParaValue") = QStringLiteral("v");
        rs->Update();
        auto rs2 = c.OpenRecordset("Select * From tblPara Where ParaName='DbId' and ParaValue='1'");
        rs2->Fields("ParaValue") = QStringLiteral("2");
        rs2->Update();
        auto all = c.OpenRecordset("select * from tblPara");
        all->SetSort("ParaName, ParaValue");
        QStringList got;
        for (all->MoveFirst(); !all->IsEOF(); all->MoveNext())
            got << all->Fields("ParaName").Str() + "=" + all->Fields("ParaValue").Str();
        QCOMPARE(got, (QStringList{"DbId=0", "DbId=2", "Other=v"}));
    }

    // The rows of a large result come from blocks that a later result of the same
    // size takes over when the first is gone: whole, aligned for huge pages, written
    // freely; a block in use is never handed out twice.
    void largeBlocksServeTheNextTableOfTheirSize()
    {
        std::pmr::memory_resource* blocks = LargeBlocks();
        const size_t size = (size_t(5) << 20) + 4321;
        auto* first = static_cast<unsigned char*>(blocks->allocate(size, alignof(std::max_align_t)));
        QCOMPARE(reinterpret_cast<quintptr>(first) % (quintptr(2) << 20), quintptr(0));
        std::memset(first, 0xA5, size);
        blocks->deallocate(first, size, alignof(std::max_align_t));
        auto* again = static_cast<unsigned char*>(blocks->allocate(size, alignof(std::max_align_t)));
        QCOMPARE(again, first);
        auto* other = static_cast<unsigned char*>(blocks->allocate(size, alignof(std::max_align_t)));
        QVERIFY(other != again);
        std::memset(again, 1, size);
        std::memset(other, 2, size);
        QCOMPARE(int(again[size - 1]), 1);
        QCOMPARE(int(other[0]), 2);
        blocks->deallocate(other, size, alignof(std::max_align_t));
        blocks->deallocate(again, size, alignof(std::max_align_t));
        // Small tables come from the usual heap.
        void* small = blocks->allocate(1000, 8);
        std::memset(small, 3, 1000);
        blocks->deallocate(small, 1000, 8);
    }

    // Fields are found by name without regard to case, in Latin letters and others;
    // a name that only begins or ends like a field's is none.
    void fieldsByNameInAnyCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        const QList<QPair<const char*, int>> cases{{"SpId", 0},  {"SPID", 0},     {"spid", 0},       {"spname", 1},
                                                  {"SpName", 1}, {"商品名称", 2}, {"ÄPFEL_x", 3},    {"äpfel_X", 3},
                                                  {"Sp", -1},    {"SpIdX", -1},   {"", -1},          {"Apfel_x", -1},
                                                  {"sp_id", -1}, {"商品", -1},    {"SpId ", -1},     {"[pid", -1}};
        for (const auto& [name, index] : cases) QTest::newRow(name) << QString::fromUtf8(name) << index;
    }
    void fieldsByNameInAnyCase()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        auto rs = Recordset::CreateDisconnected({"SpId", "spname", QStringLiteral("商品名称"), QStringLiteral("Äpfel_x")});
        QCOMPARE(rs->FieldIndex(name), index);
        QCOMPARE(rs->HasField(name), index >= 0);
        if (index < 0) QVERIFY_THROWS_EXCEPTION(VbError, rs->Fields(name));
        else QCOMPARE(rs->Fields(name).Name(), rs->FieldName(index));
    }

    void moveFilterFindSortClone()
    {
        auto rs = Recordset::CreateDisconnected({"Id", "Name", "Sl", "D"});
        const char* names[] = {"b", "A", "c", "a", "d"};
        const double sl[] = {10, 2, 30, 4, 100};
        for (int i = 0; i < 5; ++i) {
            rs->AddNew();
            rs->Fields("Id") = i + 1;
            rs->Fields("Name") = QString::fromLatin1(names[i]);
            rs->Fields("Sl") = sl[i];
            rs->Fields("D") = QDateTime(QDate(2026, 1, i + 1), QTime(0, 0));
            rs->Update();
        }
        QCOMPARE(rs->RecordCount(), 5);
        rs->MoveFirst();
        QVERIFY(!rs->IsBOF());
        rs->MovePrevious();
        QVERIFY(rs->IsBOF());
        QVERIFY_THROWS_EXCEPTION(VbError, rs->MovePrevious());
        rs->MoveLast();
        QCOMPARE(rs->Fields("Id").Lng(), 5LL);
        rs->MoveNext();
        QVERIFY(rs->IsEOF());
        QCOMPARE(rs->AbsolutePosition(), Recordset::adPosEOF);

        // Numbers sort as numbers, texts without regard to case.
        rs->SetSort("Sl DESC");
        rs->MoveFirst();
        QCOMPARE(rs->Fields("Sl").Dbl(), 100.0);
        rs->SetSort("Name, Id DESC");
        QStringList order;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) order << rs->Fields("Id").Str();
        QCOMPARE(order, (QStringList{"4", "2", "1", "3", "5"}));

        rs->SetFilter("Sl > 3 AND Name <> 'c'");
        QCOMPARE(rs->RecordCount(), 3);
        rs->SetFilter("Name = 'a' OR Sl >= 100");
        QCOMPARE(rs->RecordCount(), 3);
        rs->SetFilter("Name LIKE 'a*'");
        QCOMPARE(rs->RecordCount(), 2);
        rs->SetFilter("D >= #2026-01-03#");
        QCOMPARE(rs->RecordCount(), 3);
        QVERIFY_THROWS_EXCEPTION(VbError, rs->SetFilter("Name = "));
        rs->SetFilter("");
        rs->SetSort("");
        QCOMPARE(rs->RecordCount(), 5);

        rs->MoveFirst();
        rs->Find("Sl = 30");
        QCOMPARE(rs->Fields("Id").Lng(), 3LL);
        rs->Find("Name = 'zz'");
        QVERIFY(rs->IsEOF());

        // Clones share the rows, not the position.
        rs->MoveFirst();
        auto c = rs->Clone();
        c->MoveLast();
        c->Fields("Name") = QStringLiteral("changed");
        c->Update();
        rs->MoveLast();
        QCOMPARE(rs->Fields("Name").Str(), QStringLiteral("changed"));
        QCOMPARE(c->RecordCount(), 5);
        qint64 mark = rs->Bookmark();
        rs->MoveFirst();
        rs->SetBookmark(mark);
        QCOMPARE(rs->Fields("Id").Lng(), 5LL);
    }

    // A table without an id column: identical rows are one and the same to the
    // snapshot, so a change or delete touches exactly one of them; a row that the
    // read values cannot single out is refused and nothing changes.
    void noIdColumnTouchesOneRow_data() { testsupport::AddEngineRows(); }
    void noIdColumnTouchesOneRow()
    {
        testsupport::ProgramFolder pf;
        Connection c;
        c.Open(testsupport::FreshDatabase(testsupport::CurrentEngine(), pf.Path()));
        const QString text = c.Engine() == DbEngine::PostgreSQL ? "CITEXT" : "TEXT COLLATE NOCASE";
        c.Execute("create table tblPara (ParaName " + text + ", ParaValue " + text + ")");
        for (const char* v : {"('A','1')", "('A','1')", "('A','1')", "('B','1')"})
            c.Execute(QStringLiteral("insert into tblPara values ") + QString::fromLatin1(v));
        auto values = [&] {
            auto all = c.OpenRecordset("select * from tblPara");
            all->SetSort("ParaName, ParaValue");
            QStringList got;
            for (all->MoveFirst(); !all->IsEOF(); all->MoveNext())
                got << all->Fields("ParaName").Str() + "=" + all->Fields("ParaValue").Str();
            return got;
        };
        auto rs = c.OpenRecordset("select * from tblPara where ParaName='A'");
        QCOMPARE(rs->RecordCount(), 3);
        rs->Fields("ParaValue") = QStringLiteral("2");
        rs->Update();
        QCOMPARE(values(), (QStringList{"A=1", "A=1", "A=2", "B=1"}));
        rs->MoveNext();
        rs->Delete();
        QCOMPARE(values(), (QStringList{"A=1", "A=2", "B=1"}));

        // Only the value column was read: "1" is in rows A and B, which cannot be told apart.
        auto part = c.OpenRecordset("select ParaValue from tblPara where ParaName='B'");
        part->Fields("ParaValue") = QStringLiteral("9");
        QVERIFY_THROWS_EXCEPTION(VbError, part->Update());
        auto part2 = c.OpenRecordset("select ParaValue from tblPara where ParaName='B'");
        QVERIFY_THROWS_EXCEPTION(VbError, part2->Delete());
        QCOMPARE(values(), (QStringList{"A=1", "A=2", "B=1"}));
        QCOMPARE(part2->RecordCount(), 1);
    }

    // The table a row goes back to is the one the query reads from, not one named in
    // a sub-query of its column list; a sorted or filtered view writes the row shown.
    void writesBackToTheQueriedTable_data() { testsupport::AddEngineRows(); }
    void writesBackToTheQueriedTable()
    {
        testsupport::ProgramFolder pf;
        Connection c;
        c.Open(testsupport::FreshDatabase(testsupport::CurrentEngine(), pf.Path()));
        makeTable(c);
        c.Execute("create table TOther (OtherId BIGINT PRIMARY KEY, SpId BIGINT, SpName TEXT)");
        c.Execute("insert into TOther values (1, 1, 'other')");
        c.Execute("insert into TSp (SpId, SpName, SpSj) values (1,'a',5), (2,'b',1), (3,'c',3)");
        auto rs = c.OpenRecordset("select SpId, SpName, (select count(*) from TOther where TOther.SpId=TSp.SpId) as n "
                                  "from TSp");
        QCOMPARE(rs->TableName(), QStringLiteral("TSp"));
        rs->SetSort("SpName DESC");
        rs->SetFilter("SpId <> 3");
        rs->MoveFirst();
        QCOMPARE(rs->Fields("SpId").Lng(), 2LL);
        rs->Fields("SpName") = QStringLiteral("B2");
        rs->Update();
        QCOMPARE(c.OpenRecordset("select SpName from TSp where SpId=2")->Fields("SpName").Str(), QStringLiteral("B2"));
        QCOMPARE(c.OpenRecordset("select SpName from TOther")->Fields("SpName").Str(), QStringLiteral("other"));
        QCOMPARE(c.OpenRecordset("select SpName from TSp where SpId=1")->Fields("SpName").Str(), QStringLiteral("a"));
        // Written the PostgreSQL way too (EXTRACT(... FROM ...) is no table).
        auto ex = c.OpenRecordset(c.Engine() == DbEngine::PostgreSQL
                                      ? "select SpId, SpName, extract(year from SpNDate) as y from TSp where SpId=3"
                                      : "select SpId, SpName, strftime('%Y', SpNDate) as y from TSp where SpId=3");
        QCOMPARE(ex->TableName(), QStringLiteral("TSp"));
    }

    // A write the database refused is not left pending: the next move does not try it
    // again (perhaps outside the transaction that was rolled back), and the snapshot
    // holds what the table holds.
    void failedUpdateIsNotRetried_data() { testsupport::AddEngineRows(); }
    void failedUpdateIsNotRetried()
    {
        testsupport::ProgramFolder pf;
        Connection c;
        c.Open(testsupport::FreshDatabase(testsupport::CurrentEngine(), pf.Path()));
        makeTable(c);
        c.Execute("insert into TSp (SpId, SpName) values (1,'a'), (2,'b')");
        auto rs = c.OpenRecordset("select * from TSp order by SpId");
        rs->MoveLast();
        rs->AddNew();
        rs->Fields("SpId") = 1;  // taken
        rs->Fields("SpName") = QStringLiteral("dup");
        QVERIFY_THROWS_EXCEPTION(VbError, rs->Update());
        QCOMPARE(rs->GetEditMode(), Recordset::adEditNone);
        QCOMPARE(rs->RecordCount(), 2);
        QCOMPARE(rs->Fields("SpId").Lng(), 2LL);  // back on the row shown before
        rs->MoveFirst();
        QCOMPARE(rs->Fields("SpName").Str(), QStringLiteral("a"));

        // A change of a row that has gone: the snapshot keeps the value read.
        c.Execute("delete from TSp where SpId=1");
        rs->Fields("SpName") = QStringLiteral("x");
        QVERIFY_THROWS_EXCEPTION(VbError, rs->Update());
        QCOMPARE(rs->GetEditMode(), Recordset::adEditNone);
        QCOMPARE(rs->Fields("SpName").Str(), QStringLiteral("a"));
        rs->MoveNext();
        QCOMPARE(rs->Fields("SpId").Lng(), 2LL);

        // Inside a transaction that is then rolled back, nothing arrives later.
        c.BeginTrans();
        rs->AddNew();
        rs->Fields("SpId") = 2;  // taken
        QVERIFY_THROWS_EXCEPTION(VbError, rs->Update());
        c.RollbackTrans();
        rs->MoveFirst();
        QCOMPARE(c.OpenRecordset("select * from TSp")->RecordCount(), 1);
    }

    void clonesAndCancelledAddNew()
    {
        auto rs = Recordset::CreateDisconnected({"Id"});
        for (int i = 1; i <= 3; ++i) {
            rs->AddNew();
            rs->Fields("Id") = i;
            rs->Update();
        }
        rs->MoveFirst();
        rs->MoveNext();
        rs->AddNew();
        rs->Fields("Id") = 99;
        auto before = rs->Clone();  // made while the row is only being added
        QCOMPARE(before->RecordCount(), 3);
        auto other = rs->Clone();
        rs->CancelUpdate();
        QCOMPARE(rs->Fields("Id").Lng(), 2LL);  // the row shown before AddNew
        QCOMPARE(rs->RecordCount(), 3);
        other->SetFilter("Id > 0");
        QCOMPARE(other->RecordCount(), 3);
        QStringList ids;
        for (before->MoveFirst(); !before->IsEOF(); before->MoveNext()) ids << before->Fields("Id").Str();
        QCOMPARE(ids, (QStringList{"1", "2", "3"}));
        before->MoveLast();
        QCOMPARE(before->AbsolutePosition(), 3);

        // A row added and kept is seen by clones made afterwards.
        rs->AddNew();
        rs->Fields("Id") = 4;
        rs->Update();
        QCOMPARE(rs->Clone()->RecordCount(), 4);
    }

    void deletesAndPositions()
    {
        auto rs = Recordset::CreateDisconnected({"Id"});
        for (int i = 1; i <= 3; ++i) {
            rs->AddNew();
            rs->Fields("Id") = i;
            rs->Update();
        }
        rs->MoveFirst();
        rs->Delete();  // stays on the deleted row until a move
        QVERIFY(!rs->IsEOF() && !rs->IsBOF());
        QCOMPARE(rs->AbsolutePosition(), int(Recordset::adPosUnknown));
        QVERIFY_THROWS_EXCEPTION(VbError, rs->Fields("Id").Value());
        rs->MoveNext();
        QCOMPARE(rs->Fields("Id").Lng(), 2LL);
        QCOMPARE(rs->AbsolutePosition(), 1);
        rs->MovePrevious();
        QVERIFY(rs->IsBOF());
        rs->MoveLast();
        rs->Delete();
        rs->MoveNext();
        QVERIFY(rs->IsEOF());
        rs->MovePrevious();
        QCOMPARE(rs->Fields("Id").Lng(), 2LL);
        // Deleting every row in a loop ends at EOF and BOF.
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) rs->Delete();
        QVERIFY(rs->IsEOF() && rs->IsBOF());
        QCOMPARE(rs->RecordCount(), 0);
        rs->MoveFirst();
        QVERIFY(rs->IsEOF() && rs->IsBOF());
    }

    void filterLiterals_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("ids");
        // AND binds tighter than OR.
        QTest::newRow("precedence") << "Name = 'a' OR Name = 'b' AND Sl > 50" << "2,4";
        QTest::newRow("parentheses") << "(Name = 'a' OR Name = 'b') AND Sl > 3" << "1,4";
        QTest::newRow("quoted number is a number") << "Sl > '5'" << "1,3,5";
        QTest::newRow("quoted date-time of a date") << "D >= '2026-01-03 00:00:00'" << "3,4,5";
        QTest::newRow("quoted date") << "D < '2026-01-03'" << "1,2";
        QTest::newRow("hash date-time") << "D = #2026-01-02 00:00:00#" << "2";
        QTest::newRow("doubled quote") << "Name = 'O''Neil'" << "3";
        QTest::newRow("star") << "Name LIKE 'a*'" << "2,4";
        QTest::newRow("percent") << "Name LIKE '%_x'" << "5";
        QTest::newRow("underscore is a character") << "Name LIKE 'O_Neil'" << "";
        QTest::newRow("question mark is a character") << "Name LIKE '?'" << "";
        QTest::newRow("null") << "Name = NULL" << "";
        QTest::newRow("not null") << "Name <> NULL" << "1,2,3,4,5";
    }
    void filterLiterals()
    {
        QFETCH(QString, filter);
        QFETCH(QString, ids);
        auto rs = Recordset::CreateDisconnected({"Id", "Name", "Sl", "D"});
        const char* names[] = {"b", "A", "O'Neil", "a", "d_x"};
        const double sl[] = {10, 2, 30, 4, 100};
        for (int i = 0; i < 5; ++i) {
            rs->AddNew();
            rs->Fields("Id") = i + 1;
            rs->Fields("Name") = QString::fromLatin1(names[i]);
            rs->Fields("Sl") = sl[i];
            rs->Fields("D") = QDateTime(QDate(2026, 1, i + 1), QTime(0, 0));
            rs->Update();
        }
        rs->SetFilter(filter);
        QStringList got;
        for (; !rs->IsEOF(); rs->MoveNext()) got << rs->Fields("Id").Str();
        QCOMPARE(got.join(u','), ids);
    }

    // A filter or sort the view cannot be built by is refused whole: the text before it
    // and the rows it showed, in their order, stay.
    void refusedTextKeepsView_data()
    {
        QTest::addColumn<bool>("sort");
        QTest::addColumn<QString>("text");
        QTest::newRow("filter unreadable") << false << "Sl > ";
        QTest::newRow("filter unknown field") << false << "NoSuch = 1";
        QTest::newRow("filter unknown field after a known one") << false << "Sl > 100 OR NoSuch = 1";
        QTest::newRow("sort unknown field") << true << "Name, NoSuch DESC";
    }
    void refusedTextKeepsView()
    {
        QFETCH(bool, sort);
        QFETCH(QString, text);
        auto rs = Recordset::CreateDisconnected({"Id", "Name", "Sl"});
        const char* names[] = {"b", "a", "c", "a"};
        const double sl[] = {10, 2, 30, 4};
        for (int i = 0; i < 4; ++i) {
            rs->AddNew();
            rs->Fields("Id") = i + 1;
            rs->Fields("Name") = QString::fromLatin1(names[i]);
            rs->Fields("Sl") = sl[i];
            rs->Update();
        }
        rs->SetFilter("Sl > 3");
        rs->SetSort("Sl DESC");
        auto ids = [&] {
            QStringList got;
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) got << rs->Fields("Id").Str();
            return got.join(u',');
        };
        QCOMPARE(ids(), QStringLiteral("3,1,4"));
        if (sort) QVERIFY_THROWS_EXCEPTION(VbError, rs->SetSort(text));
        else QVERIFY_THROWS_EXCEPTION(VbError, rs->SetFilter(text));
        QCOMPARE(rs->Filter(), QStringLiteral("Sl > 3"));
        QCOMPARE(rs->Sort(), QStringLiteral("Sl DESC"));
        QCOMPARE(ids(), QStringLiteral("3,1,4"));
    }

    void filterRefusesBadDates()
    {
        auto rs = Recordset::CreateDisconnected({"D"});
        rs->AddNew();
        rs->Fields("D") = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
        rs->Update();
        QVERIFY_THROWS_EXCEPTION(VbError, rs->SetFilter("D > #13/45/2026#"));
        QCOMPARE(rs->Filter(), QString());
        QCOMPARE(rs->RecordCount(), 1);
    }

    // Loaded date-times, whichever engine stored them, filter, sort and find as
    // date-times, and a SQLite text that only looks like one but names no real
    // date stays the text it is.
    void loadedDatesFilterSortAndFind_data() { testsupport::AddEngineRows(); }
    void loadedDatesFilterSortAndFind()
    {
        testsupport::ProgramFolder pf;
        Connection c;
        c.Open(testsupport::FreshDatabase(testsupport::CurrentEngine(), pf.Path()));
        makeTable(c);
        const QDateTime d[] = {QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59)), QDateTime(QDate(2026, 3, 1), QTime(8, 0)),
                               QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59)), QDateTime(QDate(2025, 12, 31), QTime(0, 0, 1))};
        for (int i = 0; i < 4; ++i)
            c.Execute("INSERT INTO TSp (SpId, SpName, SpNDate) VALUES (?, ?, ?)", {i + 1, QString("n%1").arg(i + 1), d[i]});
        c.Execute("INSERT INTO TSp (SpId, SpName) VALUES (5, '2026-02-30 10:00:00')");
        auto rs = c.OpenRecordset("select SpId, SpName, SpNDate from TSp order by SpId");
        auto ids = [&] {
            QStringList got;
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) got << rs->Fields("SpId").Str();
            return got.join(u',');
        };
        rs->SetFilter("SpNDate >= #2026-03-01#");
        QCOMPARE(ids(), QStringLiteral("1,2,3"));
        rs->SetFilter("SpNDate < '2026-03-02 00:00:00' AND SpNDate <> NULL");
        QCOMPARE(ids(), QStringLiteral("2,4"));
        rs->SetFilter("SpNDate = '2026-03-02 23:59:59'");
        QCOMPARE(ids(), QStringLiteral("1,3"));
        rs->SetFilter(QString());
        rs->SetSort("SpNDate DESC, SpId");
        QCOMPARE(ids(), QStringLiteral("1,3,2,4,5"));
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            const QVariant v = rs->Fields("SpNDate").Value();
            if (rs->Fields("SpId").Lng() == 5) QVERIFY(v.isNull());
            else QCOMPARE(v.typeId(), int(QMetaType::QDateTime));
        }
        RecordsetPtr clone = rs->Clone();
        clone->Find("SpNDate = #2025-12-31 00:00:01#");
        QVERIFY(!clone->IsEOF());
        QCOMPARE(clone->Fields("SpId").Lng(), 4LL);
        QCOMPARE(clone->Fields("SpNDate").Date(), d[3]);
        clone->Find("SpName = '2026-02-30 10:00:00'");
        QVERIFY(!clone->IsEOF());
        QCOMPARE(clone->Fields("SpName").Value().typeId(), int(QMetaType::QString));
        // A row read with its dates is written back by its id, the dates unchanged.
        clone->Fields("SpName") = QStringLiteral("x");
        clone->Update();
        auto back = c.OpenRecordset("select SpNDate from TSp where SpId=1");
        QCOMPARE(back->Fields("SpNDate").Date(), d[0]);
    }

    // Statements read side by side give each one's rows in order, as the driver reads
    // them; the readers kept between reads see a write committed in between; a
    // statement that fails gives nothing and the next read works again; after a Close
    // and an Open of another file the readers read that file.  On the server nothing
    // is read so: the caller reads the whole.
    void readSideBySide_data() { testsupport::AddEngineRows(); }
    void readSideBySide()
    {
        const DbEngine engine = testsupport::CurrentEngine();
        testsupport::ProgramFolder pf, other;
        Connection c;
        auto fill = [&](const testsupport::ProgramFolder& folder, double base) {
            c.Open(testsupport::FreshDatabase(engine, folder.Path()));
            makeTable(c);
            c.Execute(QStringLiteral("insert into TSp (SpId, SpName, SpSj) values (1,'a',%1),(2,'b',%2),(3,'c',%3),(4,'d',%4)")
                          .arg(base + 0.5)
                          .arg(base + 1.5)
                          .arg(base + 2.5)
                          .arg(base + 3.5));
        };
        fill(pf, 0);
        const QStringList parts{"select SpId, SpSj from TSp where SpId <= 2 order by SpId",
                                "select SpId, SpSj from TSp where SpId = 3", "select SpId, SpSj from TSp where SpId > 3"};
        auto read = [&](const QStringList& statements) {
            QStringList out;
            const auto rows = c.ReadSideBySide(statements);
            if (!rows) return QStringList{"none"};
            for (const auto& part : *rows) {
                QStringList texts;
                for (const QVariantList& row : part)
                    texts << QString::number(row[0].toLongLong()) + u'=' + QString::number(row[1].toDouble()) +
                                 (row[1].typeId() == QMetaType::Double ? "" : "?");
                out << texts.join(u',');
            }
            return out;
        };
        if (engine == DbEngine::PostgreSQL) {
            QCOMPARE(read(parts), QStringList{"none"});
            return;
        }
        QCOMPARE(read(parts), (QStringList{"1=0.5,2=1.5", "3=2.5", "4=3.5"}));
        c.Execute("update TSp set SpSj = 9.5 where SpId in (1, 3, 4)");
        QCOMPARE(read(parts), (QStringList{"1=9.5,2=1.5", "3=9.5", "4=9.5"}));
        QCOMPARE(read({parts[0], "select SpNothing from TSp", parts[2]}), QStringList{"none"});
        QCOMPARE(read({parts[0], parts[1], "select SpNothing from TSp"}), QStringList{"none"});
        QCOMPARE(read(parts), (QStringList{"1=9.5,2=1.5", "3=9.5", "4=9.5"}));
        QCOMPARE(read({parts[2], parts[1]}), (QStringList{"4=9.5", "3=9.5"}));
        c.Close();
        fill(other, 10);
        QCOMPARE(read(parts), (QStringList{"1=10.5,2=11.5", "3=12.5", "4=13.5"}));
    }

    // Queries read together give each one's rows as OpenRecordset gives them for the
    // same statement: the same fields, values and value types (nulls, a 13-digit id, a
    // text with a quote and a "?" in it, a date-time, a small number, a real), the same
    // table to write back to; a query with no values among them; an empty list gives
    // none.  On both engines.
    void openRecordsetsAsOneByOne_data() { testsupport::AddEngineRows(); }
    void openRecordsetsAsOneByOne()
    {
        testsupport::ProgramFolder pf;
        Connection c;
        c.Open(testsupport::FreshDatabase(testsupport::CurrentEngine(), pf.Path()));
        makeTable(c);
        c.Execute("insert into TSp (SpId, SpName, SpSj, SpNDate, SpStop) values (?,?,?,?,?),(?,?,?,?,?),(?,?,?,?,?)",
                  {7000000000001.0, QStringLiteral("苹果 O'Neil?"), 12.5, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)), 1,  //
                   2.0, QVariant(), QVariant(), QVariant(), QVariant(),                                                 //
                   3.0, QStringLiteral("c"), -0.25, QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)), 0});
        const std::vector<Connection::Query> queries{
            {"select * from TSp where SpId>=? order by SpId", {2.0}},
            {"select SpName, SpId from TSp where SpName=? or SpName like '%?'", {QStringLiteral("C")}},
            {"select count(*) as n, max(SpNDate) as latest from TSp", {}},
            {"select * from TSp where SpId=?", {99.0}},
        };
        QVERIFY(c.OpenRecordsets({}).empty());
        const std::vector<RecordsetPtr> together = c.OpenRecordsets(queries);
        QCOMPARE(together.size(), queries.size());
        for (size_t i = 0; i < queries.size(); ++i) {
            const RecordsetPtr alone = c.OpenRecordset(queries[i].sql, queries[i].params);
            Recordset& t = *together[i];
            QCOMPARE(t.RecordCount(), alone->RecordCount());
            QCOMPARE(t.FieldCount(), alone->FieldCount());
            QCOMPARE(t.TableName(), alone->TableName());
            QCOMPARE(t.Source(), queries[i].sql);
            for (int r = 0; r < t.RecordCount(); ++r) {
                t.SetAbsolutePosition(r + 1);
                alone->SetAbsolutePosition(r + 1);
                for (int f = 0; f < t.FieldCount(); ++f) {
                    const QString where = QStringLiteral("query %1, row %2, %3").arg(i).arg(r + 1).arg(t.FieldName(f));
                    QCOMPARE(t.FieldName(f), alone->FieldName(f));
                    const QVariant a = t.Fields(f).Value(), b = alone->Fields(f).Value();
                    QVERIFY2(a.typeId() == b.typeId() && a.isNull() == b.isNull() && a == b, qPrintable(where));
                }
            }
        }
        QCOMPARE(together[1]->RecordCount(), 2);  // "c" without regard to case, and the text ending in "?"
        QCOMPARE(together[0]->RecordCount(), 3);
        // A row read together is written back to its table as any other.
        Recordset& first = *together[0];
        first.MoveFirst();
        first.Fields("SpName") = QStringLiteral("改过");
        first.Update();
        QCOMPARE(c.OpenRecordset("select SpName from TSp where SpId=2")->Fields(0).Str(), QStringLiteral("改过"));
    }

    // A query that fails among others raises what OpenRecordset raises for it alone (its
    // number and text), says which it was, and leaves the connection as it was: the next
    // reads, one by one and together, work; inside a transaction the failure ends it as
    // on its own.  First, middle and last place; on both engines.
    void openRecordsetsFailure_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("place");
        for (DbEngine e : testsupport::Engines())
            for (int place : {0, 1, 2})
                QTest::newRow(qPrintable(QStringLiteral("%1, failing %2").arg(testsupport::EngineName(e)).arg(place))) << int(e) << place;
    }
    void openRecordsetsFailure()
    {
        QFETCH(int, place);
        const DbEngine engine = testsupport::CurrentEngine();
        testsupport::ProgramFolder pf;
        Connection c;
        c.Open(testsupport::FreshDatabase(engine, pf.Path()));
        makeTable(c);
        c.Execute("insert into TSp (SpId, SpName) values (1,'a'),(2,'b')");
        const Connection::Query bad{"select SpNothing from TSp where SpId=?", {1.0}};
        std::vector<Connection::Query> queries{{"select SpName from TSp where SpId=?", {1.0}}, {"select count(*) from TSp", {}},
                                               {"select SpName from TSp where SpId=?", {2.0}}};
        queries[size_t(place)] = bad;
        long aloneNumber = 0;
        QString aloneText;
        try {
            c.OpenRecordset(bad.sql, bad.params);
        } catch (const VbError& e) {
            aloneNumber = e.Number();
            aloneText = e.Description();
        }
        QCOMPARE(aloneNumber, errnum::kDatabase);
        const auto fails = [&](bool inTransaction) {
            size_t failedAt = 99;
            try {
                c.OpenRecordsets(queries, &failedAt);
                QFAIL("the failing query did not raise");
            } catch (const VbError& e) {
                QCOMPARE(e.Number(), aloneNumber);
                QCOMPARE(e.Description(), aloneText);
                QCOMPARE(c.LastErrorText(), aloneText);
            }
            QCOMPARE(failedAt, size_t(place));
            QVERIFY(c.IsOpen());
            QCOMPARE(c.InTransaction(), inTransaction);
        };
        fails(false);
        QCOMPARE(c.OpenRecordset("select SpName from TSp where SpId=?", {2.0})->Fields(0).Str(), QStringLiteral("b"));
        std::vector<Connection::Query> good = queries;
        good[size_t(place)] = {"select SpId from TSp order by SpId", {}};
        const std::vector<RecordsetPtr> after = c.OpenRecordsets(good);
        QCOMPARE(after.size(), size_t(3));
        QCOMPARE(after[size_t(place)]->RecordCount(), 2);
        // Inside a transaction: on the server the failure has ended it, as a failed
        // statement alone does; it is rolled back and the connection works on.
        c.BeginTrans();
        c.Execute("insert into TSp (SpId, SpName) values (3,'c')");
        fails(true);
        if (engine == DbEngine::PostgreSQL) QVERIFY_THROWS_EXCEPTION(VbError, c.OpenRecordset("select 1"));
        c.RollbackTrans();
        QCOMPARE(c.OpenRecordsets(good)[size_t(place)]->RecordCount(), 2);
    }

    // On the server the queries go in one pipeline under one sync: they run in one
    // transaction of the server's own (one transaction id for all), where one by one
    // each has its own; the server counts each query once and nothing more.  A session
    // the server ends in the middle raises kConnectionLost, as any statement then does,
    // and the connection says it is closed.
    void openRecordsetsOnTheServer()
    {
        if (!testsupport::PgFromEnv()) QSKIP("the server's counts need PostgreSQL (TVRN_TEST_PG)");
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::PostgreSQL, false);
        Connection& c = *GetMainConn();
        testsupport::StatementCounter counter;
        if (!counter.Ready()) QFAIL("pg_stat_statements is not in the cluster: start it with scripts/pg-cluster.sh");
        const Connection::Query xact{"select pg_current_xact_id()::text as x where ?=?", {1, 1}};
        counter.Take();
        const std::vector<RecordsetPtr> together = c.OpenRecordsets({xact, xact, xact});
        QCOMPARE(counter.Take(), 3L);
        QStringList ids;
        for (const RecordsetPtr& rs : together) ids << rs->Fields(0).Str();
        QCOMPARE(ids.size(), 3);
        QVERIFY2(ids[0] == ids[1] && ids[1] == ids[2], qPrintable(ids.join(u',')));
        const QString alone = c.OpenRecordset(xact.sql, xact.params)->Fields(0).Str();
        QVERIFY(alone != ids[0]);

        size_t failedAt = 99;
        try {
            c.OpenRecordsets({xact, {"select pg_terminate_backend(pg_backend_pid())", {}}, xact}, &failedAt);
            QFAIL("the ended session did not raise");
        } catch (const VbError& e) {
            QCOMPARE(e.Number(), errnum::kConnectionLost);
        }
        QCOMPARE(failedAt, size_t(1));
        QVERIFY(!c.IsOpen());
        QVERIFY_THROWS_EXCEPTION(VbError, c.OpenRecordsets({xact}));
    }

    // Reads sent ahead are taken by the next OpenRecordsets of the same queries: its rows
    // as read anew, each query run once on the server.  Whatever else comes first (other
    // values, another statement, a transaction) finds the connection ready and its own
    // rows; what was sent is dropped, a failing read with it, unseen.  Inside a
    // transaction nothing goes ahead.
    void readsSentAhead_data()
    {
        QTest::addColumn<QString>("first");
        // the statements the server ran before the last read (a transaction's BEGIN goes
        // with the whole-database gate: two)
        QTest::addColumn<long>("calls");
        QTest::newRow("the same reads") << "" << 2L;
        QTest::newRow("other values") << "other values" << 6L;
        QTest::newRow("a statement first") << "statement" << 5L;
        QTest::newRow("a transaction first") << "transaction" << 8L;
        QTest::newRow("a failing read ahead") << "failing" << 2L;  // a failed read is not counted
        QTest::newRow("inside a transaction") << "inside" << 5L;
    }
    void readsSentAhead()
    {
        QFETCH(QString, first);
        QFETCH(long, calls);
        if (!testsupport::PgFromEnv()) QSKIP("reads go ahead on PostgreSQL only (TVRN_TEST_PG)");
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::PostgreSQL, false);
        Connection& c = *GetMainConn();
        makeTable(c);
        c.Execute("insert into TSp (SpId, SpName) values (1,'a'),(2,'b'),(3,'c')");
        // The session's first read, whose round trip also reads the server's clock for
        // the shop (two statements more), before the count.
        c.OpenRecordset("select count(*) from TSp");
        testsupport::StatementCounter counter;
        if (!counter.Ready()) QFAIL("pg_stat_statements is not in the cluster: start it with scripts/pg-cluster.sh");
        const auto reads = [](double id) {
            return std::vector<Connection::Query>{{"select SpName from TSp where SpId=?", {id}}, {"select count(*) from TSp where SpId<>?", {id}}};
        };
        const auto names = [](const std::vector<RecordsetPtr>& got) {
            QStringList out;
            for (const RecordsetPtr& rs : got) {
                rs->MoveFirst();
                out << rs->Fields(0).Str();
            }
            return out.join(u',');
        };
        counter.Take();
        if (first == "failing") c.SendRecordsetsAhead({{"select SpNothing from TSp where SpId=?", {1.0}}, reads(1)[1]});
        else if (first == "inside") c.BeginTrans();
        if (first != "failing") c.SendRecordsetsAhead(reads(1));
        if (first == "other values") QCOMPARE(names(c.OpenRecordsets(reads(2))), QStringLiteral("b,2"));
        if (first == "statement") QCOMPARE(c.OpenRecordset("select SpName from TSp where SpId=?", {3.0})->Fields(0).Str(), QStringLiteral("c"));
        if (first == "transaction") {
            c.BeginTrans();
            c.Execute("update TSp set SpName='aa' where SpId=1");
            c.CommitTrans();
        }
        if (first == "inside") c.CommitTrans();
        const QString want = first == "transaction" ? QStringLiteral("aa,2") : QStringLiteral("a,2");
        QCOMPARE(names(c.OpenRecordsets(reads(1))), want);
        QVERIFY(!c.InTransaction());
        QCOMPARE(names(c.OpenRecordsets(reads(3))), QStringLiteral("c,2"));
        QCOMPARE(counter.Take(), calls + 2);
    }

    // Reads with values are kept on the server from their first run, also in a
    // pipeline: a table that another session changed since (its kept "select *" no
    // longer fits) is read as it is now, sent ahead or not.
    void keptReadsAfterAnotherSessionsChange()
    {
        if (!testsupport::PgFromEnv()) QSKIP("kept statements are PostgreSQL's (TVRN_TEST_PG)");
        testsupport::ProgramFolder pf;
        Connection c;
        c.Open(testsupport::FreshDatabase(DbEngine::PostgreSQL, pf.Path()));
        makeTable(c);
        c.Execute("insert into TSp (SpId, SpName) values (1,'a'),(2,'b')");
        Connection other;
        other.Open(c.Settings());
        const std::vector<Connection::Query> reads{{"select * from TSp where SpId=?", {1.0}}, {"select * from TSp where SpId=?", {2.0}}};
        for (const bool ahead : {false, true}) {
            QCOMPARE(c.OpenRecordsets(reads)[1]->FieldCount(), ahead ? 6 : 5);
            other.Execute(QStringLiteral("alter table TSp add column SpMore%1 INTEGER default 7").arg(int(ahead)));
            if (ahead) c.SendRecordsetsAhead(reads);
            const std::vector<RecordsetPtr> got = c.OpenRecordsets(reads);
            QCOMPARE(got[0]->FieldCount(), ahead ? 7 : 6);
            QCOMPARE(got[1]->Fields("SpName").Str(), QStringLiteral("b"));
            QCOMPARE(conv::ToLong(got[1]->Fields(QStringLiteral("SpMore%1").arg(int(ahead))).Value()), 7L);
        }
    }

    // A statement of Qt's own driver read row by row (a forward-only QSqlQuery: libpq's
    // single-row mode) leaves libpq in that mode for the first statement of the next
    // pipeline, whose rows then come one result each.  A pipelined read after one still
    // gives its whole result: the session's first read (it rides between two readings of
    // the server's clock), reads together, reads sent ahead.
    void pipelinedReadAfterRowByRowRead_data()
    {
        QTest::addColumn<QString>("read");
        QTest::newRow("the session's first read") << "first";
        QTest::newRow("reads together") << "together";
        QTest::newRow("reads sent ahead") << "ahead";
    }
    void pipelinedReadAfterRowByRowRead()
    {
        QFETCH(QString, read);
        if (!testsupport::PgFromEnv()) QSKIP("pipelines are PostgreSQL's (TVRN_TEST_PG)");
        testsupport::ProgramFolder pf;
        ConnectionSettings settings = testsupport::FreshDatabase(DbEngine::PostgreSQL, pf.Path());
        {
            Connection maker;
            maker.Open(settings);
            makeTable(maker);
            maker.Execute("insert into TSp (SpId, SpName) values (1,'a'),(2,'b'),(3,'c')");
        }
        settings.shopClock = true;
        Connection c;
        c.Open(settings);
        {
            QSqlQuery q(c.Db());
            q.setForwardOnly(true);
            QVERIFY(q.exec("select g from generate_series(1, 500) as g"));
            int seen = 0;
            while (q.next()) seen += q.value(0).toInt() > 0;
            QCOMPARE(seen, 500);
        }
        const auto all = [](const RecordsetPtr& rs) {
            QStringList out;
            for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) out << rs->Fields(0).Str();
            return out.join(u',');
        };
        const Connection::Query names{"select SpName from TSp order by SpId", {}};
        const Connection::Query count{"select count(*) from TSp", {}};
        try {
            if (read == "first") {
                QCOMPARE(all(c.OpenRecordset(names.sql)), QStringLiteral("a,b,c"));
            } else {
                if (read == "ahead") c.SendRecordsetsAhead({names, count});
                const std::vector<RecordsetPtr> got = c.OpenRecordsets({names, count});
                QCOMPARE(all(got[0]), QStringLiteral("a,b,c"));
                QCOMPARE(all(got[1]), QStringLiteral("3"));
            }
            QCOMPARE(all(c.OpenRecordset(names.sql)), QStringLiteral("a,b,c"));
        } catch (const VbError& e) {
            QFAIL(qPrintable(QStringLiteral("the read failed: %1 %2").arg(e.Number()).arg(e.Description())));
        }
    }

    // Every server type the connection reads as other than text, named by the server's
    // own type names (the server gives each column its type number): a number in the
    // connection's list shifted or copied from its neighbour reads that type as text (a
    // quantity sorted as a word) or as another kind.
    void serverTypesReadAsTheirKind()
    {
        if (!testsupport::PgFromEnv()) QSKIP("TVRN_TEST_PG is not set");
        testsupport::ProgramFolder pf;
        Connection c;
        c.Open(testsupport::FreshDatabase(DbEngine::PostgreSQL, pf.Path()));
        const struct {
            const char* type;
            const char* value;
            QMetaType::Type kind;
        } types[] = {
            {"bool", "true", QMetaType::Bool},
            {"bytea", "'\\x01ff'", QMetaType::QByteArray},
            {"int8", "7000000000001", QMetaType::ULongLong},  // as Qt's driver: signed below zero only
            {"int8", "-7000000000001", QMetaType::LongLong},
            {"int2", "12", QMetaType::Int},
            {"int4", "1234567", QMetaType::Int},
            {"float4", "1.5", QMetaType::Double},
            {"float8", "2.25", QMetaType::Double},
            {"numeric", "3.125", QMetaType::Double},
            {"date", "'2026-03-04'", QMetaType::QDate},
            {"time", "'05:06:07'", QMetaType::QTime},
            {"timetz", "'05:06:07+08'", QMetaType::QTime},
            {"timestamp", "'2026-03-04 05:06:07'", QMetaType::QDateTime},
            {"timestamptz", "'2026-03-04 05:06:07+08'", QMetaType::QDateTime},
            // Types read as their text.
            {"text", "'x'", QMetaType::QString},
            {"varchar", "'x'", QMetaType::QString},
            {"oid", "26", QMetaType::QString},
            {"char", "'c'", QMetaType::QString},
            {"interval", "'1 day'", QMetaType::QString},
        };
        QStringList columns, names;
        for (const auto& t : types) {
            columns << QStringLiteral("cast(%1 as %2) as c_%3").arg(QLatin1String(t.value), QLatin1String(t.type)).arg(columns.size());
            names << QStringLiteral("'%1'").arg(QLatin1String(t.type));
        }
        auto rs = c.OpenRecordset(QStringLiteral("select ") + columns.join(QStringLiteral(", ")));
        QVERIFY(rs);
        QStringList wrong;
        for (int i = 0; i < int(std::size(types)); ++i) {
            const QVariant v = rs->Fields(QStringLiteral("c_%1").arg(i)).Value();
            if (v.typeId() != int(types[i].kind))
                wrong << QStringLiteral("%1 read as %2").arg(QLatin1String(types[i].type), QLatin1String(v.metaType().name()));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
        // The values themselves came through as the server wrote them.
        QCOMPARE(rs->Fields("c_1").Value().toByteArray(), QByteArray::fromHex("01ff"));
        QCOMPARE(rs->Fields("c_3").Value().toLongLong(), -7000000000001LL);
        QCOMPARE(rs->Fields("c_4").Value().toInt(), 12);
        QCOMPARE(rs->Fields("c_8").Value().toDouble(), 3.125);
        QCOMPARE(rs->Fields("c_10").Value().toTime(), QTime(5, 6, 7));
        QCOMPARE(rs->Fields("c_12").Value().toDateTime(), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    }

    // The SQLSTATEs the program decides by, each checked against the server's own
    // name for its condition: the server raises the condition by name and reports its
    // code.  A code mistyped or copied from its neighbour would never match what the
    // server sends, and the failure it names would go unrecognised.
    void sqlStatesAreTheServers()
    {
        if (!testsupport::PgFromEnv()) QSKIP("TVRN_TEST_PG is not set");
        testsupport::ProgramFolder pf;
        const ConnectionSettings settings = testsupport::FreshDatabase(DbEngine::PostgreSQL, pf.Path());
        const std::pair<QLatin1String, const char*> states[] = {
            {sqlstate::kInvalidAuthorization, "invalid_authorization_specification"},
            {sqlstate::kInvalidPassword, "invalid_password"},
            {sqlstate::kNoSuchDatabase, "invalid_catalog_name"},
            {sqlstate::kCannotConnectNow, "cannot_connect_now"},
            {sqlstate::kAdminShutdown, "admin_shutdown"},
            {sqlstate::kCrashShutdown, "crash_shutdown"},
            {sqlstate::kTooManyConnections, "too_many_connections"},
            {sqlstate::kObjectNotInPrerequisiteState, "object_not_in_prerequisite_state"},
            {sqlstate::kInsufficientPrivilege, "insufficient_privilege"},
            {sqlstate::kLockNotAvailable, "lock_not_available"},
            {sqlstate::kDeadlockDetected, "deadlock_detected"},
            {sqlstate::kUniqueViolation, "unique_violation"},
            {sqlstate::kDiskFull, "disk_full"},
            {sqlstate::kIdleInTransactionTimeout, "idle_in_transaction_session_timeout"},
            {sqlstate::kIdleSessionTimeout, "idle_session_timeout"},
            {sqlstate::kInFailedTransaction, "in_failed_sql_transaction"},
            {sqlstate::kFeatureNotSupported, "feature_not_supported"},
        };
        QStringList wrong;
        for (const auto& [code, condition] : states) {
            // A session of its own each: some of these conditions end a session.
            Connection c;
            c.Open(settings);
            QString reported;
            try {
                c.Execute(QStringLiteral("do $$ begin raise exception 'condition' using errcode = '%1'; end $$").arg(QLatin1String(condition)));
            } catch (const VbError& e) {
                reported = e.State();
            }
            if (reported != code) wrong << QStringLiteral("%1 is %2, not %3").arg(QLatin1String(condition), reported, code);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    void emptyResultIsEmptyRecordset_data() { testsupport::AddEngineRows(); }
    void emptyResultIsEmptyRecordset()
    {
        testsupport::ProgramFolder pf;
        Connection c;
        c.Open(testsupport::FreshDatabase(testsupport::CurrentEngine(), pf.Path()));
        makeTable(c);
        auto rs = c.OpenRecordset("select * from TSp");
        QVERIFY(rs != nullptr);
        QCOMPARE(rs->RecordCount(), 0);
        QCOMPARE(rs->FieldCount(), 5);
        QVERIFY_THROWS_EXCEPTION(VbError, rs->Fields("SpId").Value());
        QVERIFY_THROWS_EXCEPTION(VbError, c.OpenRecordset("select * from NoSuchTable"));
    }

    // The work a window puts off until the action under way is over waits out the
    // action's waits on the server, which serve posted calls (QTimer::singleShot of no
    // interval is one) to keep the windows painted; it runs once the event loop serves
    // timers, once, and never after its context has gone.
    void timersServedAfterTheWaits()
    {
        int ran = 0, posted = 0;
        auto context = std::make_unique<QObject>();
        WhenTimersServed(context.get(), [&] { ++ran; });
        QTimer::singleShot(0, context.get(), [&] { ++posted; });
        {
            pgwire::WindowWait wait;
            wait.Meanwhile();
            wait.Meanwhile();
        }
        QCOMPARE(posted, 1);
        QCOMPARE(ran, 0);
        for (int pass = 0; pass < 10 && ran == 0; ++pass) QCoreApplication::processEvents();
        QCOMPARE(ran, 1);
        QCoreApplication::processEvents();
        QCOMPARE(ran, 1);
        WhenTimersServed(context.get(), [&] { ++ran; });
        context.reset();
        for (int pass = 0; pass < 10; ++pass) QCoreApplication::processEvents();
        QCOMPARE(ran, 1);
    }
};

TVRN_TEST_MAIN(TestRecordset)
#include "tst_recordset.moc"
