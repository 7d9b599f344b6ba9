// The sales documents' and the catalogues' print data, against documents written by
// the record writers, on both engines: every kind's parameter rows and field rows in
// their stored order, the customer's own item numbers, the line order, the settlement
// lines with their date text, the capital-money companions, the rights that blank
// values without dropping rows, and each shipped template rendered for a look.
#include "platform/shopclock.h"
#include "testsupport.h"
#include "found.h"
#include "printdatatest.h"
#include "dbfixture.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "printing/billprint.h"
#include "printing/billprint/billprintkinds.h"
#include "printing/catbuild.h"
#include "printing/deftemplates.h"
#include "printing/paper.h"
#include "printing/paramset.h"
#include "printing/printform/frmyw_Bill_Print.h"
#include "printing/printform/rptpreview.h"
#include "records/doc_writers_purchase.h"
#include "records/doc_writers_retail.h"
#include "records/doc_writers_sales.h"
#include "records/doc_writers_settlements.h"
#include "records/master_writers.h"
#include "rules/chinese.h"
#include "rules/permissions.h"
#include <QDir>
#include <QTest>

namespace {

using namespace printdatatest;

// Master record ids are kept as long, while document ids are kept as double, the type the document
// writers return. A key that was never stored reads back from ids as 0.
struct Fixture {
    long kh = 0, otherKh = 0, gys = 0, sp1 = 0, sp2 = 0, sp3 = 0;
    QHash<QString, double> ids;  // kind key -> document id
};

// The sales documents themselves carry this day. The sales and returns that get settled are dated
// in November, so their dates can't be mistaken for the settlement's own.
const QDateTime kDay(QDate(2026, 12, 1), QTime(9, 30, 0));

// One document of every sales kind, lines stored out of index order (3, 1, 2): goods 1
// has this customer's item number, goods 2 only another customer's.  Two settlements
// of three lines each, indexes 2, 0, 1.
Fixture salesFixture(int lines = 3, bool sqliteOnly = false)
{
    // A test without engine rows passes sqliteOnly, since it has no current engine to follow. The
    // others take the engine of the data row being run.
    testsupport::UseMainDatabase(sqliteOnly ? DbEngine::SQLite : testsupport::CurrentEngine());
    testsupport::CreateCfgStore();
    // The previews and the field name checks read these templates from under pstrAppPath, so they
    // must be there before anything is printed.
    WriteDefaultTemplates(pstrAppPath);
    testsupport::Exec("insert into TCzy (CzyId, CzyNum, CzyName, CzyYhm) values (1, '001', '管理员', 'admin')");
    // State 1 may already be in the new database, so it is added only when missing. The sales
    // order below refers to it, and kinds() expects its name back as DdztName.
    if (testsupport::Num("select count(*) from TDdzt where DdztId=1") == 0)
        testsupport::Exec("insert into TDdzt (DdztId, DdztNum, DdztName) values (1, '01', '执行中')");
    // User 1 sees costs and prices in full. The cached rights have to go as well, or an earlier
    // test's user would still decide what is blanked.
    pdblCurrentCzyId = 1;
    ForgetCachedRights();
    Fixture f;
    testsupport::Saved([&] {
        f.kh = TKh_Addnew(0, "01", "K01", "华南客户", 5, "华南客户有限公司", "020-8", "020-9", "138", "广州天河", "510000",
                          "王五", "k@x.cn", "www.k.cn", "2", "m", "ali", "建行", "6227", "441", "大客户", false, false);
        f.otherKh = TKh_Addnew(0, "02", "K02", "别家客户", 0, "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                               "", false, false);
        f.gys = TGys_Addnew(0, "01", "G01", "华南供应", "华南供应有限公司", "020-1", "020-2", "139", "广州", "510000", "李四",
                            "g@x.cn", "www.g.cn", "1", "m", "ali", "工行", "6222", "440", "", false, false);
        const long jsfs = TJsfs_Addnew("01", "月结", "");
        const long yhfs = TYhfs_Addnew("01", "快递", "");
        const long zffs = TZffs_Addnew("01", "现金", "");
        const long ywy = TYwy_Addnew("Y1", "张三", "137", "深圳", "", 0);
        const long ck = TCk_Addnew("01", "总仓", "");
        f.sp1 = TSp_Addnew("01", "690001", "SP-1", "螺丝刀", "大号", "上海", "把", 0, 5, 5, 5, 5, 5, 3, 8, 2.5, "", f.gys, true);
        f.sp2 = TSp_Addnew("02", "690002", "SP-2", "扳手", "", "", "个", 0, 6, 6, 6, 6, 6, 4, 9, 3.5, "", f.gys, true);
        f.sp3 = TSp_Addnew("01", "690003", "SP-3", "钳子", "", "", "个", 0, 7, 7, 7, 7, 7, 5, 10, 4.5, "", f.gys, true);
        // Customer kh has numbers for goods 1 and 3, and goods 2 has one under otherKh alone. A
        // lookup by goods without the customer would therefore print OTHER-2 and be noticed.
        TKhSp_Addnew(f.sp1, f.kh, 4.8, "", "KH-001");
        TKhSp_Addnew(f.sp2, f.otherKh, 5.5, "", "OTHER-2");
        TKhSp_Addnew(f.sp3, f.kh, 6.8, "", "KH-003");
        TGysSp_Addnew(f.sp2, f.gys, 4, "", "GY-002");
        const long sps[] = {f.sp1, f.sp2, f.sp3};
        const int order[] = {3, 1, 2};
        // Calls write once per line with the goods, the quantity and the line index. Quantity
        // equals index, so a line's figures show which line it is.
        const auto each = [&](auto write) {
            for (int n = 0; n < lines; ++n) {
                // The first three lines get indexes 3, 1, 2, and later ones simply n + 1. With 12
                // lines, n = 3 gives index 4 and goods (4 - 1) % 3 = 0, so goods 1 comes round
                // again.
                const int i = n < 3 ? order[n] : n + 1;
                write(sps[(i - 1) % 3], double(i), i);
            }
        };
        // The header figures are handed to the writers and not summed from the lines: the three
        // wholesale lines come to 10 + 20 + 30 = 60, not 1234.56. A print that added up its lines
        // instead of reading the header would show the wrong amount.
        const double jeh = 1234.56;
        // Cost 1300 against an amount of 1234.56 gives the profit of -65.44, so a negative money
        // value goes through the print as well.
        double id = TPfxsd_Addnew("PF20261201-001", "天河路1号", f.kh, ck, yhfs, jsfs, kDay, kDay.addDays(30), ywy, "备注甲",
                                  "月底结", lines, 6, jeh, 0, jeh, 1300, -65.44, -65.44);
        f.ids["Pfxsd"] = id;
        each([&](long sp, double q, int i) { TPfxsdMx_Addnew(id, sp, 10, q, 10 * q, 6, 6 * q, 4 * q, "", "1把", i, "1把", "1把=1把"); });
        // Here the other charges are not zero: 1234.56 + 12 = 1246.56 in total. Profit is 1234.56
        // - 700 = 534.56, and with the charges 546.56, so the two profit rows differ and can't be
        // swapped unseen.
        id = TXsdd_Addnew("XD20261201-001", f.kh, yhfs, 1, kDay, kDay.addDays(7), ywy, "订单备注", "交货处", lines, 6, jeh, 12, jeh + 12,
                          700, 534.56, 546.56);
        f.ids["Xsdd"] = id;
        each([&](long sp, double q, int i) { TXsddMx_Addnew(id, sp, 11, q, 11 * q, 6, 6 * q, 5 * q, "", "", i, "", ""); });
        // A quotation line has a price and an index but no quantity, so the quantity given to the
        // lambda is left unnamed.
        id = TXsbjd_Addnew("BJ20261201-001", f.kh, kDay, ywy, "报价备注", lines);
        f.ids["Xsbjd"] = id;
        each([&](long sp, double, int i) { TXsbjdMx_Addnew(id, sp, 9.5, i); });
        // The customer hands over 150 for 100 and gets 50 back, which gives three different
        // amounts for the receivable, received and change rows.
        id = TLsxsd_Addnew("LS20261201-001", "门店", f.kh, ck, yhfs, zffs, kDay, kDay, ywy, "零售备注", lines, 6, 100, 0, 100, 150,
                           50, 60, 40, 40);
        f.ids["Lsxsd"] = id;
        each([&](long sp, double q, int i) { TLsxsdMx_Addnew(id, sp, 12, q, 12 * q, 6, 6 * q, 6 * q, "", "", i, "", ""); });
        id = TPfthd_Addnew("PT20261201-001", f.kh, ck, yhfs, jsfs, kDay, kDay.addDays(10), ywy, "退货备注", "退款", lines, 6, 300, 0,
                           300);
        f.ids["Pfthd"] = id;
        each([&](long sp, double q, int i) { TPfthdMx_Addnew(id, sp, 10, q, 10 * q, "", "", i, "", ""); });
        id = TLsthd_Addnew("LT20261201-001", f.kh, ck, yhfs, zffs, kDay, kDay, ywy, "", lines, 6, 72, 0, 72);
        f.ids["Lsthd"] = id;
        each([&](long sp, double q, int i) { TLsthdMx_Addnew(id, sp, 12, q, 12 * q, "", "", i, "", ""); });

        // Three more sales and returns to settle, dated on three days.
        double sales[3], returns[3];
        // For d = 0, 1, 2 the sales are dated 1, 2 and 3 November and come to 100, 200 and 300;
        // the returns come to 10, 20 and 30. They have no goods lines, since a settlement only
        // needs their headers.
        for (int d = 0; d < 3; ++d) {
            sales[d] = TPfxsd_Addnew(QStringLiteral("PF2026110%1-001").arg(d + 1), "", f.kh, ck, yhfs, jsfs,
                                     QDateTime(QDate(2026, 11, d + 1), QTime(15, 0)), kDay, ywy, "", "", 0, 0, 100 * (d + 1), 0,
                                     100 * (d + 1), 0, 0, 0);
            returns[d] = TPfthd_Addnew(QStringLiteral("PT2026110%1-001").arg(d + 1), f.kh, ck, yhfs, jsfs,
                                       QDateTime(QDate(2026, 11, d + 1), QTime(15, 0)), kDay, ywy, "", "", 0, 0, 10 * (d + 1), 0,
                                       10 * (d + 1));
        }
        // The total 600 is the sum of the three sales, 100 + 200 + 300. The returns' settlement
        // below has 60 in the same way.
        id = TPfxsjsd_Addnew("XJ20261201-001", zffs, f.kh, kDay, ywy, "收款备注", 3, 600);
        f.ids["Pfxsjsd"] = id;
        // Settlement indexes start at 0, unlike the goods lines, which start at 1. The index is
        // also the position of the sale, so the first line stored is the third sale with 300 and
        // index 2, and sorting by index puts the dates in ascending order.
        const int jsIndex[] = {2, 0, 1};
        for (int d = 0; d < 3; ++d) TPfxsjsdMx_Addnew(id, sales[jsIndex[d]], 100 * (jsIndex[d] + 1), jsIndex[d]);
        id = TPfthjsd_Addnew("TJ20261201-001", zffs, f.kh, kDay, ywy, "", 3, 60);
        f.ids["Pfthjsd"] = id;
        for (int d = 0; d < 3; ++d) TPfthjsdMx_Addnew(id, returns[jsIndex[d]], 10 * (jsIndex[d] + 1), jsIndex[d]);

        // Receipts from the supplier for its supply history, the later one first.
        const double r1 = TCgjhd_Addnew("CG20261101-001", "", f.gys, ck, yhfs, jsfs, QDateTime(QDate(2026, 11, 1), QTime(8, 0)),
                                        kDay, ywy, "", "", 1, 2, 8, 0, 8);
        TCgjhdMx_Addnew(r1, f.sp1, 4, 2, 8, "", "", 1, "", "");
        const double r2 = TCgjhd_Addnew("CG20261120-001", "", f.gys, ck, yhfs, jsfs, QDateTime(QDate(2026, 11, 20), QTime(8, 0)),
                                        kDay, ywy, "", "", 1, 3, 15, 0, 15);
        TCgjhdMx_Addnew(r2, f.sp3, 5, 3, 15, "", "", 1, "", "");
    });
    return f;
}

} // namespace

// Each test builds its own program folder and fixture, so none relies on what another left behind.
// Qt Test calls a slot once per row of its _data partner, which is how a test gets run for both
// engines.
class TestPrintDataSales : public QObject {
    Q_OBJECT
    NoPrinter m_noPrinter;
private slots:
    void initTestCase() { SetPrinterService(&m_noPrinter); }
    // The service holds a pointer to the member, so it is taken back before this object is
    // destroyed.
    void cleanupTestCase() { SetPrinterService(nullptr); }
    // Qt Test runs this before every test row, so the message box records that catalogues() checks
    // are those of its own run.
    void init() { MsgBoxResponder::Clear(); }

