// The goods picker by category and the goods category picker: the preselection, the
// on-sale box, root and repeated clicks, Enter in tree and list; the root selected for
// no category, the two refusals, a deleted category.
#include "goods2fixture.h"
#include "platform/imagelist.h"
#include "platform/treeview.h"
#include "popups/frmpop_FindSpByCode.h"
#include "popups/frmpop_SpCodeViewer.h"
#include <QCheckBox>
#include <QPushButton>

using namespace popfx;

// Each test row loads its own program folder and goods through load(), then drives a picker either
// directly as a local object or through its Run function with an Operator acting inside the
// dialog. m_pf stays alive until cleanup(), so local pickers are destroyed before the folder they
// were filled from.
class TestCatPickers : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_pf;
    // A test calls this before it creates a picker, because the pickers read the goods and
    // categories that FillFixture() stores. The folder has to exist before the fixture is filled.
    void load()
    {
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        FillFixture();
    }

private slots:
    // The message box record is shared by all tests, so it is emptied before each row; otherwise
    // the box counts in keys() would include earlier boxes.
    void init() { MsgBoxResponder::Clear(); }
    void cleanup() { m_pf.reset(); }

    void preselect_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<long>("sp");
        QTest::addColumn<bool>("onSale");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("row");
        for (DbEngine e : testsupport::Engines()) {
            const QString en = testsupport::EngineName(e) + ": ";
            // The engine name in front keeps row names distinct between engines. An r of -1 means
            // that no current row is checked.
            auto row = [&](const char* n, long sp, bool onSale, const char* node, const QStringList& ids, int r) {
                QTest::newRow(qPrintable(en + n)) << int(e) << sp << onSale << QString::fromLatin1(node) << ids << r;
            };
            row("blank entry row", 0, true, "", {}, -1);
            row("goods on sale", 12, true, "2K", {"11", "12"}, 2);
            // Goods 13 is filtered out by the ticked box, but its category is still selected and
            // the first row becomes current. With the box clear it is listed third, so row 3 is
            // expected; row 0 is the heading.
            row("goods not on sale, box ticked", 13, true, "2K", {"11", "12"}, 1);
            row("goods not on sale, box clear", 13, false, "2K", {"11", "12", "13"}, 3);
            // The list of 1K holds goods 14 alone: the goods listed under 2K do not appear in it.
            row("goods directly under a parent", 14, true, "1K", {"14"}, 1);
            row("goods missing", 999, true, "", {}, -1);
        }
    }
    void preselect()
    {
        QFETCH(long, sp);
        QFETCH(bool, onSale);
        QFETCH(QString, node);
        QFETCH(int, row);
        load();
        frmpop_FindSpByCode p;
        // The state before ShowDefault(): box ticked, no node selected. ShowDefault() then applies
        // the two fields set below, so they must be assigned before the call.
        QVERIFY(p.chkOnlyVisible->isChecked());
        QVERIFY(!p.tvwSyb->SelectedItem());
        p.mlngSpId = sp;
        p.mblnOnlyShowVisible = onSale;
        p.ShowDefault();
        QCOMPARE(p.chkOnlyVisible->isChecked(), onSale);
        QCOMPARE(p.tvwSyb->SelectedItem() ? p.tvwSyb->SelectedItem()->Key() : QString(), node);
        // QTEST reads the expected value from the "ids" column itself, which is why that column
        // has no QFETCH.
        QTEST(Column(*p.grdSp, "SpId"), "ids");
        if (row > 0) QCOMPARE(p.grdSp->Row(), row);
    }

    void categoryWithoutNode_data() { testsupport::AddEngineRows(); }
    void categoryWithoutNode()
    {
        load();
        // Category 55 has no node in the tree. The goods item is on sale, so the on-sale filter
        // cannot be the reason for the empty list.
        Goods(15, "09-001", "999", "Z", "孤儿", 55, true);
        frmpop_FindSpByCode p;
        p.mlngSpId = 15;
        p.ShowDefault();
        QVERIFY(!p.tvwSyb->SelectedItem());
        QCOMPARE(p.grdSp->Rows(), 1);
    }

    void clicksAndBox_data() { testsupport::AddEngineRows(); }
    void clicksAndBox()
    {
        load();
        frmpop_FindSpByCode p;
        TreeNode* lb2 = p.tvwSyb->Nodes().Item("2K");
        p.tvwSyb->SetSelectedItem(lb2);
        p.NodeClick(lb2);
        QCOMPARE(Column(*p.grdSp, "SpId"), (QStringList{"11", "12"}));
        // 30 bottles at 12 to a box read as 2 boxes and 6 bottles: 2 × 12 + 6.
        QCOMPARE(Column(*p.grdSp, "KcNote").first(), QStringLiteral("2箱+6瓶(1箱=12瓶)"));
        // Moving off row 1 makes a rebuild visible, since rebuilding puts the current row back to
        // 1.
        p.grdSp->SetRow(2);
        p.NodeClick(lb2);  // the node listed last: nothing changes
        QCOMPARE(p.grdSp->Row(), 2);
        QTest::mouseClick(p.chkOnlyVisible, Qt::LeftButton);  // rebuilt, the first row current
        QCOMPARE(Column(*p.grdSp, "SpId"), (QStringList{"11", "12", "13"}));
        QCOMPARE(p.grdSp->Row(), 1);
        p.NodeClick(p.tvwSyb->Nodes().Item("4K"));  // a category without goods
        QCOMPARE(p.grdSp->Rows(), 1);
        p.NodeClick(p.tvwSyb->Nodes().Item("0K"));  // the root lists nothing
        QCOMPARE(p.grdSp->Rows(), 1);
        // Other nodes were listed in between, so this click on 2K does build the list again. The
        // box is clear by now, which gives the heading plus goods 11, 12 and 13: 4 rows.
        p.NodeClick(lb2);
        QCOMPARE(p.grdSp->Rows(), 4);
    }

    void keys_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("action");
        QTest::addColumn<long>("chosen");
        QTest::addColumn<int>("boxes");
        for (DbEngine e : testsupport::Engines()) {
            const QString en = testsupport::EngineName(e) + ": ";
            auto row = [&](const char* a, long chosen, int boxes) {
                QTest::newRow(qPrintable(en + a)) << int(e) << QString::fromLatin1(a) << chosen << boxes;
            };
            // A chosen value of -7 marks the rows where the picker must end without a choice; the
            // last column is the number of message boxes expected.
            row("enter in tree, then enter in list", 12, 0);
            row("double click", 12, 0);
            row("ok button", 12, 0);
            row("enter on the picture column, then escape", -7, 0);
            row("escape in tree", -7, 0);
            row("ok with the root listed, then cancel", -7, 1);
        }
    }
    void keys()
    {
        QFETCH(QString, action);
        QFETCH(long, chosen);
        QFETCH(int, boxes);
        load();
        LineForm line;
        line.grdMx->SetRow(1);
        Operator op;
        bool movedOnly = false;
        // The operator's part runs while RunFindSpByCode() has the dialog open, so it must be set
        // before that call. What it learns is kept in locals, because the picker is unloaded
        // afterwards.
        op.act = [&](QDialog& d) {
            auto& p = *qobject_cast<frmpop_FindSpByCode*>(&d);
            // The picker is opened for goods 11 and row 2 is goods 12, so a confirmed choice
            // always differs from the value passed in.
            p.grdSp->SetRow(2);
            if (action == "enter in tree, then enter in list") {
                QTest::keyClick(p.tvwSyb, Qt::Key_Return);
                movedOnly = p.mblnIsCancel;  // Enter in the tree chooses nothing
                QTest::keyClick(p.grdSp, Qt::Key_Return);
            } else if (action == "double click") emit p.grdSp->DblClick();
            else if (action == "ok button") p.btnOk->click();
            else if (action == "enter on the picture column, then escape") {
                p.grdSp->SetCol(p.grdSp->ColIndex("SpPicture"));
                QTest::keyClick(p.grdSp, Qt::Key_Return);
                QVERIFY(p.mblnIsCancel);
                QTest::keyClick(p.grdSp, Qt::Key_Escape);
            } else if (action == "escape in tree") QTest::keyClick(p.tvwSyb, Qt::Key_Escape);
            else {
                // The root empties the list, so OK has nothing to take and shows its box. The
                // picker remains open and needs Cancel to end the run.
                p.NodeClick(p.tvwSyb->Nodes().Item("0K"));
                p.btnOk->click();
                p.btnCancel->click();
            }
        };
        long in = 11;
        const bool ok = RunFindSpByCode(line.grdMx, in);
        QCOMPARE(op.shown, QStringList{"frmpop_FindSpByCode"});
        QCOMPARE(ok, chosen != -7);
        // Without a choice the caller's id must come back unchanged, here 11.
        QCOMPARE(in, ok ? chosen : 11L);
        QCOMPARE(int(MsgBoxResponder::Records().size()), boxes);
        if (boxes) QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("请选择一个商品。"));
        QVERIFY(!formregistry::FindLoaded("frmpop_FindSpByCode"));
        if (action.startsWith("enter in tree")) QVERIFY(movedOnly);
    }

    void codeViewer_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<long>("id");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("message");
        for (DbEngine e : testsupport::Engines()) {
            const QString en = testsupport::EngineName(e) + ": ";
            // Id 0 selects the root, which is a node but no category, while id 77 finds no node at
            // all. The two refusals therefore carry different messages.
            QTest::newRow(qPrintable(en + "no category: the root")) << int(e) << 0L << "0K"
                                                                    << "当前选中的节点不是一个有效的分类节点,请选择一个分类节点。";
            QTest::newRow(qPrintable(en + "a deleted category")) << int(e) << 77L << "" << "请选择一个分类节点。";
            QTest::newRow(qPrintable(en + "a category")) << int(e) << 2L << "2K" << "";
        }
    }
    void codeViewer()
    {
        QFETCH(long, id);
        QFETCH(QString, selected);
        QFETCH(QString, message);
        load();
        Operator op;
        QString seen;
        bool expanded = false, stayed = false;
        op.act = [&](QDialog& d) {
            auto& p = *qobject_cast<frmpop_SpCodeViewer*>(&d);
            TreeNode* n = p.tvwSyb->SelectedItem();
            seen = n ? n->Key() : QString();
            expanded = n && n->Expanded();
            p.btnInsert->click();
            // After a refusal the cancel flag is still set and the dialog must be left with Exit;
            // an accepted insert has already ended it.
            if (!message.isEmpty()) {
                stayed = p.mblnIsCancel;
                p.btnExit->click();
            }
        };
        // The surrounding blanks show whether a refused run hands the text back untouched. An
        // accepted one replaces the whole text with the category's code and name.
        QString code = "  旧文字 ";
        long splb = id;
        const bool ok = RunSpCodeViewer(code, splb);
        QCOMPARE(op.shown, QStringList{"frmpop_SpCodeViewer"});
        QCOMPARE(seen, selected);
        if (!selected.isEmpty() && selected != "2K") QVERIFY(expanded);
        QCOMPARE(ok, message.isEmpty());
        if (ok) {
            QCOMPARE(code, QStringLiteral("0101 饮料"));
            QCOMPARE(splb, 2L);
        } else {
            QVERIFY(stayed);
            QCOMPARE(MsgBoxResponder::Last().text, message);
            QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
            QCOMPARE(code, QStringLiteral("  旧文字 "));
        }
    }

    void codeViewerTitleBarClose_data() { testsupport::AddEngineRows(); }
    void codeViewerTitleBarClose()
    {
        load();
        Operator op;
        // Closing the window without either button must count as a cancel, leaving the category id
        // as it was passed in.
        op.act = [&](QDialog& d) { d.close(); };
        QString code;
        long splb = 2;
        QVERIFY(!RunSpCodeViewer(code, splb));
        QCOMPARE(splb, 2L);
    }
};

TVRN_TEST_MAIN(TestCatPickers)
#include "tst_catpickers.moc"
