#include "tabledef.h"

const std::vector<TableDef>& DataTableDefs()
{
    static const std::vector<TableDef> tables = {};
    return tables;
}