    // Every kind's rows against its table, on one fixture per engine.
    void kinds_data() { testsupport::AddEngineRows(); }
    void kinds()
    {
        testsupport::ProgramFolder home;
        pstrGsName = QStringLiteral("本公司");
        const Fixture f = salesFixture();
        // Each entry is name:caption:type, split by spaces, with names lacking the document key.
        // Type M stands for money and yields two expected rows, the amount and its CnMoney
        // companion.
        const QString cost = "Cbhj:成本合计:M Lrhj:利润合计:M Zlr:总利润:M";
        const QString notes = "MxPackageNote MxPackageLeftNote MxPackageRightNote";
        // The column linked counts the rows that come from joined records, such as the customer,
        // and sit between the common rows and the document's own. Adding a joined column to a kind
        // means raising this number.
        const struct {
            const char* key;
            const char* bill;
            int linked;
            QString header;
            QString fields;  // after the goods block, names after the key
        } kinds[] = {
            {"Pfxsd", "批发销售单", 31,
             "Num:单号:S Date:日期:D Jsqx:结算期限:D Jsbz:结算备注:S Bz:备注:S Shdz:送货地址:S Jls:记录数:N Slh:数量合计:N "
             "Jeh:金额合计:M Qtfy:其他费用:M Zje:总金额:M Ys:已收款:M Qs:欠收款:M " + cost,
             "MxPfj MxSl MxJe MxCbj MxCb MxLr " + notes},
            {"Xsdd", "销售订单", 29,
             "Num:单号:S Date:日期:D Jhrq:交货日期:D Jhdz:交货地址:S Bz:备注:S Jls:记录数:N Slh:数量合计:N Jeh:金额合计:M "
             "Qtfy:其他费用:M Zje:总金额:M " + cost,
             "MxDj MxSl MxJe MxCbj MxCb MxLr " + notes},
            {"Xsbjd", "销售报价单", 25, "Num:单号:S Date:日期:D Bz:备注:S Jls:记录数:N", "MxDj"},
            {"Lsxsd", "零售销售单", 31,
             "Num:单号:S Date:日期:D Zfrq:支付日期:D Bz:备注:S Shdz:送货地址:S Jls:记录数:N Slh:数量合计:N Jeh:金额合计:M "
             "Qtfy:其他费用:M Ys:应收:M Sd:收到:M Zl:找零:M " + cost,
             "MxLsj MxSl MxJe MxCbj MxCb MxLr " + notes},
            {"Pfthd", "批发退货单", 31,
             "Num:单号:S Date:日期:D Jsqx:结算期限:D Jsbz:结算备注:S Bz:备注:S Jls:记录数:N Slh:数量合计:N Jeh:金额合计:M "
             "Qtfy:其他费用:M Zje:总金额:M Yf:已付款:M Qf:欠付款:M",
             "MxPfj MxSl MxJe " + notes},
            {"Lsthd", "零售退货单", 31,
             "Num:单号:S Date:日期:D Zfrq:支付日期:D Bz:备注:S Jls:记录数:N Slh:数量合计:N Jeh:金额合计:M Qtfy:其他费用:M "
             "Zje:总金额:M",
             "MxLsj MxSl MxJe " + notes},
            {"Pfxsjsd", "批发销售结算单", 27, "Num:单号:S Date:日期:D Bz:备注:S Jls:记录数:N Bcjshj:本次结算合计:M", ""},
            {"Pfthjsd", "批发退货结算单", 27, "Num:单号:S Date:日期:D Bz:备注:S Jls:记录数:N Bcjshj:本次结算合计:M", ""},
        };
        // Captions in field order for a kind with costs. A kind without them lacks the middle
        // three, 成本价, 成本 and 利润.
        const QString fieldCaptions[] = {"单价", "数量", "金额", "成本价", "成本", "利润", "执货说明(详细)", "执货说明(简短)",
                                         "执货说明(单位换算关系)"};
        for (const auto& k : kinds) {
            const QString key = QString::fromLatin1(k.key), bill = QString::fromUtf8(k.bill);
            QVERIFY2(HasBillPrinter(key), k.key);
            const BillPrintKind* kind = FindBillPrintKind(key);
            QVERIFY2(kind, k.key);
            auto d = BuildBillPrintData(*kind, f.ids.value(key));
            QVERIFY2(d, k.key);
            const std::vector<Row> rows = paraRows(d->para);
            const std::vector<Expected> want = expand(key, bill, k.header);
            // The rows are laid out as 17 common ones, then the linked ones, then the document's
            // own. The customer number must be the first linked row, at position 17, counting from
            // 0.
            QCOMPARE(int(rows.size()), 17 + k.linked + int(want.size()));
            QCOMPARE(rows[17].name, QStringLiteral("KhNum"));
            QCOMPARE(rows[17].caption, bill + QStringLiteral(".客户编号"));
            // The stored header is read straight from its table, so the printed values are
            // compared with the database and not with a second run of the print code.
            RecordsetPtr stored = GetRecordSetFromMainDB(QStringLiteral("select * from T%1 where %1Id=%2").arg(key, conv::NumText(f.ids.value(key))));
            QVERIFY(stored && stored->RecordCount() == 1);
            stored->MoveFirst();
            for (size_t i = 0; i < want.size(); ++i) {
                const Row& r = rows[17 + k.linked + i];
                const QString where = key + ": " + want[i].name;
                QVERIFY2(r.name == want[i].name, qPrintable(where + " / " + r.name));
                QVERIFY2(r.caption == want[i].caption, qPrintable(where + " / " + r.caption));
                QVERIFY2(r.type == want[i].type, qPrintable(where));
                QVERIFY2(r.typeCaption == ParaTypeCaption(want[i].type), qPrintable(where));
                if (r.name.endsWith("CnMoney")) {
                    // Cutting the 7 letters of CnMoney leaves the column of the amount:
                    // PfxsdJehCnMoney gives PfxsdJeh. The companion itself is not a column, so its
                    // text is worked out again from the stored amount.
                    const double amount = conv::ToDouble(stored->Value(r.name.chopped(7)));
                    QVERIFY2(r.value.toString() == CnvrtJeToChsCapital(conv::NumText(amount)), qPrintable(where));
                } else if (r.type == 135) {
                    // Dates are compared as date-times, because their text may be written
                    // differently by the two engines.
                    QVERIFY2(r.value.toDateTime() == stored->Value(r.name).toDateTime(), qPrintable(where));
                } else {
                    QVERIFY2(r.value.toString() == stored->Value(r.name).toString() ||
                                 r.value.toDouble() == stored->Value(r.name).toDouble(),
                             qPrintable(where));
                }
            }
            // A settlement must come without a field set, so the checks on fields and goods lines
            // below don't apply. Its lines are covered by settlementLines().
            if (kind->detail == BillDetailShape::Settlement) {
                QVERIFY2(!d->fields, k.key);
                continue;
            }
            const QStringList fields = columnOf(d->fields, "ParaName");
            // The line index and seven goods columns take positions 0 to 7, so a kind's own fields
            // start at 8.
            QStringList expected = {key + "MxIndex", "SpCode", "SpTm", "SpNum", "SpName", "SpGgxh", "SpCd", "SpJldw"};
            for (const QString& n : k.fields.split(u' ', Qt::SkipEmptyParts)) expected << key + n;
            QCOMPARE(fields, expected);
            const QStringList captions = columnOf(d->fields, "ParaCaption");
            // The price field has a different name by kind (MxPfj, MxLsj, MxDj), but the caption
            // is the same for all. For a quotation this is the one own field, so the loop below
            // leaves that kind out.
            QCOMPARE(captions.at(8), QStringLiteral("货物明细.单价"));
            for (int i = 8; i < captions.size() && key != "Xsbjd"; ++i) {
                // With costs there are 8 + 9 = 17 fields, and without them 8 + 6 = 14.
                const bool withCost = fields.size() == 17;
                // Without costs the captions jump over the three cost entries after the amount:
                // field 11 is the first note and takes caption 11 - 8 + 3 = 6. Fields 8 to 10 map
                // to 0 to 2 in both cases.
                const int c = withCost || i < 11 ? i - 8 : i - 8 + 3;
                QVERIFY2(captions.at(i) == QStringLiteral("货物明细.") + fieldCaptions[c], qPrintable(fields.at(i)));
            }
            // Lines in index order; the customer's own item number only for his goods.
            RecordsetPtr mx = d->mx->Clone();
            QCOMPARE(mx->RecordCount(), 3);
            QStringList idx, dfhh;
            for (mx->MoveFirst(); !mx->IsEOF(); mx->MoveNext()) {
                idx << mx->Fields(key + "MxIndex").Str();
                dfhh << mx->Fields("KhSpDfhh").Str();
            }
            QCOMPARE(idx, (QStringList{"1", "2", "3"}));
            // Goods 2 keeps its line with an empty number. A lookup that required a match would
            // drop the line, and one that ignored the customer would show OTHER-2.
            QCOMPARE(dfhh, (QStringList{"KH-001", "", "KH-003"}));
        }

        // The wholesale sale's figures as printed: no other charges, a loss.
        const auto p = [&](const char* key, const char* name) {
            // The data is built afresh for every value asked for, which is slow but keeps the
            // checks independent of each other.
            auto d = BuildBillPrintData(testsupport::Found(FindBillPrintKind(key), key), f.ids.value(key));
            return testsupport::Found(FindRptPara(*d->para, QString::fromLatin1(name)), QString::fromLatin1(name)).value;
        };
        QCOMPARE(p("Pfxsd", "PfxsdJehCnMoney").toString(), QStringLiteral("壹仟贰佰叁拾肆圆伍角陆分"));
        // Zero charges are printed as the capital text for zero, not as a blank.
        QCOMPARE(p("Pfxsd", "PfxsdQtfyCnMoney").toString(), CnvrtJeToChsCapital("0"));
        QCOMPARE(p("Pfxsd", "PfxsdLrhj").toDouble(), -65.44);
        QCOMPARE(p("Pfxsd", "PfxsdYs").toDouble(), 0.0);
        // The settlements cover the November sales only, so nothing is paid on this one and its
        // whole amount is still owed.
        QCOMPARE(p("Pfxsd", "PfxsdQs").toDouble(), 1234.56);
        QCOMPARE(p("Xsdd", "DdztName").toString(), QStringLiteral("执行中"));
        QCOMPARE(p("Lsxsd", "ZffsName").toString(), QStringLiteral("现金"));
        QCOMPARE(p("Lsxsd", "LsxsdZlCnMoney").toString(), CnvrtJeToChsCapital("50"));
    }

