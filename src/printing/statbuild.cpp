/*
 * Prints the statistics forms: turns the figures and rows a form shows into a named report, a
 * parameter set and a detail set, then hands them to the print form. The table in TjBuilders()
 * drives it; each row says which bills, groupings and contexts a builder takes, how its report
 * name is composed and which extra parameters it adds. The public Print functions pack their
 * arguments into a TjPrintArgs and go through tjRun, PrintTjOfBuilder and BuildTjPrintData in that
 * order. TjBuilderFor picks a table row for a form, while TjBuilderFault and TjNoBuilderFault put
 * into words why a row does not fit.
 */
#include "printing/statbuild.h"
#include "data/functiontree.h"
#include "data/dal.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "printing/paramset.h"
#include "printing/billprint/billprintkinds.h"
#include "rules/chinese.h"
#include "rules/permissions.h"
#include <algorithm>
#include <array>

namespace {

// The converter takes the amount as text, so the number goes through NumText first; the figure and
// its wording must come from the same double to agree on paper.
QString tjMoneyWords(double v) { return CnvrtJeToChsCapital(conv::NumText(v)); }

// A row that carries only its name, its text and its type: the caption columns stay
// Null, which templates that list the parameters show as such.
void tjAddBarePara(Recordset& rsPara, const QString& strName, const QString& strValue)
{
    // The values are set between AddNew and Update, which commits the row; the columns not named
    // here are left untouched.
    rsPara.AddNew();
    rsPara.SetValue(QStringLiteral("ParaName"), strName);
    rsPara.SetValue(QStringLiteral("ParaStringValue"), strValue);
    rsPara.SetValue(QStringLiteral("ParaDataType"), paratype::String);
    rsPara.Update();
}

// The one membership test for bills, groupings and contexts. An empty list accepts nothing, so a
// builder without contexts refuses each one it is asked about.
bool tjAccepts(const std::vector<long>& accepted, long value)
{
    return std::find(accepted.begin(), accepted.end(), value) != accepted.end();
}

// Both ends are included and the extras follow unsorted: tjRange(1, 8, {10}) gives 1 to 8 and then
// 10, leaving out 9. Order does not matter, since tjAccepts searches the whole list.
std::vector<long> tjRange(long from, long to, std::initializer_list<long> more = {})
{
    std::vector<long> v;
    for (long i = from; i <= to; ++i) v.push_back(i);
    v.insert(v.end(), more.begin(), more.end());
    return v;
}

// Starts a builder whose report name is written out instead of composed. The bill, grouping and
// context lists are not set, because the Fixed scheme returns its name before they are looked at.
// The result is a copy, so the caller sets its flags first and adds it to the table afterwards.
TjBuilder tjFixed(const char* name, const char* report, const char* caption)
{
    TjBuilder b;
    b.name = QString::fromUtf8(name);
    b.scheme = TjNameScheme::Fixed;
    b.fixedName = QString::fromUtf8(report);
    b.fixedCaption = QString::fromUtf8(caption);
    return b;
}

} // namespace

// Midnight of 1 January 1900 stands for a date that was not given. AddTjHeadParas compares with
// this exact value, so a caller without dates must pass this and not an invalid QDateTime.
QDateTime TjNoDate() { return QDateTime(QDate(1900, 1, 1), QTime(0, 0, 0)); }

// Appends the parameters common to these reports, in a fixed order, leaving out each one whose
// argument equals its "none" marker. The markers are compared exactly, so callers pass the
// constants themselves and not a value computed to be near them. An omitted parameter has no row
// at all, unlike the cost figures of BuildTjPrintData, which keep their rows and lose their
// values.
void AddTjHeadParas(Recordset& rsPara, long lngJls, double dblSlhj, double dblJehj, const QString& strShowNote,
                    const QString& strSortNote, const QString& strOrderNote, const QDateTime& datBegin,
                    const QDateTime& datEnd)
{
    using namespace paratype;
    // The record count is stored as a Double, like the totals, although it arrives as a whole
    // number.
    if (lngJls != kTjNoCount) AddRptPara(rsPara, QStringLiteral("Jls"), QStringLiteral("报表.记录数"), Double, double(lngJls));
    if (dblSlhj != kTjNoTotal) AddRptPara(rsPara, QStringLiteral("Slhj"), QStringLiteral("报表.数量合计"), Double, dblSlhj);
    // The amount and its wording in Chinese capitals stand under one condition, so a template
    // finds both or neither.
    if (dblJehj != kTjNoTotal) {
        AddRptPara(rsPara, QStringLiteral("Jehj"), QStringLiteral("报表.金额合计"), Double, dblJehj);
        AddRptPara(rsPara, QStringLiteral("JehjCnMoney"), QStringLiteral("报表.金额合计(中文大写)"), String,
                   tjMoneyWords(dblJehj));
    }
    if (strShowNote != kTjNoNote) AddRptPara(rsPara, QStringLiteral("ShowNote"), QStringLiteral("报表.显示"), String, strShowNote);
    if (strSortNote != kTjNoNote)
        AddRptPara(rsPara, QStringLiteral("SortNote"), QStringLiteral("报表.排序依据"), String, strSortNote);
    if (strOrderNote != kTjNoNote)
        AddRptPara(rsPara, QStringLiteral("OrderNote"), QStringLiteral("报表.排序方向"), String, strOrderNote);
    // Only midnight of the first day means "no date"; any time of that day is printed.
    if (datBegin != TjNoDate()) AddRptPara(rsPara, QStringLiteral("BeginTime"), QStringLiteral("报表.开始时间"), DateTime, datBegin);
    if (datEnd != TjNoDate()) AddRptPara(rsPara, QStringLiteral("EndTime"), QStringLiteral("报表.终止时间"), DateTime, datEnd);
}

