/*
 * Drives CheckBillNumFormatLogic with a table of patterns and compares the whole list of faults it
 * returns, so number, order and exact wording all count. Each expected fault is built by joining
 * two constants: an A text naming the sequence token found and a B text naming the part that is
 * absent. The remaining slots pin down how faults are laid out in a message, the token table and
 * the default pattern. No database or program folder is set up here.
 */
#include "testsupport.h"
#include "rules/billnum.h"

// The check of a number rule before it is stored: each rule that makes repeated
// numbers likely gives its own fault, in the rules' order, and sound rules pass.
namespace {
// Each A text ends in a full-width comma because a B text is appended directly to it. The brackets
// belong to the token name.
const QString A1 = "构成法则中存在代号“[本机流水号]”，";
const QString A2 = "构成法则中存在代号“[当天流水号]”，";
const QString A3 = "构成法则中存在代号“[本机当天流水号]”，";
const QString A4 = "构成法则中存在代号“[当月流水号]”，";
const QString A5 = "构成法则中存在代号“[本机当月流水号]”，";
// B1 goes with the workstation tokens (A1, A3, A5), B2 and B3 with every day or month token (A2 to
// A5), and B4 with the day tokens only (A2, A3). That makes 1 + 3 + 4 + 2 + 3 = 13 possible
// faults.
const QString B1 = "但是不存在代号“[机号]”，这样的构成法则构造出来的单号容易发生重复冲突；";
const QString B2 = "但是不存在代号“[长年]”或者“[短年]”，这样的构成法则构造出来的单号容易发生重复冲突；";
const QString B3 = "但是不存在代号“[长月]”或者“[短月]”，这样的构成法则构造出来的单号容易发生重复冲突；";
const QString B4 = "但是不存在代号“[长日]”或者“[短日]”，这样的构成法则构造出来的单号容易发生重复冲突；";
} // namespace

