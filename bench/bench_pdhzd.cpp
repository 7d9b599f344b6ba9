// A stock-take summary of 20,000 goods counted in 10 zone stock-takes of one warehouse:
// the per-goods sum, the result with its book stock and cost, and the save (the counts
// summed again, book stock read again, 20,000 result lines, the stock of each set to
// its count, the goods' totals, the zones listed and closed).  Against the bare
// statements that work needs at the least, run directly on QtSql and prepared once:
// the sums and the result as the wizard reads them; the number, the warehouse and the
// sequences in one read; the counts summed again; the counted goods read (and locked
// on PostgreSQL) in id order with cost, book stock and stock in every warehouse; the
// lines in one multi-row INSERT, the stock rows and the goods' totals in one UPDATE ...
// FROM (VALUES ...) each, split only at the engine's bound-value limit; the zones
// listed and closed in one statement each.  Before timing, a summary by ours and by the
// bare on two fresh fixtures must leave the same rows.  Runs on SQLite and, when
// TVRN_TEST_PG names a server, on PostgreSQL.  Goal: at most 2 times.  A smoke run
// counts 2,000 goods, enough lines that both sides still split them at the bound-value
// limit on both engines.
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "data/roundnum.h"
#include "documents/pdhzd/pdhzd_row.h"
#include "documents/pdhzd/pdhzdcalc.h"
#include "documents/engine/docsave.h"
#include "records/doc_writers_stocktake.h"
#include "records/tabledef.h"
#include "records/writer.h"
#include "rules/stock.h"
#include "benchsize.h"
#include "setbare.h"
#include "testsupport.h"
#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>
#include <functional>
#include <memory>
#include <benchmark/benchmark.h>

