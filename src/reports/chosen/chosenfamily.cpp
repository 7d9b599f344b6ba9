/*
 * Runs reports about one chosen goods item, in two shapes: sums per master record, or a history of
 * the single document lines. The frame collects the period and the item, and BuildQuery stops at a
 * fault of the goods row before any SQL is made. BuildChosenGoodsQuery then writes one SELECT per
 * source, joins them with UNION ALL and hands the text to WrapRptQuery. Tables and columns are
 * named by joining stems from the report definition, so aliases made in the inner query must match
 * those the outer list spells. Printing starts from the kept SQL and the rows already shown
 * instead of querying anew.
 */
#include "reports/chosen/chosenfamily.h"
#include "data/functiontree.h"
#include "data/dialect.h"
#include "grids/gridlayout.h"
#include "platform/conv.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "printing/billprint/billprintkinds.h"
#include "records/dockinds.h"
#include "reports/engine/rptgoodsrow.h"
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>

// Without a kind both stems are empty, but the query builders below read `kind` directly, so a
// source used in a query must have one.
QString ChosenLineSource::HeadStem() const { return kind ? QString::fromLatin1(kind->headStem) : QString(); }
QString ChosenLineSource::LineStem() const { return kind ? QString::fromLatin1(kind->lineStem) : QString(); }

