#include "tabledef.h"

const std::vector<TableDef>& RightsTableDefs()
{
    static const std::vector<TableDef> tables = {};
    return tables;
}
