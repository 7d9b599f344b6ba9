/*
 * Runs the readers and writers of TPara against a real database, once for each engine row that the
 * paired data slot adds. Each case opens a program folder and a main database, calls the writers
 * inside a MainTransaction, and reads the result back through the readers or plain SQL. Failures
 * do not show in the return value alone: the message boxes recorded by MsgBoxResponder are counted
 * too, so a case clears them before it starts a new count.
 */
#include "testsupport.h"
#include "dbfixture.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/err.h"
#include "platform/msgbox.h"

// The shared parameter table TPara on both engines.
class TestMainPara : public QObject {
    Q_OBJECT

    static int rowsNamed(const QString& name)
    {
        // The name is put into the SQL text itself, so each apostrophe is doubled; otherwise a
        // name such as O'Brien would end the literal early.
        return GetRecordSetFromMainDB("select * from TPara where ParaName='" + QString(name).replace("'", "''") + "'")
            ->RecordCount();
    }

private slots:
    void byName_data() { testsupport::AddEngineRows(); }
    void byName()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        MainTransaction save;  // the writers write only inside a save
        // Missing: empty, without a report (start-up then reads the package-text mode as 0).
        QCOMPARE(GetMainParaValue("penmSetting_PackageNoteType"), QString());
        // The last argument is the id of a row to leave out of the search; -1 leaves none out.
        QVERIFY(!MainParaIsExist("penmSetting_PackageNoteType", -1));

        QVERIFY(SaveMainParaByParaName("penmSetting_PackageNoteType", "", "2"));
        QCOMPARE(rowsNamed("penmSetting_PackageNoteType"), 1);
        // The table holds a single row here, so the first row read is the one just saved. Its id
        // is kept to show that the second save changes that row and does not replace it.
        const long id = GetRecordSetFromMainDB("select ParaId from TPara")->Fields("ParaId").Lng();
        QVERIFY(id > 0);
        QVERIFY(SaveMainParaByParaName("penmSetting_PackageNoteType", "包装", "3"));
        QCOMPARE(rowsNamed("penmSetting_PackageNoteType"), 1);
        auto rs = GetRecordSetFromMainDB("select * from TPara");
        QCOMPARE(rs->Fields("ParaId").Lng(), qint64(id));  // the id stays
        QCOMPARE(rs->Fields("ParaCaption").Str(), QString("包装"));
        QCOMPARE(GetMainParaValue("penmSetting_PackageNoteType"), QString("3"));

