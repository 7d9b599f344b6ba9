/*
 * Tests how codes for records and categories are built, numbered and kept unique. Pure formatting
 * is checked without a database; the other slots fill tables with raw SQL and run once per engine
 * row. The last one follows a save: a code is worked out first, then checked again inside a
 * MainTransaction, where the new rows are inserted and committed. Look-ups that find nothing
 * return a value, while a rejected name or a failed query raises VbError.
 */
#include "testsupport.h"
#include "dbfixture.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "rules/codes.h"

using testsupport::Exec;

// Code builders, uniqueness checks, category look-ups and the codes a save re-checks
// inside its transaction, on both engines.
class TestCodes : public QObject {
    Q_OBJECT

private slots:
    void builders_data()
    {
        QTest::addColumn<QString>("code");
        // The column is long, so the rows need literals such as 1L; Qt Test refuses an int in a
        // long column.
        QTest::addColumn<long>("num");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("child");
        // A record code is the category code, a hyphen and at least three digits; a child category
        // code appends at least two digits without a hyphen.
        QTest::newRow("1") << "01" << 1L << "01-001" << "0101";
        QTest::newRow("5") << "01" << 5L << "01-005" << "0105";
        QTest::newRow("12") << "0102" << 12L << "0102-012" << "010212";
        // With an empty category code the record code still begins with the hyphen. The child code
        // is just the number, and 123 is not cut to two digits.
        QTest::newRow("123") << "" << 123L << "-123" << "123";
        QTest::newRow("1234") << "03" << 1234L << "03-1234" << "031234";
    }
    void builders()
    {
        QFETCH(QString, code);
        QFETCH(long, num);
        QFETCH(QString, record);
        QFETCH(QString, child);
        QCOMPARE(GetCodeByLbCode(code, num), record);
        QCOMPARE(GetLbCodeByParentCode(code, num), child);
    }

    void uniqueness_data() { testsupport::AddEngineRows(); }
    void uniqueness()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        // The doubled quote is SQL's way of writing one quote, so the stored name is O'Brien. The
        // category ids 5 and 6 differ from the row ids, so returning the wrong column would show
        // below.
        Exec("insert into TKh (KhId, KhNum, KhName, KhKhlbId) values (1, 'K001', 'O''Brien', 5)");
        Exec("insert into TKh (KhId, KhNum, KhName, KhKhlbId) values (2, 'K002', '张三', 6)");
        QVERIFY(ValueIsExistInMainDB("TKh", "KhNum", "K001"));
        QVERIFY(ValueIsExistInMainDB(" TKh ", " KhNum ", "  K001  "));  // all trimmed
        QVERIFY(ValueIsExistInMainDB("TKh", "KhNum", "k001"));          // without regard to case
        QVERIFY(!ValueIsExistInMainDB("TKh", "KhNum", "K003"));
        QVERIFY(ValueIsExistInMainDB("TKh", "KhName", "O'Brien"));
        // If the quote in this value ended the SQL literal, the "or" would match every row and the
        // answer would be true.
        QVERIFY(!ValueIsExistInMainDB("TKh", "KhName", "x' or '1'='1"));
        QVERIFY(ValueIsExistInMainDB("TKh", "KhName", "张三"));
        // The edited row's own value does not count; another row's does.
        QVERIFY(!ValueIsExistInMainDB4Edit("TKh", "KhName", "张三", "KhId", 2));
        // Row 1 is the one being edited, but the name belongs to row 2, so it counts as taken.
        QVERIFY(ValueIsExistInMainDB4Edit("TKh", "KhName", "张三", "KhId", 1));
        QVERIFY(!ValueIsExistInMainDB4Edit("TKh", "KhNum", "nobody", "KhId", 1));

