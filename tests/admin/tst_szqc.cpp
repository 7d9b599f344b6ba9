// The period-opening window and the two opening viewers, driven by their controls:
// the confirmation, the opening time, the progress, the status bar, the refusal to
// close while writing; the lists of openings and warehouses, the stock rows and their
// totals, the asset table and its two states.  The windows are rendered to PNG files.
#include "platform/shopclock.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/globals.h"
#include "dbfixture.h"
#include "grids/gridfw.h"
#include "platform/conv.h"
#include "platform/datetexts.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "records/progfolder.h"
#include "rules/opening.h"
#include "rules/stock.h"
#include "shell/frmxt_MDI.h"
#include "admin/frmxt_Szqc_Cw.h"
#include "admin/frmxt_Szqc_New.h"
#include "admin/frmxt_Szqc_View.h"
#include "testsupport.h"
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

using testsupport::Exec;
using testsupport::Num;

namespace {
// Creates the folder on each call, which does no harm when it exists; QImage::save would fail
// without it.
QString renderDir()
{
    const QString d = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
    QDir().mkpath(d);
    return d;
}

// Pending events are processed after show() so that layout and painting are done before the grab.
// A failing QVERIFY in here marks the test as failed but returns only from this helper.
void renderPng(QWidget& w, const QString& name)
{
    w.show();
    QCoreApplication::processEvents();
    QImage img = w.grab().toImage();
    QVERIFY(!img.isNull());
    QVERIFY(img.save(renderDir() + name));
}

// The opening date the tests start from. It has whole seconds, so it survives the text shown in
// the status bar and the table unchanged.
const QDateTime kOldQc(QDate(2009, 1, 1), QTime(8, 0, 0));

// The date and the flag go through the dialect helpers instead of being written out here, so one
// statement serves both engines. SzqcPreId is 0, meaning that these rows name no predecessor.
void addSzqc(long id, const QDateTime& d, bool last)
{
    Exec(QStringLiteral("insert into TSzqc (SzqcId, SzqcDate, SzqcLast, SzqcPreId) values (%1, %2, %3, 0)")
             .arg(id)
             .arg(CnvrtDateForSql(d))
             .arg(GetBolAsInt(last)));
}

// The first arg() fills both places of %1: id 1 gives the key 1 and the code '01'. The other four
// values are replaced in a single pass, so a percent sign in a name would not be taken for a
// placeholder.
void addSp(long id, const QString& name, double kc, double cbj, double je)
{
    Exec(QStringLiteral("insert into TSp (SpId, SpCode, SpName, SpJldw, SpKc, SpCbj, SpJe) values (%1, '0%1', '%2', '个', %3, %4, %5)")
             .arg(id)
             .arg(name, conv::NumText(kc), conv::NumText(cbj), conv::NumText(je)));
}

// One stock line of an opening: quantity, cost price and amount are passed separately and not
// checked against each other. Warehouse -2 is the entry that the viewer lists as [总仓].
void addMx(double id, long szqcId, long ckId, long spId, double sl, double cbj, double je)
{
    Exec(QStringLiteral("insert into TSzqcMx (SzqcMxId, SzqcMxSzqcId, SzqcMxCkId, SzqcMxSpId, SzqcMxSl, SzqcMxCbj, SzqcMxJe) "
                        "values (%1, %2, %3, %4, %5, %6, %7)")
             .arg(conv::NumText(id))
             .arg(szqcId)
             .arg(ckId)
             .arg(spId)
             .arg(conv::NumText(sl), conv::NumText(cbj), conv::NumText(je)));
}

// Reads the time back from the label. The format has no fraction of a second, and a text that does
// not match it gives an invalid QDateTime.
QDateTime shownTime(QLabel* lbl) { return QDateTime::fromString(lbl->text(), QStringLiteral("yyyy年MM月dd日HH时mm分ss秒")); }

// Watches the progress bar while the opening writes: the state of the window at every
// repaint, and whether a close was refused then.
class WritingWatch : public QObject {
public:
    // The bar is watched because its repaints happen inside btnSave's click, where the test has no
    // control of its own. Qt drops the filter when the watch is destroyed; declare the watch after
    // the dialog, so that it goes first and m_dlg stays valid.
    WritingWatch(frmxt_Szqc_New& dlg) : m_dlg(dlg) { dlg.findChild<QProgressBar*>("pgbJindu")->installEventFilter(this); }
    // The count proves that something was observed. The three flags only ever turn from false to
    // true, so one bad repaint among many is kept.
    int paints = 0;
    bool buttonsEnabled = false;
    bool closed = false;
    bool timerRunning = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The filter is installed on the progress bar alone, which makes this cast valid.
        auto* bar = static_cast<QProgressBar*>(o);
        // Repaints at value 0 are left out: the bar is also painted before the opening starts,
        // when enabled buttons and a running timer are right.
        if (e->type() == QEvent::Paint && bar->value() > 0) {
            ++paints;
            buttonsEnabled = buttonsEnabled || m_dlg.findChild<QPushButton*>("btnSave")->isEnabled() ||
                             m_dlg.findChild<QPushButton*>("btnExit")->isEnabled();
            timerRunning = timerRunning || m_dlg.findChild<QTimer*>("Timer1")->isActive();
            // Really tries to close the window in the middle of the work; close() returns true if
            // the window accepted it. After one success the short circuit prevents further tries.
            closed = closed || m_dlg.close();
        }
        // False passes the event on, so the bar still paints itself.
        return false;
    }

private:
    frmxt_Szqc_New& m_dlg;
};

