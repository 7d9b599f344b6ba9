// The statistics print path: the header rows and their absent values, the report
// names and captions of all fifteen builders, and the sets a builder hands to the
// print form, built from a query run again on both engines.
#include "testsupport.h"
#include "found.h"
#include "dbfixture.h"
#include "data/globals.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "printing/paramset.h"
#include "printing/printform/frmyw_Bill_Print.h"
#include "printing/statbuild.h"
#include "records/master_writers.h"
#include "rules/chinese.h"
#include "rules/permissions.h"
#include <QTest>

namespace {

// One parameter row as read back from a recordset. The value is kept apart from the captions
// because rows() gets it through FindRptPara, and it stays an invalid QVariant when that lookup
// finds nothing.
struct ParaRow {
    QString name;
    QVariant caption, typeCaption, value;
    int type = 0;
};

// Reads the parameter rows from the zero-based index from onwards, in recordset order. Callers
// pass 0 for a recordset that holds just the header rows and 17 to skip the company rows of a
// built set. It walks a clone, so the cursor moves are made on that and not on the caller's
// recordset.
std::vector<ParaRow> rows(RecordsetPtr rs, int from)
{
    std::vector<ParaRow> out;
    RecordsetPtr v = rs->Clone();
    int i = 0;
    for (v->MoveFirst(); !v->IsEOF(); v->MoveNext(), ++i) {
        // Skipped rows still advance i, because i has to stay the row's true index for the
        // repositioning below.
        if (i < from) continue;
        ParaRow r;
        r.name = v->Fields("ParaName").Str();
        r.caption = v->Fields("ParaCaption").Value();
        r.typeCaption = v->Fields("ParaDataTypeCaption").Value();
        r.type = int(v->Fields("ParaDataType").Lng());
        // The value is read through the lookup by name instead of picking one of the four value
        // columns here.
        const auto found = FindRptPara(*v, r.name);
        // The lookup works on the recordset being walked, so the cursor is put back on the current
        // row before MoveNext. Positions count from 1 and i from 0: the row with i = 17 is at
        // position 18. Without this the loop could skip or repeat rows.
        v->SetAbsolutePosition(i + 1);
        if (found) r.value = found->value;
        out.push_back(r);
    }
    return out;
}

// Keeps the row order, so comparing the result with an expected list checks the order of the rows
// as well as their names.
QStringList namesOf(const std::vector<ParaRow>& rs)
{
    QStringList n;
    for (const ParaRow& r : rs) n << r.name;
    return n;
}

// The rows each builder appends after the 17 company rows (builtSets): one case per
// builder, so that a builder added has the set it prints written here.
struct BuiltSet {
    const char* builder;
    QStringList expected;
};
// These eight rows take indexes 0 to 7 of a set that starts with them. The column checks in
// builtSets rely on that, so a name added here moves the indexes used there.
QStringList builtHead() { return {"Jls", "Jehj", "JehjCnMoney", "ShowNote", "SortNote", "OrderNote", "BeginTime", "EndTime"}; }
// Cost and profit, each a figure followed by its amount in words. After builtHead() they stand at
// indexes 8 to 11.
QStringList builtCost() { return {"Cbhj", "CbhjCnMoney", "Lrhj", "LrhjCnMoney"}; }
const std::vector<BuiltSet>& builtSetCases()
{
    const QStringList head = builtHead(), cost = builtCost();
    // The same as head but with Slhj between Jls and Jehj. The position matters because the lists
    // are compared in order, so it cannot simply be appended to head.
    const QStringList headQty = {"Jls", "Slhj", "Jehj", "JehjCnMoney", "ShowNote", "SortNote", "OrderNote",
                                 "BeginTime", "EndTime"};
    // Built on the first call and kept for the whole run, which is why a reference can be
    // returned. The three purchase reports by goods without a period carry TjCondition where the
    // others have BeginTime and EndTime.
    static const std::vector<BuiltSet> cases = {
        {"PrintCgZdsdTj", head},
        {"PrintCgjhdZdsdLlspmx", headQty},
        {"PrintCgjhdZdsdZdxxTj", headQty + QStringList{"NameOfZdxx", "CaptionOfZdxx"}},
        {"PrintCgjhdAspHz", QStringList{"Jls", "Jehj", "JehjCnMoney", "ShowNote", "SortNote", "OrderNote", "TjCondition"}},
        {"PrintCgthdAspHz", QStringList{"Jls", "Jehj", "JehjCnMoney", "ShowNote", "SortNote", "OrderNote", "TjCondition"}},
        {"PrintCgsjAspHz", QStringList{"Jls", "Jehj", "JehjCnMoney", "ShowNote", "SortNote", "OrderNote", "TjCondition"}},
        {"PrintPfLsZdsdTj", head + cost},
        {"PrintPfLsZdsdZdxxTj", head + cost + QStringList{"NameOfZdxx", "CaptionOfZdxx"}},
        {"PrintPfLsZdsdZdspTj", headQty + cost + QStringList{"SpTmName"}},
        {"PrintLsthdZdsdTj", head},
        {"PrintThZdsdZdxxTj", head + QStringList{"NameOfZdxx", "CaptionOfZdxx"}},
        {"PrintPfthdZdsdTj", head},
        {"PrintCgjhdZdsdZdspLlywls", headQty + QStringList{"SpTmName"}},
        {"PrintCgthdZdsdZdspLlywls", headQty + QStringList{"SpTmName"}},
        {"PrintCgsjZdsdZdspLlywls", headQty + QStringList{"SpTmName"}},
    };
    return cases;
}

// The first and last second of one month. The time parts are written out so that a begin or end
// time cut down to its date would show in the value comparison.
const QDateTime kBegin(QDate(2026, 11, 1), QTime(0, 0, 0));
const QDateTime kEnd(QDate(2026, 11, 30), QTime(23, 59, 59));

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot it is named after. Only builtSets sets up a database; the others work on names,
// tables and disconnected recordsets.
class TestStatBuild : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and again for every data row, so a message
    // recorded by an earlier run cannot satisfy a later check of Last().
    void init() { MsgBoxResponder::Clear(); }

