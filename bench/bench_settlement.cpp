// A settlement of 500 open documents of one partner, and an edit of it that changes
// half its lines and removes a tenth, through SaveSettlement and SaveEditedSettlement:
// purchase receipts of a supplier and wholesale sales of a customer.  Against the bare
// statements the same work needs at the least, run directly on QtSql and prepared
// once: the documents read (and locked on PostgreSQL) in id order, the number, the
// masters and the sequences in one read, the header, the lines in one multi-row INSERT
// and the documents' paid and owed amounts in one UPDATE ... FROM (VALUES ...), each
// split only at the engine's bound-value limit; the edit reads the stored header and
// lines and writes the removed, rewritten and renumbered lines in one statement each.
// Before timing, a save and edit by ours and by the bare on two fresh fixtures must
// leave the same rows.  Runs on SQLite and, when TVRN_TEST_PG names a server, on
// PostgreSQL.  Goal: at most 2 times.
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "documents/settlement/settlementsave.h"
#include "records/dockinds.h"
#include "records/tabledef.h"
#include "records/writer.h"
#include "setbare.h"
#include "testsupport.h"
#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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

// The benchmark's edit of settlement `b`: half the lines change their amount, a tenth
// are removed.
SettlementDraft EditDraft(const Names& names, int n, const SettlementBasis& b)
{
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
        const SettlementDraft d = EditDraft(names, n, b);
        state.ResumeTiming();
        if (!SaveEditedSettlement(k, d, b).saved) state.SkipWithError("not saved");
    }
    state.SetItemsProcessed(state.iterations() * kDocs);
}

