// What one workstation does to the whole database agrees with what the others save
// meanwhile.  A period opening made while three workstations save receipts and sales of
// the same goods (their dates typed a few seconds behind or ahead, or their computers'
// clocks minutes apart and their dates the shop's clock, as the New form gives them),
// followed at once by the clearing of the old documents: afterwards the program's own
// stock check finds nothing, and every document a workstation was told was saved is
// still there; with one clock, none stored before the opening is dated after it and
// every workstation goes on saving after it.  The workstations that began a document
// before the opening and dated it at or before it are told so, nothing stored, and go
// on with the opening as stored.
// A login's repair of an older database's schema while the three save: none of them is
// told anything.  Then, on both engines and one step at a time, the same refusal for a save, an edit and
// a delete begun before another workstation's opening, and what they store once the
// window knows the new opening.
#include "stockkindsfixture.h"
#include "data/dal.h"
#include "data/errlog.h"
#include "data/globals.h"
#include "documents/engine/docsave.h"
#include "documents/settlement/settlementsave.h"
#include "platform/connfailure.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "platform/shopclock.h"
#include "rules/money_totals.h"
#include "rules/opening.h"
#include "rules/stock.h"
#include "records/tabledef.h"
#include "records/upgrade.h"
#include <QTemporaryDir>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <memory>
#include <vector>

using namespace stockkindsfx;

