#include "testsupport.h"
#include "found.h"
#include "records/dockinds.h"

// An order kind's pushesInto is the other direction of orderLineTable: the kinds it
// lists are exactly those whose order lines come from its line table, so a push
// browser over the order's row offers its lines to every kind that takes them and to
// no other.
class TestOrderPushes : public QObject {
    Q_OBJECT
private slots:
    void pushesIntoMirrorsOrderLineTable()
    {
        int pairs = 0;
        for (const DocKind& order : DocKinds()) {
            for (const char* code : order.pushesInto) {
                const DocKind* into = FindDocKind(QString::fromLatin1(code));
                QVERIFY2(into, code);
                QVERIFY2(into != &order, code);
                QVERIFY2(order.PushesInto(*into), code);
            }
            for (const DocKind& k : DocKinds()) {
                const bool fed = *order.lineTable && qstricmp(k.orderLineTable, order.lineTable) == 0;
                QVERIFY2(order.PushesInto(k) == fed, qPrintable(order.Code() + QStringLiteral(" -> ") + k.Code()));
                if (fed) {
                    QCOMPARE(QString::fromLatin1(k.orderLineStem), order.LineStem());
                    ++pairs;
                }
            }
        }
        // The purchase order feeds the receipt; the sales order both sales.
        QCOMPARE(pairs, 3);
        QVERIFY(testsupport::Found(FindDocKind(QStringLiteral("Xsdd")), QStringLiteral("Xsdd")).PushesInto(testsupport::Found(FindDocKind(QStringLiteral("lsxsd")), QStringLiteral("lsxsd"))));
        QVERIFY(!testsupport::Found(FindDocKind(QStringLiteral("Cgdd")), QStringLiteral("Cgdd")).PushesInto(testsupport::Found(FindDocKind(QStringLiteral("Pfxsd")), QStringLiteral("Pfxsd"))));
    }
};

TVRN_TEST_MAIN(TestOrderPushes)
#include "tst_orderpushes.moc"
