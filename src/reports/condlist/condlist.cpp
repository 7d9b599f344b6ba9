/*
 * Provides three purchase summaries per goods item (receipts, returns, and receipts less returns),
 * narrowed by conditions the user puts together. clRow describes a window's fields and clItems the
 * conditions it offers; BuildCondListQuery turns both into one statement, in which the conditions
 * pick document ids and the lines of those documents are summed by item. The frame takes the
 * conditions from its list, shows the result and prints from what is shown. The field names set in
 * clRow tie grid, sorts, totals and statement together, so they have to change together.
 */
#include "reports/condlist/condlist.h"
#include "data/dialect.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "printing/deftemplates.h"
#include "reports/engine/rptcolumns.h"

namespace {

using namespace flex;

// The three items of every window; the net window names the stems both headers share.
std::vector<ConditionItem> clItems(const QString& prefix)
{
    // The name is the header column to be tested: the prefix "Cgjhd" gives CgjhdGysId. The net
    // window passes an empty prefix and so holds plain names such as GysId, to which clIds adds
    // the stem of each header in turn.
    ConditionItem gys;
    gys.id = 1;
    gys.name = prefix + QStringLiteral("GysId");
    gys.caption = QStringLiteral("供应商");
    gys.type = ConditionDataType::Lookup;
    gys.table = QStringLiteral("TGys");
    gys.idField = QStringLiteral("GysId");
    gys.captionField = QStringLiteral("GysName");
    ConditionItem date;
    date.id = 2;
    date.name = prefix + QStringLiteral("Date");
    date.caption = QStringLiteral("日期");
    date.type = ConditionDataType::DateTime;
    // Copied to take over the lookup type; every other member of the copy must be set again below,
    // or the item would still point at the supplier.
    ConditionItem jsfs = gys;
    jsfs.id = 3;
    jsfs.name = prefix + QStringLiteral("JsfsId");
    jsfs.caption = QStringLiteral("结算方式");
    jsfs.table = QStringLiteral("TJsfs");
    jsfs.idField = QStringLiteral("JsfsId");
    jsfs.captionField = QStringLiteral("JsfsName");
    return {gys, date, jsfs};
}

// `folder`: the report tree's folder of the row's leaf.
CondListDef clRow(const char* form, const char* folder, CondMember member, const char* text, const char* builder,
                  registryfaults::Where where = registryfaults::Where::Here())
{
    CondListDef d;
    d.formName = QString::fromLatin1(form);
    d.tree = {{QString::fromLatin1(folder)}};
    d.member = member;
    const QString t = QString::fromUtf8(text);
    d.caption = QStringLiteral("《") + t + QStringLiteral("》");
    d.printCaption = t;
    d.builder = QString::fromLatin1(builder);
    d.ownTemplates = true;
    d.reset = RptResetRule::ZeroTotals;
    // The keys are the aliases of the three computed fields. The net statement writes JeSum, SlSum
    // and PjDj out itself, so the keys of that case must stay equal to them; the other two cases
    // pass their keys into the statement. A new member needs its own case here, since without one
    // its keys and conditions would stay empty.
    switch (member) {
    case CondMember::Receipts:
        d.jeKey = QStringLiteral("CgjhdMxJeSum");
        d.slKey = QStringLiteral("CgjhdMxSlSum");
        d.avgKey = QStringLiteral("Pjjhj");
        d.items = clItems(QStringLiteral("Cgjhd"));
        break;
    case CondMember::Returns:
        d.jeKey = QStringLiteral("CgthdMxJeSum");
        d.slKey = QStringLiteral("CgthdMxSlSum");
        d.avgKey = QStringLiteral("PjDj");
        d.items = clItems(QStringLiteral("Cgthd"));
        break;
    case CondMember::Net:
        d.jeKey = QStringLiteral("JeSum");
        d.slKey = QStringLiteral("SlSum");
        d.avgKey = QStringLiteral("PjDj");
        d.items = clItems(QString());
        break;
    }
    const int cL = flexAlignLeftCenter, cR = flexAlignRightCenter, cG = flexAlignGeneral;
    d.columns = {RptFixCol(),
                 RptCol(QStringLiteral("SpCode"), QStringLiteral("类别码"), 1005, cL, flexDTString),
                 RptCol(QStringLiteral("SpPicture"), QStringLiteral("图片"), 960, cG, flexDTString),
                 RptCol(QStringLiteral("SpTm"), QStringLiteral("条形码"), 1620, cL, flexDTString),
                 RptCol(QStringLiteral("SpNum"), QStringLiteral("自编号"), 1320, cL, flexDTString),
                 RptCol(QStringLiteral("SpName"), QStringLiteral("名称"), 2535, cL, flexDTString),
                 RptCol(QStringLiteral("SpJldw"), QStringLiteral("单位"), 1020, cL, flexDTString),
                 RptCol(d.jeKey, QStringLiteral("金额合计"), 960, cR, flexDTDouble),
                 RptCol(d.slKey, QStringLiteral("数量合计"), 960, cR, flexDTDouble),
                 RptCol(d.avgKey, QStringLiteral("平均单价"), 900, cR, flexDTDouble)};
    for (const RptColumn& c : RptIdStateCols(QStringLiteral("SpId"), 1170)) d.columns.push_back(c);
    d.sorts = RptSorts{RptSortItem(QStringLiteral("商品类别码"), QStringLiteral("SpCode")),
                       RptSortItem(QStringLiteral("商品自编号"), QStringLiteral("SpNum")),
                       RptSortItem(QStringLiteral("商品条码"), QStringLiteral("SpTm")),
                       RptSortItem(QStringLiteral("商品名称"), QStringLiteral("SpName")),
                       RptSortItem(QStringLiteral("单位"), QStringLiteral("SpJldw")),
                       RptSortItem(QStringLiteral("金额合计"), d.jeKey),
                       RptSortItem(QStringLiteral("数量合计"), d.slKey),
                       RptSortItem(QStringLiteral("平均单价"), d.avgKey)};
    // PrintArgs reads this total back by the name txtJehj, so the two must agree.
    d.totals = {RptTotalRow({QStringLiteral("txtJehj"), QStringLiteral("金额合计"), d.jeKey, QString()})};
    d.headJeTotal = QStringLiteral("txtJehj");
    d.place = registryfaults::Place(where);
    return d;
}

// Built once, on the first call. The last argument of a row is the name by which PrintRpt finds
// the print builder.
const std::vector<CondListDef>& clAllRows()
{
    static const std::vector<CondListDef> rows = {
        clRow("frmtj_Cgjhd_AspHz", "Knd_Cgbb_Cgjhdtj", CondMember::Receipts, "采购进货单统计-按商品汇总", "PrintCgjhdAspHz"),
        clRow("frmtj_Cgthd_AspHz", "Knd_Cgbb_Cgthdtj", CondMember::Returns, "采购退货单统计-按商品汇总", "PrintCgthdAspHz"),
        clRow("frmtj_Cgsj_AspHz", "Knd_Cgbb_Cgsjtj", CondMember::Net, "采购实进统计-按商品汇总", "PrintCgsjAspHz"),
    };
    return rows;
}

// Reads a null column as 0. Without it, an item whose lines hold only nulls would sum to null, and
// its average would be null too.
QString clZero(const QString& f) { return GetIsNullZeroFunStringForSql(f); }

// The ids of one header table's documents meeting the conditions; empty without any.
bool clIds(const CondListDef& def, const ConditionModel& checked, const QString& stem, RptSqlFragment& ids, QString* strError)
{
    RptSqlFragment where;
    // Only the net window's items need the stem added; those of the other two windows already
    // carry it in their names, and a second one would name a column that does not exist.
    const QString prefix = def.member == CondMember::Net ? stem : QString();
    if (!checked.Fragment(where, prefix, strError)) return false;
    // Empty ids mean "no filter", not "no documents". The callers therefore test for it before
    // they write "in (...)", which would not be valid SQL with nothing inside.
    ids = {};
    if (where.IsEmpty()) return true;
    ids.sql = QStringLiteral("select ") + stem + QStringLiteral("Id from T") + stem + QStringLiteral(" where ") + where.sql;
    ids.params = where.params;
    return true;
}

// The lines of one stem, under the names of the net window, negated for returns.
QString clNetLines(const QString& stem, const RptSqlFragment& ids, int sign)
{
    // Both halves come out under the same names MxSpId, MxJe and MxSl, so that the union can be
    // summed without knowing the kind. A return of 3 pieces for 15 gives MxSl -3 and MxJe -15.
    const QString mx = stem + QStringLiteral("Mx");
    auto value = [&](const char* suffix) {
        const QString v = clZero(mx + QString::fromLatin1(suffix));
        return sign < 0 ? QStringLiteral("(-1 * ") + v + u')' : v;
    };
    // Summed per goods item already: the union then holds one row per item and kind, and
    // the half reads the lines in the order of the goods index that holds its columns.
    QString s = QStringLiteral("select ") + mx + QStringLiteral("SpId as MxSpId, sum(") + value("Je") +
                QStringLiteral(") as MxJe, sum(") + value("Sl") + QStringLiteral(") as MxSl from T") + mx;
    // The line's reference to its header is named from both stems, as in CgjhdMxCgjhdId. The
    // filter acts on the lines before they are summed.
    if (!ids.IsEmpty()) s += QStringLiteral(" where ") + mx + stem + QStringLiteral("Id in (") + ids.sql + u')';
    return s + QStringLiteral(" group by ") + mx + QStringLiteral("SpId");
}

} // namespace

