#include "reports/summary/summaryfamily.h"
#include "data/dialect.h"
#include "platform/conv.h"
#include "platform/widgets.h"
#include "records/dockinds.h"
#include <QGridLayout>
#include <QLabel>

QString SumSource::Stem() const { return kind ? QString::fromLatin1(kind->headStem) : QString(); }

namespace {

// The period and the chosen record of one source, as its WHERE clause.
QString sumSourceWhere(const QString& stem, const SummaryCriteria& c)
{
    QString w = QStringLiteral(" where ") + stem + QStringLiteral("Date >= ") + CnvrtDateForSql(c.dateA) +
                QStringLiteral(" and ") + stem + QStringLiteral("Date <= ") + CnvrtDateForSql(c.dateB);
    // Only the id picked from the list reaches the statement, as a whole number.
    if (!c.chosenStem.isEmpty())
        w += QStringLiteral(" and ") + stem + c.chosenStem + QStringLiteral("Id = ") + conv::NumText(double(c.chosenId));
    return w;
}

// A header column of the source under its sign.
QString sumSigned(const SumSource& s, const QString& suffix)
{
    const QString column = s.Stem() + suffix;
    return s.sign < 0 ? QStringLiteral("(-1 * ") + column + u')' : column;
}

} // namespace

RptQuery BuildSummaryQuery(const SummaryDef& def, const SummaryCriteria& c)
{
    const QString m = def.master;
    const QString mt = QStringLiteral("T") + m;
    // Every source gives the same columns, so that the halves meet in one set before
    // the grouping: one row per master record whatever the sources.  Each half is summed
    // per master first: the union and the join then see one row per master and source,
    // not one per document, and the half reads its headers in the order of the link's
    // index (link, date, amounts), which holds every column it needs.
    QStringList halves;
    for (const SumSource& s : def.sources) {
        const QString stem = s.Stem();
        const QString link = stem + m + QStringLiteral("Id");
        auto summed = [](const QString& column) { return QStringLiteral("sum(") + column + u')'; };
        QString h = QStringLiteral("select ") + link + QStringLiteral(" as SumLinkId, ") + summed(sumSigned(s, s.amount)) +
                    QStringLiteral(" as SumJe");
        if (def.costProfit)
            h += QStringLiteral(", ") + summed(sumSigned(s, s.cost)) + QStringLiteral(" as SumCb, ") +
                 summed(sumSigned(s, s.profit)) + QStringLiteral(" as SumLr");
        h += QStringLiteral(" from ") + QString::fromLatin1(s.kind->headTable) + sumSourceWhere(stem, c) +
             QStringLiteral(" group by ") + link;
        halves << h;
    }
    QString inner = QStringLiteral("select min(") + mt + u'.' + m + QStringLiteral("Id) as ") + m + QStringLiteral("Id, min(") +
                    mt + u'.' + m + QStringLiteral("Num) as ") + m + QStringLiteral("Num, min(") + mt + u'.' + m +
                    QStringLiteral("Name) as ") + m + QStringLiteral("Name, sum(TSum.SumJe) as JeSum");
    if (def.costProfit) inner += QStringLiteral(", sum(TSum.SumCb) as CbSum, sum(TSum.SumLr) as LrSum");
    // A header whose link names no master row is left out by the inner join.
    inner += QStringLiteral(" from (") + halves.join(QStringLiteral(" union all ")) + QStringLiteral(") as TSum inner join ") +
             mt + QStringLiteral(" on TSum.SumLinkId = ") + mt + u'.' + m + QStringLiteral("Id group by TSum.SumLinkId");

    auto zero = [](const QString& f) { return GetIsNullZeroFunStringForSql(f) + QStringLiteral(" as ") + f; };
    auto text = [](const QString& f) { return SqlCaseless(GetIsNullEmptystringFunStringForSql(f)) + QStringLiteral(" as ") + f; };
    QStringList outer = {zero(m + QStringLiteral("Id")), text(m + QStringLiteral("Num")), text(m + QStringLiteral("Name")),
                         zero(QStringLiteral("JeSum"))};
    if (def.costProfit) outer << zero(QStringLiteral("CbSum")) << zero(QStringLiteral("LrSum"));
    RptQuery q;
    WrapRptQuery(def, inner, QString(), c.ls, q, outer.join(QStringLiteral(", ")));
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
    PeriodAndChosen(c.dateA, c.dateB, c.chosenStem, c.chosenId);
    c.ls = LimitSort();
    return c;
}

bool SummaryRptFrame::BuildQuery(const RptLimitSort& ls, RptQuery& q)
{
    if (chosen && !chosen->RequirePicked()) return false;
    SummaryCriteria c = Criteria();
    c.ls = ls;
    q = BuildSummaryQuery(m_row, c);
    return true;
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
