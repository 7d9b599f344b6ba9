#include "tabledef.h"

const std::vector<TableDef>& DocumentTableDefs()
{
    static const std::vector<TableDef> tables = {};
    return tables;
}