// Receipts and returns sum one line table joined to the goods; the net window sums a union of
// both. On failure it returns false with the reason in strError, and q is then left as the caller
// passed it.
bool BuildCondListQuery(const CondListDef& def, const ConditionModel& conditions, const RptLimitSort& ls, RptQuery& q,
                        QString* strError)
{
    // Only the row's own items reach the statement, whatever model the caller holds.
    ConditionModel checked(def.items);
    // Each condition is added anew and so has to be accepted against this row's items; the first
    // one refused ends the build.
    for (int i = 0; i < conditions.Count(); ++i)
        if (!checked.Add(conditions.At(i), strError)) return false;

    // Guards the division: an item received for 100 and returned for 90, 10 pieces each time, has
    // amount 10 and quantity 0, and its average is 0. Otherwise 100 over 3 pieces gives 33.33. The
    // arguments are SQL text: the net window passes column names of its subquery, the other
    // windows the whole sum expressions, because a select cannot use its own aliases in another of
    // its columns.
    auto avg = [](const QString& je, const QString& sl) {
        return GetRoundFunStringForSql(SqlIIF(sl + QStringLiteral(" = 0"), QStringLiteral("0"), je + QStringLiteral(" / ") + sl), 2);
    };
    QString inner, outer = QStringLiteral("*");
    QVariantList params;
    // The net statement works in layers: each kind is summed per item, the union of the two is
    // summed again per item, and only then are the goods joined and items with nothing left
    // removed. That last test can be a plain "where" because the sums are already columns of the
    // subquery.
    if (def.member == CondMember::Net) {
        RptSqlFragment r, t;
        // The same conditions are turned into text twice, since each header has its own column
        // names.
        if (!clIds(def, checked, QStringLiteral("Cgjhd"), r, strError) || !clIds(def, checked, QStringLiteral("Cgthd"), t, strError))
            return false;
        // The values are joined in the order in which the two halves stand in the union: receipts
        // first, then returns.
        params = r.params + t.params;
        // An item received and returned in equal quantities but at other prices keeps
        // its net amount (average 0); only an item with nothing left is dropped.
        inner = QStringLiteral("select TCgsjMx.MxSpId as MxSpId, JeSum, SlSum, ") + avg(QStringLiteral("JeSum"), QStringLiteral("SlSum")) +
                QStringLiteral(" as PjDj, TSp.* from (select MxSpId, sum(MxJe) as JeSum, sum(MxSl) as SlSum from (") +
                clNetLines(QStringLiteral("Cgjhd"), r, 1) + QStringLiteral(" union all ") + clNetLines(QStringLiteral("Cgthd"), t, -1) +
                QStringLiteral(") as TCgsjMxPreA group by MxSpId) as TCgsjMx inner join TSp on TCgsjMx.MxSpId = TSp.SpId "
                               "where (SlSum <> 0 or JeSum <> 0)");
    } else {
        const QString stem = def.member == CondMember::Receipts ? QStringLiteral("Cgjhd") : QStringLiteral("Cgthd");
        const QString mx = stem + QStringLiteral("Mx");
        RptSqlFragment ids;
        if (!clIds(def, checked, stem, ids, strError)) return false;
        params = ids.params;
        const QString je = QStringLiteral("sum(") + clZero(mx + QStringLiteral("Je")) + u')';
        const QString sl = QStringLiteral("sum(") + clZero(mx + QStringLiteral("Sl")) + u')';
        // The group is the line's goods id, so the other goods columns have to be aggregated. All
        // lines of a group join to the same goods id, and min simply gives back that item's value.
        // The inner join leaves out lines whose item is not in TSp.
        inner = QStringLiteral("select min(TSp.SpId) as SpId, min(SpCode) as SpCode, min(SpNum) as SpNum, min(SpTm) as SpTm, "
                               "min(SpName) as SpName, min(SpJldw) as SpJldw, ") +
                je + QStringLiteral(" as ") + def.jeKey + QStringLiteral(", ") + sl + QStringLiteral(" as ") + def.slKey +
                QStringLiteral(", ") + avg(je, sl) + QStringLiteral(" as ") + def.avgKey + QStringLiteral(" from T") + mx +
                QStringLiteral(" inner join TSp on T") + mx + QStringLiteral(".") + mx + QStringLiteral("SpId = TSp.SpId");
        if (!ids.IsEmpty()) inner += QStringLiteral(" where ") + mx + stem + QStringLiteral("Id in (") + ids.sql + u')';
        inner += QStringLiteral(" group by ") + mx + QStringLiteral("SpId");
        // Both helpers give the wrapped field its own name back, because grid columns and sorts
        // look it up by that name.
        auto zero = [](const QString& f) { return clZero(f) + QStringLiteral(" as ") + f; };
        auto text = [](const QString& f) {
            return SqlCaseless(GetIsNullEmptystringFunStringForSql(f)) + QStringLiteral(" as ") + f;
        };
        // The result of the receipts and returns windows holds just the fields listed here, each
        // of which must also be selected in `inner`. The net window keeps the "*" and passes on
        // all of its inner fields.
        outer = QStringList{zero(QStringLiteral("SpId")), text(QStringLiteral("SpCode")), text(QStringLiteral("SpNum")),
                            text(QStringLiteral("SpTm")), text(QStringLiteral("SpName")), text(QStringLiteral("SpJldw")),
                            zero(def.jeKey), zero(def.slKey), zero(def.avgKey)}
                    .join(QStringLiteral(", "));
    }
    // Cleared only after the last point of failure. The parameters and the note must follow, or
    // this would wipe them.
    q = {};
    WrapRptQuery(def, inner, QString(), ls, q, outer);
    q.params = params;
    // The note describes the checked conditions, the same ones the statement was made from.
    q.condNote = checked.Description();
    return true;
}