// Gives the name part and caption of a bill number. The position in the table is the number less
// one: 4 reads parts[3], "Cgjhd". The order is therefore part of the meaning; a row inserted in
// the middle would shift the numbers after it and with them the report names. New bills go at the
// end.
TjNamePart TjBillPart(long enmBill)
{
    static const char* const parts[][2] = {{"Pfxsd", "批发销售单"}, {"Lsxsd", "零售销售单"}, {"PfLs", "批发零售"},
                                           {"Cgjhd", "采购进货单"}, {"Lsthd", "零售退货单"}, {"Pfthd", "批发退货单"},
                                           {"PLth", "批零退货"},    {"Lssx", "零售实销"},    {"Cgthd", "采购退货单"},
                                           {"Cgsj", "采购实进"}};
    // Guards the index below: 0, negative numbers and anything past the last row give an empty
    // part, which callers show as "none" or leave out of the name.
    if (enmBill < 1 || enmBill > long(std::size(parts))) return {};
    return {QString::fromUtf8(parts[enmBill - 1][0]), QString::fromUtf8(parts[enmBill - 1][1]), QString()};
}

// Works as TjBillPart does, for the grouping: 2 gives "AspHz" and 10 gives "Llspmx". The same rule
// holds for the order of the rows, since the accepted groupings in TjBuilders() are written as
// these plain numbers.
TjNamePart TjKindPart(long enmKind)
{
    static const char* const parts[][2] = {{"AckHz", "按仓库汇总"},   {"AspHz", "按商品汇总"},     {"AkhHz", "按客户汇总"},
                                           {"AjsfsHz", "按结算方式汇总"}, {"AyhfsHz", "按运货方式汇总"}, {"AywyHz", "按业务员汇总"},
                                           {"Llywls", "罗列业务历史"}, {"AzffsHz", "按支付方式汇总"}, {"AgysHz", "按供应商汇总"},
                                           {"Llspmx", "罗列商品明细"}};
    if (enmKind < 1 || enmKind > long(std::size(parts))) return {};
    return {QString::fromUtf8(parts[enmKind - 1][0]), QString::fromUtf8(parts[enmKind - 1][1]), QString()};
}

// Names the chosen record's context by enumerator instead of by position, so the order of the
// cases is free. This is also the one part function that fills the third member, a short form of
// the name part without its "Zd". An unknown context gives an empty part.
TjNamePart TjZdxxPart(long enmZdxx)
{
    switch (enmZdxx) {
    case enmTjZdxx_Zdck: return {QStringLiteral("Zdck"), QStringLiteral("仓库"), QStringLiteral("Ck")};
    case enmTjZdxx_Zdkh: return {QStringLiteral("Zdkh"), QStringLiteral("客户"), QStringLiteral("Kh")};
    case enmTjZdxx_Zdywy: return {QStringLiteral("Zdywy"), QStringLiteral("业务员"), QStringLiteral("Ywy")};
    case enmTjZdxx_Zdjsfs: return {QStringLiteral("Zdjsfs"), QStringLiteral("结算方式"), QStringLiteral("Jsfs")};
    case enmTjZdxx_Zdyhfs: return {QStringLiteral("Zdyhfs"), QStringLiteral("运货方式"), QStringLiteral("Yhfs")};
    case enmTjZdxx_Zdzffs: return {QStringLiteral("Zdzffs"), QStringLiteral("支付方式"), QStringLiteral("Zffs")};
    case enmTjZdxx_Zdgys: return {QStringLiteral("Zdgys"), QStringLiteral("供应商"), QStringLiteral("Gys")};
    default: return {};
    }
}

