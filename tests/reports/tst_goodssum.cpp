// The period summaries by goods: the thirteen rows' statements on both engines against
// sums worked out by hand (the worked examples, signed net sales, inclusive bounds,
// the first N after the sort, the supplier by main supplier and by receipt, both
// halves of a union restricted, zero-quantity averages, goods rows gone, the variety
// form's filters alone and combined), report names and parameter sets, the forms
// (lists filled once, contexts switched, the refusal, reset, rights, the variety form's
// open criteria), the tree leaves through the opener, previews through the shipped
// templates, the printed rows, and renders.
#include "daysupport.h"
#include "found.h"
#include "goodssumfixture.h"
#include "rptdesigned.h"
#include "data/globals.h"
#include "grids/gridfw.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "printing/deftemplates.h"
#include "printing/printform/frmyw_Bill_Print.h"
#include "reports/goodssum/goodssumfilter.h"
#include "reports/goodssum/goodssumforms.h"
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
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

using namespace gsumfx;

namespace {

using V = GoodsSumValue;

// Criteria over kGA to kGB, all rows, sorted by the goods code ascending. The order is fixed
// because the tests compare results as ordered lists of strings; without it two engines could
// return the same sums in a different sequence. Callers copy the result and change just the fields
// they are testing.
GoodsSumCriteria allByCode(const QDateTime& a = kGA, const QDateTime& b = kGB)
{
    GoodsSumCriteria c;
    c.dateA = a;
    c.dateB = b;
    c.ls.allRows = true;
    c.ls.sortIndex = 0;   // 商品类别码
    c.ls.orderIndex = 1;  // ASC
    return c;
}

// Takes the criteria by value, so a caller can pass its own dates or sorting and get back a copy
// restricted to one record. Stem and id belong together: the stem stands for the kind of record
// and decides which column is compared, the id is the number compared. With the shipping way and
// 12, statementText finds "PfxsdYhfsId = 12" in the wholesale half.
GoodsSumCriteria chosenBy(long zdxx, long id, GoodsSumCriteria c = allByCode())
{
    c.chosenStem = TjZdxxPart(zdxx).stem;
    c.chosenId = id;
    return c;
}

// "code:je,sl,pj[,cb,pjcb,lr,pjlr]" per row, in the result's order.
QStringList describe(const GoodsSumDef& d, const RecordsetPtr& rs)
{
    QStringList out;
    // A query that gave no recordset yields a marker text, while a result without rows yields an
    // empty list. A test that expects no rows therefore cannot pass because the statement failed.
    if (!rs) return {QStringLiteral("<failed>")};
    if (rs->RecordCount() == 0) return out;
    // The variety form's goods columns end in "Min", as in SpCodeMin, so the code column's name is
    // put together from the row's own suffix.
    const QString code = QStringLiteral("SpCode") + d.goodsSuffix;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        QStringList v;
        // Walks the value kinds in one fixed order and skips those the row has no column for.
        // Kinds with cost print seven numbers, as in "G-04:100,10,10,70,7,30,3", and kinds without
        // it three, as in "G-01:10,1,10".
        for (V k : {V::Je, V::Sl, V::Pj, V::Cb, V::PjCb, V::Lr, V::PjLr}) {
            const QString n = d.NameOf(k);
            // Twelve significant digits keep amounts such as 10.33 exact in the text while
            // dropping the binary noise of a double sum, which would otherwise make equal sums
            // differ as strings.
            if (!n.isEmpty()) v << QString::number(rs->Fields(n).Dbl(), 'g', 12);
        }
        out << rs->Fields(code).Str() + u':' + v.join(u',');
    }
    return out;
}

QStringList runRows(const char* form, const GoodsSumCriteria& c)
{
    const GoodsSumDef* d = FindGoodsSumDef(QString::fromLatin1(form));
    // An unknown form name comes back as a marker and shows up in the comparison, instead of
    // ending the program on a null row.
    if (!d) return {QStringLiteral("<no row>")};
    const RptQuery q = BuildGoodsSumQuery(*d, c);
    return describe(*d, RunRptQuery(q));
}

QStringList gridColumn(const VSFlexGrid& g, const QString& key)
{
    QStringList out;
    // The key must name a column of this grid, since ColIndex gives -1 for one it lacks. Reading
    // starts after the fixed rows, so the header is not part of the list and an emptied grid gives
    // an empty list.
    const int c = g.ColIndex(key);
    for (int r = g.FixedRows(); r < g.Rows(); ++r) out << g.TextMatrix(r, c);
    return out;
}

QString outDir()
{
    // Pictures go into a folder beside the test program, whatever the working directory is. mkpath
    // also succeeds when the folder is already there, so repeated runs need no preparation.
    const QString d = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
    QDir().mkpath(d);
    return d;
}

// A form made by its registered name, as the report tree and the dispatcher make it.
template <class F>
std::unique_ptr<F> madeForm(const char* form)
{
    // The returned pointer owns the form. A null, whether from the registry or because the form is
    // of another class than F, ends the whole run through qFatal, so callers use the result
    // without checking it.
    std::unique_ptr<F> f(dynamic_cast<F*>(formregistry::Create(QString::fromLatin1(form))));
    if (!f) qFatal("%s is not registered as that form", form);
    return f;
}

// Brings a form to the point where only a record and the query button are missing. The context
// goes in before Ready, which builds the captions and the record list from it. The dates go in
// after Ready, and tests that call Ready again set them again before their next successful run.
// The last click chooses all rows, the opposite of optFilter_1 with its row count.
template <class F>
std::unique_ptr<F> readyForm(const char* form, long zdxx = 0)
{
    auto f = madeForm<F>(form);
    f->menmTjZdxx = zdxx;
    f->Ready();
    f->dtpDateA->SetValue(kGA);
    f->dtpDateB->SetValue(kGB);
    f->optFilter_0->click();
    return f;
}

// Chooses an entry the way a user does. Qt emits activated for a user's choice and not for a
// change made in code, so the signal is sent by hand; without it, handlers connected to it would
// not run. A name that is not in the list gives -1.
int pick(ComboBox* c, const QString& name)
{
    const int i = c->findText(name);
    c->SetListIndex(i);
    emit c->activated(i);
    return i;
}

// Keeps a parameter that is absent apart from one that is present with a Null value. The tests
// need both: purchases have no cost parameter at all, while an operator without the cost right
// gets one that is Null.
struct ParaValue {
    QVariant value;
    bool found = false;
};
// Finds a print parameter by name, ignoring case, and reads it from the column that its type
// selects: 5 reads the double, 202 the string, anything else the date. The search moves the
// recordset's cursor and starts at the first row each time, so calls may come in any order.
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

// The part of the refusal that is the same for every context. Tests append the name of the missing
// choice and the closing marks, for example 供应商”；, and compare the full text, so the line break
// and the four spaces count too.
const QString kRefusal = QStringLiteral("由于以下原因，未能进行统计，请修正后重试：\r\n    请选择“");

} // namespace

// Each test fills the fixture it needs and builds its own forms, so the tests do not depend on
// their order. A slot ending in "_data" supplies the rows for the slot of the same name; where it
// calls AddEngineRows, the test runs once per engine and CurrentEngine tells which. The program
// folder lives for one test, from init to cleanup.
class TestGoodsSum : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_pf;

