// A settlement of 500 open purchase receipts of one supplier, and an edit of it that
// changes half its lines and removes a tenth, through SaveSettlement and
// SaveEditedSettlement, against the bare statements the same work needs (the header,
// the lines, each receipt's paid and owed amounts) run directly on QtSql.  Runs on
// SQLite and, when TVRN_TEST_PG names a server, on PostgreSQL.  Goal: at most 3 times.
#include "data/dal.h"
#include "data/globals.h"
#include "documents/settlement/settlementsave.h"
#include "records/dockinds.h"
#include "testsupport.h"
#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {
constexpr int kDocs = 500;

struct Db {
    testsupport::ProgramFolder pf;
    explicit Db(DbEngine e)
    {
        testsupport::UseMainDatabase(e);
        plngPcNum = 1;
        pdblCurrentCzyId = 1;
        Connection& c = *GetMainConn();
        MainTransaction t;
        c.Execute(QStringLiteral("INSERT INTO TGys (GysId, GysName) VALUES (301, 'S')"), {});
        c.Execute(QStringLiteral("INSERT INTO TZffs (ZffsId, ZffsName) VALUES (1, 'W')"), {});
        c.Execute(QStringLiteral("INSERT INTO TYwy (YwyId, YwyName) VALUES (1, 'Y')"), {});
        for (int i = 1; i <= kDocs; ++i)
            c.Execute(QStringLiteral("INSERT INTO TCgjhd (CgjhdId, CgjhdNum, CgjhdGysId, CgjhdZje, CgjhdYf, CgjhdQf) VALUES (?, ?, 301, 1000000, 0, 1000000)"),
                      {i, QStringLiteral("R%1").arg(i)});
        t.Commit();
    }
};

SettlementDraft Draft(int n)
{
    SettlementDraft d;
    d.header.num = QStringLiteral("B-%1").arg(n);
    d.header.partnerId = 301;
    d.header.wayId = 1;
    d.header.ywyId = 1;
    d.header.date = QDateTime(QDate(2024, 3, 5), QTime(8, 0));
    for (int i = 1; i <= kDocs; ++i) {
        SettlementLine l;
        l.docId = i;
        l.amount = 10;
        d.lines.push_back(l);
    }
    return d;
}

void Settle(benchmark::State& state, DbEngine e)
{
    Db db(e);
    const DocKind& k = *FindDocKind(QStringLiteral("Cgjhjsd"));
    int n = 0;
    for (auto _ : state)
        if (!SaveSettlement(k, Draft(++n)).saved) state.SkipWithError("not saved");
    state.SetItemsProcessed(state.iterations() * kDocs);
}

// The edit of one settlement, done again each round on a fresh one (made outside the
// timing): half the lines change their amount, a tenth are removed.
void EditSettlement(benchmark::State& state, DbEngine e)
{
    Db db(e);
    const DocKind& k = *FindDocKind(QStringLiteral("Cgjhjsd"));
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const DocSaveOutcome out = SaveSettlement(k, Draft(++n));
        const SettlementBasis b = ReadSettlementBasis(k, out.id);
        SettlementDraft d = Draft(n);
        d.lines.clear();
        for (size_t i = 0; i < b.loaded.size(); ++i) {
            if (i % 10 == 9) continue;
            SettlementLine l = b.loaded[i];
            if (i % 2 == 0) {
                l.amount = 15;
                l.rowState = 1;
            }
            d.lines.push_back(l);
        }
        state.ResumeTiming();
        if (!SaveEditedSettlement(k, d, b).saved) state.SkipWithError("not saved");
    }
    state.SetItemsProcessed(state.iterations() * kDocs);
}

struct Bare {
    QSqlDatabase sql;
    QSqlQuery head, line, move, del, upd;
    explicit Bare(QSqlDatabase db) : sql(db), head(db), line(db), move(db), del(db), upd(db)
    {
        head.prepare(QStringLiteral("INSERT INTO TCgjhjsd (CgjhjsdId, CgjhjsdNum, CgjhjsdGysId, CgjhjsdZffsId, CgjhjsdYwyId, CgjhjsdDate, "
                                    "CgjhjsdJls, CgjhjsdBcjshj) VALUES (?, ?, 301, 1, 1, '2024-03-05 08:00:00', ?, ?)"));
        line.prepare(QStringLiteral("INSERT INTO TCgjhjsdMx (CgjhjsdMxId, CgjhjsdMxCgjhjsdId, CgjhjsdMxCgjhdId, CgjhjsdMxJsje, CgjhjsdMxIndex) "
                                    "VALUES (?, ?, ?, ?, ?)"));
        move.prepare(QStringLiteral("UPDATE TCgjhd SET CgjhdYf=CgjhdYf+?, CgjhdQf=CgjhdQf-? WHERE CgjhdId=?"));
        del.prepare(QStringLiteral("DELETE FROM TCgjhjsdMx WHERE CgjhjsdMxId=?"));
        upd.prepare(QStringLiteral("UPDATE TCgjhjsdMx SET CgjhjsdMxJsje=?, CgjhjsdMxIndex=? WHERE CgjhjsdMxId=?"));
    }
    void moveBy(int doc, double amount)
    {
        move.addBindValue(amount);
        move.addBindValue(amount);
        move.addBindValue(doc);
        move.exec();
    }
    // A new settlement of every receipt by 10, ids from `base`.
    void settle(double base)
    {
        sql.transaction();
        head.addBindValue(base);
        head.addBindValue(QStringLiteral("B-%1").arg(base));
        head.addBindValue(kDocs);
        head.addBindValue(10.0 * kDocs);
        head.exec();
        for (int i = 1; i <= kDocs; ++i) {
            line.addBindValue(base + i);
            line.addBindValue(base);
            line.addBindValue(i);
            line.addBindValue(10.0);
            line.addBindValue(i);
            line.exec();
            moveBy(i, 10);
        }
        sql.commit();
    }
};

void BareSettle(benchmark::State& state, DbEngine e)
{
    Db db(e);
    Bare b(GetMainConn()->Db());
    double base = 1000000;
    for (auto _ : state) {
        b.settle(base);
        base += 10000;
    }
    state.SetItemsProcessed(state.iterations() * kDocs);
}

void BareEdit(benchmark::State& state, DbEngine e)
{
    Db db(e);
    Bare b(GetMainConn()->Db());
    double base = 1000000;
    for (auto _ : state) {
        state.PauseTiming();
        b.settle(base);
        state.ResumeTiming();
        b.sql.transaction();
        int index = 0;
        for (int i = 1; i <= kDocs; ++i) {
            const int row = i - 1;
            if (row % 10 == 9) {
                b.del.addBindValue(base + i);
                b.del.exec();
                b.moveBy(i, -10);
                continue;
            }
            ++index;
            b.upd.addBindValue(row % 2 == 0 ? 15.0 : 10.0);
            b.upd.addBindValue(index);
            b.upd.addBindValue(base + i);
            b.upd.exec();
            if (row % 2 == 0) b.moveBy(i, 5);
        }
        b.sql.commit();
        base += 10000;
    }
    state.SetItemsProcessed(state.iterations() * kDocs);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (DbEngine e : testsupport::Engines()) {
        const std::string en = testsupport::EngineName(e).toStdString();
        benchmark::RegisterBenchmark(("BM_SaveSettlement/" + en).c_str(), Settle, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BareSettlement/" + en).c_str(), BareSettle, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_EditSettlement/" + en).c_str(), EditSettlement, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BareSettlementEdit/" + en).c_str(), BareEdit, e)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    testsupport::DropCreatedDatabases();
    return 0;
}
