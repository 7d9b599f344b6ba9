#include "testsupport.h"
#include "platform/err.h"
#include "platform/imagelist.h"
#include "platform/treeview.h"
#include <QSignalSpy>

namespace {
QPixmap filled(QColor c)
{
    QPixmap p(9, 9);
    p.fill(c);
    return p;
}
QRgb iconColour(const TreeNode* n)
{
    const QImage img = n->icon(0).pixmap(9, 9).toImage();
    return img.isNull() ? 0 : img.pixel(4, 4);
}
// A category tree as the master-data windows build it.
void makeTree(TreeView& t)
{
    t.Nodes().Add("", tvw::Child, "0K", "商品分类", "Root", "Root");
    t.Nodes().Add("0K", tvw::Child, "1K", "01 食品", "Closed", "Open")->SetTag("01");
    t.Nodes().Add("0K", tvw::Child, "2K", "02 日用", "Closed", "Open")->SetTag("02");
    t.Nodes().Add("1K", tvw::Child, "3K", "0101 饮料", "Closed", "Open")->SetTag("0101");
}
} // namespace

class TestTreeView : public QObject {
    Q_OBJECT
private slots:
    void imageListByKeyAndIndex()
    {
        ImageList iml(nullptr, "imlIcons");
        QCOMPARE(iml.Add("Root", filled(Qt::red)), 1);
        QCOMPARE(iml.Add("FolderOpened", filled(Qt::green)), 2);
        QCOMPARE(iml.Add("", filled(Qt::blue)), 3);  // a picture without a key
        QCOMPARE(iml.Count(), 3);
        QCOMPARE(iml.IndexOf("folderopened"), 2);
        QCOMPARE(iml.Picture("ROOT").toImage().pixel(0, 0), QColor(Qt::red).rgb());
        QCOMPARE(iml.PictureOf(QVariant(2)).toImage().pixel(0, 0), QColor(Qt::green).rgb());
        QCOMPARE(iml.PictureOf(QVariant(QStringLiteral("Root"))).toImage().pixel(0, 0), QColor(Qt::red).rgb());
        QVERIFY(iml.Picture(0).isNull());
        QVERIFY(iml.Picture(4).isNull());
        QVERIFY(iml.Picture("None").isNull());
        QVERIFY(iml.PictureOf(QVariant()).isNull());
        QVERIFY_THROWS_EXCEPTION(VbError, iml.Add("root", filled(Qt::black)));
        QCOMPARE(iml.Count(), 3);
    }

    // Nodes go under or beside the node of a key; keys match without regard to case and
    // are unique; the full path joins the texts from the top with "\".
    void nodesByKeyAndFullPath()
    {
        TreeView t(nullptr, "tvwSyb");
        makeTree(t);
        QCOMPARE(t.Nodes().Count(), 4);
        TreeNode* drink = t.Nodes().Item("3k");
        QCOMPARE(drink->Key(), QStringLiteral("3K"));
        QCOMPARE(drink->Tag(), QStringLiteral("0101"));
        QCOMPARE(drink->Parent(), t.Nodes().Item("1K"));
        QCOMPARE(drink->Parent()->Parent()->Parent(), nullptr);
        QCOMPARE(drink->FullPath(), QStringLiteral("商品分类\\01 食品\\0101 饮料"));
        // Beside a node: first, before, after, last among its siblings.
        t.Nodes().Add("2K", tvw::Previous, "5K", "015 乙", QVariant(), QVariant());
        t.Nodes().Add("1K", tvw::Next, "6K", "011 丙");
        t.Nodes().Add("1K", tvw::First, "7K", "00 甲");
        t.Nodes().Add("1K", tvw::Last, "8K", "09 末");
        TreeNode* root = t.Nodes().Item("0K");
        QStringList order;
        for (int i = 0; i < root->Children(); ++i) order << root->Child(i)->Key();
        QCOMPARE(order, (QStringList{"7K", "1K", "6K", "5K", "2K", "8K"}));
        QVERIFY_THROWS_EXCEPTION(VbError, t.Nodes().Add("0K", tvw::Child, "3k", "重复"));
        QVERIFY_THROWS_EXCEPTION(VbError, t.Nodes().Add("99K", tvw::Child, "9K", "无父"));
        QVERIFY_THROWS_EXCEPTION(VbError, t.Nodes().Item("99K"));
        QCOMPARE(t.Nodes().Count(), 8);
        // Removing a node takes the nodes below it and their keys with it.
        t.Nodes().Remove("1k");
        QVERIFY(!t.Nodes().Exists("1K"));
        QVERIFY(!t.Nodes().Exists("3K"));
        QCOMPARE(t.Nodes().Count(), 6);
        t.Nodes().Add("0K", tvw::Child, "3K", "0101 饮料");  // the key is free again
        t.Nodes().Remove("nokey");
        t.Nodes().Clear();
        QCOMPARE(t.Nodes().Count(), 0);
        QCOMPARE(t.topLevelItemCount(), 0);
        t.Nodes().Add("", tvw::Child, "0K", "商品分类");
    }

