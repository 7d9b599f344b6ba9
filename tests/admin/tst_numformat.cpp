// The bill-number rule editor: the rule loaded (the default stored at once), tokens
// put in at the caret, the check before storing, and EditBillNumFormat giving the
// number box a fresh number by the new rule.
#include "testsupport.h"
#include "dbfixture.h"
#include "data/dal.h"
#include "data/globals.h"
#include "grids/popupforms.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "rules/billnum.h"
#include "admin/frmsys_NumFormat.h"
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {
// The name is the button's object name, not its caption. findChild gives null for an unknown name,
// so a renamed button has to be renamed here too. QPushButton::click does nothing on a disabled
// button.
void click(QWidget& w, const char* name) { w.findChild<QPushButton*>(name)->click(); }
TextBox* box(QWidget& w) { return w.findChild<TextBox*>("txtNumFormat"); }
VSFlexGrid* list(QWidget& w) { return w.findChild<VSFlexGrid*>("grdView"); }
// The list row of a token.
int rowOf(QWidget& w, const QString& token)
{
    VSFlexGrid* g = list(w);
    // The search starts below the fixed rows, so the header text is never taken for a token.
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
        if (g->TextMatrix(r, g->ColIndex("CodeName")) == token) return r;
    // No row holds the token. Row numbers start at 0, so -1 cannot be mistaken for one.
    return -1;
}
// Both names have to be set before Init, which uses them: the code gives the settings key, so
// "Cgjhd" leads to BillNumFormat_Cgjhd, and the Chinese name goes into the caption. It may be
// called again on the same form, as the first test does.
void openFor(frmsys_NumFormat& f, const QString& code, const QString& cn = "采购进货单")
{
    f.mstrBillEnName = code;
    f.mstrBillCnName = cn;
    f.Init();
}
} // namespace

class TestNumFormat : public QObject {
    Q_OBJECT
private slots:
    // Follows one form through opening, cancelling and opening again, with a settings store that
    // has no rule for this bill at the start.
    void firstOpeningStoresTheDefault()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        frmsys_NumFormat f;
        openFor(f, "Cgjhd");
        QCOMPARE(f.findChild<QLabel*>("lblCaption")->text(), QString("《采购进货单》中“单号”的构成法则："));
        // The default is the bill code in capitals followed by the workstation and sequence
        // tokens, so "Cgjhd" gives "CGJHD-[机号]-[本机流水号]".
        QCOMPARE(box(f)->Text(), QString("CGJHD-[机号]-[本机流水号]"));
        QCOMPARE(f.mstrBillNumFormat, QString("CGJHD-[机号]-[本机流水号]"));
        QVERIFY(f.findChild<QCheckBox*>("chkTestFormatLogic")->isChecked());
        // The form counts as cancelled from the start and only a successful OK clears the flag, so
        // a caller that reads it after the window was simply closed sees a cancel.
        QVERIFY(f.blnIsCancel);
        box(f)->SetText("XS-[流水号]");
        click(f, "btnCancel");
        QVERIFY(f.blnIsCancel);
        QCOMPARE(f.result(), int(QDialog::Rejected));
        // Cancelled, yet the default is stored; the typed text is not.
        QCOMPARE(GetCfgParaValue("BillNumFormat_Cgjhd"), QString("CGJHD-[机号]-[本机流水号]"));