class TestBillNumCheck : public QObject {
    Q_OBJECT
private slots:
    void faults_data()
    {
        // QFETCH finds these columns by name and type, so a change here must be repeated in
        // faults().
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("faults");
        // Each rule alone: the other needs of its token are met.
        QTest::newRow("1 pc sequence without [机号]") << "XS-[本机流水号]" << QStringList{A1 + B1};
        // The long or the short form of a date part will do: here [长月] and [短日] settle month and
        // day, which leaves the year as the one fault.
        QTest::newRow("2 day sequence without year") << "[长月][短日][当天流水号]" << QStringList{A2 + B2};
        QTest::newRow("3 day sequence without month") << "[短年][长日][当天流水号]" << QStringList{A2 + B3};
        QTest::newRow("4 day sequence without day") << "[长年][短月]-[当天流水号]" << QStringList{A2 + B4};
        QTest::newRow("5 pc day sequence without [机号]") << "[长年][长月][长日][本机当天流水号]" << QStringList{A3 + B1};
        QTest::newRow("6 pc day sequence without year") << "[机号][长月][长日][本机当天流水号]" << QStringList{A3 + B2};
        QTest::newRow("7 pc day sequence without month") << "[机号][短年][短日][本机当天流水号]" << QStringList{A3 + B3};
        QTest::newRow("8 pc day sequence without day") << "[机号][短年][短月][本机当天流水号]" << QStringList{A3 + B4};
        // A month sequence needs no day part, so a pattern without any day still gives the year
        // fault alone.
        QTest::newRow("9 month sequence without year") << "[长月][当月流水号]" << QStringList{A4 + B2};
        QTest::newRow("10 month sequence without month") << "[长年][当月流水号]" << QStringList{A4 + B3};
        QTest::newRow("11 pc month sequence without [机号]") << "[短年][短月][本机当月流水号]" << QStringList{A5 + B1};
        QTest::newRow("12 pc month sequence without year") << "[机号][短月][本机当月流水号]" << QStringList{A5 + B2};
        QTest::newRow("13 pc month sequence without month") << "[机号][长年][本机当月流水号]" << QStringList{A5 + B3};
        // Several faults, in the rules' order.
        QTest::newRow("rules 5 to 8") << "ABC[本机当天流水号]" << QStringList{A3 + B1, A3 + B2, A3 + B3, A3 + B4};
        // Needs are checked per token: [本机流水号] lacks only [机号], while [当月流水号] lacks year and
        // month, giving three faults in all.
        QTest::newRow("two tokens: rules 1, 9, 10") << "[本机流水号][当月流水号]" << QStringList{A1 + B1, A4 + B2, A4 + B3};
        // All 13 faults at once. Date parts and [机号] are absent, and one sequence token never
        // stands in for them.
        QTest::newRow("every sequence token bare")
            << "[本机流水号][当天流水号][本机当天流水号][当月流水号][本机当月流水号]"
            << QStringList{A1 + B1, A2 + B2, A2 + B3, A2 + B4, A3 + B1, A3 + B2, A3 + B3, A3 + B4, A4 + B2, A4 + B3,
                           A5 + B1, A5 + B2, A5 + B3};
        // Tokens written exactly: a near-token is literal text.
        QTest::newRow("[机号 ] is no workstation token") << "[机号 ]-[本机流水号]" << QStringList{A1 + B1};
        // Patterns that pass.
        QTest::newRow("default pattern") << "CGJHD-[机号]-[本机流水号]" << QStringList{};
        // [流水号] carries no need of its own, so it passes without a date part or [机号].
        QTest::newRow("plain sequence") << "[流水号]" << QStringList{};
        QTest::newRow("plain sequence with literal text") << "XS-[流水号]" << QStringList{};
        QTest::newRow("full pc day rule") << "[机号][长年][短月][长日][本机当天流水号]" << QStringList{};
        QTest::newRow("day sequence, short and long parts") << "[短年][长月][短日][当天流水号]" << QStringList{};
        QTest::newRow("month sequence") << "[长年][长月]-[当月流水号]" << QStringList{};
        QTest::newRow("pc month sequence") << "[机号]-[短年][短月]-[本机当月流水号]" << QStringList{};
        // Every fault starts from a sequence token, so a pattern without one passes, and so does
        // the empty pattern below.
        QTest::newRow("no sequence token") << "ABC" << QStringList{};
        QTest::newRow("two sequence tokens") << "[流水号]-[流水号]" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void faults()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, faults);
        QCOMPARE(CheckBillNumFormatLogic(pattern), faults);
    }

    void message()
    {
        // Each fault follows a line break and four blanks, and nothing comes after the last one.
        // The second case shows that faults are joined without a separator of their own.
        QCOMPARE(BillNumFormatFaultMessage({A1 + B1}), "编号规则不够科学,建议调整：\r\n    " + A1 + B1);
        QCOMPARE(BillNumFormatFaultMessage({"x", "y"}), QString("编号规则不够科学,建议调整：\r\n    x\r\n    y"));
    }

    void tokensAndDefault()
    {
        const auto& t = BillNumTokens();
        QCOMPARE(int(t.size()), 13);
        QStringList codes;
        for (const auto& k : t) codes << k.code;
        // The order of the table is fixed too: six date parts, [机号], then six sequence tokens, 13
        // in all.
        QCOMPARE(codes, (QStringList{"[短年]", "[长年]", "[短月]", "[长月]", "[短日]", "[长日]", "[机号]", "[流水号]", "[本机流水号]",
                                     "[当天流水号]", "[本机当天流水号]", "[当月流水号]", "[本机当月流水号]"}));
        QCOMPARE(t.front().meaning, QString("取值为当天年份的后两位数,如“2008年”取值为“08”。"));
        // The name is put in upper case as the prefix. [机号] is included, so the default meets the
        // need of [本机流水号].
        QCOMPARE(DefaultBillNumFormat("Cgjhd"), QString("CGJHD-[机号]-[本机流水号]"));
    }
};

TVRN_TEST_MAIN(TestBillNumCheck)
#include "tst_billnumcheck.moc"
