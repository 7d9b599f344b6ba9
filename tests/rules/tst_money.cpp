/*
 * Settles amounts on documents and checks that the settled and open columns move against each
 * other without drift, then checks the text that lists a document's settlements. movers() runs for
 * each engine and document kind: it inserts a row by SQL, moves amounts through the kind's own
 * function and later through MoveSettledAmounts, and reads both columns back after the moves.
 * history() runs for each engine and loops over the kinds itself, so they share one database
 * there.
 */
#include "fixture_rules.h"
#include "platform/err.h"
#include "rules/money.h"

using namespace rulesfixture;

// The paid and owed movers of the four settled document kinds and their history texts.
class TestMoney : public QObject {
    Q_OBJECT
private:
    using Mover = void (*)(double, double);

private slots:
    void movers_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("settled");
        QTest::addColumn<QString>("open");
        for (DbEngine e : testsupport::Engines()) {
            const QString en = testsupport::EngineName(e);
            // The stem must also be a key of the map in movers(), where at() throws on an unknown
            // one. The column pair ends in Yf and Qf or in Ys and Qs depending on the kind, so it
            // is spelled out here.
            QTest::newRow(qPrintable(en + " Cgjhd")) << int(e) << "Cgjhd" << "CgjhdYf" << "CgjhdQf";
            QTest::newRow(qPrintable(en + " Cgthd")) << int(e) << "Cgthd" << "CgthdYs" << "CgthdQs";
            QTest::newRow(qPrintable(en + " Pfxsd")) << int(e) << "Pfxsd" << "PfxsdYs" << "PfxsdQs";
            QTest::newRow(qPrintable(en + " Pfthd")) << int(e) << "Pfthd" << "PfthdYf" << "PfthdQf";
        }
    }
    void movers()
    {
        QFETCH(QString, stem);
        QFETCH(QString, settled);
        QFETCH(QString, open);
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        MainTransaction save;  // the writes are steps of a save
        const std::map<QString, Mover> movers{{"Cgjhd", &AddCgjhdYf}, {"Cgthd", &AddCgthdYs}, {"Pfxsd", &AddPfxsdYs}, {"Pfthd", &AddPfthdYf}};
        const Mover move = movers.at(stem);
        // The id is too large for 32 bits but exact in a double, so a mover that narrowed it would
        // miss the row.
        const double id = 1000000000007.0;
        Exec(QStringLiteral("insert into T%1 (%1Id, %2, %3, %1EDate) values (1000000000007, 0, 100.3, '2001-02-03 00:00:00')")
                 .arg(stem, settled, open));
        // There is no where clause, so this reads the right row only while the table holds a
        // single one; amountsOf below takes over once row 8 exists.
        auto amounts = [&] {
            return std::pair{Num(QStringLiteral("select %1 from T%2").arg(settled, stem)),
                             Num(QStringLiteral("select %1 from T%2").arg(open, stem))};
        };
        move(id, 0);
        QCOMPARE(amounts(), (std::pair{0.0, 100.3}));
        // In plain doubles 0.1 + 0.2 gives 0.30000000000000004. The pairs are compared with the
        // exact ==, not the fuzzy comparison QCOMPARE uses for two doubles, so such a remainder
        // would fail here.
        move(id, 0.1);
        move(id, 0.2);
        QCOMPARE(amounts(), (std::pair{0.3, 100.0}));  // rounded after each step
        move(id, -0.3);
        QCOMPARE(amounts(), (std::pair{0.0, 100.3}));  // a take-back restores exactly
        move(id, 150);
        QCOMPARE(amounts(), (std::pair{150.0, -49.7}));  // no bound here: over-settled
        // Taking back more than was settled passes too: 150 - 200 = -50 and -49.7 + 200 = 150.3.
        move(id, -200);
        QCOMPARE(amounts(), (std::pair{-50.0, 150.3}));
        // No audit column is touched.
        QCOMPARE(conv::DateText(conv::ToDate(Value(QStringLiteral("select %1EDate from T%1").arg(stem)))), QString("2001-02-03"));

        // A missing document or a null amount fails (the settlement save rolls back).
        bool raised = false;
        try {
            move(42, 1);
        } catch (const VbError&) {
            raised = true;
        }
        QVERIFY(raised);
        // The settled column holds 0 and just the open one is null, so one null of the pair must
        // be enough to raise.
        Exec(QStringLiteral("insert into T%1 (%1Id, %2, %3) values (8, 0, NULL)").arg(stem, settled, open));
        raised = false;
        try {
            move(8, 1);
        } catch (const VbError&) {
            raised = true;
        }
        QVERIFY(raised);

        // Many at once: each step rounded as above, a document named twice takes both,
        // and a missing one or a null amount fails before anything is written.
        Exec(QStringLiteral("update T%1 set %2=0, %3=100.3 where %1Id=1000000000007").arg(stem, settled, open));
        auto amountsOf = [&] {
            return std::pair{Num(QStringLiteral("select %1 from T%2 where %2Id=1000000000007").arg(settled, stem)),
                             Num(QStringLiteral("select %1 from T%2 where %2Id=1000000000007").arg(open, stem))};
        };
        MoveSettledAmounts(*GetMainConn(), stem, {{id, 0.1}, {id, 0.2}});
        QCOMPARE(amountsOf(), (std::pair{0.3, 100.0}));
        // The valid move comes first in both lists, so code that wrote as it went would leave 1.3
        // and 99 behind.
        for (const std::vector<std::pair<double, double>>& bad :
             {std::vector<std::pair<double, double>>{{id, 1}, {42, 1}}, std::vector<std::pair<double, double>>{{id, 1}, {8, 1}}}) {
            raised = false;
            try {
                MoveSettledAmounts(*GetMainConn(), stem, bad);
            } catch (const VbError&) {
                raised = true;
            }
            QVERIFY(raised);
            QCOMPARE(amountsOf(), (std::pair{0.3, 100.0}));
        }
    }

    void history_data() { testsupport::AddEngineRows(); }
    void history()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        const struct {
            const char* jsd;
            const char* doc;
            QString (*fn)(double);
            const char* verb;
        } kinds[] = {{"Cgjhjsd", "Cgjhd", &GetCgjhdJsHistory, "付款 "},
                     {"Cgthjsd", "Cgthd", &GetCgthdJsHistory, "收款 "},
                     {"Pfxsjsd", "Pfxsd", &GetPfxsdJsHistory, "收款 "},
                     {"Pfthjsd", "Pfthd", &GetPfthdJsHistory, "付款 "}};
        for (const auto& k : kinds) {
            const QString j = QString::fromLatin1(k.jsd), d = QString::fromLatin1(k.doc), verb = QString::fromUtf8(k.verb);
            // Without settlements the text is one space, the same space that leads the filled text
            // below, so isEmpty() doesn't detect this case.
            QCOMPARE(k.fn(5), QString(" "));
            // The ids run against the dates (id 1 is April, id 2 March), so the expected text
            // shows ordering by date. Midnight prints as the date alone, while 14:05:09 keeps its
            // time.
            Exec(QStringLiteral("insert into T%1 (%1Id, %1Date) values (1, '2010-04-01 00:00:00')").arg(j));
            Exec(QStringLiteral("insert into T%1 (%1Id, %1Date) values (2, '2010-03-05 00:00:00')").arg(j));
            Exec(QStringLiteral("insert into T%1 (%1Id, %1Date) values (3, '2010-05-06 14:05:09')").arg(j));
            // The first arg() call fills %1 and %2 and the later ones %3 to %6 in turn. For
            // Cgjhjsd and Cgjhd the document column becomes CgjhjsdMxCgjhdId.
            const QString mx = QStringLiteral("insert into T%1Mx (%1MxId, %1Mx%1Id, %1Mx%2Id, %1MxJsje) values (%3, %4, %5, %6)");
            Exec(mx.arg(j, d).arg(1).arg(1).arg(5).arg("50.5"));
            Exec(mx.arg(j, d).arg(2).arg(2).arg(5).arg("100"));
            Exec(mx.arg(j, d).arg(3).arg(3).arg(5).arg("NULL"));
            // This line belongs to settlement 3, which also settles document 5, so the text must
            // pick by the line's document and not by the settlement.
            Exec(mx.arg(j, d).arg(4).arg(3).arg(6).arg("1"));  // another document
            QCOMPARE(k.fn(5), " 2010-03-05" + verb + "100元；2010-04-01" + verb + "50.5元；2010-05-06 14:05:09" + verb + "元；");
        }
    }
};

TVRN_TEST_MAIN(TestMoney)
#include "tst_money.moc"
