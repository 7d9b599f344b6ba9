#include "reports/engine/rptstatements.h"
#include "data/functiontree.h"
#include "data/globals.h"
#include "platform/err.h"
#include "platform/vsgrid.h"
#include "printing/statbuild.h"
#include "records/tabledef.h"
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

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
    const auto add = [&](const RptLimitSort& ls, long z) {
        RptQuery q = build(ls, z);
        out.push_back({&def, z ? TjZdxxPart(z).part : QString(), q.sql, q.params, ls.sortIndex, ls.oneCk});
    };
    RptLimitSort ls;
    for (long z : contexts) add(ls, z);
    for (size_t i = 1; i < def.sorts.size(); ++i) {
        ls.sortIndex = int(i);
        ls.oneCk = false;
        add(ls, contexts.front());
        if (def.sorts[i].columnOneCk.isEmpty()) continue;
        ls.oneCk = true;
        add(ls, contexts.front());
    }
    return out;
}

bool AddRptStatementSource(std::function<std::vector<RptRowStatement>()> source)
{
    sources().push_back(std::move(source));
    return true;
}

namespace {
// What one statement gave on the empty database: its result's columns, or the engine's
// words when it did not run.
struct RptRun {
    const RptRowStatement* st = nullptr;
    bool ran = false;
    QString error;
    QSet<QString> columns;  // lower case: the engines match names without regard to case
};

RptRun runOnEmpty(const Connection& c, const RptRowStatement& st)
{
    RptRun r;
    r.st = &st;
    QSqlQuery q(c.Db());
    q.setForwardOnly(true);
    if (q.prepare(st.sql)) {
        for (const QVariant& v : st.params) q.addBindValue(v);
        r.ran = q.exec();
    }
    if (!r.ran) {
        r.error = q.lastError().databaseText();
        if (r.error.isEmpty()) r.error = q.lastError().text();
        return r;
    }
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) r.columns.insert(rec.fieldName(i).toLower());
    return r;
}

QString quoted(const QString& s) { return u'"' + s + u'"'; }

// The grid fills these itself: the fixed column, internal columns (ids the families
// name as they please, the row state), the goods picture and the package note.
bool fromResult(const RptColumn& c)
{
    return c.indent < 30 && c.key != QLatin1String("SpPicture") && c.key != QLatin1String("KcNote");
}

// A column whose cells are numbers, which a total can sum.
bool isFigure(int dataType)
{
    using namespace flex;
    for (int t : {flexDTShort, flexDTLong, flexDTSingle, flexDTDouble, flexDTCurrency, flexDTDecimal, flexDTLong8})
        if (dataType == t) return true;
    return false;
}

QString costNote(const QString& right)
{
    return right == CostPriceRight()
               ? QStringLiteral(" A cost or profit figure is there only where every document kind the row reads keeps cost "
                                "(DocKind::costPriceColumn, KeepsCost(), src/records/dockinds.cpp); a row of a kind that keeps "
                                "none shows none: take it out, with its total and sort entry.")
               : QStringLiteral(" A row shows only what its statement gives, the columns its document kinds' tables fill: "
                                "take the name of one of them, or take it out.");
}