        // "'" in name and value, a long value.
        const QString name = "Pfxsd_BzDemo_O'Brien's";
        // 5005 characters: the five of "it's " and 5000 Chinese ones, so that neither a length
        // limit nor the apostrophe can pass unnoticed.
        const QString value = QString("it's ") + QString(5000, QChar(u'货'));
        QVERIFY(SaveMainParaByParaName(name, "O'Brien", value));
        QCOMPARE(GetMainParaValue(name), value);
        QVERIFY(MainParaIsExist(name, -1));
        // A missing text is stored as the empty text, never as Null.
        QVERIFY(SaveMainParaByParaName("penmSetting_NoCaption", QString(), QString()));
        QVERIFY(AddMainPara("Notice_NoCaption", QString(), "x") > 0);
        QCOMPARE(testsupport::Num("select count(*) from TPara where ParaCaption is null or ParaValue is null"), 0.0);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }

    void existsLeavesOutTheRow_data() { testsupport::AddEngineRows(); }
    void existsLeavesOutTheRow()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        MainTransaction save;  // the writers write only inside a save
        const long a = AddnewMainPara("Pfxsd_BzDemo_常用", "常用", "请尽快付款");
        QVERIFY(a > 0);
        QVERIFY(MainParaIsExist("Pfxsd_BzDemo_常用", -1));
        // Leaving out the row's own id lets a caller ask whether another row has the name, as when
        // a row is edited and keeps its name.
        QVERIFY(!MainParaIsExist("Pfxsd_BzDemo_常用", a));
        // AddMainPara does not refuse a name already in use. With two rows of the name, leaving
        // out the first still finds the second.
        const long b = AddMainPara("Pfxsd_BzDemo_常用", "常用2", "x");
        QVERIFY(b > 0 && b != a);
        QVERIFY(MainParaIsExist("Pfxsd_BzDemo_常用", a));
        QVERIFY(MainParaIsExist("PFXSD_BZDEMO_常用", -1));  // names compare without regard to case
    }

    void byId_data() { testsupport::AddEngineRows(); }
    void byId()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        MainTransaction save;  // the writers write only inside a save
        const long id = AddMainPara("Notice", "公告", "第一条");
        QVERIFY(id > 0);
        // The row is found by id, so its name may change as well; the count of 1 further down
        // shows that both changes went to the same row.
        QVERIFY(SaveMainParaByParaId("Notice2", "公告'2", "第二条", id));
        QCOMPARE(GetMainParaValue("Notice2"), QString("第二条"));
        QVERIFY(UpdateMainParaById("Notice3", "公告3", "it's", id));
        QCOMPARE(GetMainParaValue("Notice3"), QString("it's"));
        QCOMPARE(GetRecordSetFromMainDB("select * from TPara")->RecordCount(), 1);
        // An id that does not exist (deleted at another workstation): false, nothing
        // added, and refused in words that name it.
        QVERIFY(!SaveMainParaByParaId("X", "公告X", "", id + 100));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, QString("“公告X”已经被删除（可能是在另一台电脑上），没有保存任何数据。"));
        QVERIFY(!UpdateMainParaById("X", "公告Y", "", id + 100));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(2));
        QCOMPARE(MsgBoxResponder::Last().text, QString("“公告Y”已经被删除（可能是在另一台电脑上），没有保存任何数据。"));
        MsgBoxResponder::Clear();
        QCOMPARE(GetRecordSetFromMainDB("select * from TPara")->RecordCount(), 1);
        // A row added through the same recordset can be changed through it again.
        auto rs = GetRecordSetFromMainDB("select * from TPara LIMIT 1");
        rs->AddNew();
        rs->Fields("ParaName") = "Later";
        rs->Update();
        // After Update the recordset still stands on the row it added, so this edit goes to
        // "Later" and not to the row the query returned.
        rs->Fields("ParaValue") = "changed";
        rs->Update();
        QCOMPARE(GetMainParaValue("Later"), QString("changed"));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }

    void nullValueIsAFailure_data() { testsupport::AddEngineRows(); }
    void nullValueIsAFailure()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        // Inserted by plain SQL because the writers store a missing text as empty and so cannot
        // produce this Null. Reading it gives an empty text like a missing name does, but with one
        // report.
        testsupport::Exec("insert into TPara (ParaName, ParaValue) values ('N', NULL)");
        QCOMPARE(GetMainParaValue("N"), QString());
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QVERIFY(MsgBoxResponder::Last().text.contains("GetMainParaValue(strParaName)"));
    }

    // Outside a save every writer of the table refuses before it writes.
    void writersNeedATransaction_data() { testsupport::AddEngineRows(); }
    void writersNeedATransaction()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        // The row has to exist before the refusals are tried, so that the two writers that go by
        // id are given a valid one.
        const long id = testsupport::Saved([] { return AddMainPara("Notice", "公告", "第一条"); });
        QVERIFY(id > 0);
        QVERIFY_THROWS_EXCEPTION(VbError, SaveMainParaByParaName("A", "", "1"));
        QVERIFY_THROWS_EXCEPTION(VbError, AddMainPara("B", "", "1"));
        QVERIFY_THROWS_EXCEPTION(VbError, AddnewMainPara("C", "", "1"));
        QVERIFY_THROWS_EXCEPTION(VbError, SaveMainParaByParaId("D", "", "2", id));
        QVERIFY_THROWS_EXCEPTION(VbError, UpdateMainParaById("E", "", "3", id));
        // Still one row, so the writers that go by name added nothing; the unchanged value shows
        // that those going by id changed nothing.
        QCOMPARE(GetRecordSetFromMainDB("select * from TPara")->RecordCount(), 1);
        QCOMPARE(GetMainParaValue("Notice"), QString("第一条"));
    }

    void tableCannotBeRead_data() { testsupport::AddEngineRows(); }
    void tableCannotBeRead()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine(), false);  // no TPara
        {
            // Inside a save, so that the -1 and false results come from the table that cannot be
            // read; outside one the writers would throw instead.
            MainTransaction save;
            QCOMPARE(AddMainPara("A", "", ""), -1L);
            QCOMPARE(AddnewMainPara("A", "", ""), -1L);
            QVERIFY(!SaveMainParaByParaName("A", "", ""));
        }
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(3));  // the recordset routine's reports only
        for (const auto& r : MsgBoxResponder::Records()) QVERIFY(r.text.contains("GetRecordSetFromMainDB(strSQL)"));
        MsgBoxResponder::Clear();
        QCOMPARE(GetMainParaValue("A"), QString());  // reported twice: the query and the reader
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(2));
        QVERIFY(MsgBoxResponder::Last().text.contains("GetMainParaValue(strParaName)"));
        MsgBoxResponder::Clear();
        QVERIFY(!MainParaIsExist("A", -1));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(2));
        QVERIFY(MsgBoxResponder::Last().text.contains("MainParaIsExist(strParaName)"));
    }
};

TVRN_TEST_MAIN(TestMainPara)
#include "tst_mainpara.moc"