    // Code selects a node without a node click; the selected node shows its selected
    // picture; the keys move the selection with a node click; EnsureVisible opens the
    // way down to a node.
    void selectionPicturesAndNodeClick()
    {
        ImageList iml;
        iml.Add("Root", filled(Qt::red));
        iml.Add("Closed", filled(Qt::gray));
        iml.Add("Open", filled(Qt::yellow));
        TreeView t;
        makeTree(t);
        t.SetImageList(&iml);  // after the nodes: they take their pictures then
        TreeNode* food = t.Nodes().Item("1K");
        TreeNode* daily = t.Nodes().Item("2K");
        QCOMPARE(iconColour(food), QColor(Qt::gray).rgb());
        QSignalSpy clicks(&t, &TreeView::NodeClick);
        food->SetSelected(true);
        QCOMPARE(t.SelectedItem(), food);
        QVERIFY(food->Selected());
        QCOMPARE(iconColour(food), QColor(Qt::yellow).rgb());
        QCOMPARE(clicks.size(), 0);
        t.Nodes().Item("3K")->EnsureVisible();
        QVERIFY(food->Expanded());
        QVERIFY(t.Nodes().Item("0K")->Expanded());
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        t.setFocus();
        QTest::keyClick(&t, Qt::Key_Down);  // onto 0101 饮料, below 01 食品
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks.at(0).at(0).value<TreeNode*>(), t.Nodes().Item("3K"));
        QCOMPARE(iconColour(food), QColor(Qt::gray).rgb());  // no longer selected
        // A left click on a node is a node click too.
        QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, t.visualItemRect(daily).center());
        QCOMPARE(clicks.size(), 2);
        QCOMPARE(t.SelectedItem(), daily);
    }

    // Nodes added to a tree that has its pictures and boxes already (as the category
    // trees are loaded) show their picture at once, the selected one when selected, and
    // a box that is not ticked, without a NodeCheck; nodes of one picture share one
    // icon; the picture of an index or key outside the list is none.  Keys of any
    // letters, and long ones, are found in any case.
    void nodesAddedToAReadyTree()
    {
        ImageList iml;
        iml.Add("Root", filled(Qt::red));
        iml.Add("Closed", filled(Qt::gray));
        iml.Add("Open", filled(Qt::yellow));
        for (bool boxes : {false, true}) {
            TreeView t;
            t.SetImageList(&iml);
            t.SetCheckboxes(boxes);
            QSignalSpy checks(&t, &TreeView::NodeCheck);
            makeTree(t);
            const QString longKey = QString(70, u'a') + u'K';
            t.Nodes().Add("0K", tvw::Child, longKey, "长", 2, 3);
            t.Nodes().Add("0K", tvw::Child, QStringLiteral("Äb客K"), "客", 9, QVariant());
            t.Nodes().Add("0K", tvw::Child, QStringLiteral("nokey"), "无", "Nowhere", QVariant());
            QCOMPARE(iconColour(t.Nodes().Item("0K")), QColor(Qt::red).rgb());
            QCOMPARE(iconColour(t.Nodes().Item("2k")), QColor(Qt::gray).rgb());
            QCOMPARE(iconColour(t.Nodes().Item(longKey.toUpper())), QColor(Qt::gray).rgb());
            QVERIFY(t.Nodes().Item(QStringLiteral("äB客k"))->icon(0).isNull());
            QVERIFY(t.Nodes().Item(QStringLiteral("NOKEY"))->icon(0).isNull());
            QVERIFY(!t.Nodes().Exists(QStringLiteral("Ab客K")));
            TreeNode* food = t.Nodes().Item("1K");
            food->SetSelected(true);
            QCOMPARE(iconColour(food), QColor(Qt::yellow).rgb());
            QCOMPARE(t.Nodes().Item("2K")->icon(0).cacheKey(), t.Nodes().Item("3K")->icon(0).cacheKey());
            for (const QString& key : {QStringLiteral("1K"), longKey}) {
                TreeNode* n = t.Nodes().Item(key);
                QCOMPARE(bool(n->flags() & Qt::ItemIsUserCheckable), boxes);
                QCOMPARE(n->data(0, Qt::CheckStateRole).isValid(), boxes);
                QVERIFY(!n->Checked());
                if (boxes) QCOMPARE(n->checkState(0), Qt::Unchecked);
            }
            QCOMPARE(checks.size(), 0);
        }
    }

    // The mouse-up gives twips that HitTest takes back; a right button first selects the
    // node under it, so the pop-up acts on the node it was opened on.
    void mouseUpAndHitTest()
    {
        TreeView t;
        makeTree(t);
        t.Nodes().Item("0K")->SetExpanded(true);
        t.Nodes().Item("0K")->SetSelected(true);
        t.resize(300, 200);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QSignalSpy ups(&t, &TreeView::MouseUp);
        QSignalSpy clicks(&t, &TreeView::NodeClick);
        TreeNode* daily = t.Nodes().Item("2K");
        const QPoint p = t.visualItemRect(daily).center();
        QTest::mouseClick(t.viewport(), Qt::RightButton, Qt::ShiftModifier, p);
        QCOMPARE(ups.size(), 1);
        QCOMPARE(ups.at(0).at(0).toInt(), 2);
        QCOMPARE(ups.at(0).at(1).toInt(), 1);
        const int x = ups.at(0).at(2).toInt(), y = ups.at(0).at(3).toInt();
        QCOMPARE(x, p.x() * 15);
        QCOMPARE(y, p.y() * 15);
        QCOMPARE(t.HitTest(x, y), daily);
        QCOMPARE(t.HitTest(x, 190 * 15), nullptr);  // below the last node
        // The right button selected the node first, as a click does.
        QCOMPARE(t.SelectedItem(), daily);
        QCOMPARE(clicks.size(), 1);
        // Again on the selected node: no second click; below the nodes: the selection stays.
        QTest::mouseClick(t.viewport(), Qt::RightButton, {}, p);
        QTest::mouseClick(t.viewport(), Qt::RightButton, {}, QPoint(p.x(), 190));
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(t.SelectedItem(), daily);

        // A tree just filled: its root is current but not selected, and the right
        // button on it selects it too.
        TreeView fresh;
        makeTree(fresh);
        TreeNode* root = fresh.Nodes().Item("0K");
        fresh.setCurrentItem(root);
        root->setSelected(false);
        fresh.resize(300, 200);
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        QCOMPARE(fresh.SelectedItem(), nullptr);
        QSignalSpy freshClicks(&fresh, &TreeView::NodeClick);
        QTest::mouseClick(fresh.viewport(), Qt::RightButton, {}, fresh.visualItemRect(root).center());
        QCOMPARE(fresh.SelectedItem(), root);
        QCOMPARE(freshClicks.size(), 1);
    }

    // NodeCheck fires for the operator's own tick only: a handler that ticks the
    // children from code is not called back for them.
    void checkBoxesReportOnlyTheOperatorsTicks()
    {
        TreeView t(nullptr, "tvwFunc");
        t.SetCheckboxes(true);
        makeTree(t);
        QStringList ticked;
        connect(&t, &TreeView::NodeCheck, this, [&](TreeNode* n) {
            ticked << n->Key();
            for (int i = 0; i < n->Children(); ++i) n->Child(i)->SetChecked(n->Checked());
        });
        TreeNode* food = t.Nodes().Item("1K");
        // The operator's click on the box reaches the node as the view's own change.
        const QModelIndex ix = t.indexFromItem(food);
        QVERIFY(t.model()->setData(ix, Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(ticked, QStringList{"1K"});
        QVERIFY(food->Checked());
        QVERIFY(t.Nodes().Item("3K")->Checked());
        QCOMPARE(t.Nodes().Item("3K")->checkState(0), Qt::Checked);
        // Code's own ticks and a text change raise nothing.
        t.Nodes().Item("2K")->SetChecked(true);
        food->SetText("01 食品类");
        QCOMPARE(ticked.size(), 1);
        QVERIFY(t.Nodes().Item("2K")->Checked());
        // Clearing by the operator is reported as well.
        QVERIFY(t.model()->setData(ix, Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(ticked, (QStringList{"1K", "1K"}));
        QVERIFY(!t.Nodes().Item("3K")->Checked());
        // A tree without boxes shows none.
        TreeView plain;
        makeTree(plain);
        QVERIFY(!plain.Nodes().Item("1K")->data(0, Qt::CheckStateRole).isValid());
    }
};

TVRN_TEST_MAIN(TestTreeView)
#include "tst_treeview.moc"
