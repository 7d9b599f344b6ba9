#include "tabledef.h"

// The main database's own settings and version tables.  System tables: no id
// sequence and no audit columns.
const std::vector<TableDef>& DataTableDefs()
{
    static const std::vector<TableDef> tables = [] {
        TableDef para;
        para.name = QStringLiteral("TPara");
        para.columns = {{QStringLiteral("ParaId"), ColType::AutoId, {}},
                        {QStringLiteral("ParaName"), ColType::Text, {}},
                        {QStringLiteral("ParaCaption"), ColType::Text, QStringLiteral("''")},
                        {QStringLiteral("ParaValue"), ColType::Text, QStringLiteral("''")}};
        para.primaryKey = QStringLiteral("ParaId");
        // Every reader looks a parameter up by its name; names are not unique.
        para.indexes = {{{QStringLiteral("ParaName")}, false, {}}};

        TableDef ver;
        ver.name = QStringLiteral("TVer");
        // VerMajor is text: the upgrade steps write '8', '10', '11'; readers take its number.
        ver.columns = {{QStringLiteral("VerProductName"), ColType::Text, {}},
                       {QStringLiteral("VerMajor"), ColType::Text, {}},
                       {QStringLiteral("VerFull"), ColType::Text, {}},
                       {QStringLiteral("VerBackupFileExtName"), ColType::Text, {}}};
        return std::vector<TableDef>{para, ver};
    }();
    return tables;
}
