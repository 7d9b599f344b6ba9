#include "testsupport.h"
#include "records/password.h"

// The protected form of operator passwords.
class TestPassword : public QObject {
    Q_OBJECT
private slots:
    void hashIsSaltedAndCaseFree()
    {
        const QString a = HashCzyPassword("Abc 1");
        const QString b = HashCzyPassword("Abc 1");
        QVERIFY(IsCzyPasswordHash(a));
        QVERIFY(a != b);  // a fresh salt every time
        // The stored form never carries the typed text; the salt and hash are base64,
        // which can by chance hold any three capitals, but never a space.
        QVERIFY(!a.contains("ABC 1") && !a.contains("Abc 1"));
        for (const QString& typed : {QString("Abc 1"), QString("ABC 1"), QString("abc 1"), QString("  abc 1 ")}) {
            QVERIFY2(VerifyCzyPassword(typed, a), qPrintable(typed));
            QVERIFY(VerifyCzyPassword(typed, b));
        }
        for (const QString& typed : {QString("Abc1"), QString("Abc 2"), QString()}) QVERIFY(!VerifyCzyPassword(typed, a));

        const QString empty = HashCzyPassword(QString());
        QVERIFY(IsCzyPasswordHash(empty));
        QVERIFY(VerifyCzyPassword("", empty));
        QVERIFY(!VerifyCzyPassword("x", empty));
        QVERIFY(VerifyCzyPassword("密码", HashCzyPassword("密码")));
    }

    // A value of an older database that is not in the protected form still lets its
    // operator in, letter case aside.
    void plainValuesOfOlderDatabases()
    {
        QVERIFY(!IsCzyPasswordHash("secret"));
        QVERIFY(!IsCzyPasswordHash(""));
        QVERIFY(VerifyCzyPassword("SECRET", "secret"));
        QVERIFY(VerifyCzyPassword("Secret", "SECRET"));
        QVERIFY(!VerifyCzyPassword("secrets", "secret"));
        QVERIFY(VerifyCzyPassword("", ""));
        QVERIFY(!VerifyCzyPassword("a", ""));
    }
};

TVRN_TEST_MAIN(TestPassword)
#include "tst_password.moc"