// The common start of the tests. The folder is a member, so it exists before the constructor's
// body runs and lasts as long as the Setup object. With shippedFolder the program folder is filled
// first; otherwise only a configuration store is created. Either way Connect2CfgDB comes last, as
// it needs that store.
struct Setup {
    testsupport::ProgramFolder pf;
    explicit Setup(bool shippedFolder = false)
    {
        if (shippedFolder) MakeProgramFolder(pf.Path());
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        if (!shippedFolder) testsupport::CreateCfgStore();
        Connect2CfgDB();
    }
};
} // namespace

// Each test builds a Setup, inserts its openings and stock, and only then creates the window,
// since the windows fill their lists and labels on construction. Results are checked in the window
// and in the tables. pdatSzqcDate is a global that outlives a test, so the tests that compare it
// set it first.
class TestSzqc : public QObject {
    Q_OBJECT
private slots:
    void init() { MsgBoxResponder::Clear(); }

    void makeOpening_data() { testsupport::AddEngineRows(); }
    void makeOpening()
    {
        // The filled program folder is needed for the note: its real text is checked below, while
        // the bare folder gives a message naming the file.
        Setup s(true);
        addSp(1, QStringLiteral("螺丝"), 8, 2, 16);
        addSp(2, QStringLiteral("螺母"), 0, 3, 0);
        // The two warehouses hold 10 and -2 of article 1, which agrees with its total of 8 and, at
        // cost 2, its amount of 16. The negative and the zero stock are meant to go through the
        // opening too.
        Exec("insert into TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl) values (1, 1, 1, 10)");
        Exec("insert into TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl) values (2, 1, 2, -2)");
        Exec("insert into TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl) values (3, 2, 1, 0)");
        addSzqc(1, kOldQc, true);
        pdatSzqcDate = kOldQc;
        frmxt_MDI frame;
        frame.ShowSzqcDate();
        QLabel* panel = frame.Panel(QStringLiteral("Qc"));
        QCOMPARE(panel->text(), QStringLiteral("期初：2009年01月01日08时00分00秒"));

        // At 10:00:05.7 the label shows 10:00:05, which is earlier than the moment of asking; one
        // second taken off makes the lower bound 10:00:04.7.
        const QDateTime before = ShopNow().addSecs(-1);  // the label shows whole seconds
        frmxt_Szqc_New dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("把现在设为期初"));
        QVERIFY(dlg.findChild<QTextBrowser*>("rtbNote")->toPlainText().contains(QStringLiteral("什么是期初")));
        auto* lblNow = dlg.findChild<QLabel*>("lblNow");
        auto* timer = dlg.findChild<QTimer*>("Timer1");
        QCOMPARE(timer->interval(), 1000);
        QVERIFY(timer->isActive());
        QVERIFY2(shownTime(lblNow) >= before && shownTime(lblNow) <= ShopNow(), qPrintable(lblNow->text()));
        dlg.show();
        renderPng(dlg, QStringLiteral("frmxt_Szqc_New.png"));

