#include "platform/shopclock.h"
#include "testsupport.h"
#include "loggedin.h"
#include "found.h"
#include "dbfixture.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "records/master_writers.h"
#include "records/password.h"
#include "records/tabledef.h"
#include <QDir>
#include <QFile>
#include <functional>
#include <map>

// The master-data writers on both engines: ids, audit block, argument orders, the
// failure rules and the stored password form.
namespace {

RecordsetPtr row(const QString& table, double id)
{
    const QString stem = table.mid(1);
    auto rs = GetRecordSetFromMainDB("select * from " + table + " where " + stem + "Id=" + conv::NumText(id));
    if (!rs || rs->RecordCount() != 1) throw VbError(errnum::kNoCurrentRecord, "no row " + table + " " + conv::NumText(id));
    return rs;
}

int rowCount(const QString& table)
{
    auto rs = GetRecordSetFromMainDB("select count(*) from " + table);
    return rs ? static_cast<int>(rs->Fields(0).Lng()) : -1;
}

// Every value of a row as text, by lower-case column name.
std::map<QString, QString> snapshot(const QString& table, double id)
{
    auto rs = row(table, id);
    std::map<QString, QString> m;
    for (int i = 0; i < rs->FieldCount(); ++i) m[rs->FieldName(i).toLower()] = conv::ToText(rs->Fields(i).Value());
    return m;
}

QStringList changedColumns(const std::map<QString, QString>& a, const std::map<QString, QString>& b)
{
    QStringList out;
    for (const auto& [k, v] : a)
        if (b.at(k) != v) out << k;
    return out;
}

void ageRow(const QString& table, double id)
{
    const QString s = table.mid(1);
    testsupport::Exec("update " + table + " set " + s + "NDate='2001-02-03 04:05:06', " + s +
                           "EDate='2001-02-03 04:05:06' where " + s + "Id=" + conv::NumText(id));
}

long addSp(const QString& code = "01-001", long mainGys = 0, bool visible = true)
{
    return TSp_Addnew(code, "6901234567890", "PG", "苹果", "500g", "烟台", "斤", 100000001, 1.5, 2.5, 3.5, 4.5, 5.5,
                      1.25, 6.5, 1.125, "备注", mainGys, visible);
}

long addKh()
{
    return TKh_Addnew(100000003, "01-001", "K001", "张三", 7.5, "张三商行", "tel", "fax", "mob", "adr", "yb", "lxr",
                      "mail", "web", "qq", "msn", "ali", "bank", "banknum", "sh", "bz", true, false);
}

long addGys()
{
    return TGys_Addnew(100000004, "01-001", "G001", "李四", "李四公司", "tel", "fax", "mob", "adr", "yb", "lxr",
                       "mail", "web", "qq", "msn", "ali", "bank", "banknum", "sh", "bz", false, true);
}

} // namespace

class TestMasterWriters : public QObject {
    Q_OBJECT
private slots:
    // Every column that a writer sets, the audit block included, exists in the table as
    // created from the one list; the list of routines is complete.
    void writerColumnsExistInCreatedTables_data() { testsupport::AddEngineRows(); }
    void writerColumnsExistInCreatedTables()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        QStringList expected;
        for (const char* t : {"TSplb", "TSp", "TSpKcLimit", "TSpPackage", "TSpComponent", "TSplbKey", "TSpPic", "TKhlb",
                              "TKh", "TKhlxr", "TGyslb", "TGys", "TGyslxr", "TKhSp", "TGysSp", "TYwySpBonusRate", "TCk",
                              "TJsfs", "TYhfs", "TZffs", "TSzxm", "TTjyy", "TQtccyy", "TQtjcyy", "TYwy", "TCzy", "TJs"})
            expected << QString(t) + "_Addnew";
        for (const char* t : {"TSp", "TKh", "TGys", "TCk", "TJsfs", "TYhfs", "TZffs", "TSzxm", "TTjyy", "TQtccyy",
                              "TQtjcyy", "TYwy", "TCzy", "TJs"})
            expected << QString(t) + "_Update";
        QStringList have;
        for (const auto& w : MasterWriterDefs()) have << w.routine;
        expected.sort();
        have.sort();
        QCOMPARE(have, expected);

