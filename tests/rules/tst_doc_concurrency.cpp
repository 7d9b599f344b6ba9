// Two workstations editing one purchase receipt, 100 rounds, every save in the same
// second (the writers' clock is pinned): each round both load it, then save in a
// random order a change of warehouse or of a quantity, one of them sometimes after
// loading again.  Each save either commits or is refused as changed elsewhere, the
// counter moves once per commit, and the stock stays what the documents make of it.
#include "../documents/stockkindsfixture.h"
#include "found.h"
#include "data/globals.h"
#include "documents/engine/docsave.h"
#include "platform/msgbox.h"
#include "records/writer.h"
#include <memory>
#include <random>

using namespace stockkindsfx;
using rebuildfx::Feb;
using rebuildfx::kO2;

class TestDocConcurrency : public QObject {
    Q_OBJECT
private slots:
    void sameSecondEdits_data() { testsupport::AddEngineRows(); }
    void sameSecondEdits()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        rebuildfx::Master();
        const long szqc = rebuildfx::Openings().o2;
        PinWriterClock(Feb(20, 10, 0, 0));
        const DocKind& k = testsupport::Found(FindDocKind(QStringLiteral("Cgjhd")), QStringLiteral("Cgjhd"));
        const DocFormRow& row = StockKindRow(k);
        Doc doc;
        doc.num = QStringLiteral("CG-1");
        doc.date = Feb(10);
        doc.lines = {{21, 5}, {22, 3}};
        const DocSaveOutcome made = SaveNewDocument(row, KindDraft(k, doc), true);
        QVERIFY(made.saved);
        const double id = made.id;
        const std::map<long, double> mx = StoredLineIds(k, id);

        std::mt19937 random(49);
        int commits = 0, refusals = 0;
        for (int round = 0; round < 100; ++round) {
            DocEditBasis basis[2] = {BasisOf(row, id), BasisOf(row, id)};
            int loadedAt[2] = {commits, commits};  // the commits each workstation had seen when it loaded
            const int first = int(random() % 2);
            const bool reloads = random() % 4 == 0;  // the second loads again after the first's save
            for (int turn = 0; turn < 2; ++turn) {
                const int ws = turn == 0 ? first : 1 - first;
                plngPcNum = 1 + ws;
                if (turn == 1 && reloads) {
                    basis[ws] = BasisOf(row, id);
                    loadedAt[ws] = commits;
                }
                // Workstation 1 moves the receipt between the warehouses, workstation 2
                // changes a quantity.
                Doc d = doc;
                d.ck = ws == 0 ? 1 + round % 2 : long(Num("select CgjhdCkId from TCgjhd"));
                d.lines = {{21, ws == 1 ? 5.0 + round % 3 : Num("select CgjhdMxSl from TCgjhdMx where CgjhdMxSpId=21"), 1, mx.at(21)},
                           {22, 3, 0, mx.at(22)}};
                const DocSaveOutcome out = SaveEditedDocument(row, KindDraft(k, d), basis[ws], kO2, false);
                if (out.saved) {
                    // A save over a change it never loaded would lose that change.
                    QVERIFY2(loadedAt[ws] == commits, qPrintable(QStringLiteral("round %1: a save overwrote a change made since it loaded").arg(round)));
                    ++commits;
                } else {
                    QVERIFY2(out.refusal.kind == DocRefusalKind::ChangedElsewhere, qPrintable(out.refusal.text));
                    ++refusals;
                }
            }
        }
        PinWriterClock({});
        plngPcNum = 1;
        QCOMPARE(commits + refusals, 200);
        QVERIFY(refusals > 0);
        QCOMPARE(Num("select CgjhdVer from TCgjhd"), double(commits));
        QVERIFY(MsgBoxResponder::Records().empty());
        QVERIFY2(StockDifferences(szqc).isEmpty(), qPrintable(StockDifferences(szqc).join("; ")));
    }
};

TVRN_TEST_MAIN(TestDocConcurrency)
#include "tst_doc_concurrency.moc"
