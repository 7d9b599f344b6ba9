// A settlement of 500 open documents of one partner, and an edit of it that changes
// half its lines and removes a tenth, through SaveSettlement and SaveEditedSettlement,
// against the bare statements the same work needs (the header, the lines, each
// document's paid and owed amounts) run directly on QtSql: purchase receipts of a
// supplier and wholesale sales of a customer.  Runs on SQLite and, when TVRN_TEST_PG
// names a server, on PostgreSQL.  Goal: at most 3 times.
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

// The names one settlement kind's bare statements use, from its rows.
struct Names {
    const DocKind* s;
    const DocKind* d;
    QString st, dt, partnerCol, partnerTable, partnerKey, paid, owed;  // stems, the partner's columns, the pair
    long partnerId;
    explicit Names(const char* code) : s(FindDocKind(QString::fromLatin1(code))), d(SettledKindOf(*s))
    {
        st = QString::fromLatin1(s->headStem);
        dt = QString::fromLatin1(d->headStem);
        const bool kh = s->partner == DocPartner::Customer;
        partnerKey = kh ? QStringLiteral("Kh") : QStringLiteral("Gys");
        partnerCol = partnerKey + QStringLiteral("Id");
        partnerTable = QStringLiteral("T") + partnerKey;
        paid = dt + QString::fromLatin1(d->paid);
        owed = dt + QString::fromLatin1(d->owed);
        partnerId = kh ? 401 : 301;
    }
};

struct Db {
    testsupport::ProgramFolder pf;
    Db(DbEngine e, const Names& n)
    {
        testsupport::UseMainDatabase(e);
        plngPcNum = 1;
        pdblCurrentCzyId = 1;
        Connection& c = *GetMainConn();
        MainTransaction t;
        c.Execute(QStringLiteral("INSERT INTO %1 (%2Id, %2Name) VALUES (?, 'P')").arg(n.partnerTable, n.partnerKey), {qlonglong(n.partnerId)});
        c.Execute(QStringLiteral("INSERT INTO TZffs (ZffsId, ZffsName) VALUES (1, 'W')"), {});
        c.Execute(QStringLiteral("INSERT INTO TYwy (YwyId, YwyName) VALUES (1, 'Y')"), {});
        const QString docs = QStringLiteral("INSERT INTO T%1 (%1Id, %1Num, %1%2, %1Zje, %3, %4) VALUES (?, ?, ?, 1000000, 0, 1000000)")
                                 .arg(n.dt, n.partnerCol, n.paid, n.owed);
        for (int i = 1; i <= kDocs; ++i) c.Execute(docs, {i, QStringLiteral("R%1").arg(i), qlonglong(n.partnerId)});
        t.Commit();
    }
};

