// The PDU text and the number rules as pure functions: the worked example to the byte,
// the numbers, the user data lengths and the UCS2 units.
#include "sms/modem/pdu.h"
#include "testsupport.h"

namespace {
// Passed to CheckTelphone as the name of the number being checked; the refusal texts expected in
// numbers_data open with it, so changing it means changing those rows too.
const QString kLabel = QStringLiteral("接收短信的手机/市话通");
// The centre's number goes through the same check as a recipient's, so 13800000000 gains its 86
// and comes out as 683108000000F0 in the PDU.
PhoneAddress centre()
{
    PhoneAddress a;
    QString err;
    CheckTelphone(QStringLiteral("13800000000"), QStringLiteral("发送短信服务中心"), err, &a);
    return a;
}
} // namespace

// Each case follows the sending path: CheckTelphone turns a typed number into a PhoneAddress, and
// BuildSubmitPdu packs two of those and the text into a SubmitPdu. Lengths and offsets into the
// PDU strings count hex characters, two to an octet.
class TestPdu : public QObject {
    Q_OBJECT
private slots:
    void workedExample()
    {
        PhoneAddress to;
        QString err;
        QCOMPARE(CheckTelphone(QStringLiteral("13912345678"), kLabel, err, &to), QStringLiteral("8613912345678"));
        QVERIFY(err.isEmpty());
        SubmitPdu p;
        QVERIFY(BuildSubmitPdu(centre(), to, QStringLiteral("你好"), p));
        // 08 counts the octets after it: the type 91 and seven of swapped digits.
        QCOMPARE(p.smsc, QStringLiteral("0891683108000000F0"));
        // In order: 11, reference 00, 0D digits of type 91, the swapped number, protocol 00,
        // coding 08 (UCS2), validity 00, length 04, then the two characters.
        QCOMPARE(p.tpdu, QStringLiteral("11000D91683119325476F8000800044F60597D"));
        // Counts the TPDU alone, without the centre's part: 38 hex characters make 19 octets.
        QCOMPARE(p.tpduOctets, 19);
        QCOMPARE(p.Text(), QStringLiteral("0891683108000000F011000D91683119325476F8000800044F60597D"));
        // The validity octet is a parameter; the default is five minutes ("00").
        QVERIFY(BuildSubmitPdu(centre(), to, QStringLiteral("你好"), p, QStringLiteral("A7")));
        QCOMPARE(p.tpdu, QStringLiteral("11000D91683119325476F80008A7044F60597D"));
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("digits");   // empty: refused
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("field");    // TP-DA length + type + address, or the refusal text
        // 0D is the count of digits (13), not of octets; the odd last digit is paired with a
        // filler F, giving F8.
        QTest::newRow("mobile 139") << "13912345678" << "8613912345678" << "91" << "0D91683119325476F8";
        QTest::newRow("mobile 159") << "15912345678" << "8615912345678" << "91" << "0D91685119325476F8";
        QTest::newRow("mobile 199") << "19912345678" << "8619912345678" << "91" << "0D91689119325476F8";
        QTest::newRow("local") << "0755123456" << "0755123456" << "81" << "0A817055214365";
        QTest::newRow("seven digits") << "1234567" << "1234567" << "81" << "0781214365F7";
        QTest::newRow("12 start is no mobile") << "12345678901" << "12345678901" << "81" << "0B812143658709F1";
        QTest::newRow("plus") << "+8613912345678" << "8613912345678" << "91" << "0D91683119325476F8";
        QTest::newRow("86 before a mobile") << "8613912345678" << "8613912345678" << "91" << "0D91683119325476F8";
        // The leading 139 already makes it a mobile, so ten digits are refused here although the
        // ten-digit local number above passes.
        QTest::newRow("mobile of ten")
            << "1391234567" << "" << "" << "接收短信的手机/市话通(当前为手机)号码[1391234567]必须由11位数字组成.";
        QTest::newRow("mobile of twelve")
            << "158123456789" << "" << "" << "接收短信的手机/市话通(当前为手机)号码[158123456789]必须由11位数字组成.";
        QTest::newRow("short") << "12345" << "" << "" << "接收短信的手机/市话通号码长度必须大于或等于7。";
        QTest::newRow("six") << "075512" << "" << "" << "接收短信的手机/市话通号码长度必须大于或等于7。";
        QTest::newRow("letters") << "0755-123456" << "" << ""
                                 << "接收短信的手机/市话通号码[0755-123456]必须由11或12位数字组成.";
        QTest::newRow("plus letters") << "+86139ABC45678" << "" << ""
                                      << "接收短信的手机/市话通号码[+86139ABC45678]必须由11或12位数字组成.";
    }
    void numbers()
    {
        QFETCH(QString, number);
        QFETCH(QString, digits);
        QFETCH(QString, type);
        QFETCH(QString, field);
        // Starts non-empty so that an accepted number is seen to clear an earlier refusal.
        QString err = QStringLiteral("old");
        PhoneAddress a;
        QCOMPARE(CheckTelphone(number, kLabel, err, &a), digits);
        if (digits.isEmpty()) {
            QCOMPARE(err, field);
            QVERIFY(a.digits.isEmpty());
            return;
        }
        QVERIFY(err.isEmpty());
        QCOMPARE(a.type, type);
        SubmitPdu p;
        QVERIFY(BuildSubmitPdu(centre(), a, QStringLiteral("A"), p));
        // Skips the first two octets (1100), so the comparison starts at the address length.
        QCOMPARE(p.tpdu.mid(4, field.size()), field);
    }

