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

// The goods library: ready-made goods descriptions that the goods forms look up by
// barcode or name.  It has no ids or audit columns; its rows are data from outside.
const std::vector<TableDef>& SpkStoreTableDefs()
{
    static const std::vector<TableDef> tables = [] {
        TableDef t;
        t.name = QStringLiteral("TSp");
        for (const char* c : {"SpTm", "SpName", "SpGgxh", "SpJldw", "SpCd", "SpBz"})
            t.columns.push_back({QLatin1String(c), ColType::Text, QStringLiteral("''")});
        t.indexes = {{{QStringLiteral("SpTm")}, false, {}}, {{QStringLiteral("SpName")}, false, {}}};
        return std::vector<TableDef>{t};
    }();
    return tables;
}
