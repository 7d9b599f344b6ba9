// The purchase, stock and money documents' print data, against documents written by
// the record writers, on both engines: every kind's parameter rows in their stored
// order, its detail rows and its field set (or none), the transfer's two warehouses,
// the zone stock-take's state, the placeholder line, the splitting/assembly pair, the
// stock-take summary's line order; every document kind's report reaches a builder and
// a shipped template, and each template is rendered for a look.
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
#include "printing/deftemplates.h"
#include "printing/paper.h"
#include "printing/paramset.h"
#include "printing/printform/frmyw_Bill_Print.h"
#include "printing/printform/rptpreview.h"
#include "records/doc_writers_other.h"
#include "records/doc_writers_purchase.h"
#include "records/doc_writers_settlements.h"
#include "records/doc_writers_stock.h"
#include "records/doc_writers_stocktake.h"
#include "records/dockinds.h"
#include "records/master_writers.h"
#include "rules/chinese.h"
#include "rules/permissions.h"
#include <QRegularExpression>
#include <QDir>
#include <QTest>

namespace {

using namespace printdatatest;

// What a test needs after stockFixture has filled the database: the ids of the masters and of one
// document per kind. The ids in the hash are doubles because the record writers' results are kept
// that way; PrintBill takes a qint64, so its callers convert. QHash::value gives 0 for a key that
// was not stored.
struct Fixture {
    long gys = 0, sp1 = 0, sp2 = 0, sp3 = 0, ckOut = 0, ckIn = 0;
    QHash<QString, double> ids;  // kind key -> document id
};

// Its time part matters: kinds() compares date-time rows with the stored value as a whole, so a
// print row that lost the 9:30 would fail.
const QDateTime kDay(QDate(2026, 12, 1), QTime(9, 30, 0));

// One document of every kind; lines stored out of index order (3, 1, 2), goods 2 with
// the supplier's own item number.  Settlements of three lines, indexes 2, 0, 1.
Fixture stockFixture(int lines = 3, bool sqliteOnly = false)
{
    // With sqliteOnly the engine of the current data row is ignored; the tests that do not depend
    // on the engine pass true here.
    testsupport::UseMainDatabase(sqliteOnly ? DbEngine::SQLite : testsupport::CurrentEngine());
    testsupport::CreateCfgStore();
    // Writes below pstrAppPath, so a ProgramFolder must already be held when the fixture is made;
    // each test here constructs it first.
    WriteDefaultTemplates(pstrAppPath);
    testsupport::Exec("insert into TCzy (CzyId, CzyNum, CzyName, CzyYhm) values (1, '001', '管理员', 'admin')");
    // The insert is skipped when the store already has state 1, so it cannot collide with an
    // existing row. The purchase order below is written with state 1, and kinds() expects the name
    // 执行中 for it.
    if (testsupport::Num("select count(*) from TDdzt where DdztId=1") == 0)
        testsupport::Exec("insert into TDdzt (DdztId, DdztNum, DdztName) values (1, '01', '执行中')");
    // State 2 is what the zone stock-take below is stored with; kinds() reads it back as 02 and
    // 已汇总.
    if (testsupport::Num("select count(*) from TFqpddzt where FqpddztId=2") == 0)
        testsupport::Exec("insert into TFqpddzt (FqpddztId, FqpddztNum, FqpddztName) values (2, '02', '已汇总')");
    // The current user is a global that another test may have changed, as costBlankWithoutRight
    // does. The cached rights are dropped with it, or the next print would still be judged by the
    // earlier user's rights.
    pdblCurrentCzyId = 1;
    ForgetCachedRights();
    Fixture f;
    testsupport::Saved([&] {
        f.gys = TGys_Addnew(0, "01", "G01", "华南供应", "华南供应有限公司", "020-1", "020-2", "139", "广州", "510000", "李四",
                            "g@x.cn", "www.g.cn", "1", "m", "ali", "工行", "6222", "440", "", false, false);
        // A second supplier, needed for the item number given to goods 1 further down.
        const long otherGys = TGys_Addnew(0, "02", "G02", "别家供应", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                                          "", "", false, false);
        const long jsfs = TJsfs_Addnew("01", "月结", "");
        const long yhfs = TYhfs_Addnew("01", "快递", "");
        const long zffs = TZffs_Addnew("01", "现金", "");
        const long ywy = TYwy_Addnew("Y1", "张三", "137", "深圳", "", 0);
        // The transfer goes from ckOut to ckIn. The kinds with a single warehouse use ckOut too,
        // through ck, which is why they print 总仓.
        f.ckOut = TCk_Addnew("01", "总仓", "");
        f.ckIn = TCk_Addnew("02", "门店仓", "");
        const long ck = f.ckOut;
        const long ccyy = TQtccyy_Addnew("C1", "报损", "");
        const long jcyy = TQtjcyy_Addnew("J1", "赠品", "");
        const long tjyy = TTjyy_Addnew("T1", "降价促销", "");
        const long szxm = TSzxm_Addnew("S1", "房租", "");
        // The number, barcode, name, specification and unit come back in kinds(): goods 1 is the
        // header goods of the splitting, goods 2 that of the assembly.
        f.sp1 = TSp_Addnew("01", "690001", "SP-1", "螺丝刀", "大号", "上海", "把", 0, 5, 5, 5, 5, 5, 3, 8, 2.5, "", f.gys, true);
        f.sp2 = TSp_Addnew("02", "690002", "SP-2", "扳手", "", "", "个", 0, 6, 6, 6, 6, 6, 4, 9, 3.5, "", f.gys, true);
        f.sp3 = TSp_Addnew("01", "690003", "SP-3", "钳子", "", "", "个", 0, 7, 7, 7, 7, 7, 5, 10, 4.5, "", f.gys, true);
        // Goods 2 has an item number with the documents' supplier, goods 1 has one with the other
        // supplier. A lookup by goods alone would print OTHER-1 on the first line; the expected
        // column is empty, GY-002, empty.
        TGysSp_Addnew(f.sp2, f.gys, 4, "", "GY-002");
        TGysSp_Addnew(f.sp1, otherGys, 4, "", "OTHER-1");
        const long sps[] = {f.sp1, f.sp2, f.sp3};
        const int order[] = {3, 1, 2};
        // Calls write once per line with the goods, the quantity and the index. The quantity
        // equals the index, so three lines add up to 3 + 1 + 2 = 6, the quantity total handed to
        // the headers as a literal whatever the line count is.
        const auto each = [&](auto write) {
            for (int n = 0; n < lines; ++n) {
                // The first three lines get indexes 3, 1, 2 and later ones n + 1, so twelve lines
                // still use each index from 1 to 12 once. The goods follow the index: 1, 4, 7 and
                // 10 are goods 1, and 3, 6, 9 and 12 are goods 3.
                const int i = n < 3 ? order[n] : n + 1;
                write(sps[(i - 1) % 3], double(i), i);
            }
        };
        // The total 1234.56 has yuan, jiao and fen, so that kinds() can compare its words with a
        // text written out in full.
        double id = TCgdd_Addnew("CD20261201-001", f.gys, yhfs, 1, kDay, kDay.addDays(7), ywy, "订单备注", "仓库门口", lines, 6,
                                 1234.56, 0, 1234.56);
        f.ids["Cgdd"] = id;
        each([&](long sp, double q, int i) { TCgddMx_Addnew(id, sp, 4, q, 4 * q, "", "1把", i, "1把", "1把=1把"); });
        id = TCgthd_Addnew("CT20261201-001", f.gys, ck, yhfs, jsfs, kDay, kDay.addDays(10), ywy, "退货备注", "退款", lines, 6,
                           300, 12, 312);
        f.ids["Cgthd"] = id;
        each([&](long sp, double q, int i) { TCgthdMx_Addnew(id, sp, 5, q, 5 * q, "", "", i, "", ""); });
        // Receipts and returns to settle, dated on three days.
        double receipts[3], returns[3];
        // Receipts of 100, 200 and 300 and returns of 10, 20 and 30, dated 1, 2 and 3 November.
        // Their sums, 600 and 60, are the totals of the two settlements below.
        for (int d = 0; d < 3; ++d) {
            const QDateTime day(QDate(2026, 11, d + 1), QTime(15, 0));
            receipts[d] = TCgjhd_Addnew(QStringLiteral("CG2026110%1-001").arg(d + 1), "", f.gys, ck, yhfs, jsfs, day, kDay, ywy,
                                        "", "", 0, 0, 100 * (d + 1), 0, 100 * (d + 1));
            returns[d] = TCgthd_Addnew(QStringLiteral("CT2026110%1-001").arg(d + 1), f.gys, ck, yhfs, jsfs, day, kDay, ywy, "",
                                       "", 0, 0, 10 * (d + 1), 0, 10 * (d + 1));
        }
        // The settlement lines are stored as document 3, 1, 2 with indexes 2, 0, 1. Sorting by
        // index therefore brings the dates back to 1, 2, 3 November, which storage order would
        // not.
        const int jsIndex[] = {2, 0, 1};
        id = TCgjhjsd_Addnew("FJ20261201-001", zffs, f.gys, kDay, ywy, "付款备注", 3, 600);
        f.ids["Cgjhjsd"] = id;
        for (int d = 0; d < 3; ++d) TCgjhjsdMx_Addnew(id, receipts[jsIndex[d]], 100 * (jsIndex[d] + 1), jsIndex[d]);
        id = TCgthjsd_Addnew("FT20261201-001", zffs, f.gys, kDay, ywy, "", 3, 60);
        f.ids["Cgthjsd"] = id;
        for (int d = 0; d < 3; ++d) TCgthjsdMx_Addnew(id, returns[jsIndex[d]], 10 * (jsIndex[d] + 1), jsIndex[d]);

        // The final 0 is the total amount the header stores, although the lines carry amounts of 3
        // * q. The print takes the header's figure: kinds() expects the words of zero.
        id = TQtccd_Addnew("QC20261201-001", ck, ccyy, kDay, ywy, "出仓备注", lines, 6, 0);
        f.ids["Qtccd"] = id;
        each([&](long sp, double q, int i) { TQtccdMx_Addnew(id, sp, 3, q, 3 * q, "", "1箱", i, "1箱", "1箱=10把"); });
        id = TQtjcd_Addnew("QJ20261201-001", ck, jcyy, kDay, ywy, "", lines, 6, 18);
        f.ids["Qtjcd"] = id;
        each([&](long sp, double q, int i) { TQtjcdMx_Addnew(id, sp, 3, q, 3 * q, "", "", i, "", ""); });
        id = TDkd_Addnew("DK20261201-001", f.ckOut, f.ckIn, kDay, ywy, "", lines, 6);
        f.ids["Dkd"] = id;
        each([&](long sp, double q, int i) { TDkdMx_Addnew(id, sp, q, "", "", i, "", ""); });
        // The last total, -20, is the difference in amount; it gives kinds() a negative sum to put
        // into words.
        id = TPdhzd_Addnew("PH20261201-001", ck, ywy, kDay, "盘点", 1, 3, 6, 0, 0, lines, 10, 6, -4, 50, 30, -20);
        f.ids["Pdhzd"] = id;
        each([&](long sp, double q, int i) { TPdhzdMx_Addnew(id, sp, 5, q + 1, q, -1, 5 * (q + 1), 5 * q, -5, i); });
        id = TFqpdd_Addnew("FQ20261201-001", ck, ywy, kDay, "一号区", lines, 6, 2);
        f.ids["Fqpdd"] = id;
        each([&](long sp, double q, int i) { TFqpddMx_Addnew(id, sp, q, "", "", "", "", i); });
        // The header goods are goods 1, and the difference of the amounts is 30 - 30 = 0.
        id = TSpcld_Addnew("CL20261201-001", ck, kDay, ywy, "拆箱", lines, 6, 30, 0, f.sp1, 30, 1, 30, "", "", "", "");
        f.ids["Spcld"] = id;
        each([&](long sp, double q, int i) { TSpcldMx_Addnew(id, sp, 5, q, 5 * q, "", "", i, "", ""); });
        // The header goods are goods 2 at 32.5 against lines of 30, which gives the difference of
        // -2.5 that kinds() looks for.
        id = TSpzzd_Addnew("ZZ20261201-001", ck, kDay, ywy, "组套", lines, 6, 30, -2.5, f.sp2, 32.5, 1, 32.5, "", "", "", "");
        f.ids["Spzzd"] = id;
        each([&](long sp, double q, int i) { TSpzzdMx_Addnew(id, sp, 5, q, 5 * q, "", "", i, "", ""); });
        id = TTjd_Addnew("TJ20261201-001", tjyy, kDay, ywy, "", lines, 100, 80, -20);
        f.ids["Tjd"] = id;
        each([&](long sp, double q, int i) {
            TTjdMx_Addnew(id, sp, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 8, 7, 3, 3, 10, 2.5, 2.5, 25, 25, -q, i, kDay.addDays(-30));
        });
        // This kind has no line table to fill, so its print data has to come up with a line of its
        // own; the amount is negative on purpose of the sign checks in kinds().
        id = TQtszd_Addnew("SZ20261201-001", szxm, kDay, ywy, "十二月房租", -1500.5);
        f.ids["Qtszd"] = id;
    });
    return f;
}

// The keys double as table names without the leading T, as report names and as keys of
// Fixture::ids. A kind added here also needs a document in stockFixture and a row in the table of
// kinds(), which compares the two sizes.
const char* const kKeys[] = {"Cgdd", "Cgthd", "Cgjhjsd", "Cgthjsd", "Qtccd", "Qtjcd", "Dkd",
                             "Pdhzd", "Fqpdd", "Spcld", "Spzzd", "Tjd", "Qtszd"};

} // namespace

