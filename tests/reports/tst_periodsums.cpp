// The period summaries by master: every row's statement against a plain model of the
// fixture on both engines (and each context of the chosen-master rows), hand-checked
// sums (both union shapes, signed returns, inclusive bounds, missing masters, the
// first N after the sort, caseless order), report names and parameter sets, the
// forms (lists filled once, contexts switched, the refusal, reset, rights), the tree
// leaves through the opener, a preview through a shipped template, and renders.
#include "summaryfixture.h"
#include "found.h"
#include "rptdesigned.h"
#include "data/globals.h"
#include "records/dockinds.h"
#include "records/doc_writers_opening.h"
#include "grids/gridfw.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/registryfaults.h"
#include "platform/msgbox.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "printing/deftemplates.h"
#include "printing/printform/frmyw_Bill_Print.h"
#include "reports/summary/summaryforms.h"
#include "rules/periods.h"
#include "rules/permissions.h"
#include "shell/frmxt_MDI.h"
#include "shell/reportcatalogue.h"
#include "shell/reportopener.h"
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QPushButton>
#include <QRadioButton>

using namespace sumfx;

namespace {

SummaryCriteria allRowsByNumber(const QDateTime& a = kA, const QDateTime& b = kB)
{
    SummaryCriteria c;
    c.dateA = a;
    c.dateB = b;
    c.ls.allRows = true;
    c.ls.sortIndex = 0;
    c.ls.orderIndex = 1;  // ASC
    return c;
}

std::vector<Row> rowsOf(const RecordsetPtr& rs, const QString& m)
{
    std::vector<Row> out;
    if (!rs || rs->RecordCount() == 0) return out;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
        out.push_back({long(rs->Fields(m + "Id").Lng()), rs->Fields(m + "Num").Str(), rs->Fields(m + "Name").Str(),
                       rs->Fields("JeSum").Dbl(), rs->HasField("CbSum") ? rs->Fields("CbSum").Dbl() : 0.0,
                       rs->HasField("LrSum") ? rs->Fields("LrSum").Dbl() : 0.0});
    return out;
}

QString describe(const std::vector<Row>& rows)
{
    QStringList s;
    for (const Row& r : rows) s << QStringLiteral("%1 %2 %3/%4/%5").arg(r.num, r.name).arg(r.je).arg(r.cb).arg(r.lr);
    return s.join("; ");
}

// Compares ids, numbers, names and the sums the row has.
bool sameRows(const std::vector<Row>& got, const std::vector<Row>& want, bool costProfit)
{
    if (got.size() != want.size()) return false;
    for (size_t i = 0; i < got.size(); ++i) {
        const Row &g = got[i], &w = want[i];
        if (g.id != w.id || g.num != w.num || g.name != w.name || RoundNum(g.je) != RoundNum(w.je)) return false;
        if (costProfit && (RoundNum(g.cb) != RoundNum(w.cb) || RoundNum(g.lr) != RoundNum(w.lr))) return false;
    }
    return true;
}

// What a test says of a summary row that is gone.
QString noSummaryRow(const QString& form)
{
    return QStringLiteral("no summary row \"") + form +
           QStringLiteral("\" in SummaryDefs(): the rows come from SumGroupings() "
                          "(src/records/summarygroupings.cpp), where its master or its documents are missing");
}

// The summary row of a form; where a row is gone the failure is recorded with its name
// and nullptr returned, for the caller to leave the test function by.
const SummaryDef* summaryRow(const QString& form)
{
    const SummaryDef* d = FindSummaryDef(form);
    if (!d) QTest::qFail(qPrintable(noSummaryRow(form)), __FILE__, __LINE__);
    return d;
}

// Each row's number and amount, "K1=150".
QStringList je(const std::vector<Row>& rows)
{
    QStringList s;
    for (const Row& r : rows) s << r.num + "=" + QString::number(r.je);
    return s;
}

std::vector<Row> run(const char* form, const SummaryCriteria& c)
{
    const SummaryDef* d = summaryRow(QString::fromLatin1(form));
    if (!d) return {};
    return rowsOf(RunRptQuery(BuildSummaryQuery(*d, c)), d->master);
}

SummaryCriteria restricted(long zdxx, long id, SummaryCriteria c = allRowsByNumber())
{
    c.chosenStem = TjZdxxPart(zdxx).stem;
    c.chosenId = id;
    return c;
}

QStringList gridColumn(const VSFlexGrid& g, const QString& key)
{
    QStringList out;
    const int c = g.ColIndex(key);
    for (int r = g.FixedRows(); r < g.Rows(); ++r) out << g.TextMatrix(r, c);
    return out;
}

QString outDir()
{
    const QString d = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
    QDir().mkpath(d);
    return d;
}

// A form made by its registered name, as the report tree and the dispatcher make it.
template <class F>
std::unique_ptr<F> madeForm(const char* form)
{
    if (!summaryRow(QString::fromLatin1(form))) return nullptr;
    std::unique_ptr<F> f(dynamic_cast<F*>(formregistry::Create(QString::fromLatin1(form))));
    if (!f) QTest::qFail(qPrintable(QStringLiteral("%1 is not registered as that form (TVRN_RPT_FORMS)").arg(form)), __FILE__, __LINE__);
    return f;
}

template <class F>
std::unique_ptr<F> readyForm(const char* form, long zdxx = 0)
{
    auto f = madeForm<F>(form);
    if (!f) return f;
    f->menmTjZdxx = zdxx;
    f->Ready();
    f->dtpDateA->SetValue(kA);
    f->dtpDateB->SetValue(kB);
    return f;
}

// A summary form made by name and readied in `var`; a row or form that is gone has
// failed the test function with its name, which then ends here.
#define TVRN_READY_SUMMARY(var, ...)                     \
    auto var = readyForm<SummaryRptFrame>(__VA_ARGS__); \
    if (!var) return

// The operator picks an entry from the list (the list tells it even when the entry
// was current already).
int pick(SummaryRptFrame& f, const QString& name)
{
    const int i = f.cboXx->findText(name);
    f.cboXx->SetListIndex(i);
    emit f.cboXx->activated(i);
    return i;
}

struct ParaValue {
    QVariant value;
    bool found = false;
};
ParaValue para(const RecordsetPtr& rs, const QString& name)
{
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        if (rs->Fields("ParaName").Str().compare(name, Qt::CaseInsensitive) != 0) continue;
        const int type = int(rs->Fields("ParaDataType").Lng());
        const char* column = type == 5 ? "ParaDoubleValue" : type == 202 ? "ParaStringValue" : "ParaDatetimeValue";
        return {rs->Fields(column).Value(), true};
    }
    return {};
}

} // namespace

class TestPeriodSums : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_pf;

