#include "testsupport.h"
#include "dbfixture.h"
#include "data/dal.h"
#include "data/deletecheckrules.h"
#include "data/globals.h"
#include "platform/msgbox.h"
#include "records/dockinds.h"
#include "records/tabledef.h"
#include "rules/refcheck.h"

namespace {
qint64 gNextId = 1;

// A row of `table` with the given column values (texts quoted by the caller).
void insertRow(const QString& table, const QStringList& cols, const QStringList& values)
{
    testsupport::Exec("insert into " + table + " (" + table.mid(1) + "Id," + cols.join(',') + ") values (" +
                      QString::number(gNextId++) + "," + values.join(',') + ")");
}

void prepare()
{
    testsupport::UseMainDatabase(testsupport::CurrentEngine());
    QVERIFY(RefreshTCheckBeforeDel());
}

const QString kCrLf = QStringLiteral("\r\n");
} // namespace

// Reference checks before deletes: one line per rule that finds referring rows, the
// eleventh closes the list, package ids match as whole terms, a check that cannot
// run refuses, and the goods check lists the stock rows it would delete.
class TestRefCheck : public QObject {
    Q_OBJECT
private slots:
    void linesOfHittingRules_data() { testsupport::AddEngineRows(); }
    void linesOfHittingRules()
    {
        testsupport::ProgramFolder pf;
        prepare();
        for (int i = 0; i < 3; ++i) insertRow("TCgjhd", {"CgjhdCkId"}, {"7"});
        insertRow("TCgjhd", {"CgjhdCkId"}, {"8"});
        for (int i = 0; i < 2; ++i) insertRow("TSpkc", {"SpkcCkId"}, {"7"});

        QString msg;
        QVERIFY(!CheckBeforeDel(7, "TCk", "CkId", msg));
        const QString expected = kCrLf + "    该仓库在 3 张采购进货单中用到。" + kCrLf + "    该仓库在商品库存表的 2 处明细数据中用到。";
        QCOMPARE(msg, expected);
        msg.clear();
        QVERIFY(!CheckBeforeDel(7, "tck", "CKID", msg));  // names without regard to case
        QCOMPARE(msg, expected);

        msg.clear();
        QVERIFY(CheckBeforeDel(9, "TCk", "CkId", msg));
        QVERIFY(msg.isEmpty());
        QVERIFY(CheckBeforeDel(9, "TNoRules", "NoRulesId", msg));  // a table without rules passes
        QVERIFY(msg.isEmpty());
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }

    // The two rules spelled "Tczy" and "Tywy" guard TCzy and TYwy like the others.
    void caseOfRuleNames_data() { testsupport::AddEngineRows(); }
    void caseOfRuleNames()
    {
        testsupport::ProgramFolder pf;
        prepare();
        insertRow("TJsCzy", {"JsCzyJsId", "JsCzyCzyId"}, {"100000002", "100000005"});
        insertRow("TCk", {"CkNCzyId", "CkECzyId"}, {"100000005", "100000006"});
        insertRow("TQtszd", {"QtszdYwyId"}, {"100000003"});
        insertRow("TQtszd", {"QtszdYwyId"}, {"100000003"});

        QString msg;
        QVERIFY(!CheckBeforeDel(100000005, "TCzy", "CzyId", msg));
        QCOMPARE(msg, kCrLf + "    该操作员新增过 1 个仓库。" + kCrLf + "    该操作员饰演着 1 个角色。");
        msg.clear();
        QVERIFY(!CheckBeforeDel(100000006, "TCzy", "CzyId", msg));
        QCOMPARE(msg, kCrLf + "    该操作员修改过 1 个仓库。");
        msg.clear();
        QVERIFY(!CheckBeforeDel(100000003, "TYwy", "YwyId", msg));
        QCOMPARE(msg, kCrLf + "    该业务员在 2 张其他收支单中用到。");
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }

    void eleventhHitClosesTheList_data()
    {
        testsupport::AddEngineRows();
    }
    void eleventhHitClosesTheList()
    {
        testsupport::ProgramFolder pf;
        prepare();
        // The salesman rules in the order the check reads them.
        QList<const DeleteCheckRule*> rules;
        for (const DeleteCheckRule& r : DeleteCheckRules())
            if (QString::fromLatin1(r.deleteTable).compare("TYwy", Qt::CaseInsensitive) == 0) rules << &r;
        // One a document kind whose header names a salesman.
        int salesmanKinds = 0;
        for (const DocKind& k : DocKinds()) {
            const TableDef* head = FindMainTable(k.HeadTable());
            salesmanKinds += head && head->Column(QString::fromLatin1(k.headStem) + QStringLiteral("YwyId"));
        }
        QVERIFY(salesmanKinds > 12);
        QCOMPARE(rules.size(), salesmanKinds);
        std::sort(rules.begin(), rules.end(), [](const DeleteCheckRule* a, const DeleteCheckRule* b) {
            return QString::fromLatin1(a->checkTable).toLower() < QString::fromLatin1(b->checkTable).toLower();
        });
        for (int hits : {10, 11, 12, salesmanKinds}) {
            const double ywy = 100000000 + hits;
            QString expected;
            for (int i = 0; i < hits; ++i) {
                insertRow(rules[i]->checkTable, {rules[i]->checkCol}, {QString::number(ywy, 'f', 0)});
                if (i < 11) expected += kCrLf + "    " + QString::fromUtf8(rules[i]->message).replace("[Recordcount]", "1");
            }
            if (hits >= 11) expected += kCrLf + "......(还有更多)";
            QString msg;
            QVERIFY(!CheckBeforeDel(ywy, "TYwy", "YwyId", msg));
            QCOMPARE(msg, expected);
        }
    }

