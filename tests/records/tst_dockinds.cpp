#include "testsupport.h"
#include "found.h"
#include "records/dockinds.h"
#include "records/tabledef.h"
#include <QSet>

// The document kinds name tables and columns that exist, and each code once: the
// other layers find a kind's tables, partner and money pair through these rows.
class TestDocKinds : public QObject {
    Q_OBJECT
private slots:
    void rowsNameWhatExists()
    {
        QSet<QString> codes;
        for (const DocKind& k : DocKinds()) {
            const QString code = k.Code();
            QVERIFY2(!codes.contains(code.toLower()), qPrintable(code));
            codes.insert(code.toLower());
            QCOMPARE(FindDocKind(QStringLiteral(" ") + code.toUpper() + QStringLiteral(" ")), &k);

            const TableDef* head = FindMainTable(k.HeadTable());
            QVERIFY2(head, qPrintable(code));
            QCOMPARE(head->Stem(), QString::fromLatin1(k.headStem));
            if (*k.lineTable) {
                const TableDef* line = FindMainTable(QString::fromLatin1(k.lineTable));
                QVERIFY2(line, qPrintable(code));
                QCOMPARE(line->Stem(), k.LineStem());
            }
            const QString stem = QString::fromLatin1(k.headStem);
            QCOMPARE(head->Column(stem + QStringLiteral("KhId")) != nullptr, k.partner == DocPartner::Customer);
            QCOMPARE(head->Column(stem + QStringLiteral("GysId")) != nullptr, k.partner == DocPartner::Supplier);
            if (k.HasMoneyPair()) {
                QVERIFY2(head->Column(stem + QString::fromLatin1(k.paid)), qPrintable(code));
                QVERIFY2(head->Column(stem + QString::fromLatin1(k.owed)), qPrintable(code));
                const DocKind* settlement = FindDocKind(QString::fromLatin1(k.settlement));
                QVERIFY2(settlement, qPrintable(code));
                // The settlement's lines name the settled document.
                const TableDef* lines = FindMainTable(QString::fromLatin1(settlement->lineTable));
                QVERIFY2(lines && lines->Column(settlement->LineStem() + stem + QStringLiteral("Id")), qPrintable(code));
                // And the settlement settles this kind alone.
                QCOMPARE(SettledKindOf(*settlement), &k);
            }
            for (const char* form : {k.formNew, k.formEdit, k.formView, k.formRead})
                QVERIFY2(QString::fromLatin1(form).startsWith(QStringLiteral("frmyw_") + code + u'_'), form);
        }
        // Each header table of the documents (one with a change counter) is one kind's,
        // so a row lost or a kind added without its row fails here.
        QStringList headers, kindHeads;
        for (const TableDef& t : DocumentTableDefs())
            if (!t.ChangeCounter().isEmpty()) headers << t.name.toLower();
        for (const DocKind& k : DocKinds()) kindHeads << k.HeadTable().toLower();
        headers.sort();
        kindHeads.sort();
        QCOMPARE(kindHeads, headers);
        QCOMPARE(codes.size(), headers.size());
        QVERIFY(!SettledKindOf(testsupport::Found(FindDocKind(QStringLiteral("Cgjhd")), QStringLiteral("Cgjhd"))));
        QVERIFY(!FindDocKind(QStringLiteral("TPfxsd")));
    }
};

TVRN_TEST_MAIN(TestDocKinds)
#include "tst_dockinds.moc"
