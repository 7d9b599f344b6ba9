#pragma once
// Reference checks before deletes, driven by the rules of TCheckBeforeDel: may a
// row be deleted, or do other rows still refer to it?
#include "data/deletecheckrules.h"  // the held reads of the masters a write names
#include <QString>

// The line added when a check could not be completed; the delete is then refused.
inline const QString kCheckFailedMessage = QStringLiteral("    无法完成删除前的检查，请稍后再试。");

// True when no rule of the table and id column (names compared without regard to
// case) finds a referring row; `strMsg` is then left unchanged.  False when at least
// one does, with a line break and the rule's message (every "[Recordcount]" replaced
// by the number of referring rows) appended per rule; after the eleventh such rule a
// line break and "......(还有更多)" close the text and no further rule is listed.  The
// rules are counted in one statement; when it fails (already reported), or a rule is
// damaged, the delete is refused with kCheckFailedMessage.  A table without rules passes.
bool CheckBeforeDel(double dblId, const QString& strDeleteTableName, const QString& strDeleteColName, QString& strMsg);

// The goods check (TSp, SpId) without the rules on the goods' own detail rows, which
// the goods window deletes with it, but with the rule of goods used as a part of
// another item's recipe.  False with the lines as above; true otherwise, with
// `strMsg` replaced by the list of the item's stock rows (empty when it has none).
bool CheckBeforeDelSp(double dblSpId, QString& strMsg);

// The check of a master delete inside its transaction, just before it deletes: the row
// is locked first (on PostgreSQL until the transaction ends: a save that locks the
// masters it names waits for the delete, or the delete for the save), then the rules
// are run again, so a use committed since the operator was asked is found and nothing
// is deleted.  Goods (TSp) are checked by the rules of CheckBeforeDelSp, every other
// table by those of CheckBeforeDel.  True when the row may go (also when it is gone
// already); false, with the reasons appended to `strMsg` as above, when a rule finds a
// use or the lock or the check could not be run.
bool LockAndCheckBeforeDel(double dblId, const QString& strDeleteTableName, const QString& strDeleteColName,
                           QString& strMsg);