// The bare statements of a settlement's save and edit.  Ids and sequences as the
// writers give them: the workstation's block, the next of each table's sequence.
struct Bare {
    QSqlDatabase sql;
    DbEngine engine;
    const Names& n;
    QString s, lineTable, audit;
    QSqlQuery check, editCheck, head, headUpd, storedHead, storedLines;
    std::optional<setbare::RowsStatement> docs, lines, moves, editMoves, gone, changed, renumbered;
    bool ok = true;  // every statement ran
    static constexpr int kGone = kDocs / 10, kChanged = (kDocs + 1) / 2;
    Bare(QSqlDatabase db, DbEngine e, const Names& names)
        : sql(db), engine(e), n(names), check(db), editCheck(db), head(db), headUpd(db), storedHead(db), storedLines(db)
    {
        s = n.st;
        const QString d = n.dt, mx = s + QStringLiteral("Mx");
        lineTable = QStringLiteral("T") + mx;
        const QString pc = s + n.partnerCol;
        // The number, the masters and both sequences in one read.
        const QString masters = QStringLiteral("(select count(*) from %1 where %2Id=?), (select count(*) from TZffs where ZffsId=?), "
                                               "(select count(*) from TYwy where YwyId=?)")
                                    .arg(n.partnerTable, n.partnerKey);
        check.prepare(QStringLiteral("select (select count(*) from T%1 where %1Num=?), %2, (select max(%1IdGene) from T%1 where %1NPcNum=?), "
                                     "(select max(%3IdGene) from %4 where %3NPcNum=?)")
                          .arg(s, masters, mx, lineTable));
        editCheck.prepare(QStringLiteral("select (select count(*) from T%1 where %1Num=? and %1Id<>?), %2").arg(s, masters));
        head.prepare(QStringLiteral("INSERT INTO T%1 (%1Id,%1Num,%2,%1ZffsId,%1YwyId,%1Date,%1Bz,%1Jls,%1Bcjshj,%1NDate,%1EDate,%1NCzyId,"
                                    "%1ECzyId,%1NPcNum,%1EPcNum,%1IdGene) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                         .arg(s, pc));
        headUpd.prepare(QStringLiteral("UPDATE T%1 SET %1Num=?,%2=?,%1ZffsId=?,%1YwyId=?,%1Date=?,%1Bz=?,%1Jls=?,%1Bcjshj=?,%1EDate=?,"
                                       "%1ECzyId=?,%1EPcNum=?,%1Ver=%1Ver+1 WHERE %1Id=? AND %1Ver=?")
                            .arg(s, pc));
        storedHead.prepare(QStringLiteral("select %1Ver, %2 from T%1 where %1Id=?").arg(s, pc) + SqlForUpdate());
        storedLines.prepare(QStringLiteral("select %1Id, %1%2Id, %1Jsje from %3 where %1%4Id=? order by %1Index").arg(mx, d, lineTable, s));
        const auto sliced = [&](QString head, setbare::RowsForm form, std::vector<ColType> types, QString tail, size_t fixed, size_t rows) {
            return std::make_optional<setbare::RowsStatement>(db, std::move(head), form, std::move(types), std::move(tail), fixed, rows);
        };
        docs = sliced(QStringLiteral("select %1Id, %1Num, %2, %3, %4 from T%1 where %1Id in (").arg(d, n.owed, d + n.partnerCol, n.paid),
                      setbare::RowsForm::Marks, {ColType::LongId}, QStringLiteral(") order by %1Id").arg(d) + SqlForUpdate(), 0, kDocs);
        lines = sliced(QStringLiteral("INSERT INTO %1 (%2Id,%2%3Id,%2%4Id,%2Jsje,%2Index,%2NDate,%2EDate,%2NczyId,%2EczyId,%2NPcNum,%2EPcNum,%2IdGene) "
                                      "VALUES ")
                           .arg(lineTable, mx, s, d),
                       setbare::RowsForm::Groups, std::vector<ColType>(12, ColType::Double), QString(), 0, kDocs);
        const QString moveHead = QStringLiteral("UPDATE T%1 SET %2=v.column2, %3=v.column3, %1Ver=%1Ver+1 FROM (VALUES ").arg(d, n.paid, n.owed),
                      moveTail = QStringLiteral(") AS v WHERE T%1.%1Id=v.column1").arg(d);
        const std::vector<ColType> moveTypes{ColType::LongId, ColType::Double, ColType::Double};
        moves = sliced(moveHead, setbare::RowsForm::Values, moveTypes, moveTail, 0, kDocs);
        editMoves = sliced(moveHead, setbare::RowsForm::Values, moveTypes, moveTail, 0, kGone + kChanged);
        gone = sliced(QStringLiteral("delete from %1 where %2Id in (").arg(lineTable, mx), setbare::RowsForm::Marks, {ColType::LongId},
                      QStringLiteral(")"), 0, kGone);
        changed = sliced(QStringLiteral("UPDATE %1 SET %2%3Id=v.column2,%2%4Id=v.column3,%2Jsje=v.column4,%2Index=v.column5,%2EDate=?,%2ECzyId=?,"
                                        "%2EPcNum=? FROM (VALUES ")
                             .arg(lineTable, mx, s, d),
                         setbare::RowsForm::Values, {ColType::LongId, ColType::LongId, ColType::LongId, ColType::Double, ColType::Long},
                         QStringLiteral(") AS v WHERE %1.%2Id=v.column1").arg(lineTable, mx), 3, kChanged);
        renumbered = sliced(QStringLiteral("update %1 set %2Index=v.column2 from (values ").arg(lineTable, mx), setbare::RowsForm::Values,
                            {ColType::LongId, ColType::Long}, QStringLiteral(") as v where %1.%2Id=v.column1").arg(lineTable, mx), 0,
                            kDocs - kGone - kChanged);
    }
    static QString now() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
    void exec(QSqlQuery& q) { ok = q.exec() && ok; }
    // The documents read under their locks: id -> (paid, owed).
    std::map<qlonglong, std::pair<double, double>> readDocs(const QVariantList& ids)
    {
        std::map<qlonglong, std::pair<double, double>> out;
        ok = setbare::Ran([&] {
                 docs->Run({}, ids, {}, [&](QSqlQuery& q) { out[q.value(0).toLongLong()] = {q.value(4).toDouble(), q.value(2).toDouble()}; });
             }) && ok;
        return out;
    }
    static constexpr double kBlock = 1000000000000.0;  // workstation 1's ids
    // A new settlement of every document by 10, numbered `num`; its id.
    double settle(const QString& num)
    {
        sql.transaction();
        QVariantList ids;
        for (int i = 1; i <= kDocs; ++i) ids << qlonglong(i);
        const auto stored = readDocs(ids);
        for (const QVariant& v : QVariantList{num, qlonglong(n.partnerId), 1, 1, 1, 1}) check.addBindValue(v);
        exec(check);
        check.next();
        const qlonglong headGene = check.value(4).toLongLong() + 1, lineGene = check.value(5).toLongLong();
        ok = ok && check.value(0).toInt() == 0 && check.value(1).toInt() == 1;
        check.finish();
        const QString t = now();
        const double id = kBlock + double(headGene);
        const QVariantList h{qlonglong(id), num, qlonglong(n.partnerId), 1, 1, QStringLiteral("2024-03-05 08:00:00"), QString(""), kDocs,
                             10.0 * kDocs, t, t, 1, 1, 1, 1, headGene};
        for (int k = 0; k < h.size(); ++k) head.bindValue(k, h[k]);
        exec(head);
        QVariantList l, m;
        for (int i = 1; i <= kDocs; ++i) {
            const qlonglong g = lineGene + i;
            l << qlonglong(kBlock) + g << qlonglong(id) << qlonglong(i) << 10.0 << i << t << t << 1 << 1 << 1 << 1 << g;
            const auto& [paid, owed] = stored.at(i);
            m << qlonglong(i) << paid + 10 << owed - 10;
        }
        ok = setbare::Ran([&] { lines->Run({}, l); }) && ok;
        ok = setbare::Ran([&] { moves->Run({}, m); }) && ok;
        ok = sql.commit() && ok;
        return id;
    }
    // The edit the benchmark makes: a tenth of the lines removed, every other one of
    // the rest 15 instead of 10, the others renumbered.
    void edit(double id, const QString& num)
    {
        sql.transaction();
        storedHead.addBindValue(qlonglong(id));
        exec(storedHead);
        storedHead.next();
        const qlonglong ver = storedHead.value(0).toLongLong();
        storedHead.finish();
        storedLines.addBindValue(qlonglong(id));
        exec(storedLines);
        std::vector<std::tuple<qlonglong, qlonglong, double>> was;
        while (storedLines.next())
            was.emplace_back(storedLines.value(0).toLongLong(), storedLines.value(1).toLongLong(), storedLines.value(2).toDouble());
        QVariantList ids;
        for (const auto& w : was) ids << std::get<1>(w);
        const auto stored = readDocs(ids);
        for (const QVariant& v : QVariantList{num, qlonglong(id), qlonglong(n.partnerId), 1, 1}) editCheck.addBindValue(v);
        exec(editCheck);
        editCheck.next();
        ok = ok && editCheck.value(0).toInt() == 0 && editCheck.value(1).toInt() == 1;
        editCheck.finish();
        const QString t = now();
        QVariantList goneIds, changedRows, renumberedRows, m;
        std::map<qlonglong, double> net;
        double sum = 0;
        int index = 0;
        for (size_t row = 0; row < was.size(); ++row) {
            const auto& [lineId, doc, amount] = was[row];
            if (row % 10 == 9) {
                goneIds << lineId;
                net[doc] -= amount;
                continue;
            }
            ++index;
            if (row % 2 == 0) {
                changedRows << lineId << qlonglong(id) << doc << 15.0 << index;
                net[doc] += 15.0 - amount;
                sum += 15;
            } else {
                renumberedRows << lineId << index;
                sum += amount;
            }
        }
        const QVariantList h{num, qlonglong(n.partnerId), 1, 1, QStringLiteral("2024-03-05 08:00:00"), QString(""), index, sum, t, 1, 1,
                             qlonglong(id), ver};
        for (int k = 0; k < h.size(); ++k) headUpd.bindValue(k, h[k]);
        exec(headUpd);
        ok = setbare::Ran([&] { gone->Run({}, goneIds); }) && ok;
        ok = setbare::Ran([&] { changed->Run({t, 1, 1}, changedRows); }) && ok;
        ok = setbare::Ran([&] { renumbered->Run({}, renumberedRows); }) && ok;
        for (const auto& [doc, by] : net) {
            const auto& [paid, owed] = stored.at(doc);
            m << doc << paid + by << owed - by;
        }
        ok = setbare::Ran([&] { editMoves->Run({}, m); }) && ok;
        ok = sql.commit() && ok;
    }
};

// Whether a save and its edit by ours and by the bare statements, each on a fresh
// fixture, leave the same rows.
bool bareIsOurs(DbEngine e, const Names& names)
{
    const QStringList tables{QStringLiteral("T") + names.st, QStringLiteral("T") + names.st + QStringLiteral("Mx"), QStringLiteral("T") + names.dt};
    auto snapshot = [&] { return setbare::Dump(GetMainConn()->Db(), tables); };
    QStringList ours, bare;
    {
        Db db(e, names);
        const DocKind& k = *names.s;
        const DocSaveOutcome out = SaveSettlement(k, Draft(names, 1));
        const SettlementBasis b = ReadSettlementBasis(k, out.id);
        if (!out.saved || !SaveEditedSettlement(k, EditDraft(names, 2, b), b).saved) return false;
        ours = snapshot();
    }
    {
        Db db(e, names);
        Bare b(GetMainConn()->Db(), e, names);
        b.edit(b.settle(QStringLiteral("B-1")), QStringLiteral("B-2"));
        if (!b.ok) return false;
        bare = snapshot();
    }
    if (ours != bare) std::fprintf(stderr, "%s\n", qPrintable(setbare::FirstDifference(ours, bare)));
    return ours == bare;
}

void BareSettle(benchmark::State& state, DbEngine e, const char* code)
{
    const Names names(code);
    if (!bareIsOurs(e, names)) {
        state.SkipWithError("the bare statements write other rows than the save");
        return;
    }
    Db db(e, names);
    Bare b(GetMainConn()->Db(), e, names);
    int n = 0;
    for (auto _ : state) b.settle(QStringLiteral("B-%1").arg(++n));
    if (!b.ok) state.SkipWithError("a bare statement failed");
    state.SetItemsProcessed(state.iterations() * kDocs);
}

void BareEdit(benchmark::State& state, DbEngine e, const char* code)
{
    const Names names(code);
    if (!bareIsOurs(e, names)) {
        state.SkipWithError("the bare statements write other rows than the edit");
        return;
    }
    Db db(e, names);
    Bare b(GetMainConn()->Db(), e, names);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double id = b.settle(QStringLiteral("B-%1").arg(++n));
        state.ResumeTiming();
        b.edit(id, QStringLiteral("B-%1").arg(n));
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
