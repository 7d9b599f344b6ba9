#pragma once
// The column names the saves (docsave.cpp) and the reads of stored documents
// (docreads.cpp) both spell from a kind's stems; this floor's own, for those two files.
#include "records/dockinds.h"
#include <QString>
#include <QVariantList>

namespace docsaveparts {

inline QString headCol(const DocKind& k, const char* suffix) { return QString::fromLatin1(k.headStem) + QString::fromLatin1(suffix); }
inline QString headCol(const DocKind& k, const QString& suffix) { return QString::fromLatin1(k.headStem) + suffix; }
inline QString headId(const DocKind& k) { return headCol(k, "Id"); }
// The line column that names the document: <lineStem><headStem>Id.
inline QString lineDocId(const DocKind& k) { return k.LineStem() + headId(k); }
// The line quantity an edit compares with what it loaded: the one the kind's line legs
// post (a stock-take summary's gain or loss, Yksl), else <lineStem>Sl.
inline QString loadedQtyColumn(const DocKind& k)
{
    for (const DocStockLeg& leg : k.StockLegs())
        if (leg.source == DocLegSource::Lines) return k.LineStem() + QString::fromLatin1(leg.qtyColumn);
    return k.LineStem() + QStringLiteral("Sl");
}
inline QString partnerSuffix(const DocKind& k)
{
    return k.partner == DocPartner::Customer ? QStringLiteral("KhId") : k.partner == DocPartner::Supplier ? QStringLiteral("GysId") : QString();
}
// The count of `kind`'s headers under one id: a new document is stored when it is 1.
inline QString headerCountSql(const DocKind& kind)
{
    return QStringLiteral("select count(*) from %1 where %2Id=?").arg(kind.HeadTable(), QString::fromLatin1(kind.headStem));
}

// The look-up of an edit of the stored document `id` of `kind` loaded at change
// counter `loadedVersion`, one for the commit that lost its answer and for the window
// saving again later: `sql` with `params` counts above 0 once the edit is stored, its
// counter one above the one loaded and moved there by this workstation (another
// workstation's edit meanwhile is that one's, never this one's).  False, nothing set,
// when the kind's header has no change counter.
bool DocEditStoredCount(const DocKind& kind, double id, qint64 loadedVersion, QString& sql, QVariantList& params);

} // namespace docsaveparts