private slots:
    // The value columns of every goods summary, in their designed order with their
    // headers and widths in twips: the sums and averages one table gives every row.
    void valueColumnsAsDesigned()
    {
        const QStringList designed{"金额合计|960", "数量合计|960", "平均单价|900", "成本合计|960",
                                   "平均成本价|1140", "利润合计|1230", "平均单位利润|1410"};
        // Collects the row's value columns in the order and width they are defined with, then the
        // same columns in the designed order. A swapped pair makes the two lists differ in order.
        // A width of 950 in place of 960 leaves "金额合计|950" in the first list with no partner in
        // the second. A caption used twice also fails, because the second list has it once.
        for (const GoodsSumDef* d : GoodsSumDefs()) {
            QStringList values;
            for (const RptColumn& c : d->columns)
                for (const QString& v : designed)
                    if (c.caption == v.section(u'|', 0, 0)) values << c.caption + u'|' + QString::number(c.width);
            QStringList expected;
            for (const QString& v : designed)
                if (values.contains(v.section(u'|', 0, 0) + u'|' + v.section(u'|', 1))) expected << v;
            // The check for an empty list is needed because a row with none of the designed
            // captions would otherwise compare two empty lists and pass.
            QVERIFY2(!values.isEmpty() && values == expected,
                     qPrintable(d->formName + QStringLiteral(": ") + values.join(u' ')));
        }
    }

    // Each period form's whole grid (key, caption, width, alignment, shown), its sort
    // list and its totals, as designed, plain and for a chosen record: a slip in the
    // family's row builder shows in no sum.
    void periodFormsAsDesigned_data()
    {
        rptdesigned::AddColumns(true);
        // Each entry is key, caption, width, alignment and whether the column is shown. The unit's
        // alignment is the one thing that varies between these forms, "L" or "R", so it is the
        // parameter.
        auto goods = [](const char* unitAlign) {
            return QStringList{"Fix||300|G|shown",          "SpCode|类别码|1005|L|shown", "SpPicture|图片|960|G|shown",
                               "SpTm|条形码|1620|L|shown",  "SpNum|自编号|1320|L|shown",  "SpName|名称|2535|L|shown",
                               QStringLiteral("SpJldw|单位|1020|%1|shown").arg(QLatin1String(unitAlign))};
        };
        // The wholesale sales for a chosen record show the model before the unit.
        QStringList goodsWithModel = goods("L");
        // Position 6 is where the unit stands: the fixed column is 0, then code, picture, barcode,
        // number and name take 1 to 5. The model therefore lands between the name and the unit.
        goodsWithModel.insert(6, QStringLiteral("SpGgxh|规格型号|960|L|shown"));
        const QStringList idState{"SpId|SpId|1170|G|hidden", "RowState|RowState|960|G|hidden"};
        const QStringList goodsSorts{"商品类别码", "商品自编号", "商品条码", "商品名称", "单位"};
        const QStringList threeSorts = goodsSorts + QStringList{"金额合计", "数量合计", "平均单价"};
        // The three lists build on each other: five goods entries, eight with amount, quantity and
        // average price, twelve with cost and profit. Other tests pick entries by position in this
        // order, where 5 is the amount, 7 the average price and 9 the average cost.
        const QStringList sevenSorts = threeSorts + QStringList{"成本合计", "平均成本价", "利润合计", "平均单位利润"};
        // The value columns: amount, quantity, average price, then cost, average cost,
        // profit and average profit where the kind keeps cost.
        auto values = [](QStringList keys) {
            // Pairs the keys with captions and widths by position, so three keys take the amount,
            // quantity and average price and seven take the whole list. A call must not pass more
            // than seven keys, as there is no eighth caption to read.
            const char* const words[] = {"金额合计|960", "数量合计|960", "平均单价|900", "成本合计|960",
                                         "平均成本价|1140", "利润合计|1230", "平均单位利润|1410"};
            QStringList out;
            for (int i = 0; i < keys.size(); ++i) out << keys[i] + u'|' + QString::fromUtf8(words[i]) + QStringLiteral("|R|shown");
            return out;
        };
        // Cost and profit totals come as a pair and depend on the cost key: left empty, the form
        // is expected to have the amount total alone, and a profit key would be ignored.
        auto totals = [](const QString& je, const QString& cb = {}, const QString& lr = {}) {
            QStringList out{QStringLiteral("txtJehj|金额合计|") + je};
            if (!cb.isEmpty()) out << QStringLiteral("txtCbhj|成本合计|") + cb << QStringLiteral("txtLrhj|利润合计|") + lr;
            return out;
        };
        // Column keys follow each form's own spelling: the same average price is PjDj, Pjdj, Pjpfj
        // or Pjjhj depending on the form. They are written out row by row for that reason and
        // cannot be derived from the caption.
        const QStringList shortSeven{"JeSum", "SlSum", "PjDj", "CbSum", "PjCbj", "LrSum", "PjDwlr"};
        const QStringList pfxsdSeven{"PfxsdMxJeSum", "PfxsdMxSlSum", "Pjpfj", "PfxsdMxCbSum", "Pjcbj", "PfxsdMxLrSum", "Pjdwlr"};
        QTest::newRow("批发销售单") << "frmtj_Pfxsd_ZdsdAspHz" << 0L << goods("L") + values(pfxsdSeven) + idState << sevenSorts
                                    << totals("PfxsdMxJeSum", "PfxsdMxCbSum", "PfxsdMxLrSum");
        QTest::newRow("批发退货单") << "frmtj_Pfthd_ZdsdAspHz" << 0L << goods("L") + values({"JeSum", "SlSum", "Pjdj"}) + idState
                                    << threeSorts << totals("JeSum");
        QTest::newRow("采购进货单") << "frmtj_Cgjhd_ZdsdAspHz" << 0L
                                    << goods("L") + values({"CgjhdMxJeSum", "CgjhdMxSlSum", "Pjjhj"}) + idState
                                    << threeSorts << totals("CgjhdMxJeSum");
        QTest::newRow("零售销售单") << "frmtj_Lsxsd_ZdsdAspHz" << 0L << goods("R") + values(shortSeven) + idState << sevenSorts
                                    << totals("JeSum", "CbSum", "LrSum");
        QTest::newRow("零售退货单") << "frmtj_Lsthd_ZdsdAspHz" << 0L << goods("R") + values({"JeSum", "SlSum", "PjDj"}) + idState
                                    << threeSorts << totals("JeSum");
        QTest::newRow("批发和零售") << "frmtj_PfLs_ZdsdAspHz" << 0L << goods("L") + values(shortSeven) + idState << sevenSorts
                                    << totals("JeSum", "CbSum", "LrSum");

        QStringList modelSorts = sevenSorts;
        // Position 4 puts the model after the goods name and before the unit, as in the grid.
        // Every later entry moves down by one, so the amount is at 6 in this form's list and at 5
        // in the others. The list has 13 entries, the count readyTwice expects.
        modelSorts.insert(4, QStringLiteral("规格型号"));
        QTest::newRow("批发销售单-指定") << "frmtj_Pfxsd_ZdsdZdxxAspHz" << long(enmTjZdxx_Zdkh)
                                         << goodsWithModel + values(pfxsdSeven) + idState << modelSorts
                                         << totals("PfxsdMxJeSum", "PfxsdMxCbSum", "PfxsdMxLrSum");
        // The chosen purchase form is the one with a quantity total, and it stands ahead of the
        // amount total.
        QTest::newRow("采购进货单-指定") << "frmtj_Cgjhd_ZdsdZdxxAspHz" << long(enmTjZdxx_Zdgys)
                                         << goods("L") + values({"CgjhdMxJeSum", "CgjhdMxSlSum", "Pjjhj"}) + idState << threeSorts
                                         << QStringList{"txtSlhj|数量合计|CgjhdMxSlSum"} + totals("CgjhdMxJeSum");
        QTest::newRow("批发和零售-指定") << "frmtj_PfLs_ZdsdZdxxAspHz" << long(enmTjZdxx_Zdck)
                                         << goods("L") + values(shortSeven) + idState << sevenSorts << totals("JeSum", "CbSum", "LrSum");
        // This form differs from its plain counterpart in two ways that are easy to level by
        // mistake: its sum columns carry the LsxsdMx prefix, and its unit column is aligned left.
        QTest::newRow("零售销售单-指定")
            << "frmtj_Lsxsd_ZdsdZdxxAspHz" << long(enmTjZdxx_Zdkh)
            << goods("L") + values({"LsxsdMxJeSum", "LsxsdMxSlSum", "PjDj", "LsxsdMxCbSum", "PjCbj", "LsxsdMxLrSum", "PjDwlr"}) + idState
            << sevenSorts << totals("LsxsdMxJeSum", "LsxsdMxCbSum", "LsxsdMxLrSum");
        QTest::newRow("零售退货单-指定") << "frmtj_Lsthd_ZdsdZdxxAspHz" << long(enmTjZdxx_Zdck)
                                         << goods("R") + values({"LsthdMxJeSum", "LsthdMxSlSum", "PjDj"}) + idState << threeSorts
                                         << totals("LsthdMxJeSum");
        QTest::newRow("零售实销-指定") << "frmtj_Lssx_ZdsdZdxxAspHz" << long(enmTjZdxx_Zdgys)
                                       << goods("R") + values({"JeSum", "SlSum", "PjDj"}) + idState << threeSorts << totals("JeSum");

        // The variety form: the goods columns named "…Min", no picture, no sort list.
        QTest::newRow("品种汇总") << "frmtj_Sphz_Pfxsd" << 0L
                                  << QStringList{"Fix||300|G|shown", "SpCodeMin|类别码|1005|L|shown", "SpTmMin|条形码|1620|L|shown",
                                                 "SpNumMin|自编号|1320|L|shown", "SpNameMin|名称|2535|L|shown",
                                                 "SpJldwMin|单位|1020|L|shown"} +
                                         values(pfxsdSeven) +
                                         QStringList{"SpIdMin|SpIdMin|1170|*|hidden", "RowState|RowState|960|*|hidden"}
                                  << QStringList{}
                                  << QStringList{"txtResultJehj|金额合计|PfxsdMxJeSum", "txtResultCbhj|成本合计|PfxsdMxCbSum",
                                                 "txtResultLrhj|利润合计|PfxsdMxLrSum"};
    }
    void periodFormsAsDesigned()
    {
        testsupport::SqliteOnly("the columns, lists and totals are the form's own; the sums are held on both engines");
        QFETCH(QString, form);
        QFETCH(long, zdxx);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, sorts);
        QFETCH(QStringList, totals);
        FillGoodsSumFixture(DbEngine::SQLite);
        // The variety form is a frame of its own, without contexts.
        std::unique_ptr<QWidget> w(formregistry::Create(form));
        // The unique_ptr owns the form and this pointer merely looks at it as the common frame
        // class, which both the context forms and the variety form share.
        auto* f = dynamic_cast<RptFrame*>(w.get());
        QVERIFY2(f, qPrintable(form));
        // The context has to be in place before Ready, since the grid, the sort list and the
        // totals compared below depend on it. The cast gives null for the variety form, which then
        // goes on without one.
        if (auto* g = dynamic_cast<GoodsSumRptFrame*>(f)) g->menmTjZdxx = zdxx;
        f->Ready();
        rptdesigned::Compare(*f, f->Def(), columns, sorts, totals);
    }

    // Qt Test calls this before each test function and again for each of its data rows. The
    // recorded messages are cleared because many tests end by requiring that there were none. The
    // rights are forgotten after the operator is set, so that nothing cached for an earlier
    // operator is used for this one.
    void init()
    {
        MsgBoxResponder::Clear();
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        pdblCurrentCzyId = 1;
        ForgetCachedRights();
    }
    // Qt Test calls this after a failed test as well, so a test that stops halfway leaves nothing
    // behind. The modal runner must go because previewThroughTemplate installs one that refers to
    // a local variable of that test, and the operator must be put back because withoutCostRight
    // changes it.
    void cleanup()
    {
        SetModalRunner({});
        pdblCurrentCzyId = 1;
        ForgetCachedRights();
        m_pf.reset();
    }

    // Every period row and each accepted context, worked out by hand.
    void periodRows_data() { testsupport::AddEngineRows(); }
    void periodRows()
    {
        const GoodsSumIds ids = FillGoodsSumFixture(testsupport::CurrentEngine());
        const auto& b = ids.base;
        // One form in one context with its expected rows in code order. A zdxx of 0 stands for a
        // plain form without a chosen record, and the id is then not used.
        struct Case {
            const char* form;
            long zdxx;
            long id;
            QStringList want;
        };
        // The figures are amount, quantity and average price, then cost, average cost, profit and
        // average profit where the kind keeps cost. For "G-04:100,10,10,70,7,30,3" the profit is
        // 100 less 70, and the averages are 100, 70 and 30 each divided by 10. Averages are
        // rounded to two places, so 85 over 15 is 5.67.
        const Case cases[] = {
            // 3 for 30 and 1 for 12: 42, 4, 10.5, 24, 6, 18, 4.5; one second later does not
            // count; a line of no quantity averages 0; a goods row that is gone is left out.
            {"frmtj_Pfxsd_ZdsdAspHz", 0, 0,
             {"G-01:42,4,10.5,24,6,18,4.5", "G-04:100,10,10,70,7,30,3", "G-06:5,0,0,0,0,5,0", "G-08:27,5,5.4,15,3,12,2.4"}},
            {"frmtj_Pfthd_ZdsdAspHz", 0, 0, {"G-01:10,1,10", "G-04:19,2,9.5"}},
            // 10 for 55 and 5 for 30: 85, 15, 5.67.
            {"frmtj_Cgjhd_ZdsdAspHz", 0, 0, {"G-02:85,15,5.67"}},
            {"frmtj_Lsxsd_ZdsdAspHz", 0, 0,
             {"G-03:31,3,10.33,18,6,13,4.33", "G-04:26,2,13,14,7,12,6", "G-06:7,1,7,3,3,4,4"}},
            {"frmtj_Lsthd_ZdsdAspHz", 0, 0, {"G-03:29,3,9.67", "G-04:13,1,13", "G-05:8,1,8"}},
            // 10 for 100 wholesale and 2 for 26 retail: 126, 12, 10.5, 84, 7, 42, 3.5.
            {"frmtj_PfLs_ZdsdAspHz", 0, 0,
             {"G-01:42,4,10.5,24,6,18,4.5", "G-03:31,3,10.33,18,6,13,4.33", "G-04:126,12,10.5,84,7,42,3.5",
              "G-06:12,1,12,3,3,9,9", "G-08:27,5,5.4,15,3,12,2.4"}},
            {"frmtj_Pfxsd_ZdsdZdxxAspHz", enmTjZdxx_Zdkh, b.kh[1], {"G-01:30,3,10,18,6,12,4", "G-04:100,10,10,70,7,30,3"}},
            {"frmtj_Pfxsd_ZdsdZdxxAspHz", enmTjZdxx_Zdck, b.ck[3], {"G-08:27,5,5.4,15,3,12,2.4"}},
            {"frmtj_Pfxsd_ZdsdZdxxAspHz", enmTjZdxx_Zdjsfs, b.jsfs[2], {"G-01:12,1,12,6,6,6,6", "G-06:5,0,0,0,0,5,0"}},
            // The supplier of the receipt, whatever the goods' main supplier.
            {"frmtj_Cgjhd_ZdsdZdxxAspHz", enmTjZdxx_Zdgys, b.gys[1], {"G-02:55,10,5.5"}},
            {"frmtj_Cgjhd_ZdsdZdxxAspHz", enmTjZdxx_Zdgys, b.gys[2], {"G-02:30,5,6"}},
            {"frmtj_Cgjhd_ZdsdZdxxAspHz", enmTjZdxx_Zdywy, b.ywy[1], {"G-02:55,10,5.5"}},
            // Both halves restricted by the same record.
            {"frmtj_PfLs_ZdsdZdxxAspHz", enmTjZdxx_Zdck, b.ck[1],
             {"G-01:30,3,10,18,6,12,4", "G-03:21,2,10.5,12,6,9,4.5", "G-04:126,12,10.5,84,7,42,3.5"}},
            {"frmtj_PfLs_ZdsdZdxxAspHz", enmTjZdxx_Zdkh, b.kh[1],
             {"G-01:30,3,10,18,6,12,4", "G-03:10,1,10,6,6,4,4", "G-04:100,10,10,70,7,30,3", "G-06:7,1,7,3,3,4,4"}},
            // The retail kinds take the supplier as the goods' main supplier; goods without
            // one never appear.
            {"frmtj_Lsxsd_ZdsdZdxxAspHz", enmTjZdxx_Zdgys, b.gys[1], {"G-04:26,2,13,14,7,12,6"}},
            {"frmtj_Lsxsd_ZdsdZdxxAspHz", enmTjZdxx_Zdgys, b.gys[2], {"G-03:31,3,10.33,18,6,13,4.33"}},
            {"frmtj_Lsxsd_ZdsdZdxxAspHz", enmTjZdxx_Zdzffs, b.zffs[1],
             {"G-03:21,2,10.5,12,6,9,4.5", "G-04:26,2,13,14,7,12,6"}},
            {"frmtj_Lsthd_ZdsdZdxxAspHz", enmTjZdxx_Zdgys, b.gys[2], {"G-03:29,3,9.67", "G-05:8,1,8"}},
            {"frmtj_Lsthd_ZdsdZdxxAspHz", enmTjZdxx_Zdzffs, b.zffs[1], {"G-03:10,1,10", "G-05:8,1,8"}},
            // Net: sales less returns; an item whose returns equal its sales in quantity
            // keeps its money (averaging 0); one only returned is negative.
            {"frmtj_Lssx_ZdsdZdxxAspHz", enmTjZdxx_Zdgys, b.gys[2], {"G-03:2,0,0", "G-05:-8,-1,8"}},
            {"frmtj_Lssx_ZdsdZdxxAspHz", enmTjZdxx_Zdgys, b.gys[1], {"G-04:13,1,13"}},
        };
        // Every period row is worked out by hand above, and every case is a row: a row
        // added without its figures, or one lost, fails with its name.
        QSet<QString> worked;
        // First direction of the cross-check: a case whose form is no longer among the definitions
        // stops here with its name. The names are collected in lower case, and the check below
        // lowers its side too, so a difference in case does not count as a missing form.
        for (const Case& c : cases) {
            QVERIFY2(FindGoodsSumDef(c.form),
                     qPrintable(QStringLiteral("no goods-summary row \"%1\" in GoodsSumDefs() (src/reports/goodssum/goodssumforms.cpp), "
                                               "yet the hand-worked table of periodRows has its case")
                                    .arg(c.form)));
            worked.insert(QString::fromLatin1(c.form).toLower());
        }
        // Second direction: a definition that no case mentions fails. Rows with a filter of their
        // own are let through, because the variety form's sums are held by varietyFilters.
        for (const GoodsSumDef* d : GoodsSumDefs())
            QVERIFY2(d->filter || worked.contains(d->formName.toLower()),
                     qPrintable(QStringLiteral("goods-summary row \"") + d->formName +
                                QStringLiteral("\" has no hand-worked case: add its figures over tests/common/goodssumfixture.h "
                                               "to the table of periodRows (tests/reports/tst_goodssum.cpp)")));
        for (const Case& c : cases) {
            const GoodsSumCriteria cr = c.zdxx ? chosenBy(c.zdxx, c.id) : allByCode();
            // The form and context stand in front of both sides, so a failed comparison names the
            // case it came from. The whole result is one string, which makes a missing row, an
            // extra row and a changed order fail alike.
            QCOMPARE(QStringLiteral("%1 %2: ").arg(c.form).arg(c.zdxx) + runRows(c.form, cr).join(u' '),
                     QStringLiteral("%1 %2: ").arg(c.form).arg(c.zdxx) + c.want.join(u' '));
        }
        // The totals are sums of the row sums, never of the averages.
        const GoodsSumDef& pfls = testsupport::Found(FindGoodsSumDef("frmtj_PfLs_ZdsdAspHz"), "frmtj_PfLs_ZdsdAspHz");
        RecordsetPtr rs = RunRptQuery(BuildGoodsSumQuery(pfls, allByCode()));
        const std::vector<double> t = SumRptTotals(pfls, *rs);
        // The totals come in the order amount, cost, profit. The amount is 42 + 31 + 126 + 12 + 27
        // = 238, the cost 24 + 18 + 84 + 3 + 15 = 144 and the profit 18 + 13 + 42 + 9 + 12 = 94,
        // taken from the rows of this form above.
        QCOMPARE(QList<double>(t.begin(), t.end()), (QList<double>{238, 144, 94}));
        const GoodsSumDef& lssx = testsupport::Found(FindGoodsSumDef("frmtj_Lssx_ZdsdZdxxAspHz"), "frmtj_Lssx_ZdsdZdxxAspHz");
        rs = RunRptQuery(BuildGoodsSumQuery(lssx, chosenBy(enmTjZdxx_Zdgys, b.gys[2])));
        // A total may be negative: 2 for G-03 and -8 for G-05 give -6. The amount is the first of
        // the totals.
        QCOMPARE(SumRptTotals(lssx, *rs).front(), -6.0);
        // Net sales carry every goods column; the returns every price.
        QVERIFY(rs->HasField("SpCbj") && rs->HasField("SpMainGysId") && rs->HasField("MxSpId"));
        rs = RunRptQuery(BuildGoodsSumQuery(testsupport::Found(FindGoodsSumDef("frmtj_Lsthd_ZdsdZdxxAspHz"), "frmtj_Lsthd_ZdsdZdxxAspHz"), chosenBy(enmTjZdxx_Zdck, b.ck[1])));
        for (const char* p : {"SpJhj", "SpCbj", "SpLsj", "SpPfj", "SpPfj2", "SpPfj3", "SpPfj4", "SpPfj5"}) QVERIFY2(rs->HasField(p), p);
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // Bounds to the second and the first N after the sort, with the totals of those rows.
    void boundsAndFirstN_data() { testsupport::AddEngineRows(); }
    void boundsAndFirstN()
    {
        FillGoodsSumFixture(testsupport::CurrentEngine());
        // Both bounds on the last second of the period: the sales made exactly then must still
        // count, which a comparison with "less than" would lose.
        QCOMPARE(runRows("frmtj_Pfxsd_ZdsdAspHz", allByCode(kGB, kGB)),
                 (QStringList{"G-01:12,1,12,6,6,6,6", "G-06:5,0,0,0,0,5,0"}));
        // The same for the first second of the period, where the two lines of another sale lie.
        QCOMPARE(runRows("frmtj_Pfxsd_ZdsdAspHz", allByCode(kGA, kGA)),
                 (QStringList{"G-01:30,3,10,18,6,12,4", "G-04:100,10,10,70,7,30,3"}));
        // One second past the period lies a sale of 100 for G-01. It appears here and nowhere in
        // the sums for kGA to kGB, which shows that those stop at the exact second.
        QCOMPARE(runRows("frmtj_Pfxsd_ZdsdAspHz", allByCode(kGB.addSecs(1), kGB.addSecs(1))),
                 (QStringList{"G-01:100,1,100,50,50,50,50"}));
        // A period whose start is after its end gives no rows and is no error. A failed statement
        // would return the marker from describe, and the list would not be empty.
        QVERIFY(runRows("frmtj_PfLs_ZdsdAspHz", allByCode(kGB, kGA)).isEmpty());

        const GoodsSumDef& d = testsupport::Found(FindGoodsSumDef("frmtj_Pfxsd_ZdsdAspHz"), "frmtj_Pfxsd_ZdsdAspHz");
        GoodsSumCriteria top = allByCode();
        // From here the result is cut to the first N rows. The cut has to follow the sort: G-01
        // comes first by code, but by amount the two largest are G-04 with 100 and G-01 with 42,
        // in that order.
        top.ls.allRows = false;
        top.ls.topRows = 2;
        top.ls.sortIndex = 5;   // 金额合计
        top.ls.orderIndex = 0;  // 由大到小
        RptQuery q = BuildGoodsSumQuery(d, top);
        QCOMPARE(q.showNote, QStringLiteral("前2行"));
        RecordsetPtr rs = RunRptQuery(q);
        QCOMPARE(describe(d, rs), (QStringList{"G-04:100,10,10,70,7,30,3", "G-01:42,4,10.5,24,6,18,4.5"}));
        const std::vector<double> t = SumRptTotals(d, *rs);
        // The totals cover the two rows kept: 100 + 42 = 142, 70 + 24 = 94 and 30 + 18 = 48.
        // Summed over the uncut result, the amount would be 174.
        QCOMPARE(QList<double>(t.begin(), t.end()), (QList<double>{142, 94, 48}));
        // The average cost, lowest first.
        top.ls.topRows = 1;
        top.ls.sortIndex = 9;  // 平均成本价
        top.ls.orderIndex = 1;
        // G-06 has no quantity, so its average cost is 0 and it sorts below the 3, 6 and 7 of the
        // others. This shows that the zero average takes part in the sorting as a number and is
        // not Null.
        QCOMPARE(describe(d, RunRptQuery(BuildGoodsSumQuery(d, top))), QStringList{"G-06:5,0,0,0,0,5,0"});
        // A count that is not a whole number from 1 never reaches the statement as typed.
        top.ls.topRows = 0;
        // A row count of 0 is raised to 1. Passed on as it is, it would make the statement return
        // nothing.
        QVERIFY(BuildGoodsSumQuery(d, top).sql.endsWith(QStringLiteral(" LIMIT 1")));
    }

    // The variety form's document and goods criteria, alone and combined.
    void varietyFilters_data() { testsupport::AddEngineRows(); }
    void varietyFilters()
    {
        const GoodsSumIds ids = FillGoodsSumFixture(testsupport::CurrentEngine());
        const auto& b = ids.base;
        const GoodsSumDef& d = testsupport::Found(FindGoodsSumDef("frmtj_Sphz_Pfxsd"), "frmtj_Sphz_Pfxsd");
        // Sets nothing but the filter and leaves the period and the list settings of the criteria
        // at their defaults, because this form carries its own date bounds and has no sort list.
        auto run = [&](const GoodsSumFilter& f) {
            GoodsSumCriteria c;
            c.filter = f;
            return describe(d, RunRptQuery(BuildGoodsSumQuery(d, c)));
        };
        const QString g8 = QStringLiteral("G-08:27,5,5.4,15,3,12,2.4");
        // The two lines sold at kGA. Several criteria below single out this one sale by different
        // fields, so they share the expected rows.
        const QStringList gp1 = {"G-01:30,3,10,18,6,12,4", "G-04:100,10,10,70,7,30,3"};
        // Every wholesale sale line ever, the shared fixture's included, in goods order.
        GoodsSumFilter none;
        // Without a date bound the sale one second after kGB counts too: G-01 is 30 + 12 + 100 =
        // 142 over 5 pieces, an average of 28.4, with cost 24 + 50 = 74 and profit 68.
        QCOMPARE(run(none), (QStringList{"01-01:31,10,3.1,20,2,11,1.1", "01-02:3,2,1.5,3,1.5,0,0",
                                         "G-01:142,5,28.4,74,14.8,68,13.6", "G-04:100,10,10,70,7,30,3",
                                         "G-06:5,0,0,0,0,5,0", g8}));
        struct Case {
            const char* what;
            // Sets its own criteria on a fresh filter, so a case tests exactly the fields it
            // names. The lambdas may refer to the fixture's ids because those outlive the table.
            std::function<void(GoodsSumFilter&)> set;
            QStringList want;
        };
        // The cases show how criteria are matched. "  PEN 'a'  " finds G-08, so blanks around the
        // text and case do not matter. Criteria are combined with "and": customer 1 with the name
        // "pen" finds nothing, though each finds rows alone. With the open operators ">" and "<",
        // the sales exactly at kGA and kGB drop out and G-08 is left.
        const std::vector<Case> cases = {
            {"customer and name", [&](GoodsSumFilter& f) { f.khId = b.kh[3]; f.name = "pen"; }, {g8}},
            {"customer and another name", [&](GoodsSumFilter& f) { f.khId = b.kh[1]; f.name = "pen"; }, {}},
            {"quote and case", [](GoodsSumFilter& f) { f.name = "  PEN 'a'  "; }, {g8}},
            {"address with a quote", [](GoodsSumFilter& f) { f.shdz = "南京路'1"; }, {g8}},
            {"remark", [](GoodsSumFilter& f) { f.bz = "urgent"; }, {g8}},
            {"settlement remark", [](GoodsSumFilter& f) { f.jsbz = "月结"; }, gp1},
            {"date equal", [](GoodsSumFilter& f) { f.dateAOp = "="; f.dateA = kGA; }, gp1},
            {"lower date bound only",
             [](GoodsSumFilter& f) { f.dateAOp = ">="; f.dateA = kGA; f.code = "g-0"; },
             {"G-01:142,5,28.4,74,14.8,68,13.6", "G-04:100,10,10,70,7,30,3", "G-06:5,0,0,0,0,5,0", g8}},
            {"open bounds",
             [](GoodsSumFilter& f) { f.dateAOp = ">"; f.dateA = kGA; f.dateBOp = "<"; f.dateB = kGB; }, {g8}},
            {"closed bounds and warehouse",
             [&](GoodsSumFilter& f) { f.dateAOp = ">="; f.dateA = kGA; f.dateBOp = "<="; f.dateB = kGB; f.ckId = b.ck[1]; },
             gp1},
            {"deadline",
             [](GoodsSumFilter& f) {
                 // Both ends are the same moment, ten days after kGA, so the deadline passes only
                 // when both operators include their bound.
                 f.jsqxAOp = ">=";
                 f.jsqxA = kGA.addDays(10);
                 f.jsqxBOp = "<=";
                 f.jsqxB = kGA.addDays(10);
             },
             gp1},
            {"salesman, shipping and settlement way",
             [&](GoodsSumFilter& f) { f.ywyId = b.ywy[2]; f.yhfsId = b.yhfs[2]; f.jsfsId = b.jsfs[2]; f.code = "g-"; },
             {"G-01:12,1,12,6,6,6,6", "G-06:5,0,0,0,0,5,0"}},
            {"barcode and number", [](GoodsSumFilter& f) { f.tm = "880"; f.num = "m4"; }, {"G-04:100,10,10,70,7,30,3"}},
            {"an operator not in the lists sets nothing", [](GoodsSumFilter& f) { f.dateAOp = "<>"; f.dateA = kGA; f.tm = "8808"; },
             {g8}},
        };
        for (const Case& c : cases) {
            GoodsSumFilter f;
            c.set(f);
            QCOMPARE(QString::fromUtf8(c.what) + ": " + run(f).join(u' '), QString::fromUtf8(c.what) + ": " + c.want.join(u' '));
        }
        // Typed text is bound, never part of the statement.
        GoodsSumFilter f;
        // The quote would end the text early if it were pasted into the statement, and the rest
        // would then be read as a condition that is true for every line.
        f.name = "x' or '1'='1";
        f.bz = "b";
        GoodsSumCriteria c;
        c.filter = f;
        const RptQuery q = BuildGoodsSumQuery(d, c);
        QVERIFY(!q.sql.contains("'1'='1"));
        // The values are in the order of their placeholders, which is not the order in which the
        // fields were set: the remark comes before the name. The percent signs belong to the bound
        // value and make the match a search within the text.
        QCOMPARE(q.params, (QVariantList{"%b%", "%x' or '1'='1%"}));
        // As a bound value, the odd name is compared as plain text, and no goods have it.
        QVERIFY(run(f).isEmpty());
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // The average's text on each engine and the chosen id as a whole number.
    void statementText()
    {
        // This global selects the engine whose SQL is written, and the builder functions read it
        // when they are called. No database is needed, because the test looks at text alone.
        plngArchitecture = 0;
        // The zero test comes first, so a line without quantity gives 0 and nothing is divided by
        // it; COALESCE makes a Null quantity count as zero too. The cast keeps the division from
        // being done in whole numbers, where 85 over 15 would give 5 and not 5.67.
        QCOMPARE(SqlAvg("a", "b"), QStringLiteral("CASE WHEN COALESCE(b, 0) = 0 THEN 0 ELSE ROUND(CAST(a AS REAL) / COALESCE(b, 0), 2) END"));
        plngArchitecture = 1;
        QVERIFY(SqlAvg("a", "b").contains("CAST(a AS NUMERIC) / CAST(COALESCE(b, 0) AS NUMERIC)"));
        // Set back before the statements below are built, as their expected text belongs to this
        // setting.
        plngArchitecture = 0;
        const GoodsSumDef& d = testsupport::Found(FindGoodsSumDef("frmtj_PfLs_ZdsdZdxxAspHz"), "frmtj_PfLs_ZdsdZdxxAspHz");
        const QString sql = BuildGoodsSumQuery(d, chosenBy(enmTjZdxx_Zdyhfs, 12)).sql;
        // Each half of the union must name the restriction once, with its own document's column.
        // If one half lacked it, that half would add the sales of every shipping way to the sums.
        QCOMPARE(sql.count("PfxsdYhfsId = 12"), 1);
        QCOMPARE(sql.count("LsxsdYhfsId = 12"), 1);
        QVERIFY(sql.contains("PfxsdDate >= '2026-05-01 00:00:00'"));
        QVERIFY(sql.contains("LsxsdDate <= '2026-05-31 23:59:59'"));
        QVERIFY(sql.contains(" as TResult "));
        // The text is compared exactly, with the two spaces before ASC and the one after it.
        QVERIFY(sql.endsWith(" order by SpCode  ASC "));
        const QString retail = BuildGoodsSumQuery(testsupport::Found(FindGoodsSumDef("frmtj_Lssx_ZdsdZdxxAspHz"), "frmtj_Lssx_ZdsdZdxxAspHz"), chosenBy(enmTjZdxx_Zdgys, 7)).sql;
        // The supplier appears twice, once for the sales and once for the returns that are taken
        // off them. Both go through the goods' main supplier, as the next check confirms: the
        // retail documents' columns are not asked for a supplier.
        QCOMPARE(retail.count("SpMainGysId = 7"), 2);
        QVERIFY(!retail.contains("LsxsdGysId") && !retail.contains("LsthdGysId"));
    }

    // Report names, captions and parameter sets per context, without a window; every
    // name has a shipped default template.
    void reportNamesAndParameters_data() { testsupport::AddEngineRows(); }
    void reportNamesAndParameters()
    {
        // Covers each context of each definition, so a new context without a default template
        // fails here by its report name. The brackets 《》 belong to window titles and must not get
        // into a report caption.
        for (const GoodsSumDef* d : GoodsSumDefs())
            for (const TjReportName& n : GoodsSumReportNames(*d)) {
                QVERIFY2(FindDefTemplate(n.name), qPrintable(n.name));
                QVERIFY2(!n.caption.isEmpty() && !n.caption.contains(u'《'), qPrintable(n.name));
            }
        struct Name {
            const char* form;
            long zdxx;
            const char* name;
            const char* caption;
        };
        // The context replaces the "Zdxx" part of the form's name: 3 turns it into "Zdkh", 9 into
        // "Zdgys", 7 into "Zdzffs" and 6 into "Zdyhfs", and the caption names the same kind. A
        // plain form has context 0 and keeps its own name.
        const Name names[] = {
            {"frmtj_Pfxsd_ZdsdAspHz", 0, "frmtj_Pfxsd_ZdsdAspHz", "批发销售单统计-指定时段按商品汇总"},
            {"frmtj_Pfthd_ZdsdAspHz", 0, "frmtj_Pfthd_ZdsdAspHz", "批发退货单统计-指定时段按商品汇总"},
            {"frmtj_Cgjhd_ZdsdAspHz", 0, "frmtj_Cgjhd_ZdsdAspHz", "采购进货单统计-指定时段按商品汇总"},
            {"frmtj_Lsthd_ZdsdAspHz", 0, "frmtj_Lsthd_ZdsdAspHz", "零售退货单统计-指定时段按商品汇总"},
            {"frmtj_PfLs_ZdsdAspHz", 0, "frmtj_PfLs_ZdsdAspHz", "批发零售统计-指定时段按商品汇总"},
            {"frmtj_Pfxsd_ZdsdZdxxAspHz", 3, "frmtj_Pfxsd_ZdsdZdkhAspHz", "批发销售单统计-指定时段指定客户按商品汇总"},
            {"frmtj_Cgjhd_ZdsdZdxxAspHz", 9, "frmtj_Cgjhd_ZdsdZdgysAspHz", "采购进货单统计-指定时段指定供应商按商品汇总"},
            {"frmtj_Lsxsd_ZdsdZdxxAspHz", 3, "frmtj_Lsxsd_ZdsdZdkhAspHz", "零售销售单统计-指定时段指定客户按商品汇总"},
            {"frmtj_Lsthd_ZdsdZdxxAspHz", 7, "frmtj_Lsthd_ZdsdZdzffsAspHz", "零售退货单统计-指定时段指定支付方式按商品汇总"},
            {"frmtj_Lssx_ZdsdZdxxAspHz", 9, "frmtj_Lssx_ZdsdZdgysAspHz", "零售实销统计-指定时段指定供应商按商品汇总"},
            {"frmtj_PfLs_ZdsdZdxxAspHz", 6, "frmtj_PfLs_ZdsdZdyhfsAspHz", "批发零售统计-指定时段指定运货方式按商品汇总"},
        };
        for (const Name& n : names) {
            const GoodsSumDef& d = testsupport::Found(FindGoodsSumDef(n.form), n.form);
            const TjReportName got = TjReportNameOf(testsupport::Found(FindTjBuilder(d.builder), d.builder), d.tjBill, d.tjKind, n.zdxx);
            QCOMPARE(got.name, QString::fromUtf8(n.name));
            QCOMPARE(got.caption, QString::fromUtf8(n.caption));
        }

        const GoodsSumIds ids = FillGoodsSumFixture(testsupport::CurrentEngine());
        // The purchase chosen form carries the quantity total, the others cost and profit.
        {
            auto f = readyForm<GoodsSumRptFrame>("frmtj_Cgjhd_ZdsdZdxxAspHz", enmTjZdxx_Zdgys);
            pick(f->cboXx, "甲供应商");
            f->btnQry_Click();
            QCOMPARE(f->TotalBox("txtSlhj")->Value(), 10.0);
            // The print data are built from the form's arguments after the run, so what is
            // compared is what a print of this result would contain.
            auto d = BuildTjPrintData(testsupport::Found(FindTjBuilder(f->Row().builder), f->Row().builder), f->PrintArgs());
            QVERIFY(d);
            QCOMPARE(d->report.name, QStringLiteral("frmtj_Cgjhd_ZdsdZdgysAspHz"));
            QCOMPARE(para(d->para, "Slhj").value.toDouble(), 10.0);
            QCOMPARE(para(d->para, "Jehj").value.toDouble(), 55.0);
            QCOMPARE(para(d->para, "NameOfZdxx").value.toString(), QStringLiteral("甲供应商"));
            QCOMPARE(para(d->para, "CaptionOfZdxx").value.toString(), QStringLiteral("供应商"));
            QVERIFY(!para(d->para, "Cbhj").found);
        }
        {
            auto f = readyForm<GoodsSumRptFrame>("frmtj_Lsxsd_ZdsdZdxxAspHz", enmTjZdxx_Zdkh);
            pick(f->cboXx, "客户丙");
            f->btnQry_Click();
            // TotalBox gives null for a total the form does not have, which is how the tests ask
            // for its absence.
            QVERIFY(!f->TotalBox("txtSlhj"));
            auto d = BuildTjPrintData(testsupport::Found(FindTjBuilder(f->Row().builder), f->Row().builder), f->PrintArgs());
            QVERIFY(d);
            QCOMPARE(d->report.name, QStringLiteral("frmtj_Lsxsd_ZdsdZdkhAspHz"));
            QCOMPARE(d->report.caption, QStringLiteral("零售销售单统计-指定时段指定客户按商品汇总"));
            QVERIFY(!para(d->para, "Slhj").found);
            // Two goods were sold to this customer: 21 for G-03 and 26 for G-04 make 47. Their
            // cost is 12 + 14 = 26, which leaves a profit of 21.
            QCOMPARE(para(d->para, "Jehj").value.toDouble(), 47.0);
            QCOMPARE(para(d->para, "Cbhj").value.toDouble(), 26.0);
            QCOMPARE(para(d->para, "Lrhj").value.toDouble(), 21.0);
            QVERIFY(para(d->para, "LrhjCnMoney").found);
            QCOMPARE(para(d->para, "ShowNote").value.toString(), QStringLiteral("所有行"));
            QCOMPARE(para(d->para, "SortNote").value.toString(), QStringLiteral("商品类别码"));
            QCOMPARE(para(d->para, "BeginTime").value.toDateTime(), kGA);
            QCOMPARE(d->mx->RecordCount(), 2);
            QVERIFY(d->mx->HasField("SpPfj5") && d->mx->HasField("LsxsdMxCbSum"));
        }
        {
            auto f = readyForm<GoodsSumRptFrame>("frmtj_Lsthd_ZdsdAspHz");
            f->btnQry_Click();
            auto d = BuildTjPrintData(testsupport::Found(FindTjBuilder(f->Row().builder), f->Row().builder), f->PrintArgs());
            QVERIFY(d);
            // The returns of all three goods: 29 + 13 + 8 = 50.
            QCOMPARE(para(d->para, "Jehj").value.toDouble(), 50.0);
            QVERIFY(!para(d->para, "Cbhj").found && !para(d->para, "NameOfZdxx").found);
        }
        (void)ids;
    }

    // Ready twice fills each list once, the captions and lists per context.
    void readyTwice_data() { testsupport::AddEngineRows(); }
    void readyTwice()
    {
        FillGoodsSumFixture(testsupport::CurrentEngine());
        auto f = readyForm<GoodsSumRptFrame>("frmtj_Pfxsd_ZdsdZdxxAspHz", enmTjZdxx_Zdkh);
        // The second Ready with an unchanged context must not add to the lists: the sort list
        // stays at 13 entries, the order list at 2 and the customers at 3. No customer is
        // preselected, so a run needs a deliberate choice.
        f->Ready();
        QCOMPARE(f->cboSort->ListCount(), 13);
        QCOMPARE(f->cboSort->List(4), QStringLiteral("规格型号"));
        QCOMPARE(f->cboOrder->ListCount(), 2);
        QCOMPARE(f->cboSdSelecter->Text(), QStringLiteral("任意时段"));
        QCOMPARE(f->cboXx->ListCount(), 3);
        QCOMPARE(f->cboXx->ListIndex(), -1);
        QCOMPARE(f->lblXx->text(), QStringLiteral("客户(&1)"));
        QCOMPARE(f->windowTitle(), QStringLiteral("《批发销售单统计-指定时段指定客户按商品汇总》"));
        QCOMPARE(f->lblCaption->text(), f->windowTitle());
        QVERIFY(f->grdView->ColIndex("SpGgxh") >= 0);
        // Set again because Ready has just run once more; the sums below depend on exactly this
        // period.
        f->dtpDateA->SetValue(kGA);
        f->dtpDateB->SetValue(kGB);
        pick(f->cboXx, "客户甲");
        f->btnQry_Click();
        QVERIFY(f->InResultState());
        // The order list starts on largest first, so the codes come in descending order here,
        // unlike in the tests that build their criteria with allByCode.
        QCOMPARE(gridColumn(*f->grdView, "SpCode"), (QStringList{"G-04", "G-01"}));
        QCOMPARE(gridColumn(*f->grdView, "SpGgxh"), (QStringList{"", "大号"}));
        QCOMPARE(gridColumn(*f->grdView, "SpPicture"), (QStringList{"无图片", "无图片"}));
        // The totals of the two rows shown: 30 + 100 = 130, cost 18 + 70 = 88 and profit 12 + 30 =
        // 42.
        QCOMPARE(f->TotalBox("txtJehj")->Value(), 130.0);
        QCOMPARE(f->TotalBox("txtCbhj")->Value(), 88.0);
        QCOMPARE(f->TotalBox("txtLrhj")->Value(), 42.0);
        // A finished run locks the criteria and the query button and releases printing, so the
        // criteria on the screen keep matching the rows below them until a reset.
        QVERIFY(!f->picCriteria->isEnabled() && !f->btnQry->isEnabled() && f->btnPrint->isEnabled());

        // The plain and the retail forms' captions and lists.
        struct Case {
            const char* form;
            const char* window;
            int sorts;
        };
        const Case cases[] = {
            {"frmtj_Pfxsd_ZdsdAspHz", "批发销售单统计-指定时段按商品汇总", 12},
            {"frmtj_Pfthd_ZdsdAspHz", "批发退货单统计-指定时段按商品汇总", 8},
            {"frmtj_Cgjhd_ZdsdAspHz", "采购进货单统计-指定时段按商品汇总", 8},
            {"frmtj_Lsxsd_ZdsdAspHz", "《零售销售单统计-指定时段按商品汇总》", 12},
            {"frmtj_Lsthd_ZdsdAspHz", "《零售退货单统计-指定时段按商品汇总》", 8},
            {"frmtj_PfLs_ZdsdAspHz", "《批发零售统计-指定时段按商品汇总》", 12},
            {"frmtj_Lssx_ZdsdZdxxAspHz", "《零售实销统计-指定时段指定xx按商品汇总》", 8},
        };
        for (const Case& c : cases) {
            std::unique_ptr<QWidget> w(formregistry::Create(QString::fromLatin1(c.form)));
            auto* g = dynamic_cast<GoodsSumRptFrame*>(w.get());
            QVERIFY2(g, c.form);
            // The title is compared before Ready, which is why the net sales form still shows
            // "指定xx" in place of a kind. Some plain forms have no brackets in the window title,
            // while the caption label checked below has them on every form.
            QCOMPARE(g->windowTitle(), QString::fromUtf8(c.window));
            g->Ready();
            QCOMPARE(g->cboSort->ListCount(), c.sorts);
            QVERIFY(g->lblCaption->text().startsWith(u'《'));
            QCOMPARE(g->grdView->ColIndex("SpGgxh"), -1);
        }
    }

    // Another context turns the window into that kind's; an unaccepted one keeps it; a
    // form never given one refuses with the exact message and keeps its state.
    void contextsAndRefusal_data() { testsupport::AddEngineRows(); }
    void contextsAndRefusal()
    {
        FillGoodsSumFixture(testsupport::CurrentEngine());
        auto f = readyForm<GoodsSumRptFrame>("frmtj_Lsthd_ZdsdZdxxAspHz", enmTjZdxx_Zdzffs);
        pick(f->cboXx, "现金");
        f->btnQry_Click();
        QVERIFY(f->InResultState());
        QCOMPARE(gridColumn(*f->grdView, "LsthdMxJeSum"), (QStringList{"8", "10"}));  // code, largest first
        // The same window is given another kind of record. Ready must then leave the result state,
        // change label and title, and load the two suppliers in place of the payment ways with
        // none of them chosen.
        f->menmTjZdxx = enmTjZdxx_Zdgys;
        f->Ready();
        QVERIFY(!f->InResultState());
        QCOMPARE(f->lblXx->text(), QStringLiteral("供应商(&1)"));
        QCOMPARE(f->windowTitle(), QStringLiteral("《零售退货单统计-指定时段指定供应商按商品汇总》"));
        QCOMPARE(f->cboXx->ListCount(), 2);
        QCOMPARE(f->cboXx->ListIndex(), -1);
        // Run without a supplier. The refusal must be a single message that names the current
        // kind, and the form must not enter the result state.
        f->btnQry_Click();
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, kRefusal + QStringLiteral("供应商”；"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        QCOMPARE(MsgBoxResponder::Last().icon, int(vb::vbCritical));
        QVERIFY(!f->InResultState());
        QVERIFY(f->KeptSql().contains("LsthdZffsId = "));  // the refused run kept the last query
        // Settlement ways are no context of the retail forms: the suppliers stay.
        f->menmTjZdxx = enmTjZdxx_Zdjsfs;
        f->Ready();
        QCOMPARE(f->lblXx->text(), QStringLiteral("供应商(&1)"));
        pick(f->cboXx, "乙供应商");
        f->dtpDateA->SetValue(kGA);
        f->dtpDateB->SetValue(kGB);
        f->btnQry_Click();
        QCOMPARE(gridColumn(*f->grdView, "SpCode"), (QStringList{"G-05", "G-03"}));
        // The print arguments carry the context in force, not the settlement way that was asked
        // for last. Otherwise the report name would belong to a kind this form does not have.
        QCOMPARE(f->PrintArgs().enmTjZdxx, long(enmTjZdxx_Zdgys));

        // Net sales do not accept a warehouse, and this window had no earlier context to keep. Its
        // record list stays empty and disabled, so the refusal has no kind to name and uses the
        // general word 统计对象.
        auto g = readyForm<GoodsSumRptFrame>("frmtj_Lssx_ZdsdZdxxAspHz", enmTjZdxx_Zdck);
        QVERIFY(!g->cboXx->isEnabled());
        QCOMPARE(g->cboXx->ListCount(), 0);
        // The refusal from the first form is still recorded; clearing it makes sure the next check
        // reads this form's message.
        MsgBoxResponder::Clear();
        g->btnQry_Click();
        QCOMPARE(MsgBoxResponder::Last().text, kRefusal + QStringLiteral("统计对象”；"));
        QVERIFY(!g->InResultState());
    }

    // Reset unlocks the criteria and empties the grid; the totals stay.
    void resetKeepsTotals_data() { testsupport::AddEngineRows(); }
    void resetKeepsTotals()
    {
        FillGoodsSumFixture(testsupport::CurrentEngine());
        auto f = readyForm<GoodsSumRptFrame>("frmtj_PfLs_ZdsdAspHz");
        // Switches from all rows to the first N. The sort index below counts in the 12-entry list,
        // where 5 is the amount.
        f->optFilter_1->click();
        f->txtTopRows->SetValue(2);
        f->cboSort->SetListIndex(5);  // 金额合计, largest first
        f->btnQry_Click();
        QCOMPARE(gridColumn(*f->grdView, "SpCode"), (QStringList{"G-04", "G-01"}));
        QCOMPARE(f->txtJls->Value(), 2.0);
        // The two rows kept are G-04 with 126 and G-01 with 42, together 168; the full result
        // would total 238.
        QCOMPARE(f->TotalBox("txtJehj")->Value(), 168.0);
        QCOMPARE(f->ShowNote(), QStringLiteral("前2行"));
        f->btnReset_Click();
        QCOMPARE(f->grdView->Rows(), f->grdView->FixedRows());
        QCOMPARE(f->TotalBox("txtJehj")->Value(), 168.0);
        QCOMPARE(f->txtJls->Value(), 2.0);
        QVERIFY(f->picCriteria->isEnabled() && f->btnQry->isEnabled() && !f->btnPrint->isEnabled());
        // Opening again puts the sort back to its first entry, but the typed row count stays.
        f->Ready();
        QCOMPARE(f->cboSort->ListIndex(), 0);
        QCOMPARE(f->txtTopRows->Value(), 2.0);
    }

    // Without "SpCbj_Gl": cost and profit columns, totals and sort entries gone from
    // the window; their parameters and every detail column of them Null, rows kept.
    void withoutCostRight_data() { testsupport::AddEngineRows(); }
    void withoutCostRight()
    {
        const GoodsSumIds ids = FillGoodsSumFixture(testsupport::CurrentEngine());
        // The operator changes after the fixture is filled and before the form is made, because
        // the form looks at the rights while it sets itself up. The cached rights must go at the
        // same time, or those of operator 1 would still apply.
        pdblCurrentCzyId = 2;  // an operator without roles
        ForgetCachedRights();
        auto f = readyForm<GoodsSumRptFrame>("frmtj_Lsxsd_ZdsdZdxxAspHz", enmTjZdxx_Zdck);
        // A Qt widget counts as visible only once its window is shown. Without this line the
        // checks on the total boxes below would pass for any operator.
        f->show();
        // The columns stay in the grid and are hidden, so their keys still resolve. ColIndent
        // holds the column's class here, which marks it as a price that depends on a right.
        for (const char* key : {"LsxsdMxCbSum", "PjCbj", "LsxsdMxLrSum", "PjDwlr"}) {
            const int c = f->grdView->ColIndex(key);
            QVERIFY2(f->grdView->ColHidden(c), key);
            QCOMPARE(f->grdView->ColIndent(c), int(colclass::kPriceByRight));
        }
        QVERIFY(!f->grdView->ColHidden(f->grdView->ColIndex("PjDj")));
        QVERIFY(!f->TotalBox("txtCbhj")->isVisible() && !f->TotalBox("txtLrhj")->isVisible());
        QStringList sorts;
        for (int i = 0; i < f->cboSort->ListCount(); ++i) sorts << f->cboSort->List(i);
        QCOMPARE(sorts, (QStringList{"商品类别码", "商品自编号", "商品条码", "商品名称", "单位", "金额合计", "数量合计", "平均单价"}));
        // The last entry still orders by the average price.
        pick(f->cboXx, "甲仓");
        // In the shortened list position 7 is the last entry. The statement's "order by PjDj"
        // proves that positions still lead to the right column after the cost and profit entries
        // were taken out.
        f->cboSort->SetListIndex(7);
        f->btnQry_Click();
        QVERIFY(f->KeptSql().contains(" order by PjDj "));
        auto data = BuildTjPrintData(testsupport::Found(FindTjBuilder(f->Row().builder), f->Row().builder), f->PrintArgs());
        QVERIFY(data);
        // The parameters must still exist, so that a template which refers to them finds them, but
        // without a value. A zero would print as a real amount.
        for (const char* p : {"Cbhj", "CbhjCnMoney", "Lrhj", "LrhjCnMoney"}) {
            const ParaValue v = para(data->para, p);
            QVERIFY2(v.found && v.value.isNull(), p);
        }
        QCOMPARE(data->mx->RecordCount(), 2);
        for (data->mx->MoveFirst(); !data->mx->IsEOF(); data->mx->MoveNext()) {
            // Besides the sums and averages, the goods' own cost and purchase price must be Null,
            // since the profit could be worked out from either. The amount checked afterwards
            // shows that the row itself was not emptied.
            for (const char* c : {"LsxsdMxCbSum", "PjCbj", "LsxsdMxLrSum", "PjDwlr", "SpCbj", "SpJhj"})
                QVERIFY2(data->mx->Fields(c).Value().isNull(), c);
            QVERIFY(data->mx->Fields("LsxsdMxJeSum").Dbl() > 0);
        }
        // The variety form's own print: the cost rows Null.
        frmtj_Sphz_Pfxsd v;
        v.Ready();
        v.filter->txtName->SetText("pen");
        v.btnQry_Click();
        // This form is never shown, so isVisible would be false for every box. isVisibleTo asks
        // whether the box would be visible if the form were, which is the effect of the right
        // alone.
        QVERIFY(!v.TotalBox("txtResultCbhj")->isVisibleTo(&v));
        RecordsetPtr p = v.PrintParaSet();
        QVERIFY(para(p, "Cbhj").found && para(p, "Cbhj").value.isNull());
        QCOMPARE(para(p, "Jehj").value.toDouble(), 27.0);
        RecordsetPtr rows = v.PrintDetailRows();
        QVERIFY(rows->Fields("Pjcbj").Value().isNull() && rows->Fields("PfxsdMxLrSum").Value().isNull());
        (void)ids;
    }

    // The variety form: set up on its first opening only, criteria open after a run,
    // reset clears the criteria and keeps the result, printing follows the row count.
    void varietyForm_data() { testsupport::AddEngineRows(); }
    void varietyForm()
    {
        const GoodsSumIds ids = FillGoodsSumFixture(testsupport::CurrentEngine());
        const QDate today = ShopToday();
        frmtj_Sphz_Pfxsd f;
        f.Ready();
        QCOMPARE(f.windowTitle(), QStringLiteral("《批发销售单》品种汇总统计"));
        QVERIFY(!f.mnuMain);
        QVERIFY(!f.btnPrint->isEnabled() && !f.btnPreview->isEnabled());
        QCOMPARE(f.btnQry->text(), QStringLiteral("统计"));
        QCOMPARE(f.btnReset->text(), QStringLiteral("重置"));
        QCOMPARE(f.txtJls->objectName(), QStringLiteral("txtResultJls"));
        QCOMPARE(f.filter->cboKh->ListCount(), 3);
        const QDateTime dateA = f.filter->dtpDateA->Value();
        QCOMPARE(dateA, QDateTime(testsupport::ExpectedDay(today, dateA.date()), QTime(0, 0, 0)));
        const QDate dateB = f.filter->dtpDateB->Value().date();
        QCOMPARE(dateB, testsupport::ExpectedDay(today, dateB, 30));
        // A date box is locked while no operator is chosen beside it. Choosing one unlocks it, and
        // clearing the operator on reset locks it again.
        QVERIFY(!f.filter->dtpDateA->isEnabled());
        f.filter->cboDateA->SetListIndex(1);  // ">="
        QVERIFY(f.filter->dtpDateA->isEnabled());
        f.filter->dtpDateA->SetValue(kGA);
        pick(f.filter->cboKh, "客户甲");
        f.btnQry_Click();
        QCOMPARE(gridColumn(*f.grdView, "SpCodeMin"), (QStringList{"G-01", "G-04"}));
        // There is no upper bound, so G-01 includes the customer's sale one second after kGB: 30 +
        // 100 = 130. With 100 for G-04 the total is 230, the cost 18 + 50 + 70 = 138 and the
        // profit 92.
        QCOMPARE(gridColumn(*f.grdView, "PfxsdMxJeSum"), (QStringList{"130", "100"}));
        QCOMPARE(f.txtJls->Value(), 2.0);
        QCOMPARE(f.TotalBox("txtResultJehj")->Value(), 230.0);
        QCOMPARE(f.TotalBox("txtResultCbhj")->Value(), 138.0);
        QCOMPARE(f.TotalBox("txtResultLrhj")->Value(), 92.0);
        // Unlike the period forms, this one leaves its criteria and the query button usable beside
        // the result, so it can be run again without a reset.
        QVERIFY(f.picCriteria->isEnabled() && f.btnQry->isEnabled() && f.btnPrint->isEnabled() && f.btnPreview->isEnabled());
        // Reset: the criteria cleared, the grid, totals and buttons kept.
        f.filter->txtBz->SetText("x");
        f.btnReset_Click();
        QCOMPARE(f.filter->cboKh->ListIndex(), -1);
        QCOMPARE(f.filter->cboDateA->ListIndex(), -1);
        QVERIFY(!f.filter->dtpDateA->isEnabled());
        QVERIFY(f.filter->txtBz->text().isEmpty());
        QCOMPARE(f.grdView->Rows() - f.grdView->FixedRows(), 2);
        QCOMPARE(f.TotalBox("txtResultJehj")->Value(), 230.0);
        QVERIFY(f.btnPrint->isEnabled());
        // Reopened: only brought forward, nothing reset.
        pick(f.filter->cboCk, "乙仓");
        f.Ready();
        QCOMPARE(f.filter->cboCk->Text(), QStringLiteral("乙仓"));
        QCOMPARE(f.grdView->Rows() - f.grdView->FixedRows(), 2);
        // A run without rows disables printing and shows zeros.
        f.filter->txtName->SetText("无此商品");
        f.btnQry_Click();
        QCOMPARE(f.txtJls->Value(), 0.0);
        QCOMPARE(f.TotalBox("txtResultJehj")->Value(), 0.0);
        QVERIFY(!f.btnPrint->isEnabled() && !f.btnPreview->isEnabled() && f.btnQry->isEnabled());
        QVERIFY(MsgBoxResponder::Records().empty());
        (void)ids;
    }

    // A preview goes through the shipped default template of its report name with the
    // rows the screen shows.
    void previewThroughTemplate()
    {
        testsupport::SqliteOnly("the preview hand-over is the same on both engines");
        FillGoodsSumFixture(DbEngine::SQLite);
        // Must come before the first preview, which reads the report's template from this test's
        // program folder.
        WriteDefaultTemplates(m_pf->Path());
        QStringList shown;
        // Stands in for the user while a dialog is open: it notes what the preview was given and
        // closes it as cancelled, so the test does not wait for input. A preview without detail
        // rows would be noted as -1, which differs from an empty set of 0.
        SetModalRunner([&](QDialog& dlg) {
            if (auto* p = qobject_cast<frmyw_Bill_Print*>(&dlg))
                shown << p->mstrReportName + "|" + p->mstrCaption + "|" + QFileInfo(p->DefRptFile()).fileName() + "|" +
                             QString::number(p->mrecMx ? p->mrecMx->RecordCount() : -1);
            return int(QDialog::Rejected);
        });
        auto f = readyForm<GoodsSumRptFrame>("frmtj_Lssx_ZdsdZdxxAspHz", enmTjZdxx_Zdgys);
        pick(f->cboXx, "乙供应商");
        f->btnQry_Click();
        // Saved after the run: the print still shows the two rows summed.
        testsupport::Exec("delete from TLsthdMx");
        f->btnPreview_Click();
        auto g = readyForm<GoodsSumRptFrame>("frmtj_Pfthd_ZdsdAspHz");
        g->btnQry_Click();
        g->btnPreview_Click();
        frmtj_Sphz_Pfxsd v;
        v.Ready();
        v.filter->txtName->SetText("pen");
        v.btnQry_Click();
        v.btnPreview_Click();
        // Each entry is report name, caption, template file and number of detail rows. The first
        // name contains Zdgys and not Zdxx, so the context has reached both the name and the
        // template.
        QCOMPARE(shown, (QStringList{"frmtj_Lssx_ZdsdZdgysAspHz|零售实销统计-指定时段指定供应商按商品汇总|frmtj_Lssx_ZdsdZdgysAspHz.xml|2",
                                     "frmtj_Pfthd_ZdsdAspHz|批发退货单统计-指定时段按商品汇总|frmtj_Pfthd_ZdsdAspHz.xml|2",
                                     "frmtj_Sphz_Pfxsd|批发销售单品种汇总统计|frmtj_Sphz_Pfxsd.xml|1"}));
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(MsgBoxResponder::Last().text));
    }

    // Every tree leaf of these forms opens its form through the opener with a context
    // the form accepts; the variety form hangs last under the wholesale sales.
    void treeLeaves_data() { testsupport::AddEngineRows(); }
    void treeLeaves()
    {
        FillGoodsSumFixture(testsupport::CurrentEngine());
        // The main window must exist before a leaf is opened, because the opener places its forms
        // in this window's MDI area, where they are looked up below.
        auto frame = std::make_unique<frmxt_MDI>();
        frame->show();
        TreeView tree;
        LoadRptTree(tree);
        QSet<QString> reached;
        QString lastOfWholesale;
        for (const RptCatalogueRow& r : RptCatalogue()) {
            // Overwritten by each row under this folder, so after the loop it holds the last one.
            // It stands before the folder check so that a subfolder placed behind the variety form
            // would be noticed as well.
            if (r.parentKey == QLatin1String("Knd_Xsbb_Pfxsdtj")) lastOfWholesale = r.caption;
            if (r.folder) continue;
            const GoodsSumDef* d = FindGoodsSumDef(r.formName);
            if (!d) continue;
            const long z = TjZdxxValueOfContext(r.contextName);
            // A form for a chosen record must get a context from its own list, as it would
            // otherwise open without a record list. A plain form must be entered with the empty
            // context.
            if (d->Chosen())
                QVERIFY2(std::find(d->zdxxs.begin(), d->zdxxs.end(), z) != d->zdxxs.end(), qPrintable(r.key));
            else
                QVERIFY2(r.contextName == "enmTjZdxx_Null", qPrintable(r.key));
            // Selects the leaf and opens it as a user would, and then looks for the form by its
            // object name among the open windows.
            tree.SetSelectedItem(tree.Nodes().Item(r.key));
            OpenSelectedRpt(tree);
            QWidget* open = nullptr;
            for (QMdiSubWindow* s : frame->MdiArea()->subWindowList())
                if (s->widget()->objectName() == d->formName) open = s->widget();
            QVERIFY2(open, qPrintable(r.key));
            // Several leaves lead to the same chosen form with different contexts, so the kind and
            // title are checked after each opening; a window still on the previous leaf's context
            // fails here.
            if (auto* g = dynamic_cast<GoodsSumRptFrame*>(open); g && d->Chosen()) {
                QCOMPARE(g->chosen->Kind(), z);
                QCOMPARE(g->windowTitle(), GoodsSumChosenTitle(*d, TjZdxxPart(z).caption));
            }
            reached << d->formName;
        }
        // Every row with a place in the tree was reached through it.
        for (const GoodsSumDef* d : GoodsSumDefs())
            QVERIFY2(d->tree.empty() || reached.contains(d->formName),
                     qPrintable(QStringLiteral("goods-summary row \"") + d->formName +
                                QStringLiteral("\" has places in its row (tree) but no leaf of the report tree opened it: see "
                                               "tst_reportcatalogue for the folder its place names")));
        QCOMPARE(lastOfWholesale, QStringLiteral("批发销售单品种汇总统计"));
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(MsgBoxResponder::Last().text));
    }

    // Renders with results: a plain form, retail by supplier, sales together, the
    // variety form.
    void renders()
    {
        testsupport::SqliteOnly("renders look the same on both engines");
        FillGoodsSumFixture(DbEngine::SQLite);
        // A fixed size keeps the pictures comparable from run to run, and handling the pending
        // events lets the layout settle before the grab. A failed save is reported but leaves just
        // this helper, so the remaining forms are still drawn.
        auto shoot = [](QWidget& w, const char* file) {
            w.resize(1100, 640);
            w.show();
            QCoreApplication::processEvents();
            QVERIFY(w.grab().save(outDir() + file));
        };
        {
            auto f = readyForm<GoodsSumRptFrame>("frmtj_Pfxsd_ZdsdAspHz");
            f->btnQry_Click();
            shoot(*f, "goodssum_plain.png");
        }
        {
            auto f = readyForm<GoodsSumRptFrame>("frmtj_Lsxsd_ZdsdZdxxAspHz", enmTjZdxx_Zdgys);
            pick(f->cboXx, "乙供应商");
            f->btnQry_Click();
            shoot(*f, "goodssum_retail_supplier.png");
        }
        {
            auto f = readyForm<GoodsSumRptFrame>("frmtj_PfLs_ZdsdAspHz");
            f->btnQry_Click();
            shoot(*f, "goodssum_pfls.png");
        }
        {
            frmtj_Sphz_Pfxsd v;
            v.Ready();
            // Run without any criteria, so the picture shows the goods of all wholesale sales in
            // the fixture.
            v.btnQry_Click();
            shoot(v, "goodssum_variety.png");
        }
    }
};

TVRN_TEST_MAIN(TestGoodsSum)
#include "tst_goodssum.moc"