namespace {


// The lines of a source joined to their header, as the FROM clause of one half.
QString chosenLinesFrom(const ChosenLineSource& s)
{
    // The line's link column is line stem, head stem and "Id" run together. With stems L and H and
    // tables TL and TH the text is " from TL inner join TH on TL.LHId = TH.HId".
    const QString h = s.HeadStem(), l = s.LineStem();
    const QString ht = QString::fromLatin1(s.kind->headTable), lt = QString::fromLatin1(s.kind->lineTable);
    return QStringLiteral(" from ") + lt + QStringLiteral(" inner join ") + ht + QStringLiteral(" on ") + lt + u'.' + l + h +
           QStringLiteral("Id = ") + ht + u'.' + h + QStringLiteral("Id");
}

// The inclusive period and the goods item of one half.  Only the id the goods row took
// from the goods table reaches the statement, as a whole number.
QString chosenLinesWhere(const ChosenLineSource& s, const ChosenGoodsCriteria& c)
{
    // The date belongs to the header and the goods id to the line, so both tables must be joined
    // already. The text opens with " where ", so each further join has to be added before it.
    const QString h = s.HeadStem();
    return QStringLiteral(" where ") + RptPeriodSql(h + QStringLiteral("Date"), c.dateA, c.dateB) + QStringLiteral(" and ") + s.LineStem() +
           QStringLiteral("SpId = ") + conv::NumText(double(c.spId));
}

// A line column under the source's sign.
QString chosenSigned(const ChosenLineSource& s, const QString& suffix)
{
    // Only a negative sign changes the column. With sign -1 a stored quantity of 3 counts as -3,
    // so 10 from a positive source and this 3 sum to 7.
    const QString column = s.LineStem() + suffix;
    return s.sign < 0 ? QStringLiteral("(-1 * ") + column + u')' : column;
}

// One row per master record that has lines of the item in the period. The lines are stacked with
// UNION ALL, because a plain UNION would drop lines that happen to be equal and make the sums too
// small.
QString byMasterInner(const ChosenGoodsDef& def, const ChosenGoodsCriteria& c)
{
    // The master's table is "T" plus its stem, and each document header is expected to link to it
    // by head stem, master stem and "Id".
    const QString m = def.master, mt = QStringLiteral("T") + def.master;
    QStringList halves;
    for (const ChosenLineSource& s : def.sources) {
        QString h = QStringLiteral("select ") + s.HeadStem() + m + QStringLiteral("Id as ChosenLinkId, ") + chosenSigned(s, QStringLiteral("Sl")) +
                    QStringLiteral(" as ChosenSl, ") + chosenSigned(s, QStringLiteral("Je")) + QStringLiteral(" as ChosenJe");
        // `costProfit` is tested here, at the sums below and in byMasterOuter. The three must
        // agree, or the outer list names a column the inner query does not give.
        if (def.costProfit)
            h += QStringLiteral(", ") + chosenSigned(s, QStringLiteral("Cb")) + QStringLiteral(" as ChosenCb, ") +
                 chosenSigned(s, QStringLiteral("Lr")) + QStringLiteral(" as ChosenLr");
        halves << h + chosenLinesFrom(s) + chosenLinesWhere(s, c);
    }
    const QString st = def.sumStem;
    // The grouping is by the link id alone, so id, number and name need an aggregate. Every row of
    // a group is joined to the same master id, which lets min() simply pass that record's values
    // through.
    QString inner = QStringLiteral("select min(") + mt + u'.' + m + QStringLiteral("Id) as ") + m + QStringLiteral("Id, min(") + mt +
                    u'.' + m + QStringLiteral("Num) as ") + m + QStringLiteral("Num, min(") + mt + u'.' + m +
                    QStringLiteral("Name) as ") + m + QStringLiteral("Name, sum(TLine.ChosenSl) as ") + st +
                    QStringLiteral("SlSum, sum(TLine.ChosenJe) as ") + st + QStringLiteral("JeSum");
    if (def.costProfit)
        inner += QStringLiteral(", sum(TLine.ChosenCb) as ") + st + QStringLiteral("CbSum, sum(TLine.ChosenLr) as ") + st +
                 QStringLiteral("LrSum");
    // A line whose document names no record of the master (a document without a
    // salesman) belongs to no row: the inner join leaves it out.
    inner += QStringLiteral(" from (") + halves.join(QStringLiteral(" union all ")) + QStringLiteral(") as TLine inner join ") + mt +
             QStringLiteral(" on TLine.ChosenLinkId = ") + mt + u'.' + m + QStringLiteral("Id group by TLine.ChosenLinkId");
    return inner;
}

// The select list laid around byMasterInner. Each expression is given its source column's own name
// again, so the names seen outside stay those of the inner query.
QString byMasterOuter(const ChosenGoodsDef& def)
{
    auto zero = [](const QString& f) { return GetIsNullZeroFunStringForSql(f) + QStringLiteral(" as ") + f; };
    auto text = [](const QString& f) { return SqlCaseless(GetIsNullEmptystringFunStringForSql(f)) + QStringLiteral(" as ") + f; };
    const QString m = def.master, st = def.sumStem;
    QStringList outer = {zero(m + QStringLiteral("Id")), text(m + QStringLiteral("Num")), text(m + QStringLiteral("Name")),
                         zero(st + QStringLiteral("SlSum")), zero(st + QStringLiteral("JeSum"))};
    if (def.costProfit) outer << zero(st + QStringLiteral("CbSum")) << zero(st + QStringLiteral("LrSum"));
    return outer.join(QStringLiteral(", "));
}

// The partner of a history: left-joined, so that a line whose document names a partner
// that is gone is listed and counted all the same.
QString partnerJoin(const QString& partner, const QString& onColumn)
{
    // The conditions added later touch only header and line columns. A condition on a partner
    // column in the WHERE clause would drop the unmatched rows and undo the left join.
    const QString pt = QStringLiteral("T") + partner;
    return QStringLiteral(" left join ") + pt + QStringLiteral(" on ") + onColumn + QStringLiteral(" = ") + pt + u'.' + partner +
           QStringLiteral("Id");
}

// Three forms, chosen by `poolStem`: empty takes one source with all its columns, "PfLs" pools the
// sources and joins the customer once outside, and any other value joins the partner within each
// half.
QString historyInner(const ChosenGoodsDef& def, const ChosenGoodsCriteria& c)
{
    const QString p = def.partner, pt = QStringLiteral("T") + def.partner;
    // Only the first source is read here, so the definition must have at least one; further ones
    // would be ignored.
    if (def.poolStem.isEmpty()) {
        // One kind: every column of the line, its document and the document's partner.
        const ChosenLineSource& s = def.sources.front();
        const QString ht = QString::fromLatin1(s.kind->headTable), lt = QString::fromLatin1(s.kind->lineTable);
        return QStringLiteral("select ") + lt + QStringLiteral(".*, ") + ht + QStringLiteral(".*, ") + pt + QStringLiteral(".*") +
               chosenLinesFrom(s) + partnerJoin(p, ht + u'.' + s.HeadStem() + p + QStringLiteral("Id")) + chosenLinesWhere(s, c);
    }
    QStringList halves;
    if (def.poolStem == QLatin1String("PfLs")) {
        // The sales of both kinds under common names, then the customer's columns.
        for (const ChosenLineSource& s : def.sources) {
            const QString h = s.HeadStem(), l = s.LineStem();
            // UNION ALL matches columns by position, so every half must list them in this same
            // order. The price carries no sign: with sign -1, 2 pieces at 5 for 10 come out as
            // price 5, quantity -2, amount -10.
            halves << QStringLiteral("select ") + h + QStringLiteral("Date as PfLsDate, ") + h + QStringLiteral("Num as PfLsNum, ") + h +
                          QStringLiteral("KhId as PfLsKhId, ") + l + s.priceField + QStringLiteral(" as PfLsMxDj, ") +
                          chosenSigned(s, QStringLiteral("Sl")) + QStringLiteral(" as PfLsMxSl, ") +
                          chosenSigned(s, QStringLiteral("Je")) + QStringLiteral(" as PfLsMxJe, ") +
                          (def.costProfit ? chosenSigned(s, QStringLiteral("Cb")) + QStringLiteral(" as PfLsMxCb, ") +
                                                chosenSigned(s, QStringLiteral("Lr")) + QStringLiteral(" as PfLsMxLr, ")
                                          : QString()) +
                          SqlText(s.billType) +
                          QStringLiteral(" as BillType") + chosenLinesFrom(s) + chosenLinesWhere(s, c);
        }
        // This form always joins TKh through PfLsKhId, whatever `partner` says. The alias TPfLs is
        // needed by both the star and the join.
        return QStringLiteral("select TPfLs.*, TKh.* from (") + halves.join(QStringLiteral(" union all ")) +
               QStringLiteral(") as TPfLs") + partnerJoin(QStringLiteral("Kh"), QStringLiteral("TPfLs.PfLsKhId"));
    }
    // The purchases of both kinds in one list, the returns' quantity and amount negated
    // at their stored price.
    for (const ChosenLineSource& s : def.sources) {
        const QString h = s.HeadStem(), l = s.LineStem(), ht = QString::fromLatin1(s.kind->headTable);
        // The partner is joined inside the half because its name is one of the listed columns.
        // `costProfit` has no effect on this form.
        halves << QStringLiteral("select ") + SqlText(s.billType) + QStringLiteral(" as BillType, ") + h +
                      QStringLiteral("Date as BillDate, ") + h + QStringLiteral("Num as BillNum, ") + pt + u'.' + p +
                      QStringLiteral("Name as ") + p + QStringLiteral("Name, ") + l + s.priceField + QStringLiteral(" as Jhj, ") +
                      chosenSigned(s, QStringLiteral("Sl")) + QStringLiteral(" as Sl, ") + chosenSigned(s, QStringLiteral("Je")) +
                      QStringLiteral(" as Je") + chosenLinesFrom(s) + partnerJoin(p, ht + u'.' + h + p + QStringLiteral("Id")) +
                      chosenLinesWhere(s, c);
    }
    return halves.join(QStringLiteral(" union all "));
}

const QString kChosenFault = QStringLiteral("由于以下原因，未能进行统计，请修正后重试：");

} // namespace

