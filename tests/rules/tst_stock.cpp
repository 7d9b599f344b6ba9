#include "fixture_rules.h"
#include "loggedin.h"
#include "data/dialect.h"
#include "platform/err.h"
#include "rules/roundnum.h"
#include "rules/stock.h"
#include <QThread>
#include <atomic>
#include <limits>
#include <map>

using namespace rulesfixture;

// Stock posting per goods and warehouse, the goods totals and the opening date, on
// both engines; and two workstations posting the same stock row at once.
class TestStock : public QObject {
    Q_OBJECT
private slots:
    void roundHalfEvenAtNinth_data()
    {
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("out");
        QTest::newRow("2.5e-9 to even 2") << 1.0000000025 << 1.000000002;
        QTest::newRow("3.5e-9 to even 4") << 1.0000000035 << 1.000000004;
        QTest::newRow("negative half") << -7.0000000045 << -7.000000004;
        QTest::newRow("above half") << 1.00000000250001 << 1.000000003;
        QTest::newRow("nine decimals kept") << 123.123456789 << 123.123456789;
    }
    void roundHalfEvenAtNinth()
    {
        QFETCH(double, in);
        QFETCH(double, out);
        pintRoundDigits = 9;
        QCOMPARE(RoundNum(in), out);
    }

    void roundFunString()
    {
        testsupport::ProgramFolder pf;
        plngArchitecture = 0;
        QCOMPARE(GetRoundFunStringForSql("(SpKc - SpKcMin)"), QString(" Round((SpKc - SpKcMin), 9) "));
        plngArchitecture = 1;
        QCOMPARE(GetRoundFunStringForSql("(SpKc - SpKcMin)"), QString(" Round(CAST((SpKc - SpKcMin) AS NUMERIC), 9) "));
        plngArchitecture = 0;
    }

    void posting_data() { testsupport::AddEngineRows(); }
    void posting()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        AddSp(1, 5, 8, 10, 2.5);
        AddSp(2, 5, 8, 10, 3);
        MainTransaction save;  // postings are steps of a save

        // First posting: a new row with the quantity as passed, even when negative.
        plngPcNum = 3;
        testsupport::LogInAs(11);
        AddSpkcSl(1, 1, -4);
        QCOMPARE(Num("select count(*) from TSpkc"), 1.0);
        QCOMPARE(GetSpkcSl(1, 1), -4.0);
        QCOMPARE(Num("select SpkcId from TSpkc"), 3000000000001.0);
        QCOMPARE(Num("select SpkcIdGene from TSpkc"), 1.0);
        QCOMPARE(Num("select SpkcNPcNum from TSpkc"), 3.0);
        QCOMPARE(Num("select SpkcEPcNum from TSpkc"), 3.0);
        QCOMPARE(Num("select SpkcNCzyId from TSpkc"), 11.0);
        QVERIFY(!Value("select SpkcNDate from TSpkc").isNull());
        QVERIFY(!Value("select SpkcEDate from TSpkc").isNull());
        // A zero posting to a new pair also makes its row.
        AddSpkcSl(2, 1, 0);
        QCOMPARE(Num("select count(*) from TSpkc where SpkcSpId=2"), 1.0);

