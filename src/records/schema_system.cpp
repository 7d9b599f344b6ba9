#include "schema_common.h"

// The other tables of the main database: the two state lists whose rows come with a
// new database, the sales cost items and the other-cost rows of the sale documents.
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

// Other cost rows of a sale document ("Lsxsd", "Pfxsd", "Xsdd").
TableDef otherCostTable(const QString& docStem)
{
    const QString s = docStem + "Qtcb";
    TableDef t = StdTable("T" + s, true,
                          {col(s + docStem + "Id", ColType::LongId), col(s + "XscbxmId", ColType::Long),
                           col(s + "Je", ColType::Double), col(s + "Note", ColType::Text), col(s + "Index", ColType::Long)},
                          true);
    UpgradeDefaults(t);
    t.indexes.push_back({{s + docStem + "Id"}, false, {}});
    t.indexes.push_back({{s + "XscbxmId"}, false, {}});
    return t;
}

bool definedIn(const std::vector<TableDef>& list, const QString& name)
{
    for (const auto& t : list)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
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
    // The other-cost rows belong to their documents; they are defined here unless the
    // document list has them.
    for (const char* doc : {"Lsxsd", "Pfxsd", "Xsdd"}) {
        const QString stem = QLatin1String(doc);
        if (!definedIn(DocumentTableDefs(), "T" + stem + "Qtcb")) v.push_back(otherCostTable(stem));
    }
    return v;
}

} // namespace

const std::vector<TableDef>& SystemTableDefs()
{
    static const std::vector<TableDef> tables = build();
    return tables;
}
