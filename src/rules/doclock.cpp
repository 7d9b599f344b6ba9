#include "doclock.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "platform/conv.h"
#include "records/dockinds.h"
#include "records/writer.h"

void lockDocument(const DocKind& kind, double id)
{
    const QString sql = SqlXactLock(kind.HeadTable() + QLatin1Char(':') + conv::NumText(id));
    if (!sql.isEmpty()) RequireStep(ExecSql4MainDB(sql), QStringLiteral("lockDocument"));
}