// The table is built once, at the first call, and never changed afterwards. FindTjBuilder and
// TjBuilderFor hand out pointers into it, and these stay good for the rest of the run because the
// vector no longer grows.
const std::vector<TjBuilder>& TjBuilders()
{
    static const std::vector<TjBuilder> all = [] {
        std::vector<TjBuilder> v;
        // Adds a builder with a composed name and returns a reference to the stored element, so
        // that flags can be set on it directly. The reference lasts until the next insertion,
        // which may move the elements; each row below finishes with it before another is added.
        auto add = [&v](const char* name, std::vector<long> bills, std::vector<long> kinds, std::vector<long> zdxxs,
                        TjNameScheme scheme) -> TjBuilder& {
            TjBuilder b;
            b.name = QString::fromUtf8(name);
            b.bills = std::move(bills);
            b.kinds = std::move(kinds);
            b.zdxxs = std::move(zdxxs);
            b.scheme = scheme;
            v.push_back(b);
            return v.back();
        };
        // The contexts shared by the sales rows and the returns row, 2 to 7 and 9; 8 is not among
        // them.
        const std::vector<long> saleZdxx = {2, 3, 4, 5, 6, 7, 9};
        // One builder serves three bills and the name tells them apart: bill 9 with grouping 1
        // prints as "frmtj_Cgthd_ZdsdAckHz". Grouping 10 is missing from its list; for bill 4 the
        // lines list has the fixed builder that follows.
        add("PrintCgZdsdTj", {4, 9, 10}, {1, 2, 4, 5, 6, 7, 9}, {}, TjNameScheme::Period);
        {
            // The fixed name is the one the period pattern would give for bill 4 and grouping 10.
            // What sets this row apart from the one above is the quantity total.
            TjBuilder b = tjFixed("PrintCgjhdZdsdLlspmx", "frmtj_Cgjhd_ZdsdLlspmx", "采购进货单统计-指定时段罗列商品明细");
            b.quantity = true;
            v.push_back(b);
        }
        {
            // Must stay a reference: a copy would take the flags set below and leave the stored
            // row without them. The fixed builders do the opposite, filling a local copy and
            // adding it when complete.
            TjBuilder& b = add("PrintCgjhdZdsdZdxxTj", {4}, {1, 2, 4, 5, 6, 7, 9, 10}, {2, 4, 5, 6, 9},
                               TjNameScheme::ChosenRecord);
            b.quantity = true;
            b.nameOfZdxx = true;
        }
        for (const auto& f : {std::array<const char*, 3>{"PrintCgjhdAspHz", "frmtj_Cgjhd_AspHz", "采购进货单统计-按商品汇总"},
                              std::array<const char*, 3>{"PrintCgthdAspHz", "frmtj_Cgthd_AspHz", "采购退货单统计-按商品汇总"},
                              std::array<const char*, 3>{"PrintCgsjAspHz", "frmtj_Cgsj_AspHz", "采购实进统计-按商品汇总"}}) {
            TjBuilder b = tjFixed(f[0], f[1], f[2]);
            // These reports print a statistics condition in place of a period, so BeginTime and
            // EndTime are left out whatever dates the arguments hold.
            b.dates = false;
            b.tjCondition = true;
            v.push_back(b);
        }
        // Bills 1 to 3 are the ones whose reports carry cost and profit totals, and with them the
        // rights check on the cost columns.
        add("PrintPfLsZdsdTj", {1, 2, 3}, tjRange(1, 8, {10}), {}, TjNameScheme::Period).costProfit = true;
        {
            TjBuilder& b = add("PrintPfLsZdsdZdxxTj", {1, 2, 3}, tjRange(1, 8, {10}), saleZdxx, TjNameScheme::ChosenRecord);
            b.costProfit = true;
            b.nameOfZdxx = true;
        }
        {
            // A chosen goods item is no context, so the context list is empty and the item's name
            // travels in SpTmName instead of NameOfZdxx. Grouping 10, which the two builders above
            // take, is not accepted here.
            TjBuilder& b = add("PrintPfLsZdsdZdspTj", {1, 2, 3}, tjRange(1, 8), {}, TjNameScheme::ChosenGoods);
            b.quantity = true;
            b.costProfit = true;
            b.spTmName = true;
        }
        add("PrintLsthdZdsdTj", {5}, {1, 2, 5, 6, 7, 8, 9}, {}, TjNameScheme::Period);
        add("PrintThZdsdZdxxTj", {5, 6, 7, 8}, tjRange(1, 8), saleZdxx, TjNameScheme::ChosenRecord).nameOfZdxx = true;
        // The lines of wholesale returns too (10), which a lines list prints under
        // "frmtj_Pfthd_ZdsdLlspmx".
        add("PrintPfthdZdsdTj", {6}, {1, 2, 4, 5, 6, 7, 9, 10}, {}, TjNameScheme::Period);
        // These three follow the chosen-goods naming pattern but are written out as fixed names,
        // each with its quantity total and the item's name.
        for (const auto& f :
             {std::array<const char*, 3>{"PrintCgjhdZdsdZdspLlywls", "frmtj_Cgjhd_ZdsdZdspLlywls",
                                         "采购进货单统计-指定时段指定商品罗列业务历史"},
              std::array<const char*, 3>{"PrintCgthdZdsdZdspLlywls", "frmtj_Cgthd_ZdsdZdspLlywls",
                                         "采购退货单统计-指定时段指定商品罗列业务历史"},
              std::array<const char*, 3>{"PrintCgsjZdsdZdspLlywls", "frmtj_Cgsj_ZdsdZdspLlywls",
                                         "采购实进统计-指定时段指定商品罗列业务历史"}}) {
            TjBuilder b = tjFixed(f[0], f[1], f[2]);
            b.quantity = true;
            b.spTmName = true;
            v.push_back(b);
        }
        return v;
    }();
    return all;
}

// Looks a builder up by its name with case ignored; null when there is none. The pointer belongs
// to the table and must not be deleted.
const TjBuilder* FindTjBuilder(const QString& strName)
{
    for (const TjBuilder& b : TjBuilders())
        if (b.name.compare(strName, Qt::CaseInsensitive) == 0) return &b;
    return nullptr;
}

// Checks a row that names its builder and returns the first mismatch as a sentence, or an empty
// string when the row fits. Checks run from coarse to fine: the builder's existence, a fixed name,
// the bill, the grouping, then the contexts. Each message ends with where the table is and what to
// change, so one text is enough to mend the row.
QString TjBuilderFault(const QString& strName, const QString& strFormName, long enmBill, long enmKind,
                       const std::vector<long>& zdxxs)
{
    const QString where = QStringLiteral(" (TjBuilders(), src/printing/statbuild.cpp)");
    const TjBuilder* b = FindTjBuilder(strName);
    if (!b) return QStringLiteral("no print builder is named \"") + strName + QStringLiteral("\"") + where;
    const QString head = QStringLiteral("its print builder \"") + b->name + QStringLiteral("\"");
    const QString mend = QStringLiteral("; give the row the builder that takes them") + where +
                         QStringLiteral(", or add them to that builder's row there");
    // A fixed builder is judged by its report name alone; the bill, grouping and contexts play no
    // part in what it prints under, so they are not checked.
    if (b->scheme == TjNameScheme::Fixed) {
        if (b->fixedName.compare(strFormName, Qt::CaseInsensitive) != 0)
            return head + QStringLiteral(" prints under the fixed name \"") + b->fixedName +
                   QStringLiteral("\", not the row's") + mend;
        return {};
    }
    const auto number = [](long v, const TjNamePart& part) {
        return QString::number(v) + QStringLiteral(" (") + (part.part.isEmpty() ? QStringLiteral("none") : part.part) +
               QStringLiteral(")");
    };
    // The message shows the name that would come out, with the refused part missing:
    // "PrintLsthdZdsdTj" given bill 6 and grouping 2 would print under "frmtj__ZdsdAspHz". The
    // context passed is 0, which no builder accepts, so that part stays out too.
    if (!tjAccepts(b->bills, enmBill))
        return head + QStringLiteral(" does not take the row's bill ") + number(enmBill, TjBillPart(enmBill)) +
               QStringLiteral(": it would print under \"") + TjReportNameOf(*b, enmBill, enmKind, 0).name + u'"' + mend;
    if (!tjAccepts(b->kinds, enmKind))
        return head + QStringLiteral(" does not take the row's grouping ") + number(enmKind, TjKindPart(enmKind)) +
               QStringLiteral(": it would print under \"") + TjReportNameOf(*b, enmBill, enmKind, 0).name + u'"' + mend;
    // A chosen-record builder needs at least one context, and each of the row's contexts must be
    // in its list. The first one refused is reported: context 3 on "PrintCgjhdZdsdZdxxTj", which
    // takes 2, 4, 5, 6 and 9.
    if (b->scheme == TjNameScheme::ChosenRecord) {
        if (zdxxs.empty())
            return head + QStringLiteral(" prints a chosen record, and the row accepts none (zdxxs)") + mend;
        for (long z : zdxxs)
            if (!tjAccepts(b->zdxxs, z))
                return head + QStringLiteral(" does not take the row's context ") + number(z, TjZdxxPart(z)) + mend;
    } else if (!zdxxs.empty() && b->scheme == TjNameScheme::Period) {
        // The reverse case: a period report has no place in its name for a chosen record, so the
        // choice would be lost on paper.
        return head + QStringLiteral(" prints no chosen record, and the row accepts contexts (zdxxs)") + mend;
    }
    return {};
}

