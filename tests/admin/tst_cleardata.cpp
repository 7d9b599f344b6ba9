// Clearing the local main database from the settings window: the Admin refusal, the
// questions and closing messages of both options, what clearing the documents keeps,
// a failure half way that leaves the file as it was, and a missing template.
#include "../start/startfixture.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/msgbox.h"
#include "records/tabledef.h"
#include "admin/cleardata.h"
#include "admin/frmsys_MdbUpdate.h"
#include "admin/frmsys_Settings.h"
#include "start/startup.h"
#include "testsupport.h"
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace startfx;

namespace {
// The folder is declared before the start object, so it exists before start is constructed and is
// destroyed after it.
struct Prepared {
    testsupport::ProgramFolder pf;
    ProgramStart start;
    // The rows fit together: the goods hold 4 at a cost of 2.5, which makes the 10 in SpJe, and
    // TSpkc and the second opening's detail row carry the same 4. The tests compare against these
    // figures.
    Prepared()
    {
        MakeFolder(pf.Path(), 0);
        // This has to come before the statements below, which are run on the path held in
        // pstrMainMdbFilePath.
        start.PrepareSettings();
        // The mode is a global that one row of keepsMasterData sets to 1, so it is set afresh here
        // and not inherited from the test before.
        plngArchitecture = 0;
        // A later opening is the current one; row 1 is the first, not current any more.
        ExecOnFile(pstrMainMdbFilePath,
                   {QStringLiteral("update TSzqc set SzqcLast=0 where SzqcId=1"),
                    QStringLiteral("insert into TSzqc (SzqcId, SzqcDate, SzqcLast, SzqcPreId) values (2, '2026-01-01 00:00:00', 1, 1)"),
                    QStringLiteral("insert into TSzqcMx (SzqcMxId, SzqcMxSzqcId, SzqcMxSpId, SzqcMxSl) values (1, 2, 1, 4)"),
                    QStringLiteral("insert into TSzqcCw (SzqcCwId, SzqcCwSzqcId, SzqcCwItemNum, SzqcCwItemValue) values (1, 2, 'Xj', 9)"),
                    QStringLiteral("insert into TCk (CkId, CkName) values (1, '主仓')"),
                    QStringLiteral("insert into TKh (KhId, KhName) values (1, '老王')"),
                    QStringLiteral("insert into TSp (SpId, SpName, SpCbj, SpKc, SpJe) values (1, '苹果', 2.5, 4, 10)"),
                    QStringLiteral("insert into TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl) values (1, 1, 1, 4)"),
                    QStringLiteral("insert into TPfxsd (PfxsdId, PfxsdNum, PfxsdCbhj) values (1, 'PF-1', 10)"),
                    QStringLiteral("insert into TPfxsdMx (PfxsdMxId, PfxsdMxPfxsdId, PfxsdMxSpId, PfxsdMxSl) values (1, 1, 1, 4)"),
                    QStringLiteral("insert into TXsdd (XsddId, XsddNum) values (1, 'XD-1')")});
    }
};

// Returns the first field of the first row, not the number of rows, so it also reads single values
// such as SzqcLast. No row at all gives -1, which keeps a missing row apart from a stored 0. It
// opens a connection of its own, so it sees what has been committed to the file and not what the
// program's connection may still hold open.
long count(const QString& sql)
{
    Connection c;
    OpenFile(c, pstrMainMdbFilePath);
    auto rs = c.OpenRecordset(sql);
    return rs->RecordCount() ? long(rs->Fields(0).Lng()) : -1;
}

// Builds the expected question from its two changing parts. The option is passed with the full
// stop of its caption, because the text quotes the caption whole.
QString question(const QString& option, const QString& what)
{
    return QStringLiteral("    你选择了“") + option + QStringLiteral("”选项，程序将把当前数据库的") + what +
           QStringLiteral("全部清除，为慎重起见，强烈建议您先使用“备份”按钮对当前数据库进行备份，以留回退之路。\r\n") +
           QStringLiteral("    如果你确认继续“清理”操作，请点击“是”。\r\n    如果你想取消“清理”操作，请点击“否”。");
}

// With all false no option is clicked, so the call relies on the documents option being chosen
// when the window opens; questionsAndMessages checks that. Answers to the boxes have to be queued
// before this call, since the click runs the clearing with all its boxes.
void clickClear(frmsys_Setting& s, bool all, const QString& pwd)
{
    if (all) s.findChild<QRadioButton*>(QStringLiteral("optClearAll"))->setChecked(true);
    Type(s, "txtAdminPwd", pwd);
    Click(s, "btnClear");
}
} // namespace

