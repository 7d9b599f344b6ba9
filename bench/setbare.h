// The bare work of the save benchmarks: the set-based statements a save needs at the
// least, run directly on QtSql, each prepared once before the timed loop with its
// values bound.  A statement over many rows (a multi-row INSERT, an UPDATE … FROM
// (VALUES …), an IN list) is split where the engine's limit on bound values splits
// ours (RowsPerStatement), so both sides send the same number of statements.
// Dump (or TableRows, where the bare's ids are not ours) reads what a save wrote and
// FirstDifference names where two readings part, so that a benchmark can hold its bare
// to the same rows.  Every save benchmark's bare side is built from these.
#pragma once
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "data/roundnum.h"
#include "platform/conv.h"
#include "platform/recordset.h"
#include "records/tabledef.h"
#include "records/writer.h"
#include "rules/prices.h"
#include "documents/engine/docsave.h"
#include <benchmark/benchmark.h>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace setbare {

inline DbEngine EngineOf(const QSqlDatabase& db)
{
    return db.driverName() == QStringLiteral("QPSQL") ? DbEngine::PostgreSQL : DbEngine::SQLite;
}

inline void Bind(QSqlQuery& q, int& at, const QVariantList& values)
{
    for (const QVariant& v : values) q.bindValue(at++, v);
}

inline void Exec(QSqlQuery& q)
{
    if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString() + " in " + q.lastQuery().left(200).toStdString());
}

// One statement of fixed text.
class Statement {
public:
    Statement(const QSqlDatabase& db, const QString& sql) : m_q(db)
    {
        if (!m_q.prepare(sql)) throw std::runtime_error(m_q.lastError().text().toStdString() + " in " + sql.left(200).toStdString());
    }
    QSqlQuery& Run(const QVariantList& values = {})
    {
        int at = 0;
        Bind(m_q, at, values);
        Exec(m_q);
        return m_q;
    }
    int Rows() const { return m_q.numRowsAffected(); }
    QSqlQuery& Query() { return m_q; }

private:
    QSqlQuery m_q;
};

// How the rows of a RowsStatement are written: "(?,…),(?,…)" (an INSERT's), a VALUES
// list as ours writes it (ValuesRowsSql: typed on PostgreSQL), or "?,?,…" (an IN list
// of one value a row).
enum class RowsForm { Groups, Values, Marks };

// head + the rows + tail, the rows `types.size()` values each, beside `fixed` values
// bound before and after them.  Each statement size that `total` rows need is prepared
// at construction.
class RowsStatement {
public:
    RowsStatement(const QSqlDatabase& db, QString head, RowsForm form, std::vector<ColType> types, QString tail, size_t fixed,
                  size_t total)
        : m_db(db), m_head(std::move(head)), m_tail(std::move(tail)), m_form(form), m_types(std::move(types)),
          m_per(RowsPerStatement(EngineOf(db), m_types.size(), fixed))
    {
        for (size_t at = 0; at < total; at += m_per) query(std::min(m_per, total - at));
    }
    size_t Width() const { return m_types.size(); }
    // Runs over `values` (row after row), `before` and `after` bound in every slice;
    // `onRow` is called with the query on each row a slice answers.
    template <typename OnRow>
    void Run(const QVariantList& before, const QVariantList& values, const QVariantList& after, OnRow onRow)
    {
        const size_t width = m_types.size(), rows = size_t(values.size()) / width;
        for (size_t at = 0; at < rows; at += m_per) {
            const size_t n = std::min(m_per, rows - at);
            QSqlQuery& q = query(n);
            int k = 0;
            Bind(q, k, before);
            for (size_t i = at * width; i < (at + n) * width; ++i) q.bindValue(k++, values[qsizetype(i)]);
            Bind(q, k, after);
            Exec(q);
            while (q.isSelect() && q.next()) onRow(q);
        }
    }
    void Run(const QVariantList& before, const QVariantList& values, const QVariantList& after = {})
    {
        Run(before, values, after, [](QSqlQuery&) {});
    }

private:
    QSqlQuery& query(size_t n)
    {
        std::unique_ptr<QSqlQuery>& q = m_byRows[n];
        if (q) return *q;
        QString rows;
        const QString group = QStringLiteral("(?") + QStringLiteral(",?").repeated(qsizetype(m_types.size()) - 1) + u')';
        switch (m_form) {
        case RowsForm::Groups: rows = group + (QStringLiteral(",") + group).repeated(qsizetype(n) - 1); break;
        case RowsForm::Values: rows = ValuesRowsSql(m_types, n, EngineOf(m_db)); break;
        case RowsForm::Marks: rows = QStringLiteral("?") + QStringLiteral(",?").repeated(qsizetype(n) - 1); break;
        }
        q = std::make_unique<QSqlQuery>(m_db);
        const QString sql = m_head + rows + m_tail;
        if (!q->prepare(sql)) throw std::runtime_error(q->lastError().text().toStdString() + " in " + sql.left(200).toStdString());
        return *q;
    }
    QSqlDatabase m_db;
    QString m_head, m_tail;
    RowsForm m_form;
    std::vector<ColType> m_types;
    size_t m_per;
    std::map<size_t, std::unique_ptr<QSqlQuery>> m_byRows;
};