    void settlementLines_data() { testsupport::AddEngineRows(); }
    void settlementLines()
    {
        testsupport::ProgramFolder home;
        const Fixture f = salesFixture();
        for (const char* key : {"Pfxsjsd", "Pfthjsd"}) {
            const BillPrintKind* kind = &testsupport::Found(FindBillPrintKind(key), key);
            auto d = BuildBillPrintData(*kind, f.ids.value(key));
            QVERIFY(d);
            RecordsetPtr mx = d->mx->Clone();
            QCOMPARE(mx->RecordCount(), 3);
            // The line's own columns begin with the settlement's key, and those of the document
            // being settled begin with kind->settled, so both prefixes are needed to read a line.
            const QString k = QString::fromLatin1(key), settled = kind->settled;
            QStringList idx, dates, nums;
            for (mx->MoveFirst(); !mx->IsEOF(); mx->MoveNext()) {
                idx << mx->Fields(k + "MxIndex").Str();
                dates << mx->Fields(settled + "DateEx").Str();
                nums << mx->Fields(settled + "Num").Str();
            }
            QCOMPARE(idx, (QStringList{"0", "1", "2"}));
            // DateEx is the date as text. The sales were made at 15:00, and that time must not
            // show.
            QCOMPARE(dates, (QStringList{"2026-11-01", "2026-11-02", "2026-11-03"}));
            // Only the end of the number is compared, because sales start with PF and returns with
            // PT.
            QVERIFY(nums.at(2).endsWith("20261103-001"));
            mx->MoveFirst();
            QVERIFY(mx->HasField(k + "MxJsje") && mx->HasField(settled + "Zje"));
        }
        // A settled sale deleted since: its line is gone, the stored count stays.
        testsupport::Exec(QStringLiteral("delete from TPfxsd where PfxsdNum='PF20261102-001'"));
        auto d = BuildBillPrintData(testsupport::Found(FindBillPrintKind("Pfxsjsd"), "Pfxsjsd"), f.ids.value("Pfxsjsd"));
        // The lines are joined to the sales that exist now, so two are left. The count is read
        // from the settlement's header, which the deletion didn't touch, and remains 3.
        QCOMPARE(d->mx->RecordCount(), 2);
        QCOMPARE(testsupport::Found(FindRptPara(*d->para, "PfxsjsdJls"), "PfxsjsdJls").value.toDouble(), 3.0);
        // The print form gets the parameters and the rows, no field set.
        bool fieldsGiven = true;
        QString caption;
        // The runner is called in place of showing the dialog, so the form can be inspected with
        // the data it was given. Rejected then closes it without printing.
        SetModalRunner([&](QDialog& dlg) {
            if (auto* frm = qobject_cast<frmyw_Bill_Print*>(&dlg)) {
                fieldsGiven = bool(frm->mrecMxFields);
                caption = frm->mstrCaption;
            }
            return int(QDialog::Rejected);
        });
        PrintPfxsjsd(true, f.ids.value("Pfxsjsd"));
        // The runner holds references to locals of this test, so it is removed as soon as the
        // print call returns.
        SetModalRunner({});
        QCOMPARE(caption, QStringLiteral("批发销售结算单"));
        QVERIFY(!fieldsGiven);
    }

