#pragma once
// Pieces of SQL text whose form differs between the two engines.  The mode is
// plngArchitecture, read at every call: 0 SQLite, 1 PostgreSQL, other modes give
// the neutral result.
#include <QDateTime>
#include <QString>

QString GetStringWithSQM(const QString& strString);
QString CnvrtDateForSql(const QDateTime& datDateTime);
QString GetIsNullZeroFunStringForSql(const QString& strFieldName);
QString GetIsNullEmptystringFunStringForSql(const QString& strFieldName);
short GetBolAsInt(bool bolBooleanValue);
QString GetCDateToStringFunctionForSql(const QString& strFieldName);
QString SqlIIF(const QString& strConditionSql, const QString& strTrueSql, const QString& strFalseSql);
QString SqlLike(const QString& strFieldName, const QString& strPatternSql);
QString SqlRound(const QString& strFieldName, int intDigits);
// A quoted SQL text literal: "'" + GetStringWithSQM(s) + "'".
QString SqlText(const QString& s);
// A statement that holds a lock named by `strKey` until the transaction ends (so
// checks of the form "is this value still free?" run one at a time across
// workstations); empty on SQLite, whose writers are serialised by the file lock.
QString SqlXactLock(const QString& strKey);