// The by-master shape passes its own outer select list; the history leaves that argument out.
// Limit and sort come from `c.ls` in both cases.
RptQuery BuildChosenGoodsQuery(const ChosenGoodsDef& def, const ChosenGoodsCriteria& c)
{
    RptQuery q;
    if (def.shape == ChosenShape::ByMaster)
        WrapRptQuery(def, byMasterInner(def, c), QString(), c.ls, q, byMasterOuter(def));
    else
        WrapRptQuery(def, historyInner(def, c), QString(), c.ls, q);
    return q;
}

// The keys of the columns that ChosenPrintArgs has emptied for a user without the cost right. A
// key can appear twice, since the two steps do not compare their results.
std::vector<QString> ChosenCostColumns(const ChosenGoodsDef& def)
{
    std::vector<QString> out;
    for (const RptColumn& col : def.columns)
        if (col.right == CostPriceRight()) out.push_back(col.key);
    // A one-kind history carries the kind's lines and headers: their figures behind the
    // cost right, as the kind's forms hide them (DocKind::figureRights).
    if (def.shape == ChosenShape::History && def.poolStem.isEmpty()) {
        // The one-kind history selects all columns of both tables, so each figure is listed under
        // the line stem and the head stem. A source without a kind adds nothing.
        for (const ChosenLineSource& s : def.sources)
            for (const DocFigureRight& f : s.kind ? s.kind->figureRights : std::span<const DocFigureRight>{})
                if (CostPriceRight() == QLatin1String(f.right))
                    for (const QString& stem : {s.LineStem(), s.HeadStem()}) out.push_back(stem + QLatin1String(f.figure));
    }
    return out;
}