// Turns a bill's name part back into its number by trying each one, with outer blanks and case
// ignored: " cgjhd " gives 4. An unknown or empty code gives 0, which no builder accepts.
long TjBillOfCode(const QString& strCode)
{
    for (long b = enmTjBill_Pfxsd; b <= enmTjBill_Cgsj; ++b)
        if (TjBillPart(b).part.compare(strCode.trimmed(), Qt::CaseInsensitive) == 0) return b;
    return 0;
}

namespace {
// Derives the scheme from what the form lets the user choose. A chosen goods item outranks
// contexts; without either it is a plain period. Fixed never comes out of here, which is why
// TjBuilderFor looks for fixed names separately.
TjNameScheme tjSchemeOf(const std::vector<long>& zdxxs, bool chosenGoods)
{
    if (chosenGoods) return TjNameScheme::ChosenGoods;
    return zdxxs.empty() ? TjNameScheme::Period : TjNameScheme::ChosenRecord;
}
// True for an empty list of values, so a period form without contexts passes against a builder
// that has none.
bool tjTakesAll(const std::vector<long>& accepted, const std::vector<long>& values)
{
    return std::all_of(values.begin(), values.end(), [&](long v) { return tjAccepts(accepted, v); });
}
QString tjNumber(long v, const TjNamePart& part)
{
    return QString::number(v) + QStringLiteral(" (") + (part.part.isEmpty() ? QStringLiteral("none") : part.part) + u')';
}
} // namespace

// Finds the builder for a form that names none, or null. Fixed names are tried first over the
// whole table, since such a form is known by its name and not by its numbers. Otherwise the first
// row wins whose scheme matches and which takes the bill, the grouping and every context.
const TjBuilder* TjBuilderFor(const QString& strFormName, long enmBill, long enmKind, const std::vector<long>& zdxxs,
                              bool chosenGoods)
{
    for (const TjBuilder& b : TjBuilders())
        if (b.scheme == TjNameScheme::Fixed && b.fixedName.compare(strFormName, Qt::CaseInsensitive) == 0) return &b;
    for (const TjBuilder& b : TjBuilders())
        if (b.scheme == tjSchemeOf(zdxxs, chosenGoods) && tjAccepts(b.bills, enmBill) && tjAccepts(b.kinds, enmKind) && tjTakesAll(b.zdxxs, zdxxs))
            return &b;
    return nullptr;
}

// Words the failure after TjBuilderFor has returned null for the same arguments. It looks for the
// nearest candidate, a builder of the right scheme that already takes the bill, and names what
// that one lacks; failing that, it asks for a new builder.
QString TjNoBuilderFault(long enmBill, long enmKind, const std::vector<long>& zdxxs, bool chosenGoods)
{
    const QString where = QStringLiteral(" (TjBuilders(), src/printing/statbuild.cpp)");
    const TjNameScheme scheme = tjSchemeOf(zdxxs, chosenGoods);
    const QString what = (scheme == TjNameScheme::ChosenGoods    ? QStringLiteral("no print builder of a chosen goods item")
                          : scheme == TjNameScheme::ChosenRecord ? QStringLiteral("no print builder of a chosen record")
                                                                 : QStringLiteral("no print builder of a period")) +
                         QStringLiteral(" takes the bill ") + tjNumber(enmBill, TjBillPart(enmBill)) +
                         QStringLiteral(" grouped by ") + tjNumber(enmKind, TjKindPart(enmKind));
    for (const TjBuilder& b : TjBuilders()) {
        if (b.scheme != scheme || !tjAccepts(b.bills, enmBill)) continue;
        // Collects everything the candidate refuses, not just the first item, so one change to its
        // row can settle the matter. For bill 3 as a period with grouping 9 the candidate is
        // "PrintPfLsZdsdTj" and the list holds "the grouping 9".
        QStringList lacks;
        if (!tjAccepts(b.kinds, enmKind)) lacks << QStringLiteral("the grouping ") + QString::number(enmKind);
        for (long z : zdxxs)
            if (!tjAccepts(b.zdxxs, z)) lacks << QStringLiteral("the context ") + tjNumber(z, TjZdxxPart(z));
        // Returns inside the loop on purpose: the first candidate is the one reported, and later
        // rows are not compared with it.
        return what + where + QStringLiteral("; add ") + lacks.join(QStringLiteral(" and ")) +
               QStringLiteral(" to the accepted values of \"") + b.name + QStringLiteral("\" there, the builder of the bill");
    }
    return what + where + QStringLiteral("; no builder there takes the bill: add a builder row that does (its bills, groupings and "
                                         "contexts, and what it appends to the parameter set), and the set it prints to "
                                         "builtSetCases() in tests/printing/tst_statbuild.cpp");
}