namespace {
const char* const kWorkstation = "TVRN_TEST_WHOLEDB_WORKSTATION";

QDateTime toSecond(const QDateTime& d) { return QDateTime(d.date(), QTime(d.time().hour(), d.time().minute(), d.time().second())); }

// The stock check as the clerk runs it, over every warehouse and each one, its
// default tick for differences only: one text per goods item it lists.
QStringList stockCheckRows(const QDateTime& opening)
{
    QStringList out;
    for (long ck : {-2L, 1L, 2L, 3L}) {
        StockCheckCriteria c;
        c.ckId = ck;
        c.lessThanZero = false;
        c.opening = opening;
        RecordsetPtr rs = GetRecordSetFromMainDB(StockCheckSql(c));
        if (!rs) {
            out << QStringLiteral("the stock check failed");
            continue;
        }
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            out << QStringLiteral("warehouse %1 goods %2: stored %3, rebuilt %4")
                       .arg(ck)
                       .arg(rs->Fields(QStringLiteral("SpId")).Lng())
                       .arg(rs->Fields(QStringLiteral("Kc")).Dbl())
                       .arg(rs->Fields(QStringLiteral("KcReCalc")).Dbl());
    }
    return out;
}

// One workstation, in a process of its own: receipts and sales dated by the shop's
// clock as its New form dates them (its computer's clock TVRN_TEST_WHOLEDB_CLOCK seconds
// off) and typed TVRN_TEST_WHOLEDB_TYPED seconds later, each begun a moment before it is
// saved, as a window is, until the stop file appears.  With TVRN_TEST_WHOLEDB_SETRIGHT its
// computer's clock is set right once it has saved its first document, as a clerk who
// sees a wrong clock on the taskbar sets it while the program runs.  It knows the opening it read at
// its start, as a workstation does, and says for each document what it was told.
int runWorkstation()
{
    testsupport::ProgramFolder pf;
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    testsupport::BecomeWorkstation(QStringLiteral("TVRN_TEST_WHOLEDB_"), kWorkstation);
    SetComputerClockSkewForTests(env.value(QStringLiteral("TVRN_TEST_WHOLEDB_CLOCK")).toLongLong() * 1000);
    const int typed = env.value(QStringLiteral("TVRN_TEST_WHOLEDB_TYPED")).toInt();
    const QString stop = env.value(QStringLiteral("TVRN_TEST_WHOLEDB_STOP"));
    bool setRight = env.value(QStringLiteral("TVRN_TEST_WHOLEDB_SETRIGHT")) == QStringLiteral("1");
    if (!Connect2MainSqldb(true)) return 2;
    pdatSzqcDate = GetSzqcDate();
    MsgBoxResponder::Clear();
    QTextStream out(stdout);
    QRandomGenerator random{quint32(plngPcNum)};
    for (int n = 1; !QFile::exists(stop); ++n) {
        const DocKind& k = RowDocKind(n % 2 ? "Cgjhd" : "Pfxsd");
        const QString num = QStringLiteral("W%1-%2").arg(plngPcNum).arg(n);
        Doc doc;
        doc.num = num;
        doc.date = toSecond(ShopNow().addSecs(typed));
        doc.lines = {{21 + long(random.bounded(3)), double(1 + random.bounded(3))}, {24, 1}};
        QThread::msleep(random.bounded(150));  // the window open before its save
        // The window refuses a date on the opening, and asks about one before it: the
        // clerk says no and takes a later date.
        if (doc.date <= pdatSzqcDate) continue;
        const bool post = true;
        DocDraft draft = KindDraft(k, doc);
        draft.header.insert(QStringLiteral("Ys"), 0.0);  // owed in full: a settlement follows
        const DocSaveOutcome o = SaveNewDocument(StockKindRow(k), draft, post);
        if (o.saved) out << "SAVED " << k.Code() << ' ' << num << '\n';
        else if (o.refusal.kind == DocRefusalKind::OpeningMoved) out << "MOVED " << o.refusal.text << '\n';
        else out << "BOX " << o.refusal.text << '\n';
        if (o.saved && std::exchange(setRight, false)) SetComputerClockSkewForTests(0);
        // The sale settled in part by a settlement begun a moment later, as a clerk
        // collecting at the counter would.
        if (o.saved && k.Code() == QStringLiteral("Pfxsd")) {
            SettlementDraft s;
            s.header.num = QStringLiteral("WJ%1-%2").arg(plngPcNum).arg(n);
            s.header.partnerId = 401;
            s.header.wayId = 1;
            s.header.ywyId = 1;
            s.header.date = toSecond(ShopNow().addSecs(typed));
            s.lines = {{o.id, 1}};
            QThread::msleep(random.bounded(100));
            const DocSaveOutcome j = SaveSettlement(RowDocKind("Pfxsjsd"), s);
            if (j.saved) out << "SAVED Pfxsjsd " << s.header.num << '\n';
            else if (j.refusal.kind == DocRefusalKind::OpeningMoved) out << "MOVED " << j.refusal.text << '\n';
            else if (!j.refusal.text.startsWith(QStringLiteral("由于以下原因"))) out << "BOX " << j.refusal.text << '\n';
            // (a sale the clearing took meanwhile is told gone in the settlement's faults)
        }
        for (const MsgBoxRecord& b : MsgBoxResponder::Records()) out << "BOX " << b.text << '\n';
        MsgBoxResponder::Clear();
        out.flush();
    }
    return 0;
}

class Workstation {
public:
    Workstation(int number, int typed, int clock, bool setRight, const QString& stop)
        : m_process(QStringLiteral("TVRN_TEST_WHOLEDB_"), kWorkstation, number,
                    {{QStringLiteral("TVRN_TEST_WHOLEDB_TYPED"), QString::number(typed)},
                     {QStringLiteral("TVRN_TEST_WHOLEDB_CLOCK"), QString::number(clock)},
                     {QStringLiteral("TVRN_TEST_WHOLEDB_SETRIGHT"), setRight ? QStringLiteral("1") : QStringLiteral("0")},
                     {QStringLiteral("TVRN_TEST_WHOLEDB_STOP"), stop}})
    {
    }
    bool Finished(QString* all)
    {
        const bool ended = m_process.waitForFinished(240000);
        *all = QString::fromUtf8(m_process.readAll());
        return ended && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

private:
    testsupport::WorkstationProcess m_process;
};

double stored(const char* sql) { return Num(QString::fromLatin1(sql)); }
double docsSaved() { return stored("select count(*) from TCgjhd where CgjhdNum like 'W%'") + stored("select count(*) from TPfxsd where PfxsdNum like 'W%'"); }

// Waits (for as long as a loaded machine may need, not timing anything) until the
// workstations have stored `more` documents beyond `from`.
bool savedBeyond(double from, double more)
{
    for (int i = 0; i < 6000; ++i) {
        if (docsSaved() >= from + more) return true;
        QThread::msleep(20);
    }
    return false;
}

// What the money documents dated after `from` and at or before `to` add to the cash,
// each kind by its amount as the asset summary counts it.
double moneyDatedIn(const QDateTime& from, const QDateTime& to)
{
    const struct { const char *table, *amount; int sign; } kinds[] = {
        {"TQtszd", "QtszdJe", 1},         {"TLsxsd", "LsxsdYs", 1},   {"TPfxsjsd", "PfxsjsdBcjshj", 1},
        {"TCgthjsd", "CgthjsdBcjshj", 1}, {"TLsthd", "LsthdZje", -1}, {"TPfthjsd", "PfthjsdBcjshj", -1},
        {"TCgjhjsd", "CgjhjsdBcjshj", -1},
    };
    double sum = 0;
    for (const auto& k : kinds) {
        const QString t = QString::fromLatin1(k.table), stem = t.mid(1);
        sum += k.sign * Num(QStringLiteral("select coalesce(sum(%1), 0) from %2 where %3Date > ? and %3Date <= ?").arg(QLatin1String(k.amount), t, stem),
                            {from, to});
    }
    return sum;
}

QDateTime nowToSecond() { return toSecond(ShopNow()); }

// The workstations of a case, one per typed date offset (seconds after the shop's
// clock) and computer's clock (seconds off; set right after its first document with
// `setRight`), numbered from 2, saving until Stop: what
// each was told saved ("<kind> <number>") and told of another's opening.  A box of any
// other kind fails the case.
class Writers {
public:
    explicit Writers(const QList<int>& typed, const QList<int>& clocks = {}, bool setRight = false)
    {
        for (int i = 0; i < int(typed.size()); ++i)
            m_ws.push_back(std::make_unique<Workstation>(i + 2, typed[i], clocks.value(i), setRight, stop()));
    }
    bool Stop(QStringList* told, QStringList* moved)
    {
        QFile f(stop());
        if (!f.open(QIODevice::WriteOnly)) return false;
        bool ok = true;
        for (size_t i = 0; i < m_ws.size(); ++i) {
            QString all;
            if (!m_ws[i]->Finished(&all)) {
                qWarning("workstation %d: %s", int(i + 2), qPrintable(all));
                ok = false;
            }
            for (const QString& line : all.split(u'\n', Qt::SkipEmptyParts)) {
                if (line.startsWith(QStringLiteral("SAVED "))) *told << line.mid(6);
                else if (line.startsWith(QStringLiteral("MOVED "))) *moved << line.mid(6);
                else if (line.startsWith(QStringLiteral("BOX "))) {
                    qWarning("workstation %d: %s", int(i + 2), qPrintable(line));
                    ok = false;
                }
            }
        }
        return ok;
    }

private:
    QString stop() const { return m_dir.filePath(QStringLiteral("stop")); }
    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<Workstation>> m_ws;
};
} // namespace

class TestWholeDatabase : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_pf;

