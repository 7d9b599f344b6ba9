/*
 * Checks the numbers GetNewBillNum proposes from a stored rule, and the verdicts of
 * CheckBillNumIsUnique and BillNumIsUnique when a bill is saved. Each database test sets up its
 * own program folder and main database, adds bills through raw SQL and then asks for a number or a
 * verdict. The tests of proposals also need a config store, a rule and the workstation number in
 * the global plngPcNum, all in place before the call. The expected proposals follow one pattern:
 * the larger of the bill count in the token's scope and the largest matching number, plus one,
 * then onward past numbers already taken.
 */
#include "fixture_rules.h"
#include "platform/msgbox.h"
#include "rules/billnum.h"

using namespace rulesfixture;

// Bill-number rules: tokens, sequences and their scopes, skipped numbers, and the
// uniqueness check of a save.
class TestBillNum : public QObject {
    Q_OBJECT
private:
    // Fills the table T plus code, whose columns carry the same code as prefix: Pfxsd writes
    // PfxsdId, PfxsdNum, PfxsdDate and PfxsdNPcNum. It is not a slot, so Qt Test does not run it
    // as a test.
    void addBill(const QString& code, long id, const QString& num, const QString& date, long pc)
    {
        Exec(QStringLiteral("insert into T%1 (%1Id, %1Num, %1Date, %1NPcNum) values (%2, '%3', '%4', %5)").arg(code).arg(id).arg(num, date).arg(pc));
    }
    // QVERIFY returns from this helper only; a failed save marks the test as failed, but the
    // caller goes on.
    void setRule(const QString& code, const QString& rule) { QVERIFY(SaveCfgParaValue("BillNumFormat_" + code, rule)); }

private slots:
    // The short forms use one character: 1 to 9 stay digits and letters go on from A for 10, with
    // none left out. Day 25 is therefore P, fifteen letters after A, and day 31 is V.
    void dateParts_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("shortMonth");
        QTest::addColumn<QString>("longMonth");
        QTest::addColumn<QString>("shortDay");
        QTest::addColumn<QString>("longDay");
        QTest::newRow("1-9") << QDate(2008, 9, 9) << "9" << "09" << "9" << "09";
        QTest::newRow("10") << QDate(2008, 10, 10) << "A" << "10" << "A" << "10";
        QTest::newRow("11") << QDate(2008, 11, 1) << "B" << "11" << "1" << "01";
        QTest::newRow("12 / 25") << QDate(2008, 12, 25) << "C" << "12" << "P" << "25";
        QTest::newRow("31") << QDate(2009, 1, 31) << "1" << "01" << "V" << "31";
    }
    void dateParts()
    {
        QFETCH(QDate, date);
        QFETCH(QString, shortMonth);
        QFETCH(QString, longMonth);
        QFETCH(QString, shortDay);
        QFETCH(QString, longDay);
        QCOMPARE(GetShortMonthText(date), shortMonth);
        QCOMPARE(GetLongMonthText(date), longMonth);
        QCOMPARE(GetShortDayText(date), shortDay);
        QCOMPARE(GetLongDayText(date), longDay);
    }

    void rules_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("expected");
        for (DbEngine e : testsupport::Engines()) {
            const QString en = testsupport::EngineName(e) + u' ';
            auto row = [&](const char* n, const char* rule, const char* exp) {
                QTest::newRow(qPrintable(en + QString::fromUtf8(n))) << int(e) << QString::fromUtf8(rule) << QString::fromUtf8(exp);
            };
            // Today is 2008-12-25; workstation 3.  Bills of TCgjhd are in init below.
            row("date tokens only", "CG[短年][长年][短月][长月][短日][长日]-[机号]", "CG082008C12P25-3");
            // All 14 bills count, which beats the largest matching number, 12, so the next is 15.
            row("all bills: the count decides", "CG-[流水号]", "CG-15");
            // Workstation 3 has only 5 bills, but CG-12 is among them, so 12 decides and gives 13.
            // CG-X7 adds to the count and not to the largest number.
            row("this workstation: the largest decides", "CG-[本机流水号]", "CG-13");
            // Two bills are dated 2008-12-25, one on each workstation. Neither starts with
            // XS08CP-, yet the count of 2 gives 3.
            row("today: bills that do not match still count", "XS[短年][短月][短日]-[当天流水号]", "XS08CP-3");
            row("today", "D[长年][长月][长日]-[当天流水号]", "D20081225-3");
            // Workstation 3 has one bill today, which proposes 2; workstation 1 already carries
            // D20081225-2, so 3 is next.
            row("today this workstation, taken skipped", "D[长年][长月][长日]-[本机当天流水号]", "D20081225-3");
            // Eleven bills fall in December: four of workstation 3 and seven of workstation 1. The
            // one dated 2009-01-01 stays out, although its number has the December prefix.
            row("month with suffix", "CG[长年][长月]-[当月流水号]号", "CG200812-12号");
            // The largest number of workstation 3 in December is 7, which beats the count of 4.
            // The candidate 8 is taken by a bill of another workstation and month, so the result
            // is 9.
            row("month this workstation, taken skipped", "CG[长年][长月]-[本机当月流水号]号", "CG200812-9号");
            // Four December bills of workstation 3 propose 5; T-5 exists with a 2007 date on
            // workstation 1, so 6 follows.
            row("taken candidate skipped", "T-[本机当月流水号]", "T-6");
            // Each token is worked out in its own scope: 14 bills in all give 15, and 5 of
            // workstation 3 give 6.
            row("two sequence tokens", "A[流水号]-[本机流水号]", "A15-6");
            row("no sequence", "固定[机号]", "固定3");
        }
    }
    void rules()
    {
        QFETCH(QString, rule);
        QFETCH(QString, expected);
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        plngPcNum = 3;
        // Workstation 3: 5 bills (one dated 2008-12-25), months mixed; workstation 1: 7.
        addBill("Cgjhd", 1, "CG-1", "2008-11-02 10:00:00", 3);
        // The times sit on the edges of the scopes: the first second of December here, the last
        // one in bill 5, and both ends of the 25th in bills 3 and 12. Bill 4, at midnight of the
        // 26th, must not count as today.
        addBill("Cgjhd", 2, "CG-2", "2008-12-01 00:00:00", 3);
        addBill("Cgjhd", 3, "CG-12", "2008-12-25 23:59:59", 3);  // typed, beyond the count
        addBill("Cgjhd", 4, "CG-X7", "2008-12-26 00:00:00", 3);  // middle is not a number
        addBill("Cgjhd", 5, "CG200812-7号", "2008-12-31 23:59:59", 3);
        // Six bills that match no rule and only raise the counts for December and for all bills.
        for (long i = 6; i <= 11; ++i) addBill("Cgjhd", i, QStringLiteral("Z%1").arg(i), "2008-12-24 08:00:00", 1);
        addBill("Cgjhd", 12, "D20081225-2", "2008-12-25 00:00:00", 1);
        addBill("Cgjhd", 13, "T-5", "2007-01-01 00:00:00", 1);  // other workstation, other month
        addBill("Cgjhd", 14, "CG200812-8号", "2009-01-01 00:00:00", 1);
        setRule("Cgjhd", rule);
        MsgBoxResponder::Clear();
        // The time of day must not cut the scope short: bill 3 is dated 23:59:59, after this
        // 15:30, and still counts as today.
        QCOMPARE(GetNewBillNum("Cgjhd", QDateTime(QDate(2008, 12, 25), QTime(15, 30))), expected);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));  // no box, not even for "CG-X7"
    }

    // The proposal passes over every number a bill already carries, whatever its
    // workstation or date, and over hand-typed numbers whose middle is not a plain
    // whole number; a middle with leading zeros still counts as its number.
    void proposalSkipsTakenAndTyped_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QStringList>("nums");  // workstation 3 unless "1:" is in front
        QTest::addColumn<QString>("expected");
        for (DbEngine e : testsupport::Engines()) {
            const QString en = testsupport::EngineName(e) + u' ';
            auto row = [&](const char* n, const QStringList& nums, const char* exp) {
                QTest::newRow(qPrintable(en + QString::fromUtf8(n))) << int(e) << nums << QString::fromUtf8(exp);
            };
            // Workstation 3 has no bill, so the search starts at 1 and passes 1, 2 and 3. It stops
            // at the first gap, 4, and never reaches 5.
            row("a run of taken numbers", {"1:P-3-1", "1:P-3-2", "1:P-3-3", "1:p-3-5"}, "P-3-4");
            row("taken beyond the largest", {"P-3-4", "1:P-3-5", "1:P-3-6", "1:P-3-8"}, "P-3-7");
            // None of the six endings is read as a number, so the count of 6 decides and gives 7.
            row("typed, not numbers", {"P-3-1A", "P-3- 9", "P-3-+9", "P-3-9.5", "P-3-", "P-3-0x10"}, "P-3-7");
            row("leading zeros", {"P-3-007"}, "P-3-8");
            // Taken numbers are compared as whole texts: P-3-01 does not block P-3-1.
            row("leading zeros do not take the plain number", {"1:P-3-01", "1:P-3-002"}, "P-3-1");
            // The 16 digits are not used as the largest number; the count of one bill gives 2.
            row("too long to be a sequence", {"P-3-1234567890123456"}, "P-3-2");
            // P-30-5 and Q-3-9 miss the prefix P-3- but count as two bills of workstation 3. That
            // proposes 3, which workstation 1 has taken, so 4 follows.
            row("other prefixes", {"P-30-5", "Q-3-9", "1:XP-3-3", "1:P-3-3"}, "P-3-4");
        }
    }
    void proposalSkipsTakenAndTyped()
    {
        QFETCH(QStringList, nums);
        QFETCH(QString, expected);
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        plngPcNum = 3;
        long id = 0;
        // The loop variable is a copy, so cutting off the "1:" mark leaves the fetched list as it
        // was.
        for (QString n : nums) {
            const long pc = n.startsWith("1:") ? 1 : 3;
            if (pc == 1) n = n.mid(2);
            addBill("Pfxsd", ++id, n, "2010-01-01 00:00:00", pc);
        }
        setRule("Pfxsd", "P-[机号]-[本机流水号]");
        QCOMPARE(GetNewBillNum("Pfxsd"), expected);
    }

    void defaultRule_data() { testsupport::AddEngineRows(); }
    void defaultRule()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        plngPcNum = 3;
        // No rule is saved before this call, so the default applies: the code in capitals, the
        // workstation, and a sequence that starts at 1 on an empty table.
        QCOMPARE(GetNewBillNum("Pfxsd"), QString("PFXSD-3-1"));
        QCOMPARE(GetCfgParaValue("BillNumFormat_Pfxsd"), QString("PFXSD-[机号]-[本机流水号]"));
        // Deleted bills leave gaps: the largest used number decides; other
        // workstations' numbers do not count.
        addBill("Pfxsd", 1, "PFXSD-3-57", "2010-01-01 00:00:00", 3);
        addBill("Pfxsd", 2, "PFXSD-3-2", "2010-01-01 00:00:00", 3);
        addBill("Pfxsd", 3, "PFXSD-1-99", "2010-01-01 00:00:00", 1);
        QCOMPARE(GetNewBillNum("Pfxsd"), QString("PFXSD-3-58"));
        // A number some bill of another workstation already carries is skipped.
        addBill("Pfxsd", 4, "PFXSD-3-58", "2010-01-01 00:00:00", 1);
        // The lower-case number blocks PFXSD-3-59 as well, so the search passes both 58 and 59.
        addBill("Pfxsd", 5, "pfxsd-3-59", "2010-01-01 00:00:00", 1);
        QCOMPARE(GetNewBillNum("Pfxsd"), QString("PFXSD-3-60"));
        // Numbers compare without regard to case, as every text of the database does.
        addBill("Pfxsd", 6, "pfxsd-3-70", "2010-01-01 00:00:00", 3);
        QCOMPARE(GetNewBillNum("Pfxsd"), QString("PFXSD-3-71"));
    }

    // Every bill kind's table carries the columns the sequences read.
    void everyKind_data() { testsupport::AddEngineRows(); }
    void everyKind()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        plngPcNum = 4;
        const QDateTime now(QDate(2011, 7, 9), QTime(10, 0));
        MsgBoxResponder::Clear();
        // Pins the number of bill kinds; a change to the list has to be matched here.
        QCOMPARE(BillKinds().size(), size_t(22));
        for (const BillKind& k : BillKinds()) {
            addBill(k.code, 1, "N-7", "2011-07-09 08:00:00", 4);
            addBill(k.code, 2, "N-1", "2011-07-01 00:00:00", 4);
            // Both bills fall in July, and the largest number, 7, beats the count of 2. The rule
            // for today below sees only the bill of the 9th, so its count of 1 gives 2.
            setRule(k.code, "N-[本机当月流水号]");
            QCOMPARE(GetNewBillNum(k.code, now), QString("N-8"));
            setRule(k.code, "D-[当天流水号]");
            QCOMPARE(GetNewBillNum(k.code, now), QString("D-2"));
        }
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }

    void uniqueNumber_data() { testsupport::AddEngineRows(); }
    void uniqueNumber()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        addBill("Pfxsd", 1, "PFXSD-1-1", "2010-01-01 00:00:00", 1);
        addBill("Xsdd", 2, "PFXSD-1-2", "2010-01-01 00:00:00", 1);  // another kind: no clash
        MsgBoxResponder::Clear();
        {
            MainTransaction t;
            QVERIFY(CheckBillNumIsUnique("Pfxsd", " PFXSD-1-2 "));
            // The third argument is the id of the bill being saved, which is left out of the
            // comparison; without it, an unchanged bill would clash with itself.
            QVERIFY(CheckBillNumIsUnique("Pfxsd", "PFXSD-1-1", 1));  // its own number on an edit
            QVERIFY(t.Commit());
        }
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
        // A save with a taken number tells the operator and writes nothing.
        {
            MainTransaction t;
            // The row goes in before the check, so its id 9 is passed to leave it out. The clash
            // is with bill 1, whose number differs only in case. The transaction then ends without
            // Commit, and the count of 1 at the end shows that the row is gone.
            Exec("insert into TPfxsd (PfxsdId, PfxsdNum, PfxsdNPcNum) values (9, 'pfxsd-1-1', 1)");
            if (CheckBillNumIsUnique("Pfxsd", "pfxsd-1-1", 9)) QVERIFY(t.Commit());
        }
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        const MsgBoxRecord box = MsgBoxResponder::Last();
        QCOMPARE(box.text, QString("单据编号“pfxsd-1-1”已经被其它单据使用，请更换单据编号后再保存。"));
        QCOMPARE(box.title, QString("提示信息"));
        QCOMPARE(box.icon, vb::vbExclamation);
        QCOMPARE(Num("select count(*) from TPfxsd"), 1.0);
    }

    // Numbers are stored as typed, blanks and all; every list shows them trimmed, so
    // "  CG-NEW  " and "cg-new" are one number, whichever was stored first.  What is
    // stored stays as it is.
    void uniqueWhenTrimmed_data() { testsupport::AddEngineRows(); }
    void uniqueWhenTrimmed()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        addBill("Cgjhd", 1, "  CG-NEW  ", "2010-01-01 00:00:00", 1);
        addBill("Cgthd", 2, "CG-OLD", "2010-01-01 00:00:00", 1);
        MsgBoxResponder::Clear();
        MainTransaction t;
        QString taken;
        for (const char* typed : {"CG-NEW", " cg-new", "CG-NEW   "}) {
            // BillNumIsUnique hands the message back in taken and shows no box, which the empty
            // record list at the end confirms. The message quotes the number trimmed but in the
            // case it was typed: " cg-new" appears as cg-new.
            QVERIFY2(!BillNumIsUnique("Cgjhd", QString::fromLatin1(typed), 0, taken), typed);
            QCOMPARE(taken, QString("单据编号“CG-NEW”已经被其它单据使用，请更换单据编号后再保存。").replace("CG-NEW", QString::fromLatin1(typed).trimmed()));
        }
        QVERIFY(BillNumIsUnique("Cgjhd", "CG-NEW", 1, taken));  // its own number on an edit
        // The whole number has to match: a shorter text such as CG-NE, or a longer one such as
        // CG-OLD2, is free.
        QVERIFY(BillNumIsUnique("Cgjhd", "CG-NE", 0, taken));
        QVERIFY(BillNumIsUnique("Cgthd", " CG-OLD2", 0, taken));
        QVERIFY(!BillNumIsUnique("Cgthd", " CG-OLD", 0, taken));
        QVERIFY(t.Commit());
        QCOMPARE(testsupport::Value("select CgjhdNum from TCgjhd").toString(), QString("  CG-NEW  "));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }
};

// The Q_OBJECT class is defined in this .cpp, so the moc include below has to stay; without it the
// class's meta-object code would be missing.
TVRN_TEST_MAIN(TestBillNum)
#include "tst_billnum.moc"
