// The financial statements over 100,000 documents of one customer (50,000 wholesale
// sales and 50,000 wholesale returns in one month), each settled by one settlement
// line: the joint customer statement and the settlement status of the wholesale sales,
// all rows, through the windowless path the forms run (the statement, the result in
// memory, one history query per kind, the totals) against the same statement and the
// same history queries iterated value by value with plain QSqlQuery.  Runs on SQLite
// and, when TVRN_TEST_PG names a server, on PostgreSQL.  Goal: at most 1.5 times.  A
// smoke run's data set holds 2,000 documents of each kind.
#include "data/dal.h"
#include "data/globals.h"
#include "grids/gridservices.h"
#include "platform/msgbox.h"
#include "records/dockinds.h"
#include "reports/finance/financeforms.h"
#include "benchsize.h"
#include "numberseries.h"
#include "testsupport.h"
#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
// Must stay a multiple of kPerSettlement: the fixture inserts kDocs / kPerSettlement settlement
// headers, and with a remainder the last settlement lines would point to a header that was not
// inserted.
const int kDocs = benchsize::Of(50000, 2000);  // of each kind
constexpr int kPerSettlement = 10;

// The test database of one engine, filled by the constructor. The members are built before the
// constructor's body, so the program folder exists by the time the database and the settings store
// are made, and it goes away with the object.
struct Db {
    DbEngine engine;
    testsupport::ProgramFolder pf;
    explicit Db(DbEngine e) : engine(e)
    {
        testsupport::UseMainDatabase(e);
        testsupport::CreateCfgStore();
        QSqlDatabase sql = GetMainConn()->Db();
        QSqlQuery q(sql);
        const bool pg = e == DbEngine::PostgreSQL;
        sql.transaction();
        // The two halves of a number series: with() opens the statement and series() stands after
        // "from". Both must be given the same count within one statement.
        auto series = [pg](int n) { return numberseries::From(pg, n); };
        auto with = [pg](int n) { return numberseries::With(pg, n); };
        // A failed statement ends the process, so no timing is taken on a half-filled database.
        auto run = [&](const QString& s) {
            if (!q.exec(s)) qFatal("fixture: %s", qPrintable(q.lastError().text()));
        };
        run(QStringLiteral("insert into TKh (KhId, KhNum, KhName) values (1, 'K1', '客户1')"));
        run(QStringLiteral("insert into TJsfs (JsfsId, JsfsNum, JsfsName) values (1, 'J1', '现金')"));
        // Spreads the rows over 1 to 28 March, inside the period that criteria() asks for. Row x =
        // 30 gives 3 March, at 08:00:30 on PostgreSQL and at 08:30:30 on SQLite; the engines
        // differ in the time of day but not in the day.
        const QString day = pg ? QStringLiteral("TIMESTAMP '2026-03-01 08:00:00' + (x % 28) * INTERVAL '1 day' + (x % 3600) * "
                                                "INTERVAL '1 second'")
                               : QStringLiteral("'2026-03-' || printf('%02d', x % 28 + 1) || ' 08:' || "
                                                "printf('%02d', x % 60) || ':' || printf('%02d', x % 59)");
        // Each entry gives the document's table stem, the endings of its two part-amount columns
        // and the stem of its settlement table. The second entry takes its type from the first, so
        // both need the same four strings.
        for (const auto& [doc, paid, owed, jsd] : {std::tuple{"Pfxsd", "Ys", "Qs", "Pfxsjsd"}, {"Pfthd", "Yf", "Qf", "Pfthjsd"}}) {
            const QString s = QString::fromLatin1(doc), j = QString::fromLatin1(jsd);
            // The two part amounts add up to the total: x = 100 gives 100 % 97 = 3, so a total of
            // 4.5, split into 1.5 and 3.0. The day expression is joined on after arg(), because
            // its printf formats hold a percent sign followed by digits, which arg() would take
            // for place markers.
            run(with(kDocs) + QStringLiteral("insert into T%1 (%1Id, %1Num, %1KhId, %1CkId, %1YhfsId, %1JsfsId, %1YwyId, "
                                             "%1Date, %1Jsqx, %1Jls, %1Slh, %1Jeh, %1Qtfy, %1Zje, %1%2, %1%3) select x, 'D' || x, "
                                             "1, 1, 1, 1, 1, ")
                                  .arg(s, QString::fromLatin1(paid), QString::fromLatin1(owed)) +
                day + QStringLiteral(", ") + day +
                QStringLiteral(", 1, 1, (x % 97) * 1.5, 0, (x % 97) * 1.5, (x % 97) * 0.5, (x % 97) * 1.0 from ") + series(kDocs));
            // One header for every ten documents, 5,000 of each kind at full size, and each header
            // states ten lines. Here arg() applies to the short literal alone, not to the day
            // expression before it.
            run(with(kDocs / kPerSettlement) + QStringLiteral("insert into T%1 (%1Id, %1Num, %1KhId, %1ZffsId, %1YwyId, %1Date, "
                                                              "%1Jls, %1Bcjshj) select x, 'J' || x, 1, 1, 1, ")
                                                   .arg(j) +
                day + QStringLiteral(", %1, 1 from ").arg(kPerSettlement) + series(kDocs / kPerSettlement));
            run(with(kDocs) + QStringLiteral("insert into T%1Mx (%1MxId, %1Mx%1Id, %1Mx%2Id, %1MxJsje, %1MxIndex) select x, "
                                             "(x - 1) / %3 + 1, x, (x % 97) * 0.5, 1 from ")
                                  .arg(j, s)
                                  .arg(kPerSettlement) +
                series(kDocs));
        }
        sql.commit();
        testsupport::AnalyseMainDatabase();
    }
};

