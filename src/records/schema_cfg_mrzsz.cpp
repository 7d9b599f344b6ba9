#include "tabledef.h"

const std::vector<TableDef>& MrzszStoreTableDefs()
{
    static const std::vector<TableDef> tables = {};
    return tables;
}