    // Each argument has its own marker for absent: kTjNoCount, kTjNoTotal, the text 无 and
    // TjNoDate(). A row lists the arguments in call order and then the names that must come out,
    // so a marker must produce no row at all, not an empty one.
    void headParas_data()
    {
        QTest::addColumn<int>("jls");
        QTest::addColumn<double>("slhj");
        QTest::addColumn<double>("jehj");
        QTest::addColumn<QString>("show");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QDateTime>("begin");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QStringList>("expected");
        const QString no = QStringLiteral("无");
        const QDateTime none = TjNoDate();
        QTest::newRow("all absent") << int(kTjNoCount) << kTjNoTotal << kTjNoTotal << no << no << no << none << none
                                    << QStringList{};
        // Eight arguments give nine rows, because the amount Jehj also brings JehjCnMoney, the
        // same sum in words.
        QTest::newRow("all present") << 3 << 6.0 << 10.5 << "所有行" << "金额" << "降序" << kBegin << kEnd
                                     << QStringList{"Jls", "Slhj", "Jehj", "JehjCnMoney", "ShowNote", "SortNote",
                                                    "OrderNote", "BeginTime", "EndTime"};
        // Zero and the empty string are real values here. A test for absence written as "is zero"
        // or "is empty" would drop seven of these nine rows.
        QTest::newRow("zeros and empty texts count")
            << 0 << 0.0 << 0.0 << "" << "" << "" << kBegin << kEnd
            << QStringList{"Jls", "Slhj", "Jehj", "JehjCnMoney", "ShowNote", "SortNote", "OrderNote", "BeginTime", "EndTime"};
        // The quantity adds one row and no row in words, unlike the amount.
        QTest::newRow("quantity alone has no words")
            << int(kTjNoCount) << 4.0 << kTjNoTotal << no << no << no << none << none << QStringList{"Slhj"};
        QTest::newRow("notes apart") << int(kTjNoCount) << kTjNoTotal << kTjNoTotal << no << "x" << no << none << none
                                     << QStringList{"SortNote"};
        QTest::newRow("order note alone") << int(kTjNoCount) << kTjNoTotal << kTjNoTotal << no << no << "升序" << none
                                          << none << QStringList{"OrderNote"};
        // One second away from the absent date is already a date. This fails if only the date
        // parts are compared.
        QTest::newRow("first day not at midnight")
            << int(kTjNoCount) << kTjNoTotal << kTjNoTotal << no << no << no << none.addSecs(1) << none
            << QStringList{"BeginTime"};
        // The markers match exactly: a total close to a large negative number and 无 with a
        // trailing space both count as present, so neither rounding nor trimming may come before
        // the comparison.
        QTest::newRow("near the absent total")
            << int(kTjNoCount) << kTjNoTotal << -999999999.5 << "无 " << no << no << none << none.addDays(1)
            << QStringList{"Jehj", "JehjCnMoney", "ShowNote", "EndTime"};
    }
    void headParas()
    {
        QFETCH(int, jls);
        QFETCH(double, slhj);
        QFETCH(double, jehj);
        QFETCH(QString, show);
        QFETCH(QString, sort);
        QFETCH(QString, order);
        QFETCH(QDateTime, begin);
        QFETCH(QDateTime, end);
        QFETCH(QStringList, expected);
        // A recordset without a connection, holding the columns a parameter row uses. It starts
        // empty, so every row read back below came from AddTjHeadParas.
        RecordsetPtr rs = Recordset::CreateDisconnected(
            {"ParaName", "ParaCaption", "ParaDoubleValue", "ParaBigIntValue", "ParaDatetimeValue", "ParaStringValue",
             "ParaDataType", "ParaDataTypeCaption"});
        AddTjHeadParas(*rs, jls, slhj, jehj, show, sort, order, begin, end);
        const auto got = rows(rs, 0);
        QCOMPARE(namesOf(got), expected);
    }

