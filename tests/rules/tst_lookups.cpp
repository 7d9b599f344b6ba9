/*
 * Checks how goods are found by a typed barcode or number, and how a category id is expanded into
 * a list of itself and everything beneath it. Each slot fills its own tables and runs once per
 * engine row. The goods rows are chosen so that a wildcard, quote or backslash taken as SQL syntax
 * would change the answer. The category rows cover leaves, branches and loops, and a last slot
 * checks that a failed query raises instead of looking like "not found".
 */
#include "testsupport.h"
#include "dbfixture.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "rules/lookups.h"

using testsupport::Exec;

// Goods by typed barcode or number, and category id lists, on both engines.
class TestLookups : public QObject {
    Q_OBJECT

    static void category(long id, long parent) { Exec(QStringLiteral("insert into TSplb (SplbId, SplbParentId) values (%1, %2)").arg(id).arg(parent)); }

private slots:
    void goodsLookups_data() { testsupport::AddEngineRows(); }
    void goodsLookups()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        Exec("insert into TSp (SpId, SpTm, SpNum) values (1, '6901234567890', 'A-100')");
        Exec("insert into TSp (SpId, SpTm, SpNum) values (2, '69012345', 'O''Neil 5')");
        // This barcode holds a percent sign and this number an underscore, both of which LIKE
        // treats as wildcards.
        Exec("insert into TSp (SpId, SpTm, SpNum) values (3, 'ab50%x', 'b_1')");
        // A NULL barcode never matches, not even the empty search text. The number bx1 is what
        // "b_1" would also find if the underscore stood for any character.
        Exec("insert into TSp (SpId, SpTm, SpNum) values (4, NULL, 'bx1')");
        // Each doubled backslash is one character in the C++ literal, so the row stores YZ\9 and
        // C\7.
        Exec("insert into TSp (SpId, SpTm, SpNum) values (5, 'YZ\\9', 'C\\7')");

        // With true the whole barcode must match, with false a part is enough. The result is the
        // id of the single match, -1 for no match or -2 for several.
        QCOMPARE(GetSpIdBySpTm("6901234567890", true), 1L);
        QCOMPARE(GetSpIdBySpTm("  6901234567890 ", true), 1L);  // blanks trimmed
        QCOMPARE(GetSpIdBySpTm("69012345", true), 2L);
        QCOMPARE(GetSpIdBySpTm("69012345", false), -2L);        // part of two barcodes
        QCOMPARE(GetSpIdBySpTm("901234567", false), 1L);
        // 6901 begins two barcodes, yet with true a beginning does not count.
        QCOMPARE(GetSpIdBySpTm("6901", true), -1L);
        QCOMPARE(GetSpIdBySpTm("AB50%X", true), 3L);             // texts compare without case
        QCOMPARE(GetSpIdBySpTm("", false), -2L);                 // every goods with a barcode
        QCOMPARE(GetSpIdBySpTm("no such", false), -1L);

        // Numbers are matched by part: "O'Neil" finds "O'Neil 5".
        QCOMPARE(GetSpIdBySpNum("O'Neil"), 2L);                  // the quote is doubled, not broken
        QCOMPARE(GetSpIdBySpNum("'; delete from TSp; --"), -1L);
        QCOMPARE(GetSpIdBySpNum("a-1"), 1L);
        // As a wildcard the underscore would match rows 3 and 4 and give -2.
        QCOMPARE(GetSpIdBySpNum("b_1"), 3L);                     // "_" is itself: not bx1
        QCOMPARE(GetSpIdBySpTm("%", false), 3L);                 // "%" is itself: not every barcode
        // As wildcards these characters would match ab50%x and give 3.
        QCOMPARE(GetSpIdBySpTm("b5_%", false), -1L);
        // Only the number column is searched: the x in row 3's barcode does not make this
        // ambiguous.
        QCOMPARE(GetSpIdBySpNum("x"), 4L);
        QCOMPARE(GetSpIdBySpNum("c\\7"), 5L);                   // a backslash is a plain character
        QCOMPARE(GetSpIdBySpTm("Z\\9", false), 5L);
        // All five rows survive the search text above that contains a delete statement.
        QCOMPARE(GetRecordSetFromMainDB("select * from TSp")->RecordCount(), 5);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }

    void categoryLists_data() { testsupport::AddEngineRows(); }
    void categoryLists()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        // 7 with the leaves 9 and 8; 1 -> 2 -> 3; 10 with 11 (child 12) and 13.
        category(7, 0);
        // 9 goes in before 8 on purpose; the order of siblings is not promised, so the test sorts
        // them before comparing.
        category(9, 7);
        category(8, 7);
        category(1, 0);
        category(2, 1);
        category(3, 2);
        category(10, 0);
        category(11, 10);
        category(12, 11);
        category(13, 10);
        QCOMPARE(GetSplbIdList(9), QStringLiteral("9"));
        QStringList seven = GetSplbIdList(7).split(',');
        // The category asked for comes first, so it stays out of the sort below.
        QCOMPARE(seven.front(), QStringLiteral("7"));
        std::sort(seven.begin() + 1, seven.end());
        QCOMPARE(seven.join(','), QStringLiteral("7,8,9"));
        QCOMPARE(GetSplbIdList(1), QStringLiteral("1,2,3"));
        const QString ten = GetSplbIdList(10);
        // 12 must directly follow its parent 11. A walk level by level would give 10,11,13,12,
        // which is refused.
        QVERIFY2(ten == "10,11,12,13" || ten == "10,13,11,12", qPrintable(ten));  // depth first
        // An id without a row still yields itself, so the list is not empty.
        QCOMPARE(GetSplbIdList(99), QStringLiteral("99"));
    }

    void categoryCycles_data() { testsupport::AddEngineRows(); }
    void categoryCycles()
    {
        // Parent links that loop must end the walk, each id listed once.
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        category(20, 22);  // 20 -> 21 -> 22 -> 20
        category(21, 20);
        category(22, 21);
        category(23, 22);
        category(30, 30);  // its own parent
        // Only one order is possible: 20 leads to 21, 21 to 22, and of the two children of 22 the
        // first, 20, is already listed, which leaves 23.
        QCOMPARE(GetSplbIdList(20), QStringLiteral("20,21,22,23"));
        const QString from22 = GetSplbIdList(22);
        // From 22 either child may come first. The branch through 20 and 21 stops when it meets 22
        // again.
        QVERIFY2(from22 == "22,20,21,23" || from22 == "22,23,20,21", qPrintable(from22));
        QCOMPARE(GetSplbIdList(30), QStringLiteral("30"));
    }

    void failedQueryRaises_data() { testsupport::AddEngineRows(); }
    void failedQueryRaises()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine(), false);
        QVERIFY_THROWS_EXCEPTION(VbError, GetSpIdBySpTm("1", true));
        QVERIFY_THROWS_EXCEPTION(VbError, GetSplbIdList(1));
        // Each of the two failures shows one message as well as raising.
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(2));
    }
};

TVRN_TEST_MAIN(TestLookups)
#include "tst_lookups.moc"
