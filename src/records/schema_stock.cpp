#include "tabledef.h"

const std::vector<TableDef>& StockTableDefs()
{
    static const std::vector<TableDef> tables = {};
    return tables;
}
