/*
 * Proposes numbers for new bills and checks at saving that a number is free. GetNewBillNum reads
 * the kind's rule, fills in the plain tokens and hands the text around a sequence token to
 * nextNumber, which finds the next free number with one query over a scope of workstation and
 * dates. A proposal reserves nothing and takes no lock, so two workstations can be offered the
 * same number. BillNumIsUnique therefore decides at saving, under the kind's lock and inside the
 * caller's transaction.
 */
#include "billnum.h"
#include "records/dockinds.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/errlog.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include <memory>

namespace {
const QString kModule = QStringLiteral("mdlBillNum");

// 55 moves 10 onto the character code of "A" (65), so 12 gives "C" and 31 gives "V".
QString oneChar(int v) { return v <= 9 ? QString::number(v) : QString(QChar(v + 55)); }
QString twoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// The scope condition of a sequence: optional workstation and date range.
struct Scope {
    bool pc = false;
    // Set both or neither: scopeCondition looks at `from` alone and then uses both.
    QDateTime from, to;  // both invalid: any date
};

// The scope as a condition on the bill table.
QString scopeCondition(const BillKind& k, const Scope& s)
{
    // The always true start lets each condition be appended with "and" and keeps the text valid
    // after "where" when the scope is empty.
    QString w = QStringLiteral("1=1");
    if (s.pc) w += QStringLiteral(" and %1NPcNum = %2").arg(k.code).arg(plngPcNum);
    if (s.from.isValid())
        w += QStringLiteral(" and %1Date >= %2 and %1Date <= %3").arg(k.code, CnvrtDateForSql(s.from), CnvrtDateForSql(s.to));
    return w;
}

// The whole number a middle part stands for when it is 1 to 15 digits and nothing
// else, otherwise null (PostgreSQL would refuse to cast anything else).
QString middleNumberSql(const QString& middle)
{
    // Fifteen digits also stay exact in the double that nextNumber reads the result into.
    const QString digits = plngArchitecture == 1
                               ? middle + QStringLiteral(" ~ '^[0-9]{1,15}$'")
                               : QStringLiteral("(length(%1) between 1 and 15 and %1 not glob '*[^0-9]*')").arg(middle);
    return QStringLiteral("case when %1 then cast(%2 as INT8) end").arg(digits, middle);
}

// The proposal, in one query: one more than the bills of the scope or than the
// largest number they carry under this prefix and suffix (whichever is more; the
// middle part of a number typed by hand with other than digits in it is passed
// over), then the first number from there that no bill of the table carries yet
// (numbers compare without regard to case, as every text of the database does).
QString nextNumber(const QString& prefix, const QString& suffix, const QString& code, const Scope& s)
{
    const BillKind* k = FindBillKind(code);
    // An unknown code is reported, and the caller still gets a number with 1 between prefix and
    // suffix.
    if (!k) {
        Err().Number = errnum::kInvalidUse;
        Err().Description = QStringLiteral("无效的过程调用或参数");
        ErrHandle(kModule, QStringLiteral("GetNewBillNum"), QStringLiteral("strBillCode"), code);
        return prefix + QStringLiteral("1") + suffix;
    }
    const QString num = k->code + QStringLiteral("Num");
    const QString scope = scopeCondition(*k, s);
    // The middle of a number between given ends (p.pre/p.suf, or the trimmed ends
    // p.tpre/p.tsuf a taken number is compared with).
    auto middle = [&](const QString& pre, const QString& suf) {
        return QStringLiteral("substr(%1, length(p.%2) + 1, length(%1) - length(p.%2) - length(p.%3))").arg(num, pre, suf);
    };
    // `used` holds the middles within the scope, `taken` those of the whole table, because a
    // number must be free outside the scope too. The first free number is either the start or one
    // past a taken number, so only these are candidates. With three bills in the scope numbered 1,
    // 2 and 5, the start is max(3, 5) + 1 = 6; if a bill outside the scope carries 6, the answer
    // is 7. `taken` rebuilds the number from its middle, so 007 does not block 7, though `used`
    // counts it as 7.
    const QString sql =
        QStringLiteral("with p as (select cast(? as TEXT) as pre, cast(? as TEXT) as suf, cast(? as TEXT) as tpre, cast(? as TEXT) as tsuf), "
                       "used as (select %1 as m from %2, p where %3 and length(%4) > length(p.pre) + length(p.suf) "
                       "and lower(substr(%4, 1, length(p.pre))) = lower(p.pre) "
                       "and lower(substr(%4, length(%4) - length(p.suf) + 1)) = lower(p.suf)), "
                       "start as (select case when c.n > coalesce(u.m, 0) then c.n else coalesce(u.m, 0) end + 1 as n "
                       "from (select count(%5Id) as n from %2 where %3) c, (select max(m) as m from used) u), "
                       "taken as (select distinct x.m from (select %4 as num, %6 as m from %2, p "
                       "where length(%4) > length(p.tpre) + length(p.tsuf)) x, p "
                       "where x.m is not null and lower(x.num) = lower(p.tpre || cast(x.m as TEXT) || p.tsuf)) "
                       "select min(c.n) from (select n from start union select t.m + 1 from taken t, start s where t.m >= s.n) c "
                       "where c.n not in (select m from taken)")
            .arg(middleNumberSql(middle(QStringLiteral("pre"), QStringLiteral("suf"))), k->table, scope, num, k->code,
                 middleNumberSql(middle(QStringLiteral("tpre"), QStringLiteral("tsuf"))));
    // A number is compared trimmed: the leading blanks of the prefix and the trailing
    // ones of the suffix do not count (the middle is never empty).
    int lead = 0;
    while (lead < prefix.size() && prefix[lead].isSpace()) ++lead;
    int tail = suffix.size();
    while (tail > 0 && suffix[tail - 1].isSpace()) --tail;
    // Stays 1 when the query gives no recordset, no row or a null, so a proposal is always
    // returned.
    double candidate = 1;
    // The four values are bound in the order of the casts in `p`: the ends as given, then the
    // trimmed ones.
    if (RecordsetPtr rs = GetRecordSetFromMainDBBound(sql, {prefix, suffix, prefix.mid(lead), suffix.left(tail)});
        rs && rs->RecordCount() > 0 && !rs->Fields(0).IsNull())
        candidate = conv::ToDouble(rs->Fields(0).Value());
    // The proposal keeps the blanks of the prefix and suffix; only the comparison ignored them.
    return prefix + conv::NumText(candidate) + suffix;
}

// Midnight to 23:59:59 of the day of `now`. Bills are matched by the date stored in them, so one
// dated to another day does not count, but its number is still avoided through `taken`.
Scope dayScope(const QDateTime& now, bool pc)
{
    Scope s;
    s.pc = pc;
    s.from = QDateTime(now.date(), QTime(0, 0, 0));
    s.to = QDateTime(now.date(), QTime(23, 59, 59));
    return s;
}

Scope monthScope(const QDateTime& now, bool pc)
{
    Scope s;
    s.pc = pc;
    const QDate first(now.date().year(), now.date().month(), 1);
    s.from = QDateTime(first, QTime(0, 0, 0));
    // The day before the first of the next month is the last of this one, whatever its length: in
    // a leap year 1 March less a day is 29 February.
    s.to = QDateTime(first.addMonths(1).addDays(-1), QTime(23, 59, 59));
    return s;
}
} // namespace