        QCOMPARE(GetKhlbIdByKhId(1), 5L);
        QCOMPARE(GetKhlbIdByKhId(2), 6L);
        // -1 means that no such row exists. A stored 0 is returned as 0, as the supplier look-up
        // below shows, so the two must be kept apart.
        QCOMPARE(GetKhlbIdByKhId(3), -1L);
        Exec("insert into TGys (GysId, GysGyslbId) values (7, 0)");
        QCOMPARE(GetGyslbIdByGysId(7), 0L);
        QCOMPARE(GetGyslbIdByGysId(8), -1L);
        // A value or row that is not found is an ordinary answer and shows no message.
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));

        // Names that are not plain identifiers never reach SQL; a failed query raises.
        QVERIFY_THROWS_EXCEPTION(VbError, ValueIsExistInMainDB("TKh; drop table TKh", "KhNum", "1"));
        // This name is a plain identifier, so it gets past the name check and it is the query
        // itself that fails.
        QVERIFY_THROWS_EXCEPTION(VbError, ValueIsExistInMainDB("TNoSuch", "KhNum", "1"));
        // The table is still there and the connection still answers after both errors.
        QVERIFY(ValueIsExistInMainDB("TKh", "KhNum", "K001"));
    }

    void newCodes_data() { testsupport::AddEngineRows(); }
    void newCodes()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        // An empty category starts at 1.
        QCOMPARE(GetNextNumInLb("TSp", 4), 1L);
        QCOMPARE(GetNewCodeInLb("TSp", 4, "0102"), QStringLiteral("0102-001"));
        Exec("insert into TSp (SpId, SpCode, SpSplbId) values (1, '0102-001', 4)");
        Exec("insert into TSp (SpId, SpCode, SpSplbId) values (2, '0102-009', 4)");
        Exec("insert into TSp (SpId, SpCode, SpSplbId) values (3, '0103-050', 5)");
        // The next number is the highest one in the category plus one: 001 and 009 give 10, so
        // gaps are not filled and rows are not counted. 0103-050 lies in category 5 and plays no
        // part.
        QCOMPARE(GetNextNumInLb("TSp", 4), 10L);
        QCOMPARE(GetNewCodeInLb("TSp", 4, "0102"), QStringLiteral("0102-010"));
        Exec("insert into TGys (GysId, GysCode, GysGyslbId) values (1, '01-0ab', 2)");
        QCOMPARE(GetNextNumInLb("TGys", 2), 1L);  // no leading digits count as 0

        QCOMPARE(GetNewLbCode("TSplb", 0, ""), QStringLiteral("01"));
        Exec("insert into TSplb (SplbId, SplbParentId, SplbCode) values (1, 0, '01')");
        Exec("insert into TSplb (SplbId, SplbParentId, SplbCode) values (2, 0, '02')");
        Exec("insert into TSplb (SplbId, SplbParentId, SplbCode) values (3, 1, '0101')");
        // Only direct children of the given parent are numbered: 01 and 02 lead to 03, and 0101 is
        // left out because its parent is 1.
        QCOMPARE(GetNewLbCode("TSplb", 0, ""), QStringLiteral("03"));
        QCOMPARE(GetNewLbCode("TSplb", 1, "01"), QStringLiteral("0102"));
        // Category 3 has no children yet, so its first child is its own code followed by 01.
        QCOMPARE(GetNewLbCode("TSplb", 3, "0101"), QStringLiteral("010101"));
    }

    void recheckedInsideTheSave_data() { testsupport::AddEngineRows(); }
    void recheckedInsideTheSave()
    {
        // A code worked out before the save began is re-checked inside the save's
        // transaction: while it is free it stays; once another workstation took it,
        // the next free code is used, so no two rows end with one code.
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        Exec("insert into TSp (SpId, SpCode, SpSplbId) values (1, '0102-001', 4)");
        Exec("insert into TSplb (SplbId, SplbParentId, SplbCode) values (1, 0, '01')");
        // Both codes are worked out before any transaction, as a save does it, so they may be out
        // of date by the time they are stored.
        const QString spCode = GetNewCodeInLb("TSp", 4, "0102");
        const QString lbCode = GetNewLbCode("TSplb", 0, "");
        QCOMPARE(spCode, QStringLiteral("0102-002"));
        QCOMPARE(lbCode, QStringLiteral("02"));
        {
            // This block only reads, so it ends without Commit, and t goes out of scope before the
            // inserts below play the other workstation.
            MainTransaction t;
            QCOMPARE(RecheckNewCodeInLb("TSp", 4, "0102", spCode), spCode);
            QCOMPARE(RecheckNewLbCode("TSplb", 0, "", lbCode), lbCode);
        }
        // Meanwhile another workstation saved with those codes (and one more).
        Exec("insert into TSp (SpId, SpCode, SpSplbId) values (2, '0102-002', 4)");
        Exec("insert into TSplb (SplbId, SplbParentId, SplbCode) values (2, 0, '02')");
        // The code 03 sits under parent 5, so numbering the children of parent 0 would offer 03
        // again. The second check must look at the whole table to skip it and arrive at 04.
        Exec("insert into TSplb (SplbId, SplbParentId, SplbCode) values (9, 5, '03')");  // a misfiled row
        MainTransaction t;
        QVERIFY(t.Active());
        // Check and insert must share one transaction; otherwise another save could take the code
        // between the two steps.
        const QString sp = RecheckNewCodeInLb("TSp", 4, "0102", spCode);
        const QString lb = RecheckNewLbCode("TSplb", 0, "", lbCode);
        // 0102-002 is now taken and is the highest in category 4, so the next code is 003.
        QCOMPARE(sp, QStringLiteral("0102-003"));
        QCOMPARE(lb, QStringLiteral("04"));
        Exec("insert into TSp (SpId, SpCode, SpSplbId) values (3, '" + sp + "', 4)");
        Exec("insert into TSplb (SplbId, SplbParentId, SplbCode) values (3, 0, '" + lb + "')");
        QVERIFY(t.Commit());
        // Counted after the commit: the codes first worked out still belong to one row each, the
        // other workstation's.
        QCOMPARE(GetRecordSetFromMainDB("select SpCode from TSp where SpCode='0102-002'")->RecordCount(), 1);
        QCOMPARE(GetRecordSetFromMainDB("select SplbCode from TSplb where SplbCode='02'")->RecordCount(), 1);
    }
};

TVRN_TEST_MAIN(TestCodes)
#include "tst_codes.moc"
