// Edits and deletes of one document from two workstations within one second, and
// drafts past the range the totals hold, over every stock-moving kind on both engines.
// The writers' clock is pinned to one second throughout: a save is told from the one
// before by the header's change counter, never by its stamp.
#include "stockkindsfixture.h"
#include "found.h"
#include "data/globals.h"
#include "documents/engine/docsave.h"
#include "documents/settlement/settlementsave.h"
#include "platform/msgbox.h"
#include "records/writer.h"
#include "rules/amountrange.h"
#include <memory>

using namespace stockkindsfx;
using rebuildfx::Feb;
using rebuildfx::kO2;

namespace {

long Fill(DbEngine e)
{
    testsupport::UseMainDatabase(e);
    rebuildfx::Master();
    Exec("insert into TCk (CkId, CkNum, CkName) values (3,'03','丙仓')");
    return rebuildfx::Openings().o2;
}

qint64 VersionOf(const DocKind& k, double id)
{
    return qint64(Num(QStringLiteral("select %1Ver from %2 where %1Id=?").arg(QString::fromLatin1(k.headStem), k.HeadTable()), {id}));
}

} // namespace

class TestDocVersions : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

    static void addKindRows()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("code");
        for (DbEngine e : testsupport::Engines())
            for (const QString& code : StockKindCodes())
                QTest::newRow(qPrintable(code + u'/' + testsupport::EngineName(e))) << int(e) << code;
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        MsgBoxResponder::Clear();
        PinWriterClock(Feb(20, 10, 0, 0));
    }
    void cleanup()
    {
        PinWriterClock({});
        plngPcNum = 1;
        m_folder.reset();
    }

    // A saves a change, B loads, A saves again in the same second (another warehouse),
    // B saves a quantity change: B is refused, nothing is written, the stock is the
    // documents'.  Then an edit against a delete, both ways.
    void sameSecondEdits_data() { addKindRows(); }
    void sameSecondEdits()
    {
        QFETCH(QString, code);
        const DocKind& k = testsupport::Found(FindDocKind(code), code);
        const DocFormRow& row = StockKindRow(k);
        const long szqc = Fill(testsupport::CurrentEngine());
        const bool keepsPlace = code == QLatin1String("Pdhzd");  // its edit keeps warehouse and lines

        Doc doc;
        doc.num = code.toUpper() + QStringLiteral("-1");
        doc.date = Feb(10);
        doc.lines = {{21, 5}, {22, 3}};
        DocSaveOutcome out = SaveNewDocument(row, KindDraft(k, doc), true);
        QVERIFY(out.saved);
        const double id = out.id;
        QCOMPARE(VersionOf(k, id), qint64(0));
        const std::map<long, double> mx = StoredLineIds(k, id);
        doc.lines = {{21, 5, 0, mx.at(21)}, {22, 3, 0, mx.at(22)}};

        // A: a header change.
        DocDraft a1 = KindDraft(k, doc);
        a1.header.insert(QStringLiteral("Bz"), QStringLiteral("A 改了备注"));
        out = SaveEditedDocument(row, a1, BasisOf(row, id), kO2, false);
        QVERIFY(out.saved);
        QCOMPARE(VersionOf(k, id), qint64(1));
        // B loads; A changes the warehouse in the same second.
        const DocEditBasis b = BasisOf(row, id);
        Doc moved = doc;
        if (!keepsPlace) {
            moved.ck = 2;
            moved.inCk = 3;
        }
        DocDraft a2 = KindDraft(k, moved);
        a2.header.insert(QStringLiteral("Bz"), QStringLiteral("A 又改了"));
        out = SaveEditedDocument(row, a2, BasisOf(row, id), kO2, false);
        QVERIFY(out.saved);
        QCOMPARE(VersionOf(k, id), qint64(2));
        QVERIFY2(StockDifferences(szqc).isEmpty(), qPrintable(StockDifferences(szqc).join("; ")));
        // B's quantity change, from what it loaded: refused, nothing written.
        const QStringList stored = Snapshot(k);
        plngPcNum = 2;
        Doc bDoc = doc;
        bDoc.lines = {{21, 7, 1, mx.at(21)}, {22, 3, 0, mx.at(22)}};
        out = SaveEditedDocument(row, KindDraft(k, bDoc), b, kO2, false);
        QVERIFY(!out.saved);
        QCOMPARE(int(out.refusal.kind), int(DocRefusalKind::ChangedElsewhere));
        QCOMPARE(out.refusal.text, kDocChangedElsewhere);
        QCOMPARE(Snapshot(k), stored);
        QVERIFY2(StockDifferences(szqc).isEmpty(), qPrintable(StockDifferences(szqc).join("; ")));

        // The list showed the document at this version; B edits it; A's delete of what
        // it saw is refused, and a delete of what is stored now goes through.
        const qint64 seen = VersionOf(k, id);
        out = SaveEditedDocument(row, KindDraft(k, bDoc), BasisOf(row, id), kO2, false);
        QVERIFY(out.saved);
        plngPcNum = 1;
        const QStringList edited = Snapshot(k);
        out = DeleteStoredDocument(row, id, kO2, seen);
        QCOMPARE(int(out.refusal.kind), int(DocRefusalKind::ChangedElsewhere));
        QCOMPARE(Snapshot(k), edited);
        QVERIFY2(StockDifferences(szqc).isEmpty(), qPrintable(StockDifferences(szqc).join("; ")));
        // B loads again; A deletes what it sees now; B's edit finds it gone.
        const DocEditBasis late = BasisOf(row, id);
        out = DeleteStoredDocument(row, id, kO2, VersionOf(k, id));
        QVERIFY(out.saved);
        const QStringList deleted = Snapshot(k);
        plngPcNum = 2;
        out = SaveEditedDocument(row, KindDraft(k, bDoc), late, kO2, false);
        QCOMPARE(int(out.refusal.kind), int(DocRefusalKind::ChangedElsewhere));
        QCOMPARE(Snapshot(k), deleted);
        QVERIFY2(StockDifferences(szqc).isEmpty(), qPrintable(StockDifferences(szqc).join("; ")));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    // A settlement moves the settled document's counter: an edit loaded before it is
    // refused.
    void settlementMovesTheCounter_data() { testsupport::AddEngineRows(); }
    void settlementMovesTheCounter()
    {
        const DocKind& k = testsupport::Found(FindDocKind(QStringLiteral("Cgjhd")), QStringLiteral("Cgjhd"));
        const DocFormRow& row = StockKindRow(k);
        Fill(testsupport::CurrentEngine());
        Doc doc;
        doc.num = QStringLiteral("CG-1");
        doc.date = Feb(10);
        doc.lines = {{21, 5}};
        const DocSaveOutcome out = SaveNewDocument(row, KindDraft(k, doc), true);
        QVERIFY(out.saved);
        const DocEditBasis loaded = BasisOf(row, out.id);
        DocPayNowDraft pay;
        pay.num = QStringLiteral("CGJHJS-1-1");
        pay.wayId = 1;
        pay.ywyId = 1;
        pay.date = Feb(12);
        pay.docId = out.id;
        pay.partnerId = 301;
        pay.amount = 4;
        QVERIFY(SaveSettlement(testsupport::Found(FindDocKind(QString::fromLatin1(row.payNow->settlementCode)), QString::fromLatin1(row.payNow->settlementCode)), OneLineSettlement(pay)).saved);
        QCOMPARE(VersionOf(k, out.id), qint64(1));
        const std::map<long, double> mx = StoredLineIds(k, out.id);
        doc.lines = {{21, 6, 1, mx.at(21)}};
        const DocSaveOutcome edit = SaveEditedDocument(row, KindDraft(k, doc), loaded, kO2, false);
        QCOMPARE(int(edit.refusal.kind), int(DocRefusalKind::ChangedElsewhere));
        QCOMPARE(Num("select CgjhdYf from TCgjhd"), 4.0);
    }

    // A quantity, price or cost past the range the totals hold: one refusal in the
    // system's words, among the gathered faults and from the save, and no document.
    void pastTheRange_data() { addKindRows(); }
    void pastTheRange()
    {
        QFETCH(QString, code);
        const DocKind& k = testsupport::Found(FindDocKind(code), code);
        const DocFormRow& row = StockKindRow(k);
        Fill(testsupport::CurrentEngine());
        const QString s = k.LineStem();
        const bool keepsCost = testsupport::Found(FindMainTable(QString::fromLatin1(k.lineTable)), QString::fromLatin1(k.lineTable)).Column(s + "Cbj");
        const struct {
            const char* name;
            QString sl, price, cost;
        } cases[] = {{"1e20 x 3", "1e20", "3", "2"}, {"1e308", "1e308", "2", "2"}, {"cost 1e308", "5", "2", "1e308"}};
        for (const auto& c : cases) {
            if (c.cost != "2" && !keepsCost) continue;  // the kind's lines keep no cost price
            Doc doc;
            doc.num = code.toUpper() + QStringLiteral("-9");
            doc.date = Feb(10);
            doc.lines = {{21, 5}, {22, 3}};
            DocDraft d = KindDraft(k, doc);
            // The first line as the grid would make it of the typed values.
            DocDraftLine& l = d.lines.front();
            const double q = conv::Val(c.sl), p = conv::Val(c.price);
            for (const char* col : {"Sl", "Yksl"}) l.cells[s + col] = c.sl;
            for (const char* col : {"Jhj", "Pfj", "Lsj"}) l.cells[s + col] = c.price;
            l.cells[s + "Cbj"] = QByteArray(k.linePriceField) == "Cbj" && c.cost == "2" ? c.price : c.cost;
            l.cells[s + "Je"] = conv::NumText(q * p);
            const QStringList before = Snapshot(k);
            const QStringList faults = GatherDocFaults(row, d, kO2);
            QVERIFY2(faults.count(kAmountRangeFault) == 1, c.name);
            const DocSaveOutcome out = SaveNewDocument(row, d, true);
            QVERIFY2(!out.saved, c.name);
            QVERIFY2(out.refusal.kind == DocRefusalKind::Faults, c.name);
            QVERIFY2(out.refusal.text.count(kAmountRangeFault) == 1, c.name);
            QVERIFY2(Snapshot(k) == before, c.name);
            QCOMPARE(Num(QStringLiteral("select count(*) from %1").arg(k.HeadTable())), 0.0);
        }
    }

    // A line is stored only with its amount as its quantity × price rounded.
    void amountIsQuantityTimesPrice_data() { testsupport::AddEngineRows(); }
    void amountIsQuantityTimesPrice()
    {
        const DocKind& k = testsupport::Found(FindDocKind(QStringLiteral("Cgjhd")), QStringLiteral("Cgjhd"));
        const DocFormRow& row = StockKindRow(k);
        Fill(testsupport::CurrentEngine());
        Doc doc;
        doc.num = QStringLiteral("CG-2");
        doc.date = Feb(10);
        doc.lines = {{21, 5}};
        DocDraft d = KindDraft(k, doc);
        d.lines.front().cells[QStringLiteral("CgjhdMxJe")] = QStringLiteral("11");
        const DocSaveOutcome out = SaveNewDocument(row, d, true);
        QCOMPARE(int(out.refusal.kind), int(DocRefusalKind::Faults));
        QVERIFY2(out.refusal.text.contains(QStringLiteral("的金额不等于数量乘以单价")), qPrintable(out.refusal.text));
        QCOMPARE(Num("select count(*) from TCgjhd"), 0.0);
        // The rule itself: the line and the totals it enters.
        QVERIFY(LineInRange(5, 2, 1));
        QVERIFY(LineInRange(999999999, 999999, 0));
        QVERIFY(!LineInRange(1e20, 3, 0));
        QVERIFY(!LineInRange(1e308, 2, 0));
        QVERIFY(!LineInRange(5, 2, 1e308));
        QVERIFY(!LineInRange(5, 2, 0, kDocAmountLimit));
        QVERIFY(!LineInRange(std::numeric_limits<double>::quiet_NaN(), 2, 0));
    }
};

TVRN_TEST_MAIN(TestDocVersions)
#include "tst_docversions.moc"
