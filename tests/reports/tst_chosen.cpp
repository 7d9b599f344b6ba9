// The chosen-goods reports: every row's count and totals for the shared fixture's first
// goods item on both engines, hand-checked cases on the pen of the family's own fixture
// (a document without a salesman, pooled wholesale and retail lines, the payment way in
// descending order, the pooled history, the net purchase history, bounds to the second,
// the first N after the sort, a line whose partner is gone), report names and parameter
// sets without a window, the forms (the refusal, reset, reopening, the barcode typed and
// picked, rights), the tree leaves, a preview through a default template, and renders.
#include "chosenfixture.h"
#include "found.h"
#include "rptdesigned.h"
#include "data/globals.h"
#include "data/roundnum.h"
#include "grids/gridfw.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/frmpop_FindSp.h"
#include "printing/deftemplates.h"
#include "printing/printform/frmyw_Bill_Print.h"
#include "reports/chosen/chosenforms.h"
#include "reports/engine/rptgoodsrow.h"
#include "rules/permissions.h"
#include "shell/frmxt_MDI.h"
#include "shell/reportcatalogue.h"
#include "shell/reportopener.h"
#include <QDir>
#include <algorithm>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

using namespace chosenfx;

namespace {

const ChosenGoodsDef& def(const char* form)
{
    const ChosenGoodsDef* d = FindChosenGoodsDef(QString::fromLatin1(form));
    if (!d) qFatal("no row %s", form);
    return *d;
}

ChosenGoodsCriteria criteria(long spId, int sortIndex = 0, int orderIndex = 1, const QDateTime& a = kPeriodA,
                             const QDateTime& b = kPeriodB)
{
    ChosenGoodsCriteria c;
    c.dateA = a;
    c.dateB = b;
    c.spId = spId;
    c.ls.allRows = true;
    c.ls.sortIndex = sortIndex;
    c.ls.orderIndex = orderIndex;
    return c;
}

RecordsetPtr run(const char* form, const ChosenGoodsCriteria& c) { return RunRptQuery(BuildChosenGoodsQuery(def(form), c)); }

// The values of one column, in the result's order, as the program writes numbers.
QStringList column(const RecordsetPtr& rs, const char* key)
{
    QStringList out;
    if (!rs || rs->RecordCount() == 0) return out;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const QVariant v = rs->Fields(QString::fromLatin1(key)).Value();
        const int t = v.typeId();
        out << (t == QMetaType::QString || v.isNull() ? v.toString() : conv::NumText(conv::ToDouble(v)));
    }
    return out;
}

// The total of a box over a result, as the form sums it.
double total(const char* form, const RecordsetPtr& rs, const char* box)
{
    const ChosenGoodsDef& d = def(form);
    const std::vector<double> sums = SumRptTotals(d, *rs);
    for (size_t i = 0; i < d.totals.size(); ++i)
        if (d.totals[i].box == QLatin1String(box)) return sums[i];
    return -1;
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
    std::unique_ptr<F> f(dynamic_cast<F*>(formregistry::Create(QString::fromLatin1(form))));
    if (!f) qFatal("%s is not registered as that form", form);
    return f;
}

template <class F>
std::unique_ptr<F> readyForm(const char* form)
{
    auto f = madeForm<F>(form);
    f->Ready();
    f->dtpDateA->SetValue(kPeriodA);
    f->dtpDateB->SetValue(kPeriodB);
    f->optFilter_0->click();
    return f;
}

// The operator types text into a goods row cell and confirms it, as the grid's editor does.
void type(ChosenGoodsRptFrame& f, const char* key, const QString& text)
{
    VSFlexGrid* g = f.grdSp;
    const int c = g->ColIndex(QString::fromLatin1(key));
    g->SetRow(1);
    g->SetCol(c);
    g->Model()->setData(g->Model()->index(0, c), text, Qt::EditRole);
}

QString spCell(const ChosenGoodsRptFrame& f, const char* key)
{
    return f.grdSp->TextMatrix(1, f.grdSp->ColIndex(QString::fromLatin1(key)));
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
        const char* col = type == 5 ? "ParaDoubleValue" : type == 202 ? "ParaStringValue" : "ParaDatetimeValue";
        return {rs->Fields(col).Value(), true};
    }
    return {};
}

const QString kRefusal = QStringLiteral("由于以下原因，未能进行统计，请修正后重试：\r\n    请选择“商品”；");

} // namespace

class TestChosenGoods : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_pf;