        // Later postings add and round half to even (SQL's ROUND would give ...003);
        // only the change columns are stamped.
        Exec("update TSpkc set SpkcNDate='2001-01-01 00:00:00' where SpkcSpId=1");
        plngPcNum = 4;
        testsupport::LogInAs(12);
        AddSpkcSl(1, 1, 5);
        AddSpkcSl(1, 1, 0.0000000025);  // 1.0000000025: a half at the tenth decimal
        QCOMPARE(GetSpkcSl(1, 1), 1.000000002);
        AddSpkcSl(1, 1, 0.1);
        AddSpkcSl(1, 1, 0.2);
        QCOMPARE(GetSpkcSl(1, 1), 1.300000002);
        QCOMPARE(Num("select count(*) from TSpkc where SpkcSpId=1"), 1.0);
        QCOMPARE(Num("select SpkcNPcNum from TSpkc where SpkcSpId=1"), 3.0);
        QCOMPARE(Num("select SpkcEPcNum from TSpkc where SpkcSpId=1"), 4.0);
        QCOMPARE(Num("select SpkcECzyId from TSpkc where SpkcSpId=1"), 12.0);
        QCOMPARE(conv::DateText(conv::ToDate(Value("select SpkcNDate from TSpkc where SpkcSpId=1"))), QString("2001-01-01"));
        // A new row of another workstation takes that workstation's sequence.
        AddSpkcSl(1, 2, 7);
        QCOMPARE(Num("select SpkcId from TSpkc where SpkcCkId=2"), 4000000000001.0);

        // Totals: SpKc is the rounded sum over the warehouses, SpJe = SpCbj x SpKc.
        UpdateSpKcJe(1, 7);
        QCOMPARE(GetSpKc(1), 8.300000002);
        QCOMPARE(Num("select SpKc from TSp where SpId=1"), 8.300000002);
        QCOMPARE(Num("select SpJe from TSp where SpId=1"), RoundNum(2.5 * 8.300000002));
        // A transfer moves stock between warehouses; the total stays.
        AddSpkcSl(1, 1, -3);
        AddSpkcSl(1, 2, 3);
        QCOMPARE(GetSpkcSl(1, 2), 10.0);
        QCOMPARE(GetSpKc(1), 8.300000002);
        // A negative total gives a negative cost value.
        AddSpkcSl(2, 1, -6);
        UpdateSpKcJe(2, -6);
        QCOMPARE(Num("select SpKc from TSp where SpId=2"), -6.0);
        QCOMPARE(Num("select SpJe from TSp where SpId=2"), -18.0);

        // No stock rows at all: both totals 0; read-outs give 0.
        AddSp(3, 1, 1, 1, 4);
        Exec("update TSp set SpKc=9, SpJe=9 where SpId=3");
        UpdateSpKcJe(3);
        QCOMPARE(Num("select SpKc from TSp where SpId=3"), 0.0);
        QCOMPARE(Num("select SpJe from TSp where SpId=3"), 0.0);
        QCOMPARE(GetSpKc(3), 0.0);
        QCOMPARE(GetSpkcSl(1, 99), 0.0);

        // The totals are RoundNum's, an exact half to the even neighbour, wherever the
        // database would round the half away from zero.
        AddSp(4, 1, 1, 1, 0.0000000005);
        AddSpkcSl(4, 1, 1);
        UpdateSpKcJe(4, 1);
        QCOMPARE(Num("select SpJe from TSp where SpId=4"), 0.0);
        AddSpkcSl(4, 1, 2);
        UpdateSpKcJe(4, 2);
        QCOMPARE(Num("select SpJe from TSp where SpId=4"), RoundNum(0.0000000015));  // 0.000000002
        QCOMPARE(Num("select SpKc from TSp where SpId=4"), 3.0);