    // Without "SpCbj_Gl" (and the price rights) values go blank; no row goes.
    void rightsBlank_data() { testsupport::AddEngineRows(); }
    void rightsBlank()
    {
        testsupport::ProgramFolder home;
        const Fixture f = salesFixture();
        // Built while user 1 is still current, so it holds the unblanked rows for the count at the
        // end.
        const auto full = BuildBillPrintData(testsupport::Found(FindBillPrintKind("Pfxsd"), "Pfxsd"), f.ids.value("Pfxsd"));
        // The clerk is created with no rights granted at all.
        const long clerk = testsupport::Saved([] { return TCzy_Addnew("002", "店员", "clerk", "", ""); });
        pdblCurrentCzyId = clerk;
        // Without this the rights remembered for user 1 would go on applying to the clerk.
        ForgetCachedRights();
        for (const char* key : {"Pfxsd", "Xsdd", "Lsxsd"}) {
            const QString k = QString::fromLatin1(key);
            auto d = BuildBillPrintData(testsupport::Found(FindBillPrintKind(k), k), f.ids.value(k));
            QVERIFY(d);
            const std::vector<Row> rows = paraRows(d->para);
            QCOMPARE(rows.size(), paraRows(BuildBillPrintData(testsupport::Found(FindBillPrintKind(k), k), f.ids.value(k))->para).size());
            for (const Row& r : rows) {
                // Matching by the start of the name takes in the CnMoney companions too. For the
                // retail sale the change row LsxsdZl is not caught, because the prefix tested is
                // the longer LsxsdZlr.
                const bool costRow = r.name.startsWith(k + "Cbhj") || r.name.startsWith(k + "Lrhj") || r.name.startsWith(k + "Zlr");
                if (costRow) QVERIFY2(r.value.isNull(), qPrintable(r.name));
                // The document's amount and its capital text stay readable for the same clerk;
                // cost and profit are what go blank.
                if (r.name == k + "Jeh" || r.name == k + "JehCnMoney") QVERIFY2(!r.value.isNull(), qPrintable(r.name));
            }
            RecordsetPtr mx = d->mx->Clone();
            QCOMPARE(mx->RecordCount(), 3);
            for (mx->MoveFirst(); !mx->IsEOF(); mx->MoveNext()) {
                for (const char* c : {"MxCbj", "MxCb", "MxLr"}) QVERIFY(mx->Fields(k + c).IsNull());
                // The cost price from the goods record has to be blank as well, or the line's cost
                // could be worked out from it and the quantity.
                QVERIFY(mx->Fields("SpCbj").IsNull());
                QVERIFY(!mx->Fields(k + "MxJe").IsNull());
            }
            // All 17 fields are still offered, cost ones included, so a template that names them
            // finds them and shows nothing there.
            QCOMPARE(d->fields->RecordCount(), 17);
        }
        // 17 common rows, 31 linked ones and 24 of the sale's own make 72. The 24 are 16 header
        // entries, of which 8 are money and count twice.
        QCOMPARE(paraRows(full->para).size(), size_t(72));
        // A failed check leaves the test before this point, but salesFixture() sets the user and
        // drops the rights again for the next test.
        pdblCurrentCzyId = 1;
        ForgetCachedRights();
    }