    void headParaColumns()
    {
        RecordsetPtr rs = Recordset::CreateDisconnected(
            {"ParaName", "ParaCaption", "ParaDoubleValue", "ParaBigIntValue", "ParaDatetimeValue", "ParaStringValue",
             "ParaDataType", "ParaDataTypeCaption"});
        AddTjHeadParas(*rs, 7, 6.5, 1234.56, "前100行", "金额", "降序", kBegin, kEnd);
        const auto got = rows(rs, 0);
        // The expected rows in the order they are appended. Figures, the record count among them,
        // have type 5, texts have 202 and times have 135.
        const struct {
            const char* caption;
            int type;
            QVariant value;
        } want[] = {{"报表.记录数", 5, 7.0},
                    {"报表.数量合计", 5, 6.5},
                    {"报表.金额合计", 5, 1234.56},
                    {"报表.金额合计(中文大写)", 202, QStringLiteral("壹仟贰佰叁拾肆圆伍角陆分")},
                    {"报表.显示", 202, QStringLiteral("前100行")},
                    {"报表.排序依据", 202, QStringLiteral("金额")},
                    {"报表.排序方向", 202, QStringLiteral("降序")},
                    {"报表.开始时间", 135, kBegin},
                    {"报表.终止时间", 135, kEnd}};
        // The sizes are compared first because a failed QCOMPARE leaves the function, so the loop
        // cannot index past the end of want.
        QCOMPARE(got.size(), std::size(want));
        for (size_t i = 0; i < got.size(); ++i) {
            QCOMPARE(got[i].caption.toString(), QString::fromUtf8(want[i].caption));
            QCOMPARE(got[i].type, want[i].type);
            QCOMPARE(got[i].typeCaption.toString(), ParaTypeCaption(want[i].type));
            // Times are compared as QDateTime, the rest as text. As text the count 7.0 reads "7",
            // so the check does not depend on whether the value comes back as an integer or a
            // double.
            if (want[i].type == 135)
                QCOMPARE(got[i].value.toDateTime(), want[i].value.toDateTime());
            else
                QCOMPARE(got[i].value.toString(), want[i].value.toString());
        }
    }