// The "?,?,…" of n values.
inline QString Marks(int n) { return QStringLiteral("?") + QStringLiteral(",?").repeated(n - 1); }

// Every row of `tables`, ordered by their first column, as text lines (each table's
// name, then its rows): what a save leaves, without the times of its stamps (…NDate,
// …EDate), which no two saves share.
inline QStringList Dump(const QSqlDatabase& db, const QStringList& tables)
{
    QStringList out;
    for (const QString& t : tables) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("select * from ") + t + QStringLiteral(" order by 1")))
            throw std::runtime_error(q.lastError().text().toStdString());
        const QSqlRecord r = q.record();
        std::vector<int> kept;
        for (int c = 0; c < r.count(); ++c) {
            const QString name = r.fieldName(c).toLower();
            if (!name.endsWith(QStringLiteral("ndate")) && !name.endsWith(QStringLiteral("edate"))) kept.push_back(c);
        }
        out << t;
        while (q.next()) {
            QString row;
            for (int c : kept) row += r.fieldName(c) + u'=' + q.value(c).toString() + u';';
            out << row;
        }
    }
    return out;
}

// The rows of `table` in the main database as texts, ordered by `orderBy`, without the
// columns no two saves share: the table's id, the audit block's sequence and times,
// and `skip` (the link to a header, a time the save stamps).  For the benchmarks whose
// bare gives its rows other ids than ours.
inline QStringList TableRows(const QString& table, const QString& orderBy, const QStringList& skip = {})
{
    const TableDef* def = FindMainTable(table);
    QStringList cols;
    for (size_t i = 1; def && i < def->columns.size(); ++i) {
        const QString& c = def->columns[i].name;
        if (c.endsWith(QLatin1String("IdGene"), Qt::CaseInsensitive) || c.endsWith(QLatin1String("NDate"), Qt::CaseInsensitive) ||
            c.endsWith(QLatin1String("EDate"), Qt::CaseInsensitive) || skip.contains(c, Qt::CaseInsensitive))
            continue;
        cols << c;
    }
    QStringList out;
    QSqlQuery q(GetMainConn()->Db());
    if (!q.exec(QStringLiteral("select ") + cols.join(u',') + QStringLiteral(" from ") + table + QStringLiteral(" order by ") + orderBy))
        return {QStringLiteral("(not read)")};
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < cols.size(); ++i) row << cols[i] + u'=' + conv::ToText(q.value(i));
        out << row.join(u' ');
    }
    return out;
}

// The first line where two readings of the same tables (Dump, TableRows) differ, both
// sides, for the benchmark's error; empty when none.  A reading that failed or found
// nothing differs from everything.
inline QString FirstDifference(const QStringList& ours, const QStringList& bare)
{
    if (ours.isEmpty() || ours.contains(QStringLiteral("(not read)")) || bare.contains(QStringLiteral("(not read)")))
        return QStringLiteral("the tables were not read");
    for (qsizetype i = 0; i < std::max(ours.size(), bare.size()); ++i)
        if (ours.value(i) != bare.value(i))
            return QStringLiteral("the bare writes other rows than ours: ours ") + ours.value(i).left(600) + QStringLiteral(" / bare ") +
                   bare.value(i).left(600);
    return {};
}

} // namespace setbare