    // A package text names a package by its id followed by "*", at the start or
    // after "+": 12 is not found in 112 or 120, nor in a count or remainder of 12.
    void packageIdsMatchWholeTerms_data() { testsupport::AddEngineRows(); }
    void packageIdsMatchWholeTerms()
    {
        testsupport::ProgramFolder pf;
        prepare();
        const QStringList hits{"12*2+0*3", "7*1+12*4", "12*1", "8*1+12*2+0*1"};
        const QStringList misses{"112*1", "7*2+120*1", "0*12", "5*12", "120*1+0*12", "7*12+0*12", "1000000000012*1"};
        for (const QString& p : hits + misses) insertRow("TCgjhdMx", {"CgjhdMxPackage"}, {"'" + p + "'"});
        QString msg;
        QVERIFY(!CheckBeforeDel(12, "TSpPackage", "SpPackageId", msg));
        QCOMPARE(msg, kCrLf + "    该包装在采购进货单的 4 处明细数据中用到。");
        msg.clear();
        QVERIFY(!CheckBeforeDel(1000000000012.0, "TSpPackage", "SpPackageId", msg));  // long ids in full
        QCOMPARE(msg, kCrLf + "    该包装在采购进货单的 1 处明细数据中用到。");
        msg.clear();
        QVERIFY(CheckBeforeDel(2, "TSpPackage", "SpPackageId", msg));
        QVERIFY(msg.isEmpty());
    }

    // A rule that cannot be run refuses the delete rather than letting it through.
    void failingCheckRefuses_data() { testsupport::AddEngineRows(); }
    void failingCheckRefuses()
    {
        testsupport::ProgramFolder pf;
        prepare();
        testsupport::Exec("insert into TCheckBeforeDel (CheckBeforeDelId, CheckBeforeDelDeleteTableName, CheckBeforeDelDeleteColName, "
                               "CheckBeforeDelCheckTableName, CheckBeforeDelCheckColName, CheckBeforeDelMessage, CheckBeforeDelCheckColDataType) "
                               "values (900, 'TTest', 'TestId', 'TNoSuchTable', 'NoSuchTableTestId', '    in use', 0), "
                               "(901, 'TTest2', 'Test2Id', 'TCheckBeforeDel where 1=0; delete from TJsqx', 'x', '    in use', 0)");
        QString msg;
        QVERIFY(!CheckBeforeDel(1, "TTest", "TestId", msg));
        QCOMPARE(msg, kCrLf + kCheckFailedMessage);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));  // the data access reported the query
        msg.clear();
        QVERIFY(!CheckBeforeDel(1, "TTest2", "Test2Id", msg));  // a damaged rule never reaches SQL
        QCOMPARE(msg, kCrLf + kCheckFailedMessage);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        msg.clear();
        testsupport::Exec("drop table TPfxsdMx");  // one of the goods' check tables
        QVERIFY(!CheckBeforeDelSp(1, msg));
        QVERIFY(msg.endsWith(kCheckFailedMessage));
    }

    void goodsCheck_data() { testsupport::AddEngineRows(); }
    void goodsCheck()
    {
        testsupport::ProgramFolder pf;
        prepare();
        testsupport::Exec("insert into TCk (CkId, CkName) values (7, '一号仓'), (8, '二号仓')");
        insertRow("TSpkc", {"SpKcSpId", "SpKcCkId", "SpKcSl"}, {"21", "7", "12.5"});
        insertRow("TSpkc", {"SpKcSpId", "SpKcCkId", "SpKcSl"}, {"21", "8", "3"});
        // Its own detail rows, deleted with it, do not block.
        insertRow("TGysSp", {"GysSpSpId"}, {"21"});
        insertRow("TSpComponent", {"SpComponentZjspId", "SpComponentLjspId"}, {"21", "30"});
        insertRow("TSpPackage", {"SpPackageSpId"}, {"21"});

        QString msg = "x";
        QVERIFY(CheckBeforeDelSp(21, msg));
        QCOMPARE(msg, QStringLiteral("    该商品仅在商品库存表中发现有 2 笔数据,罗列如下:") + kCrLf + "仓库(一号仓)数量(12.5);" + kCrLf +
                          "仓库(二号仓)数量(3);");
        msg = "x";
        QVERIFY(CheckBeforeDelSp(22, msg));
        QVERIFY(msg.isEmpty());

        // A part of another item's recipe is blocked; the plain check sees the detail rows too.
        QVERIFY(CheckBeforeDelSp(30, msg) == false);
        QCOMPARE(msg, kCrLf + "    该商品是另外 1 种商品的零件。");
        msg.clear();
        insertRow("TCgjhdMx", {"CgjhdMxSpId"}, {"21"});
        QVERIFY(!CheckBeforeDelSp(21, msg));
        QCOMPARE(msg, kCrLf + "    该商品在采购进货单的 1 处明细数据中用到。");
        msg.clear();
        QVERIFY(!CheckBeforeDel(21, "TSp", "SpId", msg));
        QVERIFY(msg.contains("该商品存在 1 笔货源信息数据。"));
        QVERIFY(msg.contains("该商品在商品库存表中有 2 笔数据。"));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }
};

TVRN_TEST_MAIN(TestRefCheck)
#include "tst_refcheck.moc"