// Built on the first call and not changed afterwards, so the pointers FindBillKind returns into
// this list stay valid while the program runs.
const std::vector<BillKind>& BillKinds()
{
    // Every document kind carries bill numbers under its own code.
    static const std::vector<BillKind> kinds = [] {
        std::vector<BillKind> v;
        for (const DocKind& k : DocKinds()) v.push_back({k.Code(), k.HeadTable(), k.CnName()});
        return v;
    }();
    return kinds;
}

// Blanks around the code are ignored as well. Null for an unknown code, which callers must test
// for.
const BillKind* FindBillKind(const QString& strBillCode)
{
    for (const auto& k : BillKinds())
        if (k.code.compare(strBillCode.trimmed(), Qt::CaseInsensitive) == 0) return &k;
    return nullptr;
}

QString GetShortMonthText(const QDate& d) { return oneChar(d.month()); }
QString GetLongMonthText(const QDate& d) { return twoDigits(d.month()); }
QString GetShortDayText(const QDate& d) { return oneChar(d.day()); }
QString GetLongDayText(const QDate& d) { return twoDigits(d.day()); }

QString GetBillNumBySeq(const QString& p, const QString& s, const QString& code) { return nextNumber(p, s, code, Scope{}); }
QString GetBillNumByPcSeq(const QString& p, const QString& s, const QString& code)
{
    Scope sc;
    sc.pc = true;
    return nextNumber(p, s, code, sc);
}
QString GetBillNumByDaySeq(const QString& p, const QString& s, const QString& code, const QDateTime& now)
{
    return nextNumber(p, s, code, dayScope(now, false));
}
QString GetBillNumByPcDaySeq(const QString& p, const QString& s, const QString& code, const QDateTime& now)
{
    return nextNumber(p, s, code, dayScope(now, true));
}
QString GetBillNumByMonthSeq(const QString& p, const QString& s, const QString& code, const QDateTime& now)
{
    return nextNumber(p, s, code, monthScope(now, false));
}
QString GetBillNumByPcMonthSeq(const QString& p, const QString& s, const QString& code, const QDateTime& now)
{
    return nextNumber(p, s, code, monthScope(now, true));
}

