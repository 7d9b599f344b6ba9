// The net-sales, returns, commission and condition-list purchase reports: every shape
// by hand-checked sums on a small fixture (bounds to the second, missing sides as 0,
// averages over a quantity of 0, sub-trees by their links, each line counted once in
// the category totals, the salesman's rates), the notes and descriptions, the
// refusals, the parameter sets, the forms (Ready twice, reset rules, a cleared filter,
// the goods row, a failed query), the tree nodes through the opener, and renders.
#include "netsalesfixture.h"
#include "found.h"
#include "rptdesigned.h"
#include "data/roundnum.h"
#include "grids/gridfw.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "master/frmyw_Ywy.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "reports/condlist/condlist.h"
#include "reports/engine/rptchosen.h"
#include "reports/engine/rptgoodsrow.h"
#include "reports/netsales/netsalesforms.h"
#include "printing/deftemplates.h"
#include "printing/printform/frmyw_Bill_Print.h"
#include <QFileInfo>
#include "rules/chinese.h"
#include "shell/frmxt_MDI.h"
#include "shell/reportcatalogue.h"
#include "shell/reportopener.h"
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

using namespace nsfx;

namespace {

// The row of the net-sales table for a form name. The two defaulted arguments are evaluated where
// row() is called, so Found is handed the place in the test that asked for the name and not this
// helper.
const NetSalesDef& row(const char* form, const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    return testsupport::Found(FindNetSalesDef(QString::fromLatin1(form)), QString::fromLatin1(form), file, line);
}
// The same lookup for the condition-list family, again passing the caller's place on.
const CondListDef& clRow(const char* form, const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    return testsupport::Found(FindCondListDef(QString::fromLatin1(form)), QString::fromLatin1(form), file, line);
}

// Criteria for the whole of month m with no row limit, sorted by the first entry of the sort list.
// The tests start from this and change just the fields they are about: picks, a goods item, a
// salesman, a row limit or another sort.
NetSalesCriteria month(int m)
{
    NetSalesCriteria c;
    c.dateA = First(m);
    c.dateB = Last(m);
    c.ls.allRows = true;
    c.ls.sortIndex = 0;
    c.ls.orderIndex = 1;  // ASC
    return c;
}

// A figure as text, rounded first so that floating-point noise from sums and divisions does not
// reach the comparison. A null converts to 0 here, so a null and a 0 both come out as "0".
QString num(const QVariant& v) { return conv::NumText(RoundNum(v.toDouble())); }

// The result as lines of its fields' values, joined by "/".
QStringList lines(const RecordsetPtr& rs, const QStringList& fields)
{
    QStringList out;
    // A null recordset and one without rows both give an empty list. The check has to come before
    // MoveFirst; tests that expect rows verify the recordset itself first, so that a failed
    // statement shows its SQL.
    if (!rs || rs->RecordCount() == 0) return out;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        QStringList v;
        for (const QString& f : fields) {
            // These fields are compared as text, the others go through num(). The codes need it:
            // "0101" as a number would read "101". A text field missing from this set would be
            // converted to a number too, so a new one has to be added here.
            static const QSet<QString> texts = {"SpTm", "SpCode", "SpName", "KhNum", "KhName", "SplbCode", "SplbName", "LsxsdNum"};
            const QVariant x = rs->Fields(f).Value();
            v << (texts.contains(f) ? x.toString() : num(x));
        }
        out << v.join(u'/');
    }
    return out;
}

// The field names for lines(): the barcode, then amount, quantity and average of the sales, the
// returns and the net figures. For "Pf" the list starts SpTm, PfxsJeSum, PfxsSlSum, PfxsPjdj,
// PfthJeSum, so a result line reads in three groups of three after the barcode.
QStringList measures(const QString& m)
{
    QStringList f{QStringLiteral("SpTm")};
    for (const char* part : {"xs", "th", "sx"})
        for (const char* k : {"JeSum", "SlSum", "Pjdj"}) f << m + QString::fromLatin1(part) + QString::fromLatin1(k);
    return f;
}

// The totals as text, in the order the report's definition lists them. They are summed over the
// recordset passed in, so under a row limit they cover the rows kept and not the whole result.
QStringList totals(const ReportDef& d, const RecordsetPtr& rs)
{
    QStringList out;
    for (double v : SumRptTotals(d, *rs)) out << conv::NumText(v);
    return out;
}

// One picked master entry. The values go in by position; the word and the name are what the
// condition note quotes, as in 仓库 等于 “二号库”.
RptMasterPick pickOf(const char* stem, const char* word, long id, const char* name)
{
    return {QString::fromLatin1(stem), QString::fromUtf8(word), id, QString::fromUtf8(name)};
}

// An "equals this id" condition. It serves any item that is chosen by id, not just suppliers: the
// editor test uses it for 结算方式 as well. The caption is the text the description quotes, while the
// id is the value compared.
Condition gysIs(const QString& item, long id, const QString& caption)
{
    Condition c;
    c.itemName = item;
    c.logic = ConditionLogic::Equal;
    c.bigintValue = id;
    c.valueCaption = caption;
    return c;
}

// A "from this moment on" condition; the bound itself is included. The caption is spelled out to
// the second because the report's description quotes it as it stands, for example
// 2024年03月01日00时00分00秒.
Condition dateFrom(const QString& item, const QDateTime& d)
{
    Condition c;
    c.itemName = item;
    c.logic = ConditionLogic::GreaterEqual;
    c.type = ConditionDataType::DateTime;
    c.datetimeValue = d;
    c.valueCaption = d.toString(QStringLiteral("yyyy年MM月dd日HH时mm分ss秒"));
    return c;
}

// The texts of one grid column from top to bottom. Rows() counts the heading rows too, so the loop
// starts at FixedRows(); a grid without data gives an empty list.
QStringList gridColumn(const VSFlexGrid& g, const QString& key)
{
    QStringList out;
    const int c = g.ColIndex(key);
    for (int r = g.FixedRows(); r < g.Rows(); ++r) out << g.TextMatrix(r, c);
    return out;
}

// The folder for the rendered pictures, beside the test program. mkpath also succeeds when the
// folder is already there, and the result ends in a slash so that a file name can be appended
// directly.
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
    // The cast gives null for a form of another class as well as for no form at all. The helper
    // returns a value, so QVERIFY, which leaves a function with a bare return, cannot be used in
    // it; qFatal ends the run instead.
    std::unique_ptr<F> f(dynamic_cast<F*>(formregistry::Create(QString::fromLatin1(form))));
    if (!f) qFatal("%s is not registered as that form", form);
    return f;
}

// A form made, readied and set to the whole of month m without a row limit. The dates and the
// filter choice go in after Ready(), and tests that call Ready() a second time enter them again
// before they query.
template <class F>
std::unique_ptr<F> readyForm(const char* form, int m)
{
    auto f = madeForm<F>(form);
    f->Ready();
    f->dtpDateA->SetValue(First(m));
    f->dtpDateB->SetValue(Last(m));
    f->optFilter_0->click();
    return f;
}

// Picks an entry the way a user would. Qt emits activated for a user's choice but not for an index
// set from code, so it is emitted here by hand; without it, code listening for the pick would not
// run. A text that is not in the list fails the check, which leaves this helper but not the
// calling test.
void pickText(ComboBox& c, const QString& text)
{
    const int i = c.findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    c.SetListIndex(i);
    emit c.activated(i);
}

QVariant para(const RecordsetPtr& rs, const QString& name, bool* found = nullptr)
{
    if (found) *found = false;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        if (rs->Fields("ParaName").Str().compare(name, Qt::CaseInsensitive) != 0) continue;
        if (found) *found = true;
        const int type = int(rs->Fields("ParaDataType").Lng());
        // Each parameter row has one value column per kind, and the row's type tells which one
        // holds the value: 5 the double, 202 the string, anything else the date.
        const char* column = type == 5 ? "ParaDoubleValue" : type == 202 ? "ParaStringValue" : "ParaDatetimeValue";
        return rs->Fields(column).Value();
    }
    return {};
}

// The names of the parameters after the company's, in order.
QStringList paraNames(const RecordsetPtr& rs)
{
    QStringList out;
    bool head = false;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const QString n = rs->Fields("ParaName").Str();
        // The flag is set before it is tested, so "Jls" itself is the first name collected.
        // Without a "Jls" row the list stays empty and the caller's comparison fails.
        if (n == QLatin1String("Jls")) head = true;
        if (head) out << n;
    }
    return out;
}

} // namespace