    // A period report's name is frmtj_, the bill part, _Zdsd, the chosen record's part if there is
    // one, then the grouping part. Bill 4, grouping 10 and record 9 give
    // frmtj_Cgjhd_ZdsdZdgysLlspmx. The caption is put together in the same order from the Chinese
    // parts.
    void reportNames_data()
    {
        QTest::addColumn<QString>("builder");
        QTest::addColumn<int>("bill");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("zdxx");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        const auto row = [](const char* tag, const char* b, int bill, int kind, int zdxx, const char* name,
                            const char* caption) {
            QTest::newRow(tag) << QString::fromUtf8(b) << bill << kind << zdxx << QString::fromUtf8(name)
                               << QString::fromUtf8(caption);
        };
        row("cg period", "PrintCgZdsdTj", 9, 9, 0, "frmtj_Cgthd_ZdsdAgysHz", "采购退货单统计-指定时段按供应商汇总");
        // A grouping that the builder does not take leaves its part empty and raises no error: the
        // name ends at Zdsd and the caption at 指定时段.
        row("cg period, kind refused", "PrintCgZdsdTj", 4, 3, 0, "frmtj_Cgjhd_Zdsd", "采购进货单统计-指定时段");
        // This builder has a fixed name, so the bill, grouping and record passed here must have no
        // effect on it.
        row("cg lines", "PrintCgjhdZdsdLlspmx", 1, 1, 3, "frmtj_Cgjhd_ZdsdLlspmx", "采购进货单统计-指定时段罗列商品明细");
        row("cg chosen", "PrintCgjhdZdsdZdxxTj", 4, 10, 9, "frmtj_Cgjhd_ZdsdZdgysLlspmx",
            "采购进货单统计-指定时段指定供应商罗列商品明细");
        // A refused chosen record drops out of the name, but the caption keeps its bare 指定, which
        // gives 指定时段指定按商品汇总.
        row("cg chosen customer refused", "PrintCgjhdZdsdZdxxTj", 4, 2, 3, "frmtj_Cgjhd_ZdsdAspHz",
            "采购进货单统计-指定时段指定按商品汇总");
        row("cg goods", "PrintCgjhdAspHz", 0, 0, 0, "frmtj_Cgjhd_AspHz", "采购进货单统计-按商品汇总");
        row("cgth goods", "PrintCgthdAspHz", 0, 0, 0, "frmtj_Cgthd_AspHz", "采购退货单统计-按商品汇总");
        row("cgsj goods", "PrintCgsjAspHz", 0, 0, 0, "frmtj_Cgsj_AspHz", "采购实进统计-按商品汇总");
        row("sales period", "PrintPfLsZdsdTj", 1, 3, 0, "frmtj_Pfxsd_ZdsdAkhHz", "批发销售单统计-指定时段按客户汇总");
        // With the bill refused both underscores around its part remain, hence frmtj__ZdsdLlspmx,
        // and the caption starts at 统计.
        row("sales period, bill refused", "PrintPfLsZdsdTj", 4, 10, 0, "frmtj__ZdsdLlspmx", "统计-指定时段罗列商品明细");
        row("sales chosen", "PrintPfLsZdsdZdxxTj", 1, 2, 3, "frmtj_Pfxsd_ZdsdZdkhAspHz",
            "批发销售单统计-指定时段指定客户按商品汇总");
        row("sales chosen, 8 refused", "PrintPfLsZdsdZdxxTj", 3, 8, 8, "frmtj_PfLs_ZdsdAzffsHz",
            "批发零售统计-指定时段指定按支付方式汇总");
        row("sales goods", "PrintPfLsZdsdZdspTj", 2, 7, 0, "frmtj_Lsxsd_ZdsdZdspLlywls",
            "零售销售单统计-指定时段指定商品罗列业务历史");
        // Zdsp belongs to this builder's fixed text, so it stays when the grouping after it is
        // refused.
        row("sales goods, 10 refused", "PrintPfLsZdsdZdspTj", 2, 10, 0, "frmtj_Lsxsd_ZdsdZdsp", "零售销售单统计-指定时段指定商品");
        row("retail returns", "PrintLsthdZdsdTj", 5, 8, 0, "frmtj_Lsthd_ZdsdAzffsHz", "零售退货单统计-指定时段按支付方式汇总");
        row("returns chosen", "PrintThZdsdZdxxTj", 8, 2, 3, "frmtj_Lssx_ZdsdZdkhAspHz", "零售实销统计-指定时段指定客户按商品汇总");
        row("wholesale returns", "PrintPfthdZdsdTj", 6, 4, 0, "frmtj_Pfthd_ZdsdAjsfsHz",
            "批发退货单统计-指定时段按结算方式汇总");
        row("wholesale returns, 8 refused", "PrintPfthdZdsdTj", 6, 8, 0, "frmtj_Pfthd_Zdsd", "批发退货单统计-指定时段");
        row("cg history", "PrintCgjhdZdsdZdspLlywls", 0, 0, 0, "frmtj_Cgjhd_ZdsdZdspLlywls",
            "采购进货单统计-指定时段指定商品罗列业务历史");
        row("cgth history", "PrintCgthdZdsdZdspLlywls", 0, 0, 0, "frmtj_Cgthd_ZdsdZdspLlywls",
            "采购退货单统计-指定时段指定商品罗列业务历史");
        row("cgsj history", "PrintCgsjZdsdZdspLlywls", 0, 0, 0, "frmtj_Cgsj_ZdsdZdspLlywls",
            "采购实进统计-指定时段指定商品罗列业务历史");
    }
    void reportNames()
    {
        QFETCH(QString, builder);
        QFETCH(int, bill);
        QFETCH(int, kind);
        QFETCH(int, zdxx);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        const TjBuilder* b = FindTjBuilder(builder);
        QVERIFY(b);
        const TjReportName r = TjReportNameOf(*b, bill, kind, zdxx);
        QCOMPARE(r.name, name);
        QCOMPARE(r.caption, caption);
    }