// Composes the name and caption a report is printed under. For a period, bill 4 and grouping 2
// give "frmtj_Cgjhd_ZdsdAspHz" and "采购进货单统计-指定时段按商品汇总"; a chosen record or goods item adds its
// part between "_Zdsd" and the grouping. Templates are found by such names, so the spelling must
// not change.
TjReportName TjReportNameOf(const TjBuilder& b, long enmBill, long enmKind, long enmZdxx)
{
    if (b.scheme == TjNameScheme::Fixed) return {b.fixedName, b.fixedCaption};
    // A number the builder does not take becomes an empty part instead of an error. The name then
    // has a gap, which TjBuilderFault uses to show what would be printed.
    const TjNamePart bill = tjAccepts(b.bills, enmBill) ? TjBillPart(enmBill) : TjNamePart{};
    const TjNamePart kind = tjAccepts(b.kinds, enmKind) ? TjKindPart(enmKind) : TjNamePart{};
    switch (b.scheme) {
    case TjNameScheme::ChosenRecord: {
        const TjNamePart chosen = tjAccepts(b.zdxxs, enmZdxx) ? TjZdxxPart(enmZdxx) : TjNamePart{};
        return {QStringLiteral("frmtj_") + bill.part + QStringLiteral("_Zdsd") + chosen.part + kind.part,
                bill.caption + QStringLiteral("统计-指定时段指定") + chosen.caption + kind.caption};
    }
    case TjNameScheme::ChosenGoods:
        return {QStringLiteral("frmtj_") + bill.part + QStringLiteral("_ZdsdZdsp") + kind.part,
                bill.caption + QStringLiteral("统计-指定时段指定商品") + kind.caption};
    // Period is what is left here, Fixed having returned at the top.
    default:
        return {QStringLiteral("frmtj_") + bill.part + QStringLiteral("_Zdsd") + kind.part,
                bill.caption + QStringLiteral("统计-指定时段") + kind.caption};
    }
}

// Makes everything a print needs without touching the screen itself, in this order: name, head
// parameters, cost and profit, rights on the detail, then the builder's own extras. Gives nothing
// when the query text is blank, even if shown rows are present, or when the query returns no
// recordset. Errors raised on the way pass to the caller.
std::optional<TjPrintData> BuildTjPrintData(const TjBuilder& b, const TjPrintArgs& a)
{
    if (a.strSql.trimmed().isEmpty()) return std::nullopt;
    TjPrintData d;
    d.report = TjReportNameOf(b, a.enmTjBill, a.enmTjKind, a.enmTjZdxx);
    d.para = NewRptParaRs();
    // The detail is the result the form shows, copied as it stands: the totals the form
    // hands over are those of these rows.  Running the query again would print what has
    // been saved since under the totals of what was shown.
    d.mx = a.rsShown ? a.rsShown->Clone() : GetRecordSetFromMainDB(a.strSql);
    if (!d.mx) return std::nullopt;
    // The builder's flags decide here what is printed: a quantity or date it does not use is
    // replaced by its "none" marker, so AddTjHeadParas drops it even if the caller filled it in.
    // The amount has no such flag and goes through as given.
    AddTjHeadParas(*d.para, a.lngJls, b.quantity ? a.dblSlhj : kTjNoTotal, a.dblJehj, a.strShowNote, a.strSortNote,
                   a.strOrderNote, b.dates ? a.datBegin : TjNoDate(), b.dates ? a.datEnd : TjNoDate());
    // Read once and used for both the totals and the detail columns, so the two cannot disagree
    // within one print.
    const bool seeCost = CanUseFunction(CostPriceRight());
    if (b.costProfit) {
        // Cost and profit tell the cost prices: without their right the rows stay
        // (templates count on them) and carry nothing.
        const auto value = [seeCost](double v) { return seeCost ? QVariant(v) : QVariant(); };
        const auto words = [seeCost](double v) { return seeCost ? QVariant(tjMoneyWords(v)) : QVariant(); };
        using namespace paratype;
        AddRptPara(*d.para, QStringLiteral("Cbhj"), QStringLiteral("报表.成本合计"), Double, value(a.dblCbhj));
        AddRptPara(*d.para, QStringLiteral("CbhjCnMoney"), QStringLiteral("报表.成本合计(中文大写)"), String, words(a.dblCbhj));
        AddRptPara(*d.para, QStringLiteral("Lrhj"), QStringLiteral("报表.利润合计"), Double, value(a.dblLrhj));
        AddRptPara(*d.para, QStringLiteral("LrhjCnMoney"), QStringLiteral("报表.利润合计(中文大写)"), String, words(a.dblLrhj));
    }
    // The detail's cost columns tell the same, and so do the goods prices it carries:
    // blanked, never dropped.
    std::vector<QString> costColumns = a.costColumns;
    // Callers may name the cost columns themselves; CbSum and LrSum are the default for builders
    // with cost and profit. The default applies to an empty list, so for such builders leaving it
    // empty does not mean that there is nothing to hide.
    if (costColumns.empty() && b.costProfit) costColumns = {QStringLiteral("CbSum"), QStringLiteral("LrSum")};
    // Runs even when costs may be seen, with an empty column list, because the goods prices still
    // need their own check. The result replaces the detail, so nothing later can reach the
    // unfiltered rows through it.
    d.mx = PrintRowsWithRights(*d.mx, seeCost ? std::vector<QString>{} : costColumns);
    if (b.nameOfZdxx) {
        // The same acceptance test as in TjReportNameOf, so the caption in the parameters matches
        // the context in the report name; for a refused context both are empty.
        const TjNamePart chosen = tjAccepts(b.zdxxs, a.enmTjZdxx) ? TjZdxxPart(a.enmTjZdxx) : TjNamePart{};
        tjAddBarePara(*d.para, QStringLiteral("NameOfZdxx"), a.strNameOfZdxx);
        tjAddBarePara(*d.para, QStringLiteral("CaptionOfZdxx"), chosen.caption);
    }
    if (b.tjCondition)
        AddRptPara(*d.para, QStringLiteral("TjCondition"), QStringLiteral("报表.统计条件"), paratype::String, a.strTjCondition);
    if (b.spTmName)
        AddRptPara(*d.para, QStringLiteral("SpTmName"), QStringLiteral("报表.商品条码名称"), paratype::String, a.strSpTmName);
    d.para->MoveFirst();
    // Both sets are handed over standing on their first row. An empty detail has no first row to
    // move to, hence the test; it is still printed, not treated as a failure.
    if (d.mx->RecordCount() > 0) d.mx->MoveFirst();
    return d;
}

