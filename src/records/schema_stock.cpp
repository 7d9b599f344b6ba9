#include "tabledef.h"

// TSpkc: the stock of one goods item in one warehouse.  The unique key on the pair is
// what lets two workstations post the same goods and warehouse at once without ever
// making a second stock row (the posting inserts or updates in one statement).
const std::vector<TableDef>& StockTableDefs()
{
    static const std::vector<TableDef> tables = [] {
        TableDef t = StdTable(QStringLiteral("TSpkc"), true,
                              {{QStringLiteral("SpkcSpId"), ColType::Long, {}},
                               {QStringLiteral("SpkcCkId"), ColType::Long, {}},
                               {QStringLiteral("SpkcSl"), ColType::Double, QStringLiteral("0")}});
        t.indexes.push_back({{QStringLiteral("SpkcSpId"), QStringLiteral("SpkcCkId")}, true, QStringLiteral("ix_TSpkc_SpId_CkId")});
        t.indexes.push_back({{QStringLiteral("SpkcCkId")}, false, {}});
        return std::vector<TableDef>{t};
    }();
    return tables;
}
