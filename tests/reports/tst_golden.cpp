// The golden results: every report row's windowless query run on the shared report
// fixture, its columns and rows compared with tests/reports/golden/<form>.csv, on both
// engines.  A row with accepted contexts runs once per context (on the fixture's first
// record of that kind; the file's first column names the context); the stock check,
// which is no row, runs with all its checks.  A change to a shared piece that alters a
// form's result shows here as a diff.  The files are written only by an explicit
// regeneration: TVRN_GOLDEN_WRITE=1 writes them from SQLite, and PostgreSQL is then
// compared with what SQLite wrote.
#include "reportfixture.h"
#include "platform/msgbox.h"
#include "platform/conv.h"
#include "platform/vsgrid.h"
#include "reports/engine/rptcolumns.h"
#include "printing/statbuild.h"
#include "reports/stock/stockforms.h"
#include "reports/stock/stockrebuild.h"
#include "reports/summary/summaryforms.h"
#include "reports/goodssum/goodssumforms.h"
#include "reports/lists/listforms.h"
#include "reports/chosen/chosenforms.h"
#include "reports/condlist/condlist.h"
#include "reports/netsales/netsalesforms.h"
#include "reports/finance/financeforms.h"
#include "popups/orderstock/stocklimitlist.h"
#include "popups/orderstock/zonestocktakes.h"
#include "popups/orderstock/missedgoods.h"
#include "popups/orderstock/selltogether.h"
#include "popups/orderstock/pricerules.h"
#include "reports/stock/stockjournal.h"
#include "data/globals.h"
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <functional>

#ifndef TVRN_GOLDEN_DIR
#error "TVRN_GOLDEN_DIR names the folder of the golden files"
#endif

using namespace reportfx;

