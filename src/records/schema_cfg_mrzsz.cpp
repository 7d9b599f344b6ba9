/*
 * Describes a single table, TMrzsz, built once by a static initialiser on the first call; later
 * calls return the same vector, and a row inserted without MrzszIndex gets -1.
 */
#include "tabledef.h"

// The remembered combo choices of this workstation: one row per combo name.
const std::vector<TableDef>& MrzszStoreTableDefs()
{
    static const std::vector<TableDef> tables = [] {
        TableDef t;
        t.name = QStringLiteral("TMrzsz");
        t.columns = {
            {QStringLiteral("MrzszId"), ColType::AutoId, {}},
            {QStringLiteral("MrzszName"), ColType::Text, {}},
            {QStringLiteral("MrzszIndex"), ColType::Long, QStringLiteral("-1")},
        };
        t.primaryKey = QStringLiteral("MrzszId");
        t.indexes = {{{QStringLiteral("MrzszName")}, false, {}}};
        return std::vector<TableDef>{t};
    }();
    return tables;
}
