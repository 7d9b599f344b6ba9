/*
 * Generates a program folder with MakeProgramFolder and checks it from two sides. The first test
 * opens the stores read-only and compares their tables with the table lists in code, then reads
 * the starting rows. The second copies the template to the place of the main database and lets the
 * record writers work on it, which depends on the workstation and operator globals being set
 * first. Both lean on the template's own rows carrying small fixed ids such as 1, well away from
 * the ids handed out to new rows.
 */
#include "testsupport.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "platform/err.h"
#include "records/doc_writers_opening.h"
#include "records/master_writers.h"
#include "records/password.h"
#include "records/progfolder.h"
#include "records/tabledef.h"
#include "rules/stock.h"
#include <QDir>
#include <QFile>

// A generated program folder: its four stores open, hold their tables and the rows a
// new installation starts with, and a main database made from the template works.
namespace {
// The store is opened read-only, so that looking at a shipped file cannot change it. The
// connection belongs to the caller and stays open after the return, which lets a test run further
// queries on the same store.
RecordsetPtr openStore(Connection& c, const QString& path, const QString& sql)
{
    ConnectionSettings cs;
    cs.engine = DbEngine::SQLite;
    cs.database = path;
    cs.readOnly = true;
    c.Open(cs);
    return c.OpenRecordset(sql);
}
} // namespace

class TestProgFolder : public QObject {
    Q_OBJECT
private slots:
    void generatedFolderOpens()
    {
        testsupport::ProgramFolder pf;
        const QString folder = pf.Path() + "app";
        MakeProgramFolder(folder);
        MakeProgramFolder(folder + "/");  // again: the files are replaced, nothing is left beside them
        const QString sys = folder + "/SYS/";
        // The comparison is with the whole sorted listing, so a leftover temporary file fails the
        // test just as a missing store does.
        QCOMPARE(QDir(sys).entryList(QDir::Files, QDir::Name),
                 (QStringList{"Agent.sys", "Config.sys", "DataTmp.mdb", "Env.sys"}));
        // The shipped templates: other users' folders are filled from them, so all may
        // read them (0644); only the owner writes.
        const QFile::Permissions shipped = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        for (const QString& f : QDir(sys).entryList(QDir::Files)) {
            const QFile::Permissions p = QFile::permissions(sys + f) &
                                         ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);  // the owner bits seen by this user
            QCOMPARE(p, shipped);
        }