QString DefaultBillNumFormat(const QString& strBillCode)
{
    return strBillCode.toUpper() + QStringLiteral("-[机号]-[本机流水号]");
}

// These codes are spelled out again in GetNewBillNum, and some in CheckBillNumFormatLogic. A token
// changed here alone would stay in the bill number as plain text.
const std::vector<BillNumToken>& BillNumTokens()
{
    static const std::vector<BillNumToken> tokens{
        {QStringLiteral("[短年]"), QStringLiteral("取值为当天年份的后两位数,如“2008年”取值为“08”。")},
        {QStringLiteral("[长年]"), QStringLiteral("取值为当天年份的完整4位数,如“2008年”取值为“2008”。")},
        {QStringLiteral("[短月]"), QStringLiteral("取值为当天的月份，2位数的10、11、12月份依次用A、B、C表示。")},
        {QStringLiteral("[长月]"), QStringLiteral("取值为当天的两位数月份，不足两位用0补齐,如“1月”取值为“01”。")},
        {QStringLiteral("[短日]"), QStringLiteral("取值为当天的日，2位数的10至31依次用A至V表示。")},
        {QStringLiteral("[长日]"), QStringLiteral("取值为今天的两位数日，不足两位用0补齐,如“1日”取值为“01”。")},
        {QStringLiteral("[机号]"), QStringLiteral("取值为当前机器的机号。")},
        {QStringLiteral("[流水号]"), QStringLiteral("取值为当前单据一直以来的流水号,不区分电脑机号,流水号从1开始递增顺数。")},
        {QStringLiteral("[本机流水号]"), QStringLiteral("取值为当前机器当前单据一直以来的流水号,流水号从1开始递增顺数。")},
        {QStringLiteral("[当天流水号]"), QStringLiteral("取值为当前单据当天的流水号,不区分电脑机号,流水号从1开始递增顺数。")},
        {QStringLiteral("[本机当天流水号]"), QStringLiteral("取值为当前机器当前单据当天的流水号,流水号从1开始递增顺数。")},
        {QStringLiteral("[当月流水号]"), QStringLiteral("取值为当前单据当月的流水号,不区分电脑机号,流水号从1开始递增顺数。")},
        {QStringLiteral("[本机当月流水号]"), QStringLiteral("取值为当前机器当前单据当月的流水号,流水号从1开始递增顺数。")},
    };
    return tokens;
}

