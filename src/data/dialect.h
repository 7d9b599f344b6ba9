#pragma once
// Pieces of SQL text whose form differs between the two engines.  The mode is
// plngArchitecture, read at every call: 0 SQLite, 1 PostgreSQL, other modes give
// the neutral result.
#include <QDateTime>
#include <QString>
#include <QStringList>

enum class DbEngine;  // platform/recordset.h

// The text without the spaces at either end (tabs and line breaks stay, as the
// stored names and captions compare them).
QString TrimBlanks(const QString& s);
// The text without the end spaces, each "'" doubled: the inside of an SQL text literal.
QString GetStringWithSQM(const QString& strString);
QString CnvrtDateForSql(const QDateTime& datDateTime);
QString GetIsNullZeroFunStringForSql(const QString& strFieldName);
QString GetIsNullEmptystringFunStringForSql(const QString& strFieldName);
short GetBolAsInt(bool bolBooleanValue);
QString GetCDateToStringFunctionForSql(const QString& strFieldName);
QString SqlIIF(const QString& strConditionSql, const QString& strTrueSql, const QString& strFalseSql);
// "f LIKE p ESCAPE '\'" on SQLite, "f ILIKE p ESCAPE '\'" on PostgreSQL: in the
// pattern "%" and "_" are wildcards and a backslash makes the character after it a
// plain one, on both engines alike.  Case is ignored as the text columns ignore it (A-Z).
// A text the operator typed enters a pattern only through LikeLiteral (or
// LikeContains), so that what he typed is what is looked for.
QString SqlLike(const QString& strFieldName, const QString& strPatternSql);
// The same for a store that is SQLite whatever the mode (the configuration store, the
// goods library).
QString SqlLike(const QString& strFieldName, const QString& strPatternSql, DbEngine engine);
// `typed` as a piece of a LIKE pattern of SqlLike that matches the text itself: every
// backslash, "%" and "_" after a backslash.
QString LikeLiteral(const QString& typed);
// The pattern of SqlLike that finds `typed` anywhere in a text: "%", the typed text
// without its blanks at both ends through LikeLiteral, "%".  Bound as a value, or
// through SqlText into SQL text.
QString LikeContains(const QString& typed);
// An operator's own pattern ("%" and "_" his wildcards) for SqlLike: a backslash in
// it is a plain character.
QString LikeOwnWildcards(const QString& typed);
// A text expression that compares and sorts without regard to case, as the text
// columns do: an expression over a column (COALESCE, min) loses the column's NOCASE
// on SQLite and gets it back here; CITEXT keeps it on PostgreSQL.
QString SqlCaseless(const QString& strExpression);
// The rounding of RoundNum as SQL text for report and settlement queries: one blank,
// "Round(", the expression, ", " and the places (pintRoundDigits unless given), ")",
// one blank.  On PostgreSQL the expression is cast to NUMERIC, which its Round needs.
QString GetRoundFunStringForSql(const QString& strExpression);
QString GetRoundFunStringForSql(const QString& strExpression, int intDigits);
// An average per unit of a report row: the summed value divided by the summed quantity
// and rounded to 2 places, computed by the engine (REAL on SQLite, NUMERIC on
// PostgreSQL, which neither divides whole numbers nor fails on a zero divisor then);
// 0 where the quantity sum is 0 or Null.
QString SqlAvg(const QString& strSum, const QString& strQtySum);
// A text column without its blanks at both ends, still compared without regard to
// case: "TRIM(f) COLLATE NOCASE" on SQLite, "CAST(TRIM(f) AS CITEXT)" on PostgreSQL
// (TRIM gives plain text on both, which would compare case by case).
QString SqlTrimmedText(const QString& strFieldName);
// A text column as an ORDER BY key that orders the same on both engines whatever the
// server's locale: case ignored, then by code point ("f" on SQLite, whose text columns
// are NOCASE; "f COLLATE \"C\"" on PostgreSQL, where CITEXT folds case first).
QString SqlOrderText(const QString& strFieldName);
// A quoted SQL text literal: "'" + GetStringWithSQM(s) + "'".
QString SqlText(const QString& s);
// A statement that holds a lock named by `strKey` until the transaction ends (so
// checks of the form "is this value still free?" run one at a time across
// workstations); empty on SQLite, whose writers are serialised by the file lock.
QString SqlXactLock(const QString& strKey);
// One statement that takes the locks of SqlXactLock for every key, in the order given.
QString SqlXactLocks(const QStringList& keys);
// A statement that keeps every other connection from writing to the tables until the
// transaction ends, while plain reads go on (so that rows checked inside the
// transaction cannot change before it acts on them); empty on SQLite, whose writers
// are serialised by the file lock.
QString SqlLockTablesForWrite(const QStringList& tables);
// The clause after a select that locks the rows it reads until the transaction ends
// (" FOR UPDATE"); empty on SQLite, whose writers are serialised by the file lock.
QString SqlForUpdate();
// The clause after a select that holds the rows it reads against their delete until the
// transaction ends (" FOR KEY SHARE": a DELETE or SELECT ... FOR UPDATE of the row waits,
// other writers' updates of its other columns do not); empty on SQLite, whose writers are
// serialised by the file lock.
QString SqlForKeyShare();