    void userDataLength_data()
    {
        QTest::addColumn<int>("chars");
        QTest::addColumn<QString>("udl");
        QTest::newRow("1") << 1 << "02";
        QTest::newRow("7") << 7 << "0E";
        QTest::newRow("8") << 8 << "10";
        QTest::newRow("70") << 70 << "8C";
    }
    void userDataLength()
    {
        QFETCH(int, chars);
        QFETCH(QString, udl);
        PhoneAddress to{QStringLiteral("8613912345678"), pdu::kInternational};
        SubmitPdu p;
        QVERIFY(BuildSubmitPdu(centre(), to, QString(chars, QChar(0x77ED)), p));
        // Fourteen octets precede the length with a 13-digit number: four up to the type, seven of
        // address, then protocol, coding and validity. The length counts octets, so 70 characters
        // give 140, or 8C.
        QCOMPARE(p.tpdu.mid(28, 2), udl);
        QCOMPARE(p.tpdu.size(), 30 + 4 * chars);
        QCOMPARE(p.tpduOctets, 15 + 2 * chars);
    }

    void overSeventyRefused()
    {
        PhoneAddress to{QStringLiteral("8613912345678"), pdu::kInternational};
        SubmitPdu p;
        // A marker to show that a refused text leaves the caller's PDU as it was.
        p.tpdu = QStringLiteral("untouched");
        // Plain letters also take two octets each, so 71 of them exceed the 140 available.
        QVERIFY(!BuildSubmitPdu(centre(), to, QString(71, u'a'), p));
        QCOMPARE(p.tpdu, QStringLiteral("untouched"));
    }

    void ucs2_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hex");
        QTest::newRow("A") << "A" << "0041";
        QTest::newRow("e acute") << QStringLiteral("é") << "00E9";
        QTest::newRow("Yo") << QStringLiteral("Ё") << "0401";
        // The top bit is set here, which a signed 16-bit conversion would get wrong.
        QTest::newRow("yao") << QStringLiteral("耀") << "8000";
        QTest::newRow("nihao") << QStringLiteral("你好") << "4F60597D";
        QTest::newRow("mixed") << QStringLiteral("欠款1元!") << "6B206B3E003151430021";
        QTest::newRow("empty") << "" << "";
    }
    void ucs2()
    {
        QFETCH(QString, text);
        QFETCH(QString, hex);
        QCOMPARE(EncodeUcs2(text), hex);
    }

    void helpers()
    {
        QCOMPARE(HexPad(0x0D, 2), QStringLiteral("0D"));
        QCOMPARE(HexPad(0x8C, 2), QStringLiteral("8C"));
        QCOMPARE(HexPad(0x123, 2), QStringLiteral("123"));  // not cut
        // Thirteen digits: the last, 8, has no partner and becomes F8; an even count, as below,
        // gets no filler.
        QCOMPARE(SwapSemiOctets(QStringLiteral("8613912345678")), QStringLiteral("683119325476F8"));
        QCOMPARE(SwapSemiOctets(QStringLiteral("1234")), QStringLiteral("2143"));
        QCOMPARE(SwapSemiOctets(QString()), QString());
    }
};

TVRN_TEST_MAIN(TestPdu)
#include "tst_pdu.moc"
