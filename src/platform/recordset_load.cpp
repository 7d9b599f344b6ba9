// A query's rows made into a record set: the snapshot read from either engine's
// result, with the table it came from (to which its changes are written back), the
// texts shared between rows that repeat them and the SQLite columns that hold
// date-times.  Kept apart from the statements (recordset_connection.cpp): the one
// place a result becomes rows, where the reading of a large list spends its time.
#include "recordset.h"
#include "recordset_p.h"
#include "pgwire.h"
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstring>
#include <new>

namespace {
// The table a query reads from: the name after the first FROM of the statement
// itself, not one inside brackets (a sub-query in the column list, EXTRACT(... FROM
// ...)) or inside a quoted text.
QString sourceTable(const QString& sql)
{
    int depth = 0;
    const int n = sql.size();
    auto identChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            int j = i + 1;
            while (j < n && sql[j] != c) ++j;
            i = j;
            continue;
        }
        if (c == u'(') { ++depth; continue; }
        if (c == u')') { if (depth > 0) --depth; continue; }
        if (depth != 0 || (c != u'f' && c != u'F')) continue;
        if (i > 0 && identChar(sql[i - 1])) continue;
        if (sql.mid(i, 4).compare(QStringLiteral("from"), Qt::CaseInsensitive) != 0) continue;
        if (i + 4 < n && identChar(sql[i + 4])) continue;
        int j = i + 4;
        while (j < n && sql[j].isSpace()) ++j;
        const int st = j;
        if (j < n && (sql[j].isLetter() || sql[j] == u'_'))
            while (j < n && (sql[j].unicode() < 128 && (sql[j].isLetterOrNumber() || sql[j] == u'_'))) ++j;
        return sql.mid(st, j - st);
    }
    return QString();
}
} // namespace

namespace {
// Whether two texts are equal, looked at from their ends first: neighbouring texts of
// a list that differ (numbers counted up, times of the day) differ there.
bool sameText(const QString& a, const QString& b)
{
    const qsizetype n = a.size();
    if (n != b.size()) return false;
    const QChar* x = a.constData();
    const QChar* y = b.constData();
    return x == y || (x[n - 1] == y[n - 1] && std::memcmp(x, y, size_t(n) * sizeof(QChar)) == 0);
}

// The rows of a query as a recordset reads them, from either engine's result.
struct QueryRows {
    QSqlQuery& q;
    QSqlRecord rec = q.record();
    int columns() const { return rec.count(); }
    QString name(int i) const { return rec.fieldName(i); }
    int sizeHint() const { return 0; }
    bool next() { return q.next(); }
    QVariant value(int i) const { return q.value(i); }
};

struct ServerResultRows {
    pg_result* r;
    std::vector<int> kinds = pgwire::ColumnKinds(r);
    int row = -1;
    int count = pgwire::RowCount(r);
    int columns() const { return int(kinds.size()); }
    QString name(int i) const { return pgwire::ColumnName(r, i); }
    int sizeHint() const { return count; }
    bool next() { return ++row < count; }
    QVariant value(int i) const { return pgwire::Value(r, row, i, kinds[size_t(i)]); }
};
} // namespace

RecordsetPtr Connection::snapshot(QSqlQuery& q, const QString& sql)
{
    QueryRows source{q};
    RecordsetPtr rs = fill(source, sql);
    if (q.lastError().isValid()) fail(q.lastError(), sql);
    return rs;
}

RecordsetPtr Connection::snapshot(const std::shared_ptr<pg_result>& r, const QString& sql)
{
    ServerResultRows source{r.get()};
    return fill(source, sql);
}

template <typename Source>
RecordsetPtr Connection::fill(Source& source, const QString& sql)
{
    RecordsetPtr rs(new Recordset());
    rs->m_data = std::make_shared<Recordset::Data>();
    rs->m_data->conn = this;
    rs->m_source = sql;
    rs->m_data->table = sourceTable(sql);
    const int n = source.columns();
    for (int i = 0; i < n; ++i) {
        const QString name = source.name(i);
        rs->m_data->names << name;
        rs->m_data->lowerNames << name.toLower();
    }
    auto& rows = rs->m_data->rows;
    rows.reserve(size_t(source.sizeHint()));
    const bool sqlite = m_settings.engine == DbEngine::SQLite;
    std::vector<char> dates(sqlite ? size_t(n) : 0, 0);
    // Per column the last text kept.  Lists repeat their names, codes and remarks from
    // row to row (one warehouse, one salesman); a text equal to the one above it shares
    // that one's characters, so a large result keeps one copy instead of one per row.
    // The one above is looked at where it is kept, in its row (the arena never moves a
    // row's values), so a text that differs costs no count of its sharers up and down.
    std::vector<const QString*> above(static_cast<size_t>(n), nullptr);
    const auto* const textType = QMetaType::fromType<QString>().iface();
    while (source.next()) {
        Recordset::Row row{std::pmr::vector<QVariant>(&rs->m_data->arena)};
        row.values.reserve(n);
        for (int i = 0; i < n; ++i) {
            // Made in place and moved into the row, which leaves it empty: a value read
            // costs one destruction, with its row, and not a second one here.
            alignas(QVariant) unsigned char slot[sizeof(QVariant)];
            QVariant& v = *new (slot) QVariant(source.value(i));
            if (v.data_ptr().typeInterface() == textType) {
                const QString& text = *static_cast<const QString*>(v.constData());
                if (sqlite && !dates[size_t(i)] && looksLikeDateTime(text)) dates[size_t(i)] = 1;
                // Empty texts hold no characters, and a null one must stay null.
                if (!text.isEmpty()) {
                    const QString*& last = above[size_t(i)];
                    const bool same = last && sameText(text, *last);
                    if (same) *static_cast<QString*>(v.data()) = *last;
                    row.values.push_back(std::move(v));
                    if (!same) last = static_cast<const QString*>(row.values.back().constData());
                    continue;
                }
            }
            row.values.push_back(std::move(v));
        }
        rows.push_back(std::move(row));
    }
    if (std::find(dates.begin(), dates.end(), 1) != dates.end()) {
        rs->m_data->dateCols = std::move(dates);
        rs->m_data->lastDates.resize(size_t(n));
    }
    rs->m_view.resize(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) rs->m_view[i] = static_cast<int>(i);
    rs->m_pos = 0;
    return rs;
}
