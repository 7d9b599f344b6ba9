#pragma once
// Copies of recordsets that reports extend with fields of their own.
#include "recordset.h"
#include <QStringList>

// Appends the source's field names, in field order, to a target's field list.
void CopyRsFields(const Recordset& source, QStringList& targetFields);
// Replaces `target` by an empty in-memory recordset of its own fields and copies
// every row of the source into it (fields the source lacks stay empty).  The source
// is left after its last row, the target on its first row.
void CopyRsRows(Recordset& source, RecordsetPtr& target);
