#pragma once
// Small helpers shared by the table lists of the master data and of the other tables.
#include "tabledef.h"

namespace schema {

inline ColumnDef Txt(const QString& n) { return {n, ColType::Text, {}}; }
inline ColumnDef Lng(const QString& n) { return {n, ColType::Long, {}}; }
inline ColumnDef Dbl(const QString& n) { return {n, ColType::Double, {}}; }
inline ColumnDef Bln(const QString& n) { return {n, ColType::Bool, {}}; }
inline ColumnDef Dat(const QString& n) { return {n, ColType::DateTime, {}}; }
inline ColumnDef LongIdCol(const QString& n) { return {n, ColType::LongId, {}}; }
inline ColumnDef BlobCol(const QString& n) { return {n, ColType::Blob, {}}; }
inline ColumnDef WithDefault(ColumnDef c, const QString& defaultSql)
{
    c.defaultSql = defaultSql;
    return c;
}

inline void AddIndex(TableDef& t, QStringList cols) { t.indexes.push_back({std::move(cols), false, {}}); }

// The tables that the database upgrade creates give every column a default: numbers 0,
// texts empty, dates 1990-01-01.  The id keeps none, so a row without an id fails.
inline void UpgradeDefaults(TableDef& t)
{
    for (auto& c : t.columns) {
        if (!c.defaultSql.isEmpty() || c.name.compare(t.primaryKey, Qt::CaseInsensitive) == 0) continue;
        switch (c.type) {
        case ColType::Text: c.defaultSql = QStringLiteral("''"); break;
        case ColType::DateTime: c.defaultSql = QStringLiteral("'1990-01-01 00:00:00'"); break;
        case ColType::Blob: break;
        default: c.defaultSql = QStringLiteral("0"); break;
        }
    }
}

} // namespace schema
