#include "tabledef.h"

const std::vector<TableDef>& MasterTableDefs()
{
    static const std::vector<TableDef> tables = {};
    return tables;
}
