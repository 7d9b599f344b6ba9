// The goods pickers by barcode, number and name: the search terms, the on-sale box,
// the keys, OK, Cancel and Escape as a document line uses them, and the list's stock
// notes and pictures.
#include "popupfixture.h"
#include "listorder.h"
#include "data/dialect.h"
#include "platform/formregistry.h"
#include "popups/frmpop_FindSp.h"
#include "popups/frmpop_SpPic.h"
#include <QCheckBox>
#include <QPushButton>

using namespace popfx;

namespace {
// For tests that ask which goods were found, not in what order. The ids are compared as text,
// which works here because they all have two digits. The order itself is checked in
// hitsInStableOrder().
QStringList sortedIds(const VSFlexGrid& g)
{
    QStringList ids = Column(g, "SpId");
    ids.sort();
    return ids;
}
// For use inside an Operator's act on one of the three search pickers only, as the cast gives null
// for any other dialog. The reference is valid only while the dialog is loaded.
FindSpPicker& picker(QDialog& d) { return *qobject_cast<FindSpPicker*>(&d); }
} // namespace

// The three pickers share the base FindSpPicker, so most tests create or run them by form name and
// use the same code for each. Tests that need goods fill m_pf first; it outlives the pickers and
// is released in cleanup().
class TestFindSp : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_pf;

