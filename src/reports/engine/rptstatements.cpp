#include "reports/engine/rptstatements.h"
#include "data/globals.h"
#include "platform/err.h"
#include "printing/statbuild.h"
#include "records/tabledef.h"
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {
std::vector<std::function<std::vector<RptRowStatement>()>>& sources()
{
    static std::vector<std::function<std::vector<RptRowStatement>()>> s;
    return s;
}

QString rowPlace(const ReportDef& d)
{
    const QString registered = ReportDefPlace(d);
    return registered.isEmpty() ? d.place : registered;
}
} // namespace

QDateTime RptCheckDateA() { return QDateTime(QDate(2026, 1, 1), QTime(0, 0, 0)); }
QDateTime RptCheckDateB() { return QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)); }

void RptCheckCriteria(RptPeriodCriteria& c, const RptLimitSort& ls, long zdxx)
{
    c.dateA = RptCheckDateA();
    c.dateB = RptCheckDateB();
    c.ls = ls;
    if (zdxx) {
        c.chosenStem = TjZdxxPart(zdxx).stem;
        c.chosenId = 1;
    }
}

std::vector<RptRowStatement> RptRowRuns(const ReportDef& def,
                                        const std::function<RptQuery(const RptLimitSort& ls, long zdxx)>& build)
{
    std::vector<RptRowStatement> out;
    const std::vector<long> contexts = def.Chosen() ? def.zdxxs : std::vector<long>{0};
    RptLimitSort ls;
    for (long z : contexts) out.push_back({&def, z ? TjZdxxPart(z).part : QString(), build(ls, z).sql});
    for (size_t i = 1; i < def.sorts.size(); ++i) {
        ls.sortIndex = int(i);
        ls.oneCk = false;
        out.push_back({&def, contexts.front() ? TjZdxxPart(contexts.front()).part : QString(), build(ls, contexts.front()).sql});
        if (def.sorts[i].columnOneCk.isEmpty()) continue;
        ls.oneCk = true;
        out.push_back({&def, contexts.front() ? TjZdxxPart(contexts.front()).part : QString(), build(ls, contexts.front()).sql});
    }
    return out;
}

bool AddRptStatementSource(std::function<std::vector<RptRowStatement>()> source)
{
    sources().push_back(std::move(source));
    return true;
}

QStringList RptStatementFaults(const std::vector<RptRowStatement>& statements)
{
    // The statements are the single-machine engine's text: the dialect helpers read the
    // mode while the families build them.
    const long mode = plngArchitecture;
    plngArchitecture = 0;
    struct Restore {
        long mode;
        ~Restore() { plngArchitecture = mode; }
    } restore{mode};
    QStringList faults;
    try {
        Connection c;
        ConnectionSettings cs;
        cs.engine = DbEngine::SQLite;
        cs.database = QStringLiteral(":memory:");
        c.Open(cs);
        CreateTables(c, MainTableDefs());
        QSet<QString> said;
        for (const RptRowStatement& st : statements) {
            QSqlQuery q(c.Db());
            if (q.prepare(st.sql)) continue;
            const QString error = q.lastError().databaseText();
            const QString form = st.row ? st.row->formName : QString();
            // A row whose every sort fails the same way says so once.
            if (said.contains(form + u'\n' + error)) continue;
            said.insert(form + u'\n' + error);
            faults << QStringLiteral("report row \"") + form + QStringLiteral("\" at ") + (st.row ? rowPlace(*st.row) : QString()) +
                          (st.context.isEmpty() ? QString() : QStringLiteral(" (context ") + st.context + u')') +
                          QStringLiteral(": its statement does not prepare on the tables of a new main database: ") + error +
                          QStringLiteral(". A row reads only the columns of its document kinds (src/records/dockinds.cpp; "
                                         "cost and profit only where the kind keeps them, `costPriceColumn`) and tables "
                                         "of the table list (src/records/schema_*.cpp): take the column from the row's kind, "
                                         "or add it to its table.");
        }
    } catch (const VbError& e) {
        faults << QStringLiteral("the report rows' statements could not be checked: ") + e.Description();
    }
    return faults;
}

QStringList RptStatementFaults()
{
    std::vector<RptRowStatement> all;
    for (const auto& source : sources())
        for (RptRowStatement& st : source()) all.push_back(std::move(st));
    return RptStatementFaults(all);
}