// Holds the fixture of one engine at a time; main() releases it before the databases are dropped.
std::unique_ptr<Db> db;

// Returns the fixture for the engine, building it when another engine's or none is in place. The
// old one is released first, so that two fixtures do not exist side by side.
Db& dbFor(DbEngine e)
{
    if (!db || db->engine != e) {
        db.reset();
        db = std::make_unique<Db>(e);
    }
    return *db;
}

// Shared by Ours and Bare, so that both ask for the same rows: the whole of March and, where the
// statement has a master, customer 1, to whom all the documents belong.
StatementCriteria criteria(const StatementDef& d)
{
    StatementCriteria c;
    c.dateA = QDateTime(QDate(2026, 3, 1), QTime(0, 0, 0));
    c.dateB = QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59));
    c.partnerId = d.master == StmtMaster::None ? 0 : 1;
    c.ls.allRows = true;
    return c;
}

const RptRightCheck kAll = [](const QString&) { return true; };

void Ours(benchmark::State& state, DbEngine e, const char* form, int rows)
{
    dbFor(e);
    const StatementDef& d = *FindStatementDef(QString::fromLatin1(form));
    const StatementCriteria c = criteria(d);
    for (auto _ : state) {
        RecordsetPtr rs = RunStatement(d, c, kAll);
        // A result of the wrong size is reported as an error, so that a fast but incomplete run
        // does not pass for a good time.
        if (!rs || rs->RecordCount() != rows) {
            state.SkipWithError("wrong row count");
            break;
        }
        // The totals belong to the measured work; DoNotOptimize keeps the compiler from dropping a
        // result nobody reads.
        benchmark::DoNotOptimize(SumRptTotals(d, *rs));
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// Reads the query to its end and adds up the text lengths, not the number of values. The
// conversion to text makes each value be fetched; a query that failed has no rows and gives 0.
long readAll(QSqlQuery& q)
{
    long cells = 0;
    const int n = q.record().count();
    while (q.next())
        for (int i = 0; i < n; ++i) cells += q.value(i).toString().size();
    return cells;
}

// The statement and, per kind, the settlement lines of its documents, read value by
// value.
void Bare(benchmark::State& state, DbEngine e, const char* form, int rows)
{
    dbFor(e);
    const StatementDef& d = *FindStatementDef(QString::fromLatin1(form));
    const StatementCriteria c = criteria(d);
    const RptQuery statement = BuildStatementQuery(d, c);
    // The texts are put together before the timed loop, so that the loop measures preparing,
    // running and reading alone.
    std::vector<std::pair<QString, QVariantList>> histories;
    for (const StmtSource& s : d.sources) {
        const QString x = s.Stem(), j = QString::fromLatin1(s.kind->settlement);
        QString where = QStringLiteral(" where ") + x + QStringLiteral("Date >= '2026-03-01 00:00:00' and ") + x +
                        QStringLiteral("Date <= '2026-03-31 23:59:59'");
        QVariantList params;
        // The placeholder and its value are added together, so the number of values matches the
        // number of question marks in the text.
        if (d.master != StmtMaster::None) {
            where += QStringLiteral(" and ") + s.PartnerId() + QStringLiteral(" = ?");
            params << qlonglong(1);
        }
        // With x = Pfxsd and j = Pfxsjsd this reads TPfxsjsdMx joined to TPfxsjsd, limited to
        // documents that the inner select on TPfxsd finds in the period.
        histories.push_back({QStringLiteral("select T%2Mx.%2Mx%1Id as DocId, T%2.%2Date as JsDate, T%2Mx.%2MxJsje as Jsje "
                                            "from T%2Mx inner join T%2 on T%2Mx.%2Mx%2Id = T%2.%2Id where T%2Mx.%2Mx%1Id in "
                                            "(select %1Id from T%1%3) order by T%2Mx.%2Mx%1Id, T%2.%2Date, T%2.%2Id")
                                 .arg(x, j, where),
                             params});
    }
    QSqlDatabase sql = GetMainConn()->Db();
    for (auto _ : state) {
        long cells = 0;
        QSqlQuery q(sql);
        // Forward-only has to be set before the query is prepared and run; it spares Qt from
        // caching rows that are read once.
        q.setForwardOnly(true);
        q.prepare(statement.sql);
        for (const QVariant& v : statement.params) q.addBindValue(v);
        q.exec();
        cells += readAll(q);
        for (const auto& [text, params] : histories) {
            QSqlQuery h(sql);
            h.setForwardOnly(true);
            h.prepare(text);
            for (const QVariant& v : params) h.addBindValue(v);
            h.exec();
            cells += readAll(h);
        }
        benchmark::DoNotOptimize(cells);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
} // namespace

int main(int argc, char** argv)
{
    // The platform plugin is chosen when QApplication is constructed, so the variable has to be
    // set before that. A value set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MsgBoxResponder::Activate();
    gridservices::SetRightCheck([](const QString&) { return true; });
    // The benchmarks run in the order of registration. Keeping one engine's four together lets
    // them share a fixture instead of filling it again at every change of engine.
    for (DbEngine e : testsupport::Engines()) {
        const std::string en = testsupport::EngineName(e).toStdString();
        // The joint statement lists sales and returns, hence 2 * kDocs rows; the settlement status
        // below lists the sales alone, hence kDocs.
        benchmark::RegisterBenchmark(("BM_JointStatement/" + en).c_str(), Ours, e, "frmtj_Cwbb_Khdzb_LhtjPfxsdPfthd", 2 * kDocs)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_JointStatementBare/" + en).c_str(), Bare, e, "frmtj_Cwbb_Khdzb_LhtjPfxsdPfthd",
                                     2 * kDocs)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_SettlementStatus/" + en).c_str(), Ours, e, "frmtj_Cwbb_Jsqk_TjPfxsd", kDocs)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_SettlementStatusBare/" + en).c_str(), Bare, e, "frmtj_Cwbb_Jsqk_TjPfxsd", kDocs)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Released by hand, since a static object would otherwise outlive both the QApplication and
    // the databases dropped on the next line.
    db.reset();
    testsupport::DropCreatedDatabases();
    return 0;
}