// With no record set the count and the totals are 0 and `rsShown` of the result is left unset.
TjPrintArgs ChosenPrintArgs(const ChosenGoodsDef& def, const ChosenGoodsCriteria& c, const QString& strSpTmName,
                            const RptQuery& q, const RecordsetPtr& rsShown, const QString& strSortNote,
                            const QString& strOrderNote)
{
    TjPrintArgs a;
    a.datBegin = c.dateA;
    a.datEnd = c.dateB;
    a.strSpTmName = strSpTmName;
    a.strShowNote = q.showNote;
    a.strSortNote = strSortNote;
    a.strOrderNote = strOrderNote;
    a.strSql = q.sql;
    a.enmTjKind = def.tjKind;
    a.enmTjBill = def.tjBill;
    a.lngJls = rsShown ? long(rsShown->RecordCount()) : 0;
    // The totals are those of the rows shown, as the boxes show them.
    std::vector<double> sums(def.totals.size(), 0.0);
    // The sums are read by the index of `def.totals`, so SumRptTotals has to give one per entry in
    // the same order.
    if (rsShown) sums = SumRptTotals(def, *rsShown);
    // Finds a total by its box name without regard to case; the first match counts. A report that
    // defines no such box prints 0.
    auto total = [&](const char* box) {
        for (size_t i = 0; i < def.totals.size(); ++i)
            if (def.totals[i].box.compare(QLatin1String(box), Qt::CaseInsensitive) == 0) return sums[i];
        return 0.0;
    };
    a.dblSlhj = total("txtSlhj");
    a.dblJehj = total("txtJehj");
    if (def.costProfit) {
        a.dblCbhj = total("txtCbhj");
        a.dblLrhj = total("txtLrhj");
    }
    // The rows shown, with every cost column Null without the right to see cost prices.
    if (rsShown) a.rsShown = PrintRowsWithRights(*rsShown, ChosenCostColumns(def));
    return a;
}

