// The clean-up window driven by its buttons: the refusal with one line per kind, the
// confirmation, the clean-up and its success message, the state after a No.
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "dbfixture.h"
#include "platform/msgbox.h"
#include "rules/opening.h"
#include "admin/frmXt_ClearOldBill.h"
#include "testsupport.h"
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>

using testsupport::Exec;
using testsupport::Num;

namespace {
// The time of day matters. The TPfxsd row of fill() is dated exactly at this moment and counts as
// old, while a document dated 60 seconds later, at 17:46:12, blocks the clean-up.
const QDateTime kQc(QDate(2010, 6, 30), QTime(17, 45, 12));

// Leaves the window shown, and window() relies on that when it later checks that a No keeps it
// visible. A failed QVERIFY in here returns from this helper only; the caller goes on, with the
// test marked as failed.
void renderClearPng(QWidget& w, const QString& name)
{
    const QString d = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
    QDir().mkpath(d);
    w.show();
    QCoreApplication::processEvents();
    QVERIFY(w.grab().toImage().save(d + name));
}

// Dates and truth values go through the program's own converters because the same rows are written
// on each engine under test. Opening 1 is a year older and not current, opening 2 is the current
// one, and both documents are dated no later than opening 2.
void fill()
{
    Exec(QStringLiteral("insert into TSzqc (SzqcId, SzqcDate, SzqcLast) values (1, %1, %2)").arg(CnvrtDateForSql(kQc.addYears(-1))).arg(GetBolAsInt(false)));
    Exec(QStringLiteral("insert into TSzqc (SzqcId, SzqcDate, SzqcLast) values (2, %1, %2)").arg(CnvrtDateForSql(kQc)).arg(GetBolAsInt(true)));
    Exec("insert into TCgdd (CgddId, CgddDate) values (1, " + CnvrtDateForSql(kQc.addDays(-1)) + ")");
    Exec("insert into TCgddMx (CgddMxId, CgddMxCgddId) values (1, 1)");
    Exec("insert into TPfxsd (PfxsdId, PfxsdDate) values (1, " + CnvrtDateForSql(kQc) + ")");
    Exec("insert into TPfxsdQtcb (PfxsdQtcbId, PfxsdQtcbPfxsdId) values (1, 1)");
    Exec("insert into TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl) values (1, 1, 1, 4)");
    // The opening date is also held in a global, so it is set by hand to agree with the row just
    // written for opening 2.
    pdatSzqcDate = kQc;
}
} // namespace

// Each test is paired with a data function that adds the engine rows, and its body opens a main
// database of the engine of the current row. The database is made and filled anew each time, so no
// test depends on what another deleted.
class TestClearOldBill : public QObject {
    Q_OBJECT
private slots:
    void init() { MsgBoxResponder::Clear(); }

    void window_data() { testsupport::AddEngineRows(); }
    void window()
    {
        testsupport::ProgramFolder pf;
        // Has to come before fill(), because Exec and Num take no connection and work on the main
        // database in use.
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        fill();
        frmXt_ClearOldBill dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("清理旧帐"));
        const QString note = dlg.findChild<QTextBrowser*>("rtbNote")->toPlainText();
        QCOMPARE(note.count(QStringLiteral("\n\n")), 3);  // four paragraphs
        // The names are taken from the list of kinds, so a kind added there without a word in the
        // note fails here.
        for (const opening::OldBillKind& k : opening::OldBillKinds()) QVERIFY(note.contains(k.name));
        auto* btnGo = dlg.findChild<QPushButton*>("btnGo");
        auto* btnExit = dlg.findChild<QPushButton*>("btnExit");
        auto* lbl = dlg.findChild<QLabel*>("lblProgress");
        auto* bar = dlg.findChild<QProgressBar*>("pgbJindu");
        QCOMPARE(lbl->text(), QStringLiteral("处理进度："));
        renderClearPng(dlg, QStringLiteral("frmXt_ClearOldBill.png"));

