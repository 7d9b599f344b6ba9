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
    static const std::vector<TableDef> tables = {paraTable()};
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
