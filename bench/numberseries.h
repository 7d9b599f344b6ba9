// The numbers 1 to n for a fixture that fills a table in one insert … select:
// PostgreSQL has generate_series; SQLite counts with a recursive WITH put in front of
// the statement and names it n.  Both call the number x.
#pragma once
#include <QString>

namespace numberseries {
// The FROM of the select.
inline QString From(bool pg, int n) { return pg ? QStringLiteral("generate_series(1, %1) AS g(x)").arg(n) : QStringLiteral("n"); }
// What goes in front of the statement (nothing on PostgreSQL).
inline QString With(bool pg, int n)
{
    return pg ? QString() : QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM n WHERE x < %1) ").arg(n);
}
} // namespace numberseries