// Shows or prints one report and reports trouble by message box, so callers get no result back.
// Errors of type VbError from building the data end here; one raised by the print form itself is
// outside the try and travels on.
void PrintTjOfBuilder(const TjBuilder& b, bool blnPreview, const TjPrintArgs& a)
{
    // Tested here as well as in BuildTjPrintData so that the user is told to run the statistics
    // first. Past this point an empty result can only come from the query.
    if (a.strSql.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("请先统计，再预览或打印。"), vb::vbInformation, QStringLiteral("提示信息"));
        return;
    }
    std::optional<TjPrintData> d;
    try {
        d = BuildTjPrintData(b, a);
    } catch (const VbError& e) {
        MsgBox(e.Description(), vb::vbExclamation, QStringLiteral("提示信息"));
        return;
    }
    if (!d) return;  // the failed query has been reported
    // Ownership of both recordsets moves to the print form, so d must not be used afterwards. The
    // empty pointer fills the place of a further recordset that these reports do not have.
    HandToPrintForm(d->report.caption, d->report.name, std::move(d->para), std::move(d->mx), RecordsetPtr(), blnPreview);
}

namespace {
// The link from the Print functions to the table. The name is a plain string that the compiler
// cannot check: renaming a row in TjBuilders() without its caller would make this do nothing, with
// no message.
void tjRun(const char* builder, bool blnPreview, const TjPrintArgs& a)
{
    if (const TjBuilder* b = FindTjBuilder(QString::fromUtf8(builder))) PrintTjOfBuilder(*b, blnPreview, a);
}
// Fills the arguments that the Print functions share. Totals, numbers and names keep the starting
// values of TjPrintArgs until the caller sets them, so each function sets just what its builder
// uses.
TjPrintArgs tjArgs(const QDateTime& datBegin, const QDateTime& datEnd, const QString& strShowNote,
                   const QString& strSortNote, const QString& strOrderNote, long lngJls, const QString& strSql,
                   const RecordsetPtr& rsShown)
{
    TjPrintArgs a;
    a.rsShown = rsShown;
    a.datBegin = datBegin;
    a.datEnd = datEnd;
    a.strShowNote = strShowNote;
    a.strSortNote = strSortNote;
    a.strOrderNote = strOrderNote;
    a.lngJls = lngJls;
    a.strSql = strSql;
    return a;
}
} // namespace

// Prints buying bills over a period. It takes no quantity total, as its builder would drop one;
// enmTjBill must be 4, 9 or 10 for the name to be complete.
void PrintCgZdsdTj(bool blnPreview, const QDateTime& datBegin, const QDateTime& datEnd, const QString& strShowNote,
                   const QString& strSortNote, const QString& strOrderNote, long lngJls, double dblJehj,
                   const QString& strSql, long enmTjKind, long enmTjBill, const RecordsetPtr& rsShown)
{
    TjPrintArgs a = tjArgs(datBegin, datEnd, strShowNote, strSortNote, strOrderNote, lngJls, strSql, rsShown);
    a.dblJehj = dblJehj;
    a.enmTjKind = enmTjKind;
    a.enmTjBill = enmTjBill;
    tjRun("PrintCgZdsdTj", blnPreview, a);
}

// Passes no bill or grouping, since the report name is fixed; the quantity total is what it adds
// to the common arguments.
void PrintCgjhdZdsdLlspmx(bool blnPreview, const QDateTime& datBegin, const QDateTime& datEnd,
                          const QString& strShowNote, const QString& strSortNote, const QString& strOrderNote,
                          long lngJls, double dblSlhj, double dblJehj, const QString& strSql, const RecordsetPtr& rsShown)
{
    TjPrintArgs a = tjArgs(datBegin, datEnd, strShowNote, strSortNote, strOrderNote, lngJls, strSql, rsShown);
    a.dblSlhj = dblSlhj;
    a.dblJehj = dblJehj;
    tjRun("PrintCgjhdZdsdLlspmx", blnPreview, a);
}

void PrintCgjhdZdsdZdxxTj(bool blnPreview, const QDateTime& datBegin, const QDateTime& datEnd,
                          const QString& strNameOfZdxx, const QString& strShowNote, const QString& strSortNote,
                          const QString& strOrderNote, long lngJls, double dblSlhj, double dblJehj,
                          const QString& strSql, long enmTjKind, long enmTjBill, long enmTjZdxx, const RecordsetPtr& rsShown)
{
    // The name of the chosen record goes in as text for the NameOfZdxx parameter, while enmTjZdxx
    // further down selects the context part of the report name. The two must describe the same
    // choice.
    TjPrintArgs a = tjArgs(datBegin, datEnd, strShowNote, strSortNote, strOrderNote, lngJls, strSql, rsShown);
    a.strNameOfZdxx = strNameOfZdxx;
    a.dblSlhj = dblSlhj;
    a.dblJehj = dblJehj;
    a.enmTjKind = enmTjKind;
    a.enmTjBill = enmTjBill;
    a.enmTjZdxx = enmTjZdxx;
    tjRun("PrintCgjhdZdsdZdxxTj", blnPreview, a);
}

