// Saving a new 200-line price adjustment through the document engine (SaveNewDocument
// over a draft made before the timing: the numeric faults are the form's, then the
// number check, the goods locked and read again, the header and line writers, the
// goods' prices, cost and stock value rewritten, one transaction) against the bare
// statements that save needs at the least, set-based and run directly on QtSql: the
// number checked under the kind's lock, the goods read and locked in one statement in
// ascending id order, the header, the lines in one multi-row insert and the goods in
// one UPDATE … FROM (VALUES …), split only where the engine's limit on bound values
// asks.  Before timing, a save by each on a fresh fixture must leave the same rows.
// Runs on SQLite and, when TVRN_TEST_PG names a server, on PostgreSQL.  Goal: at most
// 2 times.
#include "benchdrafts.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "documents/engine/docsave.h"
#include "documents/tjd/tjd_row.h"
#include "platform/conv.h"
#include "rules/billnum.h"
#include "setbare.h"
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
        // The masters the documents name: a save refuses one that is not there.
        benchdrafts::AddDraftMasters(c);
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
        // The draft is the form's, made from its grid before the save: not timed.
        state.PauseTiming();
        DocDraft d = draft(QStringLiteral("TJ-%1").arg(++n), cbj);
        state.ResumeTiming();
        if (!TjdNumericFaults(d).isEmpty()) state.SkipWithError("a numeric fault");
        const DocSaveOutcome out = SaveNewDocument(TjdFormRow(), std::move(d), true);
        if (!out.saved) state.SkipWithError(("the save failed: " + out.refusal.text.toStdString()).c_str());
        cbj += 0.5;
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The bare statements of a save: the number checked under the kind's lock, the goods
// read and locked in one statement in ascending id order (the prices the lines are
// checked against, the stock and its value), the header, the lines in one multi-row
// insert and the goods' prices, cost, value and time in one UPDATE … FROM (VALUES …),
// each split only at the engine's limit on bound values, as our save splits them.
class BareSave {
public:
    BareSave()
        : m_sql(GetMainConn()->Db()),
          m_lines(m_sql,
                  QStringLiteral("INSERT INTO TTjdMx (TjdMxId,TjdMxTjdId,TjdMxSpId,TjdMxSpPfjOld,TjdMxSpPfjNew,TjdMxSpPfj2Old,TjdMxSpPfj2New,"
                                 "TjdMxSpPfj3Old,TjdMxSpPfj3New,TjdMxSpPfj4Old,TjdMxSpPfj4New,TjdMxSpPfj5Old,TjdMxSpPfj5New,TjdMxSpLsjOld,"
                                 "TjdMxSpLsjNew,TjdMxSpJhjOld,TjdMxSpJhjNew,TjdMxSpKc,TjdMxSpCbjOld,TjdMxSpCbjNew,TjdMxSpJeOld,TjdMxSpJeNew,"
                                 "TjdMxTzje,TjdMxSpTjDateOld,TjdMxIndex,") +
                      kAudit.arg(QStringLiteral("TjdMx")) + QStringLiteral(") VALUES "), setbare::RowsForm::Groups,
                  std::vector<ColType>(32, ColType::Double), QString(), 0, kLines),
          m_goods(m_sql,
                  QStringLiteral("UPDATE TSp SET SpPfj=v.column2, SpPfj2=v.column3, SpPfj3=v.column4, SpPfj4=v.column5, SpPfj5=v.column6, "
                                 "SpLsj=v.column7, SpJhj=v.column8, SpCbj=v.column9, SpJe=v.column10, SpTjDate=? FROM (VALUES "),
                  setbare::RowsForm::Values, {ColType::ShortId, ColType::Double, ColType::Double, ColType::Double, ColType::Double, ColType::Double, ColType::Double,
                   ColType::Double, ColType::Double, ColType::Double},
                  QStringLiteral(") AS v WHERE TSp.SpId=v.column1"), 1, kLines),
          m_read(m_sql,
                 QStringLiteral("select SpId, SpPfj, SpPfj2, SpPfj3, SpPfj4, SpPfj5, SpLsj, SpJhj, SpCbj, SpKc, SpJe from TSp where SpId in ("),
                 setbare::RowsForm::Marks, {ColType::ShortId}, QStringLiteral(") order by SpId") + SqlForUpdate(), 0, kLines)
    {
        m_lock = SqlXactLock(BillNumLockKey(QStringLiteral("Tjd")));
        m_check = std::make_unique<QSqlQuery>(m_sql);
        m_check->prepare(QStringLiteral("select count(TjdId) from TTjd where %1 = ? and TjdId <> ?").arg(SqlTrimmedText(QStringLiteral("TjdNum"))));
        m_head = std::make_unique<QSqlQuery>(m_sql);
        m_head->prepare(QStringLiteral("INSERT INTO TTjd (TjdId,TjdNum,TjdTjyyId,TjdDate,TjdYwyid,TjdBz,TjdJls,TjdYkcjehj,TjdXkcjehj,TjdTzjehj,") +
                        kAudit.arg(QStringLiteral("Tjd")) + QStringLiteral(") VALUES (") + QStringLiteral("?,").repeated(16) + QStringLiteral("?)"));
    }

