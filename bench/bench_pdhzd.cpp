// A stock-take summary of 20,000 goods counted in 10 zone stock-takes of one warehouse:
// the per-goods sum, the result with its book stock and cost, and the save (book stock
// read again, 20,000 result lines, the stock of each set to its count, the zones
// closed), against the bare statements that work needs run directly on QtSql.  Runs on
// SQLite and, when TVRN_TEST_PG names a server, on PostgreSQL.  Goal: at most 3 times.
#include "data/dal.h"
#include "data/globals.h"
#include "documents/pdhzd/pdhzd_row.h"
#include "documents/pdhzd/pdhzdcalc.h"
#include "documents/engine/docsave.h"
#include "records/doc_writers_stocktake.h"
#include "rules/stock.h"
#include "testsupport.h"
#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {
constexpr int kGoods = 20000, kZones = 10;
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

void Summary(benchmark::State& state, DbEngine e)
{
    Db db(e);
    int n = 0;
    for (auto _ : state) {
        PdhzdInput in{.num = QStringLiteral("PD-%1").arg(++n), .ck = 1, .ywy = 1, .date = QDateTime(QDate(2026, 2, 2), QTime(9, 0)), .zones = db.zones};
        std::vector<double> ids;
        for (const auto& z : db.zones) ids.push_back(z.first);
        RecordsetPtr rs = SumFqpddMx(ids);
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            in.zoneSums.push_back({long(rs->Fields(QStringLiteral("SpId")).Lng()), rs->Fields(QStringLiteral("FqpddMxSumSl")).Dbl()});
        in.result = BuildPdhzdResult(1, in.zoneSums);
        const DocSaveOutcome out = SaveNewDocument(PdhzdFormRow(), PdhzdDraft(in), true);
        if (!out.saved) state.SkipWithError("the save failed");
        state.PauseTiming();
        db.reopen();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kGoods);
}

