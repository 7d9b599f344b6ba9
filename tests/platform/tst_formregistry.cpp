#include "testsupport.h"
#include "platform/formregistry.h"
#include "platform/registryfaults.h"
#include <QDialog>
#include <QLabel>

// The form registry keeps one factory a name: a second of the same name, letter case
// aside, is refused and noted with both places; a test's stand-in replaces on purpose.
// The faults of the tables are told by cause, whatever order their files register in.

namespace {
// The planted checks below find their faults only while this is set.
bool planting = false;
QStringList plantedWhile(QStringList faults) { return planting ? faults : QStringList(); }
// Registered in the order a link might put them: the later table first.
[[maybe_unused]] const bool kToolsCheck =
    registryfaults::AddCheck(registryfaults::Cause::Tools, [] { return plantedWhile({QStringLiteral("a tool row built on the kind")}); });
[[maybe_unused]] const bool kFormRowsCheck = registryfaults::AddCheck(
    registryfaults::Cause::FormRows, [] { return plantedWhile({QStringLiteral("a form row built on the kind")}); });
[[maybe_unused]] const bool kKindsCheck =
    registryfaults::AddCheck(registryfaults::Cause::Kinds, [] { return plantedWhile({QStringLiteral("the kind's own row")}); });
} // namespace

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

    // A slip in a kind's row makes the rows built on it fail their checks too: the
    // kind's own fault is told first, then a note of a table between, then the rest.
    void faultsToldByCause()
    {
        QCOMPARE(registryfaults::Faults(), QStringList());
        planting = true;
        registryfaults::Note(registryfaults::Cause::Settlements, QStringLiteral("a settlement row built on the kind"));
        const QStringList faults = registryfaults::Faults();
        const std::vector<registryfaults::Fault> byCause = registryfaults::FaultsByCause();
        planting = false;
        QCOMPARE(faults, (QStringList{QStringLiteral("the kind's own row"), QStringLiteral("a settlement row built on the kind"),
                                      QStringLiteral("a form row built on the kind"), QStringLiteral("a tool row built on the kind")}));
        QCOMPARE(int(byCause.size()), 4);
        QCOMPARE(int(byCause.front().cause), int(registryfaults::Cause::Kinds));
        QCOMPARE(int(byCause.back().cause), int(registryfaults::Cause::Tools));
    }

    // The class a factory makes is kept, and a stand-in keeps the class of the form it
    // stands in for: a table learns from it whether the form is a dialog.
    void classKept()
    {
        QVERIFY(formregistry::Register(QStringLiteral("frmtest_Twice"), [] { return new QDialog; }, TVRN_HERE));
        QVERIFY(formregistry::Class(QStringLiteral("FRMTEST_twice")));
        QVERIFY(formregistry::Class(QStringLiteral("frmtest_Twice"))->inherits(&QDialog::staticMetaObject));
        QVERIFY(formregistry::Replace(QStringLiteral("frmtest_Twice"), [] { return new QWidget; }));
        QVERIFY(formregistry::Class(QStringLiteral("frmtest_Twice"))->inherits(&QDialog::staticMetaObject));
        QCOMPARE(formregistry::Class(QStringLiteral("frmtest_Never")), nullptr);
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