// Each test builds its own database and program folder through stockFixture, or does the same
// set-up itself. What outlives a test is global: the printer service, the modal runner, the
// current user with the cached rights, and the message box records.
class TestPrintDataStock : public QObject {
    Q_OBJECT
    NoPrinter m_noPrinter;
private slots:
    void initTestCase() { SetPrinterService(&m_noPrinter); }
    // The service is a member of this object, so the global pointer is taken back before the
    // object goes.
    void cleanupTestCase() { SetPrinterService(nullptr); }
    // Runs before each test and each data row, so that a check for no message boxes sees just
    // those of its own run.
    void init() { MsgBoxResponder::Clear(); }

    // Every kind's rows against its table, on one fixture per engine.
    void kinds_data() { testsupport::AddEngineRows(); }
    // Builds the print data of each kind and takes its parameter set apart by position: 17 company
    // rows, then the linked master rows, then the document's own header rows. The last group is
    // compared with the row stored in the database, then the field set and the detail lines are
    // checked.
    void kinds()
    {
        testsupport::ProgramFolder home;
        pstrGsName = QStringLiteral("本公司");
        const Fixture f = stockFixture();
        // In these specifications an entry is name:caption:type, the name without the kind's key.
        // An M entry yields two rows, the amount and its words under the name with CnMoney added.
        // So the six entries of "other" make 7 rows and the five of "settle" make 6.
        const QString purchase = "Num:单号:S Date:日期:D ";
        const QString totals = "Jls:记录数:N Slh:数量合计:N Jeh:金额合计:M Qtfy:其他费用:M Zje:总金额:M";
        const QString settle = "Num:单号:S Date:日期:D Bz:备注:S Jls:记录数:N Bcjshj:本次结算合计:M";
        const QString other = "Num:单号:S Date:日期:D Bz:备注:S Jls:记录数:N Slh:数量合计:N Jeh:金额合计:M";
        const QString ywyCzy = "YwyNum YwyName YwyTel YwyAdr CzyNum CzyName";
        const QString ckYwyCzy = "CkNum CkName " + ywyCzy;
        // The splitting and the assembly share their header columns and differ in the goods word
        // of the captions; arg() puts it in place of each %1. The 12 entries, three of them
        // amounts, give 15 rows, and 17 + 8 + 15 is the total of 40.
        const auto make = [](const char* goods) {
            const QString g = QString::fromUtf8(goods);
            return QStringLiteral("Sl:%1数量:N Cbj:%1成本价:N Je:%1金额:M Jeh:金额和:M Jec:金额差:M Num:单号:S Bz:备注:S "
                                  "SpTm:%1条码:S SpName:%1名称:S SpGgxh:%1规格型号:S SpJldw:%1计量单位:S Date:日期:D")
                .arg(g);
        };
        // Totals are written as a sum where that helps: the order's 17 + 28 + 13 is company,
        // linked and own rows. Its 28 are 18 for the supplier, 4 for the salesman and 2 each for
        // delivery, user and state.
        const struct {
            const char* key;
            const char* bill;
            int total;       // rows of the whole set
            QString linked;  // the linked rows' names, or the first of them and "…"
            QString header;
            QString fields;  // after the goods block, names after the key; "-" for no field set
            const char* notes;
        } kinds[] = {
            {"Cgdd", "采购订单", 17 + 28 + 13, "GysNum …",
             purchase + "Jhrq:交货日期:D Jhdz:交货地址:S Bz:备注:S " + totals, "MxDj MxSl MxJe MxPackageNote MxPackageLeftNote MxPackageRightNote", "执货说明"},
            {"Cgthd", "采购退货单", 17 + 30 + 13, "GysNum …",
             purchase + "Jsqx:结算期限:D Jsbz:结算备注:S Bz:备注:S " + totals, "MxJhj MxSl MxJe MxPackageNote MxPackageLeftNote MxPackageRightNote", "执货说明"},
            {"Cgjhjsd", "采购进货结算单", 17 + 26 + 6, "GysNum …", settle, "-", ""},
            {"Cgthjsd", "采购退货结算单", 17 + 26 + 6, "GysNum …", settle, "-", ""},
            {"Qtccd", "其他出仓单", 17 + 10 + 7, "CkNum CkName QtccyyNum QtccyyName " + ywyCzy, other,
             "MxCbj MxSl MxJe MxPackageNote MxPackageLeftNote MxPackageRightNote", "包装说明"},
            {"Qtjcd", "其他进仓单", 17 + 10 + 7, "CkNum CkName QtjcyyNum QtjcyyName " + ywyCzy, other,
             "MxCbj MxSl MxJe MxPackageNote MxPackageLeftNote MxPackageRightNote", "包装说明"},
            {"Dkd", "调库单", 32, ywyCzy,
             "!CkOutNum:调出仓编号:S !CkOutName:调出仓名称:S !CkInNum:调入仓编号:S !CkInName:调入仓名称:S Num:单号:S "
             "Date:日期:D Bz:备注:S Jls:记录数:N Slh:数量合计:N", "-", ""},
            {"Pdhzd", "盘点汇总单", 37, ckYwyCzy,
             "Num:单号:S Date:日期:D Bz:备注:S Zmslh:账面数量和:N Pdslh:盘点数量和:N Ykslh:盈亏数量和:N Zmjeh:账面金额和:M "
             "Pdjeh:盘点金额和:M Ykjeh:盈亏金额和:M", "-", ""},
            {"Fqpdd", "分区盘点单", 31, ckYwyCzy + " FqpddztNum FqpddztName",
             "Bz:备注:S Num:单号:S Slh:数量和:N Date:日期:D", "-", ""},
            {"Spcld", "商品拆零单", 40, ckYwyCzy, make("拆零商品"), "-", ""},
            {"Spzzd", "商品组装单", 40, ckYwyCzy, make("组装商品"), "-", ""},
            {"Tjd", "调价单", 34, "TjyyNum TjyyName " + ywyCzy,
             "Bz:备注:S Ykcjehj:原库存金额合计:M Xkcjehj:现库存金额合计:M Tzjehj:调整金额合计:M Num:单号:S Date:日期:D", "-", ""},
            {"Qtszd", "其他收支单", 30, ywyCzy + " SzxmNum SzxmName",
             "Bz:备注:S Je:金额:M Num:单号:S Date:日期:D", "-", ""},
        };
        // A kind added to one list but not to the other is caught here, before the loop that reads
        // just this table.
        QCOMPARE(int(std::size(kinds)), int(std::size(kKeys)));
        for (const auto& k : kinds) {
            const QString key = QString::fromLatin1(k.key), bill = QString::fromUtf8(k.bill);
            QVERIFY2(HasBillPrinter(key), k.key);
            const BillPrintKind* kind = FindBillPrintKind(key);
            QVERIFY2(kind, k.key);
            auto d = BuildBillPrintData(*kind, f.ids.value(key));
            QVERIFY2(d, k.key);
            const std::vector<Row> rows = paraRows(d->para);
            const std::vector<Expected> want = expand(key, bill, k.header);
            QVERIFY2(int(rows.size()) == k.total, qPrintable(key + ": " + QString::number(rows.size())));
            // The own rows are counted back from the end. For the purchase order 58 - 13 = 45, so
            // rows 17 to 44 are the linked ones and the header starts at 45.
            const int own = k.total - int(want.size());
            QStringList linked;
            for (int i = 17; i < own; ++i) linked << rows[i].name;
            // An ellipsis at the end means that just the first linked name is compared; the number
            // of linked rows is still fixed by the total.
            if (k.linked.endsWith(u'…'))
                QVERIFY2(linked.value(0) == k.linked.split(u' ').first(), k.key);
            else
                QVERIFY2(linked == k.linked.split(u' '), qPrintable(key + ": " + linked.join(u' ')));
            // The document's table is T plus the key and its id column the key plus Id, so one
            // query serves all the kinds in the loop.
            RecordsetPtr stored = GetRecordSetFromMainDB(QStringLiteral("select * from T%1 where %1Id=%2").arg(key, conv::NumText(f.ids.value(key))));
            QVERIFY(stored && stored->RecordCount() == 1);
            stored->MoveFirst();
            for (size_t i = 0; i < want.size(); ++i) {
                const Row& r = rows[own + i];
                const QString where = key + ": " + want[i].name;
                QVERIFY2(r.name == want[i].name, qPrintable(where + " / " + r.name));
                QVERIFY2(r.caption == want[i].caption, qPrintable(where + " / " + r.caption));
                QVERIFY2(r.type == want[i].type, qPrintable(where));
                QVERIFY2(r.typeCaption == ParaTypeCaption(want[i].type), qPrintable(where));
                // Rows such as the transfer's warehouse names or the header goods' name have no
                // column in the document's table. For an amount in words the column looked for is
                // the amount itself, the name less the 7 letters of CnMoney.
                if (!stored->HasField(r.name.endsWith("CnMoney") ? r.name.chopped(7) : r.name)) continue;  // checked below
                if (r.name.endsWith("CnMoney")) {
                    // The words are made again from the stored amount with the same converter, so
                    // this checks which amount was taken; the converter's own result is checked
                    // further down against a literal text.
                    const double amount = conv::ToDouble(stored->Value(r.name.chopped(7)));
                    QVERIFY2(r.value.toString() == CnvrtJeToChsCapital(conv::NumText(amount)), qPrintable(where));
                } else if (r.type == 135) {
                    QVERIFY2(r.value.toDateTime() == stored->Value(r.name).toDateTime(), qPrintable(where));
                } else {
                    QVERIFY2(r.value.toString() == stored->Value(r.name).toString() ||
                                 r.value.toDouble() == stored->Value(r.name).toDouble(),
                             qPrintable(where));
                }
            }
            if (k.fields == "-") {
                QVERIFY2(!d->fields, k.key);
            } else {
                QVERIFY2(d->fields, k.key);
                // The index and seven goods columns fill positions 0 to 7. The kind's own names
                // follow, so position 8 is its price or cost price, and the captions from position
                // 9 on are quantity, amount and the three package notes.
                QStringList expected = {key + "MxIndex", "SpCode", "SpTm", "SpNum", "SpName", "SpGgxh", "SpCd", "SpJldw"};
                for (const QString& n : k.fields.split(u' ', Qt::SkipEmptyParts)) expected << key + n;
                QCOMPARE(columnOf(d->fields, "ParaName"), expected);
                const QString notes = QString::fromUtf8(k.notes);
                QStringList captions;
                for (const char* c : {"数量", "金额"}) captions << QStringLiteral("货物明细.") + QString::fromUtf8(c);
                for (const char* c : {"(详细)", "(简短)", "(单位换算关系)"})
                    captions << QStringLiteral("货物明细.") + notes + QString::fromUtf8(c);
                QCOMPARE(columnOf(d->fields, "ParaCaption").mid(9), captions);
                // The other-in and other-out documents value their lines at cost, so the caption
                // at position 8 differs for keys starting with Qt.
                QCOMPARE(columnOf(d->fields, "ParaCaption").at(8),
                         key.startsWith("Qt") ? QStringLiteral("货物明细.成本价") : QStringLiteral("货物明细.单价"));
            }
            // Lines in index order, the summary's too; the supplier's own item numbers.
            if (kind->detail == BillDetailShape::Settlement) {
                // Settlement lines are numbered from 0, those of the goods documents from 1. The
                // date column takes its prefix from the kind being settled, kind->settled, not
                // from the settlement.
                QCOMPARE(columnOf(d->mx, key + "MxIndex"), (QStringList{"0", "1", "2"}));
                QCOMPARE(columnOf(d->mx, kind->settled + "DateEx"), (QStringList{"2026-11-01", "2026-11-02", "2026-11-03"}));
            } else if (key == "Qtszd") {
                // Income and expense has no lines, yet one empty placeholder row is expected in
                // the detail set.
                QCOMPARE(d->mx->RecordCount(), 1);
                QCOMPARE(columnOf(d->mx, "Temp1"), QStringList{QString()});
            } else {
                // The lines went in as 3, 1, 2. As the goods follow the index, the goods numbers
                // come out as SP-1 to SP-3 just when whole rows were sorted.
                QVERIFY2(columnOf(d->mx, key + "MxIndex") == (QStringList{"1", "2", "3"}), k.key);
                QCOMPARE(columnOf(d->mx, "SpNum"), (QStringList{"SP-1", "SP-2", "SP-3"}));
                if (kind->detail == BillDetailShape::PartnerItemNumber)
                    QCOMPARE(columnOf(d->mx, "GysSpDfhh"), (QStringList{"", "GY-002", ""}));
                else
                    QVERIFY2(!d->mx->HasField("GysSpDfhh"), k.key);
            }
        }

        const auto p = [&](const char* key, const char* name) {
            auto d = BuildBillPrintData(testsupport::Found(FindBillPrintKind(key), key), f.ids.value(key));
            const auto r = FindRptPara(*d->para, QString::fromLatin1(name));
            return r ? r->value : QVariant(QStringLiteral("<none>"));
        };
        // The transfer's two warehouses under their own names, no single warehouse.
        QCOMPARE(p("Dkd", "CkOutNum").toString(), QStringLiteral("01"));
        QCOMPARE(p("Dkd", "CkOutName").toString(), QStringLiteral("总仓"));
        QCOMPARE(p("Dkd", "CkInNum").toString(), QStringLiteral("02"));
        QCOMPARE(p("Dkd", "CkInName").toString(), QStringLiteral("门店仓"));
        QCOMPARE(p("Dkd", "CkName").toString(), QStringLiteral("<none>"));
        // The zone stock-take's own state.
        QCOMPARE(p("Fqpdd", "FqpddztNum").toString(), QStringLiteral("02"));
        QCOMPARE(p("Fqpdd", "FqpddztName").toString(), QStringLiteral("已汇总"));
        // Splitting and assembly each print their own header goods.
        QCOMPARE(p("Spcld", "SpcldSpName").toString(), QStringLiteral("螺丝刀"));
        QCOMPARE(p("Spcld", "SpcldSpTm").toString(), QStringLiteral("690001"));
        QCOMPARE(p("Spcld", "SpcldSpGgxh").toString(), QStringLiteral("大号"));
        QCOMPARE(p("Spcld", "SpcldSpJldw").toString(), QStringLiteral("把"));
        QCOMPARE(p("Spzzd", "SpzzdSpName").toString(), QStringLiteral("扳手"));
        QCOMPARE(p("Spzzd", "SpzzdSpJldw").toString(), QStringLiteral("个"));
        QCOMPARE(p("Spzzd", "SpzzdJec").toDouble(), -2.5);
        // A zero amount still gets its words; the row is not left empty.
        QCOMPARE(p("Spcld", "SpcldJecCnMoney").toString(), CnvrtJeToChsCapital("0"));
        // Negative amounts pass with their sign; their words begin with "负".
        QCOMPARE(p("Tjd", "TjdTzjehj").toDouble(), -20.0);
        QCOMPARE(p("Tjd", "TjdTzjehjCnMoney").toString(), QStringLiteral("负") + CnvrtJeToChsCapital("20"));
        QCOMPARE(p("Pdhzd", "PdhzdYkjehCnMoney").toString(), QStringLiteral("负") + CnvrtJeToChsCapital("20"));
        QCOMPARE(p("Qtszd", "QtszdJe").toDouble(), -1500.5);
        QCOMPARE(p("Qtszd", "SzxmName").toString(), QStringLiteral("房租"));
        QCOMPARE(p("Qtccd", "QtccdJehCnMoney").toString(), CnvrtJeToChsCapital("0"));
        QCOMPARE(p("Qtccd", "QtccyyName").toString(), QStringLiteral("报损"));
        QCOMPARE(p("Cgdd", "DdztName").toString(), QStringLiteral("执行中"));
        // The expected words are written out here, so an error in the converter cannot hide behind
        // a comparison with itself.
        QCOMPARE(p("Cgdd", "CgddJehCnMoney").toString(), QStringLiteral("壹仟贰佰叁拾肆圆伍角陆分"));
        // The return's parameter set offers no row of this name.
        QCOMPARE(p("Cgthd", "CgthdYs").toString(), QStringLiteral("<none>"));
        QCOMPARE(p("Cgthd", "CkName").toString(), QStringLiteral("总仓"));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // A missing reason or state row, like a missing document, loads nothing; the
    // print form gets no field set for the stock kinds.
    void missingMastersAndHandOver_data() { testsupport::AddEngineRows(); }
    // Replaces the dialog loop with a runner that notes each print form and closes it at once.
    // Seven prints are asked for and four forms expected: the last three lack their document,
    // reason or state, and must end without a form and without a message.
    void missingMastersAndHandOver()
    {
        testsupport::ProgramFolder home;
        const Fixture f = stockFixture();
        QStringList shown;
        // Other dialogs are turned away unrecorded. The runner keeps a reference to the local
        // list, so it has to be removed before the test returns.
        SetModalRunner([&](QDialog& dlg) {
            if (auto* frm = qobject_cast<frmyw_Bill_Print*>(&dlg))
                shown << frm->mstrReportName + "|" + frm->mstrCaption + "|" + (frm->mrecMxFields ? "fields" : "none");
            return int(QDialog::Rejected);
        });
        PrintDkd(true, f.ids.value("Dkd"));
        PrintQtjcd(true, f.ids.value("Qtjcd"));
        PrintCgjhjsd(true, f.ids.value("Cgjhjsd"));
        PrintBill("Cgthjsd", true, qint64(f.ids.value("Cgthjsd")));
        PrintSpzzd(true, f.ids.value("Spzzd") + 1000);  // no such assembly
        // The documents stay and just the masters they point to are deleted, so the same other-in
        // document that printed a moment ago now loads nothing.
        testsupport::Exec("delete from TQtjcyy");
        testsupport::Exec("delete from TFqpddzt");
        PrintQtjcd(true, f.ids.value("Qtjcd"));
        PrintFqpdd(true, f.ids.value("Fqpdd"));
        SetModalRunner({});
        QCOMPARE(shown, (QStringList{"Dkd|调库单|none", "Qtjcd|其他进仓单|fields", "Cgjhjsd|采购进货结算单|none",
                                     "Cgthjsd|采购退货结算单|none"}));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // Without "SpCbj_Gl" no cost, cost-price or profit value of any of these kinds
    // prints: neither a header row nor a line column.  The other-in and other-out
    // documents value their lines at cost, so their amounts and total go blank too.
    void costBlankWithoutRight_data() { testsupport::AddEngineRows(); }
    // Prints as a newly added user to whom no right has been granted. The offending names of all
    // kinds are gathered first, so one failure lists them together.
    void costBlankWithoutRight()
    {
        testsupport::ProgramFolder home;
        const Fixture f = stockFixture();
        const long clerk = testsupport::Saved([] { return TCzy_Addnew("002", "店员", "clerk", "", ""); });
        pdblCurrentCzyId = clerk;
        ForgetCachedRights();
        // Matched against the name after the kind's key is cut off: QtccdMxCbj becomes MxCbj and
        // matches, as does an amount in words through the CnMoney ending. The anchors keep longer
        // names that merely contain such a part from matching.
        static const QRegularExpression costName(QStringLiteral("^(Mx)?(Cbj|Cb|Lr|Cbhj|Lrhj|Zlr|SpCbj|SpCbjOld|SpCbjNew)(CnMoney)?$"), QRegularExpression::CaseInsensitiveOption);
        QStringList shown;
        for (const char* key : kKeys) {
            const QString k = QString::fromLatin1(key);
            auto d = BuildBillPrintData(testsupport::Found(FindBillPrintKind(k), k), f.ids.value(k));
            QVERIFY2(d, key);
            static const QRegularExpression atCostName(QStringLiteral("^(MxJe|Jeh|JehCnMoney)$"), QRegularExpression::CaseInsensitiveOption);
            const bool atCost = k == "Qtccd" || k == "Qtjcd";
            auto isCost = [&](const QString& name) {
                const QString own = name.startsWith(k, Qt::CaseInsensitive) ? name.mid(k.size()) : name;
                return costName.match(own).hasMatch() || (atCost && atCostName.match(own).hasMatch());
            };
            // A hidden value must be Null. A zero counts as shown, since it would print as a
            // figure.
            for (const Row& r : paraRows(d->para))
                if (isCost(r.name) && !r.value.isNull()) shown << k + ": " + r.name;
            RecordsetPtr mx = d->mx->Clone();
            for (int c = 0; c < mx->FieldCount(); ++c) {
                const QString n = mx->FieldName(c);
                if (!isCost(n)) continue;
                // One value that is not Null is enough to report the column, so the walk stops
                // there and each column is named once per kind.
                for (mx->MoveFirst(); !mx->IsEOF(); mx->MoveNext())
                    if (!mx->Fields(c).IsNull()) {
                        shown << k + ": " + n;
                        break;
                    }
            }
        }
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(", ")));
        // The user is a global, so the administrator is put back for whatever test runs next.
        pdblCurrentCzyId = 1;
        ForgetCachedRights();
    }

