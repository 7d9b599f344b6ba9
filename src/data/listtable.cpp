/*
 * Stored rows and list entries meet through one folded key text, so the check and the rewrite
 * agree on which row belongs to which entry. ListIsStored only reads and stops at the first
 * difference. FoldOntoList reads the whole recordset first, gathers its work in flat value lists,
 * and only then writes: deletes, updates, then inserts. Both clear the recordset's filter and move
 * its cursor.
 */
#include "listtable.h"
#include "platform/conv.h"
#include <QHash>
#include <algorithm>

namespace {
// A bare placeholder in a VALUES list has no column to take its type from, so the type is spelled
// out.
QString cast(const QString& type) { return QStringLiteral("CAST(? AS ") + type + u')'; }

// A row's key as compared: the texts joined, case folded.
QString foldedKey(const QStringList& texts)
{
    QString k;
    for (const QString& t : texts) {
        k += t.toCaseFolded();
        // The separator keeps the boundary between texts: without it "ab","c" and "a","bc" would
        // give one key.
        k += QChar(0x1f);
    }
    return k;
}
} // namespace

bool ListIsStored(Recordset& rs, const ListTable& t, const std::vector<ListEntry>& entries, bool nothingElse)
{
    QHash<QString, size_t> wanted;  // key -> entry
    for (size_t e = 0; e < entries.size(); ++e) wanted.insert(foldedKey(entries[e].key), e);
    // Entries that share a key collapse in the hash; one row cannot answer for two entries, so the
    // list counts as not stored.
    if (wanted.size() != qsizetype(entries.size())) return false;
    std::vector<char> seen(entries.size(), 0);
    rs.SetFilter(QString());
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        QStringList key;
        bool complete = !rs.Value(t.idColumn).isNull();
        for (const QString& col : t.keyColumns) {
            const QVariant v = rs.Value(col);
            if (v.isNull()) complete = false;
            key << conv::ToText(v);
        }
        // A row with a null id or key text is treated like a foreign row: skipped, or a mismatch
        // under `nothingElse`.
        const auto it = complete ? wanted.constFind(foldedKey(key)) : wanted.cend();
        if (it == wanted.cend()) {
            if (nothingElse) return false;
            continue;
        }
        if (seen[*it]++) return false;  // a second row of the key
        const ListEntry& entry = entries[*it];
        for (int i = 0; i < t.setColumns.size(); ++i) {
            const QVariant v = rs.Value(t.setColumns[i]);
            // Values are compared as text, so a stored 5 equals an entry's "5"; a stored null
            // equals nothing.
            if (v.isNull() || conv::ToText(v) != conv::ToText(entry.set[i])) return false;
        }
    }
    return std::find(seen.begin(), seen.end(), 0) == seen.end();
}