SettlementDraft Draft(const Names& names, int n)
{
    SettlementDraft d;
    d.header.num = QStringLiteral("B-%1").arg(n);
    d.header.partnerId = names.partnerId;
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

void Settle(benchmark::State& state, DbEngine e, const char* code)
{
    const Names names(code);
    Db db(e, names);
    int n = 0;
    for (auto _ : state)
        if (!SaveSettlement(*names.s, Draft(names, ++n)).saved) state.SkipWithError("not saved");
    state.SetItemsProcessed(state.iterations() * kDocs);
}

// The edit of one settlement, done again each round on a fresh one (made outside the
// timing): half the lines change their amount, a tenth are removed.
void EditSettlement(benchmark::State& state, DbEngine e, const char* code)
{
    const Names names(code);
    Db db(e, names);
    const DocKind& k = *names.s;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const DocSaveOutcome out = SaveSettlement(k, Draft(names, ++n));
        const SettlementBasis b = ReadSettlementBasis(k, out.id);
        SettlementDraft d = Draft(names, n);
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
    bool ok = true;  // every statement ran
    Bare(QSqlDatabase db, const Names& n) : sql(db), head(db), line(db), move(db), del(db), upd(db)
    {
        const QString& s = n.st;
        head.prepare(QStringLiteral("INSERT INTO T%1 (%1Id, %1Num, %1%2, %1ZffsId, %1YwyId, %1Date, %1Jls, %1Bcjshj) "
                                    "VALUES (?, ?, %3, 1, 1, '2024-03-05 08:00:00', ?, ?)")
                         .arg(s, n.partnerCol, QString::number(n.partnerId)));
        line.prepare(QStringLiteral("INSERT INTO T%1Mx (%1MxId, %1Mx%1Id, %1Mx%2Id, %1MxJsje, %1MxIndex) VALUES (?, ?, ?, ?, ?)").arg(s, n.dt));
        move.prepare(QStringLiteral("UPDATE T%1 SET %2=%2+?, %3=%3-? WHERE %1Id=?").arg(n.dt, n.paid, n.owed));
        del.prepare(QStringLiteral("DELETE FROM T%1Mx WHERE %1MxId=?").arg(s));
        upd.prepare(QStringLiteral("UPDATE T%1Mx SET %1MxJsje=?, %1MxIndex=? WHERE %1MxId=?").arg(s));
    }
    void exec(QSqlQuery& q) { ok = q.exec() && ok; }
    void moveBy(int doc, double amount)
    {
        move.addBindValue(amount);
        move.addBindValue(amount);
        move.addBindValue(doc);
        exec(move);
    }
    // A new settlement of every document by 10, ids from `base`.
    void settle(double base)
    {
        sql.transaction();
        head.addBindValue(base);
        head.addBindValue(QStringLiteral("B-%1").arg(base));
        head.addBindValue(kDocs);
        head.addBindValue(10.0 * kDocs);
        exec(head);
        for (int i = 1; i <= kDocs; ++i) {
            line.addBindValue(base + i);
            line.addBindValue(base);
            line.addBindValue(i);
            line.addBindValue(10.0);
            line.addBindValue(i);
            exec(line);
            moveBy(i, 10);
        }
        sql.commit();
    }
};

void BareSettle(benchmark::State& state, DbEngine e, const char* code)
{
    const Names names(code);
    Db db(e, names);
    Bare b(GetMainConn()->Db(), names);
    double base = 1000000;
    for (auto _ : state) {
        b.settle(base);
        base += 10000;
    }
    if (!b.ok) state.SkipWithError("a bare statement failed");
    state.SetItemsProcessed(state.iterations() * kDocs);
}

void BareEdit(benchmark::State& state, DbEngine e, const char* code)
{
    const Names names(code);
    Db db(e, names);
    Bare b(GetMainConn()->Db(), names);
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
                b.exec(b.del);
                b.moveBy(i, -10);
                continue;
            }
            ++index;
            b.upd.addBindValue(row % 2 == 0 ? 15.0 : 10.0);
            b.upd.addBindValue(index);
            b.upd.addBindValue(base + i);
            b.exec(b.upd);
            if (row % 2 == 0) b.moveBy(i, 5);
        }
        b.sql.commit();
        base += 10000;
    }
    if (!b.ok) state.SkipWithError("a bare statement failed");
    state.SetItemsProcessed(state.iterations() * kDocs);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The purchase receipts' benchmarks keep their first names; the wholesale sales'
    // are named by their settlement kind.
    struct Named {
        const char* code;
        std::string save, bare, edit, bareEdit;
    };
    const Named kinds[] = {
        {"Cgjhjsd", "BM_SaveSettlement", "BM_BareSettlement", "BM_EditSettlement", "BM_BareSettlementEdit"},
        {"Pfxsjsd", "BM_SavePfxsjsd", "BM_BarePfxsjsd", "BM_EditPfxsjsd", "BM_BarePfxsjsdEdit"},
    };
    for (DbEngine e : testsupport::Engines()) {
        const std::string en = testsupport::EngineName(e).toStdString();
        for (const Named& k : kinds) {
            benchmark::RegisterBenchmark((k.save + "/" + en).c_str(), Settle, e, k.code)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((k.bare + "/" + en).c_str(), BareSettle, e, k.code)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((k.edit + "/" + en).c_str(), EditSettlement, e, k.code)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((k.bareEdit + "/" + en).c_str(), BareEdit, e, k.code)->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    testsupport::DropCreatedDatabases();
    return 0;
}