    // A report row's builder must take its bill, grouping and contexts; each fault says
    // what the builder does not take and where the builders are.
    void builderFault_data()
    {
        QTest::addColumn<QString>("builder");
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("bill");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("zdxxs");
        QTest::addColumn<QString>("fault");  // a part of the text; empty: none
        // Only the last row expects this text in full. The test itself checks every other fault
        // for the source path.
        const QString where = QStringLiteral("(TjBuilders(), src/printing/statbuild.cpp)");
        QTest::newRow("its own bill") << "PrintPfthdZdsdTj" << "frmtj_Pfthd_ZdsdAspHz" << 6 << 2 << QList<int>{} << QString();
        // The name quoted in the fault has the empty bill part and double underscore that
        // TjReportNameOf gives for a refused bill.
        QTest::newRow("a purchase return on the wholesale returns' builder")
            << "PrintPfthdZdsdTj" << "frmtj_Cgthd_ZdsdAspHz" << 9 << 2 << QList<int>{}
            << "its print builder \"PrintPfthdZdsdTj\" does not take the row's bill 9 (Cgthd): it would print under "
               "\"frmtj__ZdsdAspHz\"";
        QTest::newRow("a grouping it does not take")
            << "PrintLsthdZdsdTj" << "frmtj_Lsthd_ZdsdAjsfsHz" << 5 << 4 << QList<int>{}
            << "does not take the row's grouping 4 (AjsfsHz)";
        // Zdck is accepted, as the next row shows, so the fault must name Zdkh: each context in
        // the list has to be checked, not just the first.
        QTest::newRow("a context it does not take")
            << "PrintCgjhdZdsdZdxxTj" << "frmtj_Cgjhd_ZdsdZdxxAspHz" << 4 << 2 << QList<int>{enmTjZdxx_Zdck, enmTjZdxx_Zdkh}
            << "does not take the row's context 3 (Zdkh)";
        QTest::newRow("its contexts") << "PrintCgjhdZdsdZdxxTj" << "frmtj_Cgjhd_ZdsdZdxxAspHz" << 4 << 2
                                      << QList<int>{enmTjZdxx_Zdck, enmTjZdxx_Zdgys} << QString();
        // The next two rows are a pair: a builder for a chosen record needs a row that accepts
        // one, and a plain period builder must not be given a row that does.
        QTest::newRow("a chosen-record builder on a plain row")
            << "PrintPfLsZdsdZdxxTj" << "frmtj_Pfxsd_ZdsdAspHz" << 1 << 2 << QList<int>{} << "the row accepts none (zdxxs)";
        QTest::newRow("a period builder on a chosen row")
            << "PrintPfLsZdsdTj" << "frmtj_Pfxsd_ZdsdZdxxAspHz" << 1 << 2 << QList<int>{enmTjZdxx_Zdck}
            << "prints no chosen record";
        // For a builder with a fixed name, the row's form name itself is compared with that name.
        QTest::newRow("a fixed name not the row's") << "PrintCgjhdAspHz" << "frmtj_Cgthd_AspHz" << 0 << 0 << QList<int>{}
                                                    << "prints under the fixed name \"frmtj_Cgjhd_AspHz\", not the row's";
        QTest::newRow("its fixed name") << "PrintCgjhdAspHz" << "frmtj_Cgjhd_AspHz" << 0 << 0 << QList<int>{} << QString();
        QTest::newRow("no such builder") << "PrintNothing" << "frmtj_Pfxsd_ZdsdAspHz" << 1 << 2 << QList<int>{}
                                         << "no print builder is named \"PrintNothing\" " + where;
    }
    void builderFault()
    {
        QFETCH(QString, builder);
        QFETCH(QString, form);
        QFETCH(int, bill);
        QFETCH(int, kind);
        QFETCH(QList<int>, zdxxs);
        QFETCH(QString, fault);
        // The list is copied element by element into a vector of long, the type the function
        // takes; the test table uses QList<int> as its column type.
        const QString got = TjBuilderFault(builder, form, bill, kind, std::vector<long>(zdxxs.begin(), zdxxs.end()));
        // The empty case needs a branch of its own, since contains() with an empty string is true
        // for any text and would let an unexpected fault pass.
        if (fault.isEmpty()) {
            QVERIFY2(got.isEmpty(), qPrintable(got));
        } else {
            QVERIFY2(got.contains(fault), qPrintable(got));
            QVERIFY2(got.contains(QStringLiteral("src/printing/statbuild.cpp")), qPrintable(got));
        }
    }