        // No: nothing written, the clock goes on.
        MsgBoxResponder::PushAnswer(vb::vbNo);
        // The answer is queued before the click because the box opens and is answered inside it.
        dlg.findChild<QPushButton*>("btnSave")->click();
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("请确认"));
        QCOMPARE(MsgBoxResponder::Last().text,
                 QStringLiteral("你点击了“确定”按钮，请问你是否已经认真阅读“重要说明”中的内容，并且确认要进行期初设置？"));
        QCOMPARE(MsgBoxResponder::Last().buttons, vb::vbYesNo);
        QCOMPARE(Num("select count(*) from TSzqc"), 1.0);
        QVERIFY(timer->isActive());
        QVERIFY(dlg.findChild<QPushButton*>("btnSave")->isEnabled());
        QCOMPARE(pdatSzqcDate, kOldQc);
        QCOMPARE(panel->text(), QStringLiteral("期初：2009年01月01日08时00分00秒"));

        // Yes: the opening at the time shown; buttons off and no closing while it writes.
        WritingWatch watch(dlg);
        // Two answers are queued since success brings two boxes: the question, then the notice
        // that the window closes itself.
        MsgBoxResponder::PushAnswer(vb::vbYes);
        MsgBoxResponder::PushAnswer(vb::vbOK);
        dlg.findChild<QPushButton*>("btnSave")->click();
        // Read after the click: the timer stands still while writing, so the label still shows the
        // time that was saved.
        const QDateTime at = shownTime(lblNow);
        // Checked first, because the three conditions after it would also hold if no repaint had
        // been seen.
        QVERIFY(watch.paints > 0);
        QVERIFY(!watch.buttonsEnabled);
        QVERIFY(!watch.closed);
        QVERIFY(!watch.timerRunning);
        auto* bar = dlg.findChild<QProgressBar*>("pgbJindu");
        QCOMPARE(bar->maximum(), 2 + 1 + 3);
        // The bar has to end exactly at its maximum, here 6, so the steps announced and the steps
        // done must agree.
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("已经成功设置期初，当前窗口将自动关闭。"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // The same moment must be in the table, in the global and in the status bar. The label has
        // whole seconds, so equality also requires that no fraction was stored.
        QCOMPARE(GetSzqcDate(), at);
        QCOMPARE(pdatSzqcDate, at);
        QCOMPARE(panel->text(), QStringLiteral("期初：") + GetChsDateTimeString(at));
        // The new last opening names the previous one, id 1, as its predecessor. The old row was
        // inserted with 0, so the value cannot come from it.
        QCOMPARE(Num(QStringLiteral("select SzqcPreId from TSzqc where SzqcLast=%1").arg(GetBolAsInt(true))), 1.0);
        QCOMPARE(Num("select count(*) from TSzqcMx"), 3.0);
    }

    // The question's default is 否: Alt+S and one Return too many make no opening (none
    // can be undone); the window waits with its clock running.
    void returnOnQuestionMakesNone_data() { testsupport::AddEngineRows(); }
    void returnOnQuestionMakesNone()
    {
        Setup s;
        addSzqc(1, kOldQc, true);
        pdatSzqcDate = kOldQc;
        frmxt_Szqc_New dlg;
        // The key press opens the question and Return answers it, so no answer is queued here: one
        // would hide what the default button is.
        testsupport::PressAltLeavingBoxesToReturn(dlg, Qt::Key_S);  // 确定&S
        // A failed check inside the helper returns only from the helper; without this line the
        // test would go on with a window in an unknown state.
        if (QTest::currentTestFailed()) return;
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("请确认"));
        QCOMPARE(MsgBoxResponder::Last().defaultAnswer, int(vb::vbNo));
        QCOMPARE(MsgBoxResponder::Last().answer, int(vb::vbNo));
        QCOMPARE(Num("select count(*) from TSzqc"), 1.0);
        // The database and the global are both checked, as the program keeps the opening in both.
        QCOMPARE(opening::GetLastSzqcId(), 1L);
        QCOMPARE(pdatSzqcDate, kOldQc);
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.findChild<QTimer*>("Timer1")->isActive());
        QVERIFY(dlg.findChild<QPushButton*>("btnSave")->isEnabled());
    }

    void failedOpeningWaits_data() { testsupport::AddEngineRows(); }
    void failedOpeningWaits()
    {
        // The database refuses the last step: nothing is kept, the window waits again
        // with its clock running, the opening date and the status bar stay.
        Setup s;
        addSzqc(1, kOldQc, true);
        // Without this table the opening fails after other rows have been written, so the count of
        // one below shows that those rows were rolled back.
        Exec("drop table TSzqcCw");
        pdatSzqcDate = kOldQc;
        frmxt_Szqc_New dlg;
        // This program folder has no note, so the window opens all the same and names the file it
        // looked for.
        QVERIFY(dlg.findChild<QTextBrowser*>("rtbNote")->toPlainText().contains(QStringLiteral("Doc/SzqcNote.html")));
        MsgBoxResponder::PushAnswer(vb::vbYes);
        dlg.findChild<QPushButton*>("btnSave")->click();
        QCOMPARE(Num("select count(*) from TSzqc"), 1.0);
        QCOMPARE(opening::GetLastSzqcId(), 1L);
        QCOMPARE(pdatSzqcDate, kOldQc);
        QVERIFY(dlg.findChild<QTimer*>("Timer1")->isActive());
        QVERIFY(dlg.findChild<QPushButton*>("btnSave")->isEnabled());
        QVERIFY(dlg.findChild<QPushButton*>("btnExit")->isEnabled());
        QVERIFY(MsgBoxResponder::Last().text.startsWith(QStringLiteral("程序执行异常")));
        // Looks through all the boxes, since a success notice could come before the error and be
        // missed by looking at the last one.
        for (const MsgBoxRecord& r : MsgBoxResponder::Records()) QVERIFY(!r.text.contains(QStringLiteral("成功")));
        // The exit button must work again after the failure, not just look enabled.
        dlg.findChild<QPushButton*>("btnExit")->click();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
    }

    void stockViewer_data() { testsupport::AddEngineRows(); }
    void stockViewer()
    {
        Setup s;
        // Ids and names are in opposite order, so the list shows whether it is sorted by name.
        Exec("insert into TCk (CkId, CkName) values (1, 'B仓')");
        Exec("insert into TCk (CkId, CkName) values (2, 'A仓')");
        addSp(1, QStringLiteral("螺丝"), 0, 0, 0);
        addSp(2, QStringLiteral("螺母"), 0, 0, 0);
        addSzqc(1, kOldQc, false);
        addSzqc(2, kOldQc.addYears(1), true);
        addSzqc(3, kOldQc.addMonths(6), false);
        // The amounts of the first two lines are 0.15 and 0.4. In binary, 0.1 + 0.2 is
        // 0.30000000000000004, so the totals have to be rounded for display. The 99 belongs to
        // opening 3 and must not enter the results for opening 2.
        addMx(1, 2, -2, 1, 0.1, 1.5, 0.15);
        addMx(2, 2, -2, 2, 0.2, 2, 0.4);
        addMx(3, 2, 1, 1, 7, 1.5, 10.5);
        addMx(4, 3, -2, 1, 99, 1, 99);
        frmxt_Szqc_View dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("《浏览每期期初的库存》"));
        auto* cboQc = dlg.findChild<ComboBox*>("cboQc");
        auto* cboCk = dlg.findChild<ComboBox*>("cboCk");
        auto* grd = dlg.findChild<VSFlexGrid*>("grdMx");
        QCOMPARE(cboQc->ListCount(), 3);
        QCOMPARE(cboQc->ListIndex(), 0);
        // Newest first: id 2 is of 2010, id 3 of July 2009 and id 1 of January 2009, so neither
        // the ids nor the order of insertion give this result.
        QCOMPARE(QList<int>({cboQc->ItemData(0), cboQc->ItemData(1), cboQc->ItemData(2)}), QList<int>({2, 3, 1}));
        QCOMPARE(cboCk->ListCount(), 3);
        QCOMPARE(cboCk->List(0), QStringLiteral("[总仓]"));
        QCOMPARE(cboCk->ItemData(0), -2);
        QCOMPARE(cboCk->List(1), QStringLiteral("A仓"));
        QCOMPARE(cboCk->ListIndex(), 0);

        dlg.btnQry_Click();
        // Heading rows count in Rows(), so FixedRows() is taken off to get the data rows.
        QCOMPARE(grd->Rows() - grd->FixedRows(), 2);
        QCOMPARE(grd->TextMatrix(grd->FixedRows(), grd->ColIndex("SpName")), QStringLiteral("螺丝"));
        QCOMPARE(grd->Row(), grd->FixedRows());
        QCOMPARE(dlg.findChild<TextBox*>("txtJls")->Text(), QStringLiteral("2"));
        // 0.1 + 0.2 and 0.15 + 0.4: just the two lines of warehouse -2. The line with 7 in
        // warehouse 1 is left out; [总仓] has lines of its own and is not summed from the
        // warehouses.
        QCOMPARE(dlg.findChild<TextBox*>("txtSlh")->Text(), QStringLiteral("0.3"));
        QCOMPARE(dlg.findChild<TextBox*>("txtJeh")->Text(), QStringLiteral("0.55"));
        QVERIFY(grd->ColHidden(grd->ColIndex("SzqcMxId")));
        QCOMPARE(grd->ColAlignment(grd->ColIndex("SzqcMxJe")), flex::flexAlignRightCenter);
        renderPng(dlg, QStringLiteral("frmxt_Szqc_View.png"));

        // One warehouse: only its lines; the grid and totals are replaced.
        cboCk->SetListIndex(2);  // "B仓"
        dlg.btnQry_Click();
        // Of opening 2 only the line with quantity 7 is in warehouse 1, so the two earlier rows
        // must be gone.
        QCOMPARE(grd->Rows() - grd->FixedRows(), 1);
        QCOMPARE(grd->TextMatrix(grd->FixedRows(), grd->ColIndex("SzqcMxSl")), QStringLiteral("7"));
        QCOMPARE(dlg.findChild<TextBox*>("txtJeh")->Text(), QStringLiteral("10.5"));
        cboCk->SetListIndex(1);  // "A仓": no lines
        dlg.btnQry_Click();
        // A search that finds nothing empties the grid and sets the totals to 0, so the figures of
        // the previous search do not remain.
        QCOMPARE(grd->Rows(), grd->FixedRows());
        QCOMPARE(dlg.findChild<TextBox*>("txtJls")->Text(), QStringLiteral("0"));
        QCOMPARE(dlg.findChild<TextBox*>("txtJeh")->Text(), QStringLiteral("0"));

        // Nothing chosen: both faults in one box, nothing searched.
        cboQc->SetListIndex(-1);
        cboCk->SetListIndex(-1);
        dlg.btnQry_Click();
        // The faults are collected before the box is shown, each on a line of its own.
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("由于以下原因，未能成功检索，请修正后重试：\r\n    请在“历期期初”选择一项；"
                                                              "\r\n    请选择“仓库”；"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        dlg.findChild<QPushButton*>("btnExit")->click();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
    }

    void noOpenings_data() { testsupport::AddEngineRows(); }
    void noOpenings()
    {
        // Without any opening both lists of openings are empty and disabled.
        Setup s;
        frmxt_Szqc_View view;
        auto* cboQc = view.findChild<ComboBox*>("cboQc");
        QCOMPARE(cboQc->ListCount(), 0);
        QVERIFY(!cboQc->isEnabled());
        QVERIFY(view.findChild<ComboBox*>("cboCk")->isEnabled());
        view.btnQry_Click();
        // Only the opening is complained of: the warehouse list still has its [总仓] entry selected,
        // even with no warehouse in the table.
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("由于以下原因，未能成功检索，请修正后重试：\r\n    请在“历期期初”选择一项；"));
        frmxt_Szqc_Cw cw;
        QVERIFY(!cw.findChild<ComboBox*>("cboQc")->isEnabled());
        cw.btnQry_Click();
        // One box from each window, counted since init cleared the records.
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(2));
        QCOMPARE(cw.findChild<VSFlexGrid*>("grdMx")->Rows(), cw.findChild<VSFlexGrid*>("grdMx")->FixedRows());
    }

    void assetViewer_data() { testsupport::AddEngineRows(); }
    void assetViewer()
    {
        Setup s;
        addSzqc(2, kOldQc, true);
        // Just the single items are stored; groups and the grand total have no rows here and must
        // be worked out by the window. Debts are stored as positive amounts.
        const std::pair<const char*, double> items[] = {{"Xj", 1000}, {"CgjhQfk", 100}, {"PfthQfk", 20}, {"CgthQsk", 5}, {"PfxsQsk", 300}};
        int id = 0;
        for (const auto& [key, value] : items)
            Exec(QStringLiteral("insert into TSzqcCw (SzqcCwId, SzqcCwSzqcId, SzqcCwItemNum, SzqcCwItemValue) values (%1, 2, '%2', %3)")
                     .arg(++id)
                     .arg(QLatin1String(key), conv::NumText(value)));
        // The stock amount is not among the stored items: the 400 has to come from the stock lines
        // of the same opening.
        addMx(1, 2, -2, 1, 1, 1, 400);
        frmxt_Szqc_Cw dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("《浏览每期期初的资产总表》"));
        auto* grd = dlg.findChild<VSFlexGrid*>("grdMx");
        auto* cboQc = dlg.findChild<ComboBox*>("cboQc");
        auto* btnQry = dlg.findChild<QPushButton*>("btnQry");
        auto* btnReset = dlg.findChild<QPushButton*>("btnReset");
        // Choosing: criteria enabled, grid empty, reset disabled.
        QCOMPARE(grd->Rows(), grd->FixedRows());
        QVERIFY(cboQc->isEnabled() && btnQry->isEnabled() && !btnReset->isEnabled());

        btnQry->click();
        QCOMPARE(grd->Rows() - grd->FixedRows(), 9);
        // The leading blanks show the level: none for the total, four for a group, eight for an
        // item within it.
        const QStringList captions{"资产总值", "    现金", "    债权", "        批发销售欠收款", "        采购退货欠收款",
                                   "    债务", "        采购进货欠付款", "        批发退货欠付款", "    库存金额"};
        // Claims are 300 + 5 = 305, debts -(100 + 20) = -120, and the total is 1000 + 305 - 120 +
        // 400 = 1585. Debts change their sign for display, so the shown groups simply add up.
        const QStringList values{"1585", "1000", "305", "300", "5", "-120", "-100", "-20", "400"};
        const QStringList keys{"ZcSum", "Xj", "Zq", "PfxsQsk", "CgthQsk", "Zw", "CgjhQfk", "PfthQfk", "Kcje"};
        for (int i = 0; i < 9; ++i) {
            const int r = grd->FixedRows() + i;
            QCOMPARE(grd->TextMatrix(r, grd->ColIndex("SzqcCwItemName")), captions[i]);
            QCOMPARE(grd->TextMatrix(r, grd->ColIndex("SzqcCwItemValue")), values[i]);
            QCOMPARE(grd->TextMatrix(r, grd->ColIndex("SzqcCwItemNum")), keys[i]);
            QCOMPARE(grd->TextMatrix(r, grd->ColIndex("RowState")), QStringLiteral("0"));
        }
        // Showing: criteria and search disabled, reset enabled.
        QVERIFY(!cboQc->isEnabled() && !btnQry->isEnabled() && btnReset->isEnabled());
        renderPng(dlg, QStringLiteral("frmxt_Szqc_Cw.png"));

        // Reset leads back to the first state, with the grid emptied, so a shown table cannot
        // stand beside criteria that have since been changed.
        btnReset->click();
        QCOMPARE(grd->Rows(), grd->FixedRows());
        QVERIFY(cboQc->isEnabled() && btnQry->isEnabled() && !btnReset->isEnabled());
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));
    }
};

TVRN_TEST_MAIN(TestSzqc)
#include "tst_szqc.moc"