namespace {

// One run: the file it belongs to, the context it stands for (empty: none), the
// columns it is compared by and the query.
struct GoldenRun {
    QString form;
    QString context;
    std::vector<RptColumn> columns;
    std::function<RecordsetPtr()> run;
};

// The columns the query gives to the grid: every column of the row but those the grid
// fills itself (the fixed column, pictures, package notes, the row state).
std::vector<RptColumn> queryColumns(const ReportDef& def)
{
    std::vector<RptColumn> out;
    for (const RptColumn& c : def.columns)
        if (c.key != QLatin1String("Fix") && c.key != QLatin1String("SpPicture") && c.key != QLatin1String("KcNote") &&
            c.key != QLatin1String("RowState"))
            out.push_back(c);
    return out;
}

// Every run from the last line to the first ascending, as the operator would sort them.
RptLimitSort allRowsAscending()
{
    RptLimitSort ls;
    ls.allRows = true;
    ls.sortIndex = 0;
    ls.orderIndex = 1;
    return ls;
}

long firstId(const QString& stem)
{
    return long(testsupport::Num(QStringLiteral("select min(%1Id) from T%1").arg(stem)));
}

std::vector<GoldenRun> goodsSumRuns(const ReportFixtureIds& ids);
// The period lists: every row, each chosen row once per context, all rows by amount
// ascending (the lines of one document share their date, not their amounts).
std::vector<GoldenRun> listsRuns(const ReportFixtureIds& ids)
{
    (void)ids;
    std::vector<GoldenRun> runs;
    for (const PeriodListDef* d : PeriodListDefs()) {
        PeriodListCriteria c;
        c.dateA = kPeriodA;
        c.dateB = kPeriodB;
        c.ls = allRowsAscending();
        for (size_t i = 0; i < d->sorts.size(); ++i)
            if (d->sorts[i].caption == QStringLiteral("金额") || d->sorts[i].caption == QStringLiteral("金额合计")) c.ls.sortIndex = int(i);
        if (!d->Chosen()) {
            runs.push_back({d->formName, {}, queryColumns(*d), [d, c] { return RunRptQuery(BuildPeriodListQuery(*d, c)); }});
            continue;
        }
        for (long z : d->zdxxs) {
            PeriodListCriteria cz = c;
            cz.chosenStem = TjZdxxPart(z).stem;
            cz.chosenId = firstId(cz.chosenStem);
            runs.push_back({d->formName, TjZdxxPart(z).part, queryColumns(*d),
                            [d, cz] { return RunRptQuery(BuildPeriodListQuery(*d, cz)); }});
        }
    }
    return runs;
}

// The chosen-goods rows on the fixture's first goods item, every row ascending by a
// column without ties (the number, or for the histories the bill number), without the
// empty column no query gives.
void chosenRuns(std::vector<GoldenRun>& runs)
{
    for (const ChosenGoodsDef* d : ChosenGoodsDefs()) {
        ChosenGoodsCriteria c;
        c.dateA = kPeriodA;
        c.dateB = kPeriodB;
        c.spId = firstId(QStringLiteral("Sp"));
        c.ls = allRowsAscending();
        if (d->shape == ChosenShape::History)
            for (size_t i = 0; i < d->sorts.size(); ++i)
                if (d->sorts[i].caption == QStringLiteral("单号")) c.ls.sortIndex = int(i);
        std::vector<RptColumn> cols;
        for (const RptColumn& col : queryColumns(*d))
            if (col.key != QLatin1String("PfLsMxId")) cols.push_back(col);
        runs.push_back({d->formName, {}, cols, [d, c] { return RunRptQuery(BuildChosenGoodsQuery(*d, c)); }});
    }
}
std::vector<GoldenRun> netSalesRuns(const ReportFixtureIds& ids);

// The financial reports: each statement for the first customer or supplier (all of
// them for a settlement status), unfiltered; the asset summary as it stands; the
// receipts and payments of the period.
void financeRuns(std::vector<GoldenRun>& runs)
{
    const RptRightCheck all = [](const QString&) { return true; };
    for (const StatementDef* d : StatementDefs()) {
        StatementCriteria c;
        c.dateA = kPeriodA;
        c.dateB = kPeriodB;
        c.ls = allRowsAscending();
        if (d->master != StmtMaster::None) c.partnerId = firstId(d->PartnerStem());
        runs.push_back({d->formName, {}, queryColumns(*d), [d, c, all] { return RunStatement(*d, c, all); }});
    }
    for (const MoneyItemsDef* d : MoneyItemsDefs())
        runs.push_back({d->formName, {}, queryColumns(*d), [d, all] {
                            return d->shape == MoneyItemsShape::Assets ? BuildAssetItems(all)
                                                                       : BuildReceiptItems(kPeriodA, kPeriodB);
                        }});
}

// The order and stock lists: the short and over stock lists over all warehouses and in
// the first two; the open zone stock-takes of the first two warehouses; the missed goods
// over all warehouses and in the first, less the first goods item; the goods sold with
// the first goods item, per kind and over both; the goods priced against the default rule
// or "零售价 < 进货价"; the stock movement journal of the first two goods items, all
// warehouses and the first one.
void orderStockRuns(std::vector<GoldenRun>& runs, const ReportFixtureIds& ids)
{
    using namespace flex;
    auto cols = [](std::initializer_list<const char*> text, std::initializer_list<const char*> numbers) {
        std::vector<RptColumn> out;
        for (const char* k : text) out.push_back(RptCol(QString::fromLatin1(k), QString(), 960, flexAlignLeftCenter, flexDTString));
        for (const char* k : numbers) out.push_back(RptCol(QString::fromLatin1(k), QString(), 960, flexAlignRightCenter, flexDTDouble));
        return out;
    };
    const std::pair<QString, long> cks[] = {{QStringLiteral("[总仓]"), -2}, {QStringLiteral("甲仓"), ids.ck[1]}, {QStringLiteral("乙仓"), ids.ck[2]}};
    for (const auto& [name, ck] : cks) {
        const long w = ck;
        runs.push_back({QStringLiteral("frmpop_KcShortList"), name, cols({"SpCode", "SpTm", "SpName"}, {"Kc", "KcMin", "SpId"}),
                        [w] { return GetRecordSetFromMainDB(StockLimitListSql(StockLimitSide::Lower, w)); }});
    }
    for (const auto& [name, ck] : cks) {
        const long w = ck;
        runs.push_back({QStringLiteral("frmpop_KcOverList"), name, cols({"SpCode", "SpTm", "SpName"}, {"Kc", "KcMax", "SpId"}),
                        [w] { return GetRecordSetFromMainDB(StockLimitListSql(StockLimitSide::Upper, w)); }});
    }
    for (int i = 1; i <= 2; ++i) {
        const long w = ids.ck[size_t(i)];
        runs.push_back({QStringLiteral("frmpop_ViewFqpdd"), QString::number(i),
                        cols({"FqpddNum", "FqpddDate", "FqpddztName", "CkName", "YwyName"}, {"FqpddSlh", "FqpddId"}),
                        [w] { return GetRecordSetFromMainDB(OpenZoneStockTakesSql(w)); }});
    }
    for (long w : {-1L, ids.ck[1]})
        runs.push_back({QStringLiteral("frmpop_SpListMiss"), QString::number(w == -1 ? 0 : 1),
                        cols({"SpCode", "SpTm", "SpName"}, {"Kc", "SpId"}), [w, ids] {
                            return GetRecordSetFromMainDB(MissedGoodsSql(w, {ids.sp[1]}, {}, false));
                        }});
    for (int k = 0; k < 3; ++k)
        runs.push_back({QStringLiteral("frmpop_SpListSellTogether"), QString::number(k),
                        cols({"SpCode", "SpName"}, {"ProbabilityOfSellTogether", "SpId"}), [k, ids] {
                            return GetRecordSetFromMainDB(SellTogetherSql(SellTogetherKinds(k), ids.sp[1], {}));
                        }});
    runs.push_back({QStringLiteral("frmpop_SpListNeedTj"), {}, cols({"SpCode", "SpName"}, {"SpPfj", "SpCbj", "SpLsj", "SpId"}),
                     [] { return GetRecordSetFromMainDB(PriceRulesSql({PriceRule{}, PriceRule{7, 0, 0}})); }});
    const auto journal = cols({"ListDate", "ListYwKey", "ListYwms", "CkName"}, {"ListSl", "ListCkId", "ListSpId"});
    for (int sp = 1; sp <= 2; ++sp)
        for (const auto& [name, ck] : {cks[0], cks[1]}) {
            const long w = ck, s = ids.sp[size_t(sp)];
            runs.push_back({QStringLiteral("frmpop_SpkcLsz"), QStringLiteral("商品%1 ").arg(sp) + name, journal, [w, s] {
                                pdatSzqcDate = kOpening;
                                return GetRecordSetFromMainDB(StockJournalSql(s, w));
                            }});
        }
}

std::vector<GoldenRun> goldenRuns(const ReportFixtureIds& ids)
{
    std::vector<GoldenRun> runs;
    for (const SummaryDef* d : SummaryDefs()) {
        SummaryCriteria c;
        c.dateA = kPeriodA;
        c.dateB = kPeriodB;
        c.ls = allRowsAscending();
        if (!d->Chosen()) {
            runs.push_back({d->formName, {}, queryColumns(*d), [d, c] { return RunRptQuery(BuildSummaryQuery(*d, c)); }});
            continue;
        }
        for (long z : d->zdxxs) {
            SummaryCriteria cz = c;
            cz.chosenStem = TjZdxxPart(z).stem;
            cz.chosenId = firstId(cz.chosenStem);
            runs.push_back({d->formName, TjZdxxPart(z).part, queryColumns(*d),
                            [d, cz] { return RunRptQuery(BuildSummaryQuery(*d, cz)); }});
        }
    }
    for (const StockDef* d : StockDefs()) {
        StockCriteria c;
        c.ckId = d->ckList == RptCkList::AllLast ? -1 : -2;
        c.ckName = QStringLiteral("[总仓]");
        c.ls = allRowsAscending();
        if (d->supplier) c.gysId = firstId(QStringLiteral("Gys"));
        if (d->shape == StockShape::History) {
            c.szqcId = ids.szqc;
            c.qcDate = kOpening;
            c.endDate = kPeriodB;
        }
        if (d->shape == StockShape::Remaining)
            runs.push_back({d->formName, {}, queryColumns(*d), [c] { return BuildRemainResult(c.gysId, 0, 1); }});
        else
            runs.push_back({d->formName, {}, queryColumns(*d), [d, c] { return RunRptQuery(BuildStockQuery(*d, c)); }});
    }
    // The stock check is a form of its own, without a row: its goods columns and both
    // stock sides.
    using namespace flex;
    std::vector<RptColumn> check;
    for (const char* k : {"SpCode", "SpTm", "SpNum", "SpName", "SpGgxh", "SpJldw"})
        check.push_back(RptCol(QString::fromLatin1(k), QString(), 960, flexAlignLeftCenter, flexDTString));
    for (const char* k : {"Kc", "KcReCalc", "SpId"})
        check.push_back(RptCol(QString::fromLatin1(k), QString(), 960, flexAlignRightCenter, flexDTDouble));
    runs.push_back({QStringLiteral("frmtj_Spkchc"), {}, check, [] {
                        StockCheckCriteria c;
                        c.calcError = c.lessThanZero = c.isZero = true;
                        c.opening = kOpening;
                        return GetRecordSetFromMainDB(StockCheckSql(c));
                    }});
    for (GoldenRun& r : goodsSumRuns(ids)) runs.push_back(std::move(r));
    for (GoldenRun& r : listsRuns(ids)) runs.push_back(std::move(r));
    chosenRuns(runs);
    for (GoldenRun& r : netSalesRuns(ids)) runs.push_back(std::move(r));
    financeRuns(runs);
    orderStockRuns(runs, ids);
    return runs;
}

// The goods summaries: each period row over the fixture's period, each context of a
// chosen row, and the variety form without a criterion (every wholesale sale line).
std::vector<GoldenRun> goodsSumRuns(const ReportFixtureIds& ids)
{
    (void)ids;
    std::vector<GoldenRun> runs;
    for (const GoodsSumDef* d : GoodsSumDefs()) {
        GoodsSumCriteria c;
        c.dateA = kPeriodA;
        c.dateB = kPeriodB;
        c.ls = allRowsAscending();
        if (!d->Chosen()) {
            runs.push_back({d->formName, {}, queryColumns(*d), [d, c] { return RunRptQuery(BuildGoodsSumQuery(*d, c)); }});
            continue;
        }
        for (long z : d->zdxxs) {
            GoodsSumCriteria cz = c;
            cz.chosenStem = TjZdxxPart(z).stem;
            cz.chosenId = firstId(cz.chosenStem);
            runs.push_back({d->formName, TjZdxxPart(z).part, queryColumns(*d),
                            [d, cz] { return RunRptQuery(BuildGoodsSumQuery(*d, cz)); }});
        }
    }
    return runs;
}

QString csvField(const QString& s)
{
    if (!s.contains(u',') && !s.contains(u'"') && !s.contains(u'\n') && !s.contains(u'\r')) return s;
    QString q = s;
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// A value as the grid shows it: numbers by the program's number-to-text rule, moments
// as its date-time text, the rest as text, Null as nothing.
QString cellText(const RptColumn& c, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return QString();
    const int t = v.typeId();
    if (t == QMetaType::QDateTime) return conv::DateTimeText(v.toDateTime());
    if (flex::IsNumericDataType(c.dataType) || t == QMetaType::Double || t == QMetaType::Int || t == QMetaType::LongLong ||
        t == QMetaType::UInt || t == QMetaType::ULongLong || t == QMetaType::Float)
        return conv::NumText(conv::ToDouble(v));
    return v.toString();
}

// The lines of a run's result: the header (the context column first where there is one),
// then one line per row in the result's order.
QStringList resultLines(const GoldenRun& r, Recordset* rs, bool header)
{
    QStringList lines;
    const bool ctx = !r.context.isEmpty();
    if (header) {
        QStringList h;
        if (ctx) h << QStringLiteral("Zdxx");
        for (const RptColumn& c : r.columns) h << csvField(c.key);
        lines << h.join(u',');
    }
    if (!rs) return lines;  // a failure of its own (runAll), never a line of a file
    // A column the result lacks is a failure too (runAll): no line holds a value made up.
    if (rs->RecordCount() == 0) return lines;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        QStringList f;
        if (ctx) f << csvField(r.context);
        for (const RptColumn& c : r.columns) f << csvField(cellText(c, rs->Fields(c.key).Value()));
        lines << f.join(u',');
    }
    return lines;
}

// A line diff of the two texts (longest common subsequence): "-" expected, "+" got.
QString lineDiff(const QStringList& want, const QStringList& got)
{
    const int n = int(want.size()), m = int(got.size());
    std::vector<std::vector<int>> l(size_t(n + 1), std::vector<int>(size_t(m + 1), 0));
    for (int i = n - 1; i >= 0; --i)
        for (int j = m - 1; j >= 0; --j)
            l[size_t(i)][size_t(j)] = want[i] == got[j] ? l[size_t(i + 1)][size_t(j + 1)] + 1
                                                        : std::max(l[size_t(i + 1)][size_t(j)], l[size_t(i)][size_t(j + 1)]);
    QStringList out;
    int i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && want[i] == got[j]) {
            out << QStringLiteral("  ") + want[i];
            ++i;
            ++j;
        } else if (i < n && (j == m || l[size_t(i + 1)][size_t(j)] >= l[size_t(i)][size_t(j + 1)])) {
            out << QStringLiteral("- ") + want[i++];
        } else {
            out << QStringLiteral("+ ") + got[j++];
        }
    }
    return out.join(u'\n');
}

