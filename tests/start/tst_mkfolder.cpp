#include "testsupport.h"
#include "platform/recordset.h"
#include "printing/deftemplates.h"
#include "printing/layout/layout.h"
#include <QCryptographicHash>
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
    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    static bool writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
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

    // The build's folder is the one build/app/TVRN works in.  After a shop has used it
    // (a network entry in the database list, workstation 2, its documents, a backup, the
    // key, a template edited in the designer and another chosen as a report's default,
    // its stores made owner-only) the step of the next build leaves every one of those
    // as it was, with its mode.  It brings the program's own files up to date: the
    // template of a new main database, a default template that is missing or that an
    // older build wrote and nobody changed.
    void rebuildKeepsTheShopsFolder()
    {
        QTemporaryDir dir;
        const QString root = dir.path() + u'/';
        Run r = run(QStringLiteral(TVRN_MKFOLDER), dir.path());
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        QVERIFY(DefTemplates().size() >= 3);
        const auto templateFile = [&](size_t i) {
            const QString name = DefTemplates()[i].name;
            return QStringLiteral("Rpt/") + name + u'/' + name + QStringLiteral(".xml");
        };
        const QString edited = templateFile(0), removed = templateFile(1), older = templateFile(2);
        const QByteArray asShipped[] = {readFile(root + edited), readFile(root + removed), readFile(root + older)};

        // The shop at work.
        {
            ConnectionSettings cs;
            cs.engine = DbEngine::SQLite;
            cs.database = root + QStringLiteral("SYS/Config.sys");
            Connection c;
            c.Open(cs);
            c.Execute(QStringLiteral("update tblPara set ParaValue='2' where ParaName='PcNum'"));
            const QList<QPair<QString, QString>> rows = {{"DbId", "3"}, {"Db3_DbType", "1"}, {"Db3_DbKey", "shop"},
                                                         {"Db3_Server", "db.local"}, {"Db3_SaPassword", "sealed:0123456789abcdef"}};
            for (const auto& [name, value] : rows)
                c.Execute(QStringLiteral("insert into tblPara (ParaName, ParaValue) values (?, ?)"), {name, value});
            c.Execute(QStringLiteral("update tblPara set ParaValue='mine.xml' where ParaName=?"),
                      {DefTemplates()[0].name + QStringLiteral("_Print_DefRpt")});
            c.Close();
            cs.database = root + QStringLiteral("Data/Data.mdb");
            QVERIFY(QDir().mkpath(root + QStringLiteral("Data")));
            Connection data;
            data.Open(cs);
            data.Execute(QStringLiteral("create table TCgjhd (CgjhdId integer primary key, CgjhdNum text)"));
            data.Execute(QStringLiteral("insert into TCgjhd values (1, 'CG-0001')"));
            data.Close();
        }
        QVERIFY(writeFile(root + QStringLiteral("SYS/Key.sys"), "the shop's key"));
        QVERIFY(writeFile(root + QStringLiteral("Backup/Data_20261230.QMB10"), "a backup"));
        QVERIFY(writeFile(root + edited, asShipped[0] + "<!-- changed in the designer -->"));
        QVERIFY(QFile::remove(root + removed));
        // What an older build wrote, and listed as written.
        const QByteArray olderDefault = asShipped[2] + "<!-- an older default -->";
        QVERIFY(writeFile(root + older, olderDefault));
        const QString list = root + QStringLiteral("SYS/DefRptShipped.txt");
        QByteArray listed = readFile(list);
        const QByteArray entry = older.mid(4).toUtf8() + '\t';
        const int at = listed.indexOf(entry);
        QVERIFY2(at >= 0, listed.left(200).constData());
        listed.replace(at + entry.size(), 40, QCryptographicHash::hash(olderDefault, QCryptographicHash::Sha1).toHex());
        QVERIFY(writeFile(list, listed));
        // The template of a new database, as an older program made it.
        QVERIFY(writeFile(root + QStringLiteral("SYS/DataTmp.mdb"), "an older template"));

        const QStringList shops = {"SYS/Config.sys", "SYS/Agent.sys", "SYS/Env.sys", "SYS/Key.sys", "Data/Data.mdb",
                                   "Backup/Data_20261230.QMB10", edited};
        const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
        const QFile::Permissions owner = ownerOnly | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
        QHash<QString, QByteArray> before;
        for (const QString& f : shops) {
            QVERIFY2(QFile::setPermissions(root + f, ownerOnly), qPrintable(f));
            before.insert(f, readFile(root + f));
        }

        r = run(QStringLiteral(TVRN_MKFOLDER), dir.path());
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        for (const QString& f : shops) {
            QVERIFY2(readFile(root + f) == before.value(f), qPrintable(f + QStringLiteral(" was rewritten")));
            QCOMPARE(QFile::permissions(root + f) & ~owner, QFile::Permissions());
        }
        QCOMPARE(readFile(root + removed), asShipped[1]);
        QCOMPARE(readFile(root + older), asShipped[2]);
        QVERIFY(readFile(root + QStringLiteral("SYS/DataTmp.mdb")).startsWith("SQLite format 3"));
        // Every default template is there with its key, but the one the shop chose anew.
        QCOMPARE(testsupport::MissingDefaultTemplates(dir.path()),
                 QStringList{DefTemplates()[0].name + QStringLiteral(": default key names “mine.xml”")});
    }

    // A folder made before the build kept SYS/DefRptShipped.txt holds what some earlier
    // build wrote, or what the shop changed since.  The step takes a template that holds
    // a default an earlier build wrote (tests/start/shipped/: files from folders the
    // builds of the history wrote, one from before 30 December with its attributes in a
    // hash's order) as the program's and writes today's default; it keeps one the shop
    // edited in the designer, from such a default too, and lists only what it wrote.
    void folderBeforeTheListTakesNewDefaults()
    {
        QTemporaryDir dir;
        const QString root = dir.path() + u'/';
        Run r = run(QStringLiteral(TVRN_MKFOLDER), dir.path());
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        QVERIFY(QFile::remove(root + QStringLiteral("SYS/DefRptShipped.txt")));
        const QDir shipped(QStringLiteral(TVRN_SHIPPED_TEMPLATES));
        const QStringList olds = shipped.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
        QVERIFY2(olds.size() >= 3, qPrintable(shipped.path()));
        QHash<QString, QByteArray> today;  // the file under Rpt/ -> today's default
        QStringList renewed;
        for (const QString& old : olds) {
            const QString name = old.section(u'.', 0, 0);
            const QString file = name + u'/' + name + QStringLiteral(".xml");
            today.insert(file, readFile(root + QStringLiteral("Rpt/") + file));
            const QByteArray bytes = readFile(shipped.filePath(old));
            QVERIFY2(bytes != today.value(file), qPrintable(old + QStringLiteral(" is today's default: no older one")));
            QVERIFY(writeFile(root + QStringLiteral("Rpt/") + file, bytes));
            renewed << file;
        }
        // The last one the shop edited: its title changed in the designer.
        const QString edited = renewed.takeLast();
        layout::Report report;
        QVERIFY(layout::LoadLayout(root + QStringLiteral("Rpt/") + edited, report));
        QVERIFY(!report.sections.empty() && report.sections.front().controls.size() > 1);
        report.sections.front().controls[1].text += QStringLiteral("（本店）");
        QVERIFY(layout::SaveLayout(root + QStringLiteral("Rpt/") + edited, report));
        const QByteArray shops = readFile(root + QStringLiteral("Rpt/") + edited);

        r = run(QStringLiteral(TVRN_MKFOLDER), dir.path());
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        const QByteArray listed = readFile(root + QStringLiteral("SYS/DefRptShipped.txt"));
        for (const QString& file : renewed) {
            QVERIFY2(readFile(root + QStringLiteral("Rpt/") + file) == today.value(file),
                     qPrintable(file + QStringLiteral(": an earlier default was kept as the shop's")));
            QVERIFY2(listed.contains(file.toUtf8() + '\t' + QCryptographicHash::hash(today.value(file), QCryptographicHash::Sha1).toHex()),
                     qPrintable(file));
        }
        QCOMPARE(readFile(root + QStringLiteral("Rpt/") + edited), shops);
        QVERIFY2(!listed.contains(edited.toUtf8() + '\t'), qPrintable(edited));
    }

    // The content digest that tells an earlier default: one for a template whatever
    // order its elements list their attributes in; another for a changed value, text
    // or comment; none for bytes that are no XML.
    void contentDigestSeesAllButAttributeOrder_data()
    {
        QTest::addColumn<QByteArray>("other");
        QTest::addColumn<bool>("same");
        const QByteArray base = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Layout version=\"1\">\n <Control kind=\"Label\" left=\"0\">\n  "
                                "<Text>单号:</Text>\n </Control>\n</Layout>\n";
        QTest::newRow("the same bytes") << base << true;
        QByteArray reordered = base;
        reordered.replace("kind=\"Label\" left=\"0\"", "left=\"0\" kind=\"Label\"");
        QTest::newRow("attributes in another order") << reordered << true;
        QByteArray indented = base;
        indented.replace("\n  <Text>", "\n      <Text>");
        QTest::newRow("another indentation") << indented << true;
        QByteArray value = base;
        value.replace("left=\"0\"", "left=\"10\"");
        QTest::newRow("a value changed") << value << false;
        QByteArray text = base;
        text.replace("单号:", "单号：");
        QTest::newRow("a text changed") << text << false;
        QTest::newRow("a comment added") << base + "<!-- the shop's -->\n" << false;
        QByteArray moved = base;
        moved.replace("<Text>单号:</Text>", "").replace("</Control>", "</Control><Text>单号:</Text>");
        QTest::newRow("a text moved") << moved << false;
    }
    void contentDigestSeesAllButAttributeOrder()
    {
        QFETCH(QByteArray, other);
        QFETCH(bool, same);
        const QByteArray base = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Layout version=\"1\">\n <Control kind=\"Label\" left=\"0\">\n  "
                                "<Text>单号:</Text>\n </Control>\n</Layout>\n";
        const QByteArray a = DefTemplateContentDigest(base), b = DefTemplateContentDigest(other);
        QCOMPARE(a.size(), 40);
        QCOMPARE(b.size(), 40);
        QCOMPARE(a == b, same);
        QCOMPARE(DefTemplateContentDigest(base.left(base.size() - 12)), QByteArray());
        QCOMPARE(DefTemplateContentDigest("not a template"), QByteArray());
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
    // sort entry by another table's column, a total without its column's right and a column without its total's: each named once, on its own line, at the
    // slip's own line (the row's, the column's, the sort entry's), with the missing name
    // or the context and the fix that fits.
    void reportSlipsStopTheBuild()
    {
        QTemporaryDir dir;
        const Run r = run(QStringLiteral(TVRN_MKFOLDER_PLANTED), dir.path());
        QCOMPARE(r.exitCode, 70);
        const QStringList places = plantedReportPlaces();
        QCOMPARE(places.size(), 6);
        const QStringList lines = r.err.split(u'\n', Qt::SkipEmptyParts);
        const QStringList expected[] = {
            {"\"frmtj_Lsthd_ZdsdZdspAckHz\"", "no such column: LsthdMxCb", "costPriceColumn"},
            {"\"frmtj_Cgjhd_ZdsdZdspLlywlsCb\"", "\"CgjhdMxCb\"", "not in its result", "KeepsCost()", "take it out"},
            {"\"frmtj_Cgthd_ZdsdZdspLlywlsKh\"", "sort entry \"客户名称\"", "\"KhName\"", "the row's result does not have",
             "name one of them"},
            {"\"frmtj_Pfxsd_ZdsdZdspLlywlsLr\"", "its total \"利润合计\"", "behind the right \"(none)\"", "\"SpCbj_Gl\"",
             "give it its column's right"},
            {"\"frmtj_Pfxsd_ZdsdZdspLlywlsLrCol\"", "its total \"利润合计\"", "behind the right \"SpCbj_Gl\"",
             "stands behind \"(none)\"", "give the column (written at", "the right \"SpCbj_Gl\" its total has"},
            {"\"frmtj_Sphz_Pfxsd_Zdkh\"", "enmTjZdxx_Zdkh", "takes no chosen record", "RptTreePlaces"}};
        for (int i = 0; i < 6; ++i) {
            // The place, not a longer line number that begins with it.
            const QRegularExpression at(QRegularExpression::escape(places[i]) + QStringLiteral("(?!\\d)"));
            const QStringList hit = lines.filter(at);
            QVERIFY2(hit.size() == 1, qPrintable(places[i] + QStringLiteral(" not named once in:\n") + r.err));
            QVERIFY2(hit[0].startsWith(QStringLiteral("tvrn_mkfolder: report row ")), qPrintable(hit[0]));
            for (const QString& part : expected[i]) QVERIFY2(hit[0].contains(part), qPrintable(part + QStringLiteral(" not in: ") + hit[0]));
            // No fix that does not fit: the tables are not what a row's slip mends.
            QVERIFY2(!hit[0].contains(QStringLiteral("add it to its table")), qPrintable(hit[0]));
            // A right is never proposed off the side that has it.
            if (i == 4) QVERIFY2(!hit[0].contains(QStringLiteral("give it its column's right")), qPrintable(hit[0]));
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
};

TVRN_TEST_MAIN(TestMkFolder)
#include "tst_mkfolder.moc"
