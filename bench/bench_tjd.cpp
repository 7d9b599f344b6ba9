// Saving a new 200-line price adjustment through the document engine (SaveNewDocument
// over a draft: the numeric faults are the form's, then the number check, the goods
// read again and locked in one statement, the header and line writers, the goods'
// prices, cost and stock value rewritten, one transaction) against the bare statements
// that save needs, run directly on QtSql: the number check, the one read of the goods,
// the header and line inserts and one goods update per line.  Runs on SQLite and, when
// TVRN_TEST_PG names a server, on PostgreSQL.  Goal: at most 3 times.
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "documents/engine/docsave.h"
#include "documents/tjd/tjd_row.h"
#include "platform/conv.h"
#include "testsupport.h"
#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {
constexpr int kLines = 200;

// 200 goods at cost 2.5 with stock 4 (value 10) and their prices.
struct Db {
    testsupport::ProgramFolder pf;
    explicit Db(DbEngine e)
    {
        testsupport::UseMainDatabase(e);
        plngPcNum = 1;
        pdblCurrentCzyId = 1;
        Connection& c = *GetMainConn();
        MainTransaction t;
        for (int i = 1; i <= kLines; ++i)
            c.Execute(QStringLiteral("INSERT INTO TSp (SpId, SpName, SpJldw, SpPfj, SpPfj2, SpPfj3, SpPfj4, SpPfj5, SpLsj, SpJhj, SpCbj, "
                                     "SpKc, SpJe, SpTjDate) VALUES (?, 'S', 'x', 3, 3, 3, 3, 3, 4, 2, 2.5, 4, 10, '2026-01-01 08:00:00')"),
                      {i});
        t.Commit();
    }
};

// Each goods at the prices it has: the old ones as filled, the new ones typed.
DocDraft draft(const QString& num, double cbj)
{
    DocDraft d;
    d.header = {{"Num", num}, {"TjyyId", 1}, {"Date", QDateTime(QDate(2026, 3, 1), QTime(10, 0))}, {"Ywyid", 1}, {"Bz", ""},
                {"Jls", kLines}, {"Ykcjehj", 0.0}, {"Xkcjehj", 0.0}, {"Tzjehj", 0.0}};
    for (int i = 1; i <= kLines; ++i) {
        DocDraftLine l;
        l.cells = {{"SpId", QString::number(i)}, {"SpName", "S"}, {"RowState", "2"}, {"TjdMxSpKc", "4"},
                   {"TjdMxSpJeOld", conv::NumText(4 * cbj)}, {"TjdMxSpJeNew", conv::NumText(4 * (cbj + 0.5))},
                   {"TjdMxSpCbjOld", conv::NumText(cbj)}, {"TjdMxSpCbjNew", conv::NumText(cbj + 0.5)},
                   {"TjdMxTzje", "2"}, {"TjdMxSpTjDateOld", "2026-01-01 08:00:00"}};
        for (const char* p : {"Pfj", "Pfj2", "Pfj3", "Pfj4", "Pfj5"}) {
            l.cells.insert(QStringLiteral("TjdMxSp%1Old").arg(QLatin1String(p)), "3");
            l.cells.insert(QStringLiteral("TjdMxSp%1New").arg(QLatin1String(p)), "3");
        }
        l.cells.insert("TjdMxSpLsjOld", "4");
        l.cells.insert("TjdMxSpLsjNew", "4");
        l.cells.insert("TjdMxSpJhjOld", "2");
        l.cells.insert("TjdMxSpJhjNew", "2");
        d.lines.push_back(l);
    }
    return d;
}

