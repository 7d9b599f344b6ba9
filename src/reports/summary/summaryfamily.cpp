#include "reports/summary/summaryfamily.h"
#include "data/dialect.h"
#include "platform/widgets.h"
#include "records/dockinds.h"
#include <QGridLayout>
#include <QLabel>

QString SumSource::Stem() const { return kind ? QString::fromLatin1(kind->headStem) : QString(); }

RptQuery BuildSummaryQuery(const SummaryDef& def, const SummaryCriteria& c)
{
    const QString m = def.master;
    const QString mt = QStringLiteral("T") + m;
    // Every source gives the same columns, so that the halves meet in one set before
    // the grouping: one row per master record whatever the sources.  Each half is summed
    // per master first: the union and the join then see one row per master and source,
    // not one per document, and the half reads its headers in the order of the link's
    // index (link, date, amounts), which holds every column it needs.
    RptUnion u;
    u.sumPerKey = true;
    u.columns = {{QStringLiteral("SumLinkId"), m + QStringLiteral("Id")}, {QStringLiteral("SumJe"), QString(), true}};
    if (def.costProfit) {
        u.columns.push_back({QStringLiteral("SumCb"), QString(), true});
        u.columns.push_back({QStringLiteral("SumLr"), QString(), true});
    }
    // Each kind names its own amount, cost and profit columns.
    for (const SumSource& s : def.sources)
        u.sources.push_back({s.kind, s.sign, QString(), {QString(), s.amount, s.cost, s.profit}});
    u.filter = RptPeriodUnionFilter(c);
    RptQuery q;
    const QString halves = RptUnionSql(u, q.params);
    auto inner = [&](const QString& sums) {
        QString s = QStringLiteral("select min(") + mt + u'.' + m + QStringLiteral("Id) as ") + m + QStringLiteral("Id, min(") +
                    mt + u'.' + m + QStringLiteral("Num) as ") + m + QStringLiteral("Num, min(") + mt + u'.' + m +
                    QStringLiteral("Name) as ") + m + QStringLiteral("Name, sum(TSum.SumJe) as JeSum");
        if (def.costProfit) s += QStringLiteral(", sum(TSum.SumCb) as CbSum, sum(TSum.SumLr) as LrSum");
        // A header whose link names no master row is left out by the inner join.
        return s + QStringLiteral(" from ") + sums + QStringLiteral(" as TSum inner join ") + mt +
               QStringLiteral(" on TSum.SumLinkId = ") + mt + u'.' + m + QStringLiteral("Id group by TSum.SumLinkId");
    };

    auto zero = [](const QString& f) { return GetIsNullZeroFunStringForSql(f) + QStringLiteral(" as ") + f; };
    auto text = [](const QString& f) { return SqlCaseless(GetIsNullEmptystringFunStringForSql(f)) + QStringLiteral(" as ") + f; };
    QStringList outer = {zero(m + QStringLiteral("Id")), text(m + QStringLiteral("Num")), text(m + QStringLiteral("Name")),
                         zero(QStringLiteral("JeSum"))};
    if (def.costProfit) outer << zero(QStringLiteral("CbSum")) << zero(QStringLiteral("LrSum"));
    WrapRptQuery(def, inner(u'(' + halves + u')'), QString(), c.ls, q, outer.join(QStringLiteral(", ")));

    // The halves are summed per master, so a range of the masters is a part whose rows
    // are whole: the same query reads in parts over the masters' ids.
    auto parts = std::make_shared<RptParts>();
    for (const RptUnionColumn& col : u.columns) parts->columns << col.alias;
    parts->rows = [u](qint64 idFrom, qint64 idTo) {
        RptUnion part = u;
        part.keyRange = true;
        part.keyFrom = idFrom;
        part.keyTo = idTo;
        QVariantList none;
        return RptUnionSql(part, none);
    };
    RptQuery onParts;
    WrapRptQuery(def, inner(QStringLiteral("temp.") + RptPartsTable(parts->columns)), QString(), c.ls, onParts,
                 outer.join(QStringLiteral(", ")));
    parts->sqlOnParts = onParts.sql;
    parts->masterTable = mt;
    parts->masterId = m + QStringLiteral("Id");
    for (const SumSource& s : def.sources)
        if (s.kind) parts->tables << s.kind->HeadTable();
    q.parts = std::move(parts);
    return q;
}

QString SummaryChosenTitle(const SummaryDef& def, const QString& strKindWord)
{
    return def.titleHead + strKindWord + def.titleTail;
}

std::vector<TjReportName> SummaryReportNames(const SummaryDef& def)
{
    std::vector<TjReportName> names;
    const TjBuilder* b = def.builder.isEmpty() ? nullptr : FindTjBuilder(def.builder);
    if (!def.Chosen() || !b) {
        names.push_back({def.formName, def.printCaption});
        return names;
    }
    for (long z : def.zdxxs) names.push_back(TjReportNameOf(*b, def.tjBill, def.tjKind, z));
    return names;
}

SummaryRptFrame::SummaryRptFrame(const SummaryDef& def, QWidget* parent) : RptPeriodFrame(def, parent), m_row(def) {}

QString SummaryRptFrame::ChosenTitle(const QString& word) const { return SummaryChosenTitle(m_row, word); }

SummaryCriteria SummaryRptFrame::Criteria() const
{
    SummaryCriteria c;
    PeriodCriteria(c);
    return c;
}

RptQuery SummaryRptFrame::PeriodQuery(const RptLimitSort& ls) const
{
    SummaryCriteria c = Criteria();
    c.ls = ls;
    return BuildSummaryQuery(m_row, c);
}

TjPrintArgs SummaryRptFrame::PrintArgs() const
{
    TjPrintArgs a = RptPeriodFrame::PrintArgs();
    if (m_row.costProfit) {
        a.dblCbhj = ShownTotal(QStringLiteral("txtCbhj"));
        a.dblLrhj = ShownTotal(QStringLiteral("txtLrhj"));
    }
    return a;
}
