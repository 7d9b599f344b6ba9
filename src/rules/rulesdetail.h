#pragma once
// Small helpers of the rules modules for the "no error handler" routines: each
// raises VbError the way the runtime fails, and one runs a body inside a transaction.
#include "data/dal.h"
#include "platform/recordset.h"
#include <QString>
#include <QVariant>
#include <unordered_set>
#include <vector>

namespace rulesdetail {
Connection& MainConnOrRaise();
RecordsetPtr RequireRecordset(const RecordsetPtr& rs);
// The first row's value of the field; raises when there is no row or it is null.
QVariant RequireValue(const RecordsetPtr& rs, const QString& field);
// A field value turned into text and read back as a number, as the read-outs do.
double NumberThroughText(const QVariant& v);
// The rows of the listed goods: "<column> in (<ids>)" for a short list.  A long list
// gives "1=1" and the caller keeps only the listed goods' rows (IdsOfLongList): a
// statement of tens of thousands of ids costs more to parse than the rows it saves.
QString GoodsIdFilter(const QString& strColumn, const std::vector<long>& ids);
// The ids to keep of a long list (empty for a short one, whose statement filters).
std::unordered_set<long> IdsOfLongList(const std::vector<long>& ids);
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
