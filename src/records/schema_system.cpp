#include "schema_common.h"

// The other tables of the main database: the two state lists whose rows come with a
// new database, and the sales cost items (the other-cost rows of the sale documents are document tables).
namespace {
using namespace schema;

ColumnDef col(const QString& n, ColType t, const QString& def = {}) { return {n, t, def}; }

// A fixed state list: id, number, name and the audit block (the delete checks name its
// operator columns).
TableDef stateTable(const QString& name)
{
    const QString s = name.mid(1);
    TableDef t = StdTable(name, false, {col(s + "Num", ColType::Text), col(s + "Name", ColType::Text)});
    return t;
}

std::vector<TableDef> build()
{
    std::vector<TableDef> v;
    v.push_back(stateTable("TDdzt"));
    v.push_back(stateTable("TFqpddzt"));
    {
        TableDef t = StdTable("TXscbxm", false,
                              {col("XscbxmNum", ColType::Text), col("XscbxmName", ColType::Text),
                               col("XscbxmBz", ColType::Text)},
                              true);
        UpgradeDefaults(t);
        v.push_back(std::move(t));
    }
    return v;
}

} // namespace

const std::vector<TableDef>& SystemTableDefs()
{
    static const std::vector<TableDef> tables = build();
    return tables;
}
