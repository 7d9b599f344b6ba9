#include "testsupport.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/msgbox.h"

// The access routines and ids on both engines: the ground every writer stands on.
class TestDalCore : public QObject {
    Q_OBJECT
private slots:
    void idsAndTransactions_data() { testsupport::AddEngineRows(); }
    void idsAndTransactions()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine(), false);
        QVERIFY(ExecSql4MainDB("create table TPfxsd (PfxsdId BIGINT PRIMARY KEY, PfxsdNPcNum INTEGER, PfxsdIdGene REAL)"));
        QCOMPARE(GetNewIdGene(3, "TPfxsd"), 1.0);
        for (auto [id, pc, gene] : {std::tuple{1, 3, 1}, {2, 3, 2}, {3, 3, 7}, {4, 5, 40}})
            QVERIFY(ExecSql4MainDB(QStringLiteral("insert into TPfxsd values (%1,%2,%3)").arg(id).arg(pc).arg(gene)));
        QCOMPARE(GetNewIdGene(3, "TPfxsd"), 8.0);
        QCOMPARE(GetNewIdGene(9, "TPfxsd"), 1.0);

        QVERIFY(BeginTrans4MainDB());
        QVERIFY(ExecSql4MainDB("insert into TPfxsd values (10,3,8)"));
        QCOMPARE(GetNewIdGene(3, "TPfxsd"), 9.0);  // seen inside the transaction
        QVERIFY(RollbackTrans4MainDB());
        QCOMPARE(GetNewIdGene(3, "TPfxsd"), 8.0);
        {
            MainTransaction t;
            QVERIFY(t.Active());
            QVERIFY(ExecSql4MainDB("insert into TPfxsd values (11,3,8)"));
        }  // not committed: rolled back
        QCOMPARE(GetRecordSetFromMainDB("select * from TPfxsd where PfxsdId=11")->RecordCount(), 0);

        MsgBoxResponder::Clear();
        QVERIFY(!ExecSql4MainDB("insert into NoTable values (1)"));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QVERIFY(MsgBoxResponder::Last().text.contains("ExecSql4MainDB(strSQL)"));
        QVERIFY(!CommitTrans4MainDB());  // no transaction open: reported, false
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

    void shortIdOverflowReports()
    {
        testsupport::ProgramFolder pf;
        QCOMPARE(GetNewShortId(9, 1247483648.0), -1L);
        QVERIFY(MsgBoxResponder::Last().text.contains("GetNewShortId(lngPcNum,dblNewIdGene)"));
    }
};

TVRN_TEST_MAIN(TestDalCore)
#include "tst_dal_core.moc"
