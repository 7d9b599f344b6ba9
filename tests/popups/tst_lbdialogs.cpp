// The category-move dialog for goods, customers and suppliers, and the dialog that ticks
// the customers a sale price is copied to, on both engines.
#include "popupfixture.h"
#include "listorder.h"
#include "platform/formregistry.h"
#include "platform/imagelist.h"
#include "platform/treeview.h"
#include "popups/lbdialogs.h"
#include "popups/popupprotocol.h"
#include "popups/pricekindpics.h"
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace popfx;

namespace {
// The three category tables share ids 1 and 2 and the codes 01 and 0101, with 2 below 1. That lets
// move() use the keys "1K" and "2K" for each kind. With false the category and customer rows are
// left out.
void lbFixture(bool withCategories = true)
{
    testsupport::UseMainDatabase(testsupport::CurrentEngine());
    testsupport::CreateCfgStore();
    if (!withCategories) return;
    Exec("insert into TSplb (SplbId, SplbParentId, SplbCode, SplbName) values (1,0,'01','食品'),(2,1,'0101','饮料')");
    Exec("insert into TGyslb (GyslbId, GyslbParentId, GyslbCode, GyslbName) values (1,0,'01','华东'),(2,1,'0101','上海')");
    // The price columns differ per row because movePictures() reads the icon from them: (0,0)
    // gives 7, (2,0) gives 13, (0,1) gives 10 and (6,0) gives 17.
    Exec("insert into TKhlb (KhlbId, KhlbParentId, KhlbCode, KhlbName, KhlbDefPrice, KhlbKhPriceSameStep) values "
         "(1,0,'01','华东',0,0),(2,1,'0101','上海',2,0),(3,0,'02','同价',0,1),(4,0,'03','零售',6,0)");
    // Customer 14 names category 99, which has no row, so the tree has no place for it. Category 4
    // gets no customer here: copyTo() needs it empty, and copyToTreeInStableOrder() fills it with
    // its own rows.
    Exec("insert into TKh (KhId, KhKhlbId, KhCode, KhName) values (11,2,'0101-001','甲'),(12,2,'0101-002','乙'),"
         "(13,1,'01-001','丙'),(14,99,'99-001','失类'),(15,3,'02-001','丁')");
}
} // namespace