    // Saves document `num` under sequence `gene` whose lines raise each goods' cost from
    // `cbj` by 0.5; false when a statement fails or a goods item is not as the lines say.
    bool Save(const QString& num, qlonglong gene, double cbj)
    {
        const QString now = kNow;
        const qlonglong id = 1000000000000LL + gene;
        if (!m_sql.transaction()) return false;
        bool ok = setbare::NumberFree(m_sql, m_lock, *m_check, num, 0);
        int read = 0;
        QVariantList ids;
        for (int i = 1; i <= kLines; ++i) ids << qlonglong(i);
        ok = ok && setbare::Ran([&] {
                 m_read.Run({}, ids, {}, [&](QSqlQuery& q) {
                     ++read;
                     ok = ok && q.value(8).toDouble() == cbj && q.value(9).toDouble() == 4;
                 });
             }) && ok;
        ok = ok && read == kLines;
        const double je = 4 * cbj, jeNew = 4 * (cbj + 0.5);
        const QVariantList h{id, num, 1, now, 1, "", kLines, je * kLines, jeNew * kLines, (jeNew - je) * kLines, now, now, 1, 1, 1, 1, gene};
        for (int k = 0; k < h.size(); ++k) m_head->bindValue(k, h[k]);
        ok = ok && m_head->exec();
        QVariantList lines, goods;
        lines.reserve(kLines * 32);
        goods.reserve(kLines * 10);
        for (int i = 1; i <= kLines; ++i) {
            const qlonglong lineGene = gene * kLines + i;
            lines << 1000000000000LL + lineGene << id << i << 3.0 << 3.0 << 3.0 << 3.0 << 3.0 << 3.0 << 3.0 << 3.0 << 3.0 << 3.0 << 4.0 << 4.0
                  << 2.0 << 2.0 << 4.0 << cbj << cbj + 0.5 << je << jeNew << jeNew - je << QStringLiteral("2026-01-01 08:00:00") << i
                  << now << now << 1 << 1 << 1 << 1 << lineGene;
            goods << i << 3.0 << 3.0 << 3.0 << 3.0 << 3.0 << 4.0 << 2.0 << cbj + 0.5 << jeNew;
        }
        ok = ok && setbare::Ran([&] {
                 m_lines.Run({}, lines);
                 m_goods.Run({now}, goods);
             });
        return setbare::Finish(m_sql, ok);
    }

private:
    const QString kNow = QStringLiteral("2026-03-01 10:00:00");
    const QString kAudit = QStringLiteral("%1NDate,%1EDate,%1NCzyId,%1ECzyId,%1NPcNum,%1EPcNum,%1IdGene");
    QSqlDatabase m_sql;
    QString m_lock;
    std::unique_ptr<QSqlQuery> m_check, m_head;
    setbare::RowsStatement m_lines, m_goods, m_read;
};

// What a save leaves: the document, its lines and the goods, without ids and times.
QStringList written()
{
    QStringList rows = setbare::TableRows(QStringLiteral("TTjd"), QStringLiteral("TjdNum"));
    rows << setbare::TableRows(QStringLiteral("TTjdMx"), QStringLiteral("TjdMxIndex"), {QStringLiteral("TjdMxTjdId")});
    rows << setbare::TableRows(QStringLiteral("TSp"), QStringLiteral("SpId"), {QStringLiteral("SpTjDate")});
    return rows;
}

void BareTjd(benchmark::State& state, DbEngine e)
{
    // Once, before timing: a save by ours and one by the bare, each on a fresh fixture,
    // leave the same rows.
    QStringList ours, bare;
    {
        Db db(e);
        if (!SaveNewDocument(TjdFormRow(), draft(QStringLiteral("TJ-1"), 2.5), true).saved) state.SkipWithError("our save failed");
        ours = written();
    }
    Db db(e);
    BareSave save;
    if (!save.Save(QStringLiteral("TJ-1"), 1, 2.5)) state.SkipWithError("the bare save failed");
    bare = written();
    if (const QString d = setbare::FirstDifference(ours, bare); !d.isEmpty()) state.SkipWithError(("the bare writes otherwise: " + d).toStdString().c_str());
    qlonglong gene = 1;
    double cbj = 3.0;
    for (auto _ : state) {
        ++gene;
        if (!save.Save(QStringLiteral("B-%1").arg(gene), gene, cbj)) state.SkipWithError("the bare save failed");
        cbj += 0.5;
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