private slots:
    // A grouping the family cannot make a form of says so with the grouping's line and
    // gives no row (a folder missing, a master or kind or context no table has, a
    // chosen record its builder does not take); a sound one of an existing kind is its
    // rows and nothing else.
    void groupingFaultsNameTheirLine()
    {
        struct Case {
            int line;
            SumGrouping g;
            QStringList parts;
            size_t rows;  // the rows with a form name
        };
        // A kind whose documents have no summaries' folder yet, whichever it is today.
        const DocKind* unfiled = nullptr;
        for (const DocKind& k : DocKinds())
            if (*k.lineTable && !SummaryHasFolder(k.Code())) {
                unfiled = &k;
                break;
            }
        QVERIFY(unfiled);
        const Case cases[] = {
            {__LINE__, SumGroupingRow(unfiled->code, {{unfiled->code, "Zje"}}, {"Ck"}, {}),
             {QStringLiteral("the grouping \"") + unfiled->Code() + u'"', "has no report-tree folder (kSumDocs"}, 0},
            {__LINE__, SumGroupingRow("Cgjhd", {{"Cgjhd", "Zje"}}, {"Xx"}, {}), {"no grouping master has the stem \"Xx\""}, 0},
            {__LINE__, SumGroupingRow("Cgjhd", {{"Cgjhh", "Zje"}}, {"Ck"}, {}), {"no document kind has the code \"Cgjhh\""}, 0},
            {__LINE__, SumGroupingRow("Pfxsd", {{"Pfxsd", "Zje"}}, {"Ck"}, {"Xx"}), {"no chosen-record context has the stem \"Xx\""}, 2},
            {__LINE__, SumGroupingRow("Cgjhd", {{"Cgjhd", "Zje"}}, {"Ck"}, {"Kh"}), {"\"frmtj_Cgjhd_ZdsdZdxxAckHz\"", "add the context 3 (Zdkh)", "\"PrintCgjhdZdsdZdxxTj\""}, 1},
            {__LINE__, SumGroupingRow("Cgthd", {{"Cgthd", "Zje"}}, {"Ck"}, {}), {}, 1},
        };
        for (const Case& c : cases) {
            const qsizetype before = registryfaults::Faults().size();
            const std::vector<SummaryDef> rows = SummaryRowsOf(c.g);
            const QStringList faults = registryfaults::Faults();
            registryfaults::ForgetClashes();
            const size_t named = size_t(std::count_if(rows.begin(), rows.end(), [](const SummaryDef& d) { return !d.formName.isEmpty(); }));
            QCOMPARE(named, c.rows);
            QCOMPARE(faults.size(), before + (c.parts.isEmpty() ? 0 : 1));
            if (c.parts.isEmpty()) continue;
            QStringList parts = c.parts;
            parts << QStringLiteral("tests/reports/tst_periodsums.cpp:%1").arg(c.line);
            for (const QString& part : parts) QVERIFY2(faults.last().contains(part), qPrintable(faults.last()));
        }
        // The sound one is the existing form, caption and print.
        const std::vector<SummaryDef> sound = SummaryRowsOf(cases[5].g);
        const SummaryDef* shipped = FindSummaryDef(QStringLiteral("frmtj_Cgthd_ZdsdAckHz"));
        QVERIFY(shipped);
        QCOMPARE(sound.front().formName, shipped->formName);
        QCOMPARE(sound.front().caption, shipped->caption);
        QCOMPARE(sound.front().builder, shipped->builder);
        QCOMPARE(sound.front().tjBill, shipped->tjBill);
    }

    void init()
    {
        MsgBoxResponder::Clear();
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        pdblCurrentCzyId = 1;
        ForgetCachedRights();
    }
    void cleanup()
    {
        SetModalRunner({});
        m_pf.reset();
    }

    // Every row, and every accepted context of a chosen-master row (record 1 of the
    // kind), against the model: rows, order, sums and totals.
    void everyRowAgainstModel_data() { testsupport::AddEngineRows(); }
    void everyRowAgainstModel()
    {
        Fill(testsupport::CurrentEngine());
        // Every row a form of its own name, no two alike.
        QSet<QString> names;
        for (const SummaryDef* d : SummaryDefs()) {
            QVERIFY2(!names.contains(d->formName.toLower()), qPrintable(d->formName));
            names.insert(d->formName.toLower());
            QVERIFY2(formregistry::IsRegistered(d->formName), qPrintable(d->formName));
        }
        QSet<QString> run;  // "<form>|<context>"
        int cases = 0, nonEmpty = 0;
        for (const SummaryDef* d : SummaryDefs()) {
            std::vector<long> contexts = d->zdxxs;
            if (contexts.empty()) contexts.push_back(0);
            for (long z : contexts) {
                SummaryCriteria c = z ? restricted(z, 1) : allRowsByNumber();
                const RptQuery q = BuildSummaryQuery(*d, c);
                RecordsetPtr rs = RunRptQuery(q);
                QVERIFY2(rs, qPrintable(q.sql));
                const std::vector<Row> got = rowsOf(rs, d->master);
                const std::vector<Row> want = Expected(*d, kA, kB, c.chosenStem, c.chosenId);
                const QString what = d->formName + " " + c.chosenStem + ": " + describe(got) + " | want " + describe(want);
                QVERIFY2(sameRows(got, want, d->costProfit), qPrintable(what));
                const std::vector<double> totals = SumRptTotals(*d, *rs);
                double je = 0;
                for (const Row& r : want) je = RoundNum(je + r.je);
                QCOMPARE(totals.front(), je);
                ++cases;
                nonEmpty += want.empty() ? 0 : 1;
                run.insert(d->formName.toLower() + u'|' + QString::number(z));
            }
        }
        // Every report of the tree that is a summary, in each place it has there, is
        // among the cases run.
        for (const RptCatalogueRow& r : RptCatalogue())
            if (!r.folder && FindSummaryDef(r.formName))
                QVERIFY2(run.contains(r.formName.toLower() + u'|' + QString::number(TjZdxxValueOfContext(r.contextName))),
                         qPrintable(r.key));
        QVERIFY(nonEmpty > cases * 3 / 4);
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // Sums worked out by hand: the shapes, the bounds, missing masters, first N.
    void handCheckedSums_data() { testsupport::AddEngineRows(); }
    void handCheckedSums()
    {
        Fill(testsupport::CurrentEngine());
        // Two wholesale sales and a retail one of warehouse 01 meet in one row.
        const auto pfls = run("frmtj_PfLs_ZdsdAckHz", allRowsByNumber());
        QCOMPARE(je(pfls), (QStringList{"01=180", "02=287"}));
        QCOMPARE(pfls[0].cb, 110.0);
        QCOMPARE(pfls[0].lr, 70.0);
        // A sale of a customer that is gone counts nowhere; one second outside neither.
        QCOMPARE(je(run("frmtj_Pfxsd_ZdsdAkhHz", allRowsByNumber())), (QStringList{"K1=150", "K2=200"}));
        QCOMPARE(je(run("frmtj_Pfxsd_ZdsdAckHz", allRowsByNumber())), (QStringList{"01=150", "02=207"}));
        // Bounds to the second: the first and the last instant are each counted alone.
        QCOMPARE(je(run("frmtj_Pfxsd_ZdsdAkhHz", allRowsByNumber(kB, kB))), (QStringList{"K2=200"}));
        QCOMPARE(je(run("frmtj_Pfxsd_ZdsdAkhHz", allRowsByNumber(kA, kA))), (QStringList{"K1=100"}));
        QVERIFY(run("frmtj_Pfxsd_ZdsdAkhHz", allRowsByNumber(kB, kA)).empty());
        // Net purchases: a warehouse of equal receipts and returns is listed with 0, one
        // with returns only is negative; the returns form shows them positive.
        QCOMPARE(je(run("frmtj_Cgsj_ZdsdAckHz", allRowsByNumber())), (QStringList{"01=280", "02=0", "03=-15"}));
        QCOMPARE(je(run("frmtj_Cgthd_ZdsdAckHz", allRowsByNumber())), (QStringList{"01=20", "02=100", "03=15"}));
        QCOMPARE(je(run("frmtj_Cgjhd_ZdsdAckHz", allRowsByNumber())), (QStringList{"01=300", "02=100"}));
        QCOMPARE(je(run("frmtj_Qtszd_ZdsdAszxmHz", allRowsByNumber())), (QStringList{"S1=450", "S2=-120"}));
        // The restriction holds in both halves of the union.
        QCOMPARE(je(run("frmtj_PfLs_ZdsdZdxxAckHz", restricted(enmTjZdxx_Zdkh, 1))), (QStringList{"01=180"}));
        QCOMPARE(je(run("frmtj_PfLs_ZdsdZdxxAckHz", restricted(enmTjZdxx_Zdkh, 3))), (QStringList{"02=80"}));
        QCOMPARE(je(run("frmtj_PfLs_ZdsdZdxxAckHz", restricted(enmTjZdxx_Zdkh, 2))), (QStringList{"02=200"}));
        // Grouped by the kind it is restricted to: at most the record's own row.
        QCOMPARE(je(run("frmtj_Pfxsd_ZdsdZdxxAkhHz", restricted(enmTjZdxx_Zdkh, 1))), (QStringList{"K1=150"}));
        QVERIFY(run("frmtj_Lsxsd_ZdsdZdxxAkhHz", restricted(enmTjZdxx_Zdck, 3)).empty());

        // The first N after the sort, and the totals over them only.
        SummaryCriteria top = allRowsByNumber();
        top.ls.allRows = false;
        top.ls.topRows = 2;
        top.ls.sortIndex = 2;   // 金额合计
        top.ls.orderIndex = 0;  // 由大到小
        const SummaryDef* khRow = FindSummaryDef("frmtj_PfLs_ZdsdAkhHz");
        QVERIFY2(khRow, qPrintable(noSummaryRow("frmtj_PfLs_ZdsdAkhHz")));
        const SummaryDef& kh = *khRow;
        const RptQuery q = BuildSummaryQuery(kh, top);
        QCOMPARE(q.showNote, QStringLiteral("前2行"));
        RecordsetPtr rs = RunRptQuery(q);
        QCOMPARE(je(rowsOf(rs, "Kh")), (QStringList{"K2=200", "K1=180"}));
        const std::vector<double> sums = SumRptTotals(kh, *rs);
        QCOMPARE(QList<double>(sums.begin(), sums.end()), (QList<double>{380, 260, 120}));
        top.ls.topRows = 1;
        top.ls.orderIndex = 1;
        QCOMPARE(je(run("frmtj_Cgsj_ZdsdAckHz", top)), (QStringList{"03=-15"}));
        // Names sort without regard to case on both engines.
        SummaryCriteria byName = allRowsByNumber();
        byName.ls.sortIndex = 1;
        QStringList names;
        for (const Row& r : run("frmtj_PfLs_ZdsdAkhHz", byName)) names << r.name;
        QCOMPARE(names, (QStringList{"ann", "Bob", "carl"}));
        byName.ls.orderIndex = 0;
        names.clear();
        for (const Row& r : run("frmtj_Lsxsd_ZdsdAzffsHz", byName)) names << r.name;
        QCOMPARE(names, (QStringList{"Wechat", "card"}));
    }

    // A period that starts on an opening's moment starts after it: the sales stored in
    // that second were stored before the opening and are in what it froze, not in the
    // period; the same second is counted when no opening stands on it.
    void periodFromAnOpening_data() { testsupport::AddEngineRows(); }
    void periodFromAnOpening()
    {
        Fill(testsupport::CurrentEngine());
        testsupport::Saved([] { return TSzqc_Addnew(kA, 0); });
        QCOMPARE(je(run("frmtj_Pfxsd_ZdsdAkhHz", allRowsByNumber())), (QStringList{"K1=50", "K2=200"}));
        QVERIFY(run("frmtj_Pfxsd_ZdsdAkhHz", allRowsByNumber(kA, kA)).empty());
        QCOMPARE(je(run("frmtj_PfLs_ZdsdAckHz", allRowsByNumber())), (QStringList{"01=80", "02=287"}));
        // From the second before, the opening's second is inside the period.
        QCOMPARE(je(run("frmtj_Pfxsd_ZdsdAkhHz", allRowsByNumber(kA.addSecs(-1), kA))), (QStringList{"K1=1100"}));
    }

    // On the embedded engine a summary is read in parts over ranges of its masters,
    // side by side, where its tables are known to be large (the server reads the
    // whole): every row in every context, and the first N, gives the very values
    // (and kinds of value) of the whole statement; a sale still open in the main
    // connection's transaction, which the other connections cannot see, is counted.
    void partsAsWhole_data() { testsupport::AddEngineRows(); }
    void partsAsWhole()
    {
        const DbEngine engine = testsupport::CurrentEngine();
        Fill(engine);
        const QString partsTables = "select count(*) from sqlite_temp_master where name like 'TRptParts%'";
        if (engine == DbEngine::SQLite) {
            // Small tables are read whole; the statistics then tell of large ones.
            run("frmtj_PfLs_ZdsdAckHz", allRowsByNumber());
            QCOMPARE(GetRecordSetFromMainDB(partsTables)->Fields(0).Lng(), 0L);
            Exec("ANALYZE");
            Exec("insert into sqlite_stat1 (tbl, idx, stat) select name, null, '1000000' from sqlite_master "
                 "where type = 'table' and name in ('TPfxsd', 'TLsxsd', 'TCgjhd', 'TCgthd', 'TQtszd')");
        }
        auto sameAsWhole = [&](const SummaryDef& d, const SummaryCriteria& c) {
            const RptQuery q = BuildSummaryQuery(d, c);
            if (!q.parts) return false;
            RptQuery whole = q;
            whole.parts.reset();
            const QStringList got = testsupport::RecordsetCells(RunRptQuery(q)),
                              want = testsupport::RecordsetCells(RunRptQuery(whole));
            if (got == want) return true;
            qWarning("%s: %s | want %s", qPrintable(d.formName), qPrintable(got.join("; ")), qPrintable(want.join("; ")));
            return false;
        };
        for (const SummaryDef* d : SummaryDefs()) {
            std::vector<long> contexts = d->zdxxs;
            if (contexts.empty()) contexts.push_back(0);
            for (long z : contexts) QVERIFY(sameAsWhole(*d, z ? restricted(z, 1) : allRowsByNumber()));
            SummaryCriteria top = allRowsByNumber();
            top.ls.allRows = false;
            top.ls.topRows = 1;
            top.ls.sortIndex = 2;
            QVERIFY(sameAsWhole(*d, top));
        }
        if (engine == DbEngine::SQLite) {  // the parts were read so; the server reads the whole
            RecordsetPtr table = GetRecordSetFromMainDB(partsTables);
            QVERIFY(table && table->Fields(0).Lng() > 0);
        }
        {
            MainTransaction t;
            TPfxsd_Addnew("D900", QString(), 1, 1, 1, 1, kA, kA, 1, QString(), QString(), 1, 1, 1000, 0, 1000, 0, 0, 0);
            QCOMPARE(je(run("frmtj_Pfxsd_ZdsdAkhHz", allRowsByNumber())), (QStringList{"K1=1150", "K2=200"}));
        }
        QCOMPARE(je(run("frmtj_Pfxsd_ZdsdAkhHz", allRowsByNumber())), (QStringList{"K1=150", "K2=200"}));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // The chosen id reaches the statement as a whole number; the period as literals.
    void statementText()
    {
        const SummaryDef* row = FindSummaryDef("frmtj_PfLs_ZdsdZdxxAywyHz");
        QVERIFY2(row, qPrintable(noSummaryRow("frmtj_PfLs_ZdsdZdxxAywyHz")));
        const SummaryDef& d = *row;
        plngArchitecture = 0;
        const QString sql = BuildSummaryQuery(d, restricted(enmTjZdxx_Zdck, 12)).sql;
        QCOMPARE(sql.count("PfxsdCkId = 12"), 1);
        QCOMPARE(sql.count("LsxsdCkId = 12"), 1);
        QVERIFY(sql.contains("PfxsdDate >= '2026-03-01 00:00:00'"));
        QVERIFY(sql.contains("LsxsdDate <= '2026-03-31 23:59:59'"));
        QVERIFY(sql.contains(" as TResult "));
        QVERIFY(sql.endsWith(" order by YwyNum  ASC "));
    }

    // Report names and captions: a plain row prints under its own name, a chosen
    // row one name per context; each has a shipped default template.
    void reportNames()
    {
        for (const SummaryDef* d : SummaryDefs()) {
            const std::vector<TjReportName> names = SummaryReportNames(*d);
            QCOMPARE(names.size(), d->Chosen() ? d->zdxxs.size() : size_t(1));
            for (const TjReportName& n : names) {
                QVERIFY2(FindDefTemplate(n.name), qPrintable(n.name));
                QVERIFY2(!n.caption.isEmpty() && !n.caption.contains(u'《'), qPrintable(n.name));
            }
            if (d->Chosen()) {
                QVERIFY(!FindDefTemplate(d->formName));
                for (size_t i = 0; i < names.size(); ++i) {
                    QString expect = d->formName;
                    QCOMPARE(names[i].name, expect.replace("Zdxx", TjZdxxPart(d->zdxxs[i]).part));
                    QCOMPARE(QStringLiteral("《") + names[i].caption + QStringLiteral("》"),
                             SummaryChosenTitle(*d, TjZdxxPart(d->zdxxs[i]).caption));
                }
            } else {
                QCOMPARE(names[0].name, d->formName);
            }
        }
        struct Case {
            const char* form;
            long zdxx;
            const char* name;
            const char* caption;
        };
        const Case cases[] = {
            {"frmtj_Pfxsd_ZdsdZdxxAkhHz", 2, "frmtj_Pfxsd_ZdsdZdckAkhHz", "批发销售单统计-指定时段指定仓库按客户汇总"},
            {"frmtj_Lsxsd_ZdsdZdxxAzffsHz", 3, "frmtj_Lsxsd_ZdsdZdkhAzffsHz", "零售销售单统计-指定时段指定客户按支付方式汇总"},
            {"frmtj_Lsxsd_ZdsdZdxxAckHz", 7, "frmtj_Lsxsd_ZdsdZdzffsAckHz", "零售销售单统计-指定时段指定支付方式按仓库汇总"},
            {"frmtj_PfLs_ZdsdZdxxAywyHz", 6, "frmtj_PfLs_ZdsdZdyhfsAywyHz", "批发零售统计-指定时段指定运货方式按业务员汇总"},
            {"frmtj_Pfxsd_ZdsdZdxxAjsfsHz", 4, "frmtj_Pfxsd_ZdsdZdywyAjsfsHz", "批发销售单统计-指定时段指定业务员按结算方式汇总"},
            {"frmtj_Cgsj_ZdsdAckHz", 0, "frmtj_Cgsj_ZdsdAckHz", "采购实进统计-指定时段按仓库汇总"},
            {"frmtj_Cgjhd_ZdsdAckHz", 0, "frmtj_Cgjhd_ZdsdAckHz", "采购进货单统计-指定时段按仓库汇总"},
            {"frmtj_Lsxsd_ZdsdAzffsHz", 0, "frmtj_Lsxsd_ZdsdAzffsHz", "零售销售单统计-指定时段按支付方式汇总"},
            {"frmtj_Qtszd_ZdsdAszxmHz", 0, "frmtj_Qtszd_ZdsdAszxmHz", "其他收支单统计-指定时段按收支项目汇总"},
        };
        for (const Case& c : cases) {
            const SummaryDef* row = FindSummaryDef(QString::fromUtf8(c.form));
            QVERIFY2(row, qPrintable(noSummaryRow(QString::fromUtf8(c.form))));
            const SummaryDef& d = *row;
            TjReportName got{d.formName, d.printCaption};
            if (c.zdxx) got = TjReportNameOf(testsupport::Found(FindTjBuilder(d.builder), d.builder), d.tjBill, d.tjKind, c.zdxx);
            QCOMPARE(got.name, QString::fromUtf8(c.name));
            QCOMPARE(got.caption, QString::fromUtf8(c.caption));
        }
    }

    // Window captions and titles: the brackets are each form's own.
    void captions()
    {
        struct Case {
            const char* form;
            long zdxx;
            const char* window;
            const char* title;
        };
        const Case cases[] = {
            {"frmtj_Pfxsd_ZdsdAkhHz", 0, "批发销售单统计-指定时段按客户汇总", "《批发销售单统计-指定时段按客户汇总》"},
            {"frmtj_Lsxsd_ZdsdAkhHz", 0, "《零售销售单统计-指定时段按客户汇总》", "《零售销售单统计-指定时段按客户汇总》"},
            {"frmtj_PfLs_ZdsdAckHz", 0, "《批发零售统计-指定时段按仓库汇总》", "《批发零售统计-指定时段按仓库汇总》"},
            {"frmtj_Cgthd_ZdsdAckHz", 0, "采购退货单统计-指定时段按仓库汇总", "《采购退货单统计-指定时段按仓库汇总》"},
            {"frmtj_Cgsj_ZdsdAckHz", 0, "采购实进统计-指定时段按仓库汇总", "《采购实进统计-指定时段按仓库汇总》"},
            {"frmtj_Cgjhd_ZdsdAckHz", 0, "采购进货单统计-指定时段按仓库汇总", "《采购进货单统计-指定时段按仓库汇总》"},
            {"frmtj_Qtszd_ZdsdAszxmHz", 0, "《其他收支单统计-指定时段按收支项目汇总》", "《其他收支单统计-指定时段按收支项目汇总》"},
            {"frmtj_Pfxsd_ZdsdZdxxAkhHz", 2, "《批发销售单统计-指定时段指定仓库按客户汇总》", nullptr},
            {"frmtj_Lsxsd_ZdsdZdxxAkhHz", 2, "《零售销售单统计-指定时段指定仓库按客户汇总》", nullptr},
            {"frmtj_Lsxsd_ZdsdZdxxAzffsHz", 4, "《零售销售单统计-指定时段指定业务员按支付方式汇总》", nullptr},
            {"frmtj_PfLs_ZdsdZdxxAckHz", 3, "《批发零售统计-指定时段指定客户按仓库汇总》", nullptr},
        };
        testsupport::SqliteOnly("captions need a database only for the record lists");
        Fill(DbEngine::SQLite);
        for (const Case& c : cases) {
            std::unique_ptr<QWidget> w(formregistry::Create(QString::fromLatin1(c.form)));
            auto* f = dynamic_cast<SummaryRptFrame*>(w.get());
            QVERIFY2(f, c.form);
            f->menmTjZdxx = c.zdxx;
            f->Ready();
            QCOMPARE(f->windowTitle(), QString::fromUtf8(c.window));
            QCOMPARE(f->lblCaption->text(), QString::fromUtf8(c.title ? c.title : c.window));
            QCOMPARE(f->lblCaption->objectName(), QStringLiteral("lblCaption"));
            QCOMPARE(f->dtpDateA->displayFormat(), QStringLiteral("yyyy年MM月dd日HH时mm分ss秒"));
            QCOMPARE(f->cboSort->ListCount(), f->Row().costProfit ? 5 : 3);
        }
    }

    // Each summary's grid (key, caption, width, alignment, shown), its sort list and its
    // totals, as designed: the master's number and name, the amount, and cost and
    // profit where the kind keeps them.  A slip in the row builder shows in no sum.
    void columnsSortsTotalsAsDesigned_data()
    {
        rptdesigned::AddColumns(true);
        struct Case {
            const char* form;
            long zdxx;
            const char* m;     // the master's stem
            const char* word;  // its words' stem ("客户": "客户编号", "客户名称")
            bool cost;
        };
        const Case cases[] = {
            {"frmtj_Pfxsd_ZdsdAckHz", 0, "Ck", "仓库", true},          {"frmtj_Pfxsd_ZdsdAkhHz", 0, "Kh", "客户", true},
            {"frmtj_Pfxsd_ZdsdAjsfsHz", 0, "Jsfs", "结算方式", true},  {"frmtj_Pfxsd_ZdsdAyhfsHz", 0, "Yhfs", "运货方式", true},
            {"frmtj_Pfxsd_ZdsdAywyHz", 0, "Ywy", "业务员", true},      {"frmtj_Lsxsd_ZdsdAckHz", 0, "Ck", "仓库", true},
            {"frmtj_Lsxsd_ZdsdAkhHz", 0, "Kh", "客户", true},          {"frmtj_Lsxsd_ZdsdAyhfsHz", 0, "Yhfs", "运货方式", true},
            {"frmtj_Lsxsd_ZdsdAywyHz", 0, "Ywy", "业务员", true},      {"frmtj_Lsxsd_ZdsdAzffsHz", 0, "Zffs", "支付方式", true},
            {"frmtj_PfLs_ZdsdAckHz", 0, "Ck", "仓库", true},           {"frmtj_PfLs_ZdsdAkhHz", 0, "Kh", "客户", true},
            {"frmtj_PfLs_ZdsdAyhfsHz", 0, "Yhfs", "运货方式", true},   {"frmtj_PfLs_ZdsdAywyHz", 0, "Ywy", "业务员", true},
            {"frmtj_Cgjhd_ZdsdAckHz", 0, "Ck", "仓库", false},         {"frmtj_Qtszd_ZdsdAszxmHz", 0, "Szxm", "收支项目", false},
            {"frmtj_Pfxsd_ZdsdZdxxAkhHz", 2, "Kh", "客户", true},      {"frmtj_Lsxsd_ZdsdZdxxAkhHz", 2, "Kh", "客户", true},
            {"frmtj_Lsxsd_ZdsdZdxxAzffsHz", 4, "Zffs", "支付方式", true}, {"frmtj_PfLs_ZdsdZdxxAckHz", 3, "Ck", "仓库", true},
            {"frmtj_Cgthd_ZdsdAckHz", 0, "Ck", "仓库", false},         {"frmtj_Cgsj_ZdsdAckHz", 0, "Ck", "仓库", false},
            {"frmtj_Pfxsd_ZdsdZdxxAckHz", 3, "Ck", "仓库", true},      {"frmtj_Pfxsd_ZdsdZdxxAjsfsHz", 2, "Jsfs", "结算方式", true},
            {"frmtj_Pfxsd_ZdsdZdxxAyhfsHz", 2, "Yhfs", "运货方式", true}, {"frmtj_Pfxsd_ZdsdZdxxAywyHz", 2, "Ywy", "业务员", true},
            {"frmtj_Lsxsd_ZdsdZdxxAckHz", 3, "Ck", "仓库", true},      {"frmtj_Lsxsd_ZdsdZdxxAyhfsHz", 2, "Yhfs", "运货方式", true},
            {"frmtj_Lsxsd_ZdsdZdxxAywyHz", 2, "Ywy", "业务员", true},  {"frmtj_PfLs_ZdsdZdxxAkhHz", 2, "Kh", "客户", true},
            {"frmtj_PfLs_ZdsdZdxxAyhfsHz", 2, "Yhfs", "运货方式", true}, {"frmtj_PfLs_ZdsdZdxxAywyHz", 2, "Ywy", "业务员", true},
        };
        for (const Case& c : cases) {
            const QString m = QString::fromLatin1(c.m), word = QString::fromUtf8(c.word);
            QStringList cols{"Fix||300|G|shown", m + "Num|" + word + "编号|1665|L|shown", m + "Name|" + word + "名称|2865|L|shown",
                             "JeSum|金额合计|1875|R|shown"};
            QStringList sorts{word + "编号", word + "名称", "金额合计"};
            QStringList totals{"txtJehj|金额合计|JeSum"};
            if (c.cost) {
                cols << "CbSum|成本合计|1830|R|shown" << "LrSum|利润合计|1785|R|shown";
                sorts << "成本合计" << "利润合计";
                totals << "txtCbhj|成本合计|CbSum" << "txtLrhj|利润合计|LrSum";
            }
            cols << m + "Id|" + m + "Id|1170|G|hidden" << "RowState|RowState|960|G|hidden";
            QTest::newRow(c.form) << QString::fromLatin1(c.form) << c.zdxx << cols << sorts << totals;
        }
    }
    void columnsSortsTotalsAsDesigned()
    {
        testsupport::SqliteOnly("the columns, lists and totals are the form's own; the sums are held on both engines");
        QFETCH(QString, form);
        QFETCH(long, zdxx);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, sorts);
        QFETCH(QStringList, totals);
        Fill(DbEngine::SQLite);
        std::unique_ptr<QWidget> w(formregistry::Create(form));
        auto* f = dynamic_cast<SummaryRptFrame*>(w.get());
        QVERIFY2(f, qPrintable(form));
        f->menmTjZdxx = zdxx;
        f->Ready();
        rptdesigned::Compare(*f, f->Def(), columns, sorts, totals);
    }

    // Ready twice fills each list once; a run after it doubles no row.
    void readyTwice_data() { testsupport::AddEngineRows(); }
    void readyTwice()
    {
        Fill(testsupport::CurrentEngine());
        TVRN_READY_SUMMARY(f, "frmtj_PfLs_ZdsdZdxxAckHz", enmTjZdxx_Zdkh);
        f->Ready();
        f->dtpDateA->SetValue(kA);
        f->dtpDateB->SetValue(kB);
        QCOMPARE(f->cboSdSelecter->ListCount(), int(SdSelecterNames().size()));
        QCOMPARE(f->cboSdSelecter->Text(), QStringLiteral("任意时段"));
        QCOMPARE(f->cboSort->ListCount(), 5);
        QCOMPARE(f->cboSort->List(0), QStringLiteral("仓库编号"));
        QCOMPARE(f->cboSort->List(4), QStringLiteral("利润合计"));
        QCOMPARE(f->cboOrder->ListCount(), 2);
        QStringList listed;
        for (int i = 0; i < f->cboXx->ListCount(); ++i) listed << f->cboXx->List(i);
        QCOMPARE(listed, (QStringList{"ann", "Bob", "carl"}));
        QCOMPARE(f->cboXx->ListIndex(), -1);
        QCOMPARE(f->lblXx->text(), QStringLiteral("客户(&1)"));
        pick(*f, "ann");
        f->optFilter_0->click();
        f->btnQry_Click();
        QVERIFY(f->InResultState());
        QCOMPARE(gridColumn(*f->grdView, "CkNum"), QStringList{"01"});
        QCOMPARE(gridColumn(*f->grdView, "JeSum"), QStringList{"180"});
        QCOMPARE(f->TotalBox("txtCbhj")->Value(), 110.0);
        QVERIFY(!f->picCriteria->isEnabled() && !f->cboXx->isEnabled());
        QVERIFY(!f->btnQry->isEnabled() && f->btnReset->isEnabled() && f->btnPrint->isEnabled());
    }

    // Reopening with another context switches list, label, title and refusal; a
    // context the form does not accept keeps the previous kind.
    void otherContext_data() { testsupport::AddEngineRows(); }
    void otherContext()
    {
        Fill(testsupport::CurrentEngine());
        TVRN_READY_SUMMARY(f, "frmtj_PfLs_ZdsdZdxxAywyHz", enmTjZdxx_Zdck);
        pick(*f, "alpha");
        f->btnQry_Click();
        QVERIFY(f->InResultState());
        f->menmTjZdxx = enmTjZdxx_Zdyhfs;
        f->Ready();
        QVERIFY(!f->InResultState());
        QCOMPARE(f->grdView->Rows(), f->grdView->FixedRows());
        QCOMPARE(f->lblXx->text(), QStringLiteral("运货方式(&1)"));
        QCOMPARE(f->windowTitle(), QStringLiteral("《批发零售统计-指定时段指定运货方式按业务员汇总》"));
        QCOMPARE(f->lblCaption->text(), f->windowTitle());
        QCOMPARE(f->cboXx->ListCount(), 2);
        QCOMPARE(f->cboXx->List(0), QStringLiteral("Ship"));
        QCOMPARE(f->cboXx->ListIndex(), -1);
        QCOMPARE(f->cboSort->ListCount(), 5);
        f->btnQry_Click();
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        const MsgBoxRecord box = MsgBoxResponder::Last();
        QCOMPARE(box.text, QStringLiteral("由于以下原因，未能进行统计，请修正后重试：\r\n    请选择“运货方式”；"));
        QCOMPARE(box.title, QStringLiteral("提示信息"));
        QCOMPARE(box.icon, int(vb::vbCritical));
        QVERIFY(!f->InResultState());
        QVERIFY(f->KeptSql().contains("PfxsdCkId = 1"));  // the refused run kept the last query
        // Settlement ways are not among this form's contexts: the shipping ways stay.
        f->menmTjZdxx = enmTjZdxx_Zdjsfs;
        f->Ready();
        QCOMPARE(f->lblXx->text(), QStringLiteral("运货方式(&1)"));
        QCOMPARE(f->cboXx->List(1), QStringLiteral("truck"));
        // The print names the kind shown.
        pick(*f, "truck");
        f->btnQry_Click();
        QCOMPARE(f->PrintArgs().enmTjZdxx, long(enmTjZdxx_Zdyhfs));
        QCOMPARE(f->PrintArgs().strNameOfZdxx, QStringLiteral("truck"));
    }

    // Without an accepted context the chooser is empty and disabled; typed text is no
    // choice.
    void noChoice_data() { testsupport::AddEngineRows(); }
    void noChoice()
    {
        Fill(testsupport::CurrentEngine());
        TVRN_READY_SUMMARY(f, "frmtj_Lsxsd_ZdsdZdxxAzffsHz", enmTjZdxx_Zdzffs);
        QVERIFY(!f->cboXx->isEnabled());
        QCOMPARE(f->cboXx->ListCount(), 0);
        f->btnQry_Click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("由于以下原因，未能进行统计，请修正后重试：\r\n    请选择“统计对象”；"));
        QVERIFY(!f->InResultState());

        TVRN_READY_SUMMARY(g, "frmtj_Lsxsd_ZdsdZdxxAzffsHz", enmTjZdxx_Zdkh);
        pick(*g, "carl");
        // The operator types a listed name over the picked one.
        g->cboXx->lineEdit()->clear();
        QTest::keyClicks(g->cboXx->lineEdit(), "ann");
        MsgBoxResponder::Clear();
        g->btnQry_Click();
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QVERIFY(MsgBoxResponder::Last().text.endsWith(QStringLiteral("请选择“客户”；")));
        QVERIFY(!g->InResultState());
        pick(*g, "carl");
        g->optFilter_0->click();
        g->btnQry_Click();
        QVERIFY(g->InResultState());
        QCOMPARE(gridColumn(*g->grdView, "ZffsNum"), QStringList{"Z2"});
    }

    // Reset unlocks the criteria and empties the grid; the totals stay.
    void resetKeepsTotals_data() { testsupport::AddEngineRows(); }
    void resetKeepsTotals()
    {
        Fill(testsupport::CurrentEngine());
        TVRN_READY_SUMMARY(f, "frmtj_Pfxsd_ZdsdAkhHz");
        QVERIFY(f->optFilter_1->isChecked());
        QCOMPARE(f->txtTopRows->Value(), 10.0);
        f->btnQry_Click();
        QCOMPARE(f->txtJls->Value(), 2.0);
        QCOMPARE(f->TotalBox("txtJehj")->Value(), 350.0);
        QCOMPARE(f->ShowNote(), QStringLiteral("前10行"));
        // Number, largest first: K2 before K1.
        QCOMPARE(gridColumn(*f->grdView, "KhNum"), (QStringList{"K2", "K1"}));
        f->btnReset_Click();
        QCOMPARE(f->grdView->Rows(), f->grdView->FixedRows());
        QCOMPARE(f->TotalBox("txtJehj")->Value(), 350.0);
        QCOMPARE(f->txtJls->Value(), 2.0);
        QVERIFY(f->picCriteria->isEnabled() && f->btnQry->isEnabled() && !f->btnPrint->isEnabled());
        // Reopening keeps the rows choice and the totals, and resets the lists.
        f->txtTopRows->SetValue(1);
        f->cboSort->SetListIndex(2);
        f->Ready();
        QCOMPARE(f->txtTopRows->Value(), 1.0);
        QCOMPARE(f->cboSort->ListIndex(), 0);
        QCOMPARE(f->TotalBox("txtJehj")->Value(), 350.0);
    }

    // Without "SpCbj_Gl": cost and profit hidden on screen and Null in print.
    void rights_data() { testsupport::AddEngineRows(); }
    void rights()
    {
        Fill(testsupport::CurrentEngine());
        pdblCurrentCzyId = 2;  // an operator without roles
        ForgetCachedRights();
        TVRN_READY_SUMMARY(f, "frmtj_Lsxsd_ZdsdAkhHz");
        f->show();
        for (const char* key : {"CbSum", "LrSum"}) {
            const int c = f->grdView->ColIndex(key);
            QVERIFY(f->grdView->ColHidden(c));
            QCOMPARE(f->grdView->ColIndent(c), int(colclass::kPriceByRight));
        }
        QVERIFY(!f->grdView->ColHidden(f->grdView->ColIndex("JeSum")));
        QVERIFY(!f->TotalBox("txtCbhj")->isVisible());
        QVERIFY(!f->TotalBox("txtLrhj")->isVisible());
        QVERIFY(f->TotalBox("txtJehj")->isVisible());
        // Nor can the rows be ordered by them.
        QCOMPARE(f->cboSort->ListCount(), 3);
        QCOMPARE(f->cboSort->List(2), QStringLiteral("金额合计"));
        f->optFilter_0->click();
        f->btnQry_Click();
        auto data = BuildTjPrintData(testsupport::Found(FindTjBuilder(f->Row().builder), f->Row().builder), f->PrintArgs());
        QVERIFY(data);
        for (const char* p : {"Cbhj", "CbhjCnMoney", "Lrhj", "LrhjCnMoney"}) {
            const ParaValue v = para(data->para, p);
            QVERIFY2(v.found && v.value.isNull(), p);
        }
        QCOMPARE(para(data->para, "Jehj").value.toDouble(), 119.0);
        QCOMPARE(data->mx->RecordCount(), 2);
        for (data->mx->MoveFirst(); !data->mx->IsEOF(); data->mx->MoveNext()) {
            QVERIFY(data->mx->HasField("CbSum") && data->mx->Fields("CbSum").Value().isNull());
            QVERIFY(data->mx->Fields("LrSum").Value().isNull());
            QVERIFY(data->mx->Fields("JeSum").Dbl() > 0);
        }
        pdblCurrentCzyId = 1;
        ForgetCachedRights();
    }

    // The parameter sets of the three print kinds, without a window.
    void paraSets_data() { testsupport::AddEngineRows(); }
    void paraSets()
    {
        Fill(testsupport::CurrentEngine());
        {
            TVRN_READY_SUMMARY(f, "frmtj_Pfxsd_ZdsdZdxxAkhHz", enmTjZdxx_Zdck);
            pick(*f, "alpha");
            f->optFilter_0->click();
            f->btnQry_Click();
            auto d = BuildTjPrintData(testsupport::Found(FindTjBuilder(f->Row().builder), f->Row().builder), f->PrintArgs());
            QVERIFY(d);
            QCOMPARE(d->report.name, QStringLiteral("frmtj_Pfxsd_ZdsdZdckAkhHz"));
            QCOMPARE(d->report.caption, QStringLiteral("批发销售单统计-指定时段指定仓库按客户汇总"));
            QCOMPARE(para(d->para, "NameOfZdxx").value.toString(), QStringLiteral("alpha"));
            QCOMPARE(para(d->para, "CaptionOfZdxx").value.toString(), QStringLiteral("仓库"));
            QCOMPARE(para(d->para, "Jls").value.toDouble(), 1.0);
            QCOMPARE(para(d->para, "Jehj").value.toDouble(), 150.0);
            QCOMPARE(para(d->para, "Cbhj").value.toDouble(), 90.0);
            QCOMPARE(para(d->para, "Lrhj").value.toDouble(), 60.0);
            QCOMPARE(para(d->para, "ShowNote").value.toString(), QStringLiteral("所有行"));
            QCOMPARE(para(d->para, "SortNote").value.toString(), QStringLiteral("客户编号"));
            QCOMPARE(para(d->para, "OrderNote").value.toString(), QStringLiteral("由大到小"));
            QCOMPARE(para(d->para, "BeginTime").value.toDateTime(), kA);
            QCOMPARE(para(d->para, "EndTime").value.toDateTime(), kB);
            QVERIFY(!para(d->para, "Slhj").found);
            QCOMPARE(d->mx->RecordCount(), 1);
        }
        {
            TVRN_READY_SUMMARY(f, "frmtj_Cgsj_ZdsdAckHz");
            f->btnQry_Click();
            auto d = BuildTjPrintData(testsupport::Found(FindTjBuilder(f->Row().builder), f->Row().builder), f->PrintArgs());
            QVERIFY(d);
            QCOMPARE(d->report.name, QStringLiteral("frmtj_Cgsj_ZdsdAckHz"));
            QCOMPARE(para(d->para, "Jehj").value.toDouble(), 265.0);
            QVERIFY(!para(d->para, "Cbhj").found && !para(d->para, "NameOfZdxx").found);
        }
        {
            // The income and expense form's own set: the head with the period.
            TVRN_READY_SUMMARY(f, "frmtj_Qtszd_ZdsdAszxmHz");
            f->btnQry_Click();
            RecordsetPtr p = f->PrintParaSet();
            QCOMPARE(para(p, "Jls").value.toDouble(), 2.0);
            QCOMPARE(para(p, "Jehj").value.toDouble(), 330.0);
            QVERIFY(para(p, "JehjCnMoney").found);
            QCOMPARE(para(p, "BeginTime").value.toDateTime(), kA);
            QCOMPARE(para(p, "EndTime").value.toDateTime(), kB);
            QVERIFY(!para(p, "Slhj").found && !para(p, "Cbhj").found);
            QCOMPARE(f->PrintDetailRows()->RecordCount(), 2);
        }
    }

    // A preview goes through the shipped default template of its report name.
    void previewThroughTemplate()
    {
        testsupport::SqliteOnly("the preview hand-over is the same on both engines");
        Fill(DbEngine::SQLite);
        WriteDefaultTemplates(m_pf->Path());
        QStringList shown;
        SetModalRunner([&](QDialog& dlg) {
            if (auto* p = qobject_cast<frmyw_Bill_Print*>(&dlg))
                shown << p->mstrReportName + "|" + p->mstrCaption + "|" + QFileInfo(p->DefRptFile()).fileName() +
                             (p->HasDefRpt() ? "" : " (no default)");
            return int(QDialog::Rejected);
        });
        TVRN_READY_SUMMARY(f, "frmtj_PfLs_ZdsdZdxxAkhHz", enmTjZdxx_Zdywy);
        pick(*f, "Zed");
        f->btnQry_Click();
        f->btnPreview_Click();
        TVRN_READY_SUMMARY(g, "frmtj_Qtszd_ZdsdAszxmHz");
        g->btnQry_Click();
        g->btnPreview_Click();
        QCOMPARE(shown, (QStringList{"frmtj_PfLs_ZdsdZdywyAkhHz|批发零售统计-指定时段指定业务员按客户汇总|"
                                     "frmtj_PfLs_ZdsdZdywyAkhHz.xml",
                                     "frmtj_Qtszd_ZdsdAszxmHz|其他收支单统计-指定时段按收支项目汇总|"
                                     "frmtj_Qtszd_ZdsdAszxmHz.xml"}));
        for (const char* n : {"frmtj_PfLs_ZdsdZdywyAkhHz", "frmtj_Qtszd_ZdsdAszxmHz"})
            QVERIFY(QFileInfo::exists(m_pf->Path() + "Rpt/" + n + "/" + n + ".xml"));
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(MsgBoxResponder::Last().text));
    }

    // Every tree leaf of these forms opens its form through the opener, with a
    // context the form accepts.
    void treeLeaves_data() { testsupport::AddEngineRows(); }
    void treeLeaves()
    {
        Fill(testsupport::CurrentEngine());
        auto frame = std::make_unique<frmxt_MDI>();
        frame->show();
        TreeView tree;
        LoadRptTree(tree);
        QSet<QString> reached;
        int leaves = 0;
        for (const RptCatalogueRow& r : RptCatalogue()) {
            if (r.folder) continue;
            const SummaryDef* d = FindSummaryDef(r.formName);
            if (!d) continue;
            ++leaves;
            const long z = TjZdxxValueOfContext(r.contextName);
            if (d->Chosen())
                QVERIFY2(std::find(d->zdxxs.begin(), d->zdxxs.end(), z) != d->zdxxs.end(), qPrintable(r.key));
            else
                QVERIFY2(r.contextName == "enmTjZdxx_Null", qPrintable(r.key));
            tree.SetSelectedItem(tree.Nodes().Item(r.key));
            OpenSelectedRpt(tree);
            SummaryRptFrame* open = nullptr;
            for (QMdiSubWindow* s : frame->MdiArea()->subWindowList())
                if (s->widget()->objectName() == d->formName) open = dynamic_cast<SummaryRptFrame*>(s->widget());
            QVERIFY2(open, qPrintable(r.key));
            if (d->Chosen()) {
                QCOMPARE(open->chosen->Kind(), z);
                QCOMPARE(open->windowTitle(), SummaryChosenTitle(*d, TjZdxxPart(z).caption));
            }
            reached << d->formName;
        }
        // Every row has its place in the tree (and every summary leaf its row, above).
        for (const SummaryDef* d : SummaryDefs()) QVERIFY2(reached.contains(d->formName), qPrintable(d->formName));
        QVERIFY(leaves > reached.size());
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(MsgBoxResponder::Last().text));
    }

    // Renders: a plain, a chosen-master and a union form with results.
    void renders()
    {
        testsupport::SqliteOnly("renders look the same on both engines");
        Fill(DbEngine::SQLite);
        auto shoot = [](QWidget& w, const char* file) {
            w.resize(1000, 560);
            w.show();
            QCoreApplication::processEvents();
            QVERIFY(w.grab().save(outDir() + file));
        };
        {
            TVRN_READY_SUMMARY(f, "frmtj_Pfxsd_ZdsdAkhHz");
            f->btnQry_Click();
            shoot(*f, "periodsum_plain.png");
        }
        {
            TVRN_READY_SUMMARY(f, "frmtj_Lsxsd_ZdsdZdxxAkhHz", enmTjZdxx_Zdywy);
            pick(*f, "Zed");
            f->btnQry_Click();
            shoot(*f, "periodsum_chosen.png");
        }
        {
            TVRN_READY_SUMMARY(f, "frmtj_PfLs_ZdsdAckHz");
            f->optFilter_0->click();
            f->btnQry_Click();
            shoot(*f, "periodsum_union.png");
        }
    }
};

TVRN_TEST_MAIN(TestPeriodSums)
#include "tst_periodsums.moc"
