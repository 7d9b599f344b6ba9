#include "testsupport.h"
#include "platform/formregistry.h"
#include "platform/registryfaults.h"
#include <QLabel>

// The form registry keeps one factory a name: a second of the same name, letter case
// aside, is refused and noted with both places; a test's stand-in replaces on purpose.
class TestFormRegistry : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        formregistry::Unregister(QStringLiteral("frmtest_Twice"));
        registryfaults::ForgetClashes();
    }

    void secondOfANameRefused_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("caseOnly");
        QTest::newRow("the same name") << "frmtest_Twice" << false;
        QTest::newRow("the name in other letters") << "FRMTEST_twice" << true;
    }
    void secondOfANameRefused()
    {
        QFETCH(QString, second);
        QFETCH(bool, caseOnly);
        const QStringList before = registryfaults::Faults();
        QVERIFY(formregistry::Register(QStringLiteral("frmtest_Twice"), [] { return new QWidget; }, "src/a/first.cpp:10"));
        QVERIFY(formregistry::Register(second, [] { return new QLabel; }, "src/b/second.cpp:20"));
        // The first stays.
        std::unique_ptr<QWidget> w(formregistry::Create(QStringLiteral("frmtest_twice")));
        QVERIFY2(w && !qobject_cast<QLabel*>(w.get()), "the second factory of the name replaced the first");
        QCOMPARE(w->objectName(), QStringLiteral("frmtest_Twice"));
        const QStringList faults = registryfaults::Faults();
        QCOMPARE(faults.size(), before.size() + 1);
        const QString f = faults.last();
        for (const QString& part : {QStringLiteral("forms by name (formregistry)"), "\"" + second + "\" at src/b/second.cpp:20",
                                    QStringLiteral("\"frmtest_Twice\" at src/a/first.cpp:10")})
            QVERIFY2(f.contains(part), qPrintable(f));
        QCOMPARE(f.contains(QStringLiteral("without regard to case")), caseOnly);
    }

    void standInReplaces()
    {
        const QStringList before = registryfaults::Faults();
        QVERIFY(formregistry::Register(QStringLiteral("frmtest_Twice"), [] { return new QWidget; }, TVRN_HERE));
        QVERIFY(formregistry::Replace(QStringLiteral("frmtest_Twice"), [] { return new QLabel; }));
        std::unique_ptr<QWidget> w(formregistry::Create(QStringLiteral("frmtest_Twice")));
        QVERIFY(qobject_cast<QLabel*>(w.get()));
        QCOMPARE(registryfaults::Faults(), before);
    }

    void placeFromTheTreeTop()
    {
        QCOMPARE(registryfaults::Place("/work/x/src/reports/goodssum/goodssumforms.cpp", 286),
                 QStringLiteral("src/reports/goodssum/goodssumforms.cpp:286"));
        QCOMPARE(registryfaults::Place("tests/platform/tst_formregistry.cpp", 7), QStringLiteral("tests/platform/tst_formregistry.cpp:7"));
    }
};

TVRN_TEST_MAIN(TestFormRegistry)
#include "tst_formregistry.moc"
