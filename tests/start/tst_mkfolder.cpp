#include "testsupport.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

// The build's folder maker (run after every link of TVRN) loads every layer, as the
// program does, and so meets a second row of a name before anyone starts the program:
// it stops the build with the messages the program would give, naming the row's file
// and line, and leaves the program folder as it was.  It prepares every report row's
// statements on the tables of a new main database, so a row reading a column its kind
// lacks stops the build too.  Its copy with planted registrations
// (tests/start/planted/registryclash.cpp) and planted report rows
// (tests/start/planted/reportslips.cpp) shows it; the real one, on the program's own
// rows, fills the folder and says nothing.
class TestMkFolder : public QObject {
    Q_OBJECT

    struct Run {
        int exitCode = -1;
        QString err;
    };
    static Run run(const QString& program, const QString& folder)
    {
        QProcess p;
        p.start(program, {folder});
        if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit) return {};
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
    }
    // The lines of the planted file that register a form, as "file:line" from the
    // tree's top.
    static QStringList plantedPlaces()
    {
        QFile f(QStringLiteral(TVRN_PLANTED_SOURCE));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
        QStringList places;
        const QList<QByteArray> lines = f.readAll().split('\n');
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains("= TVRN_REGISTER_FORM("))
                places << QStringLiteral("tests/start/planted/registryclash.cpp:%1").arg(i + 1);
        return places;
    }

    // The lines of the planted report rows' file that end in "// planted slip", as
    // "file:line" from the tree's top.
    static QStringList plantedReportPlaces()
    {
        QFile f(QStringLiteral(TVRN_PLANTED_REPORTS));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
        QStringList places;
        const QList<QByteArray> lines = f.readAll().split('\n');
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].trimmed().endsWith("// planted slip"))
                places << QStringLiteral("tests/start/planted/reportslips.cpp:%1").arg(i + 1);
        return places;
    }

private slots:
    void programRowsFillTheFolder()
    {
        QTemporaryDir dir;
        const Run r = run(QStringLiteral(TVRN_MKFOLDER), dir.path());
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        QVERIFY(QFile::exists(dir.path() + QStringLiteral("/SYS/DataTmp.mdb")));
        QCOMPARE(testsupport::MissingDefaultTemplates(dir.path()), QStringList());
    }

    void secondRowOfANameStopsTheBuild()
    {
        QTemporaryDir dir;
        const Run r = run(QStringLiteral(TVRN_MKFOLDER_PLANTED), dir.path());
        QCOMPARE(r.exitCode, 70);
        const QStringList places = plantedPlaces();
        QCOMPARE(places.size(), 2);
        const QStringList lines = r.err.split(u'\n', Qt::SkipEmptyParts);
        // Each planted row on a line of its own, with the name and the first entry's place.
        const struct {
            const char* name;
            const char* first;
        } expected[] = {{"frmsys_About", "src/shell/frmsys_About.cpp:"}, {"FRMXT_main", "src/shell/frmxt_Main.cpp:"}};
        for (int i = 0; i < 2; ++i) {
            const QStringList hit = lines.filter(places[i]);
            QVERIFY2(hit.size() == 1, qPrintable(places[i] + QStringLiteral(" not named once in:\n") + r.err));
            QVERIFY2(hit[0].startsWith(QStringLiteral("tvrn_mkfolder: ")), qPrintable(hit[0]));
            QVERIFY2(hit[0].contains(QLatin1String(expected[i].name)), qPrintable(hit[0]));
            QVERIFY2(hit[0].contains(QLatin1String(expected[i].first)), qPrintable(hit[0]));
        }
        QVERIFY2(r.err.contains(QStringLiteral("not prepared")), qPrintable(r.err));
        // Nothing was written: no half folder for a later build to take as made.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // A report row whose statement reads a column its kind lacks, a leaf in a context
    // its row does not take, a cost column shown on a row of a kind without cost, a
    // sort entry by another table's column, and a total without its column's right: each named once, on its own line, at the
    // slip's own line (the row's, the column's, the sort entry's), with the missing name
    // or the context and the fix that fits.
    void reportSlipsStopTheBuild()
    {
        QTemporaryDir dir;
        const Run r = run(QStringLiteral(TVRN_MKFOLDER_PLANTED), dir.path());
        QCOMPARE(r.exitCode, 70);
        const QStringList places = plantedReportPlaces();
        QCOMPARE(places.size(), 5);
        const QStringList lines = r.err.split(u'\n', Qt::SkipEmptyParts);
        const QStringList expected[] = {
            {"\"frmtj_Lsthd_ZdsdZdspAckHz\"", "no such column: LsthdMxCb", "costPriceColumn"},
            {"\"frmtj_Cgjhd_ZdsdZdspLlywlsCb\"", "\"CgjhdMxCb\"", "not in its result", "KeepsCost()", "take it out"},
            {"\"frmtj_Cgthd_ZdsdZdspLlywlsKh\"", "sort entry \"客户名称\"", "\"KhName\"", "the row's result does not have",
             "name one of them"},
            {"\"frmtj_Pfxsd_ZdsdZdspLlywlsLr\"", "its total \"利润合计\"", "behind the right \"(none)\"", "\"SpCbj_Gl\"",
             "give it its column's right"},
            {"\"frmtj_Sphz_Pfxsd_Zdkh\"", "enmTjZdxx_Zdkh", "takes no chosen record", "RptTreePlaces"}};
        for (int i = 0; i < 5; ++i) {
            // The place, not a longer line number that begins with it.
            const QRegularExpression at(QRegularExpression::escape(places[i]) + QStringLiteral("(?!\\d)"));
            const QStringList hit = lines.filter(at);
            QVERIFY2(hit.size() == 1, qPrintable(places[i] + QStringLiteral(" not named once in:\n") + r.err));
            QVERIFY2(hit[0].startsWith(QStringLiteral("tvrn_mkfolder: report row ")), qPrintable(hit[0]));
            for (const QString& part : expected[i]) QVERIFY2(hit[0].contains(part), qPrintable(part + QStringLiteral(" not in: ") + hit[0]));
            // No fix that does not fit: the tables are not what a row's slip mends.
            QVERIFY2(!hit[0].contains(QStringLiteral("add it to its table")), qPrintable(hit[0]));
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
};

TVRN_TEST_MAIN(TestMkFolder)
#include "tst_mkfolder.moc"
