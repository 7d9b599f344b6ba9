#include "tabledef.h"

const std::vector<TableDef>& SystemTableDefs()
{
    static const std::vector<TableDef> tables = {};
    return tables;
}
