// The notice board of the icon desktop and its editor: notices read from TPara and
// split at the first "|", the time written the board's way, add, edit and delete with
// their questions and faults, and no row shown for a change the store did not take.
#include "../start/startfixture.h"
#include "daysupport.h"
#include "dbfixture.h"
#include "deskfixture.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "data/globals.h"
#include "pgproxy.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "shell/frmpop_Note.h"
#include "shell/frmxt_Main.h"
#include <QDir>
#include <QPlainTextEdit>
#include <QtTest>

using startfx::Click;
using startfx::ModalScript;

namespace {
// Both values go in as bound parameters and as QVariant, so a test can store NULL as well as text.
// Nothing is checked or reshaped on the way, which lets the tests store values the editor would
// never write.
void addStored(const QVariant& caption, const QVariant& value)
{
    testsupport::Exec(QStringLiteral("insert into TPara (ParaName, ParaCaption, ParaValue) values (?, ?, ?)"),
                      {kNoteParaName, caption, value});
}
// Row 0 is the heading, so the first notice is row 1. The column is found by its key, so the tests
// do not depend on column order.
QString cell(frmxt_Main& w, int row, const char* key)
{
    return w.grdNote->TextMatrix(row, w.grdNote->ColIndex(QString::fromLatin1(key)));
}
// The name is spelled out here while addStored uses kNoteParaName. If the constant changed,
// notices already stored under the old name would be lost to the board, and these counts would
// fail.
long storedNotes()
{
    return long(testsupport::Num(QStringLiteral("select count(*) from TPara where ParaName='frmxt_Main_Note'")));
}
// An editor step: types the three values and presses 保存.
std::function<void(QDialog&)> fillNote(const QString& title, const QDateTime& when, const QString& text)
{
    // Captures by copy because the step runs later, when the dialog opens, and the caller's
    // temporaries are gone by then. The cast is unchecked, so queue this step only before a click
    // that opens frmpop_Note.
    return [=](QDialog& d) {
        auto& n = static_cast<frmpop_Note&>(d);
        n.txtTitle->setText(title);
        n.dtpDate->SetValue(when);
        n.txtNote->setPlainText(text);
        Click(d, "btnSave");
    };
}
} // namespace

// Qt Test runs each private slot as a test. A slot with a partner ending in _data runs once for
// each row that partner adds, here once per database engine.
class TestNotes : public QObject {
    Q_OBJECT
private slots:
    // The message box records are static and outlive a test. Without this, boxes from one test or
    // engine row would be counted in the next.
    void init() { MsgBoxResponder::Clear(); }

    void timeText()
    {
        QCOMPARE(NoteTimeText(QDateTime(QDate(2009, 3, 1), QTime(14, 5))), QStringLiteral("2009-03-01 14:05:00"));
        QCOMPARE(NoteTimeText(QDateTime(QDate(2009, 3, 1), QTime(0, 0))), QStringLiteral("2009-03-01"));
        // One second past midnight is enough to bring the time back. The text is joined on
        // unescaped, so "x|y" adds a second "|"; that is why a reader must split at the first one
        // only.
        QCOMPARE(NoteValue(QDateTime(QDate(2009, 3, 1), QTime(0, 0, 1)), QStringLiteral("x|y")), QStringLiteral("2009-03-01 00:00:01|x|y"));
    }