namespace setbare {

// The goods rows of a save read (on PostgreSQL locked) in ascending id order, slice
// after slice: each goods item's cost price, by id.
class GoodsLock {
public:
    GoodsLock(const QSqlDatabase& db, size_t goods)
        : m_st(db, QStringLiteral("SELECT SpId, SpCbj FROM TSp WHERE SpId IN ("), RowsForm::Marks, {ColType::ShortId},
               QStringLiteral(") ORDER BY SpId") + SqlForUpdate(), 0, goods)
    {
    }
    std::map<long, double> Run(std::vector<long> ids)
    {
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        QVariantList v;
        for (long id : ids) v << qlonglong(id);
        std::map<long, double> cbj;
        m_st.Run({}, v, {}, [&](QSqlQuery& q) { cbj[long(q.value(0).toLongLong())] = q.value(1).toDouble(); });
        if (cbj.size() != ids.size()) throw std::runtime_error("a goods row is missing");
        return cbj;
    }

private:
    RowsStatement m_st;
};

// The stock of a save's lines: the quantities summed per goods and warehouse and added
// to their stock rows in one UPDATE … FROM (VALUES …) that hands the new sums back, the
// goods' stock summed over their rows in one read and their totals written in one
// UPDATE … FROM (VALUES …), the amount rounded as every stored one.  The fixtures give
// every goods item its stock row already, so no row is inserted.
class StockPost {
public:
    StockPost(const QSqlDatabase& db, size_t goods)
        : m_add(db, QStringLiteral("UPDATE TSpkc SET SpkcSl=SpkcSl+v.column3, SpkcEDate=?, SpkcECzyId=?, SpkcEPcNum=? FROM (VALUES "),
                RowsForm::Values, {ColType::ShortId, ColType::ShortId, ColType::Double, ColType::Double},
                QStringLiteral(") AS v WHERE TSpkc.SpkcSpId=v.column1 AND TSpkc.SpkcCkId=v.column2 AND ABS(TSpkc.SpkcSl)<=v.column4 "
                               "RETURNING SpkcSpId, SpkcCkId, SpkcSl"),
                3, goods),
          m_sums(db, QStringLiteral("SELECT SpkcSpId, SUM(SpkcSl) FROM TSpkc WHERE SpkcSpId IN ("), RowsForm::Marks, {ColType::ShortId},
                 QStringLiteral(") GROUP BY SpkcSpId"), 0, goods),
          m_totals(db, QStringLiteral("UPDATE TSp SET SpKc=v.column2, SpJe=v.column3 FROM (VALUES "), RowsForm::Values,
                   {ColType::ShortId, ColType::Double, ColType::Double},
                   QStringLiteral(") AS v WHERE TSp.SpId=v.column1 AND (TSp.SpKc IS NULL OR TSp.SpJe IS NULL OR TSp.SpKc<>v.column2 OR "
                                  "TSp.SpJe<>v.column3)"),
                   0, goods)
    {
    }
    // `lines`: (goods, warehouse, quantity); `cbj`: the locked goods' cost prices.
    void Run(const std::vector<std::tuple<long, long, double>>& lines, const std::map<long, double>& cbj, const QVariantList& stamp)
    {
        std::map<std::pair<long, long>, double> merged;
        for (const auto& [sp, ck, qty] : lines) {
            double& q = merged[{sp, ck}];
            q = RoundNum(q + qty);
        }
        QVariantList add, goods;
        for (const auto& [key, qty] : merged) {
            add << qlonglong(key.first) << qlonglong(key.second) << qty << std::numeric_limits<double>::max() - std::fabs(qty);
            if (goods.isEmpty() || goods.back().toLongLong() != key.first) goods << qlonglong(key.first);
        }
        size_t added = 0;
        m_add.Run(stamp, add, {}, [&](QSqlQuery& q) {
            ++added;
            if (RoundNum(q.value(2).toDouble()) != q.value(2).toDouble()) throw std::runtime_error("a stock sum needs rounding");
        });
        if (added != merged.size()) throw std::runtime_error("a stock row is missing");
        std::map<long, double> sums;
        m_sums.Run({}, goods, {}, [&](QSqlQuery& q) { sums[long(q.value(0).toLongLong())] = q.value(1).toDouble(); });
        QVariantList totals;
        for (const QVariant& g : goods) {
            const long sp = long(g.toLongLong());
            const double kc = RoundNum(sums[sp]);
            totals << g << kc << RoundNum(cbj.at(sp) * kc);
        }
        m_totals.Run({}, totals);
    }

private:
    RowsStatement m_add, m_sums, m_totals;
};

// A partner's remembered prices rewritten as ours rewrites them: each goods item's
// first row of the partner in one UPDATE … FROM (VALUES …) that names the goods it
// found (the fixtures keep a row of every goods item, so none is added).
class PartnerPrices {
public:
    PartnerPrices(const QSqlDatabase& db, bool customers, size_t goods)
        : m_st(db,
               customers ? QStringLiteral("update TKhSp set KhSpDj=v.column2,KhSpEDate=?,KhSpECzyId=?,KhSpEPcNum=? from (values ")
                         : QStringLiteral("update TGysSp set GysSpDj=v.column2,GysSpEDate=?,GysSpECzyId=?,GysSpEPcNum=? from (values "),
               RowsForm::Values, {ColType::ShortId, ColType::Double},
               customers ? QStringLiteral(") as v where TKhSp.KhSpId = (select min(x.KhSpId) from TKhSp x where x.KhSpKhId=? and "
                                          "x.KhSpSpId=v.column1) returning KhSpSpId")
                         : QStringLiteral(") as v where TGysSp.GysSpId = (select min(x.GysSpId) from TGysSp x where x.GysSpGysId=? and "
                                          "x.GysSpSpId=v.column1) returning GysSpSpId"),
               4, goods)
    {
    }
    // `prices`: goods and price, row after row.
    void Run(const QVariantList& stamp, const QVariantList& prices, long partner)
    {
        size_t found = 0;
        m_st.Run(stamp, prices, {qlonglong(partner)}, [&](QSqlQuery&) { ++found; });
        if (found != size_t(prices.size()) / 2) throw std::runtime_error("a remembered price is missing");
    }

private:
    RowsStatement m_st;
};

// The prices of a customer given to the other customers of its category: their rows of
// the goods rewritten where the price differs, and the customers of the category that
// lack a row of a goods item read (the fixtures leave none lacking).  One statement of
// each per slice, as ours.
class CategoryPrices {
public:
    CategoryPrices(const QSqlDatabase& db, size_t goods)
        : m_others(db, QStringLiteral("update TKhSp set KhSpDj=v.column2, KhSpEDate=?, KhSpECzyId=?, KhSpEPcNum=? from (values "),
                   RowsForm::Values, {ColType::ShortId, ColType::Double},
                   QStringLiteral(") as v where TKhSp.KhSpSpId=v.column1 and TKhSp.KhSpKhId<>? and TKhSp.KhSpKhId in "
                                  "(select KhId from TKh where KhKhlbId=?) and (TKhSp.KhSpDj is null or TKhSp.KhSpDj<>v.column2)"),
                   5, goods),
          m_lacking(db, QStringLiteral("select TKh.KhId, v.column1, v.column2 from TKh, (values "), RowsForm::Values,
                    {ColType::ShortId, ColType::Long},
                    QStringLiteral(") as v where TKh.KhKhlbId=? and TKh.KhId<>? and not exists (select 1 from TKhSp "
                                   "where TKhSp.KhSpKhId = TKh.KhId and TKhSp.KhSpSpId=v.column1) order by v.column2, TKh.KhId"),
                    5, goods)
    {
    }
    void Run(const QVariantList& stamp, const QVariantList& prices, long customer, const QVariant& category)
    {
        m_others.Run(stamp, prices, {qlonglong(customer), category});
        QVariantList goods;
        for (qsizetype i = 0; i < prices.size(); i += 2) goods << prices[i] << qlonglong(i / 2);
        size_t lacking = 0;
        m_lacking.Run({}, goods, {category, qlonglong(customer)}, [&](QSqlQuery&) { ++lacking; });
        if (lacking) throw std::runtime_error("a customer of the category lacks a price");
    }

private:
    RowsStatement m_others, m_lacking;
};

} // namespace setbare