QString goldenPath(const QString& form, const QString& dir = QStringLiteral(TVRN_GOLDEN_DIR))
{
    return dir + u'/' + form + QStringLiteral(".csv");
}

QStringList readLines(const QString& path, bool* found)
{
    QFile f(path);
    *found = f.open(QIODevice::ReadOnly);
    if (!*found) return {};
    QString text = QString::fromUtf8(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// The net-sales and condition-list rows: the condition windows without conditions and
// with the first supplier from the period's first instant; the goods-row forms empty
// and with the first goods item; the commission rows for the first salesman.
std::vector<GoldenRun> netSalesRuns(const ReportFixtureIds& ids)
{
    (void)ids;
    std::vector<GoldenRun> runs;
    for (const CondListDef* d : CondListDefs()) {
        const RptLimitSort ls = allRowsAscending();
        auto run = [d, ls](const ConditionModel& m) {
            return [d, ls, m] {
                RptQuery q;
                return BuildCondListQuery(*d, m, ls, q) ? RunRptQuery(q) : RecordsetPtr();
            };
        };
        runs.push_back({d->formName, QStringLiteral("无条件"), queryColumns(*d), run(ConditionModel(d->items))});
        ConditionModel m(d->items);
        Condition gys;
        gys.itemName = d->items[0].name;
        gys.logic = ConditionLogic::Equal;
        gys.bigintValue = firstId(QStringLiteral("Gys"));
        Condition date;
        date.itemName = d->items[1].name;
        date.logic = ConditionLogic::GreaterEqual;
        date.datetimeValue = kPeriodA;
        if (!m.Add(gys) || !m.Add(date)) qWarning("golden condition refused");
        runs.push_back({d->formName, QStringLiteral("供应商和日期"), queryColumns(*d), run(m)});
    }
    for (const NetSalesDef* d : NetSalesDefs()) {
        NetSalesCriteria c;
        c.dateA = kPeriodA;
        c.dateB = kPeriodB;
        c.ls = allRowsAscending();
        if (d->shape == NetShape::Category) {
            runs.push_back({d->formName, {}, queryColumns(*d), [d, c] { return BuildNetCategoryResult(*d, c).rs; }});
            continue;
        }
        if (d->shape == NetShape::Commission || d->shape == NetShape::CommissionLines) {
            c.ywyId = firstId(QStringLiteral("Ywy"));
            runs.push_back({d->formName, QStringLiteral("业务员"), queryColumns(*d),
                            [d, c] { return RunRptQuery(BuildNetSalesQuery(*d, c)); }});
            continue;
        }
        if (!d->goodsRow) {
            runs.push_back({d->formName, {}, queryColumns(*d), [d, c] { return RunRptQuery(BuildNetSalesQuery(*d, c)); }});
            continue;
        }
        runs.push_back({d->formName, QStringLiteral("无商品"), queryColumns(*d),
                        [d, c] { return RunRptQuery(BuildNetSalesQuery(*d, c)); }});
        NetSalesCriteria g = c;
        g.spId = firstId(QStringLiteral("Sp"));
        runs.push_back({d->formName, QStringLiteral("商品"), queryColumns(*d),
                        [d, g] { return RunRptQuery(BuildNetSalesQuery(*d, g)); }});
    }
    return runs;
}

// Every run's lines, gathered per form's file in run order.  A run whose query fails
// gives no lines: it is a failure naming its form, its context and the error the data
// layer reported, so that no file holds a failure as a result.  So is a run whose
// result lacks a column the row shows (the program would show it empty and total it 0):
// the failure names the row, the context and the column.
std::vector<std::pair<QString, QStringList>> runAll(const std::vector<GoldenRun>& runs, QStringList& failed)
{
    std::vector<std::pair<QString, QStringList>> files;
    for (const GoldenRun& r : runs) {
        MsgBoxResponder::Clear();
        RecordsetPtr rs = r.run();
        const QString run = r.form + (r.context.isEmpty() ? QString() : QStringLiteral(" (") + r.context + u')');
        if (!rs)
            failed << run + QStringLiteral(": the query failed: ") +
                          (MsgBoxResponder::Records().empty() ? QStringLiteral("(no message)") : MsgBoxResponder::Last().text);
        QStringList missing;
        for (const RptColumn& c : r.columns)
            if (rs && !rs->HasField(c.key)) missing << c.key;
        if (!missing.isEmpty()) {
            failed << run + QStringLiteral(": the result has no column ") + missing.join(QStringLiteral(", ")) +
                          QStringLiteral(", which the row shows: the row's column reads what its document kinds do not fill "
                                         "(the build's statement check names its line)");
            rs.reset();
        }
        const bool first = files.empty() || files.back().first != r.form;
        if (first) files.push_back({r.form, {}});
        files.back().second << resultLines(r, rs.get(), first);
    }
    MsgBoxResponder::Clear();
    return files;
}

// The failure of a form whose runs found no row: its file would hold its header alone
// and compare nothing but the columns (the shared fixture has no document the row
// reads).  Empty for a form with rows.
QString headerOnlyNote(const QString& form, const QStringList& lines, const QString& path)
{
    if (lines.size() > 1) return {};
    return form + QStringLiteral(": no run of the form finds a row on the shared fixture (tests/common/reportfixture.h), "
                                 "so ") + path +
           QStringLiteral(" would hold only its header and compare no result; add documents of its kind to the fixture "
                          "and write the files again");
}

// Compares each form's lines with its golden file in `dir`, or with `write` writes the
// files there; the failures, one a form.  A form whose runs found no row fails and,
// written, gets no file, as a form with a missing column gets none: a file of its
// header alone would compare nothing and pass.
QStringList compareOrWrite(const std::vector<std::pair<QString, QStringList>>& files, bool write, const QString& dir)
{
    QStringList failures;
    for (const auto& [form, got] : files) {
        const QString path = goldenPath(form, dir);
        if (const QString note = headerOnlyNote(form, got, path); !note.isEmpty()) {
            failures << (write ? QStringLiteral("no golden file written for ") + note : note);
            continue;
        }
        if (write) {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || !f.write((got.join(u'\n') + u'\n').toUtf8()))
                failures << form + QStringLiteral(": ") + path + QStringLiteral(" could not be written");
            continue;
        }
        bool found = false;
        const QStringList want = readLines(path, &found);
        if (!found)
            failures << form + QStringLiteral(": no golden file ") + path +
                            QStringLiteral(" (TVRN_GOLDEN_WRITE=1 writes it; review the new file like code)");
        else if (want != got)
            failures << form + QStringLiteral(" differs from ") + path + QStringLiteral(":\n") + lineDiff(want, got);
    }
    return failures;
}

} // namespace

