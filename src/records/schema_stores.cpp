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

// The flow arrows of the icon desktop, one row per arrow (this workstation's own).
TableDef arrowTable()
{
    TableDef t;
    t.name = QStringLiteral("TArrow");
    t.primaryKey = QStringLiteral("ArrowId");
    t.columns = {{QStringLiteral("ArrowId"), ColType::AutoId, {}},
                 {QStringLiteral("ArrowType"), ColType::Text, {}},
                 {QStringLiteral("ArrowListviewIndex"), ColType::Int16, {}}};
    return t;
}
} // namespace

// Tables of the configuration store that stores of earlier builds lack; start-up
// creates them there.
const std::vector<TableDef>& CfgStoreLaterTableDefs()
{
    static const std::vector<TableDef> tables = {arrowTable()};
    return tables;
}

const std::vector<TableDef>& CfgStoreTableDefs()
{
    static const std::vector<TableDef> tables = [] {
        std::vector<TableDef> v{paraTable()};
        for (const auto* list : {&GridStoreTableDefs(), &MrzszStoreTableDefs(), &CfgStoreLaterTableDefs()}) v.insert(v.end(), list->begin(), list->end());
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
