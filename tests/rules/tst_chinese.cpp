/*
 * Checks the texts made for Chinese documents: amounts in capital numerals, the initials of a
 * text's pinyin, and dates as words or as a 14-digit stamp. Amounts go in as text, and the
 * recorded message boxes are examined along with the result, because an amount that is too large
 * is reported by a box and an empty result. The pinyin rows probe the edges of the character
 * table, where a wrong boundary would show first.
 */
#include "platform/shopclock.h"
#include "testsupport.h"
#include "platform/msgbox.h"
#include "rules/chinese.h"

class TestChinese : public QObject {
    Q_OBJECT
private slots:
    void capitalMoney_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");
        // A zero fraction ends in 整; otherwise both 角 and 分 are written, so 0.5 gives 伍角零分. An
        // amount below one writes no 圆, and a run of zeros inside a number gives a single 零, as in
        // 1005.3. Only whole amounts from 10 to 19 drop the leading 壹: 15 is 拾伍圆整, but 110 keeps
        // 壹拾. Rounding to two places comes first, so 99.999 becomes 壹佰圆整 and -0.001 becomes zero
        // and loses its 负.
        const std::pair<const char*, const char*> rows[] = {
            {"0", "整"},
            {"0.00", "整"},
            {"0.05", "零角伍分"},
            {"0.5", "伍角零分"},
            {"1", "壹圆整"},
            {"1.01", "壹圆零角壹分"},
            {"10", "拾圆整"},
            {"10.10", "拾圆壹角零分"},
            {"15", "拾伍圆整"},
            {"19.99", "拾玖圆玖角玖分"},
            {"20", "贰拾圆整"},
            {"101", "壹佰零壹圆整"},
            {"110", "壹佰壹拾圆整"},
            {"1005.3", "壹仟零伍圆叁角零分"},
            {"10010", "壹萬零壹拾圆整"},
            {"100000", "壹拾萬圆整"},
            {"100010000", "壹億零壹萬圆整"},
            {"120.456", "壹佰贰拾圆肆角陆分"},
            {"1234567890.12", "壹拾贰億叁仟肆佰伍拾陆萬柒仟捌佰玖拾圆壹角贰分"},
            {"12.05", "拾贰圆零角伍分"},
            {"99.999", "壹佰圆整"},
            {"1.005", "壹圆零角壹分"},  // the written half, not the binary neighbour
            // A zero group of ten thousands writes no 萬 after 億.
            {"100000000", "壹億圆整"},
            {"100000001", "壹億零壹圆整"},
            {"300000000.5", "叁億圆伍角零分"},
            {"1000000000000", "壹萬億圆整"},
            {"123456789.12", "壹億贰仟叁佰肆拾伍萬陆仟柒佰捌拾玖圆壹角贰分"},
            {"9999999999999999", "玖仟玖佰玖拾玖萬玖仟玖佰玖拾玖億玖仟玖佰玖拾玖萬玖仟玖佰玖拾玖圆整"},
            // Negative amounts: 负 and the words of the absolute value.
            {"-123.45", "负壹佰贰拾叁圆肆角伍分"},
            {"-15", "负拾伍圆整"},
            {"-0.001", "整"},
            {" 1,234.50 ", "壹仟贰佰叁拾肆圆伍角零分"},
        };
        // The amount text doubles as the row name, so a failure names the amount that broke.
        for (const auto& [a, w] : rows) QTest::newRow(a) << QString::fromUtf8(a) << QString::fromUtf8(w);
    }
    void capitalMoney()
    {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        testsupport::ProgramFolder pf;
        QCOMPARE(CnvrtJeToChsCapital(amount), words);
        // An amount that can be converted, zero included, shows no message.
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }

    void capitalMoneyTooLarge_data()
    {
        QTest::addColumn<QString>("amount");
        // The first whole amount refused. Sixteen nines, one less, is still converted in the table
        // above.
        QTest::newRow("10^16") << QStringLiteral("10000000000000000");
        // The limit applies to the absolute value, so a minus sign does not let a longer number
        // through.
        QTest::newRow("negative 17 digits") << QStringLiteral("-12345678901234567.5");
        // The size must be judged after rounding: the whole part has 16 digits as written, but
        // .995 rounds up and carries it to 10^16.
        QTest::newRow("rounds into a 17th digit") << QStringLiteral("9999999999999999.995");
    }
    void capitalMoneyTooLarge()
    {
        QFETCH(QString, amount);
        testsupport::ProgramFolder pf;
        // QString() compares equal to an empty text, so this accepts either a null or an empty
        // result.
        QCOMPARE(CnvrtJeToChsCapital(amount), QString());
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        const MsgBoxRecord r = MsgBoxResponder::Last();
        QCOMPARE(r.text, QStringLiteral("数目太大，无法换算！请输入一亿亿以下的数字"));
        QCOMPARE(r.title, QStringLiteral("错误提示"));
        QCOMPARE(r.icon, int(vb::vbInformation));
        QCOMPARE(r.buttons, int(vb::vbOKOnly));
    }

    void pinyin_data()
    {
        // The two flags decide whether ASCII letters and digits are kept. Chinese characters give
        // their initial whatever the flags say.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("letters");
        QTest::addColumn<bool>("digits");
        QTest::addColumn<QString>("code");
        // Kept letters retain their case: "ml" stays small beside the capital initials.
        QTest::newRow("both flags") << QStringLiteral("可口可乐500ml") << true << true << QStringLiteral("KKKL500ml");
        QTest::newRow("no flags") << QStringLiteral("可口可乐500ml") << false << false << QStringLiteral("KKKL");
        QTest::newRow("letters only") << QStringLiteral("可口可乐500ml") << true << false << QStringLiteral("KKKLml");
        QTest::newRow("pen A4") << QStringLiteral("钢笔A4") << true << true << QStringLiteral("GBA4");
        QTest::newRow("level 1") << QStringLiteral("中文大写") << false << false << QStringLiteral("ZWDX");
        // Level 2, the GBK extensions and characters beyond GBK take the initial of
        // their reading: 鑫 xin, 亍 chu, 镕 rong, 頫 fu, 喆 zhe, 㐀 qiu (beyond GBK).
        QTest::newRow("outside level 1") << QStringLiteral("鑫亍镕頫喆㐀") << false << false << QStringLiteral("XCRFZQ");
        // The hyphen, the blank and the full-width brackets vanish even with both flags set, while
        // Abc and 99 stay in place between the initials.
        QTest::newRow("mixed") << QStringLiteral("鑫源Abc-99号 （特价）") << true << true << QStringLiteral("XYAbc99HTJ");
        // Symbols, full-width letters and digits, spaces and punctuation add nothing.
        QTest::newRow("symbols") << QStringLiteral("，。Ａ１★ !#") << true << true << QString();
        QTest::newRow("level 1 edges") << QStringLiteral("啊芭擦匝座") << false << false << QStringLiteral("ABCZZ");
        // Every boundary of the level 1 table: the first character of each initial,
        // and the character just before it, which still takes the initial before.
        QTest::newRow("first of each initial") << QStringLiteral("啊芭擦搭蛾发噶哈击喀垃妈拿哦啪期然撒塌挖昔压匝") << false
                                               << false << QStringLiteral("ABCDEFGHJKLMNOPQRSTWXYZ");
        // 澳 stands just before 芭 and must still give A; a boundary one place too early would give
        // B. This row has 22 characters against 23 above, because no initial follows Z.
        QTest::newRow("last before each initial") << QStringLiteral("澳怖错堕贰咐过祸骏阔络穆诺沤瀑群弱所唾误迅孕") << false
                                                  << false << QStringLiteral("ABCDEFGHJKLMNOPQRSTWXY");
        QTest::newRow("empty") << QString() << true << true << QString();
    }
    void pinyin()
    {
        QFETCH(QString, text);
        QFETCH(bool, letters);
        QFETCH(bool, digits);
        QFETCH(QString, code);
        QCOMPARE(GetPYCode(text, letters, digits), code);
    }

    void dateTexts()
    {
        // Month, day, hour, minute and second are all single digits here, so each one proves its
        // zero padding.
        const QDateTime d(QDate(2008, 3, 5), QTime(7, 8, 9));
        QCOMPARE(GetChsDateTimeString(d), QStringLiteral("2008年03月05日07时08分09秒"));
        QCOMPARE(GetChsDateTimeString(QDateTime(QDate(2008, 3, 5), QTime(0, 0))),
                 QStringLiteral("2008年03月05日00时00分00秒"));
        QCOMPARE(GetDateTimeStamp(QDateTime(QDate(2008, 3, 5), QTime(0, 0))), QStringLiteral("20080305000000"));
        QCOMPARE(GetDateTimeStamp(QDateTime(QDate(2009, 12, 31), QTime(23, 59, 58))), QStringLiteral("20091231235958"));
        // The order of these two calls matters: the earlier reading is the lower bound. Stamps
        // have a fixed width with the largest unit first, so comparing them as text compares them
        // in time, and >= allows both to fall in the same second.
        const QString before = GetDateTimeStamp(ShopNow());
        const QString now = GetNowStamp();
        QCOMPARE(now.size(), 14);
        QVERIFY(now >= before);
    }
};

TVRN_TEST_MAIN(TestChinese)
#include "tst_chinese.moc"
