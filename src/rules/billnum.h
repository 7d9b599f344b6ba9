#pragma once
// Bill numbers: the per-workstation number rule of each bill kind (configuration key
// "BillNumFormat_<code>") with its tokens and running sequences, and the check a save
// makes that a number is not already taken.
#include "platform/shopclock.h"
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

struct BillKind {
    QString code;    // "Pfxsd"
    QString table;   // "TPfxsd"
    QString cnName;  // "批发销售单"
};
// The 22 bill kinds that carry numbers: the document kinds (records/dockinds.h).
const std::vector<BillKind>& BillKinds();
const BillKind* FindBillKind(const QString& strBillCode);  // without regard to case

// The rule of a bill kind; the default (code in capitals + "-[机号]-[本机流水号]") is
// stored the first time it is read.
QString GetBillNumFormat(const QString& strBillCode);
// The proposed number of a new bill of the kind, made at `datNow` (today's date, never
// the document's).  Numbers whose middle part is not a number (typed by hand) are
// passed over by the sequences.
QString GetNewBillNum(const QString& strBillCode, const QDateTime& datNow = ShopNow());

// prefix + the next free sequence number of the scope + suffix.
QString GetBillNumBySeq(const QString& strPrefix, const QString& strSuffix, const QString& strBillCode);
QString GetBillNumByPcSeq(const QString& strPrefix, const QString& strSuffix, const QString& strBillCode);
QString GetBillNumByDaySeq(const QString& strPrefix, const QString& strSuffix, const QString& strBillCode,
                           const QDateTime& datNow = ShopNow());
QString GetBillNumByPcDaySeq(const QString& strPrefix, const QString& strSuffix, const QString& strBillCode,
                             const QDateTime& datNow = ShopNow());
QString GetBillNumByMonthSeq(const QString& strPrefix, const QString& strSuffix, const QString& strBillCode,
                             const QDateTime& datNow = ShopNow());
QString GetBillNumByPcMonthSeq(const QString& strPrefix, const QString& strSuffix, const QString& strBillCode,
                               const QDateTime& datNow = ShopNow());

// The thirteen tokens of a number rule, in the order the rule editor lists them, each
// with the explanation the editor shows.
struct BillNumToken {
    QString code;     // "[短年]"
    QString meaning;  // "取值为当天年份的后两位数,如“2008年”取值为“08”。"
};
const std::vector<BillNumToken>& BillNumTokens();
// The default rule of a bill code: the code in capitals + "-[机号]-[本机流水号]".
QString DefaultBillNumFormat(const QString& strBillCode);
// The check the rule editor makes before it stores a rule: the faults of a rule that
// would give repeated numbers (a sequence per workstation without "[机号]", a daily or
// monthly sequence without the date parts that tell the days or months apart), one
// text per failed rule, in the rules' order; empty when the rule passes.  The text is
// tested as it is, untrimmed.
QStringList CheckBillNumFormatLogic(const QString& strFormat);
// The one message for those faults: "编号规则不够科学,建议调整：" and, per fault, CR LF,
// four blanks and the fault.
QString BillNumFormatFaultMessage(const QStringList& faults);

// "[短月]", "[长月]", "[短日]", "[长日]": 1-9 then A, B, C (months) or A to V (days).
QString GetShortMonthText(const QDate& d = ShopToday());
QString GetLongMonthText(const QDate& d = ShopToday());
QString GetShortDayText(const QDate& d = ShopToday());
QString GetLongDayText(const QDate& d = ShopToday());

// A bill number is unique within its kind.  A save calls this inside its transaction
// before it commits (`dblSelfId` the document's own id, 0 for a new one): when
// another bill of the kind already carries the number (trimmed, without regard to
// case) it tells the operator and returns false, and the save must fail.  On
// PostgreSQL it holds a lock for the kind until the transaction ends, so two
// workstations saving the same number at once cannot both pass.
bool CheckBillNumIsUnique(const QString& strBillCode, const QString& strNum, double dblSelfId = 0);
// The same check without the box, for a save that returns its refusal: false with the
// box's text in `strTaken` when the number is taken, false with `strTaken` empty after
// a failure (reported as CheckBillNumIsUnique reports it).
// `lockHeld`: the caller has taken the kind's lock (BillNumLockKey) already.
bool BillNumIsUnique(const QString& strBillCode, const QString& strNum, double dblSelfId, QString& strTaken, bool lockHeld = false);
// The key of the lock the check holds for the kind (data/dialect.h SqlXactLock), for a
// caller that takes it together with others; empty for an unknown kind.
QString BillNumLockKey(const QString& strBillCode);