namespace setbare {

// What every save of a document with lines begins with: the number checked under the
// kind's lock, the goods of its lines locked, the sequences and the masters read in one
// statement (`reads`), the header inserted, the lines inserted in one statement.
class DocInserts {
public:
    // `stem`: "Cgjhd"; `headColumns`/`lineColumns`: the columns after the id, in our
    // writers' order, the audit columns last.
    DocInserts(const QSqlDatabase& db, const QString& stem, const QString& reads, const QStringList& headColumns,
               const QStringList& lineColumns, size_t lines)
        : m_check(db, QStringLiteral("select count(%1Id) from T%1 where %2 = ? and %1Id <> ?").arg(stem, SqlTrimmedText(stem + QStringLiteral("Num")))),
          m_reads(db, reads),
          m_head(db, QStringLiteral("INSERT INTO T%1 (%1Id,").arg(stem) + headColumns.join(u',') + QStringLiteral(") VALUES (") +
                         Marks(int(headColumns.size()) + 1) + u')'),
          m_lines(db, QStringLiteral("INSERT INTO T%1Mx (%1MxId,").arg(stem) + lineColumns.join(u',') + QStringLiteral(") VALUES "),
                  RowsForm::Groups, std::vector<ColType>(size_t(lineColumns.size()) + 1, ColType::Double), QString(), 0, lines),
          m_goods(db, lines)
    {
        if (const QString lock = SqlXactLock(QStringLiteral("BillNum_T") + stem); !lock.isEmpty()) {
            m_lock = std::make_unique<Statement>(db, lock);
        }
    }
    // The lock, the number check and the goods lock; the reads' answer.
    QSqlQuery& Begin(const QString& num, const std::vector<long>& goods, std::map<long, double>& cbj, const QVariantList& readValues)
    {
        if (m_lock) m_lock->Run();
        QSqlQuery& c = m_check.Run({num, 0});
        if (!c.next() || c.value(0).toLongLong() != 0) throw std::runtime_error("the number is taken");
        cbj = m_goods.Run(goods);
        QSqlQuery& r = m_reads.Run(readValues);
        if (!r.next()) throw std::runtime_error("the reads gave no row");
        return r;
    }
    void Head(const QVariantList& values) { m_head.Run(values); }
    void Lines(const QVariantList& values) { m_lines.Run({}, values); }

private:
    std::unique_ptr<Statement> m_lock;
    Statement m_check, m_reads, m_head;
    RowsStatement m_lines;
    GoodsLock m_goods;
};

// The next sequence after a stored largest one (none: 1).
inline double NextGene(const QVariant& largest) { return largest.isNull() ? 1 : largest.toDouble() + 1; }

// What a sale to a customer reads in one statement after its number and goods: the
// largest sequences of the document, its lines, the stock rows and the customer's
// prices of this workstation, whether the customer and the warehouse are there, the
// customer's flag to remember prices and its category's (KhCategoryReads).  Bound:
// the workstation four times, then the customer, the warehouse and the customer again
// for each read that names them.
inline QString SaleReads(const QString& stem)
{
    return QStringLiteral("SELECT (SELECT MAX(%1IdGene) FROM T%1 WHERE %1NPcNum=?),(SELECT MAX(%1MxIdGene) FROM T%1Mx "
                          "WHERE %1MxNPcNum=?),(SELECT MAX(SpkcIdGene) FROM TSpkc WHERE SpkcNPcNum=?),(SELECT MAX(KhSpIdGene) FROM "
                          "TKhSp WHERE KhSpNPcNum=?),(SELECT COUNT(*) FROM TKh WHERE KhId=?),(SELECT COUNT(*) FROM TCk WHERE CkId=?),"
                          "(SELECT KhAutoUpdateKhSpDj FROM TKh WHERE KhId=?),")
               .arg(stem) +
           KhCategoryReads().join(u',');
}

// The answer of SaleReads: the next sequences, whether to remember the prices, the
// category and whether it shares them; throws when a master or the category is missing.
struct SaleRead {
    double gene = 0, lineGene = 0;
    bool remember = false, shares = false;
    QVariant category;
    explicit SaleRead(const QSqlQuery& r)
    {
        gene = NextGene(r.value(0));
        lineGene = NextGene(r.value(1));
        if (r.value(4).toLongLong() == 0 || r.value(5).toLongLong() == 0) throw std::runtime_error("a master is missing");
        remember = r.value(6).toInt() != 0;
        if (r.value(7).toLongLong() == 0 || r.value(8).isNull() || r.value(9).toLongLong() == 0) throw std::runtime_error("no category");
        category = r.value(8);
        shares = r.value(10).toInt() != 0;
    }
};

// The audit values of a row our writers insert: both dates, both operators, both
// workstations and the sequence.
inline QVariantList InsertStamp(const QString& now, double gene)
{
    return {now, now, pdblCurrentCzyId, pdblCurrentCzyId, qlonglong(plngPcNum), qlonglong(plngPcNum), gene};
}

inline QString Now() { return WriterClock().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

} // namespace setbare

namespace setbare {

// Goods 1 … n, one a line.
inline std::vector<long> Goods(int n)
{
    std::vector<long> goods;
    for (long i = 1; i <= n; ++i) goods.push_back(i);
    return goods;
}
inline QVariantList pcNums(int n)
{
    QVariantList v;
    for (int i = 0; i < n; ++i) v << qlonglong(plngPcNum);
    return v;
}
// The stock n lines post: `qty` of each of goods 1 … n into warehouse `ck`.
inline std::vector<std::tuple<long, long, double>> Stock(int n, long ck, double qty)
{
    std::vector<std::tuple<long, long, double>> out;
    for (long i = 1; i <= n; ++i) out.emplace_back(i, ck, qty);
    return out;
}
// Goods 1 … n at `price`, row after row.
inline QVariantList Prices(int n, double price)
{
    QVariantList v;
    for (int i = 1; i <= n; ++i) v << i << price;
    return v;
}
// The columns `names` of `stem` and then its audit columns, as our writers insert them.
inline QStringList columns(const QString& stem, const QStringList& names)
{
    static const QStringList audit{"NDate", "EDate", "NCzyId", "ECzyId", "NPcNum", "EPcNum", "IdGene"};
    QStringList out;
    for (const QString& n : names + audit) out << stem + n;
    return out;
}

// Runs the bare's first save once on a fixture and ours of `draft` (the same document)
// once on another, and tells whether both left the same rows in `tables`; skips the
// benchmark if not.
template <typename Fixture, typename Bare>
bool SameAsOurs(benchmark::State& state, DbEngine e, const DocFormRow& row, const DocDraft& draft, const QString& num,
                const QStringList& tables)
{
    QStringList ours, bare;
    {
        Fixture db(e);
        if (!SaveNewDocument(row, draft, true).saved) {
            state.SkipWithError("our save failed");
            return false;
        }
        ours = Dump(GetMainConn()->Db(), tables);
    }
    try {
        Fixture db(e);
        Bare b(GetMainConn()->Db());
        b.Save(num, 1);
        bare = Dump(GetMainConn()->Db(), tables);
    } catch (const std::exception& x) {
        state.SkipWithError(x.what());
        return false;
    }
    if (ours != bare) {
        state.SkipWithError(FirstDifference(ours, bare).toStdString().c_str());
        return false;
    }
    return true;
}

// Times the bare's saves over a fixture, the n-th under the number "B-n".
template <typename Fixture, typename Bare>
void TimeBare(benchmark::State& state, DbEngine e, int lines)
{
    Fixture db(e);
    try {
        Bare b(GetMainConn()->Db());
        int n = 0;
        for (auto _ : state) {
            ++n;
            b.Save(QStringLiteral("B-%1").arg(n), n);
        }
    } catch (const std::exception& x) {
        state.SkipWithError(x.what());
    }
    state.SetItemsProcessed(state.iterations() * lines);
}

} // namespace setbare

namespace setbare {

// Runs `step`: false when a statement of it failed, for the bares that go on and tell
// at the end whether every statement ran.
template <typename Step>
bool Ran(Step step)
{
    try {
        step();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The stock statements of the bare saves that take each goods item's stored stock as
// their base (where StockPost sums the stock rows again): the goods read and locked in
// one statement in ascending id order (their cost and stock), the masters read again
// in one, each pair's stock added to in one UPDATE … FROM (VALUES …) (the lines summed
// per goods and warehouse first; the fixtures have every stock row, so none is
// inserted) and the goods totals in one more, for the goods whose stock moved.  Each
// step answers false when a statement fails.
class BareStock {
public:
    // `masters`: the table and id column of each master read again; `goods`: the
    // goods the save names, in ascending order; `pairs`: the stock rows it adds to.
    BareStock(const std::vector<std::pair<QString, QString>>& masters, std::vector<qlonglong> goods, size_t pairs, QString now)
        : m_ids(std::move(goods)), m_now(std::move(now)),
          m_goods(GetMainConn()->Db(), QStringLiteral("select SpId, SpCbj, SpKc from TSp where SpId in ("), RowsForm::Marks,
                  {ColType::ShortId}, QStringLiteral(") order by SpId") + SqlForUpdate(), 0, m_ids.size()),
          m_masters(GetMainConn()->Db(), mastersSql(masters)),
          m_stock(GetMainConn()->Db(),
                  QStringLiteral("UPDATE TSpkc SET SpkcSl=SpkcSl+v.column3, SpkcEDate=?, SpkcECzyId=?, SpkcEPcNum=? FROM (VALUES "),
                  RowsForm::Values, {ColType::ShortId, ColType::ShortId, ColType::Double},
                  QStringLiteral(") AS v WHERE TSpkc.SpkcSpId=v.column1 AND TSpkc.SpkcCkId=v.column2 RETURNING SpkcSpId"), 3, pairs),
          m_totals(GetMainConn()->Db(), QStringLiteral("UPDATE TSp SET SpKc=v.column2, SpJe=v.column3 FROM (VALUES "), RowsForm::Values,
                   {ColType::ShortId, ColType::Double, ColType::Double}, QStringLiteral(") AS v WHERE TSp.SpId=v.column1"), 0, m_ids.size())
    {
    }

    // Reads and locks the goods; false unless every one is there.
    bool LockGoods()
    {
        m_stored.clear();
        QVariantList ids;
        for (qlonglong id : m_ids) ids << id;
        return Ran([&] {
                   m_goods.Run({}, ids, {}, [&](QSqlQuery& q) {
                       m_stored[q.value(0).toLongLong()] = {q.value(1).toDouble(), q.value(2).toDouble()};
                   });
               }) &&
               m_stored.size() == m_ids.size();
    }
    // Reads the masters `ids` again; false unless every one is there.
    bool MastersThere(const QVariantList& ids)
    {
        if (!Ran([&] { m_masters.Run(ids); })) return false;
        QSqlQuery& q = m_masters.Query();
        if (!q.next()) return false;
        for (int i = 0; i < ids.size(); ++i)
            if (q.value(i).toLongLong() == 0) return false;
        return true;
    }
    // Adds `moves` (goods, warehouse, quantity; each pair once) to the stock rows and
    // writes the totals of the goods whose stock moved.
    bool Post(const std::vector<std::tuple<long, long, double>>& moves)
    {
        QVariantList v;
        v.reserve(qsizetype(moves.size() * 3));
        std::map<long, double> moved;
        for (const auto& [sp, ck, sl] : moves) {
            v << qlonglong(sp) << qlonglong(ck) << sl;
            moved[sp] += sl;
        }
        size_t added = 0;
        if (!Ran([&] { m_stock.Run({m_now, 1, 1}, v, {}, [&](QSqlQuery&) { ++added; }); }) || added != moves.size()) return false;
        QVariantList t;
        for (const auto& [sp, sl] : moved) {
            if (sl == 0) continue;
            const auto& [cbj, kc] = m_stored[sp];
            const double total = RoundNum(kc + sl);
            t << qlonglong(sp) << total << RoundNum(cbj * total);
        }
        return Ran([&] { m_totals.Run({}, t); });
    }

private:
    static QString mastersSql(const std::vector<std::pair<QString, QString>>& masters)
    {
        QStringList reads;
        for (const auto& [table, id] : masters) reads << QStringLiteral("(select count(*) from %1 where %2=?)").arg(table, id);
        return QStringLiteral("select ") + reads.join(u',');
    }
    std::vector<qlonglong> m_ids;
    QString m_now;
    std::map<qlonglong, std::pair<double, double>> m_stored;  // cost and stock by goods
    RowsStatement m_goods;
    Statement m_masters;
    RowsStatement m_stock, m_totals;
};

// Takes the number's lock (`lock`, empty on SQLite) and runs `check` (a count of the
// other documents with the number) for `num`, the document's own id `self` beside it;
// true when the number is free.
inline bool NumberFree(QSqlDatabase db, const QString& lock, QSqlQuery& check, const QString& num, const QVariant& self)
{
    if (!lock.isEmpty() && !QSqlQuery(db).exec(lock)) return false;
    check.bindValue(0, num);
    check.bindValue(1, self);
    return check.exec() && check.next() && check.value(0).toLongLong() == 0;
}

// Ends a bare save's transaction: committed when every step went well, else rolled back.
inline bool Finish(QSqlDatabase db, bool ok)
{
    if (!ok) {
        db.rollback();
        return false;
    }
    return db.commit();
}

} // namespace setbare