        // The token list: thirteen rows after the header, in order, with their texts.
        VSFlexGrid* g = list(f);
        // Rows() includes the header, so the fixed rows are taken off before counting.
        QCOMPARE(g->Rows() - g->FixedRows(), 13);
        QCOMPARE(g->TextMatrix(0, g->ColIndex("CodeName")), QString("代码"));
        QCOMPARE(g->TextMatrix(0, g->ColIndex("CodeMean")), QString("含义说明"));
        for (int i = 0; i < 13; ++i) {
            // Token i must stand in row FixedRows() + i, which ties the order of the list to the
            // order of BillNumTokens().
            QCOMPARE(g->TextMatrix(g->FixedRows() + i, g->ColIndex("CodeName")), BillNumTokens()[size_t(i)].code);
            QCOMPARE(g->TextMatrix(g->FixedRows() + i, g->ColIndex("CodeMean")), BillNumTokens()[size_t(i)].meaning);
        }
        // A second opening lists the tokens once, and shows the stored rule.
        SaveCfgParaValue("BillNumFormat_Cgjhd", "CG[流水号]");
        openFor(f, "Cgjhd");
        QCOMPARE(g->Rows() - g->FixedRows(), 13);
        QCOMPARE(box(f)->Text(), QString("CG[流水号]"));
    }

    // The expected caret is the insertion point plus the length of the token in characters,
    // brackets included. In the first row the token goes in at 3 and "[长年]" has 4 characters, so
    // the caret ends at 7.
    void insertion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");  // negative: selected from right to left
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("byDoubleClick");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        QTest::newRow("caret after XS-") << "XS-[机号]" << 3 << 0 << "[长年]" << false << "XS-[长年][机号]" << 7;
        QTest::newRow("at the start") << "XS" << 0 << 0 << "[机号]" << false << "[机号]XS" << 4;
        QTest::newRow("at the end") << "XS-" << 3 << 0 << "[本机当月流水号]" << false << "XS-[本机当月流水号]" << 12;
        QTest::newRow("selection is kept, token before it") << "ABCDEF" << 2 << 2 << "[机号]" << false << "AB[机号]CDEF" << 6;
        // Starting at 4 and going 2 to the left selects characters 2 and 3. The token goes in at
        // the left edge of the selection, not at the caret's starting side, so the caret ends at 2
        // + 4 = 6.
        QTest::newRow("selection made leftwards") << "ABCDEF" << 4 << -2 << "[短日]" << false << "AB[短日]CDEF" << 6;
        QTest::newRow("double click inserts too") << "XS-" << 1 << 0 << "[流水号]" << true << "X[流水号]S-" << 6;
    }
    void insertion()
    {
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, token);
        QFETCH(bool, byDoubleClick);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        frmsys_NumFormat f;
        openFor(f, "Pfxsd");
        box(f)->SetText(text);
        // A length of 0 stands for a bare caret; other lengths make a selection, and a negative
        // one runs leftwards.
        if (selLength == 0) box(f)->setCursorPosition(selStart);
        else box(f)->setSelection(selStart, selLength);
        list(f)->SetRow(rowOf(f, token));
        // The signal is emitted directly, so no mouse position has to be worked out. Both ways
        // must give the same text and caret.
        if (byDoubleClick) emit list(f)->DblClick();
        else click(f, "btnInsert");
        QCOMPARE(box(f)->Text(), expected);
        QCOMPARE(box(f)->cursorPosition(), caret);
        // The selection must be gone afterwards, or the next key typed would replace the selected
        // text.
        QVERIFY(!box(f)->hasSelectedText());
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    void insertWithoutCurrentRow()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        frmsys_NumFormat f;
        openFor(f, "Pfxsd");
        // A current row above the first token row means that no token is chosen.
        QVERIFY(list(f)->Row() < list(f)->FixedRows());  // nothing is current on opening
        MsgBoxResponder::Clear();
        click(f, "btnInsert");
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        const MsgBoxRecord m = MsgBoxResponder::Last();
        QCOMPARE(m.text, QString("请在下方列表中选择一个代码。"));
        QCOMPARE(m.title, QString("提示信息"));
        QCOMPARE(m.buttons, vb::vbOKCancel);
        QCOMPARE(m.icon, 0);
        // The rule is still the default stored on opening, so the refused insertion left the text
        // alone.
        QCOMPARE(box(f)->Text(), QString("PFXSD-[机号]-[本机流水号]"));
        QVERIFY(f.blnIsCancel);
    }

    void confirm_data()
    {
        QTest::addColumn<bool>("check");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("faults");  // 0: stored trimmed
        QTest::newRow("sound rule, trimmed") << true << "  XS-[机号]-[本机流水号]  " << 0;
        QTest::newRow("plain sequence") << true << "[流水号]" << 0;
        QTest::newRow("no sequence token") << true << "ABC" << 0;
        // One unsuitable token can break several rules at once: this text has to be reported with
        // four separate faults in a single message.
        QTest::newRow("four faults") << true << "ABC[本机当天流水号]" << 4;
        QTest::newRow("pc sequence without [机号]") << true << " [本机流水号] " << 1;
        QTest::newRow("unchecked: any rule stored as typed") << false << " ABC[本机当天流水号] " << 0;
        QTest::newRow("unchecked: empty rule") << false << "   " << 0;
    }
    void confirm()
    {
        QFETCH(bool, check);
        QFETCH(QString, typed);
        QFETCH(int, faults);
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        frmsys_NumFormat f;
        openFor(f, "Xsdd");
        // The box is ticked when the form opens, so the unchecked rows have to clear it
        // explicitly.
        f.findChild<QCheckBox*>("chkTestFormatLogic")->setChecked(check);
        box(f)->SetText(typed);
        MsgBoxResponder::Clear();
        click(f, "btnOk");
        if (faults) {
            QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
            const MsgBoxRecord m = MsgBoxResponder::Last();
            // The expected text is built by the same rule functions from the typed rule, so this
            // checks that the form passes their findings on; the count below checks the number of
            // faults independently.
            QCOMPARE(m.text, BillNumFormatFaultMessage(CheckBillNumFormatLogic(typed)));
            // Each fault starts on a new line with four blanks, so counting that separator counts
            // the faults.
            QCOMPARE(m.text.count("\r\n    "), faults);
            QCOMPARE(m.title, QString("提示信息"));
            QCOMPARE(m.icon, vb::vbCritical);
            // Nothing stored; the window stays open with the text.
            QCOMPARE(GetCfgParaValue("BillNumFormat_Xsdd"), QString("XSDD-[机号]-[本机流水号]"));
            QVERIFY(f.blnIsCancel);
            // 0 is the result a dialog has before it is finished, and OK must not have accepted
            // it. The text comparison below uses the untrimmed rule, so a refusal must not trim
            // what was typed.
            QCOMPARE(f.result(), 0);
            QCOMPARE(box(f)->Text(), typed);
            return;
        }
        QVERIFY(MsgBoxResponder::Records().empty());
        QVERIFY(!f.blnIsCancel);
        QCOMPARE(f.result(), int(QDialog::Accepted));
        // Trimming does not depend on the check: the unchecked " ABC[本机当天流水号] " is stored without
        // its outer blanks too, and a rule of blanks is stored as an empty one.
        QCOMPARE(f.mstrBillNumFormat, typed.trimmed());
        QCOMPARE(GetCfgParaValue("BillNumFormat_Xsdd"), typed.trimmed());
        // An empty rule gives way to the default at the next reading.
        if (typed.trimmed().isEmpty()) QCOMPARE(GetBillNumFormat("Xsdd"), QString("XSDD-[机号]-[本机流水号]"));
    }

    // Through EditBillNumFormat, as the New forms open it: confirmed, the number box
    // gets the next number by the new rule; cancelled, it keeps its number.
    void editBillNumFormat_data() { testsupport::AddEngineRows(); }
    void editBillNumFormat()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        // The workstation number is what [机号] turns into, so the rule "PX[机号]-[本机流水号]" gives
        // numbers that begin with "PX2-".
        plngPcNum = 2;
        TextBox txtNum;
        txtNum.SetText("PFXSD-2-1");
        bool confirmIt = false;
        QString caption;
        // The runner takes the place of the user while EditBillNumFormat has its dialog open. It
        // holds references to the locals of this test, so it is removed again before they go out
        // of scope. The dynamic_cast to a reference throws if a different dialog is opened.
        SetModalRunner([&](QDialog& d) {
            auto& f = dynamic_cast<frmsys_NumFormat&>(d);
            caption = f.findChild<QLabel*>("lblCaption")->text();
            // The same rule is typed in both rounds, so the button pressed is the only thing that
            // differs between them.
            box(f)->SetText("PX[机号]-[本机流水号]");
            click(f, confirmIt ? "btnOk" : "btnCancel");
            return d.result();
        });
        QVERIFY(!EditBillNumFormat("批发销售单", "Pfxsd", txtNum));
        QCOMPARE(txtNum.Text(), QString("PFXSD-2-1"));
        QCOMPARE(caption, QString("《批发销售单》中“单号”的构成法则："));
        QCOMPARE(GetCfgParaValue("BillNumFormat_Pfxsd"), QString("PFXSD-[机号]-[本机流水号]"));
        // The bill stored for workstation 2 already fits the new rule and has sequence 4, so the
        // next number must be 4 + 1 = 5, giving "PX2-5". A fresh sequence would give 1 instead.
        testsupport::Exec("insert into TPfxsd (PfxsdId, PfxsdNum, PfxsdDate, PfxsdNPcNum) values "
                          "(1, 'PX2-4', '2020-01-01 00:00:00', 2)");
        confirmIt = true;
        QVERIFY(EditBillNumFormat("批发销售单", "Pfxsd", txtNum));
        SetModalRunner({});
        QCOMPARE(GetCfgParaValue("BillNumFormat_Pfxsd"), QString("PX[机号]-[本机流水号]"));
        QCOMPARE(txtNum.Text(), QString("PX2-5"));
    }

    void render()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        frmsys_NumFormat f;
        openFor(f, "Pfxsd", "批发销售单");
        // Makes the ninth token row current, so the picture shows the list with a selection.
        list(f)->SetRow(list(f)->FixedRows() + 8);
        f.show();
        const QImage img = f.grab().toImage();
        QDir().mkpath(QCoreApplication::applicationDirPath() + "/render");
        QVERIFY(img.save(QCoreApplication::applicationDirPath() + "/render/frmsys_NumFormat.png"));
    }
};

TVRN_TEST_MAIN(TestNumFormat)
#include "tst_numformat.moc"