void Bare(benchmark::State& state, DbEngine e)
{
    Db db(e);
    QSqlDatabase sql = GetMainConn()->Db();
    QString idList;
    for (const auto& z : db.zones) idList += (idList.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(qlonglong(z.first));
    const QString audit = QStringLiteral("%1NDate,%1EDate,%1NCzyId,%1ECzyId,%1NPcNum,%1EPcNum,%1IdGene");
    QSqlQuery head(sql), line(sql), post(sql), totals(sql), close(sql), list(sql);
    head.prepare(QStringLiteral("INSERT INTO TPdhzd (PdhzdId,PdhzdNum,PdhzdCkId,PdhzdYwyid,PdhzdDate,PdhzdBz,PdhzdJls,PdhzdYkjeh,") +
                 audit.arg(QStringLiteral("Pdhzd")) + QStringLiteral(") VALUES (") + QStringLiteral("?,").repeated(14) + QStringLiteral("?)"));
    line.prepare(QStringLiteral("INSERT INTO TPdhzdMx (PdhzdMxId,PdhzdMxPdhzdId,PdhzdMxSpId,PdhzdMxCbj,PdhzdMxZmsl,PdhzdMxPdsl,PdhzdMxYksl,"
                                "PdhzdMxZmje,PdhzdMxPdje,PdhzdMxYkje,PdhzdMxIndex,") +
                 audit.arg(QStringLiteral("PdhzdMx")) + QStringLiteral(") VALUES (") + QStringLiteral("?,").repeated(17) + QStringLiteral("?)"));
    post.prepare(QStringLiteral("UPDATE TSpkc SET SpkcSl=SpkcSl+?, SpkcEDate=?, SpkcECzyId=?, SpkcEPcNum=? WHERE SpkcSpId=? AND SpkcCkId=?"));
    totals.prepare(QStringLiteral("UPDATE TSp SET SpKc=(SELECT SUM(SpkcSl) FROM TSpkc WHERE SpkcSpId=?), "
                                  "SpJe=SpCbj*(SELECT SUM(SpkcSl) FROM TSpkc WHERE SpkcSpId=?) WHERE SpId=?"));
    close.prepare(QStringLiteral("UPDATE TFqpdd SET FqpddFqpddztId=2 WHERE FqpddId=? AND FqpddFqpddztId=1 AND FqpddCkId=1"));
    list.prepare(QStringLiteral("INSERT INTO TPdhzdFqpddList (PdhzdFqpddListId,PdhzdFqpddListPdhzdId,PdhzdFqpddListFqpddId,PdhzdFqpddListIndex,") +
                 audit.arg(QStringLiteral("PdhzdFqpddList")) + QStringLiteral(") VALUES (") + QStringLiteral("?,").repeated(10) + QStringLiteral("?)"));
    qlonglong gene = 1000000, lineGene = 1000000;
    for (auto _ : state) {
        // The sum and the result as the wizard reads them.
        QSqlQuery sum(sql);
        sum.exec(QStringLiteral("select FqpddMxSpId, sum(FqpddMxSl) from TFqpddMx where FqpddMxFqpddId in (%1) group by FqpddMxSpId").arg(idList));
        std::vector<std::pair<qlonglong, double>> counts;
        QString spIds;
        while (sum.next()) {
            counts.emplace_back(sum.value(0).toLongLong(), sum.value(1).toDouble());
            spIds += (spIds.isEmpty() ? QString() : QStringLiteral(",")) + sum.value(0).toString();
        }
        QSqlQuery book(sql);
        book.exec(QStringLiteral("select TSp.SpId, TSp.SpCbj, COALESCE(TSpkc.SpkcSl,0) from TSp left join TSpkc on TSpkc.SpkcSpId=TSp.SpId "
                                 "and TSpkc.SpkcCkId=1 where TSp.SpId in (%1)").arg(spIds));
        std::vector<std::tuple<qlonglong, double, double>> rows;
        while (book.next()) rows.emplace_back(book.value(0).toLongLong(), book.value(1).toDouble(), book.value(2).toDouble());
        // The save.
        sql.transaction();
        const qlonglong id = 1000000000000LL + ++gene;
        const QVariantList h{id, QStringLiteral("B-%1").arg(gene), 1, 1, kNow, "", qlonglong(rows.size()), 0.0, kNow, kNow, 1, 1, 1, 1, gene};
        for (int k = 0; k < h.size(); ++k) head.bindValue(k, h[k]);
        head.exec();
        int index = 0;
        for (const auto& [sp, cbj, zmsl] : rows) {
            const double pdsl = 10, yksl = pdsl - zmsl;
            const QVariantList v{1000000000000LL + ++lineGene, id, sp, cbj, zmsl, pdsl, yksl, zmsl * cbj, pdsl * cbj, yksl * cbj, ++index,
                                 kNow, kNow, 1, 1, 1, 1, lineGene};
            for (int k = 0; k < v.size(); ++k) line.bindValue(k, v[k]);
            line.exec();
            const QVariantList p{yksl, kNow, 1, 1, sp, 1};
            for (int k = 0; k < p.size(); ++k) post.bindValue(k, p[k]);
            post.exec();
            for (int k = 0; k < 3; ++k) totals.bindValue(k, sp);
            totals.exec();
        }
        int zi = 0;
        for (const auto& z : db.zones) {
            const QVariantList v{1000000000000LL + ++lineGene, id, z.first, ++zi, kNow, kNow, 1, 1, 1, 1, lineGene};
            for (int k = 0; k < v.size(); ++k) list.bindValue(k, v[k]);
            list.exec();
            close.bindValue(0, z.first);
            close.exec();
        }
        sql.commit();
        state.PauseTiming();
        db.reopen();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kGoods);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (DbEngine e : testsupport::Engines()) {
        const std::string en = testsupport::EngineName(e).toStdString();
        benchmark::RegisterBenchmark(("BM_Pdhzd/" + en).c_str(), Summary, e)->Unit(benchmark::kMillisecond)->Iterations(3);
        benchmark::RegisterBenchmark(("BM_PdhzdBare/" + en).c_str(), Bare, e)->Unit(benchmark::kMillisecond)->Iterations(3);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    testsupport::DropCreatedDatabases();
    return 0;
}