namespace {
const int kGoods = benchsize::Of(20000, 2000);
constexpr int kZones = 10;
const QString kNow = QStringLiteral("2026-03-01 10:00:00");

struct Db {
    testsupport::ProgramFolder pf;
    std::vector<std::pair<double, QString>> zones;
    explicit Db(DbEngine e)
    {
        testsupport::UseMainDatabase(e);
        plngPcNum = 1;
        pdblCurrentCzyId = 1;
        pdatSzqcDate = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
        Connection& c = *GetMainConn();
        MainTransaction t;
        c.Execute(QStringLiteral("INSERT INTO TCk (CkId, CkName) VALUES (1, 'W')"));
        c.Execute(QStringLiteral("INSERT INTO TYwy (YwyId, YwyName) VALUES (1, 'Y')"));
        for (int i = 1; i <= kGoods; ++i) {
            c.Execute(QStringLiteral("INSERT INTO TSp (SpId, SpCode, SpName, SpJldw, SpCbj, SpKc, SpJe) VALUES (?, ?, 'S', 'x', 2.5, 0, 0)"),
                      {i, QStringLiteral("%1").arg(i, 6, 10, QChar(u'0'))});
            AddSpkcSl(i, 1, 12);
        }
        const int per = kGoods / kZones;
        for (int z = 0; z < kZones; ++z) {
            const QString num = QStringLiteral("FQ-%1").arg(z + 1);
            const double id = TFqpdd_Addnew(num, 1, 1, QDateTime(QDate(2026, 2, 1), QTime(9, 0)), QString(), per, per * 10.0, 1);
            for (int i = 1; i <= per; ++i) TFqpddMx_Addnew(id, z * per + i, 10, QString(), QString(), QString(), QString(), i);
            zones.emplace_back(id, num);
        }
        t.Commit();
    }
    void reopen() { GetMainConn()->Execute(QStringLiteral("UPDATE TFqpdd SET FqpddFqpddztId=1")); }
};

constexpr double kBlock = 1000000000000.0;  // workstation 1's ids

// The bare statements of the wizard's reads and the summary's save.
struct Bare {
    QSqlDatabase sql;
    const Db& db;
    QVariantList zoneIds;
    QSqlQuery sum, check, resum, head, list, close;
    setbare::RowsStatement counted, lines, stock, goods;
    bool ok = true;  // every statement ran and found what it needed
    Bare(QSqlDatabase d, const Db& fixture)
        : sql(d), db(fixture), sum(d), check(d), resum(d), head(d), list(d), close(d),
          counted(d,
                  QStringLiteral("select TSp.SpId, TSp.SpCbj, COALESCE(B.SpkcSl,0), (select sum(SpkcSl) from TSpkc where "
                                 "SpkcSpId=TSp.SpId) from TSp left join TSpkc B on B.SpkcSpId=TSp.SpId and B.SpkcCkId=1 "
                                 "where TSp.SpId in ("),
                  setbare::RowsForm::Marks, {ColType::ShortId},
                  QStringLiteral(") order by TSp.SpId") + (SqlForUpdate().isEmpty() ? QString() : SqlForUpdate() + QStringLiteral(" OF TSp")), 0,
                  kGoods),
          lines(d,
                QStringLiteral("INSERT INTO TPdhzdMx (PdhzdMxId,PdhzdMxPdhzdId,PdhzdMxSpId,PdhzdMxCbj,PdhzdMxZmsl,PdhzdMxPdsl,PdhzdMxYksl,"
                               "PdhzdMxZmje,PdhzdMxPdje,PdhzdMxYkje,PdhzdMxIndex,PdhzdMxNDate,PdhzdMxEDate,PdhzdMxNCzyId,PdhzdMxECzyId,"
                               "PdhzdMxNPcNum,PdhzdMxEPcNum,PdhzdMxIdGene) VALUES "),
                setbare::RowsForm::Groups, std::vector<ColType>(18, ColType::Double), QString(), 0, kGoods),
          stock(d, QStringLiteral("UPDATE TSpkc SET SpkcSl=v.column2, SpkcEDate=?, SpkcECzyId=?, SpkcEPcNum=? FROM (VALUES "),
                setbare::RowsForm::Values, {ColType::ShortId, ColType::Double},
                QStringLiteral(") AS v WHERE TSpkc.SpkcSpId=v.column1 AND TSpkc.SpkcCkId=1"), 3, kGoods),
          goods(d, QStringLiteral("UPDATE TSp SET SpKc=v.column2, SpJe=v.column3 FROM (VALUES "), setbare::RowsForm::Values,
                {ColType::ShortId, ColType::Double, ColType::Double}, QStringLiteral(") AS v WHERE TSp.SpId=v.column1"), 0, kGoods)
    {
        for (const auto& z : db.zones) zoneIds << qlonglong(z.first);
        const QString zones = QStringLiteral("?") + QStringLiteral(",?").repeated(qsizetype(zoneIds.size()) - 1);
        const QString zoneSum = QStringLiteral("select FqpddMxSpId, sum(FqpddMxSl) as n from TFqpddMx where FqpddMxFqpddId in (%1) "
                                               "group by FqpddMxSpId")
                                    .arg(zones);
        // The wizard: the sums with the goods' columns their list shows; then the result
        // with those columns, cost and book stock, its goods named by id.
        sum.prepare(QStringLiteral("select S.FqpddMxSpId, S.n, TSp.SpCode, TSp.SpTm, TSp.SpNum, TSp.SpName, TSp.SpGgxh, TSp.SpJldw from (%1) S "
                                   "inner join TSp on TSp.SpId=S.FqpddMxSpId order by TSp.SpCode, TSp.SpId")
                        .arg(zoneSum));
        // The save: the number, the warehouse and the sequences in one read; the counts
        // summed again; each counted goods locked in id order with its cost, book
        // stock and stock over every warehouse.
        check.prepare(QStringLiteral("select (select count(*) from TPdhzd where PdhzdNum=?), (select count(*) from TCk where CkId=1), "
                                     "(select max(PdhzdIdGene) from TPdhzd where PdhzdNPcNum=1), (select max(PdhzdMxIdGene) from TPdhzdMx "
                                     "where PdhzdMxNPcNum=1), (select max(PdhzdFqpddListIdGene) from TPdhzdFqpddList where PdhzdFqpddListNPcNum=1)"));
        resum.prepare(zoneSum + QStringLiteral(" order by FqpddMxSpId"));
        const QString audit = QStringLiteral("%1NDate,%1EDate,%1NCzyId,%1ECzyId,%1NPcNum,%1EPcNum,%1IdGene");
        head.prepare(QStringLiteral("INSERT INTO TPdhzd (PdhzdId,PdhzdNum,PdhzdCkId,PdhzdYwyid,PdhzdDate,PdhzdBz,PdhzdJls,PdhzdFqpddJls,"
                                    "PdhzdFqpddMxSumJls,PdhzdFqpddMxSumSlh,PdhzdMissJls,PdhzdMissSlh,PdhzdZmslh,PdhzdPdslh,PdhzdYkslh,PdhzdZmjeh,"
                                    "PdhzdPdjeh,PdhzdYkjeh,") +
                     audit.arg(QStringLiteral("Pdhzd")) + QStringLiteral(") VALUES (") + QStringLiteral("?,").repeated(24) + QStringLiteral("?)"));
        const QString row = QStringLiteral("(") + QStringLiteral("?,").repeated(10) + QStringLiteral("?)");
        list.prepare(QStringLiteral("INSERT INTO TPdhzdFqpddList (PdhzdFqpddListId,PdhzdFqpddListPdhzdId,PdhzdFqpddListFqpddId,PdhzdFqpddListIndex,") +
                     audit.arg(QStringLiteral("PdhzdFqpddList")) + QStringLiteral(") VALUES ") + (row + u',').repeated(qsizetype(zoneIds.size()) - 1) +
                     row);
        close.prepare(QStringLiteral("UPDATE TFqpdd SET FqpddFqpddztId=2, FqpddVer=FqpddVer+1 WHERE FqpddFqpddztId=1 AND FqpddCkId=1 AND FqpddId in (%1)")
                          .arg(zones));
    }
    bool exec(QSqlQuery& q, const QVariantList& v = {})
    {
        for (int k = 0; k < v.size(); ++k) q.bindValue(k, v[k]);
        const bool done = q.exec();
        ok = done && ok;
        return done;
    }
    // The sums and the result as the wizard reads them.
    void wizard()
    {
        exec(sum, zoneIds);
        std::vector<std::pair<qlonglong, double>> counts;
        QStringList ids;
        while (sum.next()) {
            counts.emplace_back(sum.value(0).toLongLong(), sum.value(1).toDouble());
            ids << sum.value(0).toString();
            for (int c = 2; c < 8; ++c) sum.value(c).toString();
        }
        QSqlQuery result(sql);
        result.prepare(QStringLiteral("select TSp.SpId, TSp.SpCode, TSp.SpTm, TSp.SpNum, TSp.SpName, TSp.SpGgxh, TSp.SpJldw, TSp.SpCbj, "
                                   "COALESCE(TSpkc.SpkcSl,0) from TSp left join TSpkc on TSpkc.SpkcSpId=TSp.SpId and TSpkc.SpkcCkId=? "
                                   "where TSp.SpId in (%1)")
                           .arg(ids.join(u',')));
        exec(result, {1});
        std::vector<std::tuple<qlonglong, QString, QString, QString, QString, QString, QString, double, double>> rows;
        while (result.next())
            rows.emplace_back(result.value(0).toLongLong(), result.value(1).toString(), result.value(2).toString(), result.value(3).toString(),
                              result.value(4).toString(), result.value(5).toString(), result.value(6).toString(), result.value(7).toDouble(),
                              result.value(8).toDouble());
        ok = ok && counts.size() == size_t(kGoods) && rows.size() == size_t(kGoods);
    }
    void save(const QString& num)
    {
        sql.transaction();
        exec(check, {num});
        check.next();
        ok = ok && check.value(0).toInt() == 0 && check.value(1).toInt() == 1;
        const qlonglong headGene = check.value(2).toLongLong() + 1, lineGene = check.value(3).toLongLong(), listGene = check.value(4).toLongLong();
        check.finish();
        exec(resum, zoneIds);
        std::vector<std::pair<qlonglong, double>> counts;
        QVariantList spIds;
        while (resum.next()) {
            counts.emplace_back(resum.value(0).toLongLong(), RoundNum(resum.value(1).toDouble()));
            spIds << counts.back().first;
        }
        std::vector<std::tuple<double, double, double>> goodsNow;  // cost, book stock, stock in all, in id order
        goodsNow.reserve(counts.size());
        ok = setbare::Ran([&] {
                 counted.Run({}, spIds, {}, [&](QSqlQuery& q) {
                     goodsNow.emplace_back(q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble());
                 });
             }) && ok;
        ok = ok && goodsNow.size() == counts.size();
        const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const qlonglong id = qlonglong(kBlock) + headGene;
        QVariantList l, st, sp;
        double countSum = 0, zmslh = 0, pdslh = 0, ykslh = 0, zmjeh = 0, pdjeh = 0, ykjeh = 0;
        int index = 0;
        for (size_t i = 0; i < counts.size() && i < goodsNow.size(); ++i) {
            const qlonglong spId = counts[i].first;
            const double pdsl = counts[i].second;
            const auto& [cbj, zmsl, all] = goodsNow[i];
            const double yksl = RoundNum(pdsl - zmsl), zmje = RoundNum(zmsl * cbj), pdje = RoundNum(pdsl * cbj), ykje = RoundNum(pdje - zmje);
            const qlonglong g = lineGene + ++index;
            l << qlonglong(kBlock) + g << id << spId << cbj << zmsl << pdsl << yksl << zmje << pdje << ykje << index << now << now << 1 << 1 << 1 << 1 << g;
            st << spId << pdsl;
            const double kc = RoundNum(all + yksl);
            sp << spId << kc << RoundNum(kc * cbj);
            countSum = RoundNum(countSum + pdsl);
            zmslh = RoundNum(zmslh + zmsl);
            pdslh = RoundNum(pdslh + pdsl);
            ykslh = RoundNum(ykslh + yksl);
            zmjeh = RoundNum(zmjeh + zmje);
            pdjeh = RoundNum(pdjeh + pdje);
            ykjeh = RoundNum(ykjeh + ykje);
        }
        ok = ok && index == kGoods;
        exec(head, {id, num, 1, 1, QStringLiteral("2026-02-02 09:00:00"), QString(""), index, qlonglong(zoneIds.size()), index, countSum, 0, 0.0,
                    zmslh, pdslh, ykslh, zmjeh, pdjeh, ykjeh, now, now, 1, 1, 1, 1, headGene});
        ok = setbare::Ran([&] { lines.Run({}, l); }) && ok;
        ok = setbare::Ran([&] { stock.Run({now, 1, 1}, st); }) && ok;
        ok = setbare::Ran([&] { goods.Run({}, sp); }) && ok;
        QVariantList v;
        for (qsizetype i = 0; i < zoneIds.size(); ++i) {
            const qlonglong g = listGene + i + 1;
            v << qlonglong(kBlock) + g << id << zoneIds[i] << int(i + 1) << now << now << 1 << 1 << 1 << 1 << g;
        }
        exec(list, v);
        if (exec(close, zoneIds)) ok = ok && close.numRowsAffected() == zoneIds.size();
        ok = sql.commit() && ok;
    }
};

// The summary through the wizard's reads and the save.
bool saveOurs(const Db& db, int n)
{
    PdhzdInput in{.num = QStringLiteral("PD-%1").arg(n), .ck = 1, .ywy = 1, .date = QDateTime(QDate(2026, 2, 2), QTime(9, 0)), .zones = db.zones};
    std::vector<double> ids;
    for (const auto& z : db.zones) ids.push_back(z.first);
    RecordsetPtr rs = SumFqpddMx(ids);
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        in.zoneSums.push_back({long(rs->Fields(QStringLiteral("SpId")).Lng()), rs->Fields(QStringLiteral("FqpddMxSumSl")).Dbl()});
    in.result = BuildPdhzdResult(1, in.zoneSums);
    return SaveNewDocument(PdhzdFormRow(), PdhzdDraft(in), true).saved;
}

// Whether a summary saved by ours and one by the bare statements, each on a fresh
// fixture, leave the same rows.
bool bareIsOurs(DbEngine e)
{
    const QStringList tables{QStringLiteral("TPdhzd"), QStringLiteral("TPdhzdMx"), QStringLiteral("TPdhzdFqpddList"), QStringLiteral("TFqpdd"),
                             QStringLiteral("TSpkc"), QStringLiteral("TSp")};
    auto snapshot = [&] { return setbare::Dump(GetMainConn()->Db(), tables); };
    QStringList ours, bare;
    {
        Db db(e);
        if (!saveOurs(db, 1)) return false;
        ours = snapshot();
    }
    {
        Db db(e);
        Bare b(GetMainConn()->Db(), db);
        b.wizard();
        b.save(QStringLiteral("PD-1"));
        if (!b.ok) return false;
        bare = snapshot();
    }
    if (ours != bare) std::fprintf(stderr, "%s\n", qPrintable(setbare::FirstDifference(ours, bare)));
    return ours == bare;
}

void Summary(benchmark::State& state, DbEngine e)
{
    Db db(e);
    int n = 0;
    for (auto _ : state) {
        if (!saveOurs(db, ++n)) state.SkipWithError("the save failed");
        state.PauseTiming();
        db.reopen();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kGoods);
}

void BareSummary(benchmark::State& state, DbEngine e)
{
    if (!bareIsOurs(e)) {
        state.SkipWithError("the bare statements write other rows than the save");
        return;
    }
    Db db(e);
    Bare b(GetMainConn()->Db(), db);
    int n = 0;
    for (auto _ : state) {
        b.wizard();
        b.save(QStringLiteral("PD-%1").arg(++n));
        state.PauseTiming();
        db.reopen();
        state.ResumeTiming();
    }
    if (!b.ok) state.SkipWithError("a bare statement failed");
    state.SetItemsProcessed(state.iterations() * kGoods);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (DbEngine e : testsupport::Engines()) {
        const std::string en = testsupport::EngineName(e).toStdString();
        benchmark::RegisterBenchmark(("BM_Pdhzd/" + en).c_str(), Summary, e)->Unit(benchmark::kMillisecond)->Iterations(benchsize::Runs(3));
        benchmark::RegisterBenchmark(("BM_PdhzdBare/" + en).c_str(), BareSummary, e)->Unit(benchmark::kMillisecond)->Iterations(benchsize::Runs(3));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    testsupport::DropCreatedDatabases();
    return 0;
}
