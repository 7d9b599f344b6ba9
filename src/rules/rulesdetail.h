#pragma once
// Small helpers of the rules modules for the "no error handler" routines: each
// raises VbError the way the runtime fails, and one runs a body inside a transaction.
#include "data/dal.h"
#include "platform/recordset.h"
#include <QString>
#include <QVariant>

namespace rulesdetail {
Connection& MainConnOrRaise();
RecordsetPtr RequireRecordset(const RecordsetPtr& rs);
// The first row's value of the field; raises when there is no row or it is null.
QVariant RequireValue(const RecordsetPtr& rs, const QString& field);
// A field value turned into text and read back as a number, as the read-outs do.
double NumberThroughText(const QVariant& v);
// Runs `body` inside the connection's open transaction: a posting is a step of a
// save and never commits on its own.  With no transaction open it raises
// VbError(errnum::kNoTransaction) naming `routine` and writes nothing.
template <typename F>
void InTransaction(Connection& c, const char* routine, F body)
{
    RequireTransaction(c, QString::fromLatin1(routine));
    body();
}
} // namespace rulesdetail