ChosenGoodsRptFrame::ChosenGoodsRptFrame(const ChosenGoodsDef& def, QWidget* parent) : RptFrame(def, parent), m_row(def)
{
    // The pointers copied below refer to widgets of the period panel and the goods row, not to
    // widgets of the frame's own. FinishCriteria comes last, once both rows exist.
    period = new RptPeriodPanel(picCriteria, CriteriaGrid(), 0);
    cboSdSelecter = period->cboSdSelecter;
    dtpDateA = period->dtpDateA;
    dtpDateB = period->dtpDateB;
    RptGoodsRowPolicy policy;
    policy.barcodeButton = true;
    policy.resetClears = false;
    policy.exactFirst = true;
    goods = new RptGoodsRow(picCriteria, CriteriaGrid(), 1, policy);
    grdSp = goods->grdSp;
    goods->AttachMenu(*abrPopMenu);
    FinishCriteria();
}

// Covers a window destroyed without ever having been closed; after a close the flag makes this do
// nothing.
ChosenGoodsRptFrame::~ChosenGoodsRptFrame() { saveSpLayoutOnce(); }

void ChosenGoodsRptFrame::saveSpLayoutOnce()
{
    if (m_spSaved) return;
    // Set before the save, so that a second call on the way finds it done.
    m_spSaved = true;
    goods->SaveLayout(m_row.formName);
}

void ChosenGoodsRptFrame::closeEvent(QCloseEvent* e)
{
    RptFrame::closeEvent(e);
    saveSpLayoutOnce();
}

void ChosenGoodsRptFrame::FillCriteriaLists()
{
    // The goods row's layout after the result grid's; a window opened again shows no
    // item its last query held.
    goods->LoadLayout(m_row.formName);
    goods->Ready();
    period->Ready();
}

bool ChosenGoodsRptFrame::InitRowById_grdSp(long lngSpId, long lngRow) { return goods->InitRowById_grdSp(lngSpId, lngRow); }

void ChosenGoodsRptFrame::ClearGrdSp() { goods->ClearGrdSp(); }

// Reads the controls as they stand at the moment of the call; nothing is remembered from the last
// query.
ChosenGoodsCriteria ChosenGoodsRptFrame::Criteria() const
{
    ChosenGoodsCriteria c;
    c.dateA = period->DateA();
    c.dateB = period->DateB();
    c.spId = goods->ChosenId();
    c.ls = LimitSort();
    return c;
}

bool ChosenGoodsRptFrame::BuildQuery(const RptLimitSort& ls, RptQuery& q)
{
    // An empty text means the goods row has no fault. Otherwise the operator is told the reason,
    // `q` stays untouched and false is returned.
    const QString fault = goods->Fault();
    if (!fault.isEmpty()) {
        MsgBox(kChosenFault + QStringLiteral("\r\n    ") + fault, vb::vbCritical, QStringLiteral("提示信息"));
        return false;
    }
    ChosenGoodsCriteria c = Criteria();
    // The caller's limit and sort replace those Criteria() read from the controls.
    c.ls = ls;
    q = BuildChosenGoodsQuery(m_row, c);
    return true;
}

void ChosenGoodsRptFrame::AddPrintValues(RptPrintValues& v) const
{
    v.begin = period->DateA();
    v.end = period->DateB();
}

TjPrintArgs ChosenGoodsRptFrame::PrintArgs() const
{
    // Only the SQL and the note are filled in, because ChosenPrintArgs reads nothing else of the
    // query. The text is the one kept by the frame, so the goods row is not checked again and no
    // message comes up.
    RptQuery q;
    q.sql = KeptSql();
    q.showNote = ShowNote();
    return ChosenPrintArgs(m_row, Criteria(), goods->SpTm() + u' ' + goods->SpName(), q, ShownResult(), cboSort->Text(),
                           cboOrder->Text());
}

void ChosenGoodsRptFrame::PrintRpt(bool blnPreview)
{
    // Printing needs a result on screen. Outside that state, or when the definition names no
    // builder or one that is not found, the call ends without a message.
    if (!InResultState()) return;
    const TjBuilder* b = m_row.builder.isEmpty() ? nullptr : FindTjBuilder(m_row.builder);
    if (!b) return;
    PrintTjOfBuilder(*b, blnPreview, PrintArgs());
}