    // The fifteen builders, each with its set written in builtSets: a builder added
    // without its case there, or a case left for a builder gone, is named.
    void fifteenBuilders()
    {
        // The names are compared in both directions: uncased collects builders without a case,
        // gone collects cases without a builder. Both go into one message, so a renamed builder
        // shows up under its old and its new name at once.
        QStringList seen, cased, uncased;
        for (const BuiltSet& c : builtSetCases()) cased << QString::fromLatin1(c.builder);
        for (const TjBuilder& b : TjBuilders()) {
            seen << b.name;
            if (!cased.contains(b.name)) uncased << b.name;
        }
        QStringList gone;
        for (const QString& c : cased)
            if (!seen.contains(c)) gone << c;
        QVERIFY2(uncased.isEmpty() && gone.isEmpty(),
                 qPrintable(QStringLiteral("TjBuilders() (src/printing/statbuild.cpp) holds %1 print builders, and "
                                           "builtSetCases() (tests/printing/tst_statbuild.cpp) pins the parameter set of %2: "
                                           "every builder prints under report names of its own and appends its own rows "
                                           "after the company rows, and the case says which.")
                                .arg(TjBuilders().size())
                                .arg(cased.size()) +
                            (uncased.isEmpty() ? QString()
                                               : QStringLiteral(" Without a case: ") + uncased.join(QStringLiteral(", ")) +
                                                     QStringLiteral(". A report of a new shape (a bill, grouping or chosen "
                                                                    "record no builder takes) needs its builder's row there "
                                                                    "and its case in builtSetCases(), the rows it appends; "
                                                                    "one of an existing builder's shape needs no builder: add "
                                                                    "its bill, grouping or context to that builder's "
                                                                    "accepted values.")) +
                            (gone.isEmpty() ? QString()
                                            : QStringLiteral(" A case of no builder: ") + gone.join(QStringLiteral(", ")) +
                                                  QStringLiteral("; take it out."))));
        // If two builders shared a name, removing duplicates would make this list shorter than
        // TjBuilders(). Names must be unique because FindTjBuilder looks a builder up by name
        // alone.
        seen.removeDuplicates();
        QCOMPARE(seen.size(), int(TjBuilders().size()));
        // Codes without an entry give empty texts. The refused bills, groupings and records in
        // reportNames likewise show up as empty parts.
        QCOMPARE(TjBillPart(0).part, QString());
        QCOMPARE(TjKindPart(11).caption, QString());
        QCOMPARE(TjZdxxPart(8).part, QString());
        QCOMPARE(TjZdxxPart(enmTjZdxx_Zdyhfs).caption, QStringLiteral("运货方式"));
    }