    void catalogues_data() { testsupport::AddEngineRows(); }
    void catalogues()
    {
        testsupport::ProgramFolder home;
        const Fixture f = salesFixture();
        // The second of slack is for a print time that has lost its milliseconds: printed at
        // 10:00:05.400 and kept as 10:00:05, it would otherwise seem to lie before the start.
        const QDateTime before = ShopNow().addSecs(-1);
        const struct {
            const char* name;
            long id;
            const char* first;
            int linked;
            const char* column;
            QStringList values;
        } cases[] = {
            {"PrintKhSpList", f.kh, "KhNum", 19, "KhSpDfhh", {"KH-001", "KH-003"}},
            {"PrintGysSpList", f.gys, "GysNum", 18, "GysSpDfhh", {"GY-002"}},
            {"PrintGysBuyHistory", f.gys, "GysNum", 18, "CgjhdNum", {"CG20261120-001", "CG20261101-001"}},
        };
        for (const auto& c : cases) {
            const CatPrintKind* kind = FindCatPrintKind(c.name);
            QVERIFY(kind);
            auto d = BuildCatPrintData(*kind, c.id);
            QVERIFY2(d, c.name);
            const std::vector<Row> rows = paraRows(d->para);
            // The last 1 is the print time, which follows the linked rows: 17 + 19 + 1 = 37 rows
            // for the customer's catalogue and 36 for each of the supplier's.
            QCOMPARE(int(rows.size()), 17 + c.linked + 1);
            QCOMPARE(rows[17].name, QString::fromLatin1(c.first));
            QVERIFY(rows[17].caption.startsWith(QStringLiteral("报表.")));
            const Row& t = rows.back();
            QCOMPARE(t.name, QStringLiteral("PrintTime"));
            QCOMPARE(t.caption, QStringLiteral("报表.打印时间"));
            QCOMPARE(t.type, 135);
            QVERIFY(t.value.toDateTime() >= before);
            // This compares order as well as content. The customer's list must leave out goods 2,
            // and the history must begin with the latest receipt.
            QCOMPARE(columnOf(d->mx, c.column), c.values);
            // Every field of its default template names what the data holds.
            const QStringList unnamed = templateFieldFaults(kind->reportName, d->para, d->mx);
            QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
        }
        // A customer without agreed goods still prints; a deleted one loads nothing.
        auto none = BuildCatPrintData(testsupport::Found(FindCatPrintKind("PrintKhSpList"), "PrintKhSpList"), f.otherKh + 1000);
        QVERIFY(!none);
        testsupport::Exec("delete from TKhSp");
        // The customer still exists, so the parameters are built and the row set is there with no
        // rows in it.
        auto empty = BuildCatPrintData(testsupport::Found(FindCatPrintKind("PrintKhSpList"), "PrintKhSpList"), f.kh);
        QVERIFY(empty);
        QCOMPARE(empty->mx->RecordCount(), 0);
        QStringList shown;
        SetModalRunner([&](QDialog& dlg) {
            if (auto* frm = qobject_cast<frmyw_Bill_Print*>(&dlg)) shown << frm->mstrReportName + "|" + frm->mstrCaption;
            return int(QDialog::Rejected);
        });
        PrintKhSpList(true, f.kh);
        PrintGysSpList(true, f.gys);
        PrintGysBuyHistory(true, f.gys);
        // An unknown customer must open no form and raise no message. That is why four calls leave
        // three entries in shown and the message box records are empty.
        PrintKhSpList(true, f.kh + 1000);
        SetModalRunner({});
        QCOMPARE(shown, (QStringList{"KhSpList|客户商品目录", "GysSpList|供应商供货目录", "GysBuyHistory|供应商供货历史"}));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // Every field of the sales documents' default templates names what its print data
    // holds.
    void templatesNameTheirData()
    {
        testsupport::SqliteOnly("the names a print gives do not depend on the engine");
        testsupport::ProgramFolder home;
        const Fixture f = salesFixture(3, true);
        QStringList faults;
        // Faults are collected over all eight kinds before the check, so one failing run names
        // every field that doesn't match.
        for (const char* key : {"Pfxsd", "Xsdd", "Xsbjd", "Lsxsd", "Pfthd", "Lsthd", "Pfxsjsd", "Pfthjsd"})
            faults << templateFieldFaults(QString::fromLatin1(key), f.ids.value(QString::fromLatin1(key)));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(", ")));
    }