class TestGolden : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_pf;

private slots:
    void init()
    {
        MsgBoxResponder::Clear();
        m_pf = std::make_unique<testsupport::ProgramFolder>();
    }
    void cleanup() { m_pf.reset(); }

    // Every registered row has its runs, and every golden file a form that still runs.
    void everyRowCovered()
    {
        QSet<QString> covered;
        for (const SummaryDef* d : SummaryDefs()) covered.insert(d->formName);
        for (const StockDef* d : StockDefs()) covered.insert(d->formName);
        for (const GoodsSumDef* d : GoodsSumDefs()) covered.insert(d->formName);
        for (const PeriodListDef* d : PeriodListDefs()) covered.insert(d->formName);
        for (const ChosenGoodsDef* d : ChosenGoodsDefs()) covered.insert(d->formName);
        for (const ReportDef* d : NetSalesDefs()) covered.insert(d->formName);
        for (const ReportDef* d : CondListDefs()) covered.insert(d->formName);
        for (const ReportDef* d : StatementDefs()) covered.insert(d->formName);
        for (const ReportDef* d : MoneyItemsDefs()) covered.insert(d->formName);
        for (const ReportDef* d : ReportDefs())
            QVERIFY2(covered.contains(d->formName), qPrintable(d->formName + QStringLiteral(" has no golden run")));
        QCOMPARE(covered.size(), int(ReportDefs().size()));
        covered.insert(QStringLiteral("frmtj_Spkchc"));
        for (const char* f : {"frmpop_KcShortList", "frmpop_KcOverList", "frmpop_SpkcLsz", "frmpop_ViewFqpdd", "frmpop_SpListMiss", "frmpop_SpListSellTogether", "frmpop_SpListNeedTj"}) covered.insert(QString::fromLatin1(f));
        const QStringList files = QDir(QStringLiteral(TVRN_GOLDEN_DIR)).entryList({QStringLiteral("*.csv")}, QDir::Files);
        for (const QString& f : files)
            QVERIFY2(covered.contains(f.chopped(4)), qPrintable(f + QStringLiteral(" belongs to no report")));
    }

    // A row whose query fails is a failure naming the row and the error, not a line of
    // its file: the golden files cannot hold a failure as a result.
    void failedQueryIsNoResult_data() { testsupport::AddEngineRows(); }
    void failedQueryIsNoResult()
    {
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        std::vector<RptColumn> cols{RptCol(QStringLiteral("SpName"), QString(), 960, flex::flexAlignLeftCenter, flex::flexDTString)};
        const std::vector<GoldenRun> runs = {
            {QStringLiteral("frmtj_Sound"), {}, cols, [] { return GetRecordSetFromMainDB(QStringLiteral("select SpName from TSp")); }},
            {QStringLiteral("frmtj_Broken"), QStringLiteral("Zdkh"), cols,
             [] { return GetRecordSetFromMainDB(QStringLiteral("select LsthdMxCb as SpName from TLsthdMx")); }}};
        QStringList failed;
        const auto files = runAll(runs, failed);
        QCOMPARE(failed.size(), 1);
        QVERIFY2(failed[0].startsWith(QStringLiteral("frmtj_Broken (Zdkh): the query failed: ")), qPrintable(failed[0]));
        QVERIFY2(failed[0].contains(QStringLiteral("LsthdMxCb"), Qt::CaseInsensitive), qPrintable(failed[0]));
        QCOMPARE(files.size(), size_t(2));
        QCOMPARE(files[1].second, QStringList{QStringLiteral("Zdxx,SpName")});
    }

    // A column the row shows and its result lacks is a failure naming the row, the
    // context and the column, never a value of the file; so is each run of the form.
    void missingColumnIsNoResult_data() { testsupport::AddEngineRows(); }
    void missingColumnIsNoResult()
    {
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        using namespace flex;
        const std::vector<RptColumn> cols{RptCol(QStringLiteral("SpName"), QString(), 960, flexAlignLeftCenter, flexDTString),
                                          RptCol(QStringLiteral("CgjhdMxCb"), QStringLiteral("成本"), 960, flexAlignRightCenter, flexDTDouble)};
        const std::vector<GoldenRun> runs = {
            {QStringLiteral("frmtj_NoCost"), QStringLiteral("Zdgys"), cols,
             [] { return GetRecordSetFromMainDB(QStringLiteral("select SpName from TSp")); }}};
        QStringList failed;
        const auto files = runAll(runs, failed);
        QCOMPARE(failed.size(), 1);
        QVERIFY2(failed[0].startsWith(QStringLiteral("frmtj_NoCost (Zdgys): the result has no column CgjhdMxCb")), qPrintable(failed[0]));
        QCOMPARE(files.size(), size_t(1));
        QCOMPARE(files[0].second, QStringList{QStringLiteral("Zdxx,SpName,CgjhdMxCb")});
        QVERIFY(!files[0].second.join(u'\n').contains(QStringLiteral("<missing>")));
    }

    // A form whose runs find no row fails, naming the form and the fixture; a form with
    // rows does not.
    void headerOnlyFileIsTold()
    {
        const QString note = headerOnlyNote(QStringLiteral("frmtj_New"), {QStringLiteral("SpName,Je")}, goldenPath(QStringLiteral("frmtj_New")));
        QVERIFY2(note.startsWith(QStringLiteral("frmtj_New: no run of the form finds a row")), qPrintable(note));
        QVERIFY2(note.contains(QStringLiteral("would hold only its header")), qPrintable(note));
        QVERIFY2(note.contains(QStringLiteral("tests/common/reportfixture.h")), qPrintable(note));
        QCOMPARE(headerOnlyNote(QStringLiteral("frmtj_New"), {QStringLiteral("SpName,Je"), QStringLiteral("笔,3")}, QString()), QString());
    }

    // Written (TVRN_GOLDEN_WRITE=1), a form whose runs find no row gets no file and is
    // told so, while a form with rows beside it gets its file; compared, the same form
    // fails with the same words and no file is made.
    void headerOnlyFileIsNotWritten_data()
    {
        QTest::addColumn<bool>("write");
        QTest::newRow("written") << true;
        QTest::newRow("compared") << false;
    }
    void headerOnlyFileIsNotWritten()
    {
        QFETCH(bool, write);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::vector<std::pair<QString, QStringList>> files = {
            {QStringLiteral("frmtj_Empty"), {QStringLiteral("SpName,Je")}},
            {QStringLiteral("frmtj_Full"), {QStringLiteral("SpName,Je"), QStringLiteral("笔,3")}}};
        const QStringList failures = compareOrWrite(files, write, dir.path());
        QVERIFY2(!QFile::exists(dir.filePath(QStringLiteral("frmtj_Empty.csv"))), qPrintable(failures.join(u'\n')));
        QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("frmtj_Full.csv"))), write);
        QCOMPARE(failures.size(), write ? 1 : 2);
        const QString told = (write ? QStringLiteral("no golden file written for ") : QString()) +
                             headerOnlyNote(QStringLiteral("frmtj_Empty"), {QStringLiteral("SpName,Je")},
                                            dir.filePath(QStringLiteral("frmtj_Empty.csv")));
        QCOMPARE(failures[0], told);
    }

    void results_data() { testsupport::AddEngineRows(); }
    void results()
    {
        const DbEngine e = testsupport::CurrentEngine();
        const ReportFixtureIds ids = FillReportFixture(e);
        const bool write = qEnvironmentVariable("TVRN_GOLDEN_WRITE") == QLatin1String("1") && e == DbEngine::SQLite;

        // The lines of each form's file, in run order; a failed query fails the test,
        // and writing writes no file then.
        QStringList failed;
        const std::vector<std::pair<QString, QStringList>> files = runAll(goldenRuns(ids), failed);
        if (!failed.isEmpty())
            QFAIL(qPrintable((write ? QStringLiteral("no golden file written: ") : QString()) + failed.join(u'\n')));
        const QStringList failures = compareOrWrite(files, write, QStringLiteral(TVRN_GOLDEN_DIR));
        if (!failures.isEmpty()) QFAIL(qPrintable(failures.join(QStringLiteral("\n\n"))));
        if (write) qWarning("golden files written to %s", TVRN_GOLDEN_DIR);
    }
};

TVRN_TEST_MAIN(TestGolden)
#include "tst_golden.moc"
