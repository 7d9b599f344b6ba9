#pragma once
// Clearing of the local main database file of the settings window: everything (the
// file is replaced by the empty template in one step), or the business documents,
// stock and openings while the master data stays.  Both always act on the local file
// (pstrMainMdbFilePath), whatever mode is stored.  Callable without a window.
#include <QString>
#include <QStringList>

// The statements that clear the business documents, in their order: every row of the
// document, stock and opening tables (the opening row 1 stays), then the goods' stock
// totals and values become 0.
const QStringList& ClearYwdataStatements();

// Runs the statements in one transaction on the local file's connection.  When no
// opening is flagged current afterwards, opening row 1 is flagged current again, in
// the same transaction: every opening routine relies on one current opening.  True
// when all went through; otherwise the file is as it was (the failing statement has
// been reported).
bool ClearMdbKeepYwdata();

// The 清理 button: the Admin password, the question, the clearing chosen and its
// closing message.  `all` for "清空所有数据。".
void ClearLocalMainMdb(bool all, const QString& typedAdminPwd);