private slots:
    // Several tests count message boxes or require that there were none, so the shared record is
    // emptied before each row.
    void init() { MsgBoxResponder::Clear(); }
    void cleanup() { m_pf.reset(); }

    void terms_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("onSale");
        QTest::addColumn<QStringList>("ids");
        for (DbEngine e : testsupport::Engines()) {
            const QString en = testsupport::EngineName(e);
            auto row = [&](const char* name, const char* form, const QString& text, bool onSale, const QStringList& ids) {
                QTest::newRow(qPrintable(en + ": " + name)) << int(e) << QString::fromLatin1(form) << text << onSale << ids;
            };
            row("barcode part, on sale", "frmpop_FindSpByTm", "690", true, {"11", "12"});
            row("barcode part, all", "frmpop_FindSpByTm", "690", false, {"11", "12", "13"});
            // The terms are joined with And and each may match anywhere, so "0,69" finds the same
            // goods as "690" does.
            row("two terms, any order", "frmpop_FindSpByTm", "0,69", false, {"11", "12", "13"});
            // Pieces are trimmed and empty ones dropped, which leaves the terms "1" and "23".
            row("terms with blanks and empty pieces", "frmpop_FindSpByTm", " 1 , , 23 ", false, {"11", "13"});
            // Commas alone are not a blank text: the query runs with no term condition and lists
            // everything the on-sale box allows. Blanks alone run no query.
            row("commas only: every goods on sale", "frmpop_FindSpByTm", " , ,", true, {"11", "12", "14"});
            row("commas only: every goods", "frmpop_FindSpByTm", ",", false, {"11", "12", "13", "14"});
            row("blanks only: nothing", "frmpop_FindSpByTm", "   ", false, {});
            row("empty: nothing", "frmpop_FindSpByNum", "", false, {});
            // Case is ignored: the lower-case text finds goods 12, which okCancelEscape() reaches
            // with "A-".
            row("number", "frmpop_FindSpByNum", "a-", true, {"11", "12"});
            // The quote has to be doubled inside the SQL literal, or the statement would end early
            // at this term.
            row("name with a quote", "frmpop_FindSpByName", "'s", true, {"12"});
            row("name, two terms", "frmpop_FindSpByName", "500,可乐", true, {"11"});
            row("name not on sale", "frmpop_FindSpByName", "芬达", true, {});
        }
    }
    void terms()
    {
        QFETCH(QString, form);
        QFETCH(QString, text);
        QFETCH(bool, onSale);
        QFETCH(QStringList, ids);
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        FillFixture();
        // The registry returns a plain QWidget owned by this pointer; the cast below reaches the
        // members shared by the three pickers.
        std::unique_ptr<QWidget> w(formregistry::Create(form));
        auto* p = qobject_cast<FindSpPicker*>(w.get());
        QVERIFY(p);
        QVERIFY(p->chkOnlyVisible->isChecked());  // ticked whenever the picker is loaded
        p->chkOnlyVisible->setChecked(onSale);
        p->ShowSpList(text);
        QCOMPARE(sortedIds(*p->grdSp), ids);
        // The check uses the trimmed text, so " , ," must still produce a statement while "   "
        // must not.
        QCOMPARE(p->SearchSql(text).isEmpty(), text.trimmed().isEmpty());  // no query for a blank text
        if (!ids.isEmpty()) QCOMPARE(p->grdSp->Row(), 1);
    }

    // Each picker lists its hits by the column it searches (case ignored, then by
    // character code, whatever the server's locale), then by id, on both engines: the
    // goods saved in another order.
    void hitsInStableOrder_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("column");
        // The form and column names are built from the same suffix: "Tm" gives frmpop_FindSpByTm
        // and SpTm.
        for (DbEngine e : testsupport::Engines())
            for (const char* c : {"Tm", "Num", "Name"})
                QTest::newRow(qPrintable(testsupport::EngineName(e) + QStringLiteral(": ") + QString::fromLatin1(c)))
                    << int(e) << QStringLiteral("frmpop_FindSpBy") + QString::fromLatin1(c) << QStringLiteral("Sp") + QString::fromLatin1(c);
    }
    void hitsInStableOrder()
    {
        QFETCH(QString, form);
        QFETCH(QString, column);
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        FillFixture();
        const QStringList& codes = listorder::SavedCodes();
        // The same code goes into barcode, number and name, so one expected list serves all three
        // pickers. The ids rise from 51 while the "09-" text counts down from 09-9, so the
        // expected order cannot come from either by accident.
        for (int i = 0; i < codes.size(); ++i) Goods(51 + i, QStringLiteral("09-%1").arg(9 - i), codes[i], codes[i], codes[i], 2, true);
        std::unique_ptr<QWidget> w(formregistry::Create(form));
        auto* p = qobject_cast<FindSpPicker*>(w.get());
        QVERIFY(p);
        // A lower-case "r" has to match every saved code regardless of case. The comparison is
        // with the complete list, so a fixture goods item among the hits would fail it too.
        p->ShowSpList(QStringLiteral("r"));
        QCOMPARE(Column(*p->grdSp, qPrintable(column)), listorder::ListedCodes());
        // Two entries tie on the searched column, and the id decides between them. Saved at
        // positions 2 and 4, they have ids 51 + 2 = 53 and 51 + 4 = 55.
        const int tie = int(listorder::ListedCodes().indexOf(QStringLiteral("R-9")));
        QCOMPARE(Column(*p->grdSp, "SpId").mid(tie, 2), (QStringList{"53", "55"}));
    }

    void searchStatement()
    {
        testsupport::ProgramFolder pf;
        testsupport::SqliteOnly("checks the statement text only");
        frmpop_FindSpByTm p;
        plngArchitecture = 0;
        // The sort expression comes from SqlOrderText(), so this test fixes where the ordering
        // stands in the statement and that SpId follows it, not the wording of the expression.
        const QString order = QStringLiteral(" order by ") + SqlOrderText(QStringLiteral("SpTm")) + QStringLiteral(", SpId");
        // Each term is looked for as typed: its "%", "_" and backslash escaped.
        QCOMPARE(p.SearchSql("a, b'c, 5%_\\"),
                 QStringLiteral("select * from TSp where SpTm LIKE '%a%' ESCAPE '\\' And SpTm LIKE '%b''c%' ESCAPE '\\' And "
                                "SpTm LIKE '%5\\%\\_\\\\%' ESCAPE '\\' and SpVisible = 1") + order);
        // The comma leaves no terms, so the on-sale condition is the only one in the where clause.
        // With the box clear, as below, that condition disappears and only the term remains.
        QCOMPARE(p.SearchSql(","), QStringLiteral("select * from TSp  where SpVisible = 1") + order);
        p.chkOnlyVisible->setChecked(false);
        QCOMPARE(p.SearchSql(" x "), QStringLiteral("select * from TSp where SpTm LIKE '%x%' ESCAPE '\\'") + order);
    }

    void notesAndPictures_data() { testsupport::AddEngineRows(); }
    void notesAndPictures()
    {
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        FillFixture();
        frmpop_FindSpByTm p;
        p.ShowSpList("69");
        const VSFlexGrid& g = *p.grdSp;
        // The rows are looked up by id, so the checks do not depend on how the list is sorted.
        const int r11 = FindGrdRowByColText(*p.grdSp, "SpId", "11"), r12 = FindGrdRowByColText(*p.grdSp, "SpId", "12");
        // 30 bottles at 12 to a box: 2 × 12 + 6. Goods 12 shows a plain bottle count with no box
        // part.
        QCOMPARE(g.TextMatrix(r11, g.ColIndex("KcNote")), QStringLiteral("2箱+6瓶(1箱=12瓶)"));
        QCOMPARE(g.TextMatrix(r12, g.ColIndex("KcNote")), QStringLiteral("5瓶"));
        QVERIFY(!g.CellPicture(r11, g.ColIndex("SpPicture")).isNull());
        QCOMPARE(g.TextMatrix(r12, g.ColIndex("SpPicture")), QStringLiteral("无图片"));
        // The list's first picture is the lowest index (red), not the lowest id.
        const QImage small = g.CellPicture(r11, g.ColIndex("SpPicture")).toImage();
        // Strong red with little blue at the centre tells the red picture from a blue or white one
        // without requiring an exact colour in the reduced image.
        QVERIFY(qRed(small.pixel(small.width() / 2, small.height() / 2)) > 200);
        QVERIFY(qBlue(small.pixel(small.width() / 2, small.height() / 2)) < 60);
    }

    // What the operator does, and what reaches the document line.
    void okCancelEscape_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("confirmed");
        for (DbEngine e : testsupport::Engines()) {
            const QString en = testsupport::EngineName(e) + ": ";
            // One entry has to spell out std::pair, because the element type of the list cannot be
            // deduced from the bare braces of the others.
            for (auto [a, c] : {std::pair{"ok button", true}, {"shift enter in text", true}, {"enter in list", true},
                                {"double click in list", true}, {"cancel button", false}, {"escape in text", false},
                                {"escape in list", false}, {"escape on ok button", false},
                                {"enter on picture column, then escape", false}})
                QTest::newRow(qPrintable(en + a)) << int(e) << "frmpop_FindSpByTm" << "690" << QString::fromLatin1(a) << c;
            for (auto [a, c] : {std::pair{"ok button", true}, {"escape in list", false}})
                QTest::newRow(qPrintable(en + "by number, " + a)) << int(e) << "frmpop_FindSpByNum" << "A-"
                                                                 << QString::fromLatin1(a) << c;
            // The lone comma makes the name picker list every goods item on sale, so there is a
            // second row to choose.
            for (auto [a, c] : {std::pair{"enter in list", true}, {"cancel button", false}, {"escape in text", false}})
                QTest::newRow(qPrintable(en + "by name, " + a)) << int(e) << "frmpop_FindSpByName" << ","
                                                               << QString::fromLatin1(a) << c;
        }
    }
    void okCancelEscape()
    {
        QFETCH(QString, form);
        QFETCH(QString, text);
        QFETCH(QString, action);
        QFETCH(bool, confirmed);
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        FillFixture();
        LineForm line;
        // The row made current here is the one InitRowById() fills after a confirmed choice, as a
        // document line does.
        line.grdMx->SetRow(1);
        line.grdMx->SetCol(1);
        Operator op;
        QString seenText;
        int rowsSeen = -1;
        // This runs inside RunSpPicker(), after the picker has been initialised with the text. It
        // records what it sees in locals, since the picker is unloaded before the checks below.
        op.act = [&](QDialog& d) {
            FindSpPicker& p = picker(d);
            seenText = p.txtWhere->Text();
            rowsSeen = p.grdSp->Rows();
            // Row 0 is the heading, so row 2 is the second hit, goods 12. Choosing it shows that
            // the current row is used and not simply the first.
            p.grdSp->SetRow(2);  // the second goods item
            if (action == "ok button") p.btnOk->click();
            else if (action == "shift enter in text") QTest::keyClick(p.txtWhere, Qt::Key_Return, Qt::ShiftModifier);
            else if (action == "enter in list") QTest::keyClick(p.grdSp, Qt::Key_Return);
            else if (action == "double click in list") emit p.grdSp->DblClick();
            else if (action == "cancel button") p.btnCancel->click();
            else if (action == "escape in text") QTest::keyClick(p.txtWhere, Qt::Key_Escape);
            else if (action == "escape in list") QTest::keyClick(p.grdSp, Qt::Key_Escape);
            else if (action == "escape on ok button") QTest::keyClick(p.btnOk, Qt::Key_Escape);
            else {
                // The picture column has its own use, so neither Enter nor a double click there
                // may confirm. The picker is still open afterwards and Escape ends it.
                p.grdSp->SetCol(p.grdSp->ColIndex("SpPicture"));
                QTest::keyClick(p.grdSp, Qt::Key_Return);
                emit p.grdSp->DblClick();
                QVERIFY(p.mblnIsCancel);  // nothing chosen on the picture column
                QTest::keyClick(p.grdSp, Qt::Key_Escape);
            }
        };
        // No goods item has this id, so finding it unchanged after a cancel proves that the
        // caller's variable was not written.
        long spId = -7;
        const bool ok = RunSpPicker(form, line.grdMx, text, spId);
        QCOMPARE(op.shown, QStringList{form});
        QCOMPARE(seenText, text);
        QVERIFY(rowsSeen >= 3);  // the initialiser searched with the text of txtWhere
        QCOMPARE(ok, confirmed);
        QVERIFY(!formregistry::FindLoaded(form));  // unloaded either way
        if (ok) line.InitRowById(spId, line.grdMx->Row());
        // A confirmed choice fills the current row and leaves a new blank row below it; a
        // cancelled one leaves just the blank row.
        QCOMPARE(Column(*line.grdMx, "SpId"), confirmed ? QStringList({"12", ""}) : QStringList({""}));
        if (!confirmed) QCOMPARE(spId, -7L);
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    void okOnEmptyList_data() { testsupport::AddEngineRows(); }
    void okOnEmptyList()
    {
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        FillFixture();
        Operator op;
        bool stayed = false;
        op.act = [&](QDialog& d) {
            FindSpPicker& p = picker(d);
            p.btnOk->click();
            // OK with nothing to choose must leave the cancel flag set and the result at 0; an
            // accepted QDialog would return 1.
            stayed = d.isHidden() && p.mblnIsCancel && d.result() == 0;
            QTest::keyClick(p.txtWhere, Qt::Key_Return, Qt::ShiftModifier);
            p.btnCancel->click();
        };
        long spId = 0;
        // The blank text runs no query, which is what makes the list empty. No document grid is
        // passed, so the picker has to work without one.
        QVERIFY(!RunSpPicker("frmpop_FindSpByName", nullptr, "  ", spId));
        QVERIFY(stayed);
        // One box comes from OK and one from Shift+Enter, which shows that both take the same
        // path. Cancel adds none.
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(2));
        QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("请选择一个商品。"));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        QCOMPARE(MsgBoxResponder::Last().buttons, vb::vbOKOnly);
    }

    void keysInSearchBox_data() { testsupport::AddEngineRows(); }
    void keysInSearchBox()
    {
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        FillFixture();
        frmpop_FindSpByTm p;
        // Clearing the box first brings goods 13 into the list, giving the three data rows that
        // the key steps below walk through.
        p.chkOnlyVisible->setChecked(false);
        p.ShowSpList("690");
        QCOMPARE(p.grdSp->Row(), 1);
        QTest::keyClick(p.txtWhere, Qt::Key_Up);
        QCOMPARE(p.grdSp->Row(), 1);  // already the first data row
        // The arrow keys move the list's current row while the focus stays in the text box: 1 to 2
        // to 3, then no further.
        QTest::keyClick(p.txtWhere, Qt::Key_Down);
        QTest::keyClick(p.txtWhere, Qt::Key_Down);
        QCOMPARE(p.grdSp->Row(), 3);
        QTest::keyClick(p.txtWhere, Qt::Key_Down);
        QCOMPARE(p.grdSp->Row(), 3);  // the last row
        QTest::keyClick(p.txtWhere, Qt::Key_Up);
        QCOMPARE(p.grdSp->Row(), 2);
        // Enter (also with Ctrl) searches again with the box's text; the first row is current again.
        p.txtWhere->SetText("555");
        QTest::keyClick(p.txtWhere, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(sortedIds(*p.grdSp), QStringList{"14"});
        // Enter in the text box only searches, with or without Ctrl. Confirming from there takes
        // Shift+Enter, so the cancel flag must still be set.
        QVERIFY(p.mblnIsCancel);
        // The on-sale box searches again with the same text.
        p.txtWhere->SetText("690");
        // The box was cleared at the start, so this click ticks it and goods 13 drops out; the
        // second click brings it back.
        QTest::mouseClick(p.chkOnlyVisible, Qt::LeftButton);
        QVERIFY(p.chkOnlyVisible->isChecked());
        QCOMPARE(sortedIds(*p.grdSp), (QStringList{"11", "12"}));
        QTest::mouseClick(p.chkOnlyVisible, Qt::LeftButton);
        QCOMPARE(sortedIds(*p.grdSp), (QStringList{"11", "12", "13"}));
    }

    void pictureButton_data() { testsupport::AddEngineRows(); }
    void pictureButton()
    {
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        FillFixture();
        frmpop_FindSpByTm p;
        p.ShowSpList("690123");
        Operator op;
        long listed = 0;
        int rows = 0;
        // The picture list is unloaded once it closes, so its id and row count are copied out
        // here.
        op.act = [&](QDialog& d) {
            auto* l = qobject_cast<frmpop_SpPicList*>(&d);
            // A failure here leaves only the lambda. The checks after the signal still run, and
            // they fail as well because listed is still 0.
            QVERIFY(l);
            listed = l->mlngSpId;
            // The heading row is taken off, so the 3 expected below is the number of pictures.
            rows = l->grdPictures->Rows() - 1;
        };
        // The signal is emitted directly for row 1, the row holding goods 11, in place of a click
        // on the cell's button.
        emit p.grdSp->CellButtonClick(1, p.grdSp->ColIndex("SpPicture"));
        QCOMPARE(op.shown, QStringList{"frmpop_SpPicList"});
        QCOMPARE(listed, 11L);
        QCOMPARE(rows, 3);
        QVERIFY(!formregistry::FindLoaded("frmpop_SpPicList"));
    }
};

TVRN_TEST_MAIN(TestFindSp)
#include "tst_findsp.moc"
