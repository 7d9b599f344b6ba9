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

// The recipients of the bulk SMS sender while its window is open, one row per
// recipient, written at every change, so that a list being sent survives a crash of
// the program (a normal close empties it).  MobileState: 1 waiting, 2 sent, 3 failed,
// 4 being sent.
TableDef mobileWillSendSmTable()
{
    TableDef t;
    t.name = QStringLiteral("TMobileWillSendSm");
    t.primaryKey = QStringLiteral("ID");
    t.columns = {{QStringLiteral("ID"), ColType::AutoId, {}},
                 {QStringLiteral("MobileFrom"), ColType::Text, QStringLiteral("''")},
                 {QStringLiteral("MobileFromTable"), ColType::Text, QStringLiteral("''")},
                 {QStringLiteral("MobileFromTableId"), ColType::Double, QStringLiteral("0")},
                 {QStringLiteral("MobileNo"), ColType::Text, QStringLiteral("''")},
                 {QStringLiteral("MobileOwner"), ColType::Text, QStringLiteral("''")},
                 {QStringLiteral("MobileStateCaption"), ColType::Text, QStringLiteral("''")},
                 {QStringLiteral("MobileState"), ColType::Long, QStringLiteral("0")}};
    return t;
}
} // namespace

const std::vector<TableDef>& CfgStoreTableDefs()
{
    static const std::vector<TableDef> tables = [] {
        std::vector<TableDef> v{paraTable()};
        for (const auto* list : {&GridStoreTableDefs(), &MrzszStoreTableDefs(), &CfgStoreAddedTableDefs()})
            v.insert(v.end(), list->begin(), list->end());
        return v;
    }();
    return tables;
}

// The paper sizes added to a printer of this workstation, in thousandths of a
// millimetre: CUPS keeps no list of named forms that a program may add to.
const std::vector<TableDef>& CfgStoreAddedTableDefs()
{
    static const std::vector<TableDef> tables = [] {
        TableDef t;
        t.name = QStringLiteral("TUserDefPage");
        t.columns = {
            {QStringLiteral("UserDefPageId"), ColType::AutoId, {}},
            {QStringLiteral("UserDefPagePrinter"), ColType::Text, QStringLiteral("''")},
            {QStringLiteral("UserDefPageName"), ColType::Text, QStringLiteral("''")},
            {QStringLiteral("UserDefPageWidth"), ColType::Long, QStringLiteral("0")},
            {QStringLiteral("UserDefPageHeight"), ColType::Long, QStringLiteral("0")},
        };
        t.primaryKey = QStringLiteral("UserDefPageId");
        t.indexes = {{{QStringLiteral("UserDefPagePrinter")}, false, {}}};
        return std::vector<TableDef>{t, arrowTable(), mobileWillSendSmTable()};
    }();
    return tables;
}

std::vector<TableDef> CfgStoreBaseTableDefs()
{
    std::vector<TableDef> out;
    for (const TableDef& t : CfgStoreTableDefs()) {
        bool added = false;
        for (const TableDef& a : CfgStoreAddedTableDefs()) added = added || a.name.compare(t.name, Qt::CaseInsensitive) == 0;
        if (!added) out.push_back(t);
    }
    return out;
}

void CreateMissingStoreTables(Connection& c, const std::vector<TableDef>& tables)
{
    std::vector<TableDef> missing;
    for (const TableDef& t : tables) {
        RecordsetPtr rs = c.OpenRecordset(
            QStringLiteral("select count(*) from sqlite_master where type='table' and name=? collate nocase"), {t.name});
        if (!rs || rs->RecordCount() == 0 || rs->Fields(0).Lng() == 0) missing.push_back(t);
    }
    if (missing.empty()) return;
    c.BeginTrans();
    try {
        CreateTables(c, missing);
        c.CommitTrans();
    } catch (...) {
        c.RollbackTrans();
        throw;
    }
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
