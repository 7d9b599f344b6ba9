#pragma once
// Codes of categories and of the records filed in them, uniqueness checks of typed
// numbers and names, and the category of a customer or supplier.
#include <QString>

// "01-005": category code, "-", the number with at least three digits.
QString GetCodeByLbCode(const QString& strLbCode, long lngNum);
// "0105": parent code followed by the number with at least two digits.
QString GetLbCodeByParentCode(const QString& strParentCode, long lngNum);

// True when a row of the table holds the (trimmed) value in the column.  Table and
// column names are the program's own; the value is quoted.  A failed query raises.
bool ValueIsExistInMainDB(const QString& strTableName, const QString& strFieldName, const QString& strValue);
// The same, not counting the row whose id column holds `dblId`.
bool ValueIsExistInMainDB4Edit(const QString& strTableName, const QString& strFieldName, const QString& strValue,
                               const QString& strIdFieldName, double dblId);

// The customer's KhKhlbId / the supplier's GysGyslbId, -1 when there is no such row.
long GetKhlbIdByKhId(long lngKhId);
long GetGyslbIdByGysId(long lngGysId);

// ---- codes a save depends on ----
// Record tables are "TSp", "TKh" and "TGys" (code column <Stem>Code, category column
// <Stem><Stem>lbId); category tables are "TSplb", "TKhlb" and "TGyslb" (code column
// <Stem>Code, parent column <Stem>ParentId).

// The running number a new record of the category takes: one more than the number in
// the last three characters of the greatest stored code of the category; 1 when the
// category holds none.
long GetNextNumInLb(const QString& strTableName, long lngLbId);
// The code of a new record of the category: GetCodeByLbCode(category code, next number).
QString GetNewCodeInLb(const QString& strTableName, long lngLbId, const QString& strLbCode);
// The code of a new child category: the parent code followed by its number of child
// categories plus one, raised while that code is taken.
QString GetNewLbCode(const QString& strLbTableName, long lngParentId, const QString& strParentCode);

// Called by a save inside its transaction, just before the row is written (on
// PostgreSQL it holds a lock for the table's codes until the transaction ends): a code
// worked out before the transaction began is given back when it is still free;
// when another workstation took it meanwhile, the next free code is given instead.
QString RecheckNewCodeInLb(const QString& strTableName, long lngLbId, const QString& strLbCode,
                           const QString& strProposedCode);
// Inside a transaction that changes codes of the table: waits for and holds the
// table's code lock (the one RecheckNewCodeInLb takes) until the transaction ends, so
// that no other workstation computes codes from rows that are about to change.
void LockCodesOfTable(const QString& strTableName);
QString RecheckNewLbCode(const QString& strLbTableName, long lngParentId, const QString& strParentCode,
                         const QString& strProposedCode);
