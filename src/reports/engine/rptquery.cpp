#include "reports/engine/rptquery.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/roundnum.h"
#include "platform/conv.h"
#include "printing/billprint/billprintkinds.h"
#include "printing/paramset.h"
#include "printing/statbuild.h"
#include "rules/chinese.h"
#include "platform/err.h"
#include <QThread>
#include <algorithm>

namespace {
constexpr double kLeftOut = -999999999;
} // namespace

void WrapRptQuery(const ReportDef& def, const QString& strInner, const QString& strOuterWhere, const RptLimitSort& ls,
                  RptQuery& q, const QString& strOuterList, const QString& strThenBy)
{
    QString sql = QStringLiteral("select ") + strOuterList + QStringLiteral(" from (") + strInner + QStringLiteral(") as TResult ") + strOuterWhere;
    if (ls.sortIndex >= 0 && ls.sortIndex < int(def.sorts.size())) {
        const RptSort& s = def.sorts[size_t(ls.sortIndex)];
        const QString col = ls.oneCk && !s.columnOneCk.isEmpty() ? s.columnOneCk : s.column;
        sql += QStringLiteral(" order by ") + col + u' ';
        sql += ls.orderIndex == 1 ? QStringLiteral(" ASC ") : QStringLiteral(" DESC ");
        if (!strThenBy.isEmpty())
            sql += QStringLiteral(", ") + strThenBy + (ls.orderIndex == 1 ? QStringLiteral(" ASC ") : QStringLiteral(" DESC "));
    }
    if (!def.rowLimit || ls.allRows) {
        q.showNote = QStringLiteral("所有行");
    } else {
        // The count reaches the statement as a whole number only, never as typed text.
        const long n = ls.topRows < 1 ? 1 : ls.topRows;
        sql += QStringLiteral(" LIMIT ") + conv::NumText(double(n));
        q.showNote = QStringLiteral("前") + conv::NumText(double(n)) + QStringLiteral("行");
    }
    q.sql = sql;
}

QString RptPartsTable(const QStringList& columns) { return QStringLiteral("TRptParts_") + columns.join(u'_'); }

namespace {
// The embedded engine reads a statement on one core; PostgreSQL spreads a large one
// over its workers.  A summary over a million headers, read as this many parts at
// once (each a range of the masters, so that no master's rows are split), takes the
// cores the server's plan would.
constexpr int kMostParts = 4;
// Each part opens a connection of its own, which reads the file's schema first: worth
// it only where the statistics know the tables read to hold this many rows at least.
constexpr qint64 kLeastRowsInParts = 100000;

// The grouped rows of each part, read side by side, in a temporary table of the main
// connection, and the whole query read over them there.  Null when it is not done so
// (another engine, an open transaction whose rows the other connections would not
// see, one core, tables not known to be large, no masters, any failure): the caller
// then reads the whole statement.
RecordsetPtr runInParts(const RptQuery& q)
{
    const RptParts& p = *q.parts;
    Connection* c = GetMainConn();
    if (!c || c->Engine() != DbEngine::SQLite || c->InTransaction() || !q.params.isEmpty()) return nullptr;
    const int most = std::min(kMostParts, QThread::idealThreadCount());
    if (most < 2) return nullptr;
    const QString table = RptPartsTable(p.columns);
    try {
        QStringList names;
        for (const QString& t : p.tables) names << SqlText(t);
        // A statistics row starts with the rows of its table.
        StatementResult known = c->Run(QStringLiteral("select sum(n) from (select max(cast(stat as integer)) as n from "
                                                      "sqlite_stat1 where tbl in (") +
                                       names.join(u',') + QStringLiteral(") group by tbl) as t"));
        if (!known.next() || known.value(0).toLongLong() < kLeastRowsInParts) return nullptr;
        StatementResult range = c->Run(QStringLiteral("select min(") + p.masterId + QStringLiteral("), max(") + p.masterId +
                                       QStringLiteral(") from ") + p.masterTable);
        if (!range.next() || range.value(0).isNull()) return nullptr;
        const qint64 low = range.value(0).toLongLong(), high = range.value(1).toLongLong();
        const qint64 span = high - low + 1;
        if (span < 2) return nullptr;
        const qint64 count = std::min<qint64>(most, span);
        QStringList statements;
        for (qint64 i = 0; i < count; ++i) {
            const qint64 from = low + span * i / count, to = low + span * (i + 1) / count - 1;
            statements << p.rows(from, to);
        }
        auto parts = c->ReadSideBySide(statements);
        if (!parts) return nullptr;
        // The key a whole number, the sums floating: a whole sum bound as a whole
        // number is stored as the double it was, so the outer statement adds the same
        // doubles the whole statement would.
        QStringList typed;
        for (qsizetype i = 0; i < p.columns.size(); ++i)
            typed << p.columns[i] + (i == 0 ? QStringLiteral(" INTEGER") : QStringLiteral(" REAL"));
        c->Execute(QStringLiteral("create temp table if not exists ") + table + QStringLiteral(" (") +
                   typed.join(QStringLiteral(", ")) + u')');
        c->Execute(QStringLiteral("delete from temp.") + table);
        QVariantList values;
        for (const auto& part : *parts)
            for (const QVariantList& row : part) values += row;
        QStringList marks;
        for (qsizetype i = 0; i < p.columns.size(); ++i) marks << QStringLiteral("?");
        c->ExecuteValues(QStringLiteral("insert into temp.") + table + QStringLiteral(" values "),
                         u'(' + marks.join(u',') + u')', values);
        RecordsetPtr rs = c->OpenRecordset(p.sqlOnParts);
        c->Execute(QStringLiteral("delete from temp.") + table);
        return rs;
    } catch (const VbError&) {
        return nullptr;
    }
}
} // namespace