class TestLbDialogs : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each data row, so Last() cannot answer with a message left by an
    // earlier row.
    void init() { MsgBoxResponder::Clear(); }

    void move_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("eName");
        QTest::addColumn<QString>("cName");
        // The kinds are written "Gys", "kh" and "SP" with mixed case on purpose of the check: the
        // same expectations hold for each, so the dialog has to find its table whatever the case.
        for (DbEngine e : testsupport::Engines())
            for (auto [en, cn] : {std::pair{"Gys", "供应商"}, std::pair{"kh", "客户"}, std::pair{"SP", "商品"}})
                QTest::newRow(qPrintable(testsupport::EngineName(e) + ": " + en))
                    << int(e) << QString::fromLatin1(en) << QString::fromUtf8(cn);
    }
    void move()
    {
        QFETCH(QString, eName);
        QFETCH(QString, cName);
        testsupport::ProgramFolder pf;
        lbFixture();
        Operator op;
        long id = 0;
        QString code;
        QStringList faults;
        // A failing QCOMPARE inside the lambda leaves the lambda, not move(). The counter goes up
        // on the last line of the lambda, so step == 1 proves that its checks ran to the end.
        int step = 0;
        op.act = [&](QDialog& d) {
            auto& m = static_cast<frmpop_Change2Lb&>(d);
            d.show();
            QCOMPARE(m.windowTitle(), cName + "所属分类迁移");
            QCOMPARE(m.lblCaption1->text(), cName + "所属分类迁移");
            QCOMPARE(m.lblCaption2->text(), "所选的" + cName + "资料目前属于分类：");
            QCOMPARE(m.lblPrompt->text(), "您想把这些" + cName + "资料迁移到哪个分类下？请在下方选中迁移的目标分类节点。(&T)");
            QCOMPARE(m.rtbLbPathOld->Text(), QStringLiteral("旧\\路径"));
            TreeNodes& n = m.tvwSyb->Nodes();
            QCOMPARE(n.Item("0K")->Text(), cName + "分类");
            QVERIFY(n.Item("0K")->Expanded());
            QCOMPARE(n.Item("2K")->Parent()->Key(), QStringLiteral("1K"));
            // Nothing chosen, the root, the old category: each refused, the dialog stays.
            m.btnSave->click();
            faults << MsgBoxResponder::Last().text;
            for (const char* key : {"0K", "1K"}) {
                // Selecting from code is followed by an explicit NodeClick, as a mouse click would
                // give. The final choice of "2K" below skips the signal and is still accepted, so
                // Save goes by the selected node.
                m.tvwSyb->SetSelectedItem(n.Item(key));
                emit m.tvwSyb->NodeClick(n.Item(key));
                m.btnSave->click();
                faults << MsgBoxResponder::Last().text;
            }
            QVERIFY(m.isVisible());
            // The new path follows the last clicked node even though Save refused it. For
            // customers the expected text is 客户分类\华东: the root's text, a backslash, then the
            // node's.
            QCOMPARE(m.rtbLbPathNew->Text(), n.Item("1K")->Text().prepend(cName + "分类\\"));
            m.tvwSyb->SetSelectedItem(n.Item("2K"));
            m.btnSave->click();
            ++step;
        };
        const bool ok = RunModalPopup<frmpop_Change2Lb>(
            "frmpop_Change2Lb",
            [&](frmpop_Change2Lb& m) {
                m.mstrDataEName = eName;
                m.mstrDataCName = cName;
                // This id is what makes "1K" the old category and so the third refusal.
                m.mlngLbIdOld = 1;
                m.mstrLbPathOld = QStringLiteral("旧\\路径");
            },
            [&](frmpop_Change2Lb& m) {
                // The dialog's results are copied out here because the test has no access to the
                // dialog after RunModalPopup returns.
                id = m.mlngLbIdNew;
                code = m.mstrPreKindCodeNew;
            });
        QVERIFY(ok);
        QCOMPARE(step, 1);
        QCOMPARE(id, 2L);
        QCOMPARE(code, QStringLiteral("0101"));
        // Each fault stands on its own line, indented by four spaces under this heading. The three
        // clicks above each raise one fault, so each message is the heading plus one line.
        const QString head = QStringLiteral("存在以下错误，请修正后重试：\n    ");
        QCOMPARE(faults, (QStringList{head + "请选择一个有效的分类节点作为前往的分类节点；",
                                      head + "根目录“" + cName + "分类”不是一个有效的分类节点；",
                                      head + "迁往的分类节点和原分类节点是相同的；"}));
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("进销存管理系统 提示信息"));

        // Moving the uncategorised records (old id 0): the root gives both lines; Cancel
        // leaves the cancel flag up.
        op.act = [&](QDialog& d) {
            // Key "0K" stands for id 0, which is also the old id in this run. One click therefore
            // breaks two rules, and both lines must come in a single message.
            auto& m = static_cast<frmpop_Change2Lb&>(d);
            m.tvwSyb->SetSelectedItem(m.tvwSyb->Nodes().Item("0K"));
            m.btnSave->click();
            m.btnExit->click();
        };
        QVERIFY(!RunModalPopup<frmpop_Change2Lb>(
            "frmpop_Change2Lb",
            [&](frmpop_Change2Lb& m) {
                m.mstrDataEName = eName;
                m.mstrDataCName = cName;
                m.mlngLbIdOld = 0;
            },
            {}));
        QCOMPARE(MsgBoxResponder::Last().text, head + "根目录“" + cName + "分类”不是一个有效的分类节点；\n    " +
                                                   "迁往的分类节点和原分类节点是相同的；");
    }

    // Customer categories show their price kind; an empty table gives the root alone.
    void movePictures_data() { testsupport::AddEngineRows(); }
    void movePictures()
    {
        testsupport::ProgramFolder pf;
        lbFixture();
        // Init() is called directly, without a modal run, since only the loaded tree is looked at.
        frmpop_Change2Lb m;
        m.mstrDataEName = "Kh";
        m.mstrDataCName = "客户";
        m.Init();
        TreeNodes& n = m.tvwSyb->Nodes();
        QCOMPARE(n.Item("1K")->Image().toInt(), 7);
        QCOMPARE(n.Item("2K")->Image().toInt(), 13);
        QCOMPARE(n.Item("3K")->Image().toInt(), 10);
        QCOMPARE(n.Item("4K")->SelectedImage().toInt(), 17);
        ImageList* im = m.tvwSyb->ImageListOf();
        for (int i : {7, 8, 9, 10, 12, 13, 14, 15, 16, 17}) QVERIFY2(!im->Picture(i).isNull(), qPrintable(QString::number(i)));
        // The price kind wins over the same-step flag: (3, true) gives 14, while category 3 with
        // (0, 1) gives 10. The non-zero kinds tested here come out as kind + 11, so 2 gives 13 and
        // 6 gives 17.
        QCOMPARE(KhlbPictureIndex(0, false), 7);
        QCOMPARE(KhlbPictureIndex(3, true), 14);

        Exec("delete from TSplb");
        frmpop_Change2Lb goods;
        goods.mstrDataEName = "Sp";
        goods.mstrDataCName = "商品";
        goods.Init();
        QCOMPARE(goods.tvwSyb->Nodes().Count(), 1);
        frmpop_Change2Lb odd;
        // A name that is none of the three kinds must leave the root alone in the tree, although
        // customer categories exist at this point.
        odd.mstrDataEName = "TKh; drop table TKh";
        odd.mstrDataCName = "?";
        odd.Init();
        QCOMPARE(odd.tvwSyb->Nodes().Count(), 1);
    }

    // Under its category the customers come by code (case ignored, then by character
    // code, whatever the server's locale), then by id, on both engines: saved in
    // another order.
    void copyToTreeInStableOrder_data() { testsupport::AddEngineRows(); }
    void copyToTreeInStableOrder()
    {
        testsupport::ProgramFolder pf;
        lbFixture();
        const QStringList& codes = listorder::SavedCodes();
        // Ids run from 31 in the order of saving, so id order and code order differ. Category 4
        // has no other customers, which makes its children exactly these rows.
        for (int i = 0; i < codes.size(); ++i)
            Exec("insert into TKh (KhId, KhKhlbId, KhCode, KhName) values (?,4,?,?)", {31 + i, codes[i], QStringLiteral("客%1").arg(i)});
        Operator op;
        QStringList tags, keys;
        op.act = [&](QDialog& d) {
            auto& c = static_cast<frmpop_SellInfo_CopyTo&>(d);
            TreeNode* lb = c.tvwKhTree->Nodes().Item("4K");
            // The null test on lb lets a missing category end in a failed comparison after the
            // dialog has closed, instead of a crash inside the modal run.
            for (int i = 0; lb && i < lb->Children(); ++i) {
                tags << lb->Child(i)->Tag();
                keys << lb->Child(i)->Key();
            }
            c.btnExit->click();
        };
        RunModalPopup<frmpop_SellInfo_CopyTo>("frmpop_SellInfo_CopyTo", {}, [](frmpop_SellInfo_CopyTo&) {});
        QCOMPARE(tags, listorder::ListedCodes());
        // R-9 occurs twice, saved at positions 2 and 4 and so with ids 33 and 35. indexOf finds
        // the first of the pair, and the lower id has to come first.
        const int tie = int(listorder::ListedCodes().indexOf(QStringLiteral("R-9")));
        QCOMPARE(keys.mid(tie, 2), (QStringList{"33C", "35C"}));
    }

    void copyTo_data() { testsupport::AddEngineRows(); }
    void copyTo()
    {
        testsupport::ProgramFolder pf;
        lbFixture();
        Operator op;
        QList<long> ids;
        int shown = 0;
        // Each scenario below puts its own steps here before calling run(); op.act stays the same
        // and passes the open dialog on.
        std::function<void(frmpop_SellInfo_CopyTo&)> ticks;
        op.act = [&](QDialog& d) {
            ++shown;
            auto& c = static_cast<frmpop_SellInfo_CopyTo&>(d);
            if (ticks) ticks(c);
        };
        auto run = [&] {
            // Emptied before each run, so an empty result cannot be confused with ids left from
            // the run before.
            ids.clear();
            return RunModalPopup<frmpop_SellInfo_CopyTo>("frmpop_SellInfo_CopyTo", {}, [&](frmpop_SellInfo_CopyTo& c) {
                RecordsetPtr rs = c.mrecKhIdReturn;
                QVERIFY(rs);
                // The record set has to exist with its single column even when no customer was
                // ticked; the row count is asked before moving in it.
                QCOMPARE(rs->FieldCount(), 1);
                if (rs->RecordCount() > 0)
                    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) ids << long(rs->Fields("KhId").Lng());
            });
        };
        // The tree: categories with their customers; a customer of no category is missing.
        ticks = [&](frmpop_SellInfo_CopyTo& c) {
            TreeNodes& n = c.tvwKhTree->Nodes();
            QCOMPARE(n.Item("0K")->Text(), QStringLiteral("客户分类"));
            QCOMPARE(n.Item("11C")->Parent()->Key(), QStringLiteral("2K"));
            QCOMPARE(n.Item("11C")->Text(), QStringLiteral("0101-001 甲"));
            QCOMPARE(n.Item("11C")->Tag(), QStringLiteral("0101-001"));
            QCOMPARE(n.Item("2K")->Image().toString(), QStringLiteral("ClosedFolder"));
            QVERIFY(!n.Exists("14C"));
            QVERIFY(!n.Item("1K")->Expanded());
            // The operator ticks category 1: everything below follows, one NodeCheck only.
            QSignalSpy checks(c.tvwKhTree, &TreeView::NodeCheck);
            n.Item("1K")->setCheckState(0, Qt::Checked);
            QCOMPARE(checks.count(), 1);
            for (const char* k : {"2K", "11C", "12C", "13C"}) QVERIFY(n.Item(k)->Checked());
            QVERIFY(!n.Item("15C")->Checked());
            // Unticking a sub-category unticks its customers, not its parent.
            n.Item("2K")->setCheckState(0, Qt::Unchecked);
            QVERIFY(!n.Item("11C")->Checked());
            QVERIFY(n.Item("1K")->Checked());
            n.Item("15C")->setCheckState(0, Qt::Checked);  // a customer under an unticked category
            // The first answer is No: the dialog must stay open with its cancel flag still up, so
            // that the second click can confirm.
            MsgBoxResponder::PushAnswer(vb::vbNo);
            c.btnOk->click();
            QCOMPARE(MsgBoxResponder::Last().text, QStringLiteral("确认把售价同步到选中的客户售价目录中吗？"));
            QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("请再次确认"));
            QVERIFY(c.mblnIsCancel);
            MsgBoxResponder::PushAnswer(vb::vbYes);
            c.btnOk->click();
        };
        QVERIFY(run());
        // Customers 11 and 12 went with category 2, 13 kept its tick from category 1, and 15 was
        // ticked by itself. The ticked category 1 adds no id of its own.
        QCOMPARE(ids, (QList<long>{13, 15}));
        // Nothing ticked: confirmed with an empty result.
        ticks = [](frmpop_SellInfo_CopyTo& c) {
            MsgBoxResponder::PushAnswer(vb::vbYes);
            c.btnOk->click();
        };
        QVERIFY(run());
        QVERIFY(ids.isEmpty());
        // A category with no customers alone returns nothing; Cancel returns nothing.
        ticks = [](frmpop_SellInfo_CopyTo& c) {
            c.tvwKhTree->Nodes().Item("4K")->setCheckState(0, Qt::Checked);
            MsgBoxResponder::PushAnswer(vb::vbYes);
            c.btnOk->click();
        };
        QVERIFY(run());
        QVERIFY(ids.isEmpty());
        ticks = [](frmpop_SellInfo_CopyTo& c) { c.btnExit->click(); };
        QVERIFY(!run());
        // Four runs must have opened four dialogs; otherwise a step that never ran could pass
        // unnoticed.
        QCOMPARE(shown, 4);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so its generated moc code is included below, after
// the class is complete.
TVRN_TEST_MAIN(TestLbDialogs)
#include "tst_lbdialogs.moc"
