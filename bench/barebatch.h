// What the bare side of a save benchmark needs to run set-based statements straight
// on QtSql as a set-based save runs them, and to show that it writes what our save
// writes.
#pragma once
#include "data/dal.h"
#include "data/dialect.h"
#include "data/roundnum.h"
#include "platform/conv.h"
#include "platform/recordset.h"
#include "records/tabledef.h"
#include "records/writer.h"
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace barebatch {

// One statement over many rows: `head`, the rows of `types.size()` values each, then
// `tail`, with `fixed` values bound before the rows.  Split only where the engine's
// limit on bound values says (RowsPerStatement, as our saves split); the statement of
// each slice size prepared once, when the batch is made for its usual row count.
// `valuesList`: the rows are an UPDATE … FROM (VALUES …) list, whose first row is cast
// to the column types on PostgreSQL (ValuesRowsSql); else the plain groups of an INSERT.
class Batch {
public:
    Batch(QSqlDatabase db, DbEngine engine, QString head, std::vector<ColType> types, QString tail, size_t fixed, size_t rows,
          bool valuesList)
        : m_db(db), m_engine(engine), m_head(std::move(head)), m_types(std::move(types)), m_tail(std::move(tail)), m_fixed(fixed),
          m_values(valuesList)
    {
        m_per = RowsPerStatement(engine, m_types.size(), fixed);
        if (rows >= m_per) query(m_per);
        if (rows % m_per) query(rows % m_per);
    }
    size_t Width() const { return m_types.size(); }
    // Runs the batch over `values` (row after row) with `fixed` first in each statement;
    // `each` reads what a statement hands back.  False when a statement fails.
    bool Run(const QVariantList& fixed, const QVariantList& values, const std::function<void(QSqlQuery&)>& each = {})
    {
        const size_t w = m_types.size(), rows = size_t(values.size()) / w;
        for (size_t at = 0; at < rows; at += m_per) {
            const size_t n = std::min(m_per, rows - at);
            QSqlQuery& q = query(n);
            int k = 0;
            for (const QVariant& v : fixed) q.bindValue(k++, v);
            for (size_t i = at * w; i < (at + n) * w; ++i) q.bindValue(k++, values[qsizetype(i)]);
            if (!q.exec()) return false;
            if (each) each(q);
        }
        return true;
    }

private:
    QSqlQuery& query(size_t n)
    {
        auto& q = m_prepared[n];
        if (!q) {
            QString rows;
            if (m_values) {
                rows = ValuesRowsSql(m_types, n, m_engine);
            } else {
                const QString group = QStringLiteral("(?") + QStringLiteral(",?").repeated(qsizetype(m_types.size()) - 1) + u')';
                for (size_t i = 0; i < n; ++i) rows += (i ? QStringLiteral(",") : QString()) + group;
            }
            q = std::make_unique<QSqlQuery>(m_db);
            q->prepare(m_head + rows + m_tail);
        }
        return *q;
    }
    QSqlDatabase m_db;
    DbEngine m_engine;
    QString m_head;
    std::vector<ColType> m_types;
    QString m_tail;
    size_t m_fixed = 0, m_per = 1;
    bool m_values = false;
    std::map<size_t, std::unique_ptr<QSqlQuery>> m_prepared;
};

// The statements every bare save that posts stock shares: the goods read and locked in
// one statement in ascending id order (their cost and stock), the masters read again
// in one, each pair's stock added to in one UPDATE … FROM (VALUES …) (the lines summed
// per goods and warehouse first; the fixtures have every stock row, so none is
// inserted) and the goods totals in one more, for the goods whose stock moved.  Each
// split only at the engine's limit on bound values, as our saves split them.
class BareStock {
public:
    // `masters`: the table and id column of each master read again; `goods`: the
    // goods the save names, in ascending order; `pairs`: the stock rows it adds to.
    BareStock(DbEngine e, const std::vector<std::pair<QString, QString>>& masters, std::vector<qlonglong> goods, size_t pairs, QString now)
        : m_sql(GetMainConn()->Db()), m_ids(std::move(goods)), m_now(std::move(now)),
          m_stock(m_sql, e,
                  QStringLiteral("UPDATE TSpkc SET SpkcSl=SpkcSl+v.column3, SpkcEDate=?, SpkcECzyId=?, SpkcEPcNum=? FROM (VALUES "),
                  {ColType::ShortId, ColType::ShortId, ColType::Double},
                  QStringLiteral(") AS v WHERE TSpkc.SpkcSpId=v.column1 AND TSpkc.SpkcCkId=v.column2 RETURNING SpkcSpId"), 3, pairs, true),
          m_totals(m_sql, e, QStringLiteral("UPDATE TSp SET SpKc=v.column2, SpJe=v.column3 FROM (VALUES "),
                   {ColType::ShortId, ColType::Double, ColType::Double}, QStringLiteral(") AS v WHERE TSp.SpId=v.column1"), 0, m_ids.size(),
                   true)
    {
        m_perRead = RowsPerStatement(e, 1);
        for (size_t at = 0; at < m_ids.size(); at += m_perRead) {
            const size_t n = std::min(m_perRead, m_ids.size() - at);
            auto& q = m_goods[n];
            if (q) continue;
            q = std::make_unique<QSqlQuery>(m_sql);
            q->prepare(QStringLiteral("select SpId, SpCbj, SpKc from TSp where SpId in (?") + QStringLiteral(",?").repeated(qsizetype(n) - 1) +
                       QStringLiteral(") order by SpId") + SqlForUpdate());
        }
        QStringList reads;
        for (const auto& [table, id] : masters) reads << QStringLiteral("(select count(*) from %1 where %2=?)").arg(table, id);
        m_masters = std::make_unique<QSqlQuery>(m_sql);
        m_masters->prepare(QStringLiteral("select ") + reads.join(u','));
    }

    // Reads and locks the goods; false unless every one is there.
    bool LockGoods()
    {
        m_stored.clear();
        for (size_t at = 0; at < m_ids.size(); at += m_perRead) {
            const size_t n = std::min(m_perRead, m_ids.size() - at);
            QSqlQuery& q = *m_goods[n];
            for (size_t i = 0; i < n; ++i) q.bindValue(int(i), m_ids[at + i]);
            if (!q.exec()) return false;
            while (q.next()) m_stored[q.value(0).toLongLong()] = {q.value(1).toDouble(), q.value(2).toDouble()};
        }
        return m_stored.size() == m_ids.size();
    }
    // Reads the masters `ids` again; false unless every one is there.
    bool MastersThere(const QVariantList& ids)
    {
        for (int i = 0; i < ids.size(); ++i) m_masters->bindValue(i, ids[i]);
        if (!m_masters->exec() || !m_masters->next()) return false;
        for (int i = 0; i < ids.size(); ++i)
            if (m_masters->value(i).toLongLong() == 0) return false;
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
        if (!m_stock.Run({m_now, 1, 1}, v, [&](QSqlQuery& q) {
                while (q.next()) ++added;
            }))
            return false;
        if (added != moves.size()) return false;
        QVariantList t;
        for (const auto& [sp, sl] : moved) {
            if (sl == 0) continue;
            const auto& [cbj, kc] = m_stored[sp];
            const double total = RoundNum(kc + sl);
            t << qlonglong(sp) << total << RoundNum(cbj * total);
        }
        return m_totals.Run({}, t);
    }

private:
    QSqlDatabase m_sql;
    std::vector<qlonglong> m_ids;
    QString m_now;
    size_t m_perRead = 1;
    std::map<size_t, std::unique_ptr<QSqlQuery>> m_goods;
    std::unique_ptr<QSqlQuery> m_masters;
    std::map<qlonglong, std::pair<double, double>> m_stored;  // cost and stock by goods
    Batch m_stock, m_totals;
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

// The rows of `table` in the main database as texts, ordered by `orderBy`, without the
// columns no two saves share: the table's id, the audit block's sequence and times,
// and `skip` (the link to a header, a time the save stamps).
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

// The first row where two readings of the same tables differ, empty when none; a
// reading that failed or found nothing differs from everything.
inline QString FirstDifference(const QStringList& ours, const QStringList& bare)
{
    if (ours.isEmpty() || ours.contains(QStringLiteral("(not read)")) || bare.contains(QStringLiteral("(not read)")))
        return QStringLiteral("the tables were not read");
    for (qsizetype i = 0; i < std::max(ours.size(), bare.size()); ++i) {
        const QString a = ours.value(i), b = bare.value(i);
        if (a != b) return QStringLiteral("ours: ") + a + QStringLiteral(" / bare: ") + b;
    }
    return {};
}

} // namespace barebatch