QStringList CheckBillNumFormatLogic(const QString& strFormat)
{
    // What a sequence token needs beside it so that two numbers of different
    // workstations, days or months cannot come out alike.
    enum Need { PcNum, Year, Month, Day };
    const QString lead = QStringLiteral("构成法则中存在代号“%1”，");
    const QString tail = QStringLiteral("，这样的构成法则构造出来的单号容易发生重复冲突；");
    // The tokens are sought with their brackets, so "[流水号]" is not found inside "[本机流水号]".
    auto has = [&](const char* token) { return strFormat.contains(QString::fromUtf8(token)); };
    auto lacks = [&](Need n) {
        switch (n) {
        case PcNum: return !has("[机号]");
        case Year: return !has("[长年]") && !has("[短年]");
        case Month: return !has("[长月]") && !has("[短月]");
        case Day: return !has("[长日]") && !has("[短日]");
        }
        return false;
    };
    auto missing = [](Need n) {
        switch (n) {
        case PcNum: return QStringLiteral("但是不存在代号“[机号]”");
        case Year: return QStringLiteral("但是不存在代号“[长年]”或者“[短年]”");
        case Month: return QStringLiteral("但是不存在代号“[长月]”或者“[短月]”");
        case Day: return QStringLiteral("但是不存在代号“[长日]”或者“[短日]”");
        }
        return QString();
    };
    // What each sequence token needs. "[流水号]" has no entry because it runs over all workstations
    // and dates and so needs nothing beside it.
    const struct {
        const char* token;
        std::vector<Need> needs;
    } rules[] = {
        {"[本机流水号]", {PcNum}},
        {"[当天流水号]", {Year, Month, Day}},
        {"[本机当天流水号]", {PcNum, Year, Month, Day}},
        {"[当月流水号]", {Year, Month}},
        {"[本机当月流水号]", {PcNum, Year, Month}},
    };
    QStringList faults;
    for (const auto& r : rules) {
        if (!has(r.token)) continue;
        // Each missing part gives a text of its own: a rule with "[当天流水号]" and "[长月]" but neither
        // year nor day yields two faults, the year's first.
        for (Need n : r.needs)
            if (lacks(n)) faults << lead.arg(QString::fromUtf8(r.token)) + missing(n) + tail;
    }
    return faults;
}

QString BillNumFormatFaultMessage(const QStringList& faults)
{
    QString msg = QStringLiteral("编号规则不够科学,建议调整：");
    for (const QString& f : faults) msg += QStringLiteral("\r\n    ") + f;
    return msg;
}

QString GetBillNumFormat(const QString& strBillCode)
{
    const QString key = QStringLiteral("BillNumFormat_") + strBillCode;
    QString rule = GetCfgParaValue(key);
    // A rule stored as an empty text counts as missing too and is overwritten with the default, so
    // the result is never empty.
    if (rule.isEmpty()) {
        rule = DefaultBillNumFormat(strBillCode);
        SaveCfgParaValue(key, rule);
    }
    return rule;
}

QString GetNewBillNum(const QString& strBillCode, const QDateTime& datNow)
{
    const QString rule = GetBillNumFormat(strBillCode);
    const QDate today = datNow.date();
    QString result = rule;
    // The plain tokens go first because the sequences search the table for the finished prefix and
    // suffix. On workstation 3 the rule "CG-[机号]-[本机流水号]" becomes "CG-3-[本机流水号]", and the sequence
    // is then sought behind "CG-3-".
    const std::pair<QString, QString> plain[] = {
        {QStringLiteral("[机号]"), QString::number(plngPcNum)},
        {QStringLiteral("[短年]"), twoDigits(today.year() % 100)},
        {QStringLiteral("[长年]"), QStringLiteral("%1").arg(today.year(), 4, 10, QLatin1Char('0'))},
        {QStringLiteral("[短月]"), GetShortMonthText(today)},
        {QStringLiteral("[长月]"), GetLongMonthText(today)},
        {QStringLiteral("[短日]"), GetShortDayText(today)},
        {QStringLiteral("[长日]"), GetLongDayText(today)},
    };
    for (const auto& [token, value] : plain)
        if (rule.contains(token)) result.replace(token, value);

    using SeqFn = QString (*)(const QString&, const QString&, const QString&, const QDateTime&);
    // The two sequences without a date are wrapped so that all six share one signature; the
    // wrappers ignore the date.
    const std::pair<QString, SeqFn> seqs[] = {
        {QStringLiteral("[流水号]"), [](const QString& p, const QString& s, const QString& c, const QDateTime&) { return GetBillNumBySeq(p, s, c); }},
        {QStringLiteral("[本机流水号]"), [](const QString& p, const QString& s, const QString& c, const QDateTime&) { return GetBillNumByPcSeq(p, s, c); }},
        {QStringLiteral("[当天流水号]"), &GetBillNumByDaySeq},
        {QStringLiteral("[本机当天流水号]"), &GetBillNumByPcDaySeq},
        {QStringLiteral("[当月流水号]"), &GetBillNumByMonthSeq},
        {QStringLiteral("[本机当月流水号]"), &GetBillNumByPcMonthSeq},
    };
    // Sequence tokens of different kinds are filled in this list's order, each working on the text
    // the earlier ones left.
    for (const auto& [token, fn] : seqs) {
        if (!rule.contains(token)) continue;
        const int first = result.indexOf(token);
        // The rule had the token, but an earlier sequence may have cut it off with the end of its
        // suffix.
        if (first < 0) continue;
        const QString prefix = result.left(first);
        // The suffix is the text up to a second occurrence of the same token.
        QString suffix = result.mid(first + token.size());
        // What follows the second occurrence is dropped from the number: with 1 as the next
        // number, "A[流水号]B[流水号]C" gives "A1B".
        const int second = suffix.indexOf(token);
        if (second >= 0) suffix = suffix.left(second);
        result = fn(prefix, suffix, strBillCode, datNow);
    }
    return result;
}

