// The price enquiry window: the criteria joined by "and", the sub-category box, tabs and
// the cost price by right, the detail grids following the goods, customer and supplier
// rows, the two filters, and reset keeping the chosen category id.
#include "goods2fixture.h"
#include "listorder.h"
#include "data/dialect.h"
#include "platform/imagelist.h"
#include "platform/treeview.h"
#include "platform/widgets.h"
#include "popups/frmpop_PriceViewer.h"
#include "popups/frmpop_SpCodeViewer.h"
#include "platform/vsgrid.h"
#include <QCheckBox>
#include <QMimeData>
#include <memory>
#include <QLabel>
#include <QPushButton>

using namespace popfx;

namespace {
QStringList sortedIds(const VSFlexGrid& g)
{
    QStringList ids = Column(g, "SpId");
    ids.sort();
    return ids;
}
} // namespace

// Each test builds its window as a local over a fresh program folder held in m_pf, so the folder
// outlives the window. statement() keeps a folder of its own instead.
class TestPriceViewer : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_pf;
    // Supplies the shared data: goods 11 to 14 with their trade, and a further customer link and
    // supplier link for goods 11. It has to run before a window is built.
    void load()
    {
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        FillFixture();
        Trade();
        // details() moves between customers 201 and 202 and between suppliers 301 and 302 in the
        // lists of goods 11, so both sides need two rows there.
        Exec("insert into TKhSp (KhSpId, KhSpKhId, KhSpSpId, KhSpDfhh, KhSpDj) values (5,202,11,'B-11',2.9)");
        Exec("insert into TGysSp (GysSpId, GysSpGysId, GysSpSpId, GysSpDfhh, GysSpDj) values (3,302,11,'GY-3',1.6)");
    }

