#include "testsupport.h"
#include "platform/conv.h"
#include "platform/err.h"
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
};

TVRN_TEST_MAIN(TestRecordset)
#include "tst_recordset.moc"