void SaveTjd(benchmark::State& state, DbEngine e)
{
    Db db(e);
    int n = 0;
    double cbj = 2.5;  // each save raises the cost, so the next one starts from it
    for (auto _ : state) {
        const DocDraft d = draft(QStringLiteral("TJ-%1").arg(++n), cbj);
        if (!TjdNumericFaults(d).isEmpty()) state.SkipWithError("a numeric fault");
        const DocSaveOutcome out = SaveNewDocument(TjdFormRow(), d, true);
        if (!out.saved) state.SkipWithError(("the save failed: " + out.refusal.text.toStdString()).c_str());
        cbj += 0.5;
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// What the save needs at the least: the number check, the goods read once, the header
// and the lines inserted, and each goods' prices, cost, value and time rewritten.
void BareTjd(benchmark::State& state, DbEngine e)
{
    Db db(e);
    QSqlDatabase sql = GetMainConn()->Db();
    const QString audit = QStringLiteral("%1NDate,%1EDate,%1NCzyId,%1ECzyId,%1NPcNum,%1EPcNum,%1IdGene");
    QSqlQuery check(sql), goods(sql), head(sql), line(sql), sp(sql);
    check.prepare(QStringLiteral("select count(TjdId) from TTjd where TjdNum = ? and TjdId <> ?"));
    QString marks = QStringLiteral("?");
    for (int i = 1; i < kLines; ++i) marks += QStringLiteral(",?");
    goods.prepare(QStringLiteral("select SpId, SpPfj, SpPfj2, SpPfj3, SpPfj4, SpPfj5, SpLsj, SpJhj, SpCbj, SpKc, SpJe from TSp where SpId in (") +
                  marks + QLatin1Char(')') + SqlForUpdate());
    head.prepare(QStringLiteral("INSERT INTO TTjd (TjdId,TjdNum,TjdTjyyId,TjdDate,TjdYwyid,TjdBz,TjdJls,TjdYkcjehj,TjdXkcjehj,TjdTzjehj,") +
                 audit.arg(QStringLiteral("Tjd")) + QStringLiteral(") VALUES (") + QStringLiteral("?,").repeated(16) + QStringLiteral("?)"));
    line.prepare(QStringLiteral("INSERT INTO TTjdMx (TjdMxId,TjdMxTjdId,TjdMxSpId,TjdMxSpPfjOld,TjdMxSpPfjNew,TjdMxSpPfj2Old,TjdMxSpPfj2New,"
                                "TjdMxSpPfj3Old,TjdMxSpPfj3New,TjdMxSpPfj4Old,TjdMxSpPfj4New,TjdMxSpPfj5Old,TjdMxSpPfj5New,TjdMxSpLsjOld,"
                                "TjdMxSpLsjNew,TjdMxSpJhjOld,TjdMxSpJhjNew,TjdMxSpKc,TjdMxSpCbjOld,TjdMxSpCbjNew,TjdMxSpJeOld,TjdMxSpJeNew,"
                                "TjdMxTzje,TjdMxSpTjDateOld,TjdMxIndex,") +
                 audit.arg(QStringLiteral("TjdMx")) + QStringLiteral(") VALUES (") + QStringLiteral("?,").repeated(31) + QStringLiteral("?)"));
    sp.prepare(QStringLiteral("UPDATE TSp SET SpPfj=?, SpPfj2=?, SpPfj3=?, SpPfj4=?, SpPfj5=?, SpLsj=?, SpJhj=?, SpCbj=?, SpJe=?, SpTjDate=? "
                              "WHERE SpId=?"));
    const QString now = QStringLiteral("2026-03-01 10:00:00");
    qlonglong gene = 1000000, lineGene = 1000000;  // clear of the writers' ids
    auto run = [](QSqlQuery& q, const QVariantList& v) {
        for (int k = 0; k < v.size(); ++k) q.bindValue(k, v[k]);
        q.exec();
        while (q.next()) {
        }
    };
    QVariantList ids;
    for (int i = 1; i <= kLines; ++i) ids << i;
    for (auto _ : state) {
        sql.transaction();
        const qlonglong id = 1000000000000LL + ++gene;
        const QString num = QStringLiteral("B-%1").arg(gene);
        run(check, {num, 0});
        run(goods, ids);
        run(head, {id, num, 1, now, 1, "", kLines, 10.0 * kLines, 12.0 * kLines, 2.0 * kLines, now, now, 1, 1, 1, 1, gene});
        for (int i = 1; i <= kLines; ++i)
            run(line, {1000000000000LL + ++lineGene, id, i, 3.0, 3.0, 3.0, 3.0, 3.0, 3.0, 3.0, 3.0, 3.0, 3.0, 4.0, 4.0, 2.0, 2.0, 4.0, 2.5,
                       3.0, 10.0, 12.0, 2.0, now, i, now, now, 1, 1, 1, 1, lineGene});
        for (int i = 1; i <= kLines; ++i) run(sp, {3.0, 3.0, 3.0, 3.0, 3.0, 4.0, 2.0, 3.0, 12.0, now, i});
        sql.commit();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (DbEngine e : testsupport::Engines()) {
        const std::string en = testsupport::EngineName(e).toStdString();
        benchmark::RegisterBenchmark(("BM_SaveTjd/" + en).c_str(), SaveTjd, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BareTjd/" + en).c_str(), BareTjd, e)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    testsupport::DropCreatedDatabases();
    return 0;
}