// The key is built from the table of the kind found, so spellings of the code that differ in case
// or outer blanks share one lock.
QString BillNumLockKey(const QString& strBillCode)
{
    const BillKind* k = FindBillKind(strBillCode);
    return k ? QStringLiteral("BillNum_") + k->table : QString();
}

bool BillNumIsUnique(const QString& strBillCode, const QString& strNum, double dblSelfId, QString& strTaken, bool lockHeld)
{
    strTaken.clear();
    const BillKind* k = FindBillKind(strBillCode);
    try {
        // Thrown inside the try so that an unknown kind is reported like a database failure.
        if (!k) throw VbError(errnum::kInvalidUse, QStringLiteral("无效的过程调用或参数"));
        Connection* c = GetMainConn();
        // Without a connection the save is refused, with `strTaken` left empty.
        if (!c) return false;
        // Nothing is executed when the caller already holds the lock or when SqlXactLock gives no
        // statement.
        const QString lock = lockHeld ? QString() : SqlXactLock(BillNumLockKey(strBillCode));
        // The lock has to come before the count. Counted first, two workstations could both find
        // the number free and both save it.
        if (!lock.isEmpty()) c->OpenRecordset(lock);
        // Numbers are stored as typed: " CG-1 " and "CG-1" look alike in every list, so
        // the stored number is compared trimmed as well.
        RecordsetPtr rs = c->OpenRecordset(QStringLiteral("select count(%1Id) from %2 where %3 = ? and %1Id <> ?")
                                               .arg(k->code, k->table, SqlTrimmedText(k->code + QStringLiteral("Num"))),
                                           {strNum.trimmed(), dblSelfId});
        // The document's own row is excluded by its id, so saving a bill again under its old
        // number passes.
        if (rs->RecordCount() > 0 && conv::ToDouble(rs->Fields(0).Value()) > 0) {
            strTaken = QStringLiteral("单据编号“") + strNum.trimmed() + QStringLiteral("”已经被其它单据使用，请更换单据编号后再保存。");
            return false;
        }
        return true;
    } catch (...) {
        // A failed check refuses the save: the number was not shown to be free. `strTaken` is
        // still empty here, which tells the caller that this is no duplicate.
        CaptureCurrentError();
        ErrHandle(kModule, QStringLiteral("CheckBillNumIsUnique"), QStringLiteral("strBillCode,strNum"), strBillCode + u',' + strNum);
        return false;
    }
}

bool CheckBillNumIsUnique(const QString& strBillCode, const QString& strNum, double dblSelfId)
{
    QString taken;
    if (BillNumIsUnique(strBillCode, strNum, dblSelfId, taken)) return true;
    // An empty text means that the check itself failed, so no box about a used number is shown.
    if (!taken.isEmpty()) MsgBox(taken, vb::vbExclamation | vb::vbOKOnly, QStringLiteral("提示信息"));
    return false;
}
