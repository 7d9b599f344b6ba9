/*
 * Builds the table rows behind the financial reports and hands them, with their default print
 * templates, check statements and window frames, to the report engine's macros at the end. A
 * statement row starts in finStmtRow, which looks up its document kinds. One of four builders then
 * derives column, sort, total and parameter names from the kind's stem, so a single builder serves
 * several kinds. The order inside a builder matters: the lookup result is tested before a source
 * is read, and the field set is taken from the finished columns. The row lists are function-local
 * statics, built on first use and then shared by reference.
 */
#include "reports/finance/financeforms.h"
#include "platform/vsgrid.h"
#include "printing/deftemplates.h"
#include "printing/paramset.h"
#include "records/dockinds.h"
#include "reports/engine/rptcolumns.h"
#include "reports/engine/rptforms.h"

namespace {

using namespace flex;
// Text columns are mostly set left and amounts right; kFinG leaves the alignment to the grid's
// general rule.
const int kFinL = flexAlignLeftCenter, kFinR = flexAlignRightCenter, kFinG = flexAlignGeneral;

// A kind a statement reads, by its code, under a sign; the row's builder looks it up.
struct FinCode {
    const char* code;
    // Goes unchanged into StmtSource::sign; -1 marks the kind whose documents are netted against
    // the first.
    int sign = 1;
};
FinCode finSource(const char* code, int sign = 1) { return {code, sign}; }
using registryfaults::Where;

// Captions are Chinese literals, so they must be decoded as UTF-8. Form names, stems and folder
// names are plain ASCII and go through fromLatin1 instead.
QString finText(const char* s) { return QString::fromUtf8(s); }

// A totals box with its two print parameters: the number and its capital words.
struct FinTotalSpec {
    // Name of the box, and also the key by which both print parameters find their total.
    QString box;
    QString label;
    // The result column that is summed, for example "PfxsdZje".
    QString field;
    // Base name of the parameters: "Zjehj" gives "Zjehj" for the number and "ZjehjCnMoney" for the
    // words.
    QString para;       // "Zjehj"
    // Written without the "报表." group, which finAddTotals puts in front.
    QString paraLabel;  // "总金额合计"
    Where where = {};   // given by its builder (finTotal)
};
// A total's spec at the line of its call (registryfaults::Placed).
FinTotalSpec finTotal(FinTotalSpec t, Where where = Where::Here()) { return registryfaults::Placed(std::move(t), where); }

// Turns each spec into three entries: the total itself, a Double parameter and a String parameter
// with the amount in capital words. finStatementTemplates later picks the two parameters out of
// d.paras by their source, so totals added here reach the default print without further work.
void finAddTotals(ReportDef& d, const std::vector<FinTotalSpec>& totals)
{
    for (const FinTotalSpec& t : totals) {
        d.totals.push_back({t.box, t.label, t.field, QString(), t.where});
        // The parameter refers to its total by the box name, so t.box must be the same text here,
        // in the total above and in the capital-words parameter below.
        d.paras.push_back({t.para, QStringLiteral("报表.") + t.paraLabel, paratype::Double, RptParaSource::Total, t.box, {}});
        d.paras.push_back({t.para + QStringLiteral("CnMoney"), QStringLiteral("报表.") + t.paraLabel + QStringLiteral("(中文大写)"),
                           paratype::String, RptParaSource::TotalCapital, t.box, {}});
    }
}

// Names the open-amount filter and its printed note together. The parameter name goes both into
// filterPara, which the template reads, and into d.paras, so the two cannot drift apart. The list
// and box names are not touched: they keep the defaults of StatementDef unless the builder sets
// its own.
void finSetFilter(StatementDef& d, const QString& label, const QString& para, const QString& paraCaption)
{
    d.filterLabel = label;
    d.filterPara = para;
    d.filterParaCaption = paraCaption;
    d.paras.push_back({para, paraCaption, paratype::String, RptParaSource::Own, {}, {}});
}

// A row whose kinds cannot all be found has no form name (RptRowPointers leaves it out).
StatementDef finStmtRow(const char* form, const char* title, StmtMaster master, StmtShape shape, const std::vector<FinCode>& sources,
                        Where where)
{
    StatementDef d;
    // The form name and the place are set before the loop because the kind lookup takes both.
    d.formName = QString::fromLatin1(form);
    d.place = registryfaults::Place(where);
    for (const FinCode& c : sources) {
        const DocKind* k = RptRowKind(c.code, d.formName, d.place);
        // Gives back a blank row, dropping sources already found. Each builder therefore tests
        // formName before it calls sources.front(), which is undefined on an empty vector.
        if (!k) return {};
        // The order of the codes is kept and matters: the first source supplies the stems, and the
        // joint statement names the second one in its grid label.
        d.sources.push_back({k, c.sign});
    }
    d.printCaption = finText(title);
    d.caption = QStringLiteral("《") + d.printCaption + QStringLiteral("》");
    d.titleLabel = QStringLiteral("lblCaption");
    d.reset = RptResetRule::KeepTotals;
    d.ownTemplates = true;
    d.master = master;
    d.shape = shape;
    // With StmtMaster::None neither line applies and linkedList stays empty.
    if (master == StmtMaster::Customer) d.linkedList = QStringLiteral("Kh");
    if (master == StmtMaster::Supplier) d.linkedList = QStringLiteral("Gys");
    return d;
}

// The words of a kind's settled and open amounts: "已收"/"欠收" or "已付"/"欠付", by
// the kind's paid column.
bool finReceives(const StmtSource& s) { return QLatin1String(s.kind->paid) == QLatin1String("Ys"); }

// The detail field set of a statement: its data columns, in grid order.
void finFieldsOfColumns(StatementDef& d)
{
    // Reads d.columns as they stand at the call, so a builder must have added its last column
    // before calling this.
    for (const RptColumn& c : d.columns) {
        // Columns with an indent of 30 or more stay out of the field set, so it can be shorter
        // than the grid's column list.
        if (c.indent >= 30) continue;
        // The date is tested first, so a date column becomes DateTime whatever the numeric test
        // says of it. What is neither date nor number, such as JsHistory, is handed over as a
        // string.
        const int type = c.dataType == flexDTDate ? paratype::DateTime
                         : IsNumericDataType(c.dataType) ? paratype::Double
                                                          : paratype::String;
        // The field keeps the column's key as its name; only the caption gets the group, so "单号"
        // becomes "明细.单号".
        d.fields.push_back({c.key, QStringLiteral("明细.") + c.caption, type});
    }
}

// The statement of one kind for one partner: the stored header columns.
StatementDef finDocStatement(const char* form, const char* title, StmtMaster master, const char* code, bool exportExcel,
                          bool fields, Where where = Where::Here())
{
    // One source with the default sign 1, so Union() is false, unionStem stays empty and the
    // columns below carry the stored names.
    StatementDef d = finStmtRow(form, title, master, StmtShape::Documents, {finSource(code)}, where);
    if (d.formName.isEmpty()) return d;
    // A reference into d.sources: nothing may be added to that vector while s is in use.
    const StmtSource& s = d.sources.front();
    const QString x = s.Stem();
    // Decided by the kind's paid column: exactly "Ys" gives the words for received money, any
    // other value those for paid money. The comparison is on the text, not on the pointer.
    const bool rec = finReceives(s);
    const QString paid = rec ? finText("已收") : finText("已付"), owed = rec ? finText("欠收") : finText("欠付");
    const bool lhdh = x == QLatin1String("Cgjhd");  // the supplier's delivery-note number
    // Names are the stem plus a fixed ending: with x = "Pfxsd" the first data column is
    // "PfxsdNum". Only the paid and open columns come from the source itself, because their
    // endings differ between kinds. The order here is the grid's and, through finFieldsOfColumns,
    // also the order of the print fields.
    d.columns = {RptFixCol(),
                 RptCol(x + QStringLiteral("Num"), finText("单号"), 1410, kFinL, flexDTString),
                 RptCol(x + QStringLiteral("Date"), finText("日期"), 1890, kFinL, flexDTDate),
                 RptCol(x + QStringLiteral("Jeh"), finText("金额和"), 960, kFinR, flexDTDouble),
                 RptCol(x + QStringLiteral("Qtfy"), finText("其他费用"), 960, kFinR, flexDTDouble),
                 RptCol(x + QStringLiteral("Zje"), finText("总金额"), 960, kFinR, flexDTDouble),
                 RptCol(s.Paid(), paid, 960, kFinR, flexDTDouble),
                 RptCol(s.Owed(), owed, 960, kFinR, flexDTDouble),
                 RptFitCol(RptCol(QStringLiteral("JsHistory"), finText("结算历史"), 960, kFinG, flexDTString)),
                 RptCol(QStringLiteral("JsfsName"), finText("结算方式"), 1035, kFinL, flexDTString),
                 RptCol(x + QStringLiteral("Jsqx"), finText("结算期限"), 2205, kFinL, flexDTDate),
                 RptCol(x + QStringLiteral("Jsbz"), finText("结算备注"), 2010, kFinL, flexDTString)};
    // Pushed between the two lists because an initializer list cannot hold an optional entry; this
    // puts the column after the settlement note and before the remark.
    if (lhdh) d.columns.push_back(RptCol(x + QStringLiteral("Lhdh"), finText("来货单号"), 1410, kFinL, flexDTString));
    for (RptColumn c : {RptCol(x + QStringLiteral("Bz"), finText("备注"), 1935, kFinL, flexDTString),
                        RptCol(x + QStringLiteral("Jls"), finText("记录数"), 930, kFinR, flexDTLong),
                        RptCol(x + QStringLiteral("Slh"), finText("数量和"), 960, kFinR, flexDTDouble)})
        d.columns.push_back(c);
    // The id and row state columns close the list, after the optional column as well.
    for (const RptColumn& c : RptIdStateCols(x + QStringLiteral("Id"), 1110)) d.columns.push_back(c);

    d.sorts = RptSorts{RptSortItem(finText("日期"), x + QStringLiteral("Date")),
                       RptSortItem(finText("单号"), x + QStringLiteral("Num")),
                       RptSortItem(finText("金额和"), x + QStringLiteral("Jeh")),
                       RptSortItem(finText("其他费用"), x + QStringLiteral("Qtfy")),
                       RptSortItem(finText("总金额"), x + QStringLiteral("Zje")),
                       RptSortItem(paid, s.Paid()),
                       RptSortItem(owed, s.Owed()),
                       RptSortItem(finText("结算方式"), QStringLiteral("JsfsName")),
                       RptSortItem(finText("结算期限"), x + QStringLiteral("Jsqx")),
                       RptSortItem(finText("结算备注"), x + QStringLiteral("Jsbz"))};
    // Follows the grid: the extra sort stands where the extra column does, after the settlement
    // note.
    if (lhdh) d.sorts.push_back(RptSortRow({finText("来货单号"), x + QStringLiteral("Lhdh"), {}}));
    // The items are rebuilt as plain sort rows, and i.where is passed on so that a fault is still
    // reported at the item's own line.
    for (const RptSorts::Item& i : {RptSortItem(finText("备注"), x + QStringLiteral("Bz")),
                                    RptSortItem(finText("记录数"), x + QStringLiteral("Jls")),
                                    RptSortItem(finText("数量和"), x + QStringLiteral("Slh"))})
        d.sorts.push_back({i.caption, i.column, {}, {}, i.where});

    // These endings build box and parameter names. For a receiving kind the second total becomes
    // box "txtYshj", parameters "Yshj" and "YshjCnMoney", caption "已收合计"; for a paying kind the
    // same total is "txtYfhj" and "Yfhj", with "已付合计".
    const QString ys = rec ? QStringLiteral("Ys") : QStringLiteral("Yf"), qs = rec ? QStringLiteral("Qs") : QStringLiteral("Qf");
    finAddTotals(d, {finTotal({QStringLiteral("txtZjehj"), finText("总金额合计"), x + QStringLiteral("Zje"), QStringLiteral("Zjehj"), finText("总金额合计")}),
                     finTotal({QStringLiteral("txt") + ys + QStringLiteral("hj"), paid + finText("合计"), s.Paid(), ys + QStringLiteral("hj"), paid + finText("合计")}),
                     finTotal({QStringLiteral("txt") + qs + QStringLiteral("hj"), owed + finText("合计"), s.Owed(), qs + QStringLiteral("hj"), owed + finText("合计")})});
    // The wording follows the kind ("欠收(&4)" and "报表.欠收过滤", or the same with "欠付"), while the
    // parameter name is "QjsNote" for both.
    finSetFilter(d, owed + QStringLiteral("(&4)"), QStringLiteral("QjsNote"), QStringLiteral("报表.") + owed + finText("过滤"));
    d.exportExcel = exportExcel;
    // Has to come after the last change to d.columns.
    if (fields) finFieldsOfColumns(d);
    return d;
}

// The joint statement: the second kind's documents netted against the first's.
StatementDef finJointStatement(const char* form, const char* title, StmtMaster master, const char* first, const char* second,
                            const char* unionStem, bool exportExcel, bool fields, Where where = Where::Here())
{
    // The second source enters with -1. Two sources make Union() true, which is why this builder
    // also has to supply unionStem.
    StatementDef d = finStmtRow(form, title, master, StmtShape::Documents, {finSource(first), finSource(second, -1)}, where);
    if (d.formName.isEmpty()) return d;
    // The two kinds store their columns under different names, so the united rows need common
    // ones: "PfxsPfth" gives "PfxsPfthDate", "PfxsPfthZje" and so on.
    const QString u = QString::fromLatin1(unionStem);
    d.unionStem = u;
    // sources[1] exists here: finStmtRow returns either all the sources asked for or a blank row,
    // which the test above has sent back. The label tells the user that this kind's amounts appear
    // with the opposite sign.
    d.gridLabel = finText("统计结果(说明：") + d.sources[1].kind->CnName() + finText("的总金额、已结算、欠结算表示为正数的相反数)(&L)");
    // BillType comes first because documents of two kinds stand in one list and the row must say
    // which it is. The amounts are named settled and open (Yjs, Qjs) rather than received or paid,
    // since one wording has to fit both kinds.
    d.columns = {RptFixCol(),
                 RptCol(QStringLiteral("BillType"), finText("单据类型"), 1245, kFinL, flexDTString),
                 RptCol(u + QStringLiteral("Num"), finText("单号"), 1410, kFinL, flexDTString),
                 RptCol(u + QStringLiteral("Date"), finText("日期"), 1890, kFinL, flexDTDate),
                 RptCol(u + QStringLiteral("Zje"), finText("总金额"), 960, kFinR, flexDTDouble),
                 RptCol(u + QStringLiteral("Yjs"), finText("已结算"), 960, kFinR, flexDTDouble),
                 RptCol(u + QStringLiteral("Qjs"), finText("欠结算"), 960, kFinR, flexDTDouble),
                 RptFitCol(RptCol(QStringLiteral("JsHistory"), finText("结算历史"), 960, kFinG, flexDTString)),
                 RptCol(QStringLiteral("JsfsName"), finText("结算方式"), 960, kFinL, flexDTString),
                 RptCol(u + QStringLiteral("Jsqx"), finText("结算期限"), 2205, kFinL, flexDTDate),
                 RptCol(u + QStringLiteral("Jsbz"), finText("结算备注"), 2010, kFinL, flexDTString),
                 RptCol(u + QStringLiteral("Bz"), finText("备注"), 1935, kFinL, flexDTString)};
    for (const RptColumn& c : RptIdStateCols(u + QStringLiteral("Id"), 1455)) d.columns.push_back(c);
    d.sorts = RptSorts{RptSortItem(finText("日期"), u + QStringLiteral("Date")),
                       RptSortItem(finText("单号"), u + QStringLiteral("Num")),
                       RptSortItem(finText("总金额"), u + QStringLiteral("Zje")),
                       RptSortItem(finText("已结算"), u + QStringLiteral("Yjs")),
                       RptSortItem(finText("欠结算"), u + QStringLiteral("Qjs")),
                       RptSortItem(finText("结算方式"), QStringLiteral("JsfsName")),
                       RptSortItem(finText("结算期限"), u + QStringLiteral("Jsqx")),
                       RptSortItem(finText("结算备注"), u + QStringLiteral("Jsbz")),
                       RptSortItem(finText("备注"), u + QStringLiteral("Bz"))};
    // Because the second kind's amounts are negative in the rows, a plain sum is already the net
    // figure: a sale of 1000 and a return of 200 show a total of 800.
    finAddTotals(d, {finTotal({QStringLiteral("txtZjehj"), finText("总金额合计"), u + QStringLiteral("Zje"), QStringLiteral("Zjehj"), finText("总金额合计")}),
                     finTotal({QStringLiteral("txtYjshj"), finText("已结算合计"), u + QStringLiteral("Yjs"), QStringLiteral("Yjshj"), finText("已结算合计")}),
                     finTotal({QStringLiteral("txtQjshj"), finText("欠结算合计"), u + QStringLiteral("Qjs"), QStringLiteral("Qjshj"), finText("欠结算合计")})});
    finSetFilter(d, finText("欠结算(&4)"), QStringLiteral("QjsNote"), finText("报表.欠结算过滤"));
    d.exportExcel = exportExcel;
    if (fields) finFieldsOfColumns(d);
    return d;
}

// How far each document of a kind is settled, over all partners.
StatementDef finSettlementStatus(const char* form, const char* title, const char* code, Where where = Where::Here())
{
    // No master, so documents of all partners are listed and no partner is asked for; the
    // partner's name becomes a column instead.
    StatementDef d = finStmtRow(form, title, StmtMaster::None, StmtShape::Documents, {finSource(code)}, where);
    if (d.formName.isEmpty()) return d;
    const StmtSource& s = d.sources.front();
    const QString x = s.Stem();
    const bool rec = finReceives(s);
    // Any kind whose partner is not a customer is treated as a supplier's, for both the name
    // column and its caption.
    const bool customer = s.kind->partner == DocPartner::Customer;
    // The word in `due` is used for the sort on the document total; the grid shows the same column
    // as "金额合计".
    const QString paid = rec ? finText("已收") : finText("已付"), owed = rec ? finText("欠收") : finText("欠付"), due = rec ? finText("应收") : finText("应付");
    const QString name = customer ? QStringLiteral("KhName") : QStringLiteral("GysName");
    const QString nameCaption = customer ? finText("客户名称") : finText("供应商名称");
    d.columns = {RptFixCol(),
                 RptFitCol(RptCol(x + QStringLiteral("Date"), finText("日期"), 960, kFinL, flexDTDate)),
                 RptCol(x + QStringLiteral("Num"), finText("单号"), 1665, kFinL, flexDTString),
                 RptCol(name, nameCaption, 2865, kFinL, flexDTString),
                 RptCol(x + QStringLiteral("Zje"), finText("金额合计"), 1875, kFinR, flexDTDouble),
                 RptCol(s.Paid(), paid, 1830, kFinR, flexDTDouble),
                 RptCol(s.Owed(), owed, 1785, kFinR, flexDTDouble),
                 RptFitCol(RptCol(QStringLiteral("JsHistory"), finText("结算历史"), 960, kFinG, flexDTString)),
                 RptCol(QStringLiteral("JsfsName"), finText("结算方式"), 1830, kFinG, flexDTString),
                 RptCol(x + QStringLiteral("Jsqx"), finText("结算期限"), 2115, kFinG, flexDTDate)};
    for (const RptColumn& c : RptIdStateCols(x + QStringLiteral("Id"), 1170)) d.columns.push_back(c);
    d.sorts = RptSorts{RptSortItem(finText("日期"), x + QStringLiteral("Date")),
                       RptSortItem(finText("单号"), x + QStringLiteral("Num")),
                       RptSortItem(nameCaption, name),
                       RptSortItem(due, x + QStringLiteral("Zje")),
                       RptSortItem(paid, s.Paid()),
                       RptSortItem(owed, s.Owed())};
    const QString ys = rec ? QStringLiteral("Ys") : QStringLiteral("Yf"), qs = rec ? QStringLiteral("Qs") : QStringLiteral("Qf");
    // The box is "txtJehj" here, but the parameter keeps the name "Zjehj" used by the partner
    // statements, so a template field for the total amount has one name in both.
    finAddTotals(d, {finTotal({QStringLiteral("txtJehj"), finText("金额合计"), x + QStringLiteral("Zje"), QStringLiteral("Zjehj"), finText("总金额合计")}),
                     finTotal({QStringLiteral("txt") + ys + QStringLiteral("hj"), paid + finText("合计"), s.Paid(), ys + QStringLiteral("hj"), paid + finText("合计")}),
                     finTotal({QStringLiteral("txt") + qs + QStringLiteral("hj"), owed + finText("合计"), s.Owed(), qs + QStringLiteral("hj"), owed + finText("合计")})});
    // Replaces the defaults "cboQjs" and "txtQjs" by names after the kind's open amount, for
    // instance "cboQs" and "txtQs". The note parameter below follows suit as "QsNote" or "QfNote".
    d.filterCombo = QStringLiteral("cbo") + qs;
    d.filterBox = QStringLiteral("txt") + qs;
    finSetFilter(d, owed + QStringLiteral("(&4)"), qs + QStringLiteral("Note"), QStringLiteral("报表.") + owed + finText("过滤"));
    d.filterNoteNumberOnlyWithOp = true;
    d.exportExcel = true;
    return d;
}

// The goods lines of one customer's sales (and returns), with the amount total.
StatementDef finLineStatement(const char* form, const char* title, const std::vector<FinCode>& sources, bool exportExcel,
                              Where where = Where::Here())
{
    // Sources come as a list because this builder serves both one kind and two. It sets no filter,
    // so filterLabel and filterPara stay empty and the template prints no filter note.
    StatementDef d = finStmtRow(form, title, StmtMaster::Customer, StmtShape::Lines, sources, where);
    if (d.formName.isEmpty()) return d;
    // Chooses between stored names and common aliases for the six columns below. Unlike the joint
    // document statement, the aliases are fixed words and unionStem is left empty.
    const bool joint = d.Union();
    const QString x = d.sources.front().Stem();
    // The stem of the goods line's columns, as opposed to x for the header's: "PfxsdMx" gives the
    // id "PfxsdMxId", while the number and the date are read from the header as "PfxsdNum" and
    // "PfxsdDate".
    const QString mx = d.sources.front().kind->LineStem();
    const QString num = joint ? QStringLiteral("BillNum") : x + QStringLiteral("Num");
    const QString date = joint ? QStringLiteral("BillDate") : x + QStringLiteral("Date");
    // The price column's ending is taken from the kind, whereas quantity, amount and id have the
    // same endings for every kind used here.
    const QString dj = joint ? QStringLiteral("MxDj") : mx + QString::fromLatin1(d.sources.front().kind->linePriceField);
    const QString sl = joint ? QStringLiteral("MxSl") : mx + QStringLiteral("Sl");
    const QString je = joint ? QStringLiteral("MxJe") : mx + QStringLiteral("Je");
    const QString id = joint ? QStringLiteral("MxId") : mx + QStringLiteral("Id");
    d.columns = {RptFixCol()};
    // Only a joint list needs the kind of document on each line; the matching sort and print field
    // are added under the same condition.
    if (joint) d.columns.push_back(RptCol(QStringLiteral("BillType"), finText("单据类型"), 960, kFinG, flexDTString));
    for (RptColumn c : {RptCol(num, finText("单号"), 960, kFinG, flexDTString),
                        RptFitCol(RptCol(date, finText("日期"), 960, kFinG, flexDTDate)),
                        RptCol(QStringLiteral("SpCode"), finText("类别码"), 1005, kFinL, flexDTString),
                        RptCol(QStringLiteral("SpPicture"), finText("图片"), 960, kFinG, flexDTString),
                        RptCol(QStringLiteral("SpTm"), finText("条形码"), 1620, kFinL, flexDTString),
                        RptCol(QStringLiteral("SpNum"), finText("自编号"), 1320, kFinL, flexDTString),
                        RptCol(QStringLiteral("SpName"), finText("名称"), 2535, kFinL, flexDTString),
                        RptCol(QStringLiteral("SpJldw"), finText("单位"), 1020, kFinL, flexDTString),
                        RptCol(dj, finText("单价"), 1215, kFinR, flexDTDouble), RptCol(sl, finText("数量"), 960, kFinR, flexDTDouble),
                        RptCol(je, finText("金额"), 960, kFinR, flexDTDouble), RptSysCol(id, id, 1170, true),
                        RptSysCol(QStringLiteral("SpId"), QStringLiteral("SpId"), 960, true),
                        RptSysCol(QStringLiteral("RowState"), QStringLiteral("RowState"), 960, true)})
        d.columns.push_back(c);
    // The list is collected separately so that the optional BillType sort can stand first. SpGgxh
    // is offered as a sort though it is no grid column, so the statement's result has to carry it
    // all the same.
    std::vector<RptSort> sorts;
    if (joint) sorts.push_back(RptSortRow({finText("单据类型"), QStringLiteral("BillType"), {}}));
    for (const RptSorts::Item& i : {RptSortItem(finText("单号"), num),
                                    RptSortItem(finText("日期"), date),
                                    RptSortItem(finText("类别码"), QStringLiteral("SpCode")),
                                    RptSortItem(finText("条形码"), QStringLiteral("SpTm")),
                                    RptSortItem(finText("自编号"), QStringLiteral("SpNum")),
                                    RptSortItem(finText("品名"), QStringLiteral("SpName")),
                                    RptSortItem(finText("规格型号"), QStringLiteral("SpGgxh")),
                                    RptSortItem(finText("计量单位"), QStringLiteral("SpJldw")),
                                    RptSortItem(finText("单价"), dj),
                                    RptSortItem(finText("数量"), sl),
                                    RptSortItem(finText("金额"), je)})
        sorts.push_back({i.caption, i.column, {}, {}, i.where});
    d.sorts = std::move(sorts);
    // The total is added directly and not through finAddTotals, so it brings no parameters of its
    // own. headJeTotal names the box instead, and that makes finStatementTemplates print the money
    // totals. Both places must keep the same box name.
    d.totals = {RptTotalRow({QStringLiteral("txtJehj"), finText("金额合计"), je, QString()})};
    d.headJeTotal = QStringLiteral("txtJehj");
    d.exportExcel = exportExcel;
    // The printed fields: the grid's goods columns with the model and the origin.
    const std::vector<std::pair<QString, QString>> printed = {
        {num, finText("单号")},          {date, finText("日期")},           {QStringLiteral("SpCode"), finText("商品类别码")},
        {QStringLiteral("SpTm"), finText("商品条码")},     {QStringLiteral("SpNum"), finText("商品自编号")},
        {QStringLiteral("SpName"), finText("商品名称")},   {QStringLiteral("SpGgxh"), finText("商品规格型号")},
        {QStringLiteral("SpCd"), finText("商品产地")},     {QStringLiteral("SpJldw"), finText("商品计量单位")},
        {dj, finText("单价")},           {sl, finText("数量")},             {je, finText("金额")}};
    if (joint) d.fields.push_back({QStringLiteral("BillType"), finText("明细.单据类型"), paratype::String});
    // The names are compared with the variables chosen above, not with literals, so the types come
    // out right for stored names and aliases alike: `dj` may be "MxDj" or the kind's own price
    // column.
    for (const auto& [name, caption] : printed) {
        const int type = name == date ? paratype::DateTime
                         : (name == dj || name == sl || name == je) ? paratype::Double
                                                                     : paratype::String;
        d.fields.push_back({name, QStringLiteral("明细.") + caption, type});
    }
    return d;
}

// The rows are built on the first call and must stay unchanged afterwards: StatementRptFrame keeps
// a reference to its row, which a change to the vector could leave dangling.
const std::vector<StatementDef>& finStmtAllRows()
{
    static const std::vector<StatementDef> rows = [] {
        std::vector<StatementDef> v;
        const auto C = StmtMaster::Customer, S = StmtMaster::Supplier;
        // The leaf of the row just added: in its folder of the tree, before its
        // subfolders or (afterFolders 1, 2, ...) after them.
        auto leaf = [&v](const char* folder, int afterFolders = 0) {
            // Acts on the last element, so a call belongs directly after the push_back of its row.
            // It replaces the whole tree list, leaving the row with one leaf.
            v.back().tree = {{QString::fromLatin1(folder), 0, afterFolders}};
        };
        // The last two arguments are the Excel export and the detail field set. The customer
        // document statements hand over fields and offer no export; the supplier statements below
        // do the reverse.
        v.push_back(finDocStatement("frmtj_Cwbb_Khdzb_TjPfxsd", "客户对账表-包含批发销售单", C, "Pfxsd", false, true));
        leaf("Knd_Cwbb_Khdz");
        v.push_back(finDocStatement("frmtj_Cwbb_Khdzb_TjPfthd", "客户对账表-包含批发退货单", C, "Pfthd", false, true));
        leaf("Knd_Cwbb_Khdz");
        v.push_back(finJointStatement("frmtj_Cwbb_Khdzb_LhtjPfxsdPfthd", "客户对账表-包含批发销售单和批发退货单", C, "Pfxsd", "Pfthd",
                                   "PfxsPfth", false, true));
        leaf("Knd_Cwbb_Khdz");
        // Also works on v.back(), so it must stay before the next push_back. This is the row a
        // sales document can open for its customer.
        v.back().init4Context = true;
        v.push_back(finDocStatement("frmtj_Cwbb_Gysdzb_TjCgjhd", "供应商对账表-包含采购进货单", S, "Cgjhd", true, false));
        leaf("Knd_Cwbb_Gysdz");
        v.push_back(finDocStatement("frmtj_Cwbb_Gysdzb_TjCgthd", "供应商对账表-包含采购退货单", S, "Cgthd", true, false));
        leaf("Knd_Cwbb_Gysdz");
        v.push_back(finJointStatement("frmtj_Cwbb_Gysdzb_LhtjCgjhdCgthd", "供应商对账表-包含采购进货单和采购退货单", S, "Cgjhd",
                                   "Cgthd", "CgjhCgth", true, false));
        leaf("Knd_Cwbb_Gysdz");
        // The four settlement rows share place 2 in the finance folder, between the asset summary
        // at 1 and the receipts and payments at 3, which finItemsAllRows sets.
        v.push_back(finSettlementStatus("frmtj_Cwbb_Jsqk_TjPfxsd", "批发销售单结算情况统计", "Pfxsd"));
        leaf("Knd_Cwbb", 2);
        v.push_back(finSettlementStatus("frmtj_Cwbb_Jsqk_TjPfthd", "批发退货单结算情况统计", "Pfthd"));
        leaf("Knd_Cwbb", 2);
        v.push_back(finSettlementStatus("frmtj_Cwbb_Jsqk_TjCgjhd", "采购进货单结算情况统计", "Cgjhd"));
        leaf("Knd_Cwbb", 2);
        v.push_back(finSettlementStatus("frmtj_Cwbb_Jsqk_TjCgthd", "采购退货单结算情况统计", "Cgthd"));
        leaf("Knd_Cwbb", 2);
        v.push_back(finLineStatement("frmtj_Cwbb_Khdzmxb_TjPfxsd", "客户对账明细表-包含批发销售单", {finSource("Pfxsd")}, false));
        leaf("Knd_Cwbb_Khdz");
        // The returns are given -1 here at the call, since finLineStatement takes the signs as
        // they come.
        v.push_back(finLineStatement("frmtj_Cwbb_Khdzmxb_LhtjPfxsdPfthd", "客户对账明细表-包含批发销售单和批发退货单",
                                  {finSource("Pfxsd"), finSource("Pfthd", -1)}, true));
        leaf("Knd_Cwbb_Khdz");
        return v;
    }();
    return rows;
}

// A row with its leaf in the finance folder after its subfolders, `afterFolders` the
// leaf's place among the reports there (1 first).
MoneyItemsDef finItemsRow(const char* form, const char* title, MoneyItemsShape shape, int afterFolders, Where where = Where::Here())
{
    MoneyItemsDef d;
    d.place = registryfaults::Place(where);
    d.tree = {{QStringLiteral("Knd_Cwbb"), 0, afterFolders}};
    d.formName = QString::fromLatin1(form);
    d.printCaption = finText(title);
    d.caption = QStringLiteral("《") + d.printCaption + QStringLiteral("》");
    d.titleLabel = QStringLiteral("lblCaption");
    d.ownTemplates = true;
    // The items are a fixed short list, so a row limit would cut figures out of the summary.
    d.rowLimit = false;
    d.shape = shape;
    d.reset = RptResetRule::KeepTotals;
    // The two shapes deliver differently named columns. The names chosen below must match those
    // BuildAssetItems and BuildReceiptItems put in their results, or the grid finds no value for
    // the column.
    const bool assets = shape == MoneyItemsShape::Assets;
    const QString name = assets ? QStringLiteral("SzqcCwItemName") : QStringLiteral("ItemName");
    const QString value = assets ? QStringLiteral("SzqcCwItemValue") : QStringLiteral("ItemValue");
    const QString key = assets ? QStringLiteral("SzqcCwItemNum") : QStringLiteral("ItemKey");
    d.columns = {RptFixCol(), RptCol(name, finText("项目名称"), 2535, kFinL, flexDTString), RptCol(value, finText("金额"), 1770, kFinR, flexDTDouble),
                 RptSysCol(key, key, 1815, true), RptSysCol(QStringLiteral("RowState"), QStringLiteral("RowState"), 960, true)};
    // Signed receipts and payments add up to a meaningful net amount. The asset list gets no such
    // total: it already contains the total asset value, which a sum would count again.
    if (!assets) {
        d.windowCaption = d.printCaption;
        d.totals = {RptTotalRow({QStringLiteral("txtJehj"), finText("金额合计"), value, QString()})};
        d.headJeTotal = QStringLiteral("txtJehj");
    }
    return d;
}

// Kept for the life of the program like the statement rows, because MoneyItemsRptFrame also holds
// its row by reference.
const std::vector<MoneyItemsDef>& finItemsAllRows()
{
    static const std::vector<MoneyItemsDef> rows = {
        finItemsRow("frmtj_Cwbb_Zczb", "资产总表", MoneyItemsShape::Assets, 1),
        finItemsRow("frmtj_Cwbb_ZdsdSfkqkHztj", "指定时段-收付款情况汇总统计", MoneyItemsShape::Receipts, 3),
    };
    return rows;
}

// The default template of a statement: the partner, the period and the notes above the
// rows, the count and the row's totals below.
void finStatementTemplates(const StatementDef& d, std::vector<DefTemplate>& all)
{
    DefTemplate t;
    // The template carries the form name of its row, which ties the two together.
    t.name = d.formName;
    t.title = d.printCaption;
    // A row without a master gets no partner line; its partner names stand in the rows.
    if (d.master == StmtMaster::Customer) t.header.push_back(RptTplField(finText("客户:"), QStringLiteral("KhName")));
    if (d.master == StmtMaster::Supplier) t.header.push_back(RptTplField(finText("供应商:"), QStringLiteral("GysName")));
    RptTplPeriod(t.header);
    RptTplNotes(t.header);
    // The caption's group is cut off at the last dot: "报表.欠收过滤" is printed as "欠收过滤:".
    if (!d.filterPara.isEmpty())
        t.header.push_back(RptTplField(d.filterParaCaption.section(u'.', -1) + u':', d.filterPara));
    RptTplColumns(t.columns, d.columns);
    t.totals.push_back(RptTplField(finText("记录数:"), QStringLiteral("Jls")));
    // Among the statements, the goods-line rows are the ones that set headJeTotal; the document
    // rows get their totals from the loop below.
    if (!d.headJeTotal.isEmpty()) RptTplMoneyTotals(t.totals, false);
    // Picks out what finAddTotals added and passes over the filter note, which is already in the
    // header. "报表.总金额合计(中文大写)" becomes the label "总金额合计(大写):" for the field "ZjehjCnMoney".
    for (const RptOwnPara& p : d.paras)
        if (p.source == RptParaSource::Total || p.source == RptParaSource::TotalCapital)
            t.totals.push_back(RptTplField(p.caption.section(u'.', -1).replace(finText("(中文大写)"), finText("(大写)")) + u':', p.name));
    all.push_back(t);
}

void finItemsTemplates(const MoneyItemsDef& d, std::vector<DefTemplate>& all)
{
    DefTemplate t;
    t.name = d.formName;
    t.title = d.printCaption;
    // The assets are figures as they stand now, so the time of printing is what dates them; the
    // receipts belong to a chosen period.
    if (d.shape == MoneyItemsShape::Assets)
        t.header.push_back(RptTplField(finText("打印时间:"), QStringLiteral("PrintTime"), 0, Qt::AlignLeft, RptTplTimeFormat()));
    else
        RptTplPeriod(t.header);
    // Both shapes print under ItemName and ItemValue, although the asset grid uses other names:
    // GetZczbRecordset4Print makes a list with these two columns for the print.
    t.columns = {RptTplField(finText("项目名称"), QStringLiteral("ItemName"), 4000),
                 RptTplField(finText("金额"), QStringLiteral("ItemValue"), 2000, Qt::AlignRight)};
    // Matches finItemsRow, where the receipts alone have a total box.
    if (d.shape == MoneyItemsShape::Receipts) {
        t.totals = {RptTplField(finText("记录数:"), QStringLiteral("Jls"))};
        RptTplMoneyTotals(t.totals, false);
    }
    all.push_back(t);
}

} // namespace

