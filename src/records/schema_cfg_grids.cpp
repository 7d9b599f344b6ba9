#include "tabledef.h"

const std::vector<TableDef>& GridStoreTableDefs()
{
    static const std::vector<TableDef> tables = {};
    return tables;
}