        // Documents after the opening date: refused, one line per kind, nothing deleted.
        Exec("insert into TXsdd (XsddId, XsddDate) values (5, " + CnvrtDateForSql(kQc.addSecs(60)) + ")");
        // Two TDkd rows and the single TXsdd row give the counts 2 and 1 in the message, which
        // shows that the documents are counted per kind.
        Exec("insert into TDkd (DkdId, DkdDate) values (5, " + CnvrtDateForSql(kQc.addDays(1)) + ")");
        Exec("insert into TDkd (DkdId, DkdDate) values (6, " + CnvrtDateForSql(kQc.addDays(2)) + ")");
        // No answer is queued: the refusal must come before the confirmation, and the single
        // record below shows that no question was asked.
        btnGo->click();
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text,
                 QStringLiteral("由于以下原因，未能成功清理旧帐，请修正后重试："
                                "\r\n    最后期初日期之后存在 2 张“调库单”，不满足“清理旧帐”的前提条件。"
                                "\r\n    最后期初日期之后存在 1 张“销售订单”，不满足“清理旧帐”的前提条件。"));
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        // The TCgdd row is a day older than the opening and could have been deleted by itself; one
        // later document of another kind is enough to hold everything back.
        QCOMPARE(Num("select count(*) from TCgdd"), 1.0);
        QVERIFY(btnGo->isEnabled() && btnExit->isEnabled());
        QCOMPARE(lbl->text(), QStringLiteral("处理进度："));
        QCOMPARE(bar->value(), 0);
        // With the later documents gone the precondition holds, so the next click gets as far as
        // the confirmation.
        Exec("delete from TXsdd");
        Exec("delete from TDkd");

        // No to the confirmation: nothing deleted, ready again.
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbNo);
        btnGo->click();
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("请确认"));
        QCOMPARE(MsgBoxResponder::Last().text,
                 QStringLiteral("你点击了“执行清理”按钮，请问你是否已经认真阅读“重要说明”中的内容，并且确认要进行旧账删除？"));
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbInformation);
        QCOMPARE(Num("select count(*) from TCgdd"), 1.0);
        QCOMPARE(Num("select count(*) from TSzqc"), 2.0);
        QVERIFY(btnGo->isEnabled() && btnExit->isEnabled());
        QVERIFY(dlg.isVisible());

        // Yes: the documents and the other-cost rows go, the current opening and the
        // stock stay; the window closes after its message.
        MsgBoxResponder::PushAnswer(vb::vbYes);
        // The second answer is for the success message, which follows the question within the same
        // click.
        MsgBoxResponder::PushAnswer(vb::vbOK);
        btnGo->click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("已经成功删除旧账，当前窗口将自动关闭。"));
        // Maximum and value are compared separately, so a bar that stops short of its end fails
        // even when the deletion itself succeeded.
        QCOMPARE(bar->maximum(), 23);
        QCOMPARE(bar->value(), 23);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(Num("select count(*) from TCgdd"), 0.0);
        QCOMPARE(Num("select count(*) from TCgddMx"), 0.0);
        // This document is dated exactly at the opening, so the boundary itself belongs to the old
        // documents.
        QCOMPARE(Num("select count(*) from TPfxsd"), 0.0);
        QCOMPARE(Num("select count(*) from TPfxsdQtcb"), 0.0);
        QCOMPARE(Num("select count(*) from TSzqc"), 1.0);
        // The count above proves that one opening is left, and this proves that it is the current
        // one: row 1 was deleted, row 2 kept.
        QCOMPARE(Num("select SzqcId from TSzqc"), 2.0);
        QCOMPARE(Num("select SpkcSl from TSpkc"), 4.0);

        // A second run passes at once.
        frmXt_ClearOldBill again;
        // No old document is left by now, so this covers a run that finds nothing to delete and
        // must still report success.
        MsgBoxResponder::PushAnswer(vb::vbYes);
        again.findChild<QPushButton*>("btnGo")->click();
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("已经成功删除旧账，当前窗口将自动关闭。"));
    }

    // The question's default is 否: Alt+S and one Return too many delete nothing.
    void returnOnQuestionDeletesNothing_data() { testsupport::AddEngineRows(); }
    void returnOnQuestionDeletesNothing()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        fill();
        frmXt_ClearOldBill dlg;
        testsupport::PressAltLeavingBoxesToReturn(dlg, Qt::Key_S);  // 执行清理&S
        // A failed check inside the helper returns from the helper only, so the test has to stop
        // here by itself, or it would go on to judge boxes that may not have appeared.
        if (QTest::currentTestFailed()) return;
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("请确认"));
        // The default and the answer given are both compared: the first shows what the box offers,
        // the second what the Return really chose.
        QCOMPARE(MsgBoxResponder::Last().defaultAnswer, int(vb::vbNo));
        QCOMPARE(MsgBoxResponder::Last().answer, int(vb::vbNo));
        QCOMPARE(Num("select count(*) from TCgdd"), 1.0);
        QCOMPARE(Num("select count(*) from TSzqc"), 2.0);
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.findChild<QPushButton*>("btnGo")->isEnabled());
    }

    void failedDeletion_data() { testsupport::AddEngineRows(); }
    void failedDeletion()
    {
        // A table that cannot be emptied: the box names its kind and nothing is deleted.
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        fill();
        // Without the table the delete on it fails on any engine. TPfxsdQtcb holds rows that
        // belong to TPfxsd, so the message has to name that kind, 批发销售单, and not the table.
        Exec("drop table TPfxsdQtcb");
        frmXt_ClearOldBill dlg;
        MsgBoxResponder::PushAnswer(vb::vbYes);
        dlg.findChild<QPushButton*>("btnGo")->click();
        QCOMPARE(MsgBoxResponder::Last().text,
                 QStringLiteral("由于以下原因，未能完整清理旧帐，请联系软件厂商支持解决：\r\n     删除“批发销售单”时发生异常。"));
        QCOMPARE(MsgBoxResponder::Last().icon, vb::vbCritical);
        // All the boxes are searched, not just the last one, so a success message shown before the
        // failure would be caught.
        for (const MsgBoxRecord& r : MsgBoxResponder::Records()) QVERIFY(!r.text.contains(QStringLiteral("成功删除")));
        // TCgdd has nothing to do with the failing table and still keeps its row, so the deletions
        // stand or fall together across the kinds. Opening 1 stays for the same reason.
        QCOMPARE(Num("select count(*) from TCgdd"), 1.0);
        QCOMPARE(Num("select count(*) from TPfxsd"), 1.0);
        QCOMPARE(Num("select count(*) from TSzqc"), 2.0);
    }
};

TVRN_TEST_MAIN(TestClearOldBill)
#include "tst_clearoldbill.moc"