private slots:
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

    // Every row on the shared fixture's first goods item: the number of rows and the
    // quantity and amount totals (the golden files hold the rows themselves).
    void everyRowOnFirstGoods_data() { testsupport::AddEngineRows(); }
    void everyRowOnFirstGoods()
    {
        const ReportFixtureIds ids = FillReportFixture(testsupport::CurrentEngine());
        struct Want {
            const char* form;
            int rows;
            double sl, je;
        };
        // The first item: wholesale 3 for 9 (first instant) and 2 for 7 (last instant),
        // retail 1 for 4, receipt 10 for 20, return 2 for 4; returns of sales never count.
        const Want wants[] = {
            {"frmtj_Pfxsd_ZdsdZdspAkhHz", 2, 5, 16},   {"frmtj_Pfxsd_ZdsdZdspAywyHz", 2, 5, 16},
            {"frmtj_Pfxsd_ZdsdZdspAyhfsHz", 2, 5, 16}, {"frmtj_Pfxsd_ZdsdZdspAjsfsHz", 2, 5, 16},
            {"frmtj_Pfxsd_ZdsdZdspAckHz", 2, 5, 16},   {"frmtj_PfLs_ZdsdZdspAkhHz", 2, 6, 20},
            {"frmtj_PfLs_ZdsdZdspAckHz", 2, 6, 20},    {"frmtj_PfLs_ZdsdZdspAywyHz", 2, 6, 20},
            {"frmtj_PfLs_ZdsdZdspAyhfsHz", 2, 6, 20},  {"frmtj_Lsxsd_ZdsdZdspAckHz", 1, 1, 4},
            {"frmtj_Lsxsd_ZdsdZdspAkhHz", 1, 1, 4},    {"frmtj_Lsxsd_ZdsdZdspAyhfsHz", 1, 1, 4},
            {"frmtj_Lsxsd_ZdsdZdspAywyHz", 1, 1, 4},   {"frmtj_Lsxsd_ZdsdZdspAzffsHz", 1, 1, 4},
            {"frmtj_Pfxsd_ZdsdZdspLlywls", 2, 5, 16},  {"frmtj_Lsxsd_ZdsdZdspLlywls", 1, 1, 4},
            {"frmtj_PfLs_ZdsdZdspLlywls", 3, 6, 20},   {"frmtj_Cgjhd_ZdsdZdspLlywls", 1, 10, 20},
            {"frmtj_Cgthd_ZdsdZdspLlywls", 1, 2, 4},   {"frmtj_Cgsj_ZdsdZdspLlywls", 2, 8, 16},
        };
        // One line of `wants` a row: a row added to the family fails here by name until
        // its line (rows, quantity and amount on the first goods item) is written.
        QStringList unmatched;
        for (const ChosenGoodsDef* d : ChosenGoodsDefs())
            if (std::none_of(std::begin(wants), std::end(wants), [d](const Want& w) { return d->formName == QLatin1String(w.form); }))
                unmatched << QStringLiteral("the row ") + d->formName + QStringLiteral(" (") + ReportDefPlace(*d) +
                                 QStringLiteral(") has no line in the table `wants` of everyRowOnFirstGoods "
                                                "(tests/reports/tst_chosen.cpp): add its rows and totals on the first goods item");
        for (const Want& w : wants)
            if (!FindChosenGoodsDef(QString::fromLatin1(w.form)))
                unmatched << QStringLiteral("the line ") + QLatin1String(w.form) +
                                 QStringLiteral(" of the table `wants` of everyRowOnFirstGoods names no chosen-goods row");
        QVERIFY2(unmatched.isEmpty(), qPrintable(unmatched.join(u'\n')));
        for (const Want& w : wants) {
            RecordsetPtr rs = run(w.form, criteria(ids.sp[1]));
            QVERIFY2(rs, w.form);
            QVERIFY2(rs->RecordCount() == w.rows, qPrintable(QStringLiteral("%1: %2 rows").arg(w.form).arg(rs->RecordCount())));
            QVERIFY2(total(w.form, rs, "txtSlhj") == w.sl, w.form);
            QVERIFY2(total(w.form, rs, "txtJehj") == w.je, w.form);
        }
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // The summaries by master on the pen.
    void byMaster_data() { testsupport::AddEngineRows(); }
    void byMaster()
    {
        const ChosenFixtureIds ids = FillChosenFixture(testsupport::CurrentEngine());
        // By customer: both pen lines of PW-1 and the one of PW-4 on the first instant;
        // PW-5 names no customer and is in no row; PW-3 lies a second after the period.
        RecordsetPtr rs = run("frmtj_Pfxsd_ZdsdZdspAkhHz", criteria(ids.pen));
        QCOMPARE(column(rs, "KhNum"), (QStringList{"K01", "K02"}));
        QCOMPARE(column(rs, "PfxsdMxSlSum"), (QStringList{"16", "4"}));
        QCOMPARE(column(rs, "PfxsdMxJeSum"), (QStringList{"35", "12"}));
        QCOMPARE(column(rs, "PfxsdMxCbSum"), (QStringList{"16", "4"}));
        QCOMPARE(column(rs, "PfxsdMxLrSum"), (QStringList{"19", "8"}));
        // By salesman: the document without one counts nowhere, the one without a
        // customer under its salesman.
        rs = run("frmtj_Pfxsd_ZdsdZdspAywyHz", criteria(ids.pen));
        QCOMPARE(column(rs, "YwyName"), (QStringList{"张三"}));
        QCOMPARE(column(rs, "PfxsdMxSlSum"), (QStringList{"18"}));
        QCOMPARE(column(rs, "PfxsdMxJeSum"), (QStringList{"39"}));
        rs = run("frmtj_Pfxsd_ZdsdZdspAckHz", criteria(ids.pen));
        QCOMPARE(column(rs, "CkName"), (QStringList{"甲仓", "乙仓"}));
        QCOMPARE(column(rs, "PfxsdMxJeSum"), (QStringList{"39", "12"}));
        // One customer's wholesale and retail lines pool into one row.
        rs = run("frmtj_PfLs_ZdsdZdspAkhHz", criteria(ids.pen));
        QCOMPARE(column(rs, "KhNum"), (QStringList{"K01", "K02", "K03"}));
        QCOMPARE(column(rs, "PfLsMxSlSum"), (QStringList{"20", "4", "2"}));
        QCOMPARE(column(rs, "PfLsMxJeSum"), (QStringList{"56", "12", "9"}));
        QCOMPARE(column(rs, "PfLsMxCbSum"), (QStringList{"20", "4", "2"}));
        QCOMPARE(column(rs, "PfLsMxLrSum"), (QStringList{"36", "8", "7"}));
        // Retail by payment way, number descending; the retail line a second before the
        // period is not counted, the one on the last instant is.
        rs = run("frmtj_Lsxsd_ZdsdZdspAzffsHz", criteria(ids.pen, 0, 0));
        QCOMPARE(column(rs, "ZffsNum"), (QStringList{"Z02", "Z01"}));
        QCOMPARE(column(rs, "LsxsdMxSlSum"), (QStringList{"2", "4"}));
        QCOMPARE(column(rs, "LsxsdMxJeSum"), (QStringList{"9", "21"}));
        QCOMPARE(total("frmtj_Lsxsd_ZdsdZdspAzffsHz", rs, "txtLrhj"), 24.0);
        // "前" N takes the first N after the sort: the largest amount, then the smallest.
        ChosenGoodsCriteria top = criteria(ids.pen, 3, 0);
        top.ls.allRows = false;
        top.ls.topRows = 1;
        const RptQuery q = BuildChosenGoodsQuery(def("frmtj_Pfxsd_ZdsdZdspAkhHz"), top);
        QCOMPARE(q.showNote, QStringLiteral("前1行"));
        rs = RunRptQuery(q);
        QCOMPARE(column(rs, "KhNum"), (QStringList{"K01"}));
        top.ls.orderIndex = 1;
        rs = run("frmtj_Pfxsd_ZdsdZdspAkhHz", top);
        QCOMPARE(column(rs, "KhNum"), (QStringList{"K02"}));
        QCOMPARE(total("frmtj_Pfxsd_ZdsdZdspAkhHz", rs, "txtJehj"), 12.0);
        // A first instant after the last: nothing, and no message.
        rs = run("frmtj_PfLs_ZdsdZdspAkhHz", criteria(ids.pen, 0, 1, kPeriodB, kPeriodA));
        QVERIFY(rs && rs->RecordCount() == 0);
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // The document histories on the pen.
    void histories_data() { testsupport::AddEngineRows(); }
    void histories()
    {
        const ChosenFixtureIds ids = FillChosenFixture(testsupport::CurrentEngine());
        // Wholesale by amount descending: every pen line of the period, the one whose
        // document names no customer included (with an empty name).
        RecordsetPtr rs = run("frmtj_Pfxsd_ZdsdZdspLlywls", criteria(ids.pen, 5, 0));
        QCOMPARE(column(rs, "PfxsdNum"), (QStringList{"PW-1", "PW-2", "PW-1", "PW-4", "PW-5"}));
        QCOMPARE(column(rs, "PfxsdMxJe"), (QStringList{"20", "12", "10", "5", "4"}));
        QCOMPARE(column(rs, "KhName"), (QStringList{"客户甲", "客户乙", "客户甲", "客户甲", ""}));
        QCOMPARE(total("frmtj_Pfxsd_ZdsdZdspLlywls", rs, "txtSlhj"), 22.0);
        QCOMPARE(total("frmtj_Pfxsd_ZdsdZdspLlywls", rs, "txtJehj"), 51.0);
        QVERIFY(rs->HasField("PfxsdMxCbj") && rs->HasField("PfxsdCbhj") && rs->HasField("KhNum"));
        // Both kinds in one list, told apart by their kind, each at its own price.
        rs = run("frmtj_PfLs_ZdsdZdspLlywls", criteria(ids.pen, 5, 0));
        QCOMPARE(column(rs, "PfLsNum"), (QStringList{"PW-1", "PR-1", "PW-2", "PW-1", "PR-2", "PW-4", "PW-5", "PR-1"}));
        QCOMPARE(column(rs, "BillType"), (QStringList{"批发销售单", "零售销售单", "批发销售单", "批发销售单", "零售销售单",
                                                      "批发销售单", "批发销售单", "零售销售单"}));
        QCOMPARE(column(rs, "PfLsMxDj"), (QStringList{"2", "6", "3", "2", "4.5", "5", "2", "3"}));
        QCOMPARE(column(rs, "KhName").at(6), QString());
        const char* f = "frmtj_PfLs_ZdsdZdspLlywls";
        QCOMPARE(total(f, rs, "txtSlhj"), 28.0);
        QCOMPARE(total(f, rs, "txtJehj"), 81.0);
        QCOMPARE(total(f, rs, "txtCbhj"), 28.0);
        QCOMPARE(total(f, rs, "txtLrhj"), 53.0);
        // Sorted by price, wholesale and retail prices in one column.
        rs = run(f, criteria(ids.pen, 3, 0));
        QCOMPARE(column(rs, "PfLsMxDj").first(), QStringLiteral("6"));
        QCOMPARE(column(rs, "PfLsMxDj").last(), QStringLiteral("2"));
        // The net purchases: the return listed first (kind descending), its quantity and
        // amount negated at its stored price; the receipt a second after the period and
        // the other item's line are not listed.
        rs = run("frmtj_Cgsj_ZdsdZdspLlywls", criteria(ids.pen, 0, 0));
        QCOMPARE(column(rs, "BillType"), (QStringList{"采购退货单", "采购进货单"}));
        QCOMPARE(column(rs, "BillNum"), (QStringList{"PB-1", "PC-1"}));
        QCOMPARE(column(rs, "Jhj"), (QStringList{"10", "10"}));
        QCOMPARE(column(rs, "Sl"), (QStringList{"-3", "10"}));
        QCOMPARE(column(rs, "Je"), (QStringList{"-30", "100"}));
        QCOMPARE(column(rs, "GysName"), (QStringList{"甲供应商", "甲供应商"}));
        QCOMPARE(total("frmtj_Cgsj_ZdsdZdspLlywls", rs, "txtSlhj"), 7.0);
        QCOMPARE(total("frmtj_Cgsj_ZdsdZdspLlywls", rs, "txtJehj"), 70.0);
        // The return alone, positive.
        rs = run("frmtj_Cgthd_ZdsdZdspLlywls", criteria(ids.pen));
        QCOMPARE(column(rs, "CgthdMxSl"), (QStringList{"3"}));
        QCOMPARE(column(rs, "CgthdNum"), (QStringList{"PB-1"}));
        // Bounds to the second: the lines on the first and last instant count.
        rs = run("frmtj_Lsxsd_ZdsdZdspLlywls", criteria(ids.pen, 0, 1));
        QCOMPARE(column(rs, "LsxsdNum"), (QStringList{"PR-1", "PR-1", "PR-2"}));
        rs = run("frmtj_Lsxsd_ZdsdZdspLlywls", criteria(ids.pen, 0, 1, kPeriodA.addSecs(-1), kPeriodB.addSecs(-1)));
        QCOMPARE(column(rs, "LsxsdNum"), (QStringList{"PR-3", "PR-1", "PR-1"}));
        // A supplier that is gone keeps its lines in the list and the totals.
        testsupport::Exec("update TCgjhd set CgjhdGysId = 9999 where CgjhdNum = 'PC-1'");
        rs = run("frmtj_Cgjhd_ZdsdZdspLlywls", criteria(ids.pen));
        QCOMPARE(column(rs, "CgjhdNum"), (QStringList{"PC-1"}));
        QCOMPARE(column(rs, "GysName"), (QStringList{""}));
        rs = run("frmtj_Cgsj_ZdsdZdspLlywls", criteria(ids.pen, 0, 0));
        QCOMPARE(total("frmtj_Cgsj_ZdsdZdspLlywls", rs, "txtJehj"), 70.0);
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // The statement carries the goods item as a whole number and the period as dates.
    void statementText()
    {
        const RptQuery q = BuildChosenGoodsQuery(def("frmtj_PfLs_ZdsdZdspAkhHz"), criteria(123456789012));
        QVERIFY(q.sql.contains(QStringLiteral("PfxsdMxSpId = 123456789012")));
        QVERIFY(q.sql.contains(QStringLiteral("LsxsdMxSpId = 123456789012")));
        QVERIFY(q.sql.contains(QStringLiteral("'2026-03-01 00:00:00'")));
        QVERIFY(q.sql.contains(QStringLiteral(" order by KhNum  ASC ")));
        QCOMPARE(q.showNote, QStringLiteral("所有行"));
    }

    // Names, captions and the print's parameter sets, without a window.
    // Each grouping master of the rows by master: its number and name columns with
    // their captions and sorts, and the grouping that names the report.
    void groupingMasters_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("tjKind");
        QTest::addColumn<QString>("caption");  // within 《》
        QTest::newRow("Ck") << "frmtj_Pfxsd_ZdsdZdspAckHz" << "Ck" << "仓库" << 1 << "批发销售单统计-指定时段指定商品按仓库汇总";
        QTest::newRow("Kh") << "frmtj_Lsxsd_ZdsdZdspAkhHz" << "Kh" << "客户" << 3 << "零售销售单统计-指定时段指定商品按客户汇总";
        QTest::newRow("Jsfs") << "frmtj_Pfxsd_ZdsdZdspAjsfsHz" << "Jsfs" << "结算方式" << 4
                              << "批发销售单统计-指定时段指定商品按结算方式汇总";
        QTest::newRow("Yhfs") << "frmtj_PfLs_ZdsdZdspAyhfsHz" << "Yhfs" << "运货方式" << 5 << "批发零售统计-指定时段指定商品按运货方式汇总";
        QTest::newRow("Ywy") << "frmtj_Lsxsd_ZdsdZdspAywyHz" << "Ywy" << "业务员" << 6 << "零售销售单统计-指定时段指定商品按业务员汇总";
        QTest::newRow("Zffs") << "frmtj_Lsxsd_ZdsdZdspAzffsHz" << "Zffs" << "支付方式" << 8
                              << "零售销售单统计-指定时段指定商品按支付方式汇总";
    }
    void groupingMasters()
    {
        QFETCH(QString, form);
        QFETCH(QString, stem);
        QFETCH(QString, word);
        QFETCH(int, tjKind);
        QFETCH(QString, caption);
        const ChosenGoodsDef& d = def(form.toLatin1().constData());
        QCOMPARE(d.master, stem);
        QCOMPARE(int(d.tjKind), tjKind);
        QCOMPARE(d.caption, "《" + caption + "》");
        QVERIFY(d.columns.size() > 2);
        QCOMPARE(d.columns[1].key + u'|' + d.columns[1].caption, stem + "Num|" + word + "编号");
        QCOMPARE(d.columns[2].key + u'|' + d.columns[2].caption, stem + "Name|" + word + "名称");
        QVERIFY(d.sorts.size() > 1);
        QCOMPARE(d.sorts[0].caption + u'|' + d.sorts[0].column, word + "编号|" + stem + "Num");
        QCOMPARE(d.sorts[1].caption + u'|' + d.sorts[1].column, word + "名称|" + stem + "Name");
    }

    void namesAndParaSets_data() { testsupport::AddEngineRows(); }
    void namesAndParaSets()
    {
        const ChosenFixtureIds ids = FillChosenFixture(testsupport::CurrentEngine());
        QCOMPARE(def("frmtj_Pfxsd_ZdsdZdspAkhHz").windowCaption, QStringLiteral("批发销售单统计-指定时段指定商品按客户汇总"));
        QCOMPARE(def("frmtj_Pfxsd_ZdsdZdspAywyHz").caption, QStringLiteral("《批发销售单统计-指定时段指定商品按业务员汇总》"));
        QCOMPARE(def("frmtj_Lsxsd_ZdsdZdspAzffsHz").caption, QStringLiteral("《零售销售单统计-指定时段指定商品按支付方式汇总》"));
        QCOMPARE(def("frmtj_PfLs_ZdsdZdspLlywls").caption, QStringLiteral("《批发零售统计-指定时段指定商品罗列业务历史》"));
        QCOMPARE(def("frmtj_Cgsj_ZdsdZdspLlywls").caption, QStringLiteral("《采购实进统计-指定时段指定商品罗列业务历史》"));
        for (const ChosenGoodsDef* d : ChosenGoodsDefs()) {
            const TjBuilder* b = FindTjBuilder(d->builder);
            QVERIFY2(b, qPrintable(d->formName));
            // Every row prints under its own form's name, with a default template of it.
            QCOMPARE(TjReportNameOf(*b, d->tjBill, d->tjKind, 0).name, d->formName);
            bool tpl = false;
            for (const DefTemplate& t : DefTemplates()) tpl = tpl || t.name == d->formName;
            QVERIFY2(tpl, qPrintable(d->formName));
            QCOMPARE(d->titleLabel, QStringLiteral("zzLabel4"));
        }
        {
            const ChosenGoodsDef& d = def("frmtj_Cgsj_ZdsdZdspLlywls");
            const ChosenGoodsCriteria c = criteria(ids.pen, 0, 0);
            const RptQuery q = BuildChosenGoodsQuery(d, c);
            const RecordsetPtr rs = RunRptQuery(q);
            const auto data = BuildTjPrintData(testsupport::Found(FindTjBuilder(d.builder), d.builder),
                                               ChosenPrintArgs(d, c, QStringLiteral("69012 钢笔"), q, rs, "单据类型", "由大到小"));
            QVERIFY(data);
            QCOMPARE(data->report.name, QStringLiteral("frmtj_Cgsj_ZdsdZdspLlywls"));
            QCOMPARE(para(data->para, "SpTmName").value.toString(), QStringLiteral("69012 钢笔"));
            QCOMPARE(para(data->para, "Slhj").value.toDouble(), 7.0);
            QCOMPARE(para(data->para, "Jehj").value.toDouble(), 70.0);
            QCOMPARE(para(data->para, "Jls").value.toDouble(), 2.0);
            QCOMPARE(para(data->para, "SortNote").value.toString(), QStringLiteral("单据类型"));
            QCOMPARE(para(data->para, "BeginTime").value.toDateTime(), kPeriodA);
            QVERIFY(!para(data->para, "Cbhj").found);
            QCOMPARE(column(data->mx, "Je"), (QStringList{"-30", "100"}));
        }
        {
            const ChosenGoodsDef& d = def("frmtj_Lsxsd_ZdsdZdspAkhHz");
            const ChosenGoodsCriteria c = criteria(ids.pen);
            const RptQuery q = BuildChosenGoodsQuery(d, c);
            const auto data = BuildTjPrintData(testsupport::Found(FindTjBuilder(d.builder), d.builder),
                                               ChosenPrintArgs(d, c, " 钢笔", q, RunRptQuery(q), "客户编号", "由小到大"));
            QVERIFY(data);
            QCOMPARE(data->report.name, QStringLiteral("frmtj_Lsxsd_ZdsdZdspAkhHz"));
            QCOMPARE(data->report.caption, QStringLiteral("零售销售单统计-指定时段指定商品按客户汇总"));
            QCOMPARE(para(data->para, "Slhj").value.toDouble(), 6.0);
            QCOMPARE(para(data->para, "Jehj").value.toDouble(), 30.0);
            QCOMPARE(para(data->para, "Cbhj").value.toDouble(), 6.0);
            QCOMPARE(para(data->para, "Lrhj").value.toDouble(), 24.0);
            QCOMPARE(para(data->para, "SpTmName").value.toString(), QStringLiteral(" 钢笔"));
        }
    }

    // The refusal without an item; reset keeps the item and zeroes the totals; a second
    // query runs on the same item; reopening blanks the row, and the blanked row refuses
    // and looks the item up again.
    // The goods row's columns as designed: key, header, width in twips, cell button
    // ("..." a button only, "|..." typing and a button), edit class and hidden.
    // Each summary of the chosen goods item by master and each history of its lines:
    // the grid (key, caption, width, alignment, shown; "*" where the design leaves the
    // width open), the sort list and the totals with the columns they sum, as designed.
    // The summaries' quantity width and the wholesale and retail histories' widths are
    // each form's own.
    void columnsSortsTotalsAsDesigned_data()
    {
        rptdesigned::AddColumns();
        struct Case {
            const char* form;
            const char* st;    // the stem of the summed lines
            const char* m;     // the master's stem
            const char* word;  // its words' stem ("客户": "客户编号", "客户名称")
            int slWidth;       // 0: left open
        };
        const Case cases[] = {
            {"frmtj_Pfxsd_ZdsdZdspAkhHz", "Pfxsd", "Kh", "客户", 0},       {"frmtj_Pfxsd_ZdsdZdspAywyHz", "Pfxsd", "Ywy", "业务员", 0},
            {"frmtj_Pfxsd_ZdsdZdspAyhfsHz", "Pfxsd", "Yhfs", "运货方式", 0}, {"frmtj_Pfxsd_ZdsdZdspAjsfsHz", "Pfxsd", "Jsfs", "结算方式", 0},
            {"frmtj_Pfxsd_ZdsdZdspAckHz", "Pfxsd", "Ck", "仓库", 0},       {"frmtj_PfLs_ZdsdZdspAkhHz", "PfLs", "Kh", "客户", 1680},
            {"frmtj_PfLs_ZdsdZdspAckHz", "PfLs", "Ck", "仓库", 1800},      {"frmtj_PfLs_ZdsdZdspAywyHz", "PfLs", "Ywy", "业务员", 1545},
            {"frmtj_PfLs_ZdsdZdspAyhfsHz", "PfLs", "Yhfs", "运货方式", 1620}, {"frmtj_Lsxsd_ZdsdZdspAckHz", "Lsxsd", "Ck", "仓库", 1740},
            {"frmtj_Lsxsd_ZdsdZdspAkhHz", "Lsxsd", "Kh", "客户", 1770},    {"frmtj_Lsxsd_ZdsdZdspAyhfsHz", "Lsxsd", "Yhfs", "运货方式", 1440},
            {"frmtj_Lsxsd_ZdsdZdspAywyHz", "Lsxsd", "Ywy", "业务员", 1560}, {"frmtj_Lsxsd_ZdsdZdspAzffsHz", "Lsxsd", "Zffs", "支付方式", 1440},
        };
        for (const Case& c : cases) {
            const QString st = QString::fromLatin1(c.st) + QStringLiteral("Mx"), m = QString::fromLatin1(c.m);
            const QString word = QString::fromUtf8(c.word);
            const bool open = c.slWidth == 0;  // the wholesale forms' widths
            auto w = [open](int width) { return open ? QStringLiteral("*") : QString::number(width); };
            QTest::newRow(c.form)
                << QString::fromLatin1(c.form)
                << QStringList{"Fix||" + w(300) + "|G|shown",
                               m + "Num|" + word + "编号|" + w(1665) + "|L|shown",
                               m + "Name|" + word + "名称|" + w(2865) + "|L|shown",
                               st + "SlSum|数量合计|" + w(c.slWidth) + "|G|shown",
                               st + "JeSum|金额合计|" + w(1875) + "|R|shown",
                               st + "CbSum|成本合计|" + w(1830) + "|R|shown",
                               st + "LrSum|利润合计|" + w(1785) + "|R|shown",
                               m + "Id|" + m + "Id|" + w(1170) + "|G|hidden",
                               "RowState|RowState|" + w(960) + "|G|hidden"}
                << QStringList{word + "编号", word + "名称", "数量合计", "金额合计", "成本合计", "利润合计"}
                << QStringList{"txtSlhj|数量合计|" + st + "SlSum", "txtJehj|金额合计|" + st + "JeSum",
                               "txtCbhj|成本合计|" + st + "CbSum", "txtLrhj|利润合计|" + st + "LrSum"};
        }

        // The sales histories: h the header stem, price the line's price column, and the
        // widths of customer, price, quantity, amount, cost and profit.
        struct Sales {
            const char* form;
            const char* h;
            const char* price;
            int kh, dj, sl, je, cb, lr;
        };
        for (const Sales& c : {Sales{"frmtj_Pfxsd_ZdsdZdspLlywls", "Pfxsd", "Pfj", 2010, 960, 960, 1260, 1125, 1080},
                               Sales{"frmtj_Lsxsd_ZdsdZdspLlywls", "Lsxsd", "Lsj", 2865, 1185, 1155, 1185, 1215, 1290}}) {
            const QString h = QString::fromLatin1(c.h), mx = h + QStringLiteral("Mx");
            auto n = [](int v) { return QString::number(v); };
            QTest::newRow(c.form) << QString::fromLatin1(c.form)
                                  << QStringList{"Fix||300|G|shown",
                                                 h + "Date|日期|960|L|shown",
                                                 h + "Num|单号|1665|L|shown",
                                                 "KhName|客户名称|" + n(c.kh) + "|L|shown",
                                                 mx + QLatin1String(c.price) + "|单价|" + n(c.dj) + "|G|shown",
                                                 mx + "Sl|数量|" + n(c.sl) + "|G|shown",
                                                 mx + "Je|金额|" + n(c.je) + "|R|shown",
                                                 mx + "Cb|成本|" + n(c.cb) + "|R|shown",
                                                 mx + "Lr|利润|" + n(c.lr) + "|R|shown",
                                                 h + "Id|" + h + "Id|1170|G|hidden",
                                                 "RowState|RowState|960|G|hidden"}
                                  << QStringList{"日期", "单号", "客户名称", "单价", "数量", "金额", "成本", "利润"}
                                  << QStringList{"txtSlhj|数量合计|" + mx + "Sl", "txtJehj|金额合计|" + mx + "Je",
                                                 "txtCbhj|成本合计|" + mx + "Cb", "txtLrhj|利润合计|" + mx + "Lr"};
        }
        QTest::newRow("frmtj_PfLs_ZdsdZdspLlywls")
            << QStringLiteral("frmtj_PfLs_ZdsdZdspLlywls")
            << QStringList{"Fix||300|G|shown",          "PfLsDate|日期|960|L|shown",     "BillType|单据类型|1500|L|shown",
                           "PfLsNum|单号|1665|L|shown", "KhName|客户名称|2865|L|shown",  "PfLsMxDj|单价|1155|G|shown",
                           "PfLsMxSl|数量|1050|G|shown", "PfLsMxJe|金额|1875|R|shown",   "PfLsMxCb|成本|1830|R|shown",
                           "PfLsMxLr|利润|1785|R|shown", "PfLsMxId|PfLsMxId|1170|G|hidden", "RowState|RowState|960|G|hidden"}
            << QStringList{"日期", "单号", "客户名称", "单价", "数量", "金额", "成本", "利润"}
            << QStringList{"txtSlhj|数量合计|PfLsMxSl", "txtJehj|金额合计|PfLsMxJe", "txtCbhj|成本合计|PfLsMxCb",
                           "txtLrhj|利润合计|PfLsMxLr"};

        // The purchase histories: receipts and returns of one kind, and both as one list.
        for (const char* x : {"Cgjhd", "Cgthd"}) {
            const QString h = QString::fromLatin1(x), mx = h + QStringLiteral("Mx");
            QTest::newRow(qPrintable(QStringLiteral("frmtj_%1_ZdsdZdspLlywls").arg(h)))
                << QStringLiteral("frmtj_%1_ZdsdZdspLlywls").arg(h)
                << QStringList{"Fix||300|G|shown",           h + "Date|日期|960|L|shown",   h + "Num|单号|1665|L|shown",
                               "GysName|供应商名称|2865|L|shown", mx + "Jhj|单价|1335|R|shown", mx + "Sl|数量|1335|R|shown",
                               mx + "Je|金额|1230|R|shown",   h + "Id|" + h + "Id|1170|G|hidden", mx + "Id|" + mx + "Id|1245|G|hidden",
                               "RowState|RowState|960|G|hidden"}
                << QStringList{"日期", "单号", "供应商名称", "单价", "数量", "金额"}
                << QStringList{"txtSlhj|数量合计|" + mx + "Sl", "txtJehj|金额合计|" + mx + "Je"};
        }
        QTest::newRow("frmtj_Cgsj_ZdsdZdspLlywls")
            << QStringLiteral("frmtj_Cgsj_ZdsdZdspLlywls")
            << QStringList{"Fix||300|G|shown",          "BillType|单据类型|1455|G|shown", "BillDate|日期|960|L|shown",
                           "BillNum|单号|1665|L|shown", "GysName|供应商名称|2865|L|shown", "Jhj|单价|1335|R|shown",
                           "Sl|数量|1335|R|shown",      "Je|金额|1230|R|shown",          "RowState|RowState|960|G|hidden"}
            << QStringList{"单据类型", "日期", "单号", "供应商名称", "单价", "数量", "金额"}
            << QStringList{"txtSlhj|数量合计|Sl", "txtJehj|金额合计|Je"};
    }
    void columnsSortsTotalsAsDesigned()
    {
        testsupport::SqliteOnly("the columns, lists and totals are the form's own; the sums are held on both engines");
        QFETCH(QString, form);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, sorts);
        QFETCH(QStringList, totals);
        FillChosenFixture(DbEngine::SQLite);
        auto f = readyForm<ChosenGoodsRptFrame>(form.toLatin1().constData());
        rptdesigned::Compare(*f, f->Def(), columns, sorts, totals);
    }

    void goodsRowAsDesigned()
    {
        testsupport::SqliteOnly("the columns are the frame's own; the figures are held on both engines above");
        FillChosenFixture(DbEngine::SQLite);
        auto f = readyForm<ChosenGoodsRptFrame>("frmtj_PfLs_ZdsdZdspAkhHz");
        const QStringList designed{"SpCode|类别码|1545|...|15|shown",   "SpPicture|图片|960|...|15|shown",
                                   "SpTm|条形码|1935||...|0|shown",     "SpNum|自编号|1050||...|0|shown",
                                   "SpName|名称|4485|...|15|shown",     "SpGgxh|规格型号|960||15|shown",
                                   "SpJldw|单位|585||15|shown",         "SpId|SpId|555||30|hidden",
                                   "RowState|RowState|960||30|hidden"};
        const VSFlexGrid* g = f->grdSp;
        QStringList columns;
        for (int c = 0; c < g->Cols(); ++c)
            columns << QStringLiteral("%1|%2|%3|%4|%5|%6")
                           .arg(g->ColKey(c), g->TextMatrix(0, c))
                           .arg(g->ColWidth(c))
                           .arg(g->ColComboList(c))
                           .arg(g->ColIndent(c))
                           .arg(g->ColHidden(c) ? QStringLiteral("hidden") : QStringLiteral("shown"));
        QCOMPARE(columns, designed);
    }

    void resetAndReopen_data() { testsupport::AddEngineRows(); }
    void resetAndReopen()
    {
        const ChosenFixtureIds ids = FillChosenFixture(testsupport::CurrentEngine());
        auto f = readyForm<ChosenGoodsRptFrame>("frmtj_PfLs_ZdsdZdspAkhHz");
        // Without a goods item: the refusal, exact, and nothing else changes.
        f->btnQry_Click();
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        const MsgBoxRecord box = MsgBoxResponder::Last();
        QCOMPARE(box.text, kRefusal);
        QCOMPARE(box.title, QStringLiteral("提示信息"));
        QCOMPARE(box.icon, int(vb::vbCritical));
        QVERIFY(!f->InResultState());
        QVERIFY(f->btnQry->isEnabled());
        QVERIFY(f->KeptSql().isEmpty());
        MsgBoxResponder::Clear();
        QVERIFY(f->InitRowById_grdSp(ids.pen, 1));
        f->btnQry_Click();
        QVERIFY(f->InResultState());
        QCOMPARE(f->txtJls->Value(), 3.0);
        QCOMPARE(f->TotalBox("txtJehj")->Value(), 77.0);
        QCOMPARE(f->TotalBox("txtSlhj")->Value(), 26.0);
        QVERIFY(!f->grdSp->isEnabled());  // locked with the criteria while the result shows
        f->btnReset_Click();
        QVERIFY(f->grdSp->isEnabled());
        for (const char* b : {"txtJls", "txtSlhj", "txtJehj", "txtCbhj", "txtLrhj"})
            QVERIFY2(f->TotalBox(b) && f->TotalBox(b)->Value() == 0, b);
        QCOMPARE(spCell(*f, "SpName"), QStringLiteral("钢笔"));
        QCOMPARE(f->grdView->Rows(), f->grdView->FixedRows());
        f->btnQry_Click();
        QCOMPARE(f->TotalBox("txtJehj")->Value(), 77.0);
        // Opened again: the row is blank, its picture gone, and the query refuses.
        f->Ready();
        QCOMPARE(spCell(*f, "SpId"), QStringLiteral("-1"));
        QCOMPARE(spCell(*f, "RowState"), QStringLiteral("4"));
        QCOMPARE(spCell(*f, "SpName"), QString());
        QCOMPARE(spCell(*f, "SpTm"), QString());
        QCOMPARE(spCell(*f, "SpPicture"), QStringLiteral("无图片"));
        QCOMPARE(f->cboSort->ListCount(), 6);
        QCOMPARE(f->cboOrder->ListCount(), 2);
        QVERIFY(!f->InResultState());
        MsgBoxResponder::Clear();
        f->btnQry_Click();
        QCOMPARE(MsgBoxResponder::Last().text, kRefusal);
        // Typing the same barcode again looks it up.
        type(*f, "SpTm", QStringLiteral("69012"));
        QCOMPARE(spCell(*f, "SpName"), QStringLiteral("钢笔"));
        QCOMPARE(long(conv::Val(spCell(*f, "SpId"))), ids.pen);
    }

    // A full barcode inside a longer one loads its own item; a part of two opens the
    // barcode picker; the barcode button opens it too.
    void barcode_data() { testsupport::AddEngineRows(); }
    void barcode()
    {
        const ChosenFixtureIds ids = FillChosenFixture(testsupport::CurrentEngine());
        QStringList shown;
        SetModalRunner([&](QDialog& d) {
            if (auto* p = qobject_cast<FindSpPicker*>(&d)) shown << d.objectName() + QStringLiteral(":") + p->txtWhere->Text();
            else shown << d.objectName();
            return int(QDialog::Rejected);
        });
        auto f = readyForm<ChosenGoodsRptFrame>("frmtj_Cgsj_ZdsdZdspLlywls");
        type(*f, "SpTm", QStringLiteral("6901"));
        QCOMPARE(spCell(*f, "SpName"), QStringLiteral("可乐"));
        QCOMPARE(long(conv::Val(spCell(*f, "SpId"))), ids.base.sp[1]);
        QVERIFY(shown.isEmpty());
        f->ClearGrdSp();
        type(*f, "SpTm", QStringLiteral("690"));
        QCOMPARE(shown, (QStringList{QStringLiteral("frmpop_FindSpByTm:690")}));
        QCOMPARE(spCell(*f, "RowState"), QStringLiteral("4"));
        shown.clear();
        emit f->grdSp->CellButtonClick(1, f->grdSp->ColIndex(QStringLiteral("SpTm")));
        QCOMPARE(shown, (QStringList{QStringLiteral("frmpop_FindSpByTm:")}));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // Without "SpCbj_Gl": cost and profit hidden with their totals and sort items, and
    // Null in the print, the rows and columns kept.
    void rights_data() { testsupport::AddEngineRows(); }
    void rights()
    {
        const ChosenFixtureIds ids = FillChosenFixture(testsupport::CurrentEngine());
        pdblCurrentCzyId = 2;  // an operator without roles
        ForgetCachedRights();
        auto f = readyForm<ChosenGoodsRptFrame>("frmtj_Pfxsd_ZdsdZdspLlywls");
        f->show();
        for (const char* key : {"PfxsdMxCb", "PfxsdMxLr"}) {
            const int c = f->grdView->ColIndex(key);
            QVERIFY(f->grdView->ColHidden(c));
            QCOMPARE(f->grdView->ColIndent(c), int(colclass::kPriceByRight));
        }
        QVERIFY(!f->TotalBox("txtCbhj")->isVisible());
        QVERIFY(!f->TotalBox("txtLrhj")->isVisible());
        QVERIFY(f->TotalBox("txtJehj")->isVisible());
        QCOMPARE(f->cboSort->ListCount(), 6);
        QCOMPARE(f->cboSort->findText(QStringLiteral("成本")), -1);
        // The kept sort is the row's by its own index: the last offered is "金额".
        f->cboSort->SetListIndex(5);
        QVERIFY(f->InitRowById_grdSp(ids.pen, 1));
        f->btnQry_Click();
        QVERIFY(f->KeptSql().contains(QStringLiteral("order by PfxsdMxJe ")));
        auto data = BuildTjPrintData(testsupport::Found(FindTjBuilder(f->Row().builder), f->Row().builder), f->PrintArgs());
        QVERIFY(data);
        for (const char* p : {"Cbhj", "CbhjCnMoney", "Lrhj", "LrhjCnMoney"}) {
            const ParaValue v = para(data->para, p);
            QVERIFY2(v.found && v.value.isNull(), p);
        }
        QCOMPARE(para(data->para, "Jehj").value.toDouble(), 51.0);
        QCOMPARE(data->mx->RecordCount(), 5);
        for (data->mx->MoveFirst(); !data->mx->IsEOF(); data->mx->MoveNext()) {
            for (const char* c : {"PfxsdMxCb", "PfxsdMxLr", "PfxsdMxCbj", "PfxsdCbhj", "PfxsdLrhj", "PfxsdZlr"})
                QVERIFY2(data->mx->HasField(c) && data->mx->Fields(c).Value().isNull(), c);
            QVERIFY(data->mx->Fields("PfxsdMxJe").Dbl() > 0);
        }
        pdblCurrentCzyId = 1;
        ForgetCachedRights();
    }

    // The print hands over the rows shown, in their order, even after a later save.
    void printsShownRows()
    {
        testsupport::SqliteOnly("the hand-over of the shown rows is the same on both engines");
        const ChosenFixtureIds ids = FillChosenFixture(DbEngine::SQLite);
        auto f = readyForm<ChosenGoodsRptFrame>("frmtj_Lsxsd_ZdsdZdspAkhHz");
        QVERIFY(f->InitRowById_grdSp(ids.pen, 1));
        f->btnQry_Click();
        testsupport::Exec("update TLsxsdMx set LsxsdMxJe = 1000 where LsxsdMxSpId = ?", {qlonglong(ids.pen)});
        const TjPrintArgs a = f->PrintArgs();
        QCOMPARE(a.dblJehj, 30.0);
        auto data = BuildTjPrintData(testsupport::Found(FindTjBuilder(f->Row().builder), f->Row().builder), a);
        QVERIFY(data);
        QCOMPARE(column(data->mx, "LsxsdMxJeSum"), column(f->ShownResult(), "LsxsdMxJeSum"));
        QCOMPARE(column(data->mx, "KhNum"), (QStringList{"K03", "K01"}));
    }

    // A preview goes through the default template of the row's name.
    void previewThroughTemplate()
    {
        testsupport::SqliteOnly("the preview hand-over is the same on both engines");
        const ChosenFixtureIds ids = FillChosenFixture(DbEngine::SQLite);
        WriteDefaultTemplates(m_pf->Path());
        QStringList shown;
        SetModalRunner([&](QDialog& dlg) {
            if (auto* p = qobject_cast<frmyw_Bill_Print*>(&dlg))
                shown << p->mstrReportName + "|" + p->mstrCaption + "|" + QFileInfo(p->DefRptFile()).fileName() +
                             (p->HasDefRpt() ? "" : " (no default)");
            return int(QDialog::Rejected);
        });
        auto f = readyForm<ChosenGoodsRptFrame>("frmtj_PfLs_ZdsdZdspAkhHz");
        QVERIFY(f->InitRowById_grdSp(ids.pen, 1));
        f->btnQry_Click();
        f->btnPreview_Click();
        auto g = readyForm<ChosenGoodsRptFrame>("frmtj_Cgthd_ZdsdZdspLlywls");
        QVERIFY(g->InitRowById_grdSp(ids.pen, 1));
        g->btnQry_Click();
        g->btnPreview_Click();
        QCOMPARE(shown, (QStringList{"frmtj_PfLs_ZdsdZdspAkhHz|批发零售统计-指定时段指定商品按客户汇总|frmtj_PfLs_ZdsdZdspAkhHz.xml",
                                     "frmtj_Cgthd_ZdsdZdspLlywls|采购退货单统计-指定时段指定商品罗列业务历史|"
                                     "frmtj_Cgthd_ZdsdZdspLlywls.xml"}));
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(MsgBoxResponder::Last().text));
    }

    // The goods row's layout and the result grid's are kept apart under the form's name,
    // and both come back when the form is opened again.
    void layoutsKept()
    {
        testsupport::SqliteOnly("the layouts live in the configuration store");
        testsupport::UseMainDatabase(DbEngine::SQLite);
        testsupport::CreateCfgStore();
        {
            auto f = readyForm<ChosenGoodsRptFrame>("frmtj_Cgjhd_ZdsdZdspLlywls");
            f->grdSp->SetColWidth(f->grdSp->ColIndex(QStringLiteral("SpName")), 2400);
            f->grdView->SetColWidth(f->grdView->ColIndex(QStringLiteral("GysName")), 1500);
            f->close();
        }
        auto f = readyForm<ChosenGoodsRptFrame>("frmtj_Cgjhd_ZdsdZdspLlywls");
        QCOMPARE(f->grdSp->ColWidth(f->grdSp->ColIndex(QStringLiteral("SpName"))), 2400);
        QCOMPARE(f->grdView->ColWidth(f->grdView->ColIndex(QStringLiteral("GysName"))), 1500);
        // The other form of the family keeps its own.
        auto g = readyForm<ChosenGoodsRptFrame>("frmtj_Cgthd_ZdsdZdspLlywls");
        QVERIFY(g->grdSp->ColWidth(g->grdSp->ColIndex(QStringLiteral("SpName"))) != 2400);
    }

    // Every tree leaf of the family opens its form, readied, with a blank goods row.
    void treeLeaves()
    {
        testsupport::SqliteOnly("the opener is the same on both engines");
        FillChosenFixture(DbEngine::SQLite);
        auto frame = std::make_unique<frmxt_MDI>();
        frame->show();
        TreeView tree;
        LoadRptTree(tree);
        QSet<QString> reached;
        for (const RptCatalogueRow& r : RptCatalogue()) {
            if (r.folder) continue;
            const ChosenGoodsDef* d = FindChosenGoodsDef(r.formName);
            if (!d) continue;
            tree.SetSelectedItem(tree.Nodes().Item(r.key));
            OpenSelectedRpt(tree);
            ChosenGoodsRptFrame* open = nullptr;
            for (QMdiSubWindow* s : frame->MdiArea()->subWindowList())
                if (s->widget()->objectName() == d->formName) open = dynamic_cast<ChosenGoodsRptFrame*>(s->widget());
            QVERIFY2(open, qPrintable(r.key));
            QCOMPARE(open->windowTitle(), d->windowCaption.isEmpty() ? d->caption : d->windowCaption);
            QCOMPARE(spCell(*open, "RowState"), QStringLiteral("4"));
            QCOMPARE(open->cboSort->ListCount(), int(d->sorts.size()));
            reached << d->formName;
        }
        // Every row with a place in the tree was reached through it.
        for (const ChosenGoodsDef* d : ChosenGoodsDefs())
            QVERIFY2(d->tree.empty() || reached.contains(d->formName),
                     qPrintable(QStringLiteral("chosen-goods row \"") + d->formName +
                                QStringLiteral("\" has places in its row (tree) but no leaf of the report tree opened it: see "
                                               "tst_reportcatalogue for the folder its place names")));
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(MsgBoxResponder::Last().text));
    }

    // Renders: a summary by master, the pooled sales history, the net purchase history.
    void renders()
    {
        testsupport::SqliteOnly("renders look the same on both engines");
        const ChosenFixtureIds ids = FillChosenFixture(DbEngine::SQLite);
        auto shoot = [](QWidget& w, const char* file) {
            w.resize(1100, 600);
            w.show();
            QCoreApplication::processEvents();
            QVERIFY(w.grab().save(outDir() + file));
        };
        {
            auto f = readyForm<ChosenGoodsRptFrame>("frmtj_PfLs_ZdsdZdspAkhHz");
            QVERIFY(f->InitRowById_grdSp(ids.pen, 1));
            f->btnQry_Click();
            shoot(*f, "chosen_bymaster.png");
        }
        {
            auto f = readyForm<ChosenGoodsRptFrame>("frmtj_PfLs_ZdsdZdspLlywls");
            QVERIFY(f->InitRowById_grdSp(ids.pen, 1));
            f->btnQry_Click();
            shoot(*f, "chosen_pfls_history.png");
        }
        {
            auto f = readyForm<ChosenGoodsRptFrame>("frmtj_Cgsj_ZdsdZdspLlywls");
            QVERIFY(f->InitRowById_grdSp(ids.pen, 1));
            f->btnQry_Click();
            shoot(*f, "chosen_net_purchases.png");
        }
    }
};

TVRN_TEST_MAIN(TestChosenGoods)
#include "tst_chosen.moc"