CondListRptFrame::CondListRptFrame(const CondListDef& def, QWidget* parent) : RptFrame(def, parent), m_row(def)
{
    lblCaption = lblTitle;
    conditions = new RptConditionList(picCriteria, CriteriaGrid(), 0, def.items);
    grdCondition = conditions->grdCondition;
    // Called last, when the condition list already stands in the criteria area.
    FinishCriteria();
}

// The reason for a refusal is shown here, so the caller only learns that there is no query to run.
bool CondListRptFrame::BuildQuery(const RptLimitSort& ls, RptQuery& q)
{
    QString why;
    if (BuildCondListQuery(m_row, conditions->Model(), ls, q, &why)) return true;
    MsgBox(why, vb::vbCritical, QStringLiteral("提示信息"));
    return false;
}

// Takes everything from the result already shown and its kept statement, and runs no query of its
// own. Without a result the record count is 0.
TjPrintArgs CondListRptFrame::PrintArgs() const
{
    TjPrintArgs a;
    a.strTjCondition = CondNote();
    a.strShowNote = ShowNote();
    a.strSortNote = cboSort->Text();
    a.strOrderNote = cboOrder->Text();
    const RecordsetPtr shown = ShownResult();
    a.lngJls = shown ? long(shown->RecordCount()) : 0;
    a.dblJehj = ShownTotal(QStringLiteral("txtJehj"));
    a.strSql = KeptSql();
    a.rsShown = shown;
    return a;
}

