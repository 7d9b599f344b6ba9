/*
 * Builds table definitions in memory and turns them into the DDL of either engine. StdTable puts
 * the id and audit columns around a table's own columns, and MainTableDefs joins the separate
 * lists once, on first use. FindMainTable searches that joined list through a hash of pointers
 * into it, so the list must stay unchanged once built. CreateTables runs what CreateTableSql
 * returns, with the column types chosen for the connection's engine.
 */
#include "tabledef.h"
#include <QHash>

// The result points into `columns`, so it goes stale when that vector grows or the definition is
// destroyed; null when no name matches.
const ColumnDef* TableDef::Column(const QString& n) const
{
    for (const auto& c : columns)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

TableDef StdTable(const QString& name, bool longId, std::vector<ColumnDef> columns, bool uniq)
{
    TableDef t;
    t.name = name;
    // Drops the table name's first letter, as Stem() does: "TSp" gives "Sp", hence "SpId" and
    // "SpNDate".
    const QString stem = name.mid(1);
    t.columns.push_back({stem + QStringLiteral("Id"), longId ? ColType::LongId : ColType::ShortId, {}});
    for (auto& c : columns) t.columns.push_back(std::move(c));
    t.columns.push_back({stem + QStringLiteral("NDate"), ColType::DateTime, {}});
    t.columns.push_back({stem + QStringLiteral("EDate"), ColType::DateTime, {}});
    t.columns.push_back({stem + QStringLiteral("NCzyId"), ColType::Double, {}});
    t.columns.push_back({stem + QStringLiteral("ECzyId"), ColType::Double, {}});
    t.columns.push_back({stem + QStringLiteral("NPcNum"), ColType::Long, {}});
    t.columns.push_back({stem + QStringLiteral("EPcNum"), ColType::Long, {}});
    t.columns.push_back({stem + QStringLiteral("IdGene"), ColType::Double, {}});
    if (uniq) t.columns.push_back({stem + QStringLiteral("Uniq"), ColType::Double, QStringLiteral("0")});
    t.primaryKey = stem + QStringLiteral("Id");
    // Left unnamed, so CreateTableSql derives the name: for "TSp" it is ix_TSp_SpNPcNum_SpIdGene.
    t.indexes.push_back({{stem + QStringLiteral("NPcNum"), stem + QStringLiteral("IdGene")}, false, {}});
    return t;
}

QString ColumnTypeSql(ColType type, DbEngine engine)
{
    const bool pg = engine == DbEngine::PostgreSQL;
    switch (type) {
    case ColType::ShortId: return QStringLiteral("INTEGER");
    case ColType::LongId: return QStringLiteral("BIGINT");
    case ColType::Long: return QStringLiteral("INTEGER");
    case ColType::Int16: return QStringLiteral("SMALLINT");
    case ColType::Bool: return QStringLiteral("SMALLINT");
    case ColType::Double: return pg ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("REAL");
    // CITEXT comes from a PostgreSQL extension, which must be present in the database before these
    // tables are created.
    case ColType::Text: return pg ? QStringLiteral("CITEXT") : QStringLiteral("TEXT COLLATE NOCASE");
    case ColType::DateTime: return pg ? QStringLiteral("TIMESTAMP(0)") : QStringLiteral("TEXT");
    case ColType::Blob: return pg ? QStringLiteral("BYTEA") : QStringLiteral("BLOB");
    }
    return QStringLiteral("TEXT");
}

QStringList CreateTableSql(const TableDef& table, DbEngine engine)
{
    QStringList cols;
    for (const auto& c : table.columns) {
        QString s = c.name + u' ' + ColumnTypeSql(c.type, engine);
        if (c.name.compare(table.primaryKey, Qt::CaseInsensitive) == 0) s += QStringLiteral(" PRIMARY KEY");
        // The default is pasted in as SQL, so a text default must bring its own quotes.
        if (!c.defaultSql.isEmpty()) s += QStringLiteral(" DEFAULT ") + c.defaultSql;
        cols << s;
    }
    QStringList out;
    out << QStringLiteral("CREATE TABLE ") + table.name + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + u')';
    for (const auto& ix : table.indexes) {
        QString name = ix.name.isEmpty() ? QStringLiteral("ix_") + table.name + u'_' + ix.columns.join(u'_') : ix.name;
        out << QStringLiteral("CREATE ") + (ix.unique ? QStringLiteral("UNIQUE ") : QString()) + QStringLiteral("INDEX ") +
                   name + QStringLiteral(" ON ") + table.name + QStringLiteral(" (") + ix.columns.join(u',') + u')';
    }
    return out;
}

const std::vector<TableDef>& MainTableDefs()
{
    static const std::vector<TableDef> all = [] {
        std::vector<TableDef> v;
        for (const auto* list : {&MasterTableDefs(), &DocumentTableDefs(), &SystemTableDefs(), &RightsTableDefs(),
                                 &DataTableDefs(), &StockTableDefs()})
            v.insert(v.end(), list->begin(), list->end());
        return v;
    }();
    return all;
}

const TableDef* FindMainTable(const QString& name)
{
    // Keys are lower case to match the lookup below. Were two definitions to share a name, the
    // later would replace the earlier.
    static const QHash<QString, const TableDef*> index = [] {
        QHash<QString, const TableDef*> h;
        for (const auto& t : MainTableDefs()) h.insert(t.name.toLower(), &t);
        return h;
    }();
    return index.value(name.toLower(), nullptr);
}

void CreateTables(Connection& c, const std::vector<TableDef>& tables)
{
    // No transaction is begun here; a caller that wants all tables or none must open one first.
    for (const auto& t : tables)
        for (const QString& sql : CreateTableSql(t, c.Engine())) c.Execute(sql);
}
