#pragma once
// Small helpers for tests that fill the main database with fixture rows through SQL
// and read single values back.  A failed statement fails the running test.
#include "data/dal.h"
#include "platform/conv.h"
#include "platform/recordset.h"
#include <QtTest>

namespace testsupport {

// Runs a statement on the main database; with `params`, bound in order.
inline void Exec(const QString& sql, const QVariantList& params = {})
{
    const bool ok = params.isEmpty() ? ExecSql4MainDB(sql) : ExecSql4MainDBBound(sql, params);
    if (!ok) QTest::qFail(qPrintable(QStringLiteral("statement failed: ") + sql), __FILE__, __LINE__);
}

// The first value of the first row of a query (a missing value when there is no row).
inline QVariant Value(const QString& sql)
{
    RecordsetPtr rs = GetRecordSetFromMainDB(sql);
    if (!rs || rs->RecordCount() == 0) return {};
    rs->MoveFirst();
    return rs->Fields(0).Value();
}

// The same as a double (null as 0); -999999 when the query gives no row.
inline double Num(const QString& sql)
{
    RecordsetPtr rs = GetRecordSetFromMainDB(sql);
    if (!rs || rs->RecordCount() == 0) return -999999;
    rs->MoveFirst();
    return conv::ToDouble(rs->Fields(0).Value());
}

} // namespace testsupport