void FoldOntoList(Connection& c, Recordset& rs, const ListTable& t, const std::vector<ListEntry>& entries,
                  const std::function<QVariant(size_t, const std::set<qint64>&)>& newId)
{
    // The stored rows by key, in the table's order; a row with a missing key text or
    // id is matched by no entry.
    struct Stored {
        QVariant id;
    };
    std::vector<Stored> rows;
    QHash<QString, std::vector<size_t>> byKey;
    // Ids of rows with an incomplete key are taken too, since those rows stay in the table.
    std::set<qint64> taken;
    rs.SetFilter(QString());
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const QVariant id = rs.Value(t.idColumn);
        if (!id.isNull()) taken.insert(conv::ToLong(id));
        QStringList key;
        bool complete = !id.isNull();
        for (const QString& col : t.keyColumns) {
            const QVariant v = rs.Value(col);
            if (v.isNull()) complete = false;
            key << conv::ToText(v);
        }
        if (!complete) continue;
        byKey[foldedKey(key)].push_back(rows.size());
        rows.push_back({id});
    }

    QVariantList deletes, updates, inserts, numberedInserts;
    QHash<QString, size_t> added;        // key -> the entry added for it
    QHash<QString, qsizetype> updated;   // key -> where its row's update values start
    std::vector<std::pair<bool, qsizetype>> addedAt;  // per added entry: numbered, its first value
    const int setWidth = int(t.setColumns.size());
    for (size_t e = 0; e < entries.size(); ++e) {
        const ListEntry& entry = entries[e];
        const QString key = foldedKey(entry.key);
        if (const auto a = added.constFind(key); a != added.cend()) {
            // A second entry of one key writes its values over the first one's.
            const auto [numbered, at] = addedAt[*a];
            QVariantList& list = numbered ? numberedInserts : inserts;
            // An insert record holds the keys, the set values, then the id if numbered; skipping
            // the keys lands on the first set value.
            for (int i = 0; i < setWidth; ++i) list[at + t.keyColumns.size() + i] = entry.set[i];
            continue;
        }
        std::vector<size_t>& match = byKey[key];
        // Surplus rows go from the back, so the first in table order survives. Their ids leave
        // `taken`, which lets `newId` hand them out again.
        while (match.size() > 1) {
            deletes << rows[match.back()].id;
            taken.erase(conv::ToLong(rows[match.back()].id));
            match.pop_back();
        }
        if (!match.empty()) {
            if (const auto u = updated.constFind(key); u != updated.cend()) {
                // An update record is the id followed by the set values. With two set columns the
                // second record starts at 3 and its values sit at 4 and 5.
                for (int i = 0; i < setWidth; ++i) updates[*u + 1 + i] = entry.set[i];
                continue;
            }
            updated.insert(key, updates.size());
            updates << rows[match.front()].id;
            // Appends the values one by one; `entry.set` must be exactly as long as `setColumns`,
            // or every later record in the flat list shifts.
            updates << entry.set;
            continue;
        }
        const QVariant id = newId(e, taken);
        QVariantList& list = id.isNull() ? inserts : numberedInserts;
        addedAt.push_back({!id.isNull(), list.size()});
        added.insert(key, addedAt.size() - 1);
        for (const QString& k : entry.key) list << k;
        list << entry.set;
        if (!id.isNull()) {
            list << id;
            taken.insert(conv::ToLong(id));
        }
    }

    const QString cols = (t.keyColumns + t.setColumns).join(u',');
    QString marks;
    for (int i = 0; i < t.keyColumns.size() + setWidth; ++i) marks += i ? QStringLiteral(",?") : QStringLiteral("?");
    // Deletes run first because an added row may reuse the id of a deleted one.
    if (!deletes.isEmpty())
        c.ExecuteValues(QStringLiteral("DELETE FROM ") + t.table + QStringLiteral(" WHERE ") + t.idColumn + QStringLiteral(" IN ("),
                        QStringLiteral("?"), deletes, QStringLiteral(")"));
    if (!updates.isEmpty()) {
        QStringList sets, group{cast(t.idType)};
        for (int i = 0; i < setWidth; ++i) {
            // The VALUES columns are named column1, column2 and so on; column1 is the id, so set
            // column 0 reads column2.
            sets << t.setColumns[i] + QStringLiteral("=v.column") + QString::number(i + 2);
            group << cast(t.setTypes[i]);
        }
        c.ExecuteValues(QStringLiteral("UPDATE ") + t.table + QStringLiteral(" SET ") + sets.join(u',') + QStringLiteral(" FROM (VALUES "),
                        u'(' + group.join(u',') + u')', updates,
                        QStringLiteral(") AS v WHERE ") + t.table + u'.' + t.idColumn + QStringLiteral("=v.column1"));
    }
    const QString insert = QStringLiteral("INSERT INTO ") + t.table + QStringLiteral(" (") + cols;
    if (!inserts.isEmpty()) c.ExecuteValues(insert + QStringLiteral(") VALUES "), u'(' + marks + u')', inserts);
    if (!numberedInserts.isEmpty())
        c.ExecuteValues(insert + u',' + t.idColumn + QStringLiteral(") VALUES "), u'(' + marks + QStringLiteral(",?)"), numberedInserts);
}
