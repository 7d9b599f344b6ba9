// Saving the goods documents that only move stock or take goods back, 200 lines each,
// through the document engine (SaveNewDocument / SaveEditedDocument over a draft made
// before the timing) against the bare statements each save needs at the least,
// set-based and run directly on QtSql: the number checked under the kind's lock, the
// goods read and locked in one statement in ascending id order, the masters read
// again in one, the header and the lines in one multi-row insert (a wholesale return
// with its money pair), the stock rows of every leg in one UPDATE … FROM (VALUES …),
// the lines summed per goods and warehouse, and the totals of the goods whose stock
// moved in one more, each split only where the engine's limit on bound values asks.
// The kinds: the wholesale and the retail return (stock back in), the transfer (out of
// one warehouse, into another), its edit that changes the from-warehouse (every line's
// quantity back into the old one and out of the new one; the edit's bare reads the
// stored lines and renumbers them in one statement), and the other stock-out.  Before
// timing, a save by each on a fresh fixture must leave the same rows.  Runs on SQLite
// and, when TVRN_TEST_PG names a server, on PostgreSQL.  Goal: at most 2 times.
#include "benchdrafts.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "data/roundnum.h"
#include "documents/dkd/dkd_row.h"
#include "documents/engine/docsave.h"
#include "documents/lsthd/lsthd_row.h"
#include "documents/pfthd/pfthd_row.h"
#include "documents/qtccd/qtccd_row.h"
#include "platform/conv.h"
#include "rules/billnum.h"
#include "rules/stock.h"
#include "setbare.h"
#include "testsupport.h"
#include <QCoreApplication>
#include <QSqlQuery>
#include <array>
#include <tuple>
#include <benchmark/benchmark.h>