        // A goods item without its row fails the posting, which the caller rolls back.
        bool raised = false;
        try {
            UpdateSpKcJe(77);
        } catch (const VbError&) {
            raised = true;
        }
        QVERIFY(raised);
    }

    // A batch merges the lines of one goods and warehouse with the rounding of every
    // stored quantity, also where the pair has no stock row yet.
    void batchMergesRounded_data() { testsupport::AddEngineRows(); }
    void batchMergesRounded()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        AddSp(1, 5, 8, 10, 2.5);
        MainTransaction save;
        // Compared exactly: QCOMPARE would take 0.30000000000000004 for 0.3.
        AddStockLines({{1, 1, 0.1}, {1, 1, 0.2}, {1, 2, 0.7}, {1, 2, 0.1}});
        QVERIFY(Num("select SpkcSl from TSpkc where SpkcSpId=1 and SpkcCkId=1") == 0.3);
        QVERIFY(Num("select SpkcSl from TSpkc where SpkcSpId=1 and SpkcCkId=2") == 0.8);
        AddStockLines({{1, 1, 0.1}, {1, 1, 0.2}});
        QVERIFY(Num("select SpkcSl from TSpkc where SpkcSpId=1 and SpkcCkId=1") == 0.6);
        QCOMPARE(Num("select SpKc from TSp where SpId=1"), 1.4);
    }

    // Goods whose quantities add up to nothing (a transfer) keep their totals; with
    // quantities finer than the stored precision each warehouse's is rounded first
    // (6e-10 up to 1e-9, -4e-10 to nothing), they no longer cancel, and the goods'
    // totals follow the rows.
    void netZeroKeepsTotalsOnlyWhenSure_data() { testsupport::AddEngineRows(); }
    void netZeroKeepsTotalsOnlyWhenSure()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        testsupport::Saved([] {
            AddSp(1, 5, 8, 10, 2.5);
            AddSpkcSl(1, 1, 3);
            AddSpkcSl(1, 2, 4);
            UpdateSpKcJe(1);
        });
        QCOMPARE(Num("select SpKc from TSp where SpId=1"), 7.0);
        auto rowsSum = [] { return Num("select sum(SpkcSl) from TSpkc where SpkcSpId=1"); };
        {
            MainTransaction t;
            AddStockLines({{1, 1, -1.5}, {1, 2, 1.5}});  // a transfer: nothing to change
            QVERIFY(Num("select SpKc from TSp where SpId=1") == 7.0);
            QVERIFY(Num("select SpJe from TSp where SpId=1") == 17.5);
            AddStockLines({{1, 1, 0.0000000006}, {1, 2, -0.0000000004}});
            QVERIFY(rowsSum() == RoundNum(7.000000001));
            QVERIFY(Num("select SpKc from TSp where SpId=1") == rowsSum());
            QVERIFY(Num("select SpJe from TSp where SpId=1") == RoundNum(2.5 * rowsSum()));
        }
    }

    // A large batch over stored and new stock rows of several warehouses stores exactly
    // what posting its merged pairs one by one and then each goods item's totals
    // stores: the sums rounded (0.1 + 0.2 stored as 0.3), the change stamps, SpKc over
    // every warehouse and SpJe = SpCbj x SpKc rounded.  More goods than one read of the
    // batch takes, so its reads go in slices.
    void batchPostsAsPairByPair_data() { testsupport::AddEngineRows(); }
    void batchPostsAsPairByPair()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        constexpr long kGoods = 600;
        testsupport::Saved([] {
            for (long sp = 1; sp <= kGoods; ++sp) {
                AddSp(sp, 1, 1, 1, sp == 7 ? 0.0000000015 : 2.5);
                AddSpkcSl(sp, 1, RoundNum(sp * 0.1));
                if (sp <= 10) AddSpkcSl(sp, 2, 4);
            }
        });
        std::vector<StockLine> lines;
        for (long sp = kGoods; sp >= 1; --sp) lines.push_back({sp, 1, 0.2});  // out of order: the batch sorts
        for (long sp = 1; sp <= 10; ++sp) {
            lines.push_back({sp, 2, -0.3});
            lines.push_back({sp, 3, 0.7});  // no row yet
            lines.push_back({sp, 2, 0.1});
        }
        auto stored = [] {
            QStringList rows;
            auto number = [](const QVariant& v) { return QString::number(v.toDouble(), 'g', 17); };
            RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral(
                "select SpkcSpId, SpkcCkId, SpkcSl, SpkcEPcNum, SpkcECzyId from TSpkc order by SpkcSpId, SpkcCkId"));
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
                rows << QStringList{rs->Fields(0).Value().toString(), rs->Fields(1).Value().toString(), number(rs->Fields(2).Value()),
                                    rs->Fields(3).Value().toString(), rs->Fields(4).Value().toString()}
                            .join(u' ');
            RecordsetPtr sp = GetRecordSetFromMainDB(QStringLiteral("select SpId, SpKc, SpJe from TSp order by SpId"));
            for (sp->MoveFirst(); !sp->IsEOF(); sp->MoveNext())
                rows << sp->Fields(0).Value().toString() + u' ' + number(sp->Fields(1).Value()) + u' ' + number(sp->Fields(2).Value());
            return rows;
        };
        plngPcNum = 2;
        testsupport::LogInAs(9);
        QStringList batch, pairByPair;
        {
            MainTransaction t;  // rolled back: the second way starts where this one did
            AddStockLines(lines);
            batch = stored();
            // Compared exactly: QCOMPARE would take 0.30000000000000004 for 0.3.
            QVERIFY(Num("select SpkcSl from TSpkc where SpkcSpId=1 and SpkcCkId=1") == 0.3);
            QVERIFY(Num("select SpkcSl from TSpkc where SpkcSpId=3 and SpkcCkId=2") == 3.8);  // 4 - 0.3 + 0.1
            QVERIFY(Num("select SpkcSl from TSpkc where SpkcSpId=3 and SpkcCkId=3") == 0.7);  // a new row
            QCOMPARE(Num("select SpkcEPcNum from TSpkc where SpkcSpId=600 and SpkcCkId=1"), 2.0);
            QCOMPARE(Num("select SpkcECzyId from TSpkc where SpkcSpId=600 and SpkcCkId=1"), 9.0);
            QVERIFY(Num("select SpKc from TSp where SpId=3") == 5.0);  // 0.5 + 3.8 + 0.7
            QVERIFY(Num("select SpJe from TSp where SpId=3") == 12.5);
            QVERIFY(Num("select SpKc from TSp where SpId=7") == 5.4);  // 0.9 + 3.8 + 0.7
            QVERIFY(Num("select SpJe from TSp where SpId=7") == RoundNum(0.0000000015 * 5.4));
            QVERIFY(Num("select SpKc from TSp where SpId=600") == 60.2);
        }
        {
            MainTransaction t;
            std::map<std::pair<long, long>, double> merged;
            for (const StockLine& l : lines) merged[{l.spId, l.ckId}] = RoundNum(merged[{l.spId, l.ckId}] + l.qty);
            for (const auto& [key, qty] : merged) AddSpkcSl(key.first, key.second, qty);
            for (long sp = 1; sp <= kGoods; ++sp) UpdateSpKcJe(sp);
            pairByPair = stored();
        }
        QCOMPARE(batch.size(), int(kGoods) + 20 + int(kGoods));
        QCOMPARE(batch, pairByPair);
    }

    // A batch fails where posting pair by pair fails, and its save leaves everything as
    // it was: a null stock row, a stock the quantity would overflow, a goods item
    // without its row, a null cost price; the failing goods item among many.
    void batchFailsAsPairByPair_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("fault");
        for (DbEngine e : testsupport::Engines())
            for (const char* f : {"update TSpkc set SpkcSl=NULL where SpkcSpId=40", "update TSpkc set SpkcSl=1.7e308 where SpkcSpId=40",
                                  "delete from TSp where SpId=40", "update TSp set SpCbj=NULL where SpId=40"})
                QTest::newRow(qPrintable(testsupport::EngineName(e) + QStringLiteral(": ") + QString::fromLatin1(f)))
                    << static_cast<int>(e) << QString::fromLatin1(f);
    }
    void batchFailsAsPairByPair()
    {
        QFETCH(QString, fault);
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        testsupport::Saved([] {
            for (long sp = 1; sp <= 80; ++sp) {
                AddSp(sp, 1, 1, 1, 2);
                AddSpkcSl(sp, 1, 5);
            }
        });
        Exec(fault);
        std::vector<StockLine> lines;
        for (long sp = 1; sp <= 80; ++sp) lines.push_back({sp, 1, sp == 40 ? 1e308 : 1});
        {
            MainTransaction save;  // the failed posting's save rolls back
            QVERIFY_THROWS_EXCEPTION(VbError, AddStockLines(lines));
        }
        QCOMPARE(Num("select SpkcSl from TSpkc where SpkcSpId=1"), 5.0);
        QCOMPARE(Num("select sum(SpkcSl) from TSpkc where SpkcSpId<>40"), 395.0);
        QCOMPARE(Num("select sum(SpKc) from TSp"), 0.0);
    }

    // A null quantity in an existing stock row, or a null cost price, fails the posting
    // and leaves the rows as they were.
    void nullsFail_data() { testsupport::AddEngineRows(); }
    void nullsFail()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        AddSp(1, 1, 1, 1, 2);
        testsupport::Saved([] { AddSpkcSl(1, 1, 5); });
        Exec("update TSpkc set SpkcSl=NULL, SpkcEPcNum=77");
        {
            MainTransaction save;  // the failed posting's save rolls back
            QVERIFY_THROWS_EXCEPTION(VbError, AddSpkcSl(1, 1, 1));
        }
        QVERIFY(Value("select SpkcSl from TSpkc").isNull());
        QCOMPARE(Num("select SpkcEPcNum from TSpkc"), 77.0);
        Exec("update TSpkc set SpkcSl=5");
        Exec("update TSp set SpCbj=NULL, SpKc=3");
        {
            MainTransaction save;
            QVERIFY_THROWS_EXCEPTION(VbError, UpdateSpKcJe(1, 1));
        }
        QCOMPARE(Num("select SpKc from TSp"), 3.0);
    }

    // The text of a no-number (conv::NumText) is refused wherever it enters a
    // statement: as a number on both engines, and quoted on PostgreSQL (which reads
    // "NaN" or "Infinity" as numbers); the goods row keeps its stock.
    void noNumberTextRefusedBySql_data() { testsupport::AddEngineRows(); }
    void noNumberTextRefusedBySql()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        AddSp(1, 1, 1, 1, 2);
        Exec("update TSp set SpKc=7");
        const double inf = std::numeric_limits<double>::infinity();
        for (double v : {std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
            QStringList forms{conv::NumText(v)};
            if (testsupport::CurrentEngine() == DbEngine::PostgreSQL) forms << u'\'' + conv::NumText(v) + u'\'';
            for (const QString& text : forms) {
                MainTransaction save;  // refused: rolled back
                QVERIFY2(!ExecSql4MainDB(QStringLiteral("update TSp set SpKc=") + text), qPrintable(text));
            }
        }
        QCOMPARE(Num("select SpKc from TSp"), 7.0);
    }

    void postingRollsBackWithTheSave_data() { testsupport::AddEngineRows(); }
    void postingRollsBackWithTheSave()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        AddSp(1, 1, 1, 1, 1);
        testsupport::Saved([] { AddSpkcSl(1, 1, 10); });
        {
            MainTransaction t;
            AddSpkcSl(1, 1, -4);
            AddSpkcSl(1, 5, 4);
            UpdateSpKcJe(1, 4);
        }  // not committed
        QCOMPARE(GetSpkcSl(1, 1), 10.0);
        QCOMPARE(Num("select count(*) from TSpkc"), 1.0);
        // The pair is unique: a second row for it is refused by the database.
        MainTransaction save;  // refused: rolled back
        QVERIFY(!ExecSql4MainDB("insert into TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl) values (5, 1, 1, 1)"));
    }

    void openOrdersAndOpening_data() { testsupport::AddEngineRows(); }
    void openOrdersAndOpening()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        QCOMPARE(GetCgddWillInSl(1), 0.0);
        QCOMPARE(GetXsddWillOutSl(1), 0.0);
        Exec("insert into TCgdd (CgddId, CgddDdztId) values (1, 1)");
        Exec("insert into TCgdd (CgddId, CgddDdztId) values (2, 2)");
        Exec("insert into TCgddMx (CgddMxId, CgddMxCgddId, CgddMxSpId, CgddMxSl) values (1, 1, 1, 2.5)");
        Exec("insert into TCgddMx (CgddMxId, CgddMxCgddId, CgddMxSpId, CgddMxSl) values (2, 1, 1, 4)");
        Exec("insert into TCgddMx (CgddMxId, CgddMxCgddId, CgddMxSpId, CgddMxSl) values (3, 2, 1, 100)");
        Exec("insert into TCgddMx (CgddMxId, CgddMxCgddId, CgddMxSpId, CgddMxSl) values (4, 1, 2, 7)");
        Exec("insert into TXsdd (XsddId, XsddDdztId) values (1, 1)");
        Exec("insert into TXsdd (XsddId, XsddDdztId) values (2, 3)");
        Exec("insert into TXsddMx (XsddMxId, XsddMxXsddId, XsddMxSpId, XsddMxSl) values (1, 1, 1, 3)");
        Exec("insert into TXsddMx (XsddMxId, XsddMxXsddId, XsddMxSpId, XsddMxSl) values (2, 2, 1, 50)");
        QCOMPARE(GetCgddWillInSl(1), 6.5);
        QCOMPARE(GetXsddWillOutSl(1), 3.0);
        QCOMPARE(GetXsddWillOutSl(2), 0.0);

        QCOMPARE(GetSzqcDate(), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
        Exec("insert into TSzqc (SzqcId, SzqcDate, SzqcLast) values (1, '2009-01-01 00:00:00', 0)");
        Exec(QStringLiteral("insert into TSzqc (SzqcId, SzqcDate, SzqcLast) values (2, '2010-06-30 00:00:00', %1)").arg(GetBolAsInt(true)));
        QCOMPARE(GetSzqcDate(), QDateTime(QDate(2010, 6, 30), QTime(0, 0)));
        QCOMPARE(GetSzqcDateById(1), QDateTime(QDate(2009, 1, 1), QTime(0, 0)));
        bool raised = false;
        try {
            GetSzqcDateById(9);
        } catch (const VbError&) {
            raised = true;
        }
        QVERIFY(raised);
    }

    // Two workstations, each on its own connection, post 500 changes each to the same
    // goods item and warehouse at the same time, each posting in its own transaction.
    void concurrentPostings()
    {
        if (!testsupport::PgFromEnv()) QSKIP("needs PostgreSQL (TVRN_TEST_PG)");
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        AddSp(1, 1, 1, 1, 2);
        const ConnectionSettings cs = GetMainConn()->Settings();
        std::atomic<int> failures{0};
        std::atomic<int> ready{0};
        QString firstError;
        auto worker = [&](long pcNum, double qty) {
            try {
                Connection c;
                c.Open(cs);
                ++ready;
                while (ready.load() < 2) QThread::yieldCurrentThread();
                for (int i = 0; i < 500; ++i) {
                    c.BeginTrans();
                    PostSpkcSl(c, 1, 1, qty, pcNum, pcNum);
                    RecomputeSpKcJe(c, 1);
                    c.CommitTrans();
                }
            } catch (const VbError& e) {
                if (failures++ == 0) firstError = e.Description();
            }
        };
        std::unique_ptr<QThread> a(QThread::create(worker, 1L, 1.1));
        std::unique_ptr<QThread> b(QThread::create(worker, 2L, -0.3));
        a->start();
        b->start();
        QVERIFY(a->wait(240000));
        QVERIFY(b->wait(240000));
        QVERIFY2(failures == 0, qPrintable(firstError));
        QCOMPARE(Num("select count(*) from TSpkc"), 1.0);
        QCOMPARE(GetSpkcSl(1, 1), 400.0);  // 500 x 1.1 - 500 x 0.3
        QCOMPARE(Num("select SpKc from TSp where SpId=1"), 400.0);
        QCOMPARE(Num("select SpJe from TSp where SpId=1"), 800.0);
    }
};

TVRN_TEST_MAIN(TestStock)
#include "tst_stock.moc"