        for (const auto& w : MasterWriterDefs()) {
            auto rs = GetRecordSetFromMainDB("select * from " + w.table + " limit 1");
            QVERIFY2(rs, qPrintable(w.table));
            QStringList cols = w.columns + (w.update ? EditAuditColumns(w.table, w.smallCzy) : AuditColumns(w.table, w.smallCzy));
            if (!w.update) cols.prepend(testsupport::Found(FindMainTable(w.table), w.table).columns.front().name);
            for (const QString& c : cols) QVERIFY2(rs->HasField(c), qPrintable(w.routine + ": " + c));
            QCOMPARE(cols.removeDuplicates(), 0);
        }
    }

    // The first rows of workstation 7; inserts in one transaction see each other's sequence.
    void idsOfWorkstation7_data() { testsupport::AddEngineRows(); }
    void idsOfWorkstation7()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        plngPcNum = 7;
        testsupport::LogInAs(5);
        const QDateTime before = ShopNow().addSecs(-1);  // stamps keep whole seconds
        testsupport::Exec("insert into TSp (SpId, SpName) values (700000009, '纸巾')");  // the package's goods
        testsupport::Saved([] {
            QCOMPARE(TCk_Addnew("01", "主仓", ""), 700000001L);
            QCOMPARE(TSpPackage_Addnew(700000009, "箱", 12), 7000000000001.0);
        });
        {
            MainTransaction t;
            QCOMPARE(TCk_Addnew("02", "二仓", ""), 700000002L);
            QCOMPARE(TCk_Addnew("03", "三仓", ""), 700000003L);
            QVERIFY(t.Commit());
        }
        auto ck = row("TCk", 700000001);
        QCOMPARE(ck->Fields("CkIdGene").Dbl(), 1.0);
        auto pk = row("TSpPackage", 7000000000001.0);
        QCOMPARE(pk->Fields("SpPackageId").Str(), QString("7000000000001"));
        // Right after an insert the E-columns equal the N-columns.
        for (auto* rs : {ck.get(), pk.get()}) {
            const QString s = rs->TableName().mid(1);
            QCOMPARE(rs->Fields(s + "NPcNum").Lng(), 7LL);
            QCOMPARE(rs->Fields(s + "EPcNum").Lng(), 7LL);
            QCOMPARE(rs->Fields(s + "NCzyId").Dbl(), 5.0);
            QCOMPARE(rs->Fields(s + "ECzyId").Dbl(), 5.0);
            QCOMPARE(rs->Fields(s + "NDate").Date(), rs->Fields(s + "EDate").Date());
            const QDateTime stamped = rs->Fields(s + "NDate").Date();
            QVERIFY2(stamped >= before && stamped <= ShopNow(), qPrintable(stamped.toString(Qt::ISODate)));
        }
        // Another workstation counts its own rows only.
        plngPcNum = 12;
        QCOMPARE(testsupport::Saved([] { return TCk_Addnew("04", "四仓", ""); }), 120000001L);
    }

    // After an update only the three E-columns of the audit block changed.
    void updateTouchesOnlyEditColumns_data() { testsupport::AddEngineRows(); }
    void updateTouchesOnlyEditColumns()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        MainTransaction save;  // the writers run inside a save
        // Insert, then update with the values the row already has.
        const QString hash = HashCzyPassword("pw");
        const std::map<QString, std::pair<std::function<double()>, std::function<bool(double)>>> cases = {
            {"TCk_Update", {[] { return TCk_Addnew("01", "主仓", "b"); }, [](double id) { return TCk_Update("01", "主仓", "b", long(id)); }}},
            {"TSzxm_Update", {[] { return TSzxm_Addnew("01", "房租", ""); }, [](double id) { return TSzxm_Update("01", "房租", "", long(id)); }}},
            {"TYwy_Update", {[] { return TYwy_Addnew("Y1", "王五", "t", "a", "b", 0.05); }, [](double id) { return TYwy_Update("Y1", "王五", "t", "a", "b", long(id), 0.05); }}},
            {"TCzy_Update", {[&] { return TCzy_Addnew("C1", "赵六", "zl", hash, ""); }, [](double id) { return TCzy_Update("C1", "赵六", "zl", "", "", long(id)); }}},
            {"TJs_Update", {[] { return TJs_Addnew("J1", "收银", ""); }, [](double id) { return TJs_Update("J1", "收银", "", long(id)); }}},
            {"TSp_Update", {[] { return addSp(); }, [](double id) { return TSp_Update(long(id), "6901234567890", "PG", "苹果", "500g", "烟台", "备注", "斤", 0, true); }}},
            {"TKh_Update", {[] { return addKh(); }, [](double id) { return TKh_Update("K001", "张三", 7.5, "张三商行", "tel", "fax", "mob", "adr", "yb", "lxr", "mail", "web", "qq", "msn", "ali", "bank", "banknum", "sh", "bz", true, false, long(id)); }}},
            {"TGys_Update", {[] { return addGys(); }, [](double id) { return TGys_Update("G001", "李四", "李四公司", "tel", "fax", "mob", "adr", "yb", "lxr", "mail", "web", "qq", "msn", "ali", "bank", "banknum", "sh", "bz", false, true, long(id)); }}},
        };
        for (const auto& [routine, calls] : cases) {
            const auto& [add, update] = calls;
            const QString table = routine.section('_', 0, 0);
            const QString s = table.mid(1).toLower();
            plngPcNum = 1;
            pdblCurrentCzyId = 1;
            const double id = add();
            ageRow(table, id);
            const auto before = snapshot(table, id);
            plngPcNum = 3;
            testsupport::LogInAs(9);
            QVERIFY2(update(id), qPrintable(routine));
            const auto after = snapshot(table, id);
            QStringList changed = changedColumns(before, after);
            changed.sort();
            QCOMPARE(changed, (QStringList{s + "eczyid", s + "edate", s + "epcnum"}));
            QCOMPARE(after.at(s + "epcnum"), QString("3"));
            QCOMPARE(after.at(s + "eczyid"), QString("9"));
        }
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }

    // An update of an id that no row has (the record deleted at another workstation
    // meanwhile) stores nothing, gives false and is refused in one box in words that
    // name the thing, not as a program fault.
    void updateOfMissingIdIsRefusedInWords_data() { testsupport::AddEngineRows(); }
    void updateOfMissingIdIsRefusedInWords()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        MainTransaction save;  // the writers run inside a save
        const long missing = 100000077;
        const std::map<QString, std::pair<QString, std::function<bool()>>> calls = {
            {"TSp_Update", {"商品", [&] { return TSp_Update(missing, "t", "n", "x", "g", "c", "b", "j", 0, true); }}},
            {"TKh_Update", {"客户", [&] { return TKh_Update("K", "N", 0, "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", false, false, missing); }}},
            {"TGys_Update", {"供应商", [&] { return TGys_Update("G", "N", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", false, false, missing); }}},
            {"TCk_Update", {"仓库", [&] { return TCk_Update("01", "主仓", "", missing); }}},
            {"TJsfs_Update", {"结算方式", [&] { return TJsfs_Update("01", "现金", "", missing); }}},
            {"TYhfs_Update", {"运货方式", [&] { return TYhfs_Update("01", "快递", "", missing); }}},
            {"TZffs_Update", {"支付方式", [&] { return TZffs_Update("01", "现金", "", missing); }}},
            {"TSzxm_Update", {"收支项目", [&] { return TSzxm_Update("01", "房租", "", missing); }}},
            {"TTjyy_Update", {"调价原因", [&] { return TTjyy_Update("01", "促销", "", missing); }}},
            {"TQtccyy_Update", {"出仓原因", [&] { return TQtccyy_Update("01", "报损", "", missing); }}},
            {"TQtjcyy_Update", {"进仓原因", [&] { return TQtjcyy_Update("01", "盘盈", "", missing); }}},
            {"TYwy_Update", {"业务员", [&] { return TYwy_Update("Y", "N", "", "", "", missing, 0.1); }}},
            {"TCzy_Update", {"操作员", [&] { return TCzy_Update("C", "N", "u", "new password", "", missing); }}},
            {"TCzy_Update keeping the password", {"操作员", [&] { return TCzy_Update("C", "N", "u", "", "", missing); }}},
            {"TJs_Update", {"角色", [&] { return TJs_Update("J", "N", "", missing); }}},
        };
        for (const auto& [routine, call] : calls) {
            MsgBoxResponder::Clear();
            const QString table = routine.section('_', 0, 0);
            QVERIFY2(!call.second(), qPrintable(routine));
            QCOMPARE(rowCount(table), 0);
            QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
            const MsgBoxRecord box = MsgBoxResponder::Last();
            QCOMPARE(box.title, QString("提示信息"));
            QCOMPARE(box.text, "该" + call.first + "已经被删除（可能是在另一台电脑上），没有保存任何数据。");
        }
    }

    // The update writes one statement from the given values: a column named twice keeps
    // its last value, a name spelled in another case is the same column, and the stored
    // columns nobody named stay as they were.
    void updateColumnsNamedTwice_data() { testsupport::AddEngineRows(); }
    void updateColumnsNamedTwice()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        const long id = testsupport::Saved([] { return TCk_Addnew("01", "主仓", "备注"); });
        {
            MainTransaction save;
            QVERIFY(UpdateRecord(QStringLiteral("TCk"), QStringLiteral("TCk_Update"), id,
                                 {WriterCol{QStringLiteral("CkName"), QStringLiteral("先"), {}},
                                  WriterCol{QStringLiteral("ckname"), QStringLiteral("后"), {}}}));
            QVERIFY(save.Commit());
        }
        const auto after = snapshot("TCk", id);
        QCOMPARE(after.at("ckname"), QString("后"));
        QCOMPARE(after.at("cknum"), QString("01"));
        QCOMPARE(after.at("ckbz"), QString("备注"));
    }

    // A failed update leaves the stored row as it was (the refused store, not the lookup).
    void refusedUpdateKeepsRow_data() { testsupport::AddEngineRows(); }
    void refusedUpdateKeepsRow()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        const long id = testsupport::Saved([] { return TCk_Addnew("01", "主仓", ""); });
        ageRow("TCk", id);
        const auto before = snapshot("TCk", id);
        testsupport::Exec("alter table TCk rename column CkBz to CkRemark");
        {
            MainTransaction save;  // refused: rolled back
            QCOMPARE(TCk_Update("02", "二仓", "x", id), false);
        }
        QVERIFY(MsgBoxResponder::Last().text.contains("TCk_Update()"));
        testsupport::Exec("alter table TCk rename column CkRemark to CkBz");
        QVERIFY(changedColumns(before, snapshot("TCk", id)).isEmpty());
    }

    // Inserts under a bad sequence or id raise and store nothing; so does a taken id.
    void badIdInsertsRaise_data() { testsupport::AddEngineRows(); }
    void badIdInsertsRaise()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        auto raisesBadId = [](const std::function<void()>& f) {
            try {
                MainTransaction save;
                f();
            } catch (const VbError& e) {
                return e.Number() == errnum::kBadId;
            }
            return false;
        };
        // Workstation outside 1 to 999: id 0.
        plngPcNum = 1000;
        QVERIFY(raisesBadId([] { TCk_Addnew("01", "主仓", ""); }));
        QVERIFY(raisesBadId([] { TKhSp_Addnew(1, 2, 3, "", ""); }));
        plngPcNum = 0;
        QVERIFY(raisesBadId([] { TSpPackage_Addnew(1, "箱", 12); }));
        QCOMPARE(rowCount("TCk"), 0);
        QCOMPARE(rowCount("TKhSp"), 0);
        QCOMPARE(rowCount("TSpPackage"), 0);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));

        // A sequence past the short-id range: the id routine reports and gives -1.
        plngPcNum = 9;
        testsupport::Exec("insert into TCk (CkId, CkNum, CkName, CkNPcNum, CkIdGene) values (5, 'x', 'x', 9, 1247483647)");
        QVERIFY(raisesBadId([] { TCk_Addnew("02", "二仓", ""); }));
        QCOMPARE(rowCount("TCk"), 1);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));  // GetNewShortId's own report

        // The sequence query fails (reported there, -1): nothing stored, raised.
        MsgBoxResponder::Clear();
        plngPcNum = 1;
        testsupport::Exec("alter table TJs rename column JsIdGene to JsSeq");
        QVERIFY(raisesBadId([] { TJs_Addnew("J1", "收银", ""); }));
        QCOMPARE(rowCount("TJs"), 0);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));  // the query's own report
        QVERIFY(MsgBoxResponder::Last().text.contains("max(JsIdGene)"));

        // An id that another row already has fails loudly instead of overwriting.
        MsgBoxResponder::Clear();
        testsupport::Exec("insert into TYwy (YwyId, YwyNum, YwyName, YwyNPcNum, YwyIdGene) values (100000001, 'old', '老', 2, 1)");
        bool raised = false;
        try {
            MainTransaction save;
            TYwy_Addnew("Y1", "王五", "", "", "", 0);
        } catch (const VbError&) {
            raised = true;
        }
        QVERIFY(raised);
        QCOMPARE(rowCount("TYwy"), 1);
        QCOMPARE(row("TYwy", 100000001)->Fields("YwyNum").Str(), QString("old"));
    }

    // A boolean set true reads back 1, false 0; the operator columns spelled with a small
    // c are the same columns.
    void booleansAndSpelling_data() { testsupport::AddEngineRows(); }
    void booleansAndSpelling()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        MainTransaction save;  // the writers run inside a save
        pdblCurrentCzyId = 42;
        auto lb = row("TKhlb", TKhlb_Addnew(0, "01", "批发客户", true, 3));
        QCOMPARE(lb->Fields("KhlbKhPriceSameStep").Lng(), 1LL);
        QCOMPARE(lb->Fields("KhlbDefPrice").Dbl(), 3.0);
        QCOMPARE(lb->Fields("KhlbNCzyId").Dbl(), 42.0);
        auto sp = row("TSp", addSp("01-001", 0, false));
        QCOMPARE(sp->Fields("SpVisible").Lng(), 0LL);
        auto pic = row("TSpPic", TSpPic_Addnew(100000001, "P1", "正面", "", 1));
        QCOMPARE(pic->Fields("SpPicNCzyId").Dbl(), 42.0);
        QCOMPARE(pic->Fields("SpPicECzyId").Dbl(), 42.0);
        QVERIFY(pic->Fields("SpPicImage").IsNull());  // stored later by the picture routines
        QCOMPARE(pic->Fields("SpPicUniq").Dbl(), 0.0);
        // A keyword is held to its category.
        testsupport::Exec("insert into TSplb (SplbId, SplbParentId, SplbCode, SplbName) values (100000001, 0, '01', '水果')");
        auto key = row("TSplbKey", TSplbKey_Addnew(100000001, QString()));
        QVERIFY(!key->Fields("SplbKeyName").IsNull());  // an empty keyword is the empty text
        QCOMPARE(key->Fields("SplbKeyName").Str(), QString());
        QCOMPARE(key->Fields("SplbKeyNczyId").Dbl(), 42.0);
    }

    // The goods writers: constants, computed columns, argument orders.
    void goodsRows_data() { testsupport::AddEngineRows(); }
    void goodsRows()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        MainTransaction save;  // the writers run inside a save
        // The main suppliers the goods name.
        testsupport::Exec("insert into TGys (GysId, GysName) values (100000055, '李四')");
        testsupport::Exec("insert into TGys (GysId, GysName) values (100000066, '王五')");
        // The warehouse and the part the goods' rows name.
        testsupport::Exec("insert into TCk (CkId, CkName) values (100000002, '二仓')");
        testsupport::Exec("insert into TSp (SpId, SpName) values (100000099, '果篮')");
        const long id = addSp("01-007", 100000055, true);
        auto sp = row("TSp", id);
        QCOMPARE(sp->Fields("SpCode").Str(), QString("01-007"));
        QCOMPARE(sp->Fields("SpJldw").Str(), QString("斤"));
        QCOMPARE(sp->Fields("SpSplbId").Lng(), 100000001LL);
        QCOMPARE(sp->Fields("SpMainGysId").Lng(), 100000055LL);  // its argument comes after SpBz
        QCOMPARE(sp->Fields("SpBz").Str(), QString("备注"));
        QCOMPARE(sp->Fields("SpPfj5").Dbl(), 5.5);
        QCOMPARE(sp->Fields("SpCbj").Dbl(), 1.125);
        for (const char* c : {"SpKcMax", "SpKcMin", "SpKc", "SpJe", "SpZjsl"}) QCOMPARE(sp->Fields(c).Dbl(), 0.0);
        QVERIFY(qAbs(sp->Fields("SpTjDate").Date().secsTo(sp->Fields("SpNDate").Date())) <= 1);
        QCOMPARE(sp->Fields("SpVisible").Lng(), 1LL);

        // The id comes first; remark before unit in the arguments.
        ageRow("TSp", id);
        testsupport::Exec("update TSp set SpTjDate='2002-02-02 00:00:00' where SpId=" + QString::number(id));
        QVERIFY(TSp_Update(id, "TM2", "NUM2", "梨", "1kg", "莱阳", "新备注", "箱", 100000066, false));
        sp = row("TSp", id);
        QCOMPARE(sp->Fields("SpTm").Str(), QString("TM2"));
        QCOMPARE(sp->Fields("SpNum").Str(), QString("NUM2"));
        QCOMPARE(sp->Fields("SpName").Str(), QString("梨"));
        QCOMPARE(sp->Fields("SpGgxh").Str(), QString("1kg"));
        QCOMPARE(sp->Fields("SpCd").Str(), QString("莱阳"));
        QCOMPARE(sp->Fields("SpBz").Str(), QString("新备注"));
        QCOMPARE(sp->Fields("SpJldw").Str(), QString("箱"));
        QCOMPARE(sp->Fields("SpMainGysId").Lng(), 100000066LL);
        QCOMPARE(sp->Fields("SpVisible").Lng(), 0LL);
        // Code, category, prices and price date stay.
        QCOMPARE(sp->Fields("SpCode").Str(), QString("01-007"));
        QCOMPARE(sp->Fields("SpSplbId").Lng(), 100000001LL);
        QCOMPARE(sp->Fields("SpPfj").Dbl(), 1.5);
        QCOMPARE(sp->Fields("SpJhj").Dbl(), 1.25);
        QCOMPARE(sp->Fields("SpLsj").Dbl(), 6.5);
        QCOMPARE(sp->Fields("SpCbj").Dbl(), 1.125);
        QCOMPARE(sp->Fields("SpTjDate").Date(), QDateTime(QDate(2002, 2, 2), QTime(0, 0)));

        auto pk = row("TSpPackage", TSpPackage_Addnew(id, "包装名称", 1));
        QCOMPARE(pk->Fields("SpPackageVisible").Lng(), 1LL);
        QVERIFY(!pk->Fields("SpPackageNote").IsNull());
        QCOMPARE(pk->Fields("SpPackageNote").Str(), QString());
        QCOMPARE(pk->Fields("SpPackageRate").Dbl(), 1.0);

        // The picture's position is its last argument.
        auto pic = row("TSpPic", TSpPic_Addnew(id, "P9", "背面", "侧拍", 4));
        QCOMPARE(pic->Fields("SpPicSpId").Lng(), qlonglong(id));
        QCOMPARE(pic->Fields("SpPicNum").Str(), QString("P9"));
        QCOMPARE(pic->Fields("SpPicName").Str(), QString("背面"));
        QCOMPARE(pic->Fields("SpPicBz").Str(), QString("侧拍"));
        QCOMPARE(pic->Fields("SpPicIndex").Lng(), 4LL);

        auto lim = row("TSpKcLimit", TSpKcLimit_Addnew(id, 100000002, 50, 5));
        QCOMPARE(lim->Fields("SpKcLimitCkId").Lng(), 100000002LL);
        QCOMPARE(lim->Fields("SpKcLimitKcMax").Dbl(), 50.0);
        QCOMPARE(lim->Fields("SpKcLimitKcMin").Dbl(), 5.0);
        auto cmp = row("TSpComponent", TSpComponent_Addnew(id, 100000099, 2.5));
        QCOMPARE(cmp->Fields("SpComponentZjspId").Lng(), qlonglong(id));
        QCOMPARE(cmp->Fields("SpComponentLjspId").Lng(), 100000099LL);
        QCOMPARE(cmp->Fields("SpComponentSl").Dbl(), 2.5);
        auto lb = row("TSplb", TSplb_Addnew(100000001, "0102", "水果"));
        QCOMPARE(lb->Fields("SplbParentId").Lng(), 100000001LL);
        QCOMPARE(lb->Fields("SplbCode").Str(), QString("0102"));
    }

    // Partners: the update keeps category and code; the price lists take the goods first
    // and the remark before the item number; the salesman update takes its id sixth.
    void partnerAndLinkRows_data() { testsupport::AddEngineRows(); }
    void partnerAndLinkRows()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        MainTransaction save;  // the writers run inside a save
        const long kh = addKh();
        auto r = row("TKh", kh);
        QCOMPARE(r->Fields("KhXyd").Dbl(), 7.5);
        QCOMPARE(r->Fields("KhQc").Str(), QString("张三商行"));
        QCOMPARE(r->Fields("KhBz").Str(), QString("bz"));
        QCOMPARE(r->Fields("KhDefUseKhSpDj").Lng(), 1LL);
        QCOMPARE(r->Fields("KhAutoUpdateKhSpDj").Lng(), 0LL);
        QVERIFY(TKh_Update("K002", "张三丰", 9, "q", "t", "f", "m", "a", "y", "l", "e", "w", "Q", "M", "A", "B", "BN",
                           "S", "Z", false, true, kh));
        r = row("TKh", kh);
        QCOMPARE(r->Fields("KhKhlbId").Lng(), 100000003LL);
        QCOMPARE(r->Fields("KhCode").Str(), QString("01-001"));
        QCOMPARE(r->Fields("KhNum").Str(), QString("K002"));
        QCOMPARE(r->Fields("KhXyd").Dbl(), 9.0);
        QCOMPARE(r->Fields("KhQc").Str(), QString("q"));
        QCOMPARE(r->Fields("KhSh").Str(), QString("S"));
        QCOMPARE(r->Fields("KhBz").Str(), QString("Z"));
        QCOMPARE(r->Fields("KhDefUseKhSpDj").Lng(), 0LL);
        QCOMPARE(r->Fields("KhAutoUpdateKhSpDj").Lng(), 1LL);

        const long gys = addGys();
        QVERIFY(TGys_Update("G002", "李四海", "q", "t", "f", "m", "a", "y", "l", "e", "w", "Q", "M", "A", "B", "BN", "S",
                            "Z", true, false, gys));
        r = row("TGys", gys);
        QCOMPARE(r->Fields("GysGyslbId").Lng(), 100000004LL);
        QCOMPARE(r->Fields("GysCode").Str(), QString("01-001"));
        QCOMPARE(r->Fields("GysName").Str(), QString("李四海"));
        QCOMPARE(r->Fields("GysBankNum").Str(), QString("BN"));
        QCOMPARE(r->Fields("GysDefUseGysSpDj").Lng(), 1LL);
        QCOMPARE(r->Fields("GysAutoUpdateGysSpDj").Lng(), 0LL);

        auto c = row("TKhlxr", TKhlxr_Addnew(kh, "小王", "经理", "t", "f", "m", "e", "q", "s", "a", "b"));
        QCOMPARE(c->Fields("KhlxrKhId").Lng(), qlonglong(kh));
        QCOMPARE(c->Fields("KhlxrZw").Str(), QString("经理"));
        QCOMPARE(c->Fields("KhlxrBz").Str(), QString("b"));
        c = row("TGyslxr", TGyslxr_Addnew(gys, "小李", "会计", "t", "f", "m", "e", "q", "s", "a", "b2"));
        QCOMPARE(c->Fields("GyslxrGysId").Lng(), qlonglong(gys));
        QCOMPARE(c->Fields("GyslxrBz").Str(), QString("b2"));
        auto glb = row("TGyslb", TGyslb_Addnew(0, "01", "本地"));
        QCOMPARE(glb->Fields("GyslbName").Str(), QString("本地"));

        // The goods and the salesman the price and bonus rows name.
        for (const char* sp : {"100000011", "100000012", "100000013"})
            testsupport::Exec(QStringLiteral("insert into TSp (SpId, SpName) values (%1, '苹果')").arg(QLatin1String(sp)));
        testsupport::Exec("insert into TYwy (YwyId, YwyName) values (100000014, '张三')");
        const double khsp = TKhSp_Addnew(100000011, kh, 8.8, "备注", "HH-1");
        r = row("TKhSp", khsp);
        QCOMPARE(r->Fields("KhSpSpId").Lng(), 100000011LL);
        QCOMPARE(r->Fields("KhSpKhId").Lng(), qlonglong(kh));
        QCOMPARE(r->Fields("KhSpDj").Dbl(), 8.8);
        QCOMPARE(r->Fields("KhSpBz").Str(), QString("备注"));
        QCOMPARE(r->Fields("KhSpDfhh").Str(), QString("HH-1"));
        QVERIFY(qAbs(r->Fields("KhSpDate").Date().secsTo(r->Fields("KhSpNDate").Date())) <= 1);
        r = row("TGysSp", TGysSp_Addnew(100000012, gys, 6.6, "", ""));
        QCOMPARE(r->Fields("GysSpSpId").Lng(), 100000012LL);
        QCOMPARE(r->Fields("GysSpGysId").Lng(), qlonglong(gys));
        QCOMPARE(r->Fields("GysSpDj").Dbl(), 6.6);
        QCOMPARE(r->Fields("GysSpDfhh").Str(), QString());
        QVERIFY(!r->Fields("GysSpBz").IsNull());
        r = row("TYwySpBonusRate", TYwySpBonusRate_Addnew(100000013, 100000014, 0));
        QCOMPARE(r->Fields("YwySpBonusRateSpId").Lng(), 100000013LL);
        QCOMPARE(r->Fields("YwySpBonusRateYwyId").Lng(), 100000014LL);
        QCOMPARE(r->Fields("YwySpBonusRateBonusRate").Dbl(), 0.0);

        const long ywy = TYwy_Addnew("Y1", "王五", "138", "北京", "b", 0.05);
        QCOMPARE(row("TYwy", ywy)->Fields("YwyBonusRate").Dbl(), 0.05);
        QVERIFY(TYwy_Update("Y2", "王六", "139", "上海", "c", ywy, 0.08));
        r = row("TYwy", ywy);
        QCOMPARE(r->Fields("YwyNum").Str(), QString("Y2"));
        QCOMPARE(r->Fields("YwyAdr").Str(), QString("上海"));
        QCOMPARE(r->Fields("YwyBz").Str(), QString("c"));
        QCOMPARE(r->Fields("YwyBonusRate").Dbl(), 0.08);

        const long ck = TCk_Addnew("01", "主仓", "b");
        QVERIFY(TCk_Update("02", "二仓", "c", ck));
        r = row("TCk", ck);
        QCOMPARE(r->Fields("CkNum").Str() + r->Fields("CkName").Str() + r->Fields("CkBz").Str(), QString("02二仓c"));
        QVERIFY(TJs_Update("J9", "店长", "全部", TJs_Addnew("J1", "收银", "")));
        QCOMPARE(rowCount("TJs"), 1);
    }

    // Operator passwords are stored only in the protected form; an update without a new
    // password keeps the stored one.
    void operatorPasswords_data() { testsupport::AddEngineRows(); }
    void operatorPasswords()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        MainTransaction save;  // the writers run inside a save
        const QString hash = HashCzyPassword("Secret");
        const long a = TCzy_Addnew("C1", "赵六", "zl", hash, "");
        QCOMPARE(row("TCzy", a)->Fields("CzyMm").Str(), hash);  // the protected form is stored as given

        const long b = TCzy_Addnew("C2", "钱七", "qq", "plain", "");
        QString stored = row("TCzy", b)->Fields("CzyMm").Str();
        QVERIFY(IsCzyPasswordHash(stored));
        QVERIFY(VerifyCzyPassword("PLAIN", stored));

        QVERIFY(TCzy_Update("C1x", "赵六六", "zl2", "", "r", a));  // no new password: kept
        auto r = row("TCzy", a);
        QCOMPARE(r->Fields("CzyMm").Str(), hash);
        QCOMPARE(r->Fields("CzyYhm").Str(), QString("zl2"));
        QCOMPARE(r->Fields("CzyBz").Str(), QString("r"));

        const QString newHash = HashCzyPassword("other");
        QVERIFY(TCzy_Update("C1x", "赵六六", "zl2", newHash, "r", a));
        QCOMPARE(row("TCzy", a)->Fields("CzyMm").Str(), newHash);
        QVERIFY(TCzy_Update("C1x", "赵六六", "zl2", "third", "r", a));
        stored = row("TCzy", a)->Fields("CzyMm").Str();
        QVERIFY(IsCzyPasswordHash(stored));
        QVERIFY(VerifyCzyPassword("Third", stored));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }

    // No statement text the server logs carries a bound value: a refused operator
    // insert leaves its statement in the server's log with its error, and every
    // statement is logged once the database asks for it, each with $1, $2 ... where
    // the password hash went.  (The values themselves are logged only where the
    // server's administrator asks for them by log_parameter_max_length, apart from the
    // statement; the test's database asks for none.)
    void operatorPasswordsStayOutOfTheServerLog()
    {
        if (!testsupport::PgFromEnv()) QSKIP("TVRN_TEST_PG is not set");
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        // The cluster's log: the server's own file when it collects its log, else the
        // file the test cluster's start script gives it beside its data folder.
        Connection admin;
        admin.Open(testsupport::PgAdminSettings());
        QString logPath = admin.OpenRecordset(QStringLiteral("SELECT pg_current_logfile()"))->Fields(0).Str();
        const QString dataDir = admin.OpenRecordset(QStringLiteral("SHOW data_directory"))->Fields(0).Str();
        logPath = logPath.isEmpty() ? dataDir + QStringLiteral("/../server.log")
                                    : QDir::isRelativePath(logPath) ? dataDir + u'/' + logPath : logPath;
        QFile log(logPath);
        QVERIFY2(log.open(QIODevice::ReadOnly), qPrintable(QStringLiteral("the server's log cannot be read: ") + logPath));
        auto logSince = [&](qint64 from) {
            log.seek(from);
            return QString::fromUtf8(log.readAll());
        };

        // A row under the id the next operator gets makes the database refuse the insert.
        Connection& c = *GetMainConn();
        const double gene = GetNewIdGene(plngPcNum, QStringLiteral("TCzy"));
        const long taken = GetNewShortId(plngPcNum, gene);
        c.Execute(QStringLiteral("INSERT INTO TCzy (CzyId, CzyNum, CzyName, CzyNPcNum, CzyIdGene) VALUES (?, 'X1', 'x', ?, ?)"),
                  {qlonglong(taken), qlonglong(plngPcNum + 1), gene});
        auto refusedInsert = [&](const QString& hash) {
            MainTransaction save;
            bool refused = false;
            try {
                TCzy_Addnew("C9", "孙八", "sb", hash, "");
            } catch (const VbError&) {
                refused = true;
            }
            QVERIFY(refused);
        };

        // The server's own settings: a refused statement is logged with its error.
        const QString first = HashCzyPassword("Secret1");
        qint64 from = log.size();
        refusedInsert(first);
        QString text = logSince(from);
        // The refusal named by its constraint, an identifier of the schema whatever the server's language.
        QVERIFY2(text.contains(QStringLiteral("tczy_pkey")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("INSERT INTO TCzy"), Qt::CaseInsensitive), qPrintable(text));
        QVERIFY2(!text.contains(first) && !text.contains(QStringLiteral("$argon2")), qPrintable(text));

        // Every statement logged: the refused insert and an accepted one.
        const QString db = c.Settings().database;
        admin.Execute(QStringLiteral("ALTER DATABASE ") + db + QStringLiteral(" SET log_statement = 'all'"));
        admin.Execute(QStringLiteral("ALTER DATABASE ") + db + QStringLiteral(" SET log_parameter_max_length = 0"));
        const ConnectionSettings settings = c.Settings();
        c.Close();
        c.Open(settings);  // the database's settings hold from its next session on
        const QString second = HashCzyPassword("Secret2"), third = HashCzyPassword("Secret3");
        from = log.size();
        refusedInsert(second);
        c.Execute(QStringLiteral("DELETE FROM TCzy WHERE CzyId=?"), {qlonglong(taken)});
        {
            MainTransaction save;
            QVERIFY(TCzy_Addnew("C9", "孙八", "sb", third, "") > 0);
            QVERIFY(save.Commit());
        }
        QCOMPARE(row("TCzy", taken)->Fields("CzyMm").Str(), third);
        text = logSince(from);
        QVERIFY2(text.count(QStringLiteral("INSERT INTO TCzy"), Qt::CaseInsensitive) >= 2, qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("$5")), qPrintable(text));
        // Each statement with values is sent once, not prepared, run and dropped.
        QVERIFY2(!text.contains(QStringLiteral("PREPARE")) && !text.contains(QStringLiteral("DEALLOCATE")), qPrintable(text));
        QVERIFY2(!text.contains(second) && !text.contains(third) && !text.contains(QStringLiteral("$argon2")), qPrintable(text));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }
};

TVRN_TEST_MAIN(TestMasterWriters)
#include "tst_master_writers.moc"
