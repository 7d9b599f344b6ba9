#pragma once
// Goods looked up by typed barcode or goods number, and a goods category with all the
// categories below it.  A failed query is reported by the data access and then
// raises VbError, so it never passes for "not found".
#include <QString>

// The SpId of the one goods item whose barcode matches the trimmed text (equal when
// `blnExact`, containing it otherwise); -1 when none matches, -2 when several do.
long GetSpIdBySpTm(const QString& strSpTm, bool blnExact);
// The same for the goods number, always a partial match.
long GetSpIdBySpNum(const QString& strSpNum);

// "12,15,31,16": the category followed by its sub-tree, depth first, each category
// before its descendants and each id once.  A category met again (a cycle in the
// parent links) is not walked a second time.
QString GetSplbIdList(long lngSplbId);
// The same for any category table ("TSplb", "TKhlb", "TGyslb"): the category and every
// category below it through the parent links, a cycle ending the walk.
QString GetLbIdList(const QString& strLbTableName, long lngLbId);