    void load_data()
    {
        testsupport::AddEngineRows();
    }
    void load()
    {
        deskfx::Folder f(testsupport::CurrentEngine());
        // The notices are stored before the window is built, because the board is already filled
        // when the constructor returns. Splitting at the first "|" gives the time "2009-03-01
        // 14:05:00" and the text "a|b".
        addStored(QStringLiteral("盘点"), QStringLiteral("2009-03-01 14:05:00|a|b"));
        addStored(QStringLiteral("空"), QString(""));
        // NULL in both columns still makes a row: an empty title, an empty text and the date
        // 2000-01-01.
        addStored(QVariant(), QVariant());
        // With no "|" the whole value is taken as the time and the text is empty.
        addStored(QStringLiteral("无竖线"), QStringLiteral("2009-03-02 08:00:00"));
        // A stored midnight is shown in the board's way, as the date alone, though the value
        // spells out 00:00:00.
        addStored(QStringLiteral("午夜"), QStringLiteral("2009-03-03 00:00:00|m"));
        // The part before the "|" need not be a date: what cannot be read as one is shown as it
        // stands.
        addStored(QStringLiteral("文字"), QStringLiteral("下周|开会"));
        addStored(QStringLiteral("多行"), QStringLiteral("2009-03-04|第一行\n第二行"));
        const double firstId = testsupport::Num(QStringLiteral("select min(ParaId) from TPara where ParaName='frmxt_Main_Note'"));
        frmxt_Main w;
        // Seven notices and the heading row.
        QCOMPARE(w.grdNote->Rows(), 8);
        struct Row {
            const char* title;
            const char* time;
            const char* text;
        };
        const Row rows[] = {{"盘点", "2009-03-01 14:05:00", "a|b"}, {"空", "2000-01-01", ""}, {"", "2000-01-01", ""},
                            {"无竖线", "2009-03-02 08:00:00", ""}, {"午夜", "2009-03-03", "m"}, {"文字", "下周", "开会"},
                            {"多行", "2009-03-04", "第一行\n第二行"}};
        // Expected row i is compared with grid row i + 1, so this also fixes the order: notices
        // appear as they were inserted.
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(cell(w, i + 1, "NoteTitle"), QString::fromUtf8(rows[i].title));
            QCOMPARE(cell(w, i + 1, "NoteDate"), QString::fromUtf8(rows[i].time));
            QCOMPARE(cell(w, i + 1, "NoteText"), QString::fromUtf8(rows[i].text));
            QCOMPARE(cell(w, i + 1, "RowState"), QStringLiteral("0"));
        }
        // Num gives a double, and QString::number keeps only six significant digits of one:
        // 1234567 would become "1.23457e+06". The cast keeps the id whole.
        QCOMPARE(cell(w, 1, "NoteId"), QString::number(qint64(firstId)));
        // The id and the row state are hidden from the user but stay readable through TextMatrix.
        QVERIFY(w.grdNote->ColHidden(w.grdNote->ColIndex(QStringLiteral("NoteId"))));
        QVERIFY(w.grdNote->ColHidden(w.grdNote->ColIndex(QStringLiteral("RowState"))));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    void addEditDelete_data() { testsupport::AddEngineRows(); }
    void addEditDelete()
    {
        deskfx::Folder f(testsupport::CurrentEngine());
        frmxt_Main w;
        ModalScript script;
        // Empty board: edit and delete do nothing.
        w.btnEditNote->click();
        w.btnDelNote->click();
        QVERIFY(script.seen.isEmpty());
        QVERIFY(MsgBoxResponder::Records().empty());

        // Cancel adds nothing.
        script.Add([](QDialog& d) { Click(d, "btnExit"); });
        // The step must be queued before the click, since the click does not return until the
        // dialog has closed.
        w.btnAddNote->click();
        QCOMPARE(w.grdNote->Rows(), 1);
        QCOMPARE(storedNotes(), 0L);

        // A notice at midnight: the date alone before the "|"; a text of spaces is kept.
        script.Add(fillNote(QStringLiteral("  盘点  "), QDateTime(QDate(2026, 5, 1), QTime(0, 0)), QStringLiteral("   ")));
        w.btnAddNote->click();
        // The list of dialogs seen keeps growing over the test: the first entry is the cancelled
        // editor, the second this one.
        QCOMPARE(script.seen, (QStringList{"frmpop_Note", "frmpop_Note"}));
        QCOMPARE(w.grdNote->Rows(), 2);
        QCOMPARE(cell(w, 1, "NoteTitle"), QStringLiteral("盘点"));
        QCOMPARE(cell(w, 1, "NoteDate"), QStringLiteral("2026-05-01"));
        // The new row must already carry the id given by the store, as the queries below look the
        // notice up by it. The same id is used after the edit to show that the stored row was
        // changed in place.
        const QString id = cell(w, 1, "NoteId");
        QCOMPARE(testsupport::Value(QStringLiteral("select ParaValue from TPara where ParaId=") + id).toString(), QStringLiteral("2026-05-01|   "));
        QCOMPARE(testsupport::Value(QStringLiteral("select ParaCaption from TPara where ParaId=") + id).toString(), QStringLiteral("盘点"));

        // Edit: the editor gets the row's values; "a|b" survives.
        script.Add(fillNote(QStringLiteral("改"), QDateTime(QDate(2026, 5, 2), QTime(9, 30)), QStringLiteral("a|b")));
        w.grdNote->SetRow(1);
        w.btnEditNote->click();
        QCOMPARE(cell(w, 1, "NoteDate"), QStringLiteral("2026-05-02 09:30:00"));
        QCOMPARE(cell(w, 1, "NoteText"), QStringLiteral("a|b"));
        QCOMPARE(testsupport::Value(QStringLiteral("select ParaValue from TPara where ParaId=") + id).toString(),
                 QStringLiteral("2026-05-02 09:30:00|a|b"));
        // Captured by reference, since the step runs inside the click below and the result is read
        // after it. The step leaves by btnExit, so the stored notice stays as it was.
        QString shownTitle;
        script.Add([&](QDialog& d) {
            auto& n = static_cast<frmpop_Note&>(d);
            shownTitle = n.txtTitle->text() + u'/' + n.dtpDate->Value().toString(conv::kDateTimeFormat) + u'/' + n.txtNote->toPlainText();
            Click(d, "btnExit");
        });
        w.btnEditNote->click();
        QCOMPARE(shownTitle, QStringLiteral("改/2026-05-02 09:30:00/a|b"));

        // Delete asks first; No keeps everything.
        MsgBoxResponder::PushAnswer(vb::vbNo);
        // The answer has to be waiting before the click, because the question is asked and
        // answered within it.
        w.btnDelNote->click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("是否删除选中的公告？"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("请确认"));
        QCOMPARE(MsgBoxResponder::Last().buttons, int(vb::vbYesNo));
        QCOMPARE(w.grdNote->Rows(), 2);
        QCOMPARE(storedNotes(), 1L);
        MsgBoxResponder::PushAnswer(vb::vbYes);
        w.btnDelNote->click();
        QCOMPARE(w.grdNote->Rows(), 1);
        QCOMPARE(storedNotes(), 0L);
    }

