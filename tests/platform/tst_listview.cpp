// The icon list view: items by key, places in twips, hit test, selection by a press,
// free dragging without arrangement, removal, the custom pointer.
#include "testsupport.h"
#include "platform/err.h"
#include "platform/imagelist.h"
#include "platform/listview.h"
#include <QSignalSpy>
#include <QtTest>

// Each slot builds its own ListView, so no state passes between cases and they may run in any
// order. Items are added, then placed or pressed, and the view is read back through its own
// accessors. Sizes and mouse points go in as pixels while places come out in twips, at 15 twips to
// the pixel: a view 600 by 400 reads 9000 by 6000.
class TestListView : public QObject {
    Q_OBJECT
private slots:
    void itemsByKey()
    {
        ListView lvw(nullptr, QStringLiteral("lvw"));
        lvw.resize(600, 400);
        ImageList iml;
        iml.Add(QStringLiteral("A"), QPixmap(48, 48));
        lvw.SetIcons(&iml);
        ListItem* a = lvw.Add(QStringLiteral("Cgdd"), QStringLiteral("采购订单"), QStringLiteral("A"));
        lvw.Add(QStringLiteral("Arrow_3"), QString(), QStringLiteral("A"));
        QCOMPARE(lvw.Count(), 2);
        // Keys match without regard to letter case, which is also why adding "CGDD" below is
        // refused as a duplicate.
        QCOMPARE(lvw.Item(QStringLiteral("cGDD")), a);
        QCOMPARE(lvw.ItemAt(1), a);
        QCOMPARE(lvw.ItemAt(2)->Index(), 2);
        // Positions count from 1, and one past the end gives null, whereas Item raises for an
        // unknown key.
        QVERIFY(!lvw.ItemAt(3));
        QVERIFY_THROWS_EXCEPTION(VbError, lvw.Add(QStringLiteral("CGDD"), QString(), QString()));
        QVERIFY_THROWS_EXCEPTION(VbError, lvw.Item(QStringLiteral("none")));
        // The second item took the next free cell, not the first one's place.
        QCOMPARE(lvw.ItemAt(2)->Left(), a->Width());
        QCOMPARE(lvw.ItemAt(2)->Top(), 0.0f);
        lvw.SetSelectedItem(a);
        lvw.Remove(QStringLiteral("cgdd"));
        // Two items less one leaves 1, which also shows that the refused duplicate added nothing.
        QCOMPARE(lvw.Count(), 1);
        // The selection must go with its item, or it would still name one that has left the list.
        QVERIFY(!lvw.SelectedItem());
        QVERIFY(!lvw.Find(QStringLiteral("Cgdd")));
    }

    void placesAndHitTest()
    {
        ListView lvw;
        lvw.resize(600, 400);
        QCOMPARE(lvw.WidthTwips(), 9000.0f);
        QCOMPARE(lvw.HeightTwips(), 6000.0f);
        ListItem* a = lvw.Add(QStringLiteral("a"), QStringLiteral("甲"), QString());
        ListItem* b = lvw.Add(QStringLiteral("b"), QStringLiteral("乙"), QString());
        b->SetLeft(6000);
        b->SetTop(3000);
        a->SetLeft(1500);
        a->SetTop(-300);
        QCOMPARE(a->Left(), 1500.0f);
        QCOMPARE(a->Top(), -300.0f);
        // The item's top is at -300, so this point lies 300 twips (20 pixels) down inside it; its
        // left edge at 1500 counts as inside, 1499 does not.
        QCOMPARE(lvw.HitTest(1500, 0), a);
        QVERIFY(!lvw.HitTest(1499, 0));
        QCOMPARE(lvw.HitTest(6000, 3000), b);
        QVERIFY(!lvw.HitTest(8000, 5000));
        // Items lying on one another: the later one is on top.
        b->SetLeft(1500);
        b->SetTop(-300);
        QCOMPARE(lvw.HitTest(1600, 0), b);
    }

    void pressSelectsAndDragMoves()
    {
        ListView lvw;
        lvw.resize(600, 400);
        lvw.show();
        ListItem* a = lvw.Add(QStringLiteral("a"), QStringLiteral("甲"), QString());
        a->SetLeft(0);
        a->SetTop(0);
        QSignalSpy ups(&lvw, &ListView::MouseUp);
        QTest::mouseClick(&lvw, Qt::RightButton, {}, QPoint(10, 10));
        QCOMPARE(lvw.SelectedItem(), a);
        QCOMPARE(ups.size(), 1);
        QCOMPARE(ups[0][0].toInt(), 2);
        // Pixel 10 times 15 is 150 twips.
        QCOMPARE(ups[0][2].toFloat(), 150.0f);
        QCOMPARE(ups[0][3].toFloat(), 150.0f);
        // A press on empty space clears the selection.
        QTest::mouseClick(&lvw, Qt::LeftButton, {}, QPoint(500, 350));
        QVERIFY(!lvw.SelectedItem());

        // Dragging with the left button moves the item by the distance dragged.
        QTest::mousePress(&lvw, Qt::LeftButton, {}, QPoint(10, 10));
        // A move changes no button, so the held one is given only in the buttons argument.
        QMouseEvent move(QEvent::MouseMove, QPointF(110, 60), lvw.mapToGlobal(QPointF(110, 60)), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&lvw, &move);
        QTest::mouseRelease(&lvw, Qt::LeftButton, {}, QPoint(110, 60));
        // The pointer went 100 pixels right and 50 down from an item at 0, 0: 1500 and 750 twips.
        QCOMPARE(a->Left(), 1500.0f);
        QCOMPARE(a->Top(), 750.0f);
        // A right-button drag moves nothing.
        QTest::mousePress(&lvw, Qt::RightButton, {}, QPoint(110, 60));
        QMouseEvent move2(QEvent::MouseMove, QPointF(300, 300), lvw.mapToGlobal(QPointF(300, 300)), Qt::NoButton, Qt::RightButton, {});
        QApplication::sendEvent(&lvw, &move2);
        QTest::mouseRelease(&lvw, Qt::RightButton, {}, QPoint(300, 300));
        // The right press landed on the moved item, so a drag of 190 pixels would have brought it
        // to 4350.
        QCOMPARE(a->Left(), 1500.0f);
    }

    void customPointer()
    {
        ListView lvw;
        lvw.SetMouseIcon(QCursor(Qt::CrossCursor));
        lvw.SetCustomPointer(true);
        QCOMPARE(lvw.cursor().shape(), Qt::CrossCursor);
        lvw.SetCustomPointer(false);
        QCOMPARE(lvw.cursor().shape(), Qt::ArrowCursor);
        QVERIFY(!lvw.CustomPointer());
    }
};

TVRN_TEST_MAIN(TestListView)
#include "tst_listview.moc"