    // The stock rebuild's ground and a third warehouse, on the engine.
    void ground(DbEngine e)
    {
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        testsupport::UseMainDatabase(e);
        rebuildfx::Master();
        rebuildfx::Openings();
        Exec("insert into TCk (CkId, CkNum, CkName) values (3,'03','丙仓')");
        MsgBoxResponder::Clear();
    }

private slots:
    void cleanup() { m_pf.reset(); }

    // Three workstations save throughout; this one makes the opening now and clears the
    // old documents at once, as an administrator does.  With the workstations' dates
    // typed behind the shop's clock, their documents of the next seconds are dated
    // before the opening and the clearing finds none after it; with one ahead, the
    // clearing is refused and the opening must leave that one's documents to
    // themselves.  With their computers' clocks minutes apart and the shop's one clock,
    // no document stored before the opening is dated after it (in the opening and again
    // after it) and each workstation saves after it (none dated before it, counted
    // nowhere), also when the computers' clocks are set right while the program runs.
    void openingAndClearingWithWriters_data()
    {
        QTest::addColumn<QList<int>>("typed");   // each workstation's dates against the shop's clock, in seconds
        QTest::addColumn<QList<int>>("clocks");  // each workstation's computer's clock against the right time, in seconds
        QTest::addColumn<bool>("setRight");      // the computers' clocks set right after their first document
        QTest::newRow("dates typed behind") << QList<int>{-3, -2, -1} << QList<int>{0, 0, 0} << false;
        QTest::newRow("dates typed apart") << QList<int>{-2, 0, 2} << QList<int>{0, 0, 0} << false;
        QTest::newRow("clocks minutes apart") << QList<int>{0, 0, 0} << QList<int>{180, -120, 0} << false;
        QTest::newRow("clocks set right meanwhile") << QList<int>{0, 0, 0} << QList<int>{7200, -600, 0} << true;
    }
    void openingAndClearingWithWriters()
    {
        QFETCH(QList<int>, typed);
        QFETCH(QList<int>, clocks);
        QFETCH(bool, setRight);
        if (!testsupport::PgFromEnv()) QSKIP("needs PostgreSQL (TVRN_TEST_PG): SQLite lets one program write at a time");
        ground(DbEngine::PostgreSQL);
        Writers writers(typed, clocks, setRight);
        QVERIFY2(savedBeyond(0, 9), "the workstations saved nothing");
        const QDateTime qc = nowToSecond();
        long id = 0;
        // The documents stored before the opening, read inside it: the clearing may
        // take those, and no other.  Each was dated before its save, before the opening
        // took the whole database, before this reading of the shop's clock.
        QSet<QString> before;
        QStringList datedLater;
        const auto readBefore = [&] {
            if (!before.isEmpty()) return;
            const QDateTime inside = toSecond(ShopNow()).addSecs(1);  // the shop's clock to within a second on each workstation
            for (const char* t : {"Cgjhd", "Pfxsd", "Pfxsjsd"}) {
                RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select %1Num, %1Date from T%1").arg(QString::fromLatin1(t)));
                for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
                    before.insert(rs->Fields(0).Str());
                    if (rs->Fields(1).Date() > inside)
                        datedLater << rs->Fields(0).Str() + u' ' + rs->Fields(1).Date().toString(QStringLiteral("HH:mm:ss"));
                }
            }
            datedLater.prepend(QStringLiteral("inside the opening at ") + inside.toString(QStringLiteral("HH:mm:ss")) + u':');
        };
        const QDateTime oldQc = GetSzqcDate();
        const double oldCash = GetQcxj();
        QCOMPARE(opening::MakeSzqc(qc, readBefore, &id), opening::SzqcOutcome::Made);
        pdatSzqcDate = qc;
        // The opening's cash is the old opening's and what the money documents dated
        // up to its moment add, as they are stored now: no save after the opening can
        // take a date at or before it any more, and a document dated after it (typed
        // ahead) is the next period's, not this one's.
        QCOMPARE(Num(QStringLiteral("select SzqcCwItemValue from TSzqcCw where SzqcCwSzqcId=? and SzqcCwItemNum='Xj'"), {qlonglong(id)}),
                 oldCash + moneyDatedIn(oldQc, qc));
        QString message;
        const opening::ClearOutcome cleared = opening::ClearOldBills(qc, {}, &message);
        QVERIFY2(cleared != opening::ClearOutcome::Failed, qPrintable(message));
        // Well past the slow clocks' seconds: documents they began before the opening
        // come to be saved meanwhile.
        QVERIFY(savedBeyond(docsSaved(), 30));
        QStringList told, moved;
        QVERIFY(writers.Stop(&told, &moved));
        qInfo("%lld told saved, %lld told the opening moved, clearing %s", qlonglong(told.size()), qlonglong(moved.size()),
              cleared == opening::ClearOutcome::Cleared ? "done" : "refused");
        // Every document told saved after the opening is stored: none went with the clearing.
        QStringList missing;
        for (const QString& t : told) {
            const QString code = t.section(u' ', 0, 0), num = t.section(u' ', 1, 1);
            if (!before.contains(num) && Num(QStringLiteral("select count(*) from T%1 where %1Num=?").arg(code), {num}) != 1) missing << num;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u',')));
        // No settlement line on a sale that is gone.
        QCOMPARE(Num("select count(*) from TPfxsjsdMx where not exists (select 1 from TPfxsd where PfxsdId=PfxsjsdMxPfxsdId)"), 0.0);
        for (const QString& m : moved) QVERIFY2(m.startsWith(QStringLiteral("另一台电脑刚刚设置了新的期初")), qPrintable(m));
        // The opening and the documents after it add up to the stock stored.
        const QStringList rows = stockCheckRows(qc);
        QVERIFY2(rows.isEmpty(), qPrintable(rows.join(QStringLiteral("; "))));
        if (typed != QList<int>{0, 0, 0}) return;
        // One clock: what was stored before the opening is dated before it.
        QVERIFY2(datedLater.size() == 1, qPrintable(datedLater.join(u' ')));
        // And each workstation saves after it, its documents dated after it.
        for (int n = 2; n < 2 + int(typed.size()); ++n) {
            int after = 0;
            for (const QString& t : told)
                if (t.section(u' ', 1, 1).startsWith(QStringLiteral("W%1-").arg(n)) && !before.contains(t.section(u' ', 1, 1))) ++after;
            QVERIFY2(after > 0, qPrintable(QStringLiteral("workstation %1 (its clock %2 s off) saved nothing after the opening").arg(n).arg(clocks.value(n - 2))));
        }
    }

    // A login that brings a database an earlier build left up to date (an index it
    // lacked) while three workstations save: made with their writes kept out for the
    // moment it takes; none of them is told anything, and the stock check finds nothing.
    void schemaRepairWithWriters()
    {
        if (!testsupport::PgFromEnv()) QSKIP("needs PostgreSQL (TVRN_TEST_PG): SQLite lets one program write at a time");
        ground(DbEngine::PostgreSQL);
        QString index;
        for (const TableDef& t : MainTableDefs())
            for (const IndexDef& ix : t.indexes)
                if (ix.added && t.name == QStringLiteral("TPfxsdMx") && index.isEmpty()) index = ix.Name(t.name);
        QVERIFY(!index.isEmpty());
        Exec(QStringLiteral("DROP INDEX ") + index);
        Writers writers({-1, 0, 1});
        QVERIFY2(savedBeyond(0, 9), "the workstations saved nothing");
        QCOMPARE(upgrade::AddMissingIndexes(*GetMainConn()), 1);
        QVERIFY(savedBeyond(docsSaved(), 9));
        QStringList told, moved;
        QVERIFY(writers.Stop(&told, &moved));
        QVERIFY2(moved.isEmpty(), qPrintable(moved.join(u'|')));
        QCOMPARE(Num("select count(*) from pg_indexes where lower(indexname)=lower(?)", {index}), 1.0);
        QVERIFY2(stockCheckRows(pdatSzqcDate).isEmpty(), qPrintable(stockCheckRows(pdatSzqcDate).join(u';')));
    }

    // This workstation saves, edits and deletes a document of every stock kind (a
    // stock-take summary's posting, an assembly, a transfer among them) while three
    // others save sales and receipts of the same goods: none is told anything and the
    // stock check finds nothing.
    void everyStockKindWithWriters()
    {
        if (!testsupport::PgFromEnv()) QSKIP("needs PostgreSQL (TVRN_TEST_PG): SQLite lets one program write at a time");
        ground(DbEngine::PostgreSQL);
        Writers writers({0, 0, 0});
        QVERIFY2(savedBeyond(0, 6), "the workstations saved nothing");
        const QDateTime date = nowToSecond().addSecs(-60);
        for (const QString& code : StockKindCodes()) {
            const DocKind& k = testsupport::Found(FindDocKind(code), code);
            const DocFormRow& row = StockKindRow(k);
            Doc doc;
            doc.num = code.toUpper() + QStringLiteral("-ALL");
            doc.date = date;
            doc.lines = {{21, 2}, {22, 1}};
            const DocSaveOutcome out = SaveNewDocument(row, KindDraft(k, doc), true);
            QVERIFY2(out.saved, qPrintable(code + u' ' + out.refusal.text));
            if (code != QLatin1String("Pdhzd")) {
                const std::map<long, double> mx = StoredLineIds(k, out.id);
                doc.lines = {{21, 3, 1, mx.at(21)}, {22, 1, 0, mx.at(22)}};
                const DocSaveOutcome edited = SaveEditedDocument(row, KindDraft(k, doc), BasisOf(row, out.id), pdatSzqcDate, true);
                QVERIFY2(edited.saved, qPrintable(code + u' ' + edited.refusal.text));
            }
            if (code.startsWith(QLatin1String("Ls")) || code == QLatin1String("Qtjcd")) {
                const DocSaveOutcome gone = DeleteStoredDocument(row, out.id, pdatSzqcDate, -1);
                QVERIFY2(gone.saved, qPrintable(code + u' ' + gone.refusal.text));
            }
        }
        QVERIFY(savedBeyond(docsSaved(), 6));
        QStringList told, moved;
        QVERIFY(writers.Stop(&told, &moved));
        QVERIFY2(moved.isEmpty(), qPrintable(moved.join(u'|')));
        QVERIFY2(stockCheckRows(pdatSzqcDate).isEmpty(), qPrintable(stockCheckRows(pdatSzqcDate).join(u';')));
    }

    // A save, an edit and a delete that a window began before another workstation's
    // opening: told, nothing changed; done again once the window knows the opening, each
    // by the new opening's rule.  The stock check finds nothing at every step.
    void begunBeforeAnotherOpening_data() { testsupport::AddEngineRows(); }
    void begunBeforeAnotherOpening()
    {
        ground(testsupport::CurrentEngine());
        const DocKind& k = RowDocKind("Pfxsd");
        const DocFormRow& row = StockKindRow(k);
        const QDateTime known = pdatSzqcDate;
        // Stored before the opening, dated before it: its stock is the opening's now.
        Doc early;
        early.num = QStringLiteral("XS-E");
        early.date = rebuildfx::Feb(20);
        early.lines = {{21, 2}};
        const DocSaveOutcome e = SaveNewDocument(row, KindDraft(k, early), true);
        QVERIFY(e.saved);
        // Another workstation's opening (this one's pdatSzqcDate stays as it was).
        const QDateTime qc = rebuildfx::Feb(25);
        QCOMPARE(opening::MakeSzqc(qc, {}), opening::SzqcOutcome::Made);
        QCOMPARE(pdatSzqcDate, known);
        const double stock21 = Num("select SpKc from TSp where SpId=21");
        // A sale begun before the opening, dated before it and at it: refused; after it: saved.
        struct Case {
            QDateTime date;
            bool refused;
        };
        for (const Case& c : {Case{rebuildfx::Feb(24), true}, Case{qc, true}, Case{rebuildfx::Feb(26), false}}) {
            pdatSzqcDate = known;
            Doc d;
            d.num = QStringLiteral("XS-%1").arg(c.date.toString(QStringLiteral("ddHHmm")));
            d.date = c.date;
            d.lines = {{21, 1}};
            const double before = Num("select count(*) from TPfxsd");
            const DocSaveOutcome o = SaveNewDocument(row, KindDraft(k, d), true);
            QCOMPARE(pdatSzqcDate, qc);
            QCOMPARE(o.saved, !c.refused);
            if (c.refused) {
                QCOMPARE(o.refusal.kind, DocRefusalKind::OpeningMoved);
                QVERIFY2(o.refusal.text.contains(QStringLiteral("没有保存任何内容，单据仍在窗口中")), qPrintable(o.refusal.text));
                QCOMPARE(Num("select count(*) from TPfxsd"), before);
            }
        }
        QCOMPARE(Num("select SpKc from TSp where SpId=21"), stock21 - 1);
        // The same sale again, the window now knowing the opening: dated before it, it is
        // stored without stock (the clerk confirmed the date).
        Doc again;
        again.num = QStringLiteral("XS-A");
        again.date = rebuildfx::Feb(24);
        again.lines = {{21, 1}};
        QVERIFY(SaveNewDocument(row, KindDraft(k, again), !(again.date < pdatSzqcDate)).saved);
        QCOMPARE(Num("select SpKc from TSp where SpId=21"), stock21 - 1);
        QVERIFY2(stockCheckRows(qc).isEmpty(), qPrintable(stockCheckRows(qc).join(u';')));
        // The early sale deleted by a window that still knows the old opening: refused,
        // it would give back stock that the opening holds.  Once known: deleted, no stock.
        pdatSzqcDate = known;
        const DocSaveOutcome del = DeleteStoredDocument(row, e.id, known, -1);
        QVERIFY(!del.saved);
        QCOMPARE(del.refusal.kind, DocRefusalKind::OpeningMoved);
        QCOMPARE(Num("select count(*) from TPfxsd where PfxsdNum='XS-E'"), 1.0);
        QVERIFY(DeleteStoredDocument(row, e.id, pdatSzqcDate, -1).saved);
        QCOMPARE(Num("select SpKc from TSp where SpId=21"), stock21 - 1);
        QVERIFY2(stockCheckRows(qc).isEmpty(), qPrintable(stockCheckRows(qc).join(u';')));
    }

    // Stock of documents dated after the moment of the opening (a clock ahead, a date
    // typed ahead) that were stored before it: the opening leaves it to them, so that
    // the opening and the documents after it add up to the stock stored, in every
    // warehouse and in total, also where the stored stock is 0.
    void documentsAheadOfTheOpening_data() { testsupport::AddEngineRows(); }
    void documentsAheadOfTheOpening()
    {
        ground(testsupport::CurrentEngine());
        const DocKind& k = RowDocKind("Pfxsd");
        Doc ahead;
        ahead.num = QStringLiteral("XS-AHEAD");
        ahead.date = rebuildfx::Feb(26);
        ahead.lines = {{22, 4}, {21, 3}};  // goods 22: stock 4 in 甲仓, 0 once sold
        QVERIFY(SaveNewDocument(StockKindRow(k), KindDraft(k, ahead), true).saved);
        QCOMPARE(Num("select SpKc from TSp where SpId=22"), 0.0);
        const QDateTime qc = rebuildfx::Feb(25);
        long id = 0;
        QCOMPARE(opening::MakeSzqc(qc, {}, &id), opening::SzqcOutcome::Made);
        QCOMPARE(Num("select SzqcMxSl from TSzqcMx where SzqcMxSzqcId=? and SzqcMxSpId=22 and SzqcMxCkId=1", {qlonglong(id)}), 4.0);
        QCOMPARE(Num("select SzqcMxSl from TSzqcMx where SzqcMxSzqcId=? and SzqcMxSpId=22 and SzqcMxCkId=-2", {qlonglong(id)}), 4.0);
        QCOMPARE(Num("select SzqcMxSl from TSzqcMx where SzqcMxSzqcId=? and SzqcMxSpId=21 and SzqcMxCkId=-2", {qlonglong(id)}), 15.0);
        QVERIFY2(stockCheckRows(qc).isEmpty(), qPrintable(stockCheckRows(qc).join(u';')));
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kWorkstation)) return runWorkstation();
    TestWholeDatabase tc;
    return testsupport::RunTests(&tc, argc, argv);
}
#include "tst_wholedatabase.moc"
