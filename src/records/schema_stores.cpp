#include "tabledef.h"

namespace {
TableDef paraTable()
{
    TableDef t;
    t.name = QStringLiteral("tblPara");
    t.columns = {{QStringLiteral("ParaName"), ColType::Text, {}}, {QStringLiteral("ParaValue"), ColType::Text, {}}};
    t.indexes = {{{QStringLiteral("ParaName")}, false, {}}};
    return t;
}
} // namespace

const std::vector<TableDef>& CfgStoreTableDefs()
{
    static const std::vector<TableDef> tables = [] {
        std::vector<TableDef> v{paraTable()};
        for (const auto* list : {&GridStoreTableDefs(), &MrzszStoreTableDefs()}) v.insert(v.end(), list->begin(), list->end());
        return v;
    }();
    return tables;
}

const std::vector<TableDef>& AgentStoreTableDefs()
{
    static const std::vector<TableDef> tables = {paraTable()};
    return tables;
}

const std::vector<TableDef>& SpkStoreTableDefs()
{
    static const std::vector<TableDef> tables = {};
    return tables;
}