    // What each builder appends after the 17 company rows.
    void builtSets_data()
    {
        // Adds the data rows that name the engines, so the whole of builtSets runs once for each;
        // the body asks CurrentEngine() which one it is on.
        testsupport::AddEngineRows();
    }
    void builtSets()
    {
        testsupport::ProgramFolder home;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        // Two users serve two purposes: they are the rows the printed query returns, and the
        // current user is switched between them to test the right to see costs.
        testsupport::Exec("insert into TCzy (CzyId, CzyNum, CzyName, CzyYhm) values (1, '001', '管理员', 'admin')");
        testsupport::Exec("insert into TCzy (CzyId, CzyNum, CzyName, CzyYhm) values (2, '002', '店员', 'clerk')");
        pdblCurrentCzyId = 1;
        // Rights are cached, so the cache is dropped after every change of pdblCurrentCzyId.
        // Otherwise the answers for the previous user could still be used.
        ForgetCachedRights();
        // Descending order is the reverse of the insert order, so finding 002 first shows that the
        // detail keeps the order of the query.
        const QString sql = QStringLiteral("select CzyNum, CzyName from TCzy order by CzyNum desc");
        const QStringList head = builtHead(), cost = builtCost();
        const std::vector<BuiltSet>& cases = builtSetCases();
        // One set of arguments with every field filled serves all builders. Any difference between
        // the resulting sets therefore comes from the builder and not from its input.
        TjPrintArgs a;
        a.datBegin = kBegin;
        a.datEnd = kEnd;
        a.strNameOfZdxx = QStringLiteral("华南客户");
        a.strSpTmName = QStringLiteral("690001 螺丝刀");
        a.strTjCondition = QStringLiteral("商品类别 = 五金");
        a.strShowNote = QStringLiteral("所有行");
        a.strSortNote = QStringLiteral("金额");
        a.strOrderNote = QStringLiteral("降序");
        a.lngJls = 2;
        a.dblSlhj = 5;
        a.dblJehj = 100;
        // A cost of zero is a value like any other, so its two rows must appear, with the words
        // for 0.
        a.dblCbhj = 0;
        a.dblLrhj = 20.5;
        a.strSql = sql;
        a.enmTjBill = 1;
        a.enmTjKind = 2;
        a.enmTjZdxx = 3;
        for (const auto& c : cases) {
            const TjBuilder* b = FindTjBuilder(QString::fromUtf8(c.builder));
            QVERIFY(b);
            auto d = BuildTjPrintData(*b, a);
            QVERIFY2(d, c.builder);
            // The company rows come first in each set, so skipping 17 leaves what the builder
            // itself appended.
            const auto got = rows(d->para, 17);
            QCOMPARE(namesOf(got), c.expected);
            // The detail is the query's rows in its own order.
            RecordsetPtr mx = d->mx->Clone();
            QCOMPARE(mx->RecordCount(), 2);
            QCOMPARE(mx->FieldCount(), 2);
            mx->MoveFirst();
            QCOMPARE(mx->Fields(0).Str(), QStringLiteral("002"));
        }
        // The rows of the fullest builder, column by column.
        auto d = BuildTjPrintData(testsupport::Found(FindTjBuilder("PrintPfLsZdsdZdxxTj"), "PrintPfLsZdsdZdxxTj"), a);
        QVERIFY(d);
        const auto got = rows(d->para, 17);
        // Indexes in this set: 0 to 7 are builtHead(), 8 to 11 the cost and profit rows, 12 and 13
        // the chosen record's name and caption.
        QCOMPARE(got[8].caption.toString(), QStringLiteral("报表.成本合计"));
        QCOMPARE(got[8].value.toDouble(), 0.0);
        // The expected words come from the converter itself, so this checks which sum reaches the
        // row. The wording of an amount is pinned in headParaColumns.
        QCOMPARE(got[9].value.toString(), CnvrtJeToChsCapital("0"));
        QCOMPARE(got[9].caption.toString(), QStringLiteral("报表.成本合计(中文大写)"));
        QCOMPARE(got[11].value.toString(), CnvrtJeToChsCapital("20.5"));
        QCOMPARE(got[12].name, QStringLiteral("NameOfZdxx"));
        QCOMPARE(got[12].value.toString(), QStringLiteral("华南客户"));
        // The two rows of the chosen record carry a type but null captions, unlike the rows before
        // them.
        QVERIFY(got[12].caption.isNull());
        QVERIFY(got[12].typeCaption.isNull());
        QCOMPARE(got[12].type, 202);
        // The second row holds the kind of record, taken from enmTjZdxx = 3, while the first holds
        // the name the caller passed.
        QCOMPARE(got[13].value.toString(), QStringLiteral("客户"));
        QVERIFY(got[13].caption.isNull() && got[13].typeCaption.isNull());

        // Without "SpCbj_Gl" the cost and profit rows stay and carry nothing.
        pdblCurrentCzyId = 2;
        ForgetCachedRights();
        auto blind = BuildTjPrintData(testsupport::Found(FindTjBuilder("PrintPfLsZdsdTj"), "PrintPfLsZdsdTj"), a);
        QVERIFY(blind);
        const auto b = rows(blind->para, 17);
        QCOMPARE(namesOf(b), head + cost);
        // The loop covers indexes 8 to 11, the figures and their words alike: an amount left in
        // words would still reveal the cost. The sales total checked next must stay at 100.
        for (size_t i = 8; i < 12; ++i) QVERIFY2(b[i].value.isNull(), qPrintable(b[i].name));
        QCOMPARE(b[1].value.toDouble(), 100.0);
        // Back to the first user, so that the remaining steps run with the rights used at the
        // start.
        pdblCurrentCzyId = 1;
        ForgetCachedRights();

        // A query without rows still builds; no query or a failed one builds nothing.
        a.strSql = QStringLiteral("select CzyNum from TCzy where CzyId = -5");
        auto empty = BuildTjPrintData(testsupport::Found(FindTjBuilder("PrintCgZdsdTj"), "PrintCgZdsdTj"), a);
        QVERIFY(empty);
        QCOMPARE(empty->mx->RecordCount(), 0);
        a.strSql.clear();
        QVERIFY(!BuildTjPrintData(testsupport::Found(FindTjBuilder("PrintCgZdsdTj"), "PrintCgZdsdTj"), a));
        // The form that has not run its query is told so and no print form is loaded.
        int forms = 0;
        // Stands in for running a dialog: it counts every dialog that would open and answers
        // Rejected, so the test does not wait for a user.
        SetModalRunner([&](QDialog&) {
            ++forms;
            return int(QDialog::Rejected);
        });
        // The empty QString is the query. The notice goes to MsgBoxResponder, so even a single
        // dialog counted here would mean that a form was opened.
        PrintCgZdsdTj(true, kBegin, kEnd, "所有行", "金额", "降序", 0, 0, QString(), 1, 4);
        QCOMPARE(forms, 0);
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        // A query that runs previews under the builder's name and caption.
        QString shownName, shownCaption;
        int shownRows = -1;
        // Replaces the counting runner. The form's fields are copied while the dialog is in hand,
        // so the checks after the call do not need the form to exist any longer.
        SetModalRunner([&](QDialog& dlg) {
            if (auto* f = qobject_cast<frmyw_Bill_Print*>(&dlg)) {
                ++forms;
                shownName = f->mstrReportName;
                shownCaption = f->mstrCaption;
                // shownRows starts at -1, so a form without a detail recordset can be told from
                // one with an empty detail.
                if (f->mrecMx) shownRows = f->mrecMx->RecordCount();
            }
            return int(QDialog::Rejected);
        });
        // The last three numbers are grouping, bill and chosen record, with the grouping before
        // the bill, unlike in TjReportNameOf. Here 2, 8, 3 gives AspHz, Lssx and Zdkh, the name
        // expected below.
        PrintThZdsdZdxxTj(true, kBegin, kEnd, "华南客户", "所有行", "金额", "降序", 2, 100, sql, 2, 8, 3);
        // The runner holds references to local variables, so it is removed before the checks: a
        // failing QCOMPARE returns at once and would leave it pointing at variables that are gone.
        SetModalRunner({});
        QCOMPARE(forms, 1);
        QCOMPARE(shownRows, 2);
        QCOMPARE(shownName, QStringLiteral("frmtj_Lssx_ZdsdZdkhAspHz"));
        QCOMPARE(shownCaption, QStringLiteral("零售实销统计-指定时段指定客户按商品汇总"));
    }
};

// The class is declared in this .cpp with Q_OBJECT, so its moc output has to be included after the
// class definition.
TVRN_TEST_MAIN(TestStatBuild)
#include "tst_statbuild.moc"