namespace {
// Shared by the three goods summaries, which differ in the builder's name alone. The dates are
// given as "none", in line with their builders' dates flag, and the condition text takes their
// place.
void tjAspHz(const char* builder, bool blnPreview, const QString& strTjCondition, const QString& strShowNote,
             const QString& strSortNote, const QString& strOrderNote, long lngJls, double dblJehj,
             const QString& strSql, const RecordsetPtr& rsShown)
{
    TjPrintArgs a = tjArgs(TjNoDate(), TjNoDate(), strShowNote, strSortNote, strOrderNote, lngJls, strSql, rsShown);
    a.strTjCondition = strTjCondition;
    a.dblJehj = dblJehj;
    tjRun(builder, blnPreview, a);
}
} // namespace

void PrintCgjhdAspHz(bool blnPreview, const QString& strTjCondition, const QString& strShowNote,
                     const QString& strSortNote, const QString& strOrderNote, long lngJls, double dblJehj,
                     const QString& strSql, const RecordsetPtr& rsShown)
{
    tjAspHz("PrintCgjhdAspHz", blnPreview, strTjCondition, strShowNote, strSortNote, strOrderNote, lngJls, dblJehj,
            strSql, rsShown);
}

void PrintCgthdAspHz(bool blnPreview, const QString& strTjCondition, const QString& strShowNote,
                     const QString& strSortNote, const QString& strOrderNote, long lngJls, double dblJehj,
                     const QString& strSql, const RecordsetPtr& rsShown)
{
    tjAspHz("PrintCgthdAspHz", blnPreview, strTjCondition, strShowNote, strSortNote, strOrderNote, lngJls, dblJehj,
            strSql, rsShown);
}

void PrintCgsjAspHz(bool blnPreview, const QString& strTjCondition, const QString& strShowNote,
                    const QString& strSortNote, const QString& strOrderNote, long lngJls, double dblJehj,
                    const QString& strSql, const RecordsetPtr& rsShown)
{
    tjAspHz("PrintCgsjAspHz", blnPreview, strTjCondition, strShowNote, strSortNote, strOrderNote, lngJls, dblJehj,
            strSql, rsShown);
}

// Cost and profit are passed on as they are, with no check of rights here; BuildTjPrintData blanks
// them for a user who may not see cost prices.
void PrintPfLsZdsdTj(bool blnPreview, const QDateTime& datBegin, const QDateTime& datEnd, const QString& strShowNote,
                     const QString& strSortNote, const QString& strOrderNote, long lngJls, double dblJehj,
                     double dblCbhj, double dblLrhj, const QString& strSql, long enmTjKind, long enmTjBill, const RecordsetPtr& rsShown)
{
    TjPrintArgs a = tjArgs(datBegin, datEnd, strShowNote, strSortNote, strOrderNote, lngJls, strSql, rsShown);
    a.dblJehj = dblJehj;
    a.dblCbhj = dblCbhj;
    a.dblLrhj = dblLrhj;
    a.enmTjKind = enmTjKind;
    a.enmTjBill = enmTjBill;
    tjRun("PrintPfLsZdsdTj", blnPreview, a);
}

// The period print above with a chosen record added: the same totals and rights, plus the record's
// name and context.
void PrintPfLsZdsdZdxxTj(bool blnPreview, const QDateTime& datBegin, const QDateTime& datEnd,
                         const QString& strNameOfZdxx, const QString& strShowNote, const QString& strSortNote,
                         const QString& strOrderNote, long lngJls, double dblJehj, double dblCbhj, double dblLrhj,
                         const QString& strSql, long enmTjKind, long enmTjBill, long enmTjZdxx, const RecordsetPtr& rsShown)
{
    TjPrintArgs a = tjArgs(datBegin, datEnd, strShowNote, strSortNote, strOrderNote, lngJls, strSql, rsShown);
    a.strNameOfZdxx = strNameOfZdxx;
    a.dblJehj = dblJehj;
    a.dblCbhj = dblCbhj;
    a.dblLrhj = dblLrhj;
    a.enmTjKind = enmTjKind;
    a.enmTjBill = enmTjBill;
    a.enmTjZdxx = enmTjZdxx;
    tjRun("PrintPfLsZdsdZdxxTj", blnPreview, a);
}

// Carries the fullest set of totals: quantity, amount, cost and profit. The goods item comes as a
// ready text, since no context number stands for it.
void PrintPfLsZdsdZdspTj(bool blnPreview, const QDateTime& datBegin, const QDateTime& datEnd,
                         const QString& strSpTmName, const QString& strShowNote, const QString& strSortNote,
                         const QString& strOrderNote, long lngJls, double dblSlhj, double dblJehj, double dblCbhj,
                         double dblLrhj, const QString& strSql, long enmTjKind, long enmTjBill, const RecordsetPtr& rsShown)
{
    TjPrintArgs a = tjArgs(datBegin, datEnd, strShowNote, strSortNote, strOrderNote, lngJls, strSql, rsShown);
    a.strSpTmName = strSpTmName;
    a.dblSlhj = dblSlhj;
    a.dblJehj = dblJehj;
    a.dblCbhj = dblCbhj;
    a.dblLrhj = dblLrhj;
    a.enmTjKind = enmTjKind;
    a.enmTjBill = enmTjBill;
    tjRun("PrintPfLsZdsdZdspTj", blnPreview, a);
}