    // Every field of these default templates names what its print data holds: a header
    // or total field a parameter, a column a detail column; a name written otherwise
    // would print blank.
    void templatesNameTheirData()
    {
        testsupport::SqliteOnly("the names a print gives do not depend on the engine");
        testsupport::ProgramFolder home;
        const Fixture f = stockFixture(3, true);
        QStringList faults;
        // The faults are collected over the kinds, so that a single run names each wrong field.
        for (const char* key : kKeys) faults << templateFieldFaults(QString::fromLatin1(key), f.ids.value(QString::fromLatin1(key)));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(", ")));
    }

    // Every document kind's report has a builder and a shipped default template.
    void everyDocKindPrints()
    {
        testsupport::SqliteOnly("the kinds table and the templates do not depend on the engine");
        testsupport::ProgramFolder home;
        // This test writes no documents: the table of kinds and the templates written to the
        // program folder are enough.
        testsupport::UseMainDatabase(DbEngine::SQLite);
        testsupport::CreateCfgStore();
        WriteDefaultTemplates(pstrAppPath);
        QStringList missing;
        // Goes through DocKinds(), the program's own table, not through kKeys, so a document kind
        // added there without a builder, a template or a template file is reported.
        for (const DocKind& k : DocKinds()) {
            const QString r = QString::fromLatin1(k.reportName);
            if (!HasBillPrinter(r)) missing << r + " builder";
            if (!FindDefTemplate(r)) missing << r + " template";
            if (!QFile::exists(pstrAppPath + "/Rpt/" + r + "/" + r + ".xml")) missing << r + " file";
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
        for (const char* key : kKeys) QVERIFY2(FindDefTemplate(QString::fromLatin1(key)), key);
        // A printed package-note column is captioned as the document grids caption it.
        QStringList notes;
        for (const DefTemplate& t : DefTemplates())
            for (const DefTemplateField& c : t.columns)
                if (c.name.contains(QStringLiteral("PackageLeftNote"), Qt::CaseInsensitive) ||
                    c.name.contains(QStringLiteral("PackageNote"), Qt::CaseInsensitive))
                    if (c.caption != QStringLiteral("包装说明")) notes << t.name + ":" + c.caption;
        QVERIFY2(notes.isEmpty(), qPrintable(notes.join(", ")));
        // What it prints is the grids' text too: the split with its rates, the note.
        QStringList shortNotes;
        // Works together with the check before it. A PackageLeftNote column has to be captioned
        // 包装说明 there, and here that caption is accepted for MxPackageNote alone, so no shipped
        // template can carry the left note.
        for (const DefTemplate& t : DefTemplates())
            for (const DefTemplateField& c : t.columns)
                if (c.caption == QStringLiteral("包装说明") && !c.name.endsWith(QStringLiteral("MxPackageNote"), Qt::CaseInsensitive))
                    shortNotes << t.name + ":" + c.name;
        QVERIFY2(shortNotes.isEmpty(), qPrintable(shortNotes.join(", ")));
    }

    // Each shipped template of these prints, previewed with its fixture.
    void renderTemplates()
    {
        testsupport::SqliteOnly("one look at each template is enough");
        testsupport::ProgramFolder home;
        pstrGsName = QStringLiteral("深圳市好运来五金有限公司");
        pstrRptWz = QStringLiteral("货物当面点清，过后概不负责。");
        // Twelve lines, so that the tables in the rendered pages have some body; the values
        // themselves are not checked here.
        const Fixture f = stockFixture(12, true);
        for (const char* name : kKeys) {
            QVERIFY2(QFile::exists(pstrAppPath + "/Rpt/" + name + "/" + name + ".xml"), name);
            int shown = 0, pages = 0, dark = 0;
            // Runs in place of the dialog loop. It counts the print forms, draws the first page to
            // an image, saves that for a person to look at, and rejects the form so that nothing
            // is printed.
            SetModalRunner([&](QDialog& dlg) {
                auto* frm = qobject_cast<frmyw_Bill_Print*>(&dlg);
                if (!frm) return int(QDialog::Rejected);
                ++shown;
                frm->resize(1100, 760);
                frm->show();
                // Lets the event loop run for a moment after show(), so that the preview can
                // finish its work before the pages are counted.
                QTest::qWait(20);
                pages = frm->vspVSPrinter->PageCount();
                if (pages < 1) return int(QDialog::Rejected);
                // The factor is pixels per twip: 96 dots over 1440 twips to the inch, enlarged by
                // 1.3, or about 0.087.
                const QImage page = frm->vspVSPrinter->PageImage(1, 96.0 / 1440.0 * 1.3);
                page.save(renderDir() + QStringLiteral("print_%1_page1.png").arg(QString::fromLatin1(name)));
                // Counts dark pixels in the top eighth of the page, where the heading stands. A
                // blank page gives 0; more than 200 are asked for.
                for (int y = 0; y < page.height() / 8; ++y)
                    for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128;
                return int(QDialog::Rejected);
            });
            PrintBill(QString::fromLatin1(name), true, qint64(f.ids.value(QString::fromLatin1(name))));
            SetModalRunner({});
            // Tells a print that opened no form, or more than one, from a form that opened without
            // pages.
            QVERIFY2(shown == 1, name);
            QVERIFY2(pages >= 1, name);
            QVERIFY2(dark > 200, name);
        }
    }
};

TVRN_TEST_MAIN(TestPrintDataStock)
#include "tst_printdata_stock.moc"