namespace {
constexpr int kLines = 200;
const QString kNow = QStringLiteral("2026-03-01 10:00:00");

// 200 goods items with stock rows in warehouses 1, 2 and 3; the masters the headers join.
struct Db {
    testsupport::ProgramFolder pf;
    explicit Db(DbEngine e)
    {
        testsupport::UseMainDatabase(e);
        plngPcNum = 1;
        pdblCurrentCzyId = 1;
        pdatSzqcDate = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        Connection& c = *GetMainConn();
        MainTransaction t;
        c.Execute(QStringLiteral("INSERT INTO TKh (KhId, KhName) VALUES (401, 'K')"));
        c.Execute(QStringLiteral("INSERT INTO TCk (CkId, CkName) VALUES (1, 'A'), (2, 'B'), (3, 'C')"));
        benchdrafts::AddDraftMasters(c);
        RecordsetPtr czy = c.OpenRecordset(QStringLiteral("SELECT count(*) FROM TCzy WHERE CzyId=1"));
        czy->MoveFirst();
        if (czy->Fields(0).Lng() == 0) c.Execute(QStringLiteral("INSERT INTO TCzy (CzyId, CzyNum, CzyName) VALUES (1, '001', 'Z')"));
        for (int i = 1; i <= kLines; ++i) {
            // The goods totals as the three stock rows below make them.
            c.Execute(QStringLiteral("INSERT INTO TSp (SpId, SpName, SpJldw, SpCbj, SpKc, SpJe) VALUES (?, 'S', 'x', 2.5, 3000, 7500)"), {i});
            AddSpkcSl(i, 1, 1000);
            AddSpkcSl(i, 2, 1000);
            AddSpkcSl(i, 3, 1000);
        }
        t.Commit();
    }
};

// What one kind's draft and bare statements need.
struct Kind {
    const DocFormRow& (*row)();
    const char* price;                          // the line's price suffix, "" none
    std::vector<std::pair<const char*, QVariant>> header;  // header suffixes and values besides the totals
    bool moneyPair = false;                     // Yf 0 and Qf the total
    std::vector<std::pair<const char*, int>> legs;  // the header's warehouse suffix and the sign of each leg
    // The masters the save reads again: their table, id column and header suffix.
    std::vector<std::array<const char*, 3>> masters;
};

const QDateTime kDay(QDate(2026, 3, 1), QTime(10, 0));

const Kind& pfthd()
{
    static const Kind k{&PfthdFormRow, "Pfj",
                        {{"KhId", 401}, {"CkId", 1}, {"YhfsId", 1}, {"JsfsId", 1}, {"Date", kDay}, {"Jsqx", kDay}, {"Ywyid", 1},
                         {"Bz", ""}, {"Jsbz", ""}},
                        true, {{"CkId", +1}}, {{"TKh", "KhId", "KhId"}, {"TCk", "CkId", "CkId"}}};
    return k;
}
const Kind& lsthd()
{
    static const Kind k{&LsthdFormRow, "Lsj",
                        {{"KhId", 401}, {"CkId", 1}, {"YhfsId", 1}, {"ZffsId", 1}, {"Date", kDay}, {"Zfrq", kDay}, {"Ywyid", 1}, {"Bz", ""}},
                        false, {{"CkId", +1}}, {{"TKh", "KhId", "KhId"}, {"TCk", "CkId", "CkId"}}};
    return k;
}
const Kind& dkd()
{
    static const Kind k{&DkdFormRow, "", {{"OutCkId", 1}, {"InCkId", 2}, {"Date", kDay}, {"Ywyid", 1}, {"Bz", ""}}, false,
                        {{"OutCkId", -1}, {"InCkId", +1}}, {{"TCk", "CkId", "OutCkId"}, {"TCk", "CkId", "InCkId"}}};
    return k;
}
const Kind& qtccd()
{
    static const Kind k{&QtccdFormRow, "Cbj", {{"CkId", 1}, {"QtccyyId", 1}, {"Date", kDay}, {"Ywyid", 1}, {"Bz", ""}}, false,
                        {{"CkId", -1}}, {{"TCk", "CkId", "CkId"}}};
    return k;
}

bool priced(const Kind& k) { return *k.price != 0; }

DocDraft draftOf(const Kind& k, const QString& num)
{
    DocDraft d;
    d.header.insert("Num", num);
    for (const auto& [c, v] : k.header) d.header.insert(QString::fromLatin1(c), v);
    d.header.insert("Jls", kLines);
    d.header.insert("Slh", kLines * 2.0);
    if (priced(k)) {
        d.header.insert("Jeh", kLines * 5.0);
        if (k.row().ListTotalColumn() == QLatin1String("Zje")) {
            d.header.insert("Qtfy", 0.0);
            d.header.insert("Zje", kLines * 5.0);
        }
    }
    const QString s = k.row().Kind().LineStem();
    for (int i = 1; i <= kLines; ++i) {
        DocDraftLine l;
        l.cells = {{"SpId", QString::number(i)}, {s + "Sl", "2"}, {s + "Package", "0*2"}, {s + "PackageNote", "2x"},
                   {s + "PackageLeftNote", "2x"}, {s + "PackageRightNote", ""}, {"SpName", "S"}, {"RowState", "2"}};
        if (priced(k)) {
            l.cells.insert(s + QLatin1String(k.price), "2.5");
            l.cells.insert(s + "Je", "5");
        }
        d.lines.push_back(l);
    }
    return d;
}

void SaveNew(benchmark::State& state, DbEngine e, const Kind* k)
{
    Db db(e);
    int n = 0;
    for (auto _ : state) {
        // The draft is the form's, made from its grid before the save: not timed.
        state.PauseTiming();
        DocDraft d = draftOf(*k, QStringLiteral("N-%1").arg(++n));
        state.ResumeTiming();
        const DocSaveOutcome out = SaveNewDocument(k->row(), std::move(d), true);
        if (!out.saved) state.SkipWithError("the save failed");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

const QString kAudit = QStringLiteral("%1NDate,%1EDate,%1NCzyId,%1ECzyId,%1NPcNum,%1EPcNum,%1IdGene");

// The goods 1..kLines, as every line names one.
std::vector<qlonglong> goodsIds()
{
    std::vector<qlonglong> ids;
    for (int i = 1; i <= kLines; ++i) ids.push_back(i);
    return ids;
}
// The masters' reads: table and id column.
std::vector<std::pair<QString, QString>> masterReads(const std::vector<std::array<const char*, 3>>& masters)
{
    std::vector<std::pair<QString, QString>> out;
    for (const auto& [table, id, column] : masters) out.emplace_back(QString::fromLatin1(table), QString::fromLatin1(id));
    return out;
}

// The value of the header suffix `column` in a kind's draft.
QVariant headerValue(const Kind& k, const char* column)
{
    for (const auto& [c, v] : k.header)
        if (qstrcmp(c, column) == 0) return v;
    return {};
}

// A new document's bare statements: the number checked under the kind's lock, the
// goods and masters (BareStock), the header, the lines in one multi-row insert, and
// the stock and totals (BareStock).
class BareNewDoc {
public:
    explicit BareNewDoc(const Kind& k)
        : m_k(k), m_sql(GetMainConn()->Db()), m_stockRows(masterReads(k.masters), goodsIds(), kLines * k.legs.size(), kNow),
          m_lines(m_sql, lineHead(k), setbare::RowsForm::Groups, std::vector<ColType>(size_t(lineColumns(k).size()), ColType::Double), QString(), 0,
                  kLines)
    {
        const DocKind& kind = k.row().Kind();
        const QString h = QString::fromLatin1(kind.headStem);
        m_lock = SqlXactLock(BillNumLockKey(kind.Code()));
        m_check = std::make_unique<QSqlQuery>(m_sql);
        m_check->prepare(QStringLiteral("select count(%1Id) from T%1 where %2 = ? and %1Id <> ?").arg(h, SqlTrimmedText(h + QStringLiteral("Num"))));
        QStringList headCols{h + "Id", h + "Num"};
        for (const auto& [c, v] : k.header) headCols << h + QString::fromLatin1(c);
        headCols << h + "Jls" << h + "Slh";
        if (priced(k)) headCols << h + "Jeh";
        m_grand = priced(k) && k.row().ListTotalColumn() == QLatin1String("Zje");
        if (m_grand) headCols << h + "Qtfy" << h + "Zje";
        if (k.moneyPair) headCols << h + "Yf" << h + "Qf";
        headCols << kAudit.arg(h).split(u',');
        m_head = std::make_unique<QSqlQuery>(m_sql);
        m_head->prepare(QStringLiteral("INSERT INTO T%1 (%2) VALUES (%3)").arg(h, headCols.join(u','), QStringLiteral("?,").repeated(headCols.size() - 1) + u'?'));
        for (const auto& [table, id, column] : k.masters) m_masterIds << headerValue(k, column);
        for (const auto& [ck, sign] : k.legs) m_legs.push_back({headerValue(k, ck).toInt(), sign});
    }

    bool Save(const QString& num, qlonglong gene)
    {
        const qlonglong id = 1000000000000LL + gene;
        if (!m_sql.transaction()) return false;
        bool ok = setbare::NumberFree(m_sql, m_lock, *m_check, num, 0);
        ok = ok && m_stockRows.LockGoods() && m_stockRows.MastersThere(m_masterIds);
        QVariantList hv{id, num};
        for (const auto& [c, v] : m_k.header) hv << (v.typeId() == QMetaType::QDateTime ? QVariant(kNow) : v);
        hv << kLines << kLines * 2.0;
        if (priced(m_k)) hv << kLines * 5.0;
        if (m_grand) hv << 0.0 << kLines * 5.0;
        if (m_k.moneyPair) hv << 0.0 << kLines * 5.0;
        hv << kNow << kNow << 1 << 1 << 1 << 1 << gene;
        for (int i = 0; i < hv.size(); ++i) m_head->bindValue(i, hv[i]);
        ok = ok && m_head->exec();
        QVariantList lv;
        lv.reserve(kLines * qsizetype(m_lines.Width()));
        std::vector<std::tuple<long, long, double>> moves;
        moves.reserve(kLines * m_legs.size());
        for (int i = 1; i <= kLines; ++i) {
            const qlonglong lineGene = gene * kLines + i;
            lv << 1000000000000LL + lineGene << id << i;
            if (priced(m_k)) lv << 2.5;
            lv << 2.0;
            if (priced(m_k)) lv << 5.0;
            lv << "0*2" << "2x" << "2x" << "" << i << kNow << kNow << 1 << 1 << 1 << 1 << lineGene;
            for (const auto& [ck, sign] : m_legs) moves.emplace_back(i, ck, sign * 2.0);
        }
        ok = ok && setbare::Ran([&] { m_lines.Run({}, lv); }) && m_stockRows.Post(moves);
        return setbare::Finish(m_sql, ok);
    }

private:
    static QStringList lineColumns(const Kind& k)
    {
        const DocKind& kind = k.row().Kind();
        const QString h = QString::fromLatin1(kind.headStem), l = kind.LineStem();
        QStringList cols{l + "Id", l + h + "Id", l + "SpId"};
        if (priced(k)) cols << l + QLatin1String(k.price);
        cols << l + "Sl";
        if (priced(k)) cols << l + "Je";
        cols << l + "Package" << l + "PackageNote" << l + "PackageLeftNote" << l + "PackageRightNote" << l + "Index";
        cols << kAudit.arg(l).split(u',');
        return cols;
    }
    static QString lineHead(const Kind& k)
    {
        return QStringLiteral("INSERT INTO T%1 (%2) VALUES ").arg(k.row().Kind().LineStem(), lineColumns(k).join(u','));
    }
    const Kind& m_k;
    QSqlDatabase m_sql;
    setbare::BareStock m_stockRows;
    setbare::RowsStatement m_lines;
    QString m_lock;
    bool m_grand = false;
    std::unique_ptr<QSqlQuery> m_check, m_head;
    QVariantList m_masterIds;
    std::vector<std::pair<int, int>> m_legs;  // warehouse and sign
};

// What a save leaves: the documents of the kind, their lines, the stock rows and the
// goods, without ids and times.
QStringList written(const DocKind& kind)
{
    const QString h = kind.HeadTable(), l = QString::fromLatin1(kind.lineTable), s = kind.LineStem();
    QStringList rows = setbare::TableRows(h, QString::fromLatin1(kind.headStem) + QStringLiteral("Num"));
    rows << setbare::TableRows(l, s + QStringLiteral("Index"), {s + QString::fromLatin1(kind.headStem) + QStringLiteral("Id")});
    rows << setbare::TableRows(QStringLiteral("TSpkc"), QStringLiteral("SpkcSpId, SpkcCkId"));
    rows << setbare::TableRows(QStringLiteral("TSp"), QStringLiteral("SpId"));
    return rows;
}

void BareNew(benchmark::State& state, DbEngine e, const Kind* k)
{
    // Once, before timing: a save by ours and one by the bare, each on a fresh fixture,
    // leave the same rows.
    QStringList ours;
    {
        Db db(e);
        if (!SaveNewDocument(k->row(), draftOf(*k, QStringLiteral("N-1")), true).saved) state.SkipWithError("our save failed");
        ours = written(k->row().Kind());
    }
    Db db(e);
    BareNewDoc bare(*k);
    if (!bare.Save(QStringLiteral("N-1"), 1)) state.SkipWithError("the bare save failed");
    if (const QString d = setbare::FirstDifference(ours, written(k->row().Kind())); !d.isEmpty())
        state.SkipWithError(("the bare writes otherwise: " + d).toStdString().c_str());
    qlonglong gene = 1;
    for (auto _ : state) {
        ++gene;
        if (!bare.Save(QStringLiteral("B-%1").arg(gene), gene)) state.SkipWithError("the bare save failed");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// ---- the transfer's edit to another from-warehouse

struct EditDb : Db {
    double id = 0;
    explicit EditDb(DbEngine e) : Db(e) { id = SaveNewDocument(DkdFormRow(), draftOf(dkd(), QStringLiteral("DK-1")), true).id; }
};

// The draft and basis of an edit of the stored transfer whose lines stay and whose
// from-warehouse becomes `outCk`.
std::pair<DocDraft, DocEditBasis> transferEditOf(double id, long outCk)
{
    RecordsetPtr h = ReadDocHeader(DkdFormRow(), id), l = ReadDocLines(DkdFormRow(), id);
    DocEditBasis b = DocEditBasisOf(DkdFormRow(), *h, *l);
    DocDraft d;
    h->MoveFirst();
    for (const char* k : {"Num", "InCkId", "Date", "Ywyid", "Bz", "Jls", "Slh"})
        d.header.insert(QString::fromLatin1(k), h->Value(QStringLiteral("Dkd") + QString::fromLatin1(k)));
    d.header.insert("OutCkId", qlonglong(outCk));
    for (l->MoveFirst(); !l->IsEOF(); l->MoveNext()) {
        DocDraftLine x;
        for (const char* k : {"SpId", "DkdMxId", "DkdMxSl", "DkdMxSlOld", "DkdMxPackage", "DkdMxPackageNote", "DkdMxPackageLeftNote",
                              "DkdMxPackageRightNote"})
            x.cells.insert(QString::fromLatin1(k), conv::ToText(l->Value(QString::fromLatin1(k))));
        x.rowState = 0;
        x.cells.insert("RowState", "0");
        d.lines.push_back(x);
    }
    return {d, b};
}

void EditDkd(benchmark::State& state, DbEngine e)
{
    EditDb db(e);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Back and forth between the warehouses 3 and 1, never the to-warehouse 2.
        auto [d, b] = transferEditOf(db.id, ++n % 2 ? 3 : 1);
        state.ResumeTiming();
        if (!SaveEditedDocument(DkdFormRow(), std::move(d), b, pdatSzqcDate, false).saved) state.SkipWithError("the edit failed");
    }
    // The lines left the from-warehouse of the last edit alone.
    const double w1 = GetSpkcSl(1, 1), w3 = GetSpkcSl(1, 3);
    if (std::min(w1, w3) != 998 || std::max(w1, w3) != 1000) state.SkipWithError("the edit moved no stock");
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The edit's bare statements: the document's and the number's locks in one
// statement, the document's counter and warehouses read, the number checked, its
// stored lines read (what it posted), the goods and masters (BareStock), the header
// rewritten at the counter read, the lines renumbered in one UPDATE … FROM (VALUES …),
// and each line's quantity back into the old from-warehouse and out of the new one
// (BareStock; the goods totals stay, so none is written).
class BareEdit {
public:
    explicit BareEdit(qlonglong id)
        : m_id(id), m_sql(GetMainConn()->Db()), m_stockRows(masterReads(dkd().masters), goodsIds(), kLines * 2, kNow),
          m_index(m_sql, QStringLiteral("update TDkdMx set DkdMxIndex=v.column2 from (values "), setbare::RowsForm::Values,
                  {ColType::LongId, ColType::Long}, QStringLiteral(") as v where TDkdMx.DkdMxId=v.column1"), 0, kLines)
    {
        m_locks = SqlXactLocks({QStringLiteral("TDkd:") + conv::NumText(double(id)), BillNumLockKey(QStringLiteral("Dkd"))});
        auto prepared = [&](const QString& sql) {
            auto q = std::make_unique<QSqlQuery>(m_sql);
            q->prepare(sql);
            return q;
        };
        m_stamp = prepared(QStringLiteral("select DkdVer, DkdOutCkId, DkdInCkId from TDkd where DkdId=?"));
        m_check = prepared(QStringLiteral("select count(DkdId) from TDkd where %1 = ? and DkdId <> ?").arg(SqlTrimmedText(QStringLiteral("DkdNum"))));
        m_lines = prepared(QStringLiteral("select DkdMxId, DkdMxSpId, DkdMxSl from TDkdMx where DkdMxDkdId=? order by DkdMxIndex"));
        m_head = prepared(QStringLiteral("UPDATE TDkd SET DkdNum=?,DkdOutCkId=?,DkdInCkId=?,DkdDate=?,DkdYwyid=?,DkdBz=?,DkdJls=?,DkdSlh=?,"
                                         "DkdEDate=?,DkdECzyId=?,DkdEPcNum=?,DkdVer=DkdVer+1 WHERE DkdId=? AND DkdVer=?"));
    }

    // Moves the stored transfer's from-warehouse to `outCk`.
    bool Save(long outCk)
    {
        if (!m_sql.transaction()) return false;
        bool ok = m_locks.isEmpty() || QSqlQuery(m_sql).exec(m_locks);
        m_stamp->bindValue(0, m_id);
        ok = ok && m_stamp->exec() && m_stamp->next();
        const qlonglong ver = ok ? m_stamp->value(0).toLongLong() : 0;
        const long oldOut = ok ? long(m_stamp->value(1).toLongLong()) : 0, in = ok ? long(m_stamp->value(2).toLongLong()) : 0;
        // The number's lock is taken with the document's, above.
        ok = ok && setbare::NumberFree(m_sql, QString(), *m_check, QStringLiteral("DK-1"), m_id);
        m_lines->bindValue(0, m_id);
        ok = ok && m_lines->exec();
        QVariantList index;
        std::vector<std::tuple<long, long, double>> moves;
        int n = 0;
        while (ok && m_lines->next()) {
            const long sp = long(m_lines->value(1).toLongLong());
            const double sl = m_lines->value(2).toDouble();
            index << m_lines->value(0) << ++n;
            moves.emplace_back(sp, oldOut, sl);
            moves.emplace_back(sp, outCk, -sl);
        }
        ok = ok && n == kLines && m_stockRows.LockGoods() && m_stockRows.MastersThere({qlonglong(outCk), qlonglong(in)});
        const QVariantList h{QStringLiteral("DK-1"), qlonglong(outCk), qlonglong(in), kNow, 1, "", kLines, kLines * 2.0, kNow, 1, 1, m_id, ver};
        for (int i = 0; i < h.size(); ++i) m_head->bindValue(i, h[i]);
        ok = ok && m_head->exec() && m_head->numRowsAffected() == 1;
        ok = ok && setbare::Ran([&] { m_index.Run({}, index); }) && m_stockRows.Post(moves);
        return setbare::Finish(m_sql, ok);
    }

private:
    qlonglong m_id;
    QSqlDatabase m_sql;
    setbare::BareStock m_stockRows;
    setbare::RowsStatement m_index;
    QString m_locks;
    std::unique_ptr<QSqlQuery> m_stamp, m_check, m_lines, m_head;
};

void BareEditDkd(benchmark::State& state, DbEngine e)
{
    // Once, before timing: an edit by ours and one by the bare, each on a fresh
    // fixture, leave the same rows.
    QStringList ours;
    {
        EditDb db(e);
        auto [d, b] = transferEditOf(db.id, 3);
        if (!SaveEditedDocument(DkdFormRow(), d, b, pdatSzqcDate, false).saved) state.SkipWithError("our edit failed");
        ours = written(DkdFormRow().Kind());
    }
    EditDb db(e);
    BareEdit bare(qlonglong(db.id));
    if (!bare.Save(3)) state.SkipWithError("the bare edit failed");
    if (const QString d = setbare::FirstDifference(ours, written(DkdFormRow().Kind())); !d.isEmpty())
        state.SkipWithError(("the bare writes otherwise: " + d).toStdString().c_str());
    int n = 0;
    for (auto _ : state)
        // Back and forth between the warehouses 1 and 3, never the to-warehouse 2.
        if (!bare.Save(++n % 2 ? 1 : 3)) state.SkipWithError("the bare edit failed");
    state.SetItemsProcessed(state.iterations() * kLines);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::pair<const char*, const Kind*> kinds[] = {{"Pfthd", &pfthd()}, {"Lsthd", &lsthd()}, {"Dkd", &dkd()}, {"Qtccd", &qtccd()}};
    for (DbEngine e : testsupport::Engines()) {
        const std::string en = testsupport::EngineName(e).toStdString();
        for (const auto& [code, k] : kinds) {
            const std::string c = code;
            benchmark::RegisterBenchmark(("BM_Save" + c + "/" + en).c_str(), SaveNew, e, k)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_Bare" + c + "/" + en).c_str(), BareNew, e, k)->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark(("BM_EditDkd/" + en).c_str(), EditDkd, e)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BareEditDkd/" + en).c_str(), BareEditDkd, e)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    testsupport::DropCreatedDatabases();
    return 0;
}
