/*
 * Has the database take a lock for each document, under a key of head table and id that both
 * functions must build alike, or they would not exclude each other.
 */
#include "doclock.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "platform/conv.h"
#include "records/dockinds.h"
#include "records/writer.h"
#include <QStringList>
#include <algorithm>

void lockDocument(const DocKind& kind, double id)
{
    const QString sql = SqlXactLock(kind.HeadTable() + QLatin1Char(':') + conv::NumText(id));
    if (!sql.isEmpty()) RequireStep(ExecSql4MainDB(sql), QStringLiteral("lockDocument"));
}

void lockDocuments(const DocKind& kind, std::vector<double> ids, const QStringList& after)
{
    std::sort(ids.begin(), ids.end());
    // unique drops only neighbouring repeats, so it needs the sorted list.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    // The second condition runs the loop once when there are no ids but `after` has keys; 401 ids
    // make statements of 400 and 1.
    for (size_t from = 0; from < ids.size() || (from == 0 && !after.isEmpty()); from += 400) {
        QStringList keys;
        for (size_t i = from; i < ids.size() && i < from + 400; ++i) keys << kind.HeadTable() + QLatin1Char(':') + conv::NumText(ids[i]);
        if (from + 400 >= ids.size())
            for (const QString& k : after)
                if (!k.isEmpty()) keys << k;
        const QString sql = SqlXactLocks(keys);
        if (!sql.isEmpty()) RequireStep(ExecSql4MainDB(sql), QStringLiteral("lockDocuments"));
    }
}
