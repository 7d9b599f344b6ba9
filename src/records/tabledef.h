#pragma once
// Table definitions: one list from which the DDL of both engines is made, the
// schema checks run, and the generic writers find their columns.
#include "platform/recordset.h"
#include <QString>
#include <QStringList>
#include <vector>

enum class ColType {
    ShortId,   // 32-bit id                 INTEGER / INTEGER
    LongId,    // 13-digit id (double in code) BIGINT / BIGINT
    Long,      // 32-bit whole number        INTEGER / INTEGER
    Int16,     // 16-bit whole number        SMALLINT / SMALLINT
    Bool,      // stored 1 / 0               SMALLINT / SMALLINT
    Double,    // amounts, prices, quantities REAL / DOUBLE PRECISION
    Text,      // case-insensitive text      TEXT COLLATE NOCASE / CITEXT
    DateTime,  // 'yyyy-MM-dd HH:mm:ss'      TEXT / TIMESTAMP(0)
    Blob       // bytes                      BLOB / BYTEA
};

struct ColumnDef {
    QString name;
    ColType type = ColType::Text;
    QString defaultSql;  // SQL text of the default, empty for none
    // The primary key is numbered by the database when an insert leaves it out
    // (SQLite: the INTEGER PRIMARY KEY row id; PostgreSQL: an identity column).
    bool autoNumber = false;
};

struct IndexDef {
    QStringList columns;
    bool unique = false;
    QString name;  // made from the table and columns when empty
};

struct TableDef {
    QString name;
    std::vector<ColumnDef> columns;
    QString primaryKey;  // column name; empty for none
    std::vector<IndexDef> indexes;

    const ColumnDef* Column(const QString& name) const;  // without regard to case
    QString Stem() const { return name.mid(1); }
};

// A master-data or document table: "<Stem>Id" first (primary key), then `columns`,
// then the audit block (<Stem>NDate, EDate, NCzyId, ECzyId, NPcNum, EPcNum, IdGene)
// with the index on (<Stem>NPcNum, <Stem>IdGene) that the id sequence needs.
// `uniq` adds the trailing "<Stem>Uniq" column (double, default 0).
TableDef StdTable(const QString& name, bool longId, std::vector<ColumnDef> columns, bool uniq = false);

QString ColumnTypeSql(ColType type, DbEngine engine);
// CREATE TABLE and CREATE INDEX statements of a table.
QStringList CreateTableSql(const TableDef& table, DbEngine engine);

// The table lists (each in its own source file).
const std::vector<TableDef>& MasterTableDefs();     // goods, customers, suppliers, dictionaries, staff
const std::vector<TableDef>& DocumentTableDefs();   // the document headers, lines and child tables
const std::vector<TableDef>& SystemTableDefs();     // TVer, TPara, TSpkc and the other tables of the main database
const std::vector<TableDef>& RightsTableDefs();     // TFunction, TCheckBeforeDel, TJsqx, TJsCzy
const std::vector<TableDef>& DataTableDefs();       // TPara, TVer
const std::vector<TableDef>& StockTableDefs();      // TSpkc
// All tables of the main database.
const std::vector<TableDef>& MainTableDefs();
const TableDef* FindMainTable(const QString& name);  // without regard to case

// Tables of the configuration store, the reseller store and the goods library.
const std::vector<TableDef>& CfgStoreTableDefs();   // tblPara + the two below
const std::vector<TableDef>& GridStoreTableDefs();  // TGrid, TCol (configuration store)
const std::vector<TableDef>& MrzszStoreTableDefs(); // TMrzsz (configuration store)
const std::vector<TableDef>& AgentStoreTableDefs();
const std::vector<TableDef>& SpkStoreTableDefs();

// Creates the tables on an open connection; raises on failure.
void CreateTables(Connection& c, const std::vector<TableDef>& tables);