private slots:
    void init() { MsgBoxResponder::Clear(); }
    // Runs after the test function has returned, also after a failed check, so the local window is
    // destroyed before the folder goes.
    void cleanup() { m_pf.reset(); }

    // Each case is listed once per engine. The ids are compared as a sorted set; the order of the
    // rows is the business of listsInStableOrder().
    void criteria_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<long>("splb");
        QTest::addColumn<bool>("sub");
        // A flat list of pairs: {"txtName", "可乐", "txtGgxh", "500"} fills two boxes. The names
        // must be the object names of the boxes, because criteria() looks them up with findChild.
        QTest::addColumn<QStringList>("texts");  // box name, text, ...
        QTest::addColumn<QStringList>("ids");
        for (DbEngine e : testsupport::Engines()) {
            const QString en = testsupport::EngineName(e) + ": ";
            // The long parameter matters: a bare 0 streamed into the row would be an int and not
            // fit the "splb" column.
            auto row = [&](const char* n, long splb, bool sub, const QStringList& texts, const QStringList& ids) {
                QTest::newRow(qPrintable(en + n)) << int(e) << splb << sub << texts << ids;
            };
            row("nothing: every goods", 0, false, {}, {"11", "12", "13", "14"});
            row("sub-categories without a category add nothing", 0, true, {}, {"11", "12", "13", "14"});
            // Only goods 14 sits directly in category 1. The next row adds 11, 12 and 13 through
            // the sub-categories.
            row("category alone", 1, false, {}, {"14"});
            row("category with its sub-categories", 1, true, {}, {"11", "12", "13", "14"});
            row("name and specification", 0, false, {"txtName", "可乐", "txtGgxh", "500"}, {"11"});
            // The name alone is met by goods 11, as the row above shows, so joining the terms by
            // "or" would list it here.
            row("terms joined by and", 0, false, {"txtName", "可乐", "txtTm", "456"}, {});
            // The quote has to reach the statement doubled, or it would end the SQL literal early.
            row("a quote", 0, false, {"txtName", "'s"}, {"12"});
            row("blanks around a term are trimmed", 0, false, {"txtNum", "  A-2  "}, {"12"});
            row("category and unit", 2, false, {"txtJldw", "瓶"}, {"11", "12", "13"});
            // A box holding nothing but blanks counts as empty and adds no condition.
            row("origin and remark empty", 0, false, {"txtCd", " ", "txtBz", ""}, {"11", "12", "13", "14"});
        }
    }
    void criteria()
    {
        QFETCH(long, splb);
        QFETCH(bool, sub);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, ids);
        load();
        frmpop_PriceViewer w;
        QCOMPARE(w.lblJls->text(), QStringLiteral("0 条记录"));
        QVERIFY(!w.chkIncludeSubKind->isChecked());
        // The category is chosen through the picker, as a user would do it; for 0 the picker stays
        // shut and the window has no category.
        if (splb) {
            Operator op;
            // The handler must be in place before the click on btnFindCode, since the picker is
            // worked during that click; the kept id is checked right after it.
            op.act = [&](QDialog& d) {
                auto& p = *qobject_cast<frmpop_SpCodeViewer*>(&d);
                // Node keys are the category id followed by K, so category 1 is "1K".
                p.tvwSyb->SetSelectedItem(p.tvwSyb->Nodes().Item(QString::number(splb) + "K"));
                p.btnInsert->click();
            };
            w.btnFindCode->click();
            QCOMPARE(op.shown, QStringList{"frmpop_SpCodeViewer"});
            QCOMPARE(w.KeptSplbId(), splb);
        }
        w.chkIncludeSubKind->setChecked(sub);
        // Stops at the last whole pair, so an empty list touches no box.
        for (int i = 0; i + 1 < texts.size(); i += 2) w.findChild<TextBox*>(texts[i])->SetText(texts[i + 1]);
        w.btnQry->click();
        QCOMPARE(sortedIds(*w.grdView), ids);
        QCOMPARE(w.lblJls->text(), QString::number(ids.size()) + " 条记录");
    }

    void statement_data()
    {
        QTest::addColumn<int>("engine");
        // The statement text is checked without running it, so one engine is enough.
        QTest::newRow("sqlite") << int(DbEngine::SQLite);
    }
    void statement()
    {
        testsupport::ProgramFolder pf;
        testsupport::SqliteOnly("checks the statement text only");
        FillFixture();
        frmpop_PriceViewer w;
        // The expected order is built with SqlOrderText itself, so this test holds only its place
        // in the statement and the SpId that settles equal codes.
        const QString order = QStringLiteral(" order by ") + SqlOrderText(QStringLiteral("SpCode")) + QStringLiteral(", SpId");
        // With all boxes empty there is no "where". The two blanks before "order by" are expected:
        // one ends the select part, one opens the order part.
        QCOMPARE(w.QuerySql(), QStringLiteral("select * from TSp ") + order);
        w.txtName->SetText("a'b");
        w.txtBz->SetText("x");
        // The boxes give their conditions in a fixed order, empty ones leaving no trace. a'b
        // becomes '%a''b%', and the doubled backslash in the source is a single one in the SQL.
        QCOMPARE(w.QuerySql(), QStringLiteral("select * from TSp  where  SpName LIKE '%a''b%' ESCAPE '\\' and  SpBz LIKE '%x%' ESCAPE '\\'") + order);
    }

    // Each row after the first takes away one right and expects the other two parts to stay
    // visible, so a right that hides too much is caught as well.
    void rights_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QStringList>("denied");
        QTest::addColumn<bool>("sellTab");
        QTest::addColumn<bool>("buyTab");
        QTest::addColumn<bool>("cbj");
        for (DbEngine e : testsupport::Engines()) {
            const QString en = testsupport::EngineName(e) + ": ";
            QTest::newRow(qPrintable(en + "all")) << int(e) << QStringList{} << true << true << true;
            QTest::newRow(qPrintable(en + "no sales info")) << int(e) << QStringList{"SpXlxx_Gl"} << false << true << true;
            QTest::newRow(qPrintable(en + "no supply info")) << int(e) << QStringList{"SpHyxx_Gl"} << true << false << true;
            QTest::newRow(qPrintable(en + "no cost price")) << int(e) << QStringList{"SpCbj_Gl"} << true << true << false;
        }
    }
    void rights()
    {
        QFETCH(QStringList, denied);
        load();
        // The rights are set before the window is built. The checks follow with no call in
        // between, so the constructor must already have applied them.
        Rights r(denied);
        frmpop_PriceViewer w;
        // QTEST compares with the named column of the current data row, which is why the three
        // flags are not fetched above.
        QTEST(w.TabShown(1), "sellTab");
        QTEST(w.TabShown(2), "buyTab");
        QTEST(!w.grdView->ColHidden(w.grdView->ColIndex("SpCbj")), "cbj");
        // The purchase price stays visible in every row, even where the cost price is withheld.
        QVERIFY(!w.grdView->ColHidden(w.grdView->ColIndex("SpJhj")));
        QCOMPARE(w.tabMain->SelectedIndex(), 0);

        // The chosen rows drag out as text of the columns shown, a price withheld
        // staying behind; the goods tree takes no rows of this grid.
        QVERIFY(w.grdView->RowDragging());
        w.btnQry_Click();
        // Rows 1 and 2 are selected next, so a shorter list has to fail here first.
        QVERIFY(w.grdView->Rows() - w.grdView->FixedRows() >= 2);
        w.grdView->SetIsSelected(1, true);
        w.grdView->SetIsSelected(2, true);
        // The drag data belongs to the caller, and the unique_ptr frees it.
        std::unique_ptr<QMimeData> data(w.grdView->SelectionDragData());
        const QStringList lines = data->text().split(u'\n');
        // One heading line and two goods lines, with no line break at the end that would make a
        // fourth.
        QCOMPARE(lines.size(), 3);
        const QStringList head = lines[0].split(u'\t');
        // Compares two truth values, so it holds both ways: the heading is present when the column
        // is shown and absent when it is hidden.
        QCOMPARE(head.contains(QStringLiteral("成本价")), !w.grdView->ColHidden(w.grdView->ColIndex("SpCbj")));
        QVERIFY(head.contains(QStringLiteral("名称")) && !head.contains(QStringLiteral("SpId")));
        QCOMPARE(lines[2].split(u'\t').value(head.indexOf(QStringLiteral("名称"))), w.grdView->TextMatrix(2, w.grdView->ColIndex("SpName")));
        QVERIFY(IsRowDragOf(*data, *w.grdView));
        // A grid with another name must refuse the data: a drag is tied to the grid it came from.
        VSFlexGrid other(nullptr, QStringLiteral("grdSpList"));
        QVERIFY(!IsRowDragOf(*data, other));
    }

    void details_data() { testsupport::AddEngineRows(); }
    void details()
    {
        load();
        Rights r;
        frmpop_PriceViewer w;
        w.txtTm->SetText("690");
        w.btnQry->click();
        const int r11 = int(FindGrdRowByColText(*w.grdView, "SpId", "11"));
        const int r12 = int(FindGrdRowByColText(*w.grdView, "SpId", "12"));
        // Passing through goods 12 makes the step to 11 a real row change, even if the query left
        // the current row on 11.
        w.grdView->SetRow(r12);
        w.grdView->SetRow(r11);
        QCOMPARE(Column(*w.grdKc, "CkName"), (QStringList{"总仓", "门店"}));
        QCOMPARE(Column(*w.grdKc, "KcNote"), (QStringList{"2箱+2瓶(1箱=12瓶)", "4瓶"}));
        // The total over both warehouses: 2*12+2 = 26 bottles and 4 bottles make 30, which is
        // 2*12+6. The list from Column starts at the first goods row, hence r11 - 1.
        QCOMPARE(Column(*w.grdView, "KcNote").at(r11 - 1), QStringLiteral("2箱+6瓶(1箱=12瓶)"));
        QStringList kh = Column(*w.grdSellInfo, "KhName");
        kh.sort();
        QCOMPARE(kh, (QStringList{"乙客户", "甲客户"}));
        // One row is the heading alone, so the history is still empty.
        QCOMPARE(w.grdSellHistory->Rows(), 1);  // waits for a customer row
        QCOMPARE(w.grdBuyHistory->Rows(), 1);
        // A customer row: only that customer's wholesale lines of the goods.
        const int kh201 = int(FindGrdRowByColText(*w.grdSellInfo, "KhId", "201"));
        const int kh202 = int(FindGrdRowByColText(*w.grdSellInfo, "KhId", "202"));
        // Goes first to whichever customer is not current, so that a row change is certain to
        // happen before the history of 202 is read.
        w.grdSellInfo->SetRow(kh201 == w.grdSellInfo->Row() ? kh202 : kh201);
        w.grdSellInfo->SetRow(kh202);
        QCOMPARE(Column(*w.grdSellHistory, "PfxsdMxPfj"), QStringList{"2.7"});
        w.grdSellInfo->SetRow(kh201);
        QCOMPARE(Column(*w.grdSellHistory, "PfxsdMxPfj"), (QStringList{"2.8", "2.9", "2.6"}));
        QCOMPARE(Column(*w.grdSellHistory, "PfxsdDate").first(), daysAgo(3, 0, 1).toString("yyyy-MM-dd HH:mm:ss"));
        // A supplier row fills its history and leaves the customer grids alone.
        const int g301 = int(FindGrdRowByColText(*w.grdBuyInfo, "GysId", "301"));
        const int g302 = int(FindGrdRowByColText(*w.grdBuyInfo, "GysId", "302"));
        // The same detour as for the customers, ending on supplier 301.
        w.grdBuyInfo->SetRow(g301 == w.grdBuyInfo->Row() ? g302 : g301);
        w.grdBuyInfo->SetRow(g301);
        QCOMPARE(Column(*w.grdBuyHistory, "CgjhdMxJhj"), QStringList{"1.7"});
        // Still the three lines of customer 201: the supplier row has not touched the customer
        // side.
        QCOMPARE(Column(*w.grdSellHistory, "PfxsdMxPfj").size(), 3);
        // The customer filter keeps the matching customers and empties their history.
        w.txtKhName->SetText("乙");
        w.btnKhFilter->click();
        QCOMPARE(Column(*w.grdSellInfo, "KhName"), QStringList{"乙客户"});
        QCOMPARE(w.grdSellHistory->Rows(), 1);
        w.txtGysName->SetText("甲");
        w.btnGysFilter->click();
        QCOMPARE(Column(*w.grdBuyInfo, "GysName"), QStringList{"甲供应商"});
        QCOMPARE(w.grdBuyHistory->Rows(), 1);
        // Another goods row empties both histories.
        w.grdSellInfo->SetRow(1);
        w.grdView->SetRow(r12);
        QCOMPARE(w.grdSellHistory->Rows(), 1);
        QCOMPARE(w.grdBuyHistory->Rows(), 1);
        // Goods 12 has no stock lines, so the warehouses of goods 11 must be gone from the grid.
        QCOMPARE(Column(*w.grdKc, "CkName"), QStringList{});
    }

    // The goods come by code, a goods item's stock by warehouse number, its customers and
    // suppliers by their codes (case ignored, then by character code, whatever the
    // server's locale), each then by id, on both engines; all saved in another order.
    void listsInStableOrder_data() { testsupport::AddEngineRows(); }
    // One list of codes is saved for goods, warehouses, customers and suppliers alike, so a single
    // expected order serves all four grids.
    void listsInStableOrder()
    {
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        FillFixture();
        const QStringList& codes = listorder::SavedCodes();
        for (int i = 0; i < codes.size(); ++i) {
            const QString& c = codes[i];
            Goods(51 + i, c, QStringLiteral("T%1").arg(i), QStringLiteral("N%1").arg(i), QStringLiteral("序%1").arg(i), 2, true);
            Exec("insert into TCk (CkId, CkNum, CkName) values (?,?,?)", {11 + i, c, c});
            // Stock, customers and suppliers are all tied to goods 51, one of each per code, so
            // that item alone shows the whole list in every detail grid.
            Exec("insert into TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl) values (?,51,?,1)", {31 + i, 11 + i});
            Exec("insert into TKh (KhId, KhCode, KhName) values (?,?,?)", {211 + i, c, c});
            Exec("insert into TKhSp (KhSpId, KhSpKhId, KhSpSpId, KhSpDj) values (?,?,51,1)", {31 + i, 211 + i});
            Exec("insert into TGys (GysId, GysCode, GysName) values (?,?,?)", {311 + i, c, c});
            Exec("insert into TGysSp (GysSpId, GysSpGysId, GysSpSpId, GysSpDj) values (?,?,51,1)", {31 + i, 311 + i});
        }
        Rights r;
        frmpop_PriceViewer w;
        // Narrows the list to the goods added here and keeps the fixture's own out of the
        // comparison.
        w.txtName->SetText(QStringLiteral("序"));
        w.btnQry->click();
        QCOMPARE(listorder::Column(*w.grdView, "SpCode"), listorder::ListedCodes());
        // The code R-9 is saved twice, at positions 2 and 4, giving goods 51+2 = 53 and 51+4 = 55.
        // tie is the grid row of the first of them, so mid(tie - 1, 2) takes the pair, which must
        // come by id.
        const int tie = 1 + int(listorder::ListedCodes().indexOf(QStringLiteral("R-9")));
        QCOMPARE(listorder::Column(*w.grdView, "SpId").mid(tie - 1, 2), (QStringList{"53", "55"}));
        w.grdView->SetRow(int(FindGrdRowByColText(*w.grdView, "SpId", "51")));
        QCOMPARE(listorder::Column(*w.grdKc, "CkName"), listorder::ListedCodes());
        QCOMPARE(listorder::Column(*w.grdSellInfo, "KhName"), listorder::ListedCodes());
        QCOMPARE(listorder::Column(*w.grdBuyInfo, "GysName"), listorder::ListedCodes());
        // The same pair among the suppliers: 311+2 = 313 and 311+4 = 315.
        QCOMPARE(listorder::Column(*w.grdBuyInfo, "GysId").mid(tie - 1, 2), (QStringList{"313", "315"}));
    }

    void resetKeepsCategory_data() { testsupport::AddEngineRows(); }
    void resetKeepsCategory()
    {
        load();
        frmpop_PriceViewer w;
        Operator op;
        // Differs from the 0 expected at the first opening, so the check fails if the picker never
        // came up.
        long seenId = -1;
        QString seenCode = "?";
        // Serves both openings. It notes what the window handed to the picker before choosing
        // category 2, so the second opening shows what survived the reset.
        op.act = [&](QDialog& d) {
            auto& p = *qobject_cast<frmpop_SpCodeViewer*>(&d);
            seenId = p.mlngSplbId;
            seenCode = p.mstrCode;
            p.tvwSyb->SetSelectedItem(p.tvwSyb->Nodes().Item("2K"));
            p.btnInsert->click();
        };
        w.btnFindCode->click();
        QCOMPARE(w.txtCode->Text(), QStringLiteral("0101 饮料"));
        QCOMPARE(seenId, 0L);
        w.txtName->SetText("x");
        w.chkIncludeSubKind->setChecked(true);
        w.btnReset->click();
        for (const char* n : {"txtCode", "txtTm", "txtNum", "txtName", "txtGgxh", "txtJldw", "txtCd", "txtBz"})
            QCOMPARE(w.findChild<TextBox*>(n)->Text(), QString());
        // Reset clears the text boxes but leaves the check mark and the kept id alone.
        QVERIFY(w.chkIncludeSubKind->isChecked());
        QCOMPARE(w.KeptSplbId(), 2L);
        w.btnQry->click();  // the kept id is ignored while the box is empty
        // All four goods. Had category 2 still counted, goods 14 would be missing, as it sits in
        // the parent category 1.
        QCOMPARE(w.grdView->Rows() - 1, 4);
        w.btnFindCode->click();
        QCOMPARE(seenId, 2L);
        // The id is handed over again, but the code is empty because the box is.
        QCOMPARE(seenCode, QString());
    }

    void closedOnlyByItsButton_data() { testsupport::AddEngineRows(); }
    void closedOnlyByItsButton()
    {
        load();
        Operator op;
        // Carries the result out of the handler: a failed QVERIFY in there would leave only the
        // handler, with the window still open.
        bool stayed = false;
        op.act = [&](QDialog& d) {
            auto& w = *qobject_cast<frmpop_PriceViewer*>(&d);
            int closes = 0;
            QObject::connect(&w, &QDialog::finished, [&] { ++closes; });
            // QDialog closes on Escape by default. The key is sent to the window and to the grid,
            // since an unhandled key passes from a child to its parent.
            QTest::keyClick(&w, Qt::Key_Escape);
            QTest::keyClick(w.grdView, Qt::Key_Escape);
            // Taken before the exit button is clicked, because that click ends the dialog and
            // raises the count.
            stayed = closes == 0;
            w.btnExit->click();
        };
        ShowPriceViewer();
        QCOMPARE(op.shown, QStringList{"frmpop_PriceViewer"});
        QVERIFY(stayed);
        QVERIFY(!formregistry::FindLoaded("frmpop_PriceViewer"));
    }
};

TVRN_TEST_MAIN(TestPriceViewer)
#include "tst_priceviewer.moc"
