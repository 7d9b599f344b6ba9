#pragma once
// Stock per goods item and warehouse (TSpkc), the goods totals SpKc / SpJe, the
// open-order quantities and the opening date.  Postings run inside the caller's save
// transaction; a failure raises VbError so the save rolls back whole.
#include "data/dal.h"
#include "platform/recordset.h"
#include <QDateTime>
#include <QString>
#include <QVariant>

// GetRoundFunStringForSql, the rounding of RoundNum as SQL text, is in data/dialect.h.
#include "data/dialect.h"

// Adds a signed quantity to the stock of a goods item in a warehouse on the main
// connection (see PostSpkcSl).
void AddSpkcSl(long lngSpId, long lngCkId, double dblSl);
// Recomputes SpKc = RoundNum(stock over all warehouses) and SpJe = RoundNum(SpCbj * SpKc)
// of the goods row.  The quantity just posted does not enter the result.
void UpdateSpKcJe(long lngSpId, double dblSl = 0);

// The same two on any open connection, stamping the given workstation and operator.
// PostSpkcSl is one insert-or-update on the unique pair, so concurrent postings of
// the same goods and warehouse add up and never make a second row; the stored value
// equals RoundNum(old + quantity) (a new row holds the quantity as passed).  Runs in
// the connection's open transaction; raises when none is open (data/dal.h).
void PostSpkcSl(Connection& c, long lngSpId, long lngCkId, double dblSl, long lngPcNum, double dblCzyId);
// Locks the goods row before it sums the stock rows, so the last of two concurrent
// postings of a goods item writes totals that include both.
void RecomputeSpKcJe(Connection& c, long lngSpId);

// Read-outs (0 when the query fails or finds nothing).
double GetSpKc(long lngSpId);
double GetSpkcSl(long lngSpId, long lngCkId);
double GetCgddWillInSl(long lngSpId);
double GetXsddWillOutSl(long lngSpId);

// The opening date of the current period; 1900-01-01 when there is none.
QDateTime GetSzqcDate();
// SzqcDate of one period opening; raises when there is no such opening.
QDateTime GetSzqcDateById(long lngSzqcId);