        struct Store {
            QString file;
            const std::vector<TableDef>* tables;
        };
        // Pairs a store with the list it is generated from, so a table added to a list but not to
        // its file is caught here.
        for (const Store& s : {Store{"DataTmp.mdb", &MainTableDefs()}, Store{"Config.sys", &CfgStoreTableDefs()},
                               Store{"Agent.sys", &AgentStoreTableDefs()}, Store{"Env.sys", &SpkStoreTableDefs()}}) {
            QVERIFY(!s.tables->empty());
            for (const auto& t : *s.tables) {
                Connection c;
                // The column count comes from the query and not from a row, so one select with
                // limit 1 serves empty tables too. A table that is missing fails at the open.
                auto rs = openStore(c, sys + s.file, "select * from " + t.name + " limit 1");
                QCOMPARE(rs->FieldCount(), int(t.columns.size()));
            }
        }
        {
            Connection c;
            auto env = openStore(c, sys + "Env.sys", "select SpTm, SpName, SpGgxh, SpJldw, SpCd, SpBz from TSp");
            QCOMPARE(env->RecordCount(), 0);
        }
        {
            Connection c;
            auto cfg = openStore(c, sys + "Config.sys", "select ParaName, ParaValue from tblPara order by ParaName");
            QCOMPARE(cfg->RecordCount(), 2);
            // Sorted by name, LoginStyle comes before PcNum; the two comparisons depend on that
            // order.
            QCOMPARE(cfg->Fields("ParaName").Str() + "=" + cfg->Fields("ParaValue").Str(), QString("LoginStyle=1"));
            cfg->MoveNext();
            QCOMPARE(cfg->Fields("ParaName").Str() + "=" + cfg->Fields("ParaValue").Str(), QString("PcNum=1"));
        }
        Connection c;
        auto czy = openStore(c, sys + "DataTmp.mdb", "select * from TCzy");
        QCOMPARE(czy->RecordCount(), 1);
        QCOMPARE(czy->Fields("CzyId").Lng(), 1LL);
        QCOMPARE(czy->Fields("CzyYhm").Str(), kInitialAdminAccount);
        const QString mm = czy->Fields("CzyMm").Str();
        QVERIFY(IsCzyPasswordHash(mm));
        QVERIFY(VerifyCzyPassword(kInitialAdminPassword, mm));
        // A string contains the empty string at any time, so the check makes sense just for a
        // password that has characters.
        if (!kInitialAdminPassword.isEmpty()) QVERIFY(!mm.contains(kInitialAdminPassword, Qt::CaseInsensitive));
        auto dd = c.OpenRecordset("select DdztId, DdztNum, DdztName from TDdzt order by DdztNum");
        QCOMPARE(dd->RecordCount(), 3);
        QCOMPARE(dd->Fields("DdztId").Lng(), 1LL);
        auto fq = c.OpenRecordset("select FqpddztId from TFqpddzt order by FqpddztNum");
        QCOMPARE(fq->RecordCount(), 2);
        QCOMPARE(fq->Fields(0).Lng(), 1LL);
        fq->MoveNext();
        QCOMPARE(fq->Fields(0).Lng(), 2LL);
        // The version row is checked as far as the table list defines it: without TVer, or without
        // one of its columns, that part is passed over.
        if (FindMainTable("TVer")) {
            auto ver = c.OpenRecordset("select * from TVer");
            QCOMPARE(ver->RecordCount(), 1);
            if (ver->HasField("VerProductName")) QCOMPARE(ver->Fields("VerProductName").Str(), QString("Tvrn"));
            if (ver->HasField("VerMajor")) QCOMPARE(ver->Fields("VerMajor").Lng(), qlonglong(kMainDbMajorVersion));
        }
    }

    // A main database copied from the template takes new rows from workstation 1 on.
    void templateServesAsMainDatabase()
    {
        testsupport::SqliteOnly("the template is the SQLite file every new local database is copied from");
        testsupport::ProgramFolder pf;
        MakeProgramFolder(pf.Path());
        // QFile::copy makes no directories and does not overwrite, so the folder has to exist
        // first and the target must not.
        QVERIFY(QDir().mkpath(pf.Path() + "Data"));
        QVERIFY(QFile::copy(pstrDataTmpMdbFilePath, pstrMainMdbFilePath));
        plngArchitecture = 0;
        plngPcNum = 1;
        pdblCurrentCzyId = 1;
        MainTransaction save;  // the writers run inside a save
        // The first new row gets 100000001 although the template already holds an operator with id
        // 1: the template's rows do not count in the workstation's sequence. TSzqc below shows the
        // same, with its own id 1 in place.
        QCOMPARE(TCzy_Addnew("002", "收银员", "cashier", HashCzyPassword("1"), ""), 100000001L);
        QCOMPARE(TCk_Addnew("01", "主仓", ""), 100000001L);
        // No password is passed here, and the one stored must survive: the initial password still
        // has to verify afterwards, while the name changes.
        QVERIFY(TCzy_Update("001", "管理员", "admin", "", "", 1));
        auto rs = GetRecordSetFromMainDB("select * from TCzy where CzyId=1");
        QVERIFY(VerifyCzyPassword(kInitialAdminPassword, rs->Fields("CzyMm").Str()));
        QCOMPARE(rs->Fields("CzyName").Str(), QString("管理员"));

        // It carries its current opening, id 1, which changes no opening date: the first
        // period opening chains to it and the clearing of business data keeps it.
        auto qc = GetRecordSetFromMainDB("select * from TSzqc");
        QVERIFY(qc);
        QCOMPARE(qc->RecordCount(), 1);
        QCOMPARE(qc->Fields("SzqcId").Lng(), 1LL);
        QCOMPARE(qc->Fields("SzqcLast").Lng(), qlonglong(GetBolAsInt(true)));
        QCOMPARE(qc->Fields("SzqcPreId").Dbl(), 0.0);
        // With nothing but the template's opening in the table, the opening date is still the 1900
        // starting value.
        QCOMPARE(GetSzqcDate(), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
        QCOMPARE(TSzqc_Addnew(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)), 1), 100000001L);
    }
};

TVRN_TEST_MAIN(TestProgFolder)
#include "tst_progfolder.moc"
