#pragma once
// Small helpers for tests that fill the main database with fixture rows through SQL
// and read single values back.  A failed statement fails the running test.
#include "data/dal.h"
#include "platform/conv.h"
#include "platform/recordset.h"
#include <QtTest>
#include <optional>
#include <type_traits>

namespace testsupport {

// Runs a statement on the main database; with `params`, bound in order.  Fixture rows
// are written as every write is, inside a transaction: the test's own when it has
// one open, else one of their own that is committed at once.
inline void Exec(const QString& sql, const QVariantList& params = {})
{
    Connection* c = GetMainConn();
    std::optional<MainTransaction> own;
    if (!c || !c->InTransaction()) own.emplace();
    bool ok = params.isEmpty() ? ExecSql4MainDB(sql) : ExecSql4MainDBBound(sql, params);
    if (ok && own) ok = own->Commit();
    if (!ok) QTest::qFail(qPrintable(QStringLiteral("statement failed: ") + sql), __FILE__, __LINE__);
}

// Runs `body` (writers, postings) in a main-database transaction of its own and
// commits it, as a save does; gives back what `body` gives.  When `body` raises, the
// transaction is rolled back and the exception passed on.
template <typename F>
auto Saved(F&& body) -> decltype(body())
{
    MainTransaction t;
    if (!t.Active()) QTest::qFail("no transaction could be begun", __FILE__, __LINE__);
    if constexpr (std::is_void_v<decltype(body())>) {
        body();
        t.Commit();
    } else {
        auto result = body();
        t.Commit();
        return result;
    }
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

// The same with bound values.
inline double Num(const QString& sql, const QVariantList& params)
{
    RecordsetPtr rs = GetRecordSetFromMainDBBound(sql, params);
    if (!rs || rs->RecordCount() == 0) return -999999;
    rs->MoveFirst();
    return conv::ToDouble(rs->Fields(0).Value());
}

} // namespace testsupport