namespace {
// Shared by the period prints of returns, which carry the amount and neither quantity nor cost.
// The bill still comes from the caller although each of these builders takes a single one: 5 for
// "PrintLsthdZdsdTj", 6 for "PrintPfthdZdsdTj". Any other number leaves the bill out of the report
// name.
void tjPeriod(const char* builder, bool blnPreview, const QDateTime& datBegin, const QDateTime& datEnd,
              const QString& strShowNote, const QString& strSortNote, const QString& strOrderNote, long lngJls,
              double dblJehj, const QString& strSql, long enmTjKind, long enmTjBill, const RecordsetPtr& rsShown)
{
    TjPrintArgs a = tjArgs(datBegin, datEnd, strShowNote, strSortNote, strOrderNote, lngJls, strSql, rsShown);
    a.dblJehj = dblJehj;
    a.enmTjKind = enmTjKind;
    a.enmTjBill = enmTjBill;
    tjRun(builder, blnPreview, a);
}
} // namespace

void PrintLsthdZdsdTj(bool blnPreview, const QDateTime& datBegin, const QDateTime& datEnd,
                      const QString& strShowNote, const QString& strSortNote, const QString& strOrderNote,
                      long lngJls, double dblJehj, const QString& strSql, long enmTjKind, long enmTjBill, const RecordsetPtr& rsShown)
{
    tjPeriod("PrintLsthdZdsdTj", blnPreview, datBegin, datEnd, strShowNote, strSortNote, strOrderNote, lngJls, dblJehj,
             strSql, enmTjKind, enmTjBill, rsShown);
}

void PrintPfthdZdsdTj(bool blnPreview, const QDateTime& datBegin, const QDateTime& datEnd,
                      const QString& strShowNote, const QString& strSortNote, const QString& strOrderNote,
                      long lngJls, double dblJehj, const QString& strSql, long enmTjKind, long enmTjBill, const RecordsetPtr& rsShown)
{
    tjPeriod("PrintPfthdZdsdTj", blnPreview, datBegin, datEnd, strShowNote, strSortNote, strOrderNote, lngJls, dblJehj,
             strSql, enmTjKind, enmTjBill, rsShown);
}

// One function covers bills 5 to 8 for a chosen record, unlike the period prints of returns, which
// have a builder for each bill.
void PrintThZdsdZdxxTj(bool blnPreview, const QDateTime& datBegin, const QDateTime& datEnd,
                       const QString& strNameOfZdxx, const QString& strShowNote, const QString& strSortNote,
                       const QString& strOrderNote, long lngJls, double dblJehj, const QString& strSql,
                       long enmTjKind, long enmTjBill, long enmTjZdxx, const RecordsetPtr& rsShown)
{
    TjPrintArgs a = tjArgs(datBegin, datEnd, strShowNote, strSortNote, strOrderNote, lngJls, strSql, rsShown);
    a.strNameOfZdxx = strNameOfZdxx;
    a.dblJehj = dblJehj;
    a.enmTjKind = enmTjKind;
    a.enmTjBill = enmTjBill;
    a.enmTjZdxx = enmTjZdxx;
    tjRun("PrintThZdsdZdxxTj", blnPreview, a);
}

namespace {
// Takes the amount before the quantity, the reverse of the other functions here that carry both.
// Both are doubles, so swapped arguments would compile and print each total under the other's
// caption. The three functions below keep this same order.
void tjGoodsHistory(const char* builder, bool blnPreview, const QDateTime& datBegin, const QDateTime& datEnd,
                    const QString& strSpTmName, const QString& strShowNote, const QString& strSortNote,
                    const QString& strOrderNote, long lngJls, double dblJehj, double dblSlhj, const QString& strSql,
                    const RecordsetPtr& rsShown)
{
    TjPrintArgs a = tjArgs(datBegin, datEnd, strShowNote, strSortNote, strOrderNote, lngJls, strSql, rsShown);
    a.strSpTmName = strSpTmName;
    a.dblJehj = dblJehj;
    a.dblSlhj = dblSlhj;
    tjRun(builder, blnPreview, a);
}
} // namespace

void PrintCgjhdZdsdZdspLlywls(bool blnPreview, const QDateTime& datBegin, const QDateTime& datEnd,
                              const QString& strSpTmName, const QString& strShowNote, const QString& strSortNote,
                              const QString& strOrderNote, long lngJls, double dblJehj, double dblSlhj,
                              const QString& strSql, const RecordsetPtr& rsShown)
{
    tjGoodsHistory("PrintCgjhdZdsdZdspLlywls", blnPreview, datBegin, datEnd, strSpTmName, strShowNote, strSortNote,
                   strOrderNote, lngJls, dblJehj, dblSlhj, strSql, rsShown);
}

void PrintCgthdZdsdZdspLlywls(bool blnPreview, const QDateTime& datBegin, const QDateTime& datEnd,
                              const QString& strSpTmName, const QString& strShowNote, const QString& strSortNote,
                              const QString& strOrderNote, long lngJls, double dblJehj, double dblSlhj,
                              const QString& strSql, const RecordsetPtr& rsShown)
{
    tjGoodsHistory("PrintCgthdZdsdZdspLlywls", blnPreview, datBegin, datEnd, strSpTmName, strShowNote, strSortNote,
                   strOrderNote, lngJls, dblJehj, dblSlhj, strSql, rsShown);
}

void PrintCgsjZdsdZdspLlywls(bool blnPreview, const QDateTime& datBegin, const QDateTime& datEnd,
                             const QString& strSpTmName, const QString& strShowNote, const QString& strSortNote,
                             const QString& strOrderNote, long lngJls, double dblJehj, double dblSlhj,
                             const QString& strSql, const RecordsetPtr& rsShown)
{
    tjGoodsHistory("PrintCgsjZdsdZdspLlywls", blnPreview, datBegin, datEnd, strSpTmName, strShowNote, strSortNote,
                   strOrderNote, lngJls, dblJehj, dblSlhj, strSql, rsShown);
}