// Every test that touches a file builds its own Prepared. What carries over between tests is
// process-wide: the path and mode globals and the recorded message boxes.
class TestClearData : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::SqliteOnly("clearing acts on the local main database file, which is SQLite"); }
    // Several tests compare the total number of boxes or look at a box by its index, so records
    // left by an earlier test would upset them.
    void init() { MsgBoxResponder::Clear(); }

    // Checks the list of statements as text, without opening a database; keepsMasterData and
    // failureHalfWay run the clearing itself.
    void statementsInOrder()
    {
        const QStringList& l = ClearYwdataStatements();
        // Every table of the documents is emptied, a new kind's too, and the openings
        // but the first (tables of the documents' list as well); besides them the stock
        // and the goods' stock figures.
        QStringList emptied;
        // The third word of a delete is its table, so \"delete from TSzqc where SzqcId<>1\" yields
        // TSzqc. The closing update does not start with \"delete from \" and is left out.
        for (const QString& s : l)
            if (s.startsWith(QStringLiteral("delete from "))) emptied << s.section(u' ', 2, 2);
        for (const TableDef& t : DocumentTableDefs())
            QVERIFY2(emptied.contains(t.name), qPrintable(t.name + QStringLiteral(" is not emptied")));
        // One delete for each document table, one more for TSpkc and the update of TSp. As the
        // loop above finds each document table, this count leaves no room for a table emptied
        // twice or for a statement nobody expects.
        QCOMPARE(l.size(), qsizetype(DocumentTableDefs().size()) + 2);
        QCOMPARE(l.first(), QStringLiteral("delete from TCgdd"));
        // The whole text is looked up, because its condition is what spares opening row 1. A
        // statement that is absent gives -1 and one in first place gives 0, and the check below
        // refuses both.
        const qsizetype szqc = l.indexOf(QStringLiteral("delete from TSzqc where SzqcId<>1"));
        QVERIFY(szqc > 0);
        // value() returns an empty string past the end of the list, so a delete of TSzqc in last
        // place fails the comparison and does not index outside the list.
        QCOMPARE(l.value(szqc + 1), QStringLiteral("delete from TSzqcCw"));
        QVERIFY(emptied.contains(QStringLiteral("TSpkc")));
        QCOMPARE(l.last(), QStringLiteral("update TSp set SpKc=0, SpJe=0"));
        // Every table it names is a table of the main database.
        for (const QString& s : l) QVERIFY2(FindMainTable(s.split(u' ')[s.startsWith(QStringLiteral("update")) ? 1 : 2]), qPrintable(s));
    }

    // The wrong password is refused before any question, and nothing changes.
    void adminRefusalFirst()
    {
        Prepared p;
        frmsys_Setting s;
        clickClear(s, false, QStringLiteral("wrong"));
        // One box in all: the refusal came alone, with no question before it. No answer is queued
        // for that reason.
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("只有超级管理员“Admin”才允许执行该操作，请在先输入“Admin密码”，然后重试。"));
        QCOMPARE(MsgBoxResponder::Last().icon, 0);
        QCOMPARE(count(QStringLiteral("select count(*) from TPfxsd")), 1L);
    }

    // Both options are crossed with No, Return and Yes. The four rows that do not say Yes share
    // one closing text, while each option has its own text for success.
    void questionsAndMessages_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<int>("answer");  // 0: nothing chosen, Return on the question
        QTest::addColumn<QString>("closing");
        const QString cancelled = QStringLiteral("你已取消了“清理”操作。");
        QTest::newRow("documents, no") << false << int(vb::vbNo) << cancelled;
        QTest::newRow("documents, Return") << false << 0 << cancelled;
        QTest::newRow("documents, yes") << false << int(vb::vbYes)
                                        << QStringLiteral("程序已经成功执行“清理”操作，当前数据库中的业务单据数据已经全部被清除,然而保留了基础资料。");
        QTest::newRow("all, no") << true << int(vb::vbNo) << cancelled;
        QTest::newRow("all, Return") << true << 0 << cancelled;
        QTest::newRow("all, yes") << true << int(vb::vbYes) << QStringLiteral("程序已经成功执行“清理”操作，当前数据库中的数据已经全部被清除。");
    }
    void questionsAndMessages()
    {
        QFETCH(bool, all);
        QFETCH(int, answer);
        QFETCH(QString, closing);
        // An answer of 0 is not vbYes either, so the two Return rows are judged like the No rows.
        const bool yes = answer == vb::vbYes;
        Prepared p;
        frmsys_Setting s;
        // The documents option is the one chosen when the window opens.
        QVERIFY(s.findChild<QRadioButton*>(QStringLiteral("optClearYwdata"))->isChecked());
        const QByteArray before = FileBytes(pstrMainMdbFilePath);
        // For 0 nothing is queued and the question gets its default answer, as it would from
        // Return.
        if (answer) MsgBoxResponder::PushAnswer(answer);
        clickClear(s, all, AdminPwd());
        const auto& r = MsgBoxResponder::Records();
        // A cancelled clearing has its closing box too, so each of the six rows ends with two
        // records.
        QCOMPARE(r.size(), size_t(2));
        QCOMPARE(r[0].title, QStringLiteral("郑重提醒"));
        QCOMPARE(r[0].icon, vb::vbQuestion);
        QCOMPARE(r[0].buttons, vb::vbYesNo);
        // Return on the question keeps the data.
        QCOMPARE(r[0].defaultAnswer, int(vb::vbNo));
        QCOMPARE(r[0].text, all ? question(QStringLiteral("清空所有数据。"), QStringLiteral("数据"))
                                : question(QStringLiteral("保留基础资料,清空所有业务单据数据。"), QStringLiteral("所有业务单据数据")));
        QCOMPARE(r[1].text, closing);
        QCOMPARE(r[1].title, QStringLiteral("提示信息"));
        QCOMPARE(r[1].icon, 0);
        // A refusal must leave the file identical to the byte, and clearing everything must leave
        // the bytes of the template. Clearing the documents changes the file in place, so neither
        // comparison fits and the one TPfxsd row of the fixture is counted instead.
        if (!yes) QCOMPARE(FileBytes(pstrMainMdbFilePath), before);
        else if (all) QCOMPARE(FileBytes(pstrMainMdbFilePath), FileBytes(pstrDataTmpMdbFilePath));
        else QCOMPARE(count(QStringLiteral("select count(*) from TPfxsd")), 0L);
    }

    // Clearing the documents keeps the master data and opening row 1, which is the
    // current opening afterwards, whatever mode is stored.
    void keepsMasterData_data()
    {
        QTest::addColumn<long>("mode");
        QTest::newRow("single-user mode") << 0L;
        QTest::newRow("network mode stored") << 1L;
    }
    // Calls the clearing directly, without window, password or question. The empty box records
    // then show that a successful run says nothing itself.
    void keepsMasterData()
    {
        QFETCH(long, mode);
        Prepared p;
        // Set after Prepared, whose constructor puts the mode back to 0.
        plngArchitecture = mode;
        QVERIFY(ClearMdbKeepYwdata());
        QVERIFY(MsgBoxResponder::Records().empty());
        QCOMPARE(count(QStringLiteral("select count(*) from TSzqc")), 1L);
        // The fixture set SzqcLast of row 1 to 0 and made row 2 the current opening, so the 1 read
        // here was written by the clearing.
        QCOMPARE(count(QStringLiteral("select SzqcLast from TSzqc where SzqcId=1")), 1L);
        // The fixture put one row into each of these tables, so a 0 means that the row was deleted
        // and not that the table had been empty all along.
        for (const char* t : {"TSzqcMx", "TSzqcCw", "TSpkc", "TPfxsd", "TPfxsdMx", "TXsdd"})
            QCOMPARE(count(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))), 0L);
        // The goods row counts only if all three conditions hold: stock 4 and amount 10 are now 0,
        // and the cost 2.5 is untouched.
        QCOMPARE(count(QStringLiteral("select count(*) from TSp where SpKc=0 and SpJe=0 and SpCbj=2.5")), 1L);
        QCOMPARE(count(QStringLiteral("select count(*) from TCk")), 1L);
        QCOMPARE(count(QStringLiteral("select count(*) from TKh")), 1L);
        // Prepared inserts nothing into TCzy or TVer; their single rows come with the database
        // file and have to survive as well.
        QCOMPARE(count(QStringLiteral("select count(*) from TCzy")), 1L);
        QCOMPARE(count(QStringLiteral("select count(*) from TVer")), 1L);
        QVERIFY(!pcnnMainMdb->InTransaction());
    }

    // A statement refused half way: reported, and the file is as it was before.
    void failureHalfWay()
    {
        Prepared p;
        // The trigger fires for a row being deleted, so it needs the TSpkc row of the fixture. In
        // SQLite raise(abort) undoes the refused statement alone and leaves the transaction open,
        // so the deletes before it come back only if the program rolls back.
        ExecOnFile(pstrMainMdbFilePath, {QStringLiteral("create trigger KeepStock before delete on TSpkc begin select raise(abort, 'refused'); end")});
        frmsys_Setting s;
        MsgBoxResponder::PushAnswer(vb::vbYes);
        clickClear(s, false, AdminPwd());
        QCOMPARE(MsgBoxResponder::Last().text,
                 QStringLiteral("程序执行“清理”操作过程中出现异常，当前数据库或许存在未能预料的问题，请联系软件开发商，以便排除该问题。"));
        // The question, the reporter's box for the statement, the failure.
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(3));
        QVERIFY(MsgBoxResponder::Records()[1].text.contains(QStringLiteral("delete from TSpkc")));
        for (const char* t : {"TPfxsd", "TPfxsdMx", "TSpkc", "TCk"})
            QCOMPARE(count(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))), 1L);
        QCOMPARE(count(QStringLiteral("select count(*) from TSzqc")), 2L);
        // The update of TSp is the last statement of the list, after the refused one, so the stock
        // figure must still be the 4 of the fixture.
        QCOMPARE(count(QStringLiteral("select SpKc from TSp")), 4L);
        QVERIFY(!pcnnMainMdb->InTransaction());
    }

    // Clearing everything leaves the file with the template's bytes, so without the template there
    // is nothing to put in its place. The check must come before the live file is touched, which
    // the byte comparison at the end confirms.
    void missingTemplate()
    {
        Prepared p;
        QVERIFY(QFile::remove(pstrDataTmpMdbFilePath));
        const QByteArray before = FileBytes(pstrMainMdbFilePath);
        frmsys_Setting s;
        MsgBoxResponder::PushAnswer(vb::vbYes);
        clickClear(s, true, AdminPwd());
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("由于程序没有找到单机版数据库模板“") + pstrDataTmpMdbFilePath +
                                                   QStringLiteral("”，“清理”操作无法完成，程序取消了该操作。"));
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        QCOMPARE(FileBytes(pstrMainMdbFilePath), before);
    }

    // The clearing and upgrade controls follow the mode; 升级 opens the wizard on the
    // file the window shows.
    void settingsControls()
    {
        Prepared p;
        frmsys_Setting s;
        for (const char* n : {"btnClear", "optClearAll", "optClearYwdata", "btnUpdateMdb"}) QVERIFY(s.findChild<QWidget*>(QLatin1String(n))->isEnabled());
        // Choosing the mode is enough to switch the controls; nothing has been confirmed with the
        // window's own button yet.
        Click(s, "optArchitectureLan");
        for (const char* n : {"btnClear", "optClearAll", "optClearYwdata", "btnUpdateMdb"}) QVERIFY(!s.findChild<QWidget*>(QLatin1String(n))->isEnabled());
        Click(s, "optArchitectureSingle");
        // The wizard is modal and runs inside the click on btnUpdateMdb, so the step that reads
        // its path and leaves it has to be added before that click.
        ModalScript script;
        QString shown;
        script.Add([&](QDialog& d) {
            shown = static_cast<frmsys_MdbUpdate&>(d).txtMdbFile->toPlainText();
            Click(d, "btnExit");
        });
        Click(s, "btnUpdateMdb");
        QCOMPARE(script.seen, QStringList{QStringLiteral("frmsys_MdbUpdate")});
        QCOMPARE(shown, pstrMainMdbFilePath);
    }
};

TVRN_TEST_MAIN(TestClearData)
#include "tst_cleardata.moc"