void CondListRptFrame::PrintRpt(bool blnPreview)
{
    // Before a query has run there is no result for PrintArgs to describe.
    if (!InResultState()) return;
    if (const TjBuilder* b = FindTjBuilder(m_row.builder)) PrintTjOfBuilder(*b, blnPreview, PrintArgs());
}

namespace {

// The default template of each window: the engine's, with the condition description
// in the head.
void clTemplates(const CondListDef& d, std::vector<DefTemplate>& all)
{
    DefTemplate t = RptDefTemplate(d);
    // Put at the front, so that the conditions stand above the head fields the engine supplies.
    t.header.insert(t.header.begin(), DefField("统计条件:", "TjCondition"));
    all.push_back(t);
}

} // namespace

TVRN_RPT_ROWS(CondListDef, CondListDefs, FindCondListDef, clAllRows, clTemplates)

namespace {
// Without conditions: every item's column is the row's own, which the condition
// window offers and checks.
std::vector<RptRowStatement> clStatements(const CondListDef& d)
{
    // With an empty model clIds yields no ids, so the statement carries no document filter and no
    // parameters. The lambda runs once for each call RptRowRuns makes with its sort and limit.
    return RptRowRuns(d, [&d](const RptLimitSort& ls, long) {
        RptQuery q;
        BuildCondListQuery(d, ConditionModel(d.items), ls, q);
        return q;
    });
}
} // namespace
TVRN_RPT_STATEMENTS(CondListDef, CondListDefs, clStatements)

TVRN_RPT_FORMS(CondListRptFrame, CondListDef, CondListDefs)