// Qt Test runs each slot once per row of its _data function, with init() and cleanup() around each
// run. The slots fed by AddEngineRows run against the engine of the current row and refill the
// fixture themselves, so they may change or drop tables; the remaining ones check what does not
// depend on the engine and stay with SQLite.
class TestNetSales : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_pf;

private slots:
    void init()
    {
        // The recorded message boxes outlive a test, and several tests check the last message or
        // that there was none, so the record starts empty each time.
        MsgBoxResponder::Clear();
        m_pf = std::make_unique<testsupport::ProgramFolder>();
    }
    void cleanup()
    {
        // The modal runners installed by the tests capture local variables by reference. Those are
        // gone once the test function has returned, so the runner is taken off here, which also
        // covers a test that left early on a failed check.
        SetModalRunner({});
        m_pf.reset();
    }

    // Each net-sales, commission and condition-list form's grid (key, caption, width, alignment, shown;
    // "*" where the design leaves a figure open), its sort list and its totals with the
    // columns they sum, as designed: a slip in a row passes every sum below.
    void columnsSortsTotalsAsDesigned_data()
    {
        // Declares the data columns, which Qt Test needs before the first newRow. Each row below
        // then streams its values in the order form, columns, sorts, totals.
        rptdesigned::AddColumns();
        const QStringList goods{"Fix||300|G|shown",         "SpCode|类别码|1005|L|shown", "SpPicture|图片|960|G|shown",
                                "SpTm|条形码|1620|L|shown", "SpNum|自编号|1320|L|shown",  "SpName|名称|2535|L|shown",
                                "SpJldw|单位|1020|R|shown"};
        // These five entries come before the measures in the goods lists, which fixes the sort
        // indexes used elsewhere: index 11 is 5 + 6, the seventh measure, 实销金额. With the nine
        // measures the list has 14 entries.
        const QStringList goodsSorts{"商品类别码", "商品自编号", "商品条码", "商品名称", "单位"};
        // The nine measures of a net-sales row: w the kind's word ("批发"), x, t and n
        // the stems of its sales, returns and net figures, last the last one's width.
        auto measures = [](const QString& w, const QString& x, const QString& t, const QString& n, int last) {
            // Column descriptions here, not field names as in the file-level helper of the same
            // name, which this lambda hides within the function. The net average's key is written
            // PjDj, the other two Pjdj.
            return QStringList{x + "JeSum|" + w + "销售金额|1365|R|shown", x + "SlSum|" + w + "销售数量|1350|R|shown",
                               x + "Pjdj|" + w + "销售均价|1335|R|shown",  t + "JeSum|" + w + "退货金额|1335|R|shown",
                               t + "SlSum|" + w + "退货数量|1365|R|shown", t + "Pjdj|" + w + "退货均价|1350|R|shown",
                               n + "JeSum|" + w + "实销金额|1350|R|shown", n + "SlSum|" + w + "实销数量|1350|R|shown",
                               n + "PjDj|" + w + "实销均价|" + QString::number(last) + "|R|shown"};
        };
        auto measureSorts = [](const QString& w) {
            QStringList out;
            for (const char* m : {"销售金额", "销售数量", "销售均价", "退货金额", "退货数量", "退货均价", "实销金额", "实销数量", "实销均价"})
                out << w + QString::fromUtf8(m);
            return out;
        };
        // One description per total box: box name, caption and the column it sums, such as
        // txtPfxsJehj|批发销售金额合计|PfxsJeSum. Amounts and quantities are totalled for each of the
        // three groups; the averages have no total, since a sum of averages means nothing.
        auto measureTotals = [](const QString& w, const QString& x, const QString& t, const QString& n) {
            QStringList out;
            for (const auto& [stem, word] : {std::pair{x, QStringLiteral("销售")}, std::pair{t, QStringLiteral("退货")},
                                             std::pair{n, QStringLiteral("实销")}})
                out << "txt" + stem + "Jehj|" + w + word + "金额合计|" + stem + "JeSum"
                    << "txt" + stem + "Slhj|" + w + word + "数量合计|" + stem + "SlSum";
            return out;
        };
        // Hidden columns still belong to the design: they are listed with their keys and widths
        // and compared like the visible ones.
        const QStringList idState{"SpId|SpId|1170|G|hidden", "RowState|RowState|960|G|hidden"};
        QTest::newRow("批发实销-按商品") << "frmtj_Pfsx_AspHz" << goods + measures("批发", "Pfxs", "Pfth", "Pfsx", 1515) + idState
                                         << goodsSorts + measureSorts("批发") << measureTotals("批发", "Pfxs", "Pfth", "Pfsx");
        QTest::newRow("零售实销-按商品") << "frmtj_Lssx_AspHz" << goods + measures("零售", "Lsxs", "Lsth", "Lssx", 1440) + idState
                                         << goodsSorts + measureSorts("零售") << measureTotals("零售", "Lsxs", "Lsth", "Lssx");
        QTest::newRow("批发实销-按商品类别")
            << "frmtj_Pfsx_AsplbHz"
            << QStringList{"Fix||300|*|shown", "SplbCode|商品类别编码|1755|L|shown", "SplbName|商品类别名称|2535|L|shown"} +
                   measures("批发", "Pfxs", "Pfth", "Pfsx", 1515) +
                   QStringList{"SplbId|SplbId|1170|*|hidden", "RowState|RowState|960|*|hidden"}
            << QStringList{"商品类别编码", "商品类别名称"} + measureSorts("批发") << measureTotals("批发", "Pfxs", "Pfth", "Pfsx");

        // By customer: the widths and the number columns' alignment are left open.
        const QStringList byKh{"Fix||*|*|shown",          "KhNum|客户编号|*|*|shown",  "KhName|客户名称|*|*|shown",
                               "XsSl|销售数量|*|*|shown", "XsJe|销售金额|*|*|shown",   "ThSl|退货数量|*|*|shown",
                               "ThJe|退货金额|*|*|shown", "SxSl|实销数量|*|*|shown",   "SxJe|实销金额|*|*|shown",
                               "KhId|KhId|*|*|hidden",    "RowState|RowState|*|*|hidden"};
        const QStringList byKhSorts{"客户编号", "客户名称", "销售数量", "销售金额", "退货数量", "退货金额", "实销数量", "实销金额"};
        const QStringList byKhTotals{"txtXsSlhj|销售数量合计|XsSl", "txtXsJehj|销售金额合计|XsJe", "txtThSlhj|退货数量合计|ThSl",
                                     "txtThJehj|退货金额合计|ThJe", "txtSxSlhj|实销数量合计|SxSl", "txtSxJehj|实销金额合计|SxJe"};
        QTest::newRow("批发实销-按客户") << "frmtj_Pfsx_AkhHz" << byKh << byKhSorts << byKhTotals;
        QTest::newRow("零售实销-按客户") << "frmtj_Lssx_AkhHz" << byKh << byKhSorts << byKhTotals;
        QTest::newRow("批发退货-按客户")
            << "frmtj_Pfthd_AkhHz"
            << QStringList{"Fix||300|*|shown",           "KhNum|客户编号|1665|*|shown", "KhName|客户名称|2865|*|shown",
                           "SlSum|数量合计|1845|*|shown", "JeSum|金额合计|1875|R|shown", "KhId|KhId|1170|*|hidden",
                           "RowState|RowState|960|*|hidden"}
            << QStringList{"客户编号", "客户名称", "数量合计", "金额合计"}
            << QStringList{"txtSlhj|数量合计|SlSum", "txtJehj|金额合计|JeSum"};

        // The salesmen's commission: widths left open.
        QStringList tcGoods;
        // Keeps the key and caption and opens the rest: "SpCode|类别码|1005|L|shown" becomes
        // "SpCode|类别码|*|*|shown".
        for (const QString& c : goods) tcGoods << c.section(u'|', 0, 1) + QStringLiteral("|*|*|shown");
        // Shared by both commission forms. The summed column stays open for quantity and amount
        // because the two forms name those fields differently (LsxsdMxSlSum by goods, LsxsdMxSl by
        // line); the commission is Bonus in both.
        const QStringList commission{"txtSlhj|数量合计|*", "txtJehj|金额合计|*", "txtTchj|提成合计|Bonus"};
        QTest::newRow("提成-按商品")
            << "frmtj_Lsxsd_YwyTc_ASpHz"
            << tcGoods + QStringList{"LsxsdMxSlSum|数量合计|*|R|shown", "LsxsdMxJeSum|金额合计|*|R|shown",
                                     "YwySpBonusRateBonusRate|提成比例|*|R|shown", "Bonus|提成金额|*|R|shown",
                                     "SpId|SpId|*|*|hidden", "RowState|RowState|*|*|hidden"}
            << goodsSorts + QStringList{"金额合计", "数量合计", "提成比例", "提成金额"} << commission;
        QStringList mxGoods{"Fix||*|*|shown", "LsxsdNum|单号|*|*|shown", "LsxsdDate|日期|*|*|shown"};
        // mid(1) leaves out the "Fix" column, which already stands at the front of this list,
        // ahead of the document number and date.
        for (const QString& c : goods.mid(1)) mxGoods << c.section(u'|', 0, 1) + QStringLiteral("|*|*|shown");
        QTest::newRow("提成-明细")
            << "frmtj_Lsxsd_YwyTc_SpTcMx"
            << mxGoods + QStringList{"LsxsdMxLsj|单价|*|R|shown", "LsxsdMxSl|数量|*|R|shown", "LsxsdMxJe|金额|*|R|shown",
                                     "YwySpBonusRateBonusRate|提成比例|*|*|shown", "Bonus|提成金额|*|*|shown",
                                     "SpId|SpId|*|*|hidden", "LsxsdMxId|LsxsdMxId|*|*|hidden", "RowState|RowState|*|*|hidden"}
            << QStringList{"单号", "日期", "类别码", "条形码", "自编号", "品名", "规格型号", "计量单位", "单价", "数量", "金额",
                           "提成比例", "提成金额"}
            << commission;

        // The purchase summaries by goods under a condition list.
        const QStringList condGoods{"Fix||300|G|shown",         "SpCode|类别码|1005|L|shown", "SpPicture|图片|960|G|shown",
                                    "SpTm|条形码|1620|L|shown", "SpNum|自编号|1320|L|shown",  "SpName|名称|2535|L|shown",
                                    "SpJldw|单位|1020|L|shown"};
        // The three forms differ just in the names of their amount, quantity and average fields,
        // so one loop describes them all. Their goods columns match the net-sales ones except for
        // the alignment of the unit.
        for (const auto& c : {std::array<const char*, 4>{"frmtj_Cgjhd_AspHz", "CgjhdMxJeSum", "CgjhdMxSlSum", "Pjjhj"},
                              std::array<const char*, 4>{"frmtj_Cgthd_AspHz", "CgthdMxJeSum", "CgthdMxSlSum", "PjDj"},
                              std::array<const char*, 4>{"frmtj_Cgsj_AspHz", "JeSum", "SlSum", "PjDj"}}) {
            const QString je = QString::fromLatin1(c[1]), sl = QString::fromLatin1(c[2]), pj = QString::fromLatin1(c[3]);
            QTest::newRow(c[0]) << QString::fromLatin1(c[0])
                                << condGoods + QStringList{je + "|金额合计|960|R|shown", sl + "|数量合计|960|R|shown",
                                                           pj + "|平均单价|900|R|shown", "SpId|SpId|1170|G|hidden",
                                                           "RowState|RowState|960|G|hidden"}
                                << goodsSorts + QStringList{"金额合计", "数量合计", "平均单价"}
                                << QStringList{"txtJehj|金额合计|" + je};
        }
    }
    void columnsSortsTotalsAsDesigned()
    {
        testsupport::SqliteOnly("the columns, lists and totals are the form's own; the sums are held on both engines");
        QFETCH(QString, form);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, sorts);
        QFETCH(QStringList, totals);
        Fill(DbEngine::SQLite);
        // Both families derive from RptFrame, so the test makes and compares each form through the
        // base class and needs no case per family.
        auto f = madeForm<RptFrame>(form.toLatin1().constData());
        f->Ready();
        rptdesigned::Compare(*f, f->Def(), columns, sorts, totals);
    }

    // Sales against returns per goods: sold only, returned only, returned as many as
    // sold; the bounds to the second; averages over a quantity of 0 are 0.
    void byGoods_data() { testsupport::AddEngineRows(); }
    void byGoods()
    {
        const Ids m = Fill(testsupport::CurrentEngine());
        const NetSalesDef& pf = row("frmtj_Pfsx_AspHz");
        RptQuery q = BuildNetSalesQuery(pf, month(3));
        RecordsetPtr rs = RunRptQuery(q);
        QVERIFY2(rs, qPrintable(q.sql));
        // Each line is the barcode, then sales, returns and net as amount/quantity/average. 6901
        // sold 10 for 100 and got back 4 for 40, net 6 for 60. 6902 was returned but not sold, so
        // its sales side is 0 and its net is -30 over -2, average 15. 6903 has a net quantity of 5
        // - 5 = 0, and its net average is 0 although 10 in money remains.
        QCOMPARE(lines(rs, measures("Pf")), (QStringList{"6901/100/10/10/40/4/10/60/6/10", "6902/0/0/0/30/2/15/-30/-2/15",
                                                         "6903/50/5/10/40/5/8/10/0/0"}));
        // Amount before quantity for sales, returns and net: 100 + 0 + 50 = 150, 40 + 30 + 40 =
        // 110, and 60 - 30 + 10 = 40.
        QCOMPARE(totals(pf, rs), (QStringList{"150", "15", "110", "11", "40", "4"}));
        QCOMPARE(q.condNote, QStringLiteral("无。"));
        QCOMPARE(q.showNote, QStringLiteral("所有行"));
        QVERIFY(rs->HasField("SpGgxh") && rs->HasField("SpId"));  // every goods column
        // The retail twin reads the retail documents only.
        const NetSalesDef& ls = row("frmtj_Lssx_AspHz");
        // The goods that appear in the wholesale result but have no retail document in March are
        // left out here, not shown as rows of zeros.
        QCOMPARE(lines(RunRptQuery(BuildNetSalesQuery(ls, month(3))), measures("Ls")),
                 QStringList{"6901/10/1/10/0/0/0/10/1/10"});
        // A picked warehouse and salesman narrow both sides, in the row's order.
        NetSalesCriteria c = month(3);
        // Were just one side narrowed, the other would still bring in rows; the empty result needs
        // the picks to hold for both sales and returns. The note has one piece per pick, each
        // closed by a semicolon.
        c.picks = {pickOf("Ck", "仓库", m.ck2, "二号库"), pickOf("Ywy", "业务员", m.ywyZ, "张三")};
        q = BuildNetSalesQuery(pf, c);
        QCOMPARE(lines(RunRptQuery(q), measures("Pf")), QStringList{});
        QCOMPARE(q.condNote, QStringLiteral("仓库 等于 “二号库”；业务员 等于 “张三”；"));
        // The first N after the sort: the largest net amount first.
        c = month(3);
        // The limit has to cut after the sort. 6901 has the largest net amount (60 against 10 and
        // -30), so it is the one row left.
        c.ls.allRows = false;
        c.ls.topRows = 1;
        c.ls.sortIndex = 11;  // 批发实销金额
        c.ls.orderIndex = 0;
        q = BuildNetSalesQuery(pf, c);
        rs = RunRptQuery(q);
        QCOMPARE(lines(rs, {"SpTm"}), QStringList{"6901"});
        QCOMPARE(q.showNote, QStringLiteral("前1行"));
        // The totals are those of the one row kept: 100 of sales here against 150 for all rows.
        QCOMPARE(totals(pf, rs), (QStringList{"100", "10", "40", "4", "60", "6"}));
    }

    // Per customer: the document totals, or one goods item's lines; both notes.
    void byCustomer_data() { testsupport::AddEngineRows(); }
    void byCustomer()
    {
        const Ids m = Fill(testsupport::CurrentEngine());
        const NetSalesDef& d = row("frmtj_Pfsx_AkhHz");
        const QStringList f{"KhName", "XsSl", "XsJe", "ThSl", "ThJe", "SxSl", "SxJe"};
        RptQuery q = BuildNetSalesQuery(d, month(5));
        RecordsetPtr rs = RunRptQuery(q);
        QVERIFY2(rs, qPrintable(q.sql));
        // The fields run quantity before amount. A客户 bought 10 for 100 and returned 2 for 20, net
        // 8 for 80. B客户 has a return and no sale, and still gets its row, with negative net
        // figures.
        QCOMPARE(lines(rs, f), (QStringList{"A客户/10/100/2/20/8/80", "B客户/0/0/1/15/-1/-15"}));
        QCOMPARE(totals(d, rs), (QStringList{"10", "100", "3", "35", "7", "65"}));
        QCOMPARE(q.condNote, QStringLiteral("无。"));
        // The line form: one goods item's lines, its piece first in the note.
        NetSalesCriteria c = month(5);
        // The goods id makes the report add up that item's lines. The barcode and name set with it
        // serve the note: a later case sets the id alone and still gets its figures.
        c.spId = m.y;
        c.spTm = QStringLiteral("6902");
        c.spName = QStringLiteral("雪碧");
        q = BuildNetSalesQuery(d, c);
        QCOMPARE(lines(RunRptQuery(q), f), QStringList{"B客户/0/0/1/15/-1/-15"});
        QCOMPARE(q.condNote, QStringLiteral("商品 等于 “6902 雪碧”；"));
        c.spId = m.x;
        c.spTm = QStringLiteral("6901");
        c.spName = QStringLiteral("可乐");
        c.picks = {pickOf("Ck", "仓库", m.ck2, "二号库")};
        q = BuildNetSalesQuery(d, c);
        QCOMPARE(lines(RunRptQuery(q), f), QStringList{"A客户/10/100/2/20/8/80"});
        // The goods piece comes before the picked masters in the note, whatever was chosen first.
        QCOMPARE(q.condNote, QStringLiteral("商品 等于 “6901 可乐”；仓库 等于 “二号库”；"));
        // The retail form: the receivable of the sales; nothing in May.
        QCOMPARE(lines(RunRptQuery(BuildNetSalesQuery(row("frmtj_Lssx_AkhHz"), month(6))), {"KhName", "XsJe", "ThJe"}),
                 QStringList{"A客户/1030/10"});
        // Returns per customer, headers and lines.
        const NetSalesDef& r = row("frmtj_Pfthd_AkhHz");
        // Without a goods id the figures come from the return documents; with one, below, from
        // their lines, so the customer whose return has no line of that item drops out.
        QCOMPARE(lines(RunRptQuery(BuildNetSalesQuery(r, month(5))), {"KhNum", "KhName", "SlSum", "JeSum"}),
                 (QStringList{"K01/A客户/2/20", "K02/B客户/1/15"}));
        c = month(5);
        c.spId = m.y;
        QCOMPARE(lines(RunRptQuery(BuildNetSalesQuery(r, c)), {"KhName", "SlSum", "JeSum"}), QStringList{"B客户/1/15"});
    }

    // Categories: each row its sub-tree by the links; the totals count a line once.
    void byCategory_data() { testsupport::AddEngineRows(); }
    void byCategory()
    {
        Fill(testsupport::CurrentEngine());
        const NetSalesDef& d = row("frmtj_Pfsx_AsplbHz");
        const QStringList f{"SplbCode", "PfxsJeSum", "PfxsSlSum", "PfxsPjdj", "PfsxJeSum"};
        // This report gives back finished rows together with their totals, not a query, because
        // its totals cannot be got by adding up the rows.
        NetCategoryResult r = BuildNetCategoryResult(d, month(8));
        QVERIFY(r.rs);
        QCOMPARE(lines(r.rs, f), (QStringList{"01/20/2/10/20", "0101/20/2/10/20", "0110/0/0/0/0", "01100/0/0/0/0"}));
        // "0101" lies under "01", so the sale of 20 shows in both rows. Adding the rows would give
        // 40; the total is 20. The six figures are amount and quantity of sales, returns and net.
        QCOMPARE(r.totals, (std::vector<double>{20, 2, 0, 0, 20, 2}));
        // The first two rows overlap: their totals still count the sale once.
        NetSalesCriteria c = month(8);
        c.ls.allRows = false;
        c.ls.topRows = 2;
        r = BuildNetCategoryResult(d, c);
        // The two rows left are "01" and "0101", parent and child, which hold the same sale: the
        // overlap must not come back through the row limit.
        QCOMPARE(r.rs->RecordCount(), 2);
        QCOMPARE(r.totals, (std::vector<double>{20, 2, 0, 0, 20, 2}));
        // "0110" does not take in "01100", which is a child of "01".
        r = BuildNetCategoryResult(d, month(7));
        // A test on the start of the code would put the 7 of "01100" into "0110" as well. The
        // sub-tree follows the parent links, so it goes to "01100" and its parent "01".
        QCOMPARE(lines(r.rs, f), (QStringList{"01/7/1/7/7", "0101/0/0/0/0", "0110/0/0/0/0", "01100/7/1/7/7"}));
        // Sorted in memory, largest sales first, then the code as text.
        c = month(7);
        // Two category columns lead this sort list, so index 2 is the sales amount. "01" and
        // "01100" tie at 7, the other two at 0, and within a tie the code runs upwards although
        // the amounts run downwards.
        c.ls.sortIndex = 2;
        c.ls.orderIndex = 0;
        QCOMPARE(lines(BuildNetCategoryResult(d, c).rs, {"SplbCode"}), (QStringList{"01", "01100", "0101", "0110"}));
        // No categories: no rows.
        Exec("delete from TSplb");
        r = BuildNetCategoryResult(d, month(8));
        // With no categories the result is still a recordset, just an empty one, so callers can
        // ask it for its count without a null check.
        QCOMPARE(r.rs->RecordCount(), 0);
        // One zero per total box, not an empty vector, so that callers can still read the totals
        // by position.
        QCOMPARE(r.totals, (std::vector<double>(6, 0.0)));
    }

    // Commission: the salesman's lines of goods with a rate, amount times rate.
    void commission_data() { testsupport::AddEngineRows(); }
    void commission()
    {
        const Ids m = Fill(testsupport::CurrentEngine());
        const NetSalesDef& g = row("frmtj_Lsxsd_YwyTc_ASpHz");
        NetSalesCriteria c = month(6);
        c.ywyId = m.ywyZ;
        RptQuery q = BuildNetSalesQuery(g, c);
        RecordsetPtr rs = RunRptQuery(q);
        QVERIFY2(rs, qPrintable(q.sql));
        // 10 pieces for 100 at a rate of 0.1 earn 10, 4 pieces for 400 at 0.5 earn 200; together
        // 14 pieces, 500 and 210.
        QCOMPARE(lines(rs, {"SpTm", "LsxsdMxSlSum", "LsxsdMxJeSum", "YwySpBonusRateBonusRate", "Bonus"}),
                 (QStringList{"6901/10/100/0.1/10", "6902/4/400/0.5/200"}));
        QCOMPARE(totals(g, rs), (QStringList{"14", "500", "210"}));
        const NetSalesDef& l = row("frmtj_Lsxsd_YwyTc_SpTcMx");
        // This index belongs to the 13 entries of the line report, where it is the last one. The
        // goods report has nine.
        c.ls.sortIndex = 12;  // 提成金额
        q = BuildNetSalesQuery(l, c);
        rs = RunRptQuery(q);
        QVERIFY2(rs, qPrintable(q.sql));
        // Ascending by commission: 4, 6, 200, so LX-3 comes before LX-2. The two lines of 6901 (40
        // and 60) add up to the 100 of the goods report, and the totals agree as well.
        QCOMPARE(lines(rs, {"LsxsdNum", "SpTm", "LsxsdMxJe", "Bonus"}),
                 (QStringList{"LX-3/6901/40/4", "LX-2/6901/60/6", "LX-2/6902/400/200"}));
        QCOMPARE(totals(l, rs), (QStringList{"14", "500", "210"}));
        // One rate per salesman and goods item: a second is refused, by the writer and
        // by the index.
        QString refusal;
        // The text is compared after the catch: if nothing is thrown, refusal stays empty and the
        // comparison fails.
        try {
            AddYwySpBonusRate(m.ywyZ, m.x);
        } catch (const VbError& e) {
            refusal = e.Description();
        }
        QCOMPARE(refusal, QStringLiteral("该业务员已有此商品的提成比例。"));
        // The same salesman may have a rate for another goods item; the pair must be unique, not
        // either half of it.
        QVERIFY(AddYwySpBonusRate(m.ywyZ, m.z) > 0);
        const QString insert = QStringLiteral("insert into TYwySpBonusRate (YwySpBonusRateId, YwySpBonusRateYwyId, "
                                              "YwySpBonusRateSpId, YwySpBonusRateBonusRate) values (?,?,?,1)");
        // The inserts below go past the writer and so have to bring their own ids.
        const qlonglong next = qlonglong(testsupport::Num("select max(YwySpBonusRateId) from TYwySpBonusRate")) + 1;
        {
            // First a pair that is new: it goes in, which shows that the statement itself is good.
            MainTransaction t;
            QVERIFY(ExecSql4MainDBBound(insert, {next, qlonglong(m.ywyL), qlonglong(m.y)}));
            QVERIFY(t.Commit());
        }
        {
            // The same statement with a pair that exists. The id is a fresh one (next + 1), so the
            // refusal cannot come from the key and must come from the rule on the pair. This
            // transaction is not committed.
            MainTransaction t;
            QVERIFY(!ExecSql4MainDBBound(insert, {next + 1, qlonglong(m.ywyZ), qlonglong(m.y)}));
        }
        // Drops anything the refused insert may have reported, because the form checks below read
        // the last message.
        MsgBoxResponder::Clear();
        // Removes the rate added above; otherwise the item would again count among the goods with
        // a rate in the checks that follow.
        Exec("delete from TYwySpBonusRate where YwySpBonusRateSpId = ? and YwySpBonusRateYwyId = ?", {qlonglong(m.z), qlonglong(m.ywyZ)});
        // A rate left null counts as 0 (the item stays, with no commission).
        Exec("update TYwySpBonusRate set YwySpBonusRateBonusRate = null where YwySpBonusRateSpId = ?", {qlonglong(m.y)});
        // Back to the first entry: the index set for the line report lies beyond the goods
        // report's list.
        c.ls.sortIndex = 0;
        QCOMPARE(lines(RunRptQuery(BuildNetSalesQuery(g, c)), {"SpTm", "Bonus"}), (QStringList{"6901/10", "6902/0"}));
        // The form refuses a run without a picked salesman.
        auto f = readyForm<NetSalesRptFrame>("frmtj_Lsxsd_YwyTc_ASpHz", 6);
        QCOMPARE(f->cboYwy->objectName(), QStringLiteral("cboYwy"));
        QCOMPARE(f->salesman->lblXx->text(), QStringLiteral("指定业务员(&1)"));
        // Typing a name that matches an entry is not a pick. The form wants the entry chosen, so
        // the query below is refused and the form stays with its criteria.
        f->cboYwy->setEditText(QStringLiteral("张三"));
        f->btnQry_Click();
        QVERIFY(!f->InResultState());
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("由于以下原因，未能进行统计，请修正后重试：\r\n    请选择“业务员”；"));
        pickText(*f->cboYwy, QStringLiteral("张三"));
        f->btnQry_Click();
        QVERIFY(f->InResultState());
        QCOMPARE(f->TotalBox("txtTchj")->Value(), 10.0);  // the rate of Y is null now
        RecordsetPtr p = f->PrintParaSet();
        QCOMPARE(paraNames(p), (QStringList{"Jls", "Slhj", "Jehj", "JehjCnMoney", "ShowNote", "SortNote", "OrderNote",
                                            "BeginTime", "EndTime", "Tchj", "TchjCnMoney", "YwyName"}));
        QCOMPARE(para(p, "Tchj").toDouble(), 10.0);
        // The amount in words has to match the total printed beside it, here the 10 left now that
        // one rate is null.
        QCOMPARE(para(p, "TchjCnMoney").toString(), CnvrtJeToChsCapital(QStringLiteral("10")));
        QCOMPARE(para(p, "YwyName").toString(), QStringLiteral("张三"));
        // The amount still counts the 400 of the item whose rate is null; its commission alone
        // drops to 0.
        QCOMPARE(para(p, "Jehj").toDouble(), 500.0);
    }

    // The condition-list windows: receipts, returns and net purchases over the
    // conditions, the description, a refused condition, an empty list.
    void condList_data() { testsupport::AddEngineRows(); }
    void condList()
    {
        const Ids m = Fill(testsupport::CurrentEngine());
        // Just the row limit and the sort are taken from the month. These reports have no date
        // range of their own: a date takes part only as a condition in the list.
        const RptLimitSort ls = month(3).ls;
        ConditionModel none;
        RptQuery q;
        QVERIFY(BuildCondListQuery(clRow("frmtj_Cgjhd_AspHz"), none, ls, q));
        // No conditions means all receipts. The 110 for 6901 is the 100 received from March on
        // plus 10 from an earlier receipt, which the date condition below leaves out.
        QCOMPARE(lines(RunRptQuery(q), {"SpTm", "CgjhdMxJeSum", "CgjhdMxSlSum", "Pjjhj"}),
                 (QStringList{"6901/110/11/10", "6902/30/3/10"}));
        // An empty list gives an empty description here, where the net-sales reports write 无。 for
        // no condition.
        QCOMPARE(q.condNote, QString());
        QVERIFY(BuildCondListQuery(clRow("frmtj_Cgthd_AspHz"), none, ls, q));
        QCOMPARE(lines(RunRptQuery(q), {"SpTm", "CgthdMxJeSum", "CgthdMxSlSum", "PjDj"}), QStringList{"6901/95/10/9.5"});

        // 甲公司 from the first instant: 10/100 received, 10/95 returned leaves 5.
        const CondListDef& net = clRow("frmtj_Cgsj_AspHz");
        ConditionModel c(net.items);
        QVERIFY(c.Add(gysIs(QStringLiteral("GysId"), m.gysJ, QStringLiteral("甲公司"))));
        QVERIFY(c.Add(dateFrom(QStringLiteral("Date"), First(3))));
        QVERIFY(BuildCondListQuery(net, c, ls, q));
        QCOMPARE(q.condNote, QStringLiteral("供应商等于“甲公司”；并且，日期大于等于“2024年03月01日00时00分00秒”"));
        RecordsetPtr rs = RunRptQuery(q);
        QVERIFY2(rs, qPrintable(q.sql));
        // 100 received less 95 returned leaves 5, while 10 pieces less 10 leave none, so the
        // average is 0 and not a division by 0.
        QCOMPARE(lines(rs, {"SpTm", "JeSum", "SlSum", "PjDj"}), QStringList{"6901/5/0/0"});
        QCOMPARE(totals(net, rs), QStringList{"5"});
        // Without the date the receipt before it counts too.
        c.Remove(1);
        // Index 1 is the date, the second condition. What stays is 11 received for 110 less 10
        // returned for 95: 15 for one piece.
        QVERIFY(BuildCondListQuery(net, c, ls, q));
        QCOMPARE(lines(RunRptQuery(q), {"SpTm", "JeSum", "SlSum", "PjDj"}), QStringList{"6901/15/1/15"});
        // The receipts window with the same conditions under its own names.
        ConditionModel r(clRow("frmtj_Cgjhd_AspHz").items);
        QVERIFY(r.Add(gysIs(QStringLiteral("CgjhdGysId"), m.gysJ, QStringLiteral("甲公司"))));
        QVERIFY(r.Add(dateFrom(QStringLiteral("CgjhdDate"), First(3))));
        QVERIFY(BuildCondListQuery(clRow("frmtj_Cgjhd_AspHz"), r, ls, q));
        QCOMPARE(lines(RunRptQuery(q), {"SpTm", "CgjhdMxJeSum"}), QStringList{"6901/100"});
        // A condition over a column the row does not offer never reaches a statement.
        ConditionModel other({{1, QStringLiteral("CgjhdBz"), QStringLiteral("备注"), ConditionDataType::Text, {}, {}, {}}});
        // The model is built with this item among its own, so it takes the condition. The refusal
        // has to come from the query builder, which goes by the items of the report's row.
        Condition bz;
        bz.itemName = QStringLiteral("CgjhdBz");
        bz.logic = ConditionLogic::Equal;
        bz.type = ConditionDataType::Text;
        bz.stringValue = QStringLiteral("x' or '1'='1");
        QVERIFY(other.Add(bz));
        QString why;
        QVERIFY(!BuildCondListQuery(clRow("frmtj_Cgjhd_AspHz"), other, ls, q, &why));
        QCOMPARE(why, QStringLiteral("本报表没有统计条件项“CgjhdBz”。"));
        // Nor does a relation the item's kind does not offer.
        ConditionModel like({{1, QStringLiteral("CgjhdGysId"), QStringLiteral("供应商"), ConditionDataType::Text, {}, {}, {}}});
        // Here the model describes the supplier as a text item and therefore accepts a text
        // relation. The builder judges the relation by what the report's own row says of the item.
        Condition gysLike = gysIs(QStringLiteral("CgjhdGysId"), m.gysJ, QStringLiteral("甲公司"));
        gysLike.logic = ConditionLogic::Like;
        gysLike.type = ConditionDataType::Text;
        QVERIFY(like.Add(gysLike));
        QVERIFY(!BuildCondListQuery(clRow("frmtj_Cgjhd_AspHz"), like, ls, q, &why));
        QCOMPARE(why, QStringLiteral("统计条件项“供应商”不能用关系“包含”。"));
        // The window shows it and stays ready for a query.
        CondListRptFrame f(testsupport::Found(FindCondListDef("frmtj_Cgjhd_AspHz"), "frmtj_Cgjhd_AspHz"));
        f.Ready();
        // The condition is put into the model directly and not through the buttons, so ShowModel
        // has to follow to bring the control in line with it.
        f.conditions->Model().Add(gysIs(QStringLiteral("CgjhdGysId"), m.gysY, QStringLiteral("乙公司")));
        f.conditions->ShowModel(0);
        f.optFilter_0->click();
        f.btnQry_Click();
        QVERIFY(f.InResultState());
        QCOMPARE(gridColumn(*f.grdView, "SpTm"), QStringList{"6902"});
        QCOMPARE(f.TotalBox("txtJehj")->Value(), 30.0);
        const TjPrintArgs a = f.PrintArgs();
        QCOMPARE(a.strTjCondition, QStringLiteral("供应商等于“乙公司”"));
        QCOMPARE(a.lngJls, 1L);
        // The print data is built from the arguments alone, through the builder registered under
        // this name. It must carry the same description and the same single detail row as the
        // window shows.
        auto data = BuildTjPrintData(testsupport::Found(FindTjBuilder(QStringLiteral("PrintCgjhdAspHz")), QStringLiteral("PrintCgjhdAspHz")), a);
        QVERIFY(data);
        QCOMPARE(data->report.name, QStringLiteral("frmtj_Cgjhd_AspHz"));
        QCOMPARE(para(data->para, "TjCondition").toString(), QStringLiteral("供应商等于“乙公司”"));
        QCOMPARE(data->mx->RecordCount(), 1);
        // The conditions stay through the reset and Ready.
        f.btnReset_Click();
        f.Ready();
        // The list outlives both calls while the total goes back to 0, so a user can adjust the
        // conditions and run the query again.
        QCOMPARE(f.conditions->Model().Count(), 1);
        QCOMPARE(f.TotalBox("txtJehj")->Value(), 0.0);
    }

    // The condition editor on a window's items: a new condition's defaults, a date's
    // caption, a stored name in another case, Cancel.
    void conditionEditor_data() { testsupport::AddEngineRows(); }
    void conditionEditor()
    {
        const Ids m = Fill(testsupport::CurrentEngine());
        CondListRptFrame f(testsupport::Found(FindCondListDef("frmtj_Cgsj_AspHz"), "frmtj_Cgsj_AspHz"));
        f.Ready();
        QStringList seen;
        // Stands in for the user while a dialog is modal. It notes what the editor shows on
        // opening, then acts by how often it has been opened: the first time it accepts the
        // defaults, the second it enters a date condition, after that it cancels. Other dialogs
        // are left alone.
        SetModalRunner([&](QDialog& d) {
            auto* e = qobject_cast<frmpop_Condition_Editor*>(&d);
            if (!e) return d.result();
            seen << e->cboItem->Text() + u'|' + e->cboLogic->Text() + u'|' + e->cboValue->Text();
            if (seen.size() == 1) {
                e->btnOk->click();
                return d.result();
            }
            if (seen.size() == 2) {
                // Entry 1 is 日期 and relation 3 is 大于等于, as the third opening confirms. The item
                // goes first because the relations on offer depend on its kind.
                e->cboItem->SetListIndex(1);
                e->cboLogic->SetListIndex(3);
                e->dtpValue->SetValue(QDateTime(QDate(2024, 3, 5), QTime(8, 7, 9)));
                e->btnOk->click();
                return d.result();
            }
            e->btnCancel->click();
            return d.result();
        });
        f.conditions->btnAddCondition_Click();
        // value() gives an empty string when the editor was not opened, so the check fails cleanly
        // instead of reading past the end of the list.
        QVERIFY(seen.value(0).startsWith(QStringLiteral("供应商|等于|")));
        const Condition& first = f.conditions->Model().At(0);
        // The test does not rely on which supplier heads the list; it requires that the caption
        // stored belongs to the id stored.
        QCOMPARE(first.valueCaption, first.bigintValue == m.gysJ ? QStringLiteral("甲公司") : QStringLiteral("乙公司"));
        QCOMPARE(seen.value(0).section(u'|', 2), first.valueCaption);
        f.conditions->btnAddCondition_Click();
        QCOMPARE(f.conditions->Model().At(1).valueCaption, QStringLiteral("2024年03月05日08时07分09秒"));
        // Row 0 holds the headings, so the second condition, index 1 in the model, is row 2 of the
        // grid.
        QCOMPARE(f.grdCondition->TextMatrix(2, f.grdCondition->ColIndex(QStringLiteral("DatetimeValue"))),
                 QStringLiteral("2024-03-05 08:07:09"));
        // Cancelled: nothing changes.
        f.conditions->btnEditCondition_Click();
        // The edit button opened the condition added last. Its value box reads empty because a
        // date is held in the date picker.
        QCOMPARE(seen.value(2), QStringLiteral("日期|大于等于|"));
        QCOMPARE(f.conditions->Model().Count(), 2);
        QCOMPARE(f.conditions->Model().At(1).logic, ConditionLogic::GreaterEqual);
        // A stored name in other case finds its item.
        frmpop_Condition_Editor e;
        // The items, the edit flag and the condition must be set before Init(), which fills the
        // boxes from them.
        e.mItems = f.Row().items;
        e.mblnIsEdit = true;
        // The caption is left empty on purpose: the text 转账 must be found through the stored id.
        e.mCondition = gysIs(QStringLiteral("JSFSID"), m.jsfs2, QString());
        e.Init();
        QCOMPARE(e.cboItem->Text(), QStringLiteral("结算方式"));
        QCOMPARE(e.cboValue->Text(), QStringLiteral("转账"));
        // The hidden date cell reads back: the date alone at midnight, else to the second.
        QCOMPARE(ConditionDateText(First(3)), QStringLiteral("2024-03-01"));
        QCOMPARE(ConditionDateText(At(3, 1, 8, 30)), QStringLiteral("2024-03-01 08:30:00"));
        // The moves do nothing at the ends.
        f.grdCondition->SetRow(1);
        f.conditions->btnMoveUpCondition_Click();
        QCOMPARE(f.conditions->Model().At(0).itemName, QStringLiteral("GysId"));
        f.grdCondition->SetRow(2);
        f.conditions->btnMoveDownCondition_Click();
        QCOMPARE(f.conditions->Model().At(1).itemName, QStringLiteral("Date"));
        // A move that does nothing must leave the current condition where it was as well.
        QCOMPARE(f.conditions->CurrentIndex(), 1);
        // Deleting the first makes the next current; the list stays through a reset.
        f.grdCondition->SetRow(1);
        f.conditions->btnDelCondition_Click();
        // With the first condition gone the date moves up to index 0 and is the current one.
        QCOMPARE(f.conditions->CurrentIndex(), 0);
        QCOMPARE(f.conditions->Model().At(0).itemName, QStringLiteral("Date"));
    }

    // The forms: Ready twice, the filters (a cleared text filters nothing), the goods
    // row, the reset rules, the parameter sets, a failed query.
    void forms_data() { testsupport::AddEngineRows(); }
    void forms()
    {
        const Ids m = Fill(testsupport::CurrentEngine());
        {
            auto f = readyForm<NetSalesRptFrame>("frmtj_Pfsx_AspHz", 3);
            // readyForm has called Ready() once already. A second call must not fill the lists
            // twice, hence the counts below; the filter and dates are entered again after it.
            f->Ready();
            f->optFilter_0->click();
            f->dtpDateA->SetValue(First(3));
            f->dtpDateB->SetValue(Last(3));
            // Five goods entries and nine measures, each listed once.
            QCOMPARE(f->cboSort->ListCount(), 14);
            QCOMPARE(f->cboSort->List(13), QStringLiteral("批发实销均价"));
            // Order 0 is descending and is what this form starts with, which is why the grid below
            // runs from 6903 to 6901.
            QCOMPARE(f->cboOrder->ListIndex(), 0);
            ComboBox* ck = f->filters->Combo(QStringLiteral("cboCk"));
            QVERIFY(ck && ck->isEditable());
            QCOMPARE(ck->ListCount(), 2);
            // A picked entry filters; clearing its text filters nothing again.
            pickText(*ck, QStringLiteral("二号库"));
            QCOMPARE(f->Criteria().picks.size(), size_t(1));
            ck->lineEdit()->clear();
            // Clearing the text from code makes Qt emit textChanged but not textEdited, which is
            // kept for a user's typing, so the signal is sent by hand.
            emit ck->lineEdit()->textEdited(QString());
            QVERIFY(f->Criteria().picks.empty());
            f->btnQry_Click();
            QVERIFY(f->InResultState());
            QCOMPARE(gridColumn(*f->grdView, "SpTm"), (QStringList{"6903", "6902", "6901"}));
            QCOMPARE(gridColumn(*f->grdView, "PfsxPjDj"), (QStringList{"0", "15", "10"}));
            QCOMPARE(f->TotalBox("txtPfsxJehj")->Value(), 40.0);
            RecordsetPtr p = f->PrintParaSet();
            // The totals' parameters go by names without the wholesale prefix (XsSlhj, not
            // PfxsSlhj), and each amount is followed by its text in words.
            QCOMPARE(paraNames(p), (QStringList{"Jls", "ShowNote", "SortNote", "OrderNote", "BeginTime", "EndTime",
                                                "OtherCondition", "XsSlhj", "XsJehj", "XsJehjCnMoney", "ThSlhj", "ThJehj",
                                                "ThJehjCnMoney", "SxSlhj", "SxJehj", "SxJehjCnMoney"}));
            QCOMPARE(para(p, "OtherCondition").toString(), QStringLiteral("无。"));
            QCOMPARE(para(p, "XsJehj").toDouble(), 150.0);
            QCOMPARE(para(p, "ThSlhj").toDouble(), 11.0);
            QCOMPARE(para(p, "SxJehjCnMoney").toString(), CnvrtJeToChsCapital(QStringLiteral("40")));
            QCOMPARE(para(p, "BeginTime").toDateTime(), First(3));
            QCOMPARE(f->PrintDetailRows()->RecordCount(), 3);
            // The frame's reset keeps the totals.
            f->btnReset_Click();
            QCOMPARE(f->TotalBox("txtPfsxJehj")->Value(), 40.0);
            QCOMPARE(f->grdView->Rows(), f->grdView->FixedRows());
        }
        {
            auto f = readyForm<NetSalesRptFrame>("frmtj_Pfsx_AkhHz", 5);
            QCOMPARE(f->cboSort->ListCount(), 8);
            // The report lists customers, so it offers no customer filter; a goods row takes its
            // place among the criteria.
            QVERIFY(!f->filters->Combo(QStringLiteral("cboKh")));
            QVERIFY(f->grdSp);
            QCOMPARE(f->goods->lblSp->text(), QStringLiteral("商品(&4)"));
            // Fills the goods row by id, as a choice in the goods list would, so the note below
            // can show the item's barcode and name.
            QVERIFY(f->InitRowById_grdSp(m.x, 1));
            pickText(*f->filters->Combo(QStringLiteral("cboCk")), QStringLiteral("二号库"));
            f->btnQry_Click();
            QVERIFY(f->InResultState());
            QCOMPARE(gridColumn(*f->grdView, "KhName"), QStringList{"A客户"});
            QCOMPARE(f->CondNote(), QStringLiteral("商品 等于 “6901 可乐”；仓库 等于 “二号库”；"));
            QCOMPARE(f->TotalBox("txtSxJehj")->Value(), 80.0);
            // The reset empties the goods row and zeroes the totals; the warehouse stays.
            f->btnReset_Click();
            QVERIFY(!f->goods->Chosen());
            QCOMPARE(f->TotalBox("txtSxJehj")->Value(), 0.0);
            // This is where the two differ: the reset keeps the picked filters, while Ready(),
            // below, drops them.
            QCOMPARE(f->Criteria().picks.size(), size_t(1));
            // Ready again: no filter picked, the sort list once.
            f->Ready();
            QVERIFY(f->Criteria().picks.empty());
            QCOMPARE(f->cboSort->ListCount(), 8);
        }
        {
            auto f = readyForm<NetSalesRptFrame>("frmtj_Pfthd_AkhHz", 5);
            f->btnQry_Click();
            RecordsetPtr p = f->PrintParaSet();
            QCOMPARE(paraNames(p), (QStringList{"Jls", "Slhj", "Jehj", "JehjCnMoney", "ShowNote", "SortNote", "OrderNote",
                                                "BeginTime", "EndTime", "OtherCondition"}));
            // The 20 of A客户 and the 15 of B客户.
            QCOMPARE(para(p, "Jehj").toDouble(), 35.0);
            QCOMPARE(para(p, "OtherCondition").toString(), QStringLiteral("无。"));
        }
        {
            // Categories: ascending by code on a fresh form, the totals counting each line
            // once, the kept rows printed.
            auto f = readyForm<NetSalesRptFrame>("frmtj_Pfsx_AsplbHz", 8);
            // Ascending, where the goods form starts descending; Ready() below must bring back
            // this form's own default and not a common one.
            QCOMPARE(f->cboOrder->ListIndex(), 1);
            // Two category columns and nine measures.
            QCOMPARE(f->cboSort->ListCount(), 11);
            QVERIFY(!f->mnuMain);
            f->Ready();
            QCOMPARE(f->cboOrder->ListIndex(), 1);
            f->optFilter_0->click();
            f->dtpDateA->SetValue(First(8));
            f->dtpDateB->SetValue(Last(8));
            f->btnQry_Click();
            QVERIFY(f->InResultState());
            QCOMPARE(gridColumn(*f->grdView, "SplbCode"), (QStringList{"01", "0101", "0110", "01100"}));
            // The total box takes the figure handed over with the rows, not a sum over the grid
            // column, which would show the sale twice.
            QCOMPARE(f->TotalBox("txtPfxsJehj")->Value(), 20.0);
            QCOMPARE(para(f->PrintParaSet(), "XsJehj").toDouble(), 20.0);
            QCOMPARE(f->PrintDetailRows()->RecordCount(), 4);
            // The first N cut in memory, with the note of the row limit.
            f->btnReset_Click();
            f->optFilter_1->click();
            f->txtTopRows->SetValue(2);
            f->btnQry_Click();
            QCOMPARE(gridColumn(*f->grdView, "SplbCode"), (QStringList{"01", "0101"}));
            QCOMPARE(f->ShowNote(), QStringLiteral("前2行"));
            QCOMPARE(f->TotalBox("txtPfxsJehj")->Value(), 20.0);
            // The rows are put together and cut in memory, so there is no statement to keep for
            // this report.
            QCOMPARE(f->KeptSql(), QString());
        }
        {
            // The commission lines: the salesmen listed once after Ready twice, none picked.
            auto f = readyForm<NetSalesRptFrame>("frmtj_Lsxsd_YwyTc_SpTcMx", 6);
            // The pick is made before the second Ready() so that the checks after it can show that
            // Ready() takes it away.
            pickText(*f->cboYwy, QStringLiteral("张三"));
            f->Ready();
            QCOMPARE(f->cboYwy->ListCount(), 2);
            QVERIFY(!f->salesman->Picked());
            QCOMPARE(f->cboSort->ListCount(), 13);
            f->dtpDateA->SetValue(First(6));
            f->dtpDateB->SetValue(Last(6));
            pickText(*f->cboYwy, QStringLiteral("张三"));
            f->btnQry_Click();
            // The row count box: the lines of the two documents with a rate, 40, 60 and 400.
            QCOMPARE(f->txtJls->Value(), 3.0);
            QCOMPARE(gridColumn(*f->grdView, "LsxsdDate").value(0).size(), 19);  // yyyy-MM-dd HH:mm:ss
        }
        {
            // A failed query leaves the criteria state, the grid and the totals.
            auto f = readyForm<NetSalesRptFrame>("frmtj_Pfsx_AspHz", 3);
            // A good run first, then the reset, which on this form leaves the totals standing; the
            // failed query below then has known figures it must not disturb.
            f->btnQry_Click();
            f->btnReset_Click();
            QCOMPARE(f->TotalBox("txtPfxsJehj")->Value(), 150.0);
            // Without the return lines the statement cannot run, which forces the failure. The
            // block comes last because the table is needed by the cases above.
            Exec("drop table TPfthdMx");
            f->btnQry_Click();
            QVERIFY(!f->InResultState());
            QCOMPARE(f->TotalBox("txtPfxsJehj")->Value(), 150.0);
            // The query button must come back after a failure, or the user could not try again.
            QVERIFY(f->btnQry->isEnabled());
        }
    }

    // Every form previews through a default template of its own report name.
    void previewThroughTemplates()
    {
        testsupport::SqliteOnly("the preview hand-over is the same on both engines");
        const Ids m = Fill(DbEngine::SQLite);
        // The templates go into this test's own program folder, and before any preview, so that
        // each form finds its default.
        WriteDefaultTemplates(m_pf->Path());
        QStringList shown;
        // Notes each preview window by report name and caption and closes it without printing. A
        // report without a default template gets a suffix, so its entry no longer equals the
        // wanted one.
        SetModalRunner([&](QDialog& dlg) {
            if (auto* p = qobject_cast<frmyw_Bill_Print*>(&dlg))
                shown << p->mstrReportName + "|" + p->mstrCaption + (p->HasDefRpt() ? "" : " (no default)");
            return int(QDialog::Rejected);
        });
        QStringList want;
        // Goes through the table itself, so a form added there is covered without a change to this
        // test.
        for (const NetSalesDef* d : NetSalesDefs()) {
            std::unique_ptr<QWidget> w(formregistry::Create(d->formName));
            auto* f = dynamic_cast<NetSalesRptFrame*>(w.get());
            QVERIFY2(f, qPrintable(d->formName));
            f->Ready();
            // The commission forms refuse to run without a salesman and would not reach the result
            // state.
            if (f->salesman) pickText(*f->cboYwy, QStringLiteral("张三"));
            f->btnQry_Click();
            QVERIFY2(f->InResultState(), qPrintable(d->formName));
            f->btnPreview_Click();
            want << d->formName + "|" + d->printCaption;
            QVERIFY(QFileInfo::exists(m_pf->Path() + "Rpt/" + d->formName + "/" + d->formName + ".xml"));
        }
        for (const CondListDef* d : CondListDefs()) {
            std::unique_ptr<QWidget> w(formregistry::Create(d->formName));
            auto* f = dynamic_cast<CondListRptFrame*>(w.get());
            QVERIFY2(f, qPrintable(d->formName));
            f->Ready();
            f->btnQry_Click();
            f->btnPreview_Click();
            want << d->formName + "|" + d->printCaption;
        }
        // Compared as lists, so each form must have opened its preview exactly once and in the
        // order of the two tables.
        QCOMPARE(shown, want);
        (void)m;
        // No message box may have come up on the way; if one did, its text is shown.
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(MsgBoxResponder::Last().text));
    }

    // The eleven tree nodes open their forms by name.
    void treeNodes()
    {
        testsupport::SqliteOnly("the opener is the same on both engines");
        Fill(DbEngine::SQLite);
        // The main window must exist before a node is opened, because the forms are looked for
        // among the sub-windows of its MDI area.
        auto frame = std::make_unique<frmxt_MDI>();
        frame->show();
        TreeView tree;
        LoadRptTree(tree);
        QSet<QString> forms;
        // The names wanted come from the two tables and the nodes from the catalogue, so a table
        // row that has no leaf in the tree shows up as a name not reached.
        for (const NetSalesDef* d : NetSalesDefs()) forms << d->formName;
        for (const CondListDef* d : CondListDefs()) forms << d->formName;
        QSet<QString> reached;
        for (const RptCatalogueRow& r : RptCatalogue()) {
            if (r.folder || !forms.contains(r.formName)) continue;
            // Selects the node by its key first, since OpenSelectedRpt works on the tree's
            // selection.
            tree.SetSelectedItem(tree.Nodes().Item(r.key));
            OpenSelectedRpt(tree);
            // Windows opened earlier stay open, so the whole list is searched for one whose object
            // name is the form's name.
            for (QMdiSubWindow* s : frame->MdiArea()->subWindowList())
                if (s->widget()->objectName() == r.formName) reached << r.formName;
        }
        // Every row of both families has its leaf, and it opens the row's form.
        for (const QString& form : forms)
            QVERIFY2(reached.contains(form), qPrintable(QStringLiteral("no leaf of the report tree opened \"") + form +
                                                        QStringLiteral("\": give its row a place (tree) in a folder the tree has")));
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(MsgBoxResponder::Last().text));
    }

    // Renders: the condition window and its editor, goods, customer with the goods
    // row, category, commission.
    void renders()
    {
        testsupport::SqliteOnly("renders look the same on both engines");
        const Ids m = Fill(DbEngine::SQLite);
        // Saves a picture of a widget at a fixed size. The test fails if a picture cannot be
        // written; what it shows is not compared with anything.
        auto shoot = [](QWidget& w, const char* file, int width = 1100, int height = 620) {
            w.resize(width, height);
            w.show();
            // Lets the pending show and layout events run, so that the grab catches the widget
            // laid out at its new size.
            QCoreApplication::processEvents();
            QVERIFY(w.grab().save(outDir() + file));
        };
        {
            CondListRptFrame f(testsupport::Found(FindCondListDef("frmtj_Cgsj_AspHz"), "frmtj_Cgsj_AspHz"));
            f.Ready();
            f.conditions->Model().Add(gysIs(QStringLiteral("GysId"), m.gysJ, QStringLiteral("甲公司")));
            f.conditions->Model().Add(dateFrom(QStringLiteral("Date"), First(3)));
            f.conditions->ShowModel(1);
            f.optFilter_0->click();
            f.btnQry_Click();
            shoot(f, "netsales_condlist.png");
            // With just the items set, Init() shows the editor as it opens for a new condition.
            frmpop_Condition_Editor e;
            e.mItems = f.Row().items;
            e.Init();
            shoot(e, "netsales_condeditor.png", 420, 200);
        }
        {
            auto f = readyForm<NetSalesRptFrame>("frmtj_Pfsx_AspHz", 3);
            f->btnQry_Click();
            shoot(*f, "netsales_goods.png", 1400);
        }
        {
            auto f = readyForm<NetSalesRptFrame>("frmtj_Pfsx_AkhHz", 5);
            f->InitRowById_grdSp(m.x, 1);
            f->btnQry_Click();
            shoot(*f, "netsales_customer.png");
        }
        {
            auto f = readyForm<NetSalesRptFrame>("frmtj_Pfsx_AsplbHz", 8);
            f->btnQry_Click();
            shoot(*f, "netsales_category.png", 1400);
        }
        {
            auto f = readyForm<NetSalesRptFrame>("frmtj_Lsxsd_YwyTc_ASpHz", 6);
            // The pick comes before the query, which is refused without a salesman and would leave
            // the picture with an empty grid.
            pickText(*f->cboYwy, QStringLiteral("张三"));
            f->btnQry_Click();
            shoot(*f, "netsales_commission.png");
        }
    }
};

TVRN_TEST_MAIN(TestNetSales)
#include "tst_netsales.moc"
