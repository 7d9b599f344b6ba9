#include "testsupport.h"
#include "shell/reportcatalogue.h"
#include <QSet>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

// Forms register themselves by name when their library is loaded; a form that the
// program only reaches by name is in the program only if the executable really
// loads it.  The executable lists what it has registered, and every form of the
// list of forms reached by name, and every report of the report tree, must be among
// them.  The default print templates of the reports are registered the same way, and
// the build's folder maker writes only those it has loaded: the program folder the
// build makes must hold them all.
class TestRegisteredForms : public QObject {
    Q_OBJECT
    QStringList m_registered;

    static QStringList expectedNames()
    {
        QFile f(QStringLiteral(TVRN_FORMS_REACHED_BY_NAME));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
        QStringList names;
        for (const QByteArray& raw : f.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (!line.isEmpty() && !line.startsWith(u'#')) names << line;
        }
        return names;
    }

private slots:
    void initTestCase()
    {
        QProcess tvrn;
        tvrn.start(QStringLiteral(TVRN_EXECUTABLE), {QStringLiteral("--list-forms")});
        QVERIFY2(tvrn.waitForFinished(-1), qPrintable(tvrn.errorString()));
        QCOMPARE(tvrn.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tvrn.exitCode(), 0);
        // Nothing of the program may have started: no window, no message, no store.
        QCOMPARE(tvrn.readAllStandardError(), QByteArray());
        for (const QByteArray& raw : tvrn.readAllStandardOutput().split('\n'))
            if (!raw.trimmed().isEmpty()) m_registered << QString::fromUtf8(raw.trimmed());
        QVERIFY(!m_registered.isEmpty());
    }

    void formIsRegistered_data()
    {
        QTest::addColumn<QString>("form");
        const QStringList names = expectedNames();
        QVERIFY2(!names.isEmpty(), "the list of forms reached by name is missing or empty");
        for (const QString& name : names) QTest::newRow(qPrintable(name)) << name;
    }
    void formIsRegistered()
    {
        QFETCH(QString, form);
        QVERIFY2(m_registered.contains(form, Qt::CaseInsensitive),
                 qPrintable(form + QStringLiteral(" is not registered in the TVRN executable")));
    }

    // The reports of the report tree are reached by name too; the tree takes them from
    // the report rows, so they are not written into the list again.
    void reportTreeFormIsRegistered_data()
    {
        QTest::addColumn<QString>("form");
        QSet<QString> seen;
        for (const RptCatalogueRow& r : RptCatalogue()) {
            if (r.folder || seen.contains(r.formName.toLower())) continue;
            seen.insert(r.formName.toLower());
            QTest::newRow(qPrintable(r.formName)) << r.formName;
        }
        QVERIFY2(!seen.isEmpty(), "the report tree has no reports");
    }
    void reportTreeFormIsRegistered() { formIsRegistered(); }

    // Beside the executable: a default template for every report and document kind
    // that the program prints, as this process (which has every layer) knows them.
    void programFolderHasEveryDefaultTemplate()
    {
        const QString folder = QFileInfo(QStringLiteral(TVRN_EXECUTABLE)).absolutePath();
        const QStringList missing = testsupport::MissingDefaultTemplates(folder);
        QVERIFY2(missing.isEmpty(), qPrintable(QString::number(missing.size()) + QStringLiteral(" missing in ") + folder +
                                               QStringLiteral(", first: ") + missing.value(0)));
    }
};

TVRN_TEST_MAIN(TestRegisteredForms)
#include "tst_registeredforms.moc"
