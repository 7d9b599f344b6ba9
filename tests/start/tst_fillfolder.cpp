#include "testsupport.h"
#include "smalldisk.h"
#include "start/startup.h"
#include "platform/recordset.h"
#include "records/tabledef.h"
#include "records/progfolder.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "printing/deftemplates.h"
#include "printing/printform/frmyw_Bill_Print.h"
#include <QDir>
#include <QFile>
#include <sys/stat.h>

// A program folder apart from the executable is filled from the files shipped beside it.
class TestFillFolder : public QObject {
    Q_OBJECT
private slots:
    void copiesMissingFilesOnly()
    {
        QTemporaryDir exe, home;
        QDir(exe.path()).mkpath("SYS/sub");
        auto write = [](const QString& path, const QByteArray& data) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(data);
        };
        write(exe.path() + "/SYS/Config.sys", "shipped");
        write(exe.path() + "/SYS/sub/a.txt", "a");
        write(exe.path() + "/TVRN", "not copied");
        QDir(home.path()).mkpath("SYS");
        write(home.path() + "/SYS/Config.sys", "operator's own");

        // Shipped readable by all, as an installation for several users is.
        QVERIFY(QFile::setPermissions(exe.path() + "/SYS/sub/a.txt",
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(FillProgramFolder(home.path() + "/", exe.path()));
        // The user's copy is this user's alone; nothing is left beside it.
        QCOMPARE(QFile::permissions(home.path() + "/SYS/sub/a.txt") & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(QDir(home.path() + "/SYS/sub").entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"});
        QFile kept(home.path() + "/SYS/Config.sys");
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("operator's own"));
        QVERIFY(QFile::exists(home.path() + "/SYS/sub/a.txt"));
        QVERIFY(!QFile::exists(home.path() + "/TVRN"));
        // The executable's own folder is left as it is.
        QVERIFY(FillProgramFolder(exe.path() + "/", exe.path()));
    }

    // A new folder (TVRN_HOME naming one) beside a build, whose folder is used in place:
    // filled as new, as from an installation, never with what the build's folder was used
    // with (its database list with a network entry and its sealed password, its key, a
    // template changed there); the used folder stays as it was.  Beside an installation
    // the shipped folder, new by making, is copied.  A folder that has its store and
    // lacks a key never gets the other folder's.
    void newFolderStartsNew_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::newRow("beside a build") << false;
        QTest::newRow("beside an installation") << true;
    }
    void newFolderStartsNew()
    {
        QFETCH(bool, installed);
        testsupport::SqliteOnly("the configuration store is an SQLite file");
        QTemporaryDir exe, home, other;
        MakeProgramFolder(exe.path());
        WriteDefaultTemplates(exe.path());
        const QString store = exe.path() + "/SYS/Config.sys";
        const QString changed = "/Rpt/Cgjhd/Cgjhd.xml";
        QFile shippedTemplate(exe.path() + changed);
        QVERIFY(shippedTemplate.open(QIODevice::ReadOnly));
        const QByteArray asShipped = shippedTemplate.readAll();
        shippedTemplate.close();
        auto write = [](const QString& path, const QByteArray& data) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(data);
        };
        if (installed) {
            write(exe.path() + "/" + QLatin1String(kInstalledMarker), "installed\n");
        } else {
            // Used: a network entry with its sealed password, the key that sealed it, a
            // template changed in the designer.
            ConnectionSettings cs;
            cs.engine = DbEngine::SQLite;
            cs.database = store;
            Connection c;
            c.Open(cs);
            const QList<QPair<QString, QString>> rows = {{"DbId", "3"}, {"Db3_DbType", "1"}, {"Db3_Server", "db.local"},
                                                         {"Db3_SaPassword", "sealed:0123456789abcdef"}, {"LastOpNum", "王会计"}};
            for (const auto& [name, value] : rows) c.Execute("insert into tblPara (ParaName, ParaValue) values (?, ?)", {name, value});
            c.Close();
            write(exe.path() + "/SYS/Key.sys", "the build's own key");
            write(exe.path() + changed, asShipped + "<!-- changed in the designer -->");
        }
        QFile usedStore(store);
        QVERIFY(usedStore.open(QIODevice::ReadOnly));
        const QByteArray storeBefore = usedStore.readAll();
        usedStore.close();

        QString why;
        QVERIFY2(FillProgramFolder(home.path() + "/", exe.path(), &why), qPrintable(why));
        ConnectionSettings cs;
        cs.engine = DbEngine::SQLite;
        cs.database = home.path() + "/SYS/Config.sys";
        {
            Connection c;
            c.Open(cs);
            RecordsetPtr rs = c.OpenRecordset("select count(*) from tblPara where ParaName like 'Db%' or ParaName='LastOpNum'");
            rs->MoveFirst();
            QCOMPARE(rs->Fields(0).Value().toInt(), 0);
            // The default templates with their keys, as a new folder has them.
            rs = c.OpenRecordset("select ParaValue from tblPara where ParaName='Cgjhd_Print_DefRpt'");
            QCOMPARE(rs->RecordCount(), 1L);
            rs->MoveFirst();
            QCOMPARE(rs->Fields(0).Value().toString(), QStringLiteral("Cgjhd.xml"));
            c.Close();
        }
        QVERIFY(!QFile::exists(home.path() + "/SYS/Key.sys"));
        QFile t(home.path() + changed);
        QVERIFY(t.open(QIODevice::ReadOnly));
        QCOMPARE(t.readAll(), asShipped);
        for (const char* file : {"SYS/DataTmp.mdb", "SYS/Agent.sys", "SYS/Env.sys", "Doc/SzqcNote.html"})
            QVERIFY2(QFile::exists(home.path() + "/" + QLatin1String(file)), file);
        QVERIFY(!QFile::exists(home.path() + "/" + QLatin1String(kInstalledMarker)));
        // The copies are this user's alone.
        QCOMPARE(QFile::permissions(home.path() + "/SYS/Config.sys") & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        // The used folder as it was.
        QVERIFY(usedStore.open(QIODevice::ReadOnly));
        QCOMPARE(usedStore.readAll(), storeBefore);
        usedStore.close();

        // A folder with its own store and no key yet makes its own on first need.
        if (!installed) {
            QDir(other.path()).mkpath("SYS");
            QVERIFY(QFile::copy(home.path() + "/SYS/Config.sys", other.path() + "/SYS/Config.sys"));
            QVERIFY2(FillProgramFolder(other.path() + "/", exe.path(), &why), qPrintable(why));
            QVERIFY(!QFile::exists(other.path() + "/SYS/Key.sys"));
        }
    }

    // A copy that cannot be made is reported with its cause; the other files are still copied.
    void failureCarriesItsCause()
    {
        QTemporaryDir exe, home;
        QDir(exe.path()).mkpath("SYS/sub");
        QDir(exe.path()).mkpath("Rpt");
        QFile a(exe.path() + "/SYS/sub/a.txt"), r(exe.path() + "/Rpt/r.txt");
        QVERIFY(a.open(QIODevice::WriteOnly) && r.open(QIODevice::WriteOnly));
        QDir(home.path()).mkpath("SYS");
        QFile blocker(home.path() + "/SYS/sub");  // a file where a folder belongs
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        QString why;
        QVERIFY(!FillProgramFolder(home.path() + "/", exe.path(), &why));
        QCOMPARE(why, "无法创建文件夹“" + home.path() + "/SYS/sub”。");
        QVERIFY(QFile::exists(home.path() + "/Rpt/r.txt"));
    }

    // A copy the system refuses is told in the program's words, from the system's error
    // number, not in the system's own (English under C.UTF-8): here a file grown past
    // the size the process may write (EFBIG).
    void refusedCopyInOwnWords()
    {
        QTemporaryDir exe, home;
        QDir(exe.path()).mkpath("SYS");
        QFile a(exe.path() + "/SYS/a.txt");
        QVERIFY(a.open(QIODevice::WriteOnly) && a.write("TVRN\n") == 5);
        a.close();
        QString why;
        bool filled = true;
        {
            testsupport::FileSizeLimit limit(2);
            filled = FillProgramFolder(home.path() + "/", exe.path(), &why);
        }
        QVERIFY(!filled);
        QCOMPARE(why, "无法复制文件“" + exe.path() + "/SYS/a.txt”到“" + home.path() + "/SYS/a.txt”，原文件保持不变：文件超过了系统允许的大小。");
        QVERIFY(!QFile::exists(home.path() + "/SYS/a.txt"));
    }

    // The build writes the templates again after every change: a template file that
    // already holds the template is left as it is (the same file, not a new copy), one
    // that differs is written again.
    void templatesWrittenAgainOnlyWhereChanged()
    {
        testsupport::SqliteOnly("the configuration store is an SQLite file");
        QTemporaryDir exe;
        MakeProgramFolder(exe.path());
        WriteDefaultTemplates(exe.path());
        const QString kept = exe.path() + QStringLiteral("/Rpt/Cgjhd/Cgjhd.xml");
        const QString spoilt = exe.path() + QStringLiteral("/Rpt/Pfxsd/Pfxsd.xml");
        QFile in(spoilt);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray written = in.readAll();
        in.close();
        QFile out(spoilt);
        QVERIFY(out.open(QIODevice::Append));
        out.write("<!-- not the template -->");
        out.close();
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(kept).constData(), &before), 0);
        WriteDefaultTemplates(exe.path());
        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(kept).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QCOMPARE(in.readAll(), written);
    }

    // A shop's folder made by an earlier package lacks a report the new package brings:
    // its start adds the template and its default key, so the report previews with its
    // default chosen; a default the shop set, a default it cleared, stay.
    void shopFolderLearnsNewReport()
    {
        testsupport::SqliteOnly("the configuration store is an SQLite file");
        QTemporaryDir exe;
        MakeProgramFolder(exe.path());  // today's package, as the build makes it
        WriteDefaultTemplates(exe.path());
        testsupport::ProgramFolder home;
        MakeProgramFolder(home.Path());
        WriteDefaultTemplates(home.Path());
        // The shop's folder from before the row "frmtj_Pfthd_ZdsdAspHz" was added.
        const QString added = QStringLiteral("frmtj_Pfthd_ZdsdAspHz");
        QVERIFY(QDir(home.Path() + "Rpt/" + added).removeRecursively());
        QVERIFY(SaveCfgParaValue("Cgjhd_Print_DefRpt", "Mine.xml"));
        QVERIFY(QFile::copy(home.Path() + "Rpt/Cgjhd/Cgjhd.xml", home.Path() + "Rpt/Cgjhd/Mine.xml"));
        QVERIFY(SaveCfgParaValue("Pfxsd_Print_DefRpt", ""));
        {
            ConnectionSettings cs;
            cs.engine = DbEngine::SQLite;
            cs.database = home.Path() + "SYS/Config.sys";
            Connection c;
            c.Open(cs);
            c.Execute("delete from tblPara where ParaName=?", {added + "_Print_DefRpt"});
            c.Close();
        }
        QCOMPARE(GetCfgParaValue(added + "_Print_DefRpt"), QString());

        QString why;
        QVERIFY2(FillProgramFolder(home.Path(), exe.path(), &why), qPrintable(why));
        QVERIFY(QFile::exists(home.Path() + "Rpt/" + added + "/" + added + ".xml"));
        QCOMPARE(GetCfgParaValue(added + "_Print_DefRpt"), added + ".xml");
        QCOMPARE(GetCfgParaValue("Cgjhd_Print_DefRpt"), QStringLiteral("Mine.xml"));
        QCOMPARE(GetCfgParaValue("Pfxsd_Print_DefRpt"), QString());
        struct Expect {
            QString report;
            bool hasDefault;
            QString file;
        };
        for (const Expect& e : {Expect{added, true, added + ".xml"}, Expect{"Cgjhd", true, "Mine.xml"}, Expect{"Pfxsd", false, ""}}) {
            frmyw_Bill_Print f;
            f.mstrReportName = e.report;
            f.mstrCaption = e.report;
            f.LoadRptList();
            QVERIFY2(f.HasDefRpt() == e.hasDefault, qPrintable(e.report + ": the print form's default template is " +
                                                                (f.HasDefRpt() ? f.DefRptFile() : QStringLiteral("not chosen"))));
            if (e.hasDefault) QCOMPARE(f.DefRptFile(), e.file);
        }
        // A second start adds nothing more.
        QCOMPARE(AddMissingDefaultKeys(home.Path() + "SYS/Config.sys", exe.path() + "/SYS/Config.sys"), QStringList());
    }
};

TVRN_TEST_MAIN(TestFillFolder)
#include "tst_fillfolder.moc"