// Joins the row list with the function that writes each row's default template. The name
// StatementDefs given here is used again by the check and the forms below.
TVRN_RPT_ROWS(StatementDef, StatementDefs, FindStatementDef, finStmtAllRows, finStatementTemplates)

namespace {
// Supplies the statements of a row for checking by running the same BuildStatementQuery the report
// uses, so a column name wrongly derived above shows up there and not first in front of a user.
std::vector<RptRowStatement> finStatements(const StatementDef& d)
{
    return RptRowRuns(d, [&d](const RptLimitSort& ls, long) {
        StatementCriteria c;
        c.dateA = RptCheckDateA();
        c.dateB = RptCheckDateB();
        // A fixed id gives the partner condition a value to bind; a row without a master has no
        // such condition. The filter keeps its default.
        c.partnerId = 1;
        // The sort and limit come from the caller, so the check decides which orderings of the row
        // are tried.
        c.ls = ls;
        return BuildStatementQuery(d, c);
    });
}
} // namespace
TVRN_RPT_STATEMENTS(StatementDef, StatementDefs, finStatements)

TVRN_RPT_ROWS(MoneyItemsDef, MoneyItemsDefs, FindMoneyItemsDef, finItemsAllRows, finItemsTemplates)

namespace {
// The receipts and payments run one statement an item; the asset summary's figures are
// the money rules' own (rules/money.h), none of them the row's.
std::vector<RptRowStatement> finItemsStatements(const MoneyItemsDef& d)
{
    // The asset summary returns an empty list. Its type is written out because both branches of
    // the conditional must have the same type.
    return d.shape == MoneyItemsShape::Receipts ? ReceiptItemStatements(d) : std::vector<RptRowStatement>{};
}
} // namespace
TVRN_RPT_STATEMENTS(MoneyItemsDef, MoneyItemsDefs, finItemsStatements)

TVRN_RPT_FORMS(StatementRptFrame, StatementDef, StatementDefs)
TVRN_RPT_FORMS(MoneyItemsRptFrame, MoneyItemsDef, MoneyItemsDefs)