    void editorFaults()
    {
        frmpop_Note n;
        QCOMPARE(n.windowTitle(), QStringLiteral("企业公告"));
        QCOMPARE(n.txtTitle->MaxLength(), 50);
        // Set before Init, which in this mode proposes the present time. The moment is taken
        // before Init too, so that the proposed time can be checked against it.
        n.mblnIsEdit = false;
        const testsupport::ShopMoment before;
        n.Init();
        QVERIFY2(testsupport::TakenNow(before, n.dtpDate->Value()), qPrintable(n.dtpDate->Value().toString(Qt::ISODate)));
        n.txtTitle->setText(QStringLiteral("   "));
        // A title of spaces counts as empty. The refused save leaves mblnIsCancel true, and both
        // faults come in one box, one to a line, title first.
        n.btnSave_Click();
        QVERIFY(n.mblnIsCancel);
        const MsgBoxRecord r = MsgBoxResponder::Last();
        QCOMPARE(r.title, QStringLiteral("进销存管理系统 提示信息"));
        QCOMPARE(r.text, QStringLiteral("由于以下原因，保存中止，请修正后重试：\r\n    公告主题不能为空；\r\n    公告正文不能为空；"));
        n.txtTitle->setText(QStringLiteral("题"));
        n.btnSave_Click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("由于以下原因，保存中止，请修正后重试：\r\n    公告正文不能为空；"));
        QVERIFY(n.mblnIsCancel);
        // The text box takes at most 900 characters: more is refused whole, never cut.
        n.txtNote->setPlainText(QString(900, u'字'));
        // Exactly 900 characters still fit.
        QCOMPARE(n.txtNote->toPlainText().size(), 900);
        n.txtNote->setPlainText(QString(1000, u'字'));
        QCOMPARE(n.txtNote->toPlainText().size(), 900);
        QCOMPARE(n.txtNote->toPlainText(), QString(900, u'字'));
    }

    // An edit whose COMMIT answer is lost while the server stays away: one box, where to
    // look, and none for the board read again after it.
    void editLostWhileTheServerStaysAway()
    {
        if (!testsupport::PgFromEnv()) QSKIP("a session to lose needs PostgreSQL (TVRN_TEST_PG)");
        deskfx::Folder f(DbEngine::PostgreSQL);
        addStored(QStringLiteral("甲"), QStringLiteral("2009-03-01|一"));
        testsupport::PgProxy proxy(testsupport::PgFromEnv()->port);
        // The program must connect through the proxy, so the server is set before connecting and
        // both come before the window is built.
        pstrServer = proxy.Server();
        QVERIFY(Connect2MainSqldb(true));
        frmxt_Main w;
        ModalScript script;
        w.grdNote->SetRow(1);
        script.Add(fillNote(QStringLiteral("甲改"), QDateTime(QDate(2026, 1, 1), QTime(8, 0)), QStringLiteral("新")));
        MsgBoxResponder::Clear();
        // Armed only now, after connecting and loading the board, so that the commit it catches is
        // the one made by the edit.
        proxy.OnNextCommit(testsupport::PgProxy::Commit::DropAtCommit, true);
        w.btnEditNote->click();
        QVERIFY(proxy.Dropped());
        QStringList texts;
        for (const MsgBoxRecord& b : MsgBoxResponder::Records()) texts << b.text;
        // The whole list is compared, so a second box from the failed reload would fail the test
        // as surely as a missing first one.
        QCOMPARE(texts, QStringList{UnlookedCommitText()});
        proxy.Start();
    }

    // What the store did not take is not shown as taken.
    void failuresAreNotShownAsSaved_data() { testsupport::AddEngineRows(); }
    void failuresAreNotShownAsSaved()
    {
        deskfx::Folder f(testsupport::CurrentEngine());
        addStored(QStringLiteral("甲"), QStringLiteral("2009-03-01|一"));
        addStored(QStringLiteral("乙"), QStringLiteral("2009-03-02|二"));
        frmxt_Main w;
        ModalScript script;
        // An edit of a notice deleted elsewhere: the board reloads and the row is gone.
        testsupport::Exec(QStringLiteral("delete from TPara where ParaCaption='甲'"));
        // Row 1 still shows the deleted notice, because the board was read before the delete.
        w.grdNote->SetRow(1);
        script.Add(fillNote(QStringLiteral("甲改"), QDateTime(QDate(2026, 1, 1), QTime(8, 0)), QStringLiteral("新")));
        w.btnEditNote->click();
        QCOMPARE(w.grdNote->Rows(), 2);
        QCOMPARE(cell(w, 1, "NoteTitle"), QStringLiteral("乙"));
        // Still one: an edit that finds no stored row must not put the notice back as a new one.
        QCOMPARE(storedNotes(), 1L);

        // The table is gone: the insert fails (reported), no row is added; the delete
        // fails (reported), its row stays.
        testsupport::Exec(QStringLiteral("drop table TPara"));
        MsgBoxResponder::Clear();
        script.Add(fillNote(QStringLiteral("丙"), QDateTime(QDate(2026, 1, 1), QTime(8, 0)), QStringLiteral("三")));
        w.btnAddNote->click();
        // The heading and 乙 only: the editor closed with a save, yet the grid gains no row unless
        // the insert succeeded.
        QCOMPARE(w.grdNote->Rows(), 2);
        QVERIFY(!MsgBoxResponder::Records().empty());
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        w.grdNote->SetRow(1);
        w.btnDelNote->click();
        QCOMPARE(w.grdNote->Rows(), 2);
        QCOMPARE(cell(w, 1, "NoteTitle"), QStringLiteral("乙"));
        QCOMPARE(int(MsgBoxResponder::Records().size()), 2);  // the question and the failure
    }

    void renderEditor()
    {
        frmpop_Note n;
        n.mblnIsEdit = true;
        // The values are handed over in the fields before Init, which fills the controls from them
        // in edit mode.
        n.mstrTitle = QStringLiteral("下周一盘点");
        n.mdatDate = QDateTime(QDate(2026, 3, 1), QTime(14, 5));
        n.mstrNote = QStringLiteral("请各仓库于下周一上午九点前停止出入库，配合完成月度盘点。\n盘点结果交财务部。");
        n.Init();
        n.show();
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
        QDir().mkpath(dir);
        // Checks only that the picture could be written; how the editor looks is left to whoever
        // opens the file. Saving does not create folders, hence the mkpath first.
        QVERIFY(n.grab().toImage().save(dir + QStringLiteral("frmpop_Note.png")));
    }
};

// The class has Q_OBJECT and lives in a .cpp file, so its moc output must be included here, after
// the class, for the test to link.
TVRN_TEST_MAIN(TestNotes)
#include "tst_notes.moc"