    // Each shipped template of these prints, previewed with its fixture.
    void renderTemplates()
    {
        testsupport::SqliteOnly("one look at each template is enough");
        testsupport::ProgramFolder home;
        pstrGsName = QStringLiteral("深圳市好运来五金有限公司");
        pstrRptWz = QStringLiteral("货物当面点清，过后概不负责。");
        const Fixture f = salesFixture(12, true);
        for (const char* name : {"Pfxsd", "Xsdd", "Xsbjd", "Lsxsd", "Pfthd", "Lsthd", "Pfxsjsd", "Pfthjsd", "KhSpList",
                                 "GysSpList", "GysBuyHistory"}) {
            QVERIFY2(QFile::exists(pstrAppPath + "/Rpt/" + name + "/" + name + ".xml"), name);
            int shown = 0, pages = 0, dark = 0;
            SetModalRunner([&](QDialog& dlg) {
                auto* frm = qobject_cast<frmyw_Bill_Print*>(&dlg);
                // Any other dialog is closed without being counted, so a message in place of the
                // preview makes the check on shown fail.
                if (!frm) return int(QDialog::Rejected);
                ++shown;
                frm->resize(1100, 760);
                frm->show();
                // The event loop has to run for a moment after show() so that the preview can do
                // its work before the pages are counted.
                QTest::qWait(20);
                pages = frm->vspVSPrinter->PageCount();
                // With no page there is no image to take. The count stays below 1 and the check
                // after the call fails with the template's name.
                if (pages < 1) return int(QDialog::Rejected);
                const QImage page = frm->vspVSPrinter->PageImage(1, 96.0 / 1440.0 * 1.3);
                // The picture is kept for a person to look at. The test itself judges just the
                // number of dark pixels.
                page.save(renderDir() + QStringLiteral("print_%1_page1.png").arg(QString::fromLatin1(name)));
                // Only the top eighth of the page is counted, so a full table further down can't
                // make up for a missing heading. A pixel is dark when its grey value is below 128.
                for (int y = 0; y < page.height() / 8; ++y)
                    for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128;
                return int(QDialog::Rejected);
            });
            const QString n = QString::fromLatin1(name);
            // The catalogues have print functions of their own and take a customer or supplier id,
            // which is not in ids. The rest go through PrintBill by their key.
            if (n == "KhSpList")
                PrintKhSpList(true, f.kh);
            else if (n == "GysSpList")
                PrintGysSpList(true, f.gys);
            else if (n == "GysBuyHistory")
                PrintGysBuyHistory(true, f.gys);
            else
                PrintBill(n, true, qint64(f.ids.value(n)));
            // The counters captured by the runner live for one pass of the loop, so it must not
            // outlast them.
            SetModalRunner({});
            QVERIFY2(shown == 1, name);
            QVERIFY2(pages >= 1, name);
            QVERIFY2(dark > 200, name);  // the company name and title are drawn
        }
    }
};

TVRN_TEST_MAIN(TestPrintDataSales)
#include "tst_printdata_sales.moc"