RecordsetPtr RunRptQuery(const RptQuery& q)
{
    if (q.parts)
        if (RecordsetPtr rs = runInParts(q)) return rs;
    return q.params.isEmpty() ? GetRecordSetFromMainDB(q.sql) : GetRecordSetFromMainDBBound(q.sql, q.params);
}

std::vector<double> SumRptTotals(const ReportDef& def, Recordset& rs)
{
    std::vector<double> sums(def.totals.size(), 0.0);
    std::vector<int> cols;
    for (const RptTotal& t : def.totals) cols.push_back(rs.FieldIndex(t.field));
    if (rs.RecordCount() == 0) return sums;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        for (size_t i = 0; i < cols.size(); ++i)
            if (cols[i] >= 0) sums[i] = RoundNum(sums[i] + rs.Fields(cols[i]).Dbl());
    rs.MoveFirst();
    return sums;
}

bool RptMaySee(const QString& strRight, const RptRightCheck& can)
{
    return strRight.isEmpty() || !can || can(strRight);
}

namespace {
const RptTotal* findTotal(const ReportDef& def, const QString& box)
{
    for (const RptTotal& t : def.totals)
        if (t.box.compare(box, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}
double totalOf(const RptPrintValues& v, const QString& box) { return v.totals.value(box, 0.0); }
} // namespace

RptTjHead RptHeadOf(const ReportDef& def, const RptPrintValues& v, const RptRightCheck& can)
{
    RptTjHead h;
    h.jls = v.jls;
    auto headTotal = [&](const QString& box) {
        if (box.isEmpty()) return kLeftOut;
        const RptTotal* t = findTotal(def, box);
        if (t && !RptMaySee(t->right, can)) return kLeftOut;
        return totalOf(v, box);
    };
    h.slhj = headTotal(def.headQtyTotal);
    h.jehj = headTotal(def.headJeTotal);
    h.showNote = v.showNote;
    h.sortNote = v.sortText;
    h.orderNote = v.orderText;
    h.begin = v.begin;
    h.end = v.end;
    return h;
}

RecordsetPtr BuildRptParaSet(const ReportDef& def, const RptPrintValues& v, const RptRightCheck& can)
{
    RecordsetPtr rs = NewRptParaRs();
    if (!def.linkedList.isEmpty() && v.linkedRow && v.linkedRow->RecordCount() > 0) {
        v.linkedRow->MoveFirst();
        AddLinkedRecordParas(*rs, *v.linkedRow, QStringLiteral("报表"), def.linkedList);
    }
    AddRptTjHeadParas(*rs, RptHeadOf(def, v, can));
    for (const RptOwnPara& p : def.paras) {
        QVariant value;
        switch (p.source) {
        case RptParaSource::Total: value = totalOf(v, p.box); break;
        case RptParaSource::TotalCapital: value = CnvrtJeToChsCapital(conv::NumText(totalOf(v, p.box))); break;
        case RptParaSource::CkText: value = v.ckText; break;
        case RptParaSource::CondNote: value = v.condNote; break;
        case RptParaSource::TmText: value = v.tmText.trimmed().isEmpty() ? kRptNoCondition : v.tmText.trimmed(); break;
        case RptParaSource::CodeText: value = v.codeText.trimmed().isEmpty() ? kRptNoCondition : v.codeText.trimmed(); break;
        case RptParaSource::Own: value = v.own.value(p.name); break;
        }
        QString right = p.right;
        if (right.isEmpty() && !p.box.isEmpty())
            if (const RptTotal* t = findTotal(def, p.box)) right = t->right;
        if (!RptMaySee(right, can)) value = QVariant();
        AddRptPara(*rs, p.name, p.caption, p.type, value);
    }
    rs->MoveFirst();
    return rs;
}

RecordsetPtr BuildRptDetailRows(const ReportDef& def, Recordset& rsShown, const RptRightCheck& can)
{
    std::vector<PriceColumnRight> own;
    for (const RptColumn& c : def.columns)
        if (!c.right.isEmpty()) own.push_back({c.key, c.right});
    return PrintRowsWithRights(rsShown, own, [&can](const QString& r) { return RptMaySee(r, can); });
}

void AddRptTjHeadParas(Recordset& rsPara, const RptTjHead& head)
{
    AddTjHeadParas(rsPara, long(head.jls), head.slhj, head.jehj, head.showNote, head.sortNote, head.orderNote,
                   head.begin.isValid() ? head.begin : TjNoDate(), head.end.isValid() ? head.end : TjNoDate());
}