// The slips of one row, from the runs of its statements in the order handed over.
QStringList rowFaults(const ReportDef& row, const std::vector<RptRun>& allRuns, QSet<QString>& said)
{
    QStringList faults;
    const QString head = QStringLiteral("report row ") + quoted(row.formName) + QStringLiteral(" at ") + rowPlace(row);
    const auto say = [&](const QString& key, const QString& text) {
        if (said.contains(row.formName + u'\n' + key)) return;
        said.insert(row.formName + u'\n' + key);
        faults << text;
    };
    // An item's statement gives one figure: it runs, or its item names what the tables
    // lack.  The row's own columns are not its result.
    std::vector<RptRun> runs;
    for (const RptRun& r : allRuns) {
        if (!r.st->item.line) {
            runs.push_back(r);
            continue;
        }
        if (!r.ran)
            say(QStringLiteral("item ") + registryfaults::Place(r.st->item),
                head + QStringLiteral(": its item at ") + registryfaults::Place(r.st->item) +
                    QStringLiteral(" makes a statement that does not run on the tables of a new main database: ") + r.error +
                    QStringLiteral(". An item reads its own kind's tables (src/records/dockinds.cpp, src/records/schema_*.cpp): "
                                   "name the kind and a column of its header."));
    }
    if (runs.empty()) return faults;
    const RptRun* ran = nullptr;
    for (const RptRun& r : runs)
        if (r.ran) {
            ran = &r;
            break;
        }
    if (!ran) {
        // Nothing of the row runs: what it reads is not in the tables.
        const RptRun& r = runs.front();
        say(r.error, head + (r.st->context.isEmpty() ? QString() : QStringLiteral(" (context ") + r.st->context + u')') +
                         QStringLiteral(": its statement does not run on the tables of a new main database: ") + r.error +
                         QStringLiteral(". A row reads only the columns of its document kinds (src/records/dockinds.cpp; "
                                        "cost and profit only where the kind keeps them, `costPriceColumn`) and the tables "
                                        "of the table list (src/records/schema_*.cpp): take the name from the row's kind."));
        return faults;
    }
    // The result of the row, and of its one-warehouse statements where it has them (a
    // stock row reads the one warehouse's own table there).
    const QSet<QString>* result = nullptr;
    const QSet<QString>* oneCkResult = nullptr;
    for (const RptRun& r : runs)
        if (r.ran && !r.st->oneCk && !result) result = &r.columns;
        else if (r.ran && r.st->oneCk && !oneCkResult) oneCkResult = &r.columns;
    if (!result) result = &ran->columns;
    // A column is missing only from a result known: a statement that did not run is told
    // by its own fault.
    const auto hasIn = [](const QSet<QString>* in, const QString& column) {
        return !in || column.isEmpty() || in->contains(column.toLower());
    };
    const auto has = [&](const QString& column) { return hasIn(result, column); };
    // A sort entry orders the row's result: by a column of that result only.
    for (size_t i = 0; i < row.sorts.size(); ++i) {
        const RptSort& s = row.sorts[i];
        for (const bool oneCk : {false, true}) {
            const QString& column = oneCk ? s.columnOneCk : s.column;
            if (hasIn(oneCk ? oneCkResult : result, column)) continue;
            say(QStringLiteral("sort ") + column,
                QStringLiteral("report row ") + quoted(row.formName) + QStringLiteral(": its sort entry ") + quoted(s.caption) +
                    QStringLiteral(" at ") + registryfaults::Place(s.where) + QStringLiteral(" (of the row at ") + rowPlace(row) +
                    QStringLiteral(") orders by ") + quoted(column) +
                    QStringLiteral(", which the row's result does not have. A sort entry orders by a column the row's statement "
                                   "gives (the row's own columns): name one of them, or take the entry out."));
        }
    }
    // A statement that does not run beside one of the row's that does: its context's
    // (the first sort entry's, unless told above), or its sort entry's.
    for (const RptRun& r : runs) {
        if (r.ran || r.st->sortIndex < 0 || size_t(r.st->sortIndex) >= row.sorts.size()) continue;
        const RptSort& s = row.sorts[size_t(r.st->sortIndex)];
        if (r.st->oneCk ? !hasIn(oneCkResult, s.columnOneCk) : !has(s.column)) continue;  // told above
        if (r.st->sortIndex == 0) {
            say(r.st->context + u'\n' + r.error,
                head + (r.st->context.isEmpty() ? QString() : QStringLiteral(" (context ") + r.st->context + u')') +
                    QStringLiteral(": its statement does not run on the tables of a new main database, where the row's "
                                   "other contexts' do: ") +
                    r.error + QStringLiteral(". A row takes a chosen record only of a master its kinds' headers name: take the "
                                             "context out of the row's accepted ones (zdxxs)."));
            continue;
        }
        say(QStringLiteral("sort ") + QString::number(r.st->sortIndex),
            QStringLiteral("report row ") + quoted(row.formName) + QStringLiteral(": its sort entry ") + quoted(s.caption) +
                QStringLiteral(" at ") + registryfaults::Place(s.where) + QStringLiteral(" (of the row at ") + rowPlace(row) +
                QStringLiteral(") makes a statement that does not run, where the row's others do: ") + r.error +
                QStringLiteral(". A sort entry orders by a column the row's statement gives: name one of them."));
    }
    for (const RptColumn& c : row.columns) {
        if (!fromResult(c) || has(c.key)) continue;
        say(QStringLiteral("column ") + c.key,
            head + QStringLiteral(": its column ") + quoted(c.caption) + u' ' + quoted(c.key) +
                (c.where.line ? QStringLiteral(" (written at ") + registryfaults::Place(c.where) + u')' : QString()) +
                QStringLiteral(" is not in its result, so it would show empty.") + costNote(c.right));
    }
    for (const RptTotal& t : row.totals) {
        const QString total = head + QStringLiteral(": its total ") + quoted(t.label) + QStringLiteral(" (") + t.box +
                              QStringLiteral(", written at ") + registryfaults::Place(t.where) + QStringLiteral(") sums ") + quoted(t.field);
        if (!has(t.field)) {
            say(QStringLiteral("total ") + t.field,
                total + QStringLiteral(", which its result does not have, so it would show 0.") + costNote(t.right));
            continue;
        }
        // The column it sums says whether the field is a figure and who may see it.
        const RptColumn* summed = nullptr;
        for (const RptColumn& c : row.columns)
            if (c.key.compare(t.field, Qt::CaseInsensitive) == 0) summed = &c;
        if (!summed) continue;
        if (!isFigure(summed->dataType))
            say(QStringLiteral("total type ") + t.field,
                total + QStringLiteral(", whose column ") + quoted(summed->caption) + QStringLiteral(" is no figure (its data type ") +
                    QString::number(summed->dataType) +
                    QStringLiteral("). A total sums a figure column (flexDTDouble, flexDTLong…): sum one, or take the total out."));
        // A right is never proposed off: the side without it is given it, and where both
        // have rights of their own nothing is proposed.
        if (summed->right != t.right) {
            QString mend;
            if (t.right.isEmpty())
                mend = QStringLiteral("give it its column's right.");
            else if (summed->right.isEmpty())
                mend = QStringLiteral("give the column (") +
                       (summed->where.line ? QStringLiteral("written at ") + registryfaults::Place(summed->where) : QStringLiteral("of the row")) +
                       QStringLiteral(") the right ") + quoted(t.right) +
                       QStringLiteral(" its total has; the total keeps it, or every operator would see what it hides.");
            else
                mend = QStringLiteral("the two rights differ and neither may be taken off, so no right is proposed: decide which "
                                      "right both stand behind.");
            say(QStringLiteral("total right ") + t.field,
                total + QStringLiteral(" behind the right ") + quoted(t.right.isEmpty() ? QStringLiteral("(none)") : t.right) +
                    QStringLiteral(", and its column ") + quoted(summed->caption) + QStringLiteral(" stands behind ") +
                    quoted(summed->right.isEmpty() ? QStringLiteral("(none)") : summed->right) +
                    QStringLiteral(". A total tells what its column shows, to the same operators: ") + mend);
        }
    }
    return faults;
}
} // namespace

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
    Connection c;
    try {
        ConnectionSettings cs;
        cs.engine = DbEngine::SQLite;
        cs.database = QStringLiteral(":memory:");
        c.Open(cs);
        CreateTables(c, MainTableDefs());
    } catch (const VbError& e) {
        // No database to run them on: the statements themselves are not at fault.
        return {QStringLiteral("the report rows' statements could not be checked: no empty main database was made: ") +
                e.Description()};
    }
    // The runs of each row together, the rows in the order handed over.
    std::vector<const ReportDef*> rows;
    std::vector<std::vector<RptRun>> runs;
    for (const RptRowStatement& st : statements) {
        size_t i = 0;
        while (i < rows.size() && rows[i] != st.row) ++i;
        if (i == rows.size()) {
            rows.push_back(st.row);
            runs.emplace_back();
        }
        runs[i].push_back(runOnEmpty(c, st));
    }
    QSet<QString> said;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]) faults << rowFaults(*rows[i], runs[i], said);
    return faults;
}

QStringList RptStatementFaults()
{
    std::vector<RptRowStatement> all;
    for (const auto& source : sources())
        for (RptRowStatement& st : source()) all.push_back(std::move(st));
    return RptStatementFaults(all);
}
