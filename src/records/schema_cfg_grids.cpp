#include "tabledef.h"

// Grid layouts of the workstation: one TGrid row per form and grid, one TCol row per
// column of a saved grid.  GridId is assigned by the store (an INTEGER PRIMARY KEY).
const std::vector<TableDef>& GridStoreTableDefs()
{
    static const std::vector<TableDef> tables = [] {
        TableDef grid;
        grid.name = QStringLiteral("TGrid");
        grid.primaryKey = QStringLiteral("GridId");
        grid.columns = {
            {QStringLiteral("GridId"), ColType::ShortId, {}},
            {QStringLiteral("GridKey"), ColType::Text, {}},
            {QStringLiteral("GridAllowUserFreezing"), ColType::Long, {}},
            {QStringLiteral("GridAllowUserResizing"), ColType::Long, {}},
            {QStringLiteral("GridColWidthMax"), ColType::Long, {}},
            {QStringLiteral("GridColWidthMin"), ColType::Long, {}},
            {QStringLiteral("GridEditable"), ColType::Long, {}},
            {QStringLiteral("GridEllipsis"), ColType::Long, {}},
            {QStringLiteral("GridEnabled"), ColType::Bool, {}},
            {QStringLiteral("GridExplorerBar"), ColType::Long, {}},
            {QStringLiteral("GridFixedCols"), ColType::Long, {}},
            {QStringLiteral("GridFixedRows"), ColType::Long, {}},
            {QStringLiteral("GridRows"), ColType::Long, {}},
            {QStringLiteral("GridSelectionMode"), ColType::Long, {}},
            {QStringLiteral("GridFrozenCols"), ColType::Long, QStringLiteral("0")},
        };
        grid.indexes = {{{QStringLiteral("GridKey")}, false, {}}};

        TableDef col;
        col.name = QStringLiteral("TCol");
        col.columns = {
            {QStringLiteral("ColGridId"), ColType::ShortId, {}},
            {QStringLiteral("ColIndex"), ColType::Long, {}},
            {QStringLiteral("ColKey"), ColType::Text, {}},
            {QStringLiteral("ColHeader"), ColType::Text, {}},
            {QStringLiteral("ColAlignment"), ColType::Long, {}},
            {QStringLiteral("ColFixedAlignment"), ColType::Long, {}},
            {QStringLiteral("ColComboList"), ColType::Text, {}},
            {QStringLiteral("ColDataType"), ColType::Long, {}},
            {QStringLiteral("ColIndent"), ColType::Long, {}},
            {QStringLiteral("ColWidth"), ColType::Long, {}},
            {QStringLiteral("ColHidden"), ColType::Bool, {}},
            // The cursor stops only where the operator chose it in the settings dialog;
            // columns the dialog does not offer (a skip list) can never become stops.
            {QStringLiteral("ColFocusStop"), ColType::Bool, QStringLiteral("0")},
        };
        col.indexes = {{{QStringLiteral("ColGridId"), QStringLiteral("ColIndex")}, false, {}}};
        return std::vector<TableDef>{grid, col};
    }();
    return tables;
}
