#pragma once
// Start-up preparation of the local main database, the first-use guides of an empty
// database, the caption of a network login mode and the copies of recordsets that
// reports extend with fields of their own.
#include "platform/recordset.h"
#include <QString>
#include <QStringList>

// Makes the folder "Data" and, when the local main database file is missing, copies
// the template there (an existing file is never overwritten).  Returns whether the
// file exists afterwards; the caller decides what a missing file means.
bool PrepareMainMdb();
// Makes a file plainly writable (read-only and the other attributes cleared).
void ClearFileAttr(const QString& path);

// The labels of the basic lists that are still empty, in their fixed order.
QString EmptyJczlLabels();
// The guide text that CheckEmptyJczl shows for the given labels.
QString EmptyJczlMessage(const QString& labels);
// Shows one information box listing the basic lists that are still empty.
void CheckEmptyJczl();

// First-use hints of the goods, customer and supplier windows.
void ShowSpGuide();
void ShowKhGuide();
void ShowGysGuide();

// Caption of a network login mode (0, 1, 2); empty text for any other.
QString GetSqlLoginModeCaption(long mode);

// Appends the source's field names, in field order, to a target's field list.
void CopyRsFields(const Recordset& source, QStringList& targetFields);
// Replaces `target` by an empty in-memory recordset of its own fields and copies
// every row of the source into it (fields the source lacks stay empty).  The source
// is left after its last row, the target on its first row.
void CopyRsRows(Recordset& source, RecordsetPtr& target);
