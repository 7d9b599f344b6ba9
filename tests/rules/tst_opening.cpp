// Period openings without a window: making one (rows, chain, progress, money items,
// all or nothing, two workstations at once), what an opening stored (stock lines and
// the asset table), and clearing the old documents and openings.
#include "fixture_rules.h"
#include "listorder.h"
#include "data/dialect.h"
#include "data/errlog.h"
#include "platform/connfailure.h"
#include "platform/err.h"
#include "platform/msgbox.h"
#include "records/dockinds.h"
#include "rules/money_totals.h"
#include "rules/opening.h"
#include "rules/stock.h"
#include <QThread>
#include <algorithm>
#include <atomic>

using namespace rulesfixture;

namespace {
const QDateTime kOldQc(QDate(2009, 1, 1), QTime(8, 0, 0));
const QDateTime kNewQc(QDate(2010, 6, 30), QTime(17, 45, 12));

QString dt(const QDateTime& d) { return CnvrtDateForSql(d); }
short T() { return GetBolAsInt(true); }
short F() { return GetBolAsInt(false); }

void addSzqc(long id, const QDateTime& d, bool last, long preId = 0)
{
    Exec(QStringLiteral("insert into TSzqc (SzqcId, SzqcDate, SzqcLast, SzqcPreId) values (%1, %2, %3, %4)")
             .arg(id)
             .arg(dt(d))
             .arg(last ? T() : F())
             .arg(preId));
}

void addCw(double id, long szqcId, const QString& key, double value)
{
    Exec(QStringLiteral("insert into TSzqcCw (SzqcCwId, SzqcCwSzqcId, SzqcCwItemNum, SzqcCwItemName, SzqcCwItemValue) "
                        "values (%1, %2, '%3', '%3', %4)")
             .arg(conv::NumText(id))
             .arg(szqcId)
             .arg(key, conv::NumText(value)));
}

void addMx(double id, long szqcId, long ckId, long spId, double sl, double cbj, double je)
{
    Exec(QStringLiteral("insert into TSzqcMx (SzqcMxId, SzqcMxSzqcId, SzqcMxCkId, SzqcMxSpId, SzqcMxSl, SzqcMxCbj, SzqcMxJe) "
                        "values (%1, %2, %3, %4, %5, %6, %7)")
             .arg(conv::NumText(id))
             .arg(szqcId)
             .arg(ckId)
             .arg(spId)
             .arg(conv::NumText(sl), conv::NumText(cbj), conv::NumText(je)));
}

void addSpkc(double id, long spId, long ckId, double sl)
{
    Exec(QStringLiteral("insert into TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl) values (%1, %2, %3, %4)")
             .arg(conv::NumText(id))
             .arg(spId)
             .arg(ckId)
             .arg(conv::NumText(sl)));
}

void setSpStock(long spId, double kc, double cbj, double je)
{
    Exec(QStringLiteral("update TSp set SpKc=%1, SpCbj=%2, SpJe=%3 where SpId=%4")
             .arg(conv::NumText(kc), conv::NumText(cbj), conv::NumText(je))
             .arg(spId));
}

double count(const QString& table, const QString& where = QString())
{
    return Num(QStringLiteral("select count(*) from ") + table + (where.isEmpty() ? QString() : QStringLiteral(" where ") + where));
}

// A picture of every table the opening or the clean-up may touch.
QStringList snapshot()
{
    QStringList out;
    QStringList tables{QStringLiteral("TSzqc"), QStringLiteral("TSzqcMx"), QStringLiteral("TSzqcCw"), QStringLiteral("TSpkc"),
                       QStringLiteral("TSp")};
    for (const opening::OldBillKind& k : opening::OldBillKinds()) tables << k.tables;
    for (const QString& t : tables) out << t + QStringLiteral(":") + conv::NumText(count(t));
    out << QStringLiteral("last:") + conv::NumText(Num(QStringLiteral("select sum(SzqcId) from TSzqc where SzqcLast=%1").arg(T())));
    out << QStringLiteral("kc:") + conv::NumText(Num(QStringLiteral("select sum(SpkcSl) from TSpkc")));
    return out;
}

// The stock and money of the opening test: goods 1 with a positive and a negative
// warehouse row and a stored value unlike their sum, goods 2 whose rows cancel out,
// goods 3 with an empty row.
void fillStock()
{
    AddSp(1, 1, 1, 1, 2);
    AddSp(2, 1, 1, 1, 3);
    AddSp(3, 1, 1, 1, 4);
    addSpkc(11, 1, 1, 10);
    addSpkc(12, 1, 2, -2);
    addSpkc(21, 2, 1, 5);
    addSpkc(22, 2, 2, -5);
    addSpkc(31, 3, 1, 0);
    setSpStock(1, 8, 2, 16.5);
}

// Another workstation's opening, the way the program makes one, on its own connection.
// Gives the rows its flag update changed (0: it found its opening replaced, and wrote nothing).
int competingOpening(Connection& c, long readId, long newId)
{
    c.BeginTrans();
    const int changed =
        c.Execute(QStringLiteral("update TSzqc set SzqcLast=%1 where SzqcId=%2 and SzqcLast=%3").arg(F()).arg(readId).arg(T()));
    if (changed != 1) {
        c.RollbackTrans();
        return changed;
    }
    c.Execute(QStringLiteral("insert into TSzqc (SzqcId, SzqcDate, SzqcLast, SzqcPreId) values (%1, %2, %3, %4)")
                  .arg(newId)
                  .arg(dt(kNewQc.addSecs(1)))
                  .arg(T())
                  .arg(readId));
    c.CommitTrans();
    return changed;
}
} // namespace

class TestOpening : public QObject {
    Q_OBJECT
private slots:
    void init() { MsgBoxResponder::Clear(); }

    void makesOpening_data() { testsupport::AddEngineRows(); }
    void makesOpening()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        fillStock();
        addSzqc(1, kOldQc, true);
        addCw(1, 1, QStringLiteral("Xj"), 100);
        // Money since the current opening counts for the cash; the rest any date.
        Exec("insert into TQtszd (QtszdId, QtszdJe, QtszdDate) values (1, 7, " + dt(kOldQc.addDays(3)) + ")");
        Exec("insert into TQtszd (QtszdId, QtszdJe, QtszdDate) values (2, 1000, " + dt(kOldQc.addDays(-3)) + ")");
        Exec("insert into TCgjhd (CgjhdId, CgjhdQf, CgjhdDate) values (1, 12.5, " + dt(kOldQc.addDays(-30)) + ")");
        Exec("insert into TPfthd (PfthdId, PfthdQf, PfthdDate) values (1, 4, " + dt(kOldQc.addDays(3)) + ")");
        Exec("insert into TCgthd (CgthdId, CgthdQs, CgthdDate) values (1, 6, " + dt(kOldQc.addDays(3)) + ")");
        Exec("insert into TPfxsd (PfxsdId, PfxsdQs, PfxsdDate) values (1, 70, " + dt(kOldQc.addDays(-30)) + ")");

        // This workstation still holds an older opening date than the database's current
        // opening (another workstation made it): the cash counts from the current one.
        const QDateTime held(QDate(1900, 1, 1), QTime(0, 0));
        pdatSzqcDate = held;

        const opening::SzqcRowCounts counts = opening::CountSzqcRows();
        QCOMPARE(counts.spkcRows, 4L);
        QCOMPARE(counts.spRows, 1L);
        QCOMPARE(counts.ProgressMax(), 8L);
        int steps = 0;
        long newId = 0;
        QCOMPARE(opening::MakeSzqc(kNewQc, [&] { ++steps; }, &newId), opening::SzqcOutcome::Made);
        QCOMPARE(steps, 8);
        QVERIFY(newId > 0);
        QCOMPARE(pdatSzqcDate, held);  // the caller sets it
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(0));

        // The chain: the old one is history, the new one current and pointing back.
        QCOMPARE(count("TSzqc", QStringLiteral("SzqcLast=%1").arg(T())), 1.0);
        QCOMPARE(opening::GetLastSzqcId(), newId);
        QCOMPARE(Num(QStringLiteral("select SzqcPreId from TSzqc where SzqcId=%1").arg(newId)), 1.0);
        QCOMPARE(Num("select SzqcLast from TSzqc where SzqcId=1"), double(F()));
        QCOMPARE(GetSzqcDate(), kNewQc);

        // Warehouse lines, negative ones too, valued at the present cost price; the
        // cancelling goods has no total line, the total line carries the stored value.
        const QString mine = QStringLiteral("SzqcMxSzqcId=%1").arg(newId);
        QCOMPARE(count("TSzqcMx", mine), 5.0);
        struct Line { long ck, sp; double sl, cbj, je; };
        for (const Line& l : {Line{1, 1, 10, 2, 20}, Line{2, 1, -2, 2, -4}, Line{1, 2, 5, 3, 15}, Line{2, 2, -5, 3, -15},
                              Line{-2, 1, 8, 2, 16.5}}) {
            const QString where = mine + QStringLiteral(" and SzqcMxCkId=%1 and SzqcMxSpId=%2").arg(l.ck).arg(l.sp);
            QCOMPARE(count("TSzqcMx", where), 1.0);
            QCOMPARE(Num("select SzqcMxSl from TSzqcMx where " + where), l.sl);
            QCOMPARE(Num("select SzqcMxCbj from TSzqcMx where " + where), l.cbj);
            QCOMPARE(Num("select SzqcMxJe from TSzqcMx where " + where), l.je);
        }
        QCOMPARE(count("TSzqcMx", mine + " and SzqcMxSpId=3"), 0.0);

        // The five money items, in order, with the money routines' values.
        RecordsetPtr rs = GetRecordSetFromMainDB(
            QStringLiteral("select * from TSzqcCw where SzqcCwSzqcId=%1 order by SzqcCwIdGene").arg(newId));
        QVERIFY(rs);
        QCOMPARE(rs->RecordCount(), 5);
        const QStringList keys{"Xj", "CgjhQfk", "PfthQfk", "CgthQsk", "PfxsQsk"};
        const QStringList captions{"现金", "采购进货欠付款", "批发退货欠付款", "采购退货欠收款", "批发销售欠收款"};
        const QList<double> values{107, 12.5, 4, 6, 70};
        int i = 0;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext(), ++i) {
            QCOMPARE(rs->Fields("SzqcCwItemNum").Str(), keys[i]);
            QCOMPARE(rs->Fields("SzqcCwItemName").Str(), captions[i]);
            QCOMPARE(rs->Fields("SzqcCwItemValue").Dbl(), values[i]);
        }
    }

    // The cash an opening stores is as of its moment, as its stock is: a document of a
    // money kind dated after it (typed ahead, or saved by a workstation whose clock ran
    // ahead) is the next period's, counted there once.  Afterwards the program's cash
    // is the old opening's and every document's own sum, for each kind the cash counts.
    void cashAsOfItsMoment_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("sign");  // what an amount does to the cash
        QTest::addColumn<int>("engine");
        const struct { const char *table, *amount; int sign; } kinds[] = {
            {"TQtszd", "QtszdJe", 1},         {"TLsxsd", "LsxsdYs", 1},         {"TPfxsjsd", "PfxsjsdBcjshj", 1},
            {"TCgthjsd", "CgthjsdBcjshj", 1}, {"TLsthd", "LsthdZje", -1},       {"TPfthjsd", "PfthjsdBcjshj", -1},
            {"TCgjhjsd", "CgjhjsdBcjshj", -1},
        };
        for (const auto& k : kinds)
            for (DbEngine e : testsupport::Engines())
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(k.table), testsupport::EngineName(e))))
                    << QString::fromLatin1(k.table) << QString::fromLatin1(k.amount) << k.sign << static_cast<int>(e);
    }
    void cashAsOfItsMoment()
    {
        QFETCH(QString, table);
        QFETCH(QString, amount);
        QFETCH(int, sign);
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        addSzqc(1, kOldQc, true);
        addCw(1, 1, QStringLiteral("Xj"), 100);
        const QString stem = table.mid(1);
        const auto add = [&](int id, double je, const QDateTime& d) {
            Exec(QStringLiteral("insert into %1 (%2Id, %3, %2Date) values (%4, %5, %6)").arg(table, stem, amount).arg(id).arg(je).arg(dt(d)));
        };
        add(1, 4, kOldQc.addDays(3));      // in the period the opening closes
        add(2, 2, kNewQc);                 // at its moment: still in it
        add(3, 8, kNewQc.addSecs(180));    // ahead of it, stored before it
        pdatSzqcDate = kOldQc;
        long newId = 0;
        QCOMPARE(opening::MakeSzqc(kNewQc, {}, &newId), opening::SzqcOutcome::Made);
        QCOMPARE(Num(QStringLiteral("select SzqcCwItemValue from TSzqcCw where SzqcCwSzqcId=%1 and SzqcCwItemNum='Xj'").arg(newId)),
                 100.0 + sign * 6);
        pdatSzqcDate = kNewQc;
        QCOMPARE(GetXj(), 100.0 + sign * 14);
        // The same again one opening later: nothing counted twice or left out.
        const QDateTime later = kNewQc.addDays(1);
        QCOMPARE(opening::MakeSzqc(later, {}, &newId), opening::SzqcOutcome::Made);
        pdatSzqcDate = later;
        QCOMPARE(GetXj(), 100.0 + sign * 14);
    }

    void noCurrentOpening_data() { testsupport::AddEngineRows(); }
    void noCurrentOpening()
    {
        // A database without a current opening and without stock: the new opening
        // points to 0, and only it and its five money items are written.
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        pdatSzqcDate = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        addSzqc(1, kOldQc, false);
        QCOMPARE(opening::GetLastSzqcId(), 0L);
        QCOMPARE(opening::CountSzqcRows().ProgressMax(), 3L);
        int steps = 0;
        long newId = 0;
        QCOMPARE(opening::MakeSzqc(kNewQc, [&] { ++steps; }, &newId), opening::SzqcOutcome::Made);
        QCOMPARE(steps, 3);
        QCOMPARE(Num(QStringLiteral("select SzqcPreId from TSzqc where SzqcId=%1").arg(newId)), 0.0);
        QCOMPARE(count("TSzqc", QStringLiteral("SzqcLast=%1").arg(T())), 1.0);
        QCOMPARE(count("TSzqcMx"), 0.0);
        QCOMPARE(count("TSzqcCw"), 5.0);
        QCOMPARE(Num("select SzqcCwItemValue from TSzqcCw where SzqcCwItemNum='Xj'"), 0.0);
    }

    void failureLeavesAll_data()
    {
        testsupport::AddEngineRows();
    }
    void failureLeavesAll()
    {
        // A failure at any point of the opening (here after the new row and two stock
        // lines) leaves the database as it was; the failure is reported once.
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        fillStock();
        addSzqc(1, kOldQc, true);
        const QStringList before = snapshot();
        int steps = 0;
        const auto outcome = opening::MakeSzqc(kNewQc, [&] {
            if (++steps == 5) throw VbError(errnum::kDatabase, QStringLiteral("磁盘已满"));
        });
        QCOMPARE(outcome, opening::SzqcOutcome::Failed);
        QCOMPARE(snapshot(), before);
        QCOMPARE(opening::GetLastSzqcId(), 1L);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QVERIFY(MsgBoxResponder::Last().text.contains(QStringLiteral("磁盘已满")));
    }

    // While the opening is made no other workstation begins a write: its transaction
    // waits for the opening's, and one that waits past its lock bound is refused in
    // words of what held it, nothing changed.  So no opening of another workstation can
    // come between this one's read of the current opening and its own.  Once the opening
    // is made, the other begins at once.
    void writersWaitForTheOpening()
    {
        if (!testsupport::PgFromEnv()) QSKIP("needs PostgreSQL (TVRN_TEST_PG): SQLite lets no second writer in meanwhile");
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        fillStock();
        addSzqc(1, kOldQc, true);
        Connection other;
        other.Open(GetMainConn()->Settings());
        other.Execute(QStringLiteral("SET lock_timeout = '300ms'"));
        long refusedAs = 0;
        QString words;
        int steps = 0;
        const auto outcome = opening::MakeSzqc(kNewQc, [&] {
            if (++steps != 1) return;
            try {
                other.BeginTrans();
                other.RollbackTrans();
            } catch (const VbError& e) {
                refusedAs = e.Number();
                words = FailureInOwnWords(e.Number(), e.Description());
                Err().Clear();
            }
        });
        QCOMPARE(outcome, opening::SzqcOutcome::Made);
        QCOMPARE(refusedAs, errnum::kWholeDatabaseBusy);
        QCOMPARE(words, WholeDatabaseHeldText() + QStringLiteral("，本机等了20秒它仍没有完成。") +
                            QStringLiteral("刚才的操作没有完成，没有保存任何内容（正在编辑的单据或设置仍在窗口中）。请等它完成后重试。"));
        QVERIFY(!other.InTransaction());
        QCOMPARE(count("TSzqc", QStringLiteral("SzqcLast=%1").arg(T())), 1.0);
        other.BeginTrans();
        QCOMPARE(other.Execute(QStringLiteral("update TSzqc set SzqcPreId=SzqcPreId where SzqcLast=%1").arg(T())), 1);
        other.CommitTrans();
    }

    // A workstation's save under way when the opening begins holds it until the save
    // ends; one that stays open past the lock bound (its link silent) leaves the opening
    // refused in words of what held it, nothing written.
    void openingWaitsForWriters()
    {
        if (!testsupport::PgFromEnv()) QSKIP("needs PostgreSQL (TVRN_TEST_PG): SQLite lets no second writer in meanwhile");
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        fillStock();
        addSzqc(1, kOldQc, true);
        Connection other;
        other.Open(GetMainConn()->Settings());
        other.BeginTrans();
        GetMainConn()->Execute(QStringLiteral("SET lock_timeout = '300ms'"));
        MsgBoxResponder::Clear();
        QCOMPARE(opening::MakeSzqc(kNewQc, {}), opening::SzqcOutcome::Failed);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text,
                 WritersHeldText() + QStringLiteral("，本机等了20秒仍没有等到它们保存完。这次操作没有进行，数据库没有任何改变。请稍等片刻，然后重试。"));
        QCOMPARE(count("TSzqc"), 1.0);
        other.RollbackTrans();
        QCOMPARE(opening::MakeSzqc(kNewQc, {}), opening::SzqcOutcome::Made);
    }

    // Two workstations at once: the other one clears the same flag while this one holds
    // it; it waits, then finds its opening replaced.  Exactly one opening is current.
    void twoAtOnce()
    {
        if (!testsupport::PgFromEnv()) QSKIP("needs PostgreSQL (TVRN_TEST_PG): SQLite lets no second writer in meanwhile");
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        fillStock();
        addSzqc(1, kOldQc, true);
        const ConnectionSettings cs = GetMainConn()->Settings();
        std::atomic<int> otherChanged{-1};
        std::unique_ptr<QThread> thread;
        int steps = 0;
        long newId = 0;
        bool otherWaited = false;
        const auto outcome = opening::MakeSzqc(kNewQc, [&] {
            if (++steps != 2) return;  // the flag is cleared, not yet committed
            thread.reset(QThread::create([&] {
                Connection other;
                other.Open(cs);
                otherChanged = competingOpening(other, 1, 7);
            }));
            thread->start();
            // Go on only once the other one waits for the row: a fixed pause may end
            // before a busy machine has even connected it.
            otherWaited = testsupport::WaitForLockWaiter(cs.database, [&] { return thread->isFinished(); });
        }, &newId);
        QVERIFY(thread);
        QVERIFY(otherWaited);
        QVERIFY(thread->wait(60000));
        QCOMPARE(outcome, opening::SzqcOutcome::Made);
        QCOMPARE(otherChanged.load(), 0);
        QCOMPARE(count("TSzqc", QStringLiteral("SzqcLast=%1").arg(T())), 1.0);
        QCOMPARE(opening::GetLastSzqcId(), newId);
        QCOMPARE(count("TSzqc"), 2.0);
    }

    void storedRows_data() { testsupport::AddEngineRows(); }
    void storedRows()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        AddSp(1, 1, 1, 1);
        AddSp(2, 1, 1, 1);
        AddSp(3, 1, 1, 1);
        addSzqc(1, kOldQc, false);
        addSzqc(2, kNewQc, true, 1);
        addMx(1, 2, -2, 1, 0.1, 1, 0.1);
        addMx(2, 2, -2, 2, 0.2, 1, 0.2);
        addMx(3, 2, 5, 1, 3, 1, 3);
        addMx(4, 1, -2, 3, 9, 1, 9);
        addMx(5, 2, -2, 99, 1, 1, 1);  // goods deleted since: drops out
        RecordsetPtr rs = opening::GetSzqcMxRows(2, -2);
        QCOMPARE(rs->RecordCount(), 2);
        opening::SzqcMxTotals t = opening::SumSzqcMxRows(*rs);
        QCOMPARE(t.count, 2L);
        QCOMPARE(t.sl, 0.3);  // rounded after each step, not 0.30000000000000004
        QCOMPARE(t.je, 0.3);
        rs = opening::GetSzqcMxRows(2, 5);
        QCOMPARE(rs->RecordCount(), 1);
        QCOMPARE(rs->Fields("SpName").Str(), QStringLiteral("g1"));
        t = opening::SumSzqcMxRows(*rs);
        QCOMPARE(t.je, 3.0);
        QCOMPARE(opening::GetSzqcMxRows(2, 6)->RecordCount(), 0);
    }

    // An opening's goods of a warehouse come by the goods' code (case ignored, then by
    // character code, whatever the server's locale), then by line id, on both engines:
    // saved in another order.
    void storedRowsInStableOrder_data() { testsupport::AddEngineRows(); }
    void storedRowsInStableOrder()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        addSzqc(2, kNewQc, true);
        const QStringList& codes = listorder::SavedCodes();
        for (int i = 0; i < codes.size(); ++i) {
            Exec("insert into TSp (SpId, SpCode, SpName) values (?, ?, ?)", {31 + i, codes[i], codes[i]});
            addMx(41 + i, 2, 5, 31 + i, 1, 1, 1);
        }
        QStringList got, ids;
        RecordsetPtr rs = opening::GetSzqcMxRows(2, 5);
        QVERIFY(rs);
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            got << rs->Fields("SpCode").Str();
            ids << conv::NumText(rs->Fields("SzqcMxId").Value());
        }
        QCOMPARE(got, listorder::ListedCodes());
        const int tie = int(listorder::ListedCodes().indexOf(QStringLiteral("R-9")));
        QCOMPARE(ids.mid(tie, 2), (QStringList{"43", "45"}));
    }

    void assetRows_data() { testsupport::AddEngineRows(); }
    void assetRows()
    {
        // With the five items, and an opening that has none.
        for (bool withItems : {true, false}) {
            testsupport::ProgramFolder pf;
            testsupport::UseMainDatabase(testsupport::CurrentEngine());
            addSzqc(2, kNewQc, true);
            if (withItems) {
                addCw(1, 2, "Xj", 1000);
                addCw(2, 2, "CgjhQfk", 100);
                addCw(3, 2, "PfthQfk", 20);
                addCw(4, 2, "CgthQsk", 5);
                addCw(5, 2, "PfxsQsk", 300);
            }
            addMx(1, 2, -2, 1, 1, 1, 150);
            addMx(2, 2, -2, 2, 1, 1, 250);
            addMx(3, 2, 1, 2, 1, 1, 999);  // a warehouse line: not in the stock value
            const std::vector<opening::SzqcAssetRow> rows = opening::GetSzqcAssetRows(2);
            QCOMPARE(rows.size(), size_t(9));
            const QStringList keys{"ZcSum", "Xj", "Zq", "PfxsQsk", "CgthQsk", "Zw", "CgjhQfk", "PfthQfk", "Kcje"};
            const QList<int> levels{0, 1, 1, 2, 2, 1, 2, 2, 1};
            const QList<double> values = withItems ? QList<double>{1585, 1000, 305, 300, 5, -120, -100, -20, 400}
                                                   : QList<double>{400, 0, 0, 0, 0, 0, 0, 0, 400};
            for (int i = 0; i < 9; ++i) {
                QCOMPARE(rows[i].key, keys[i]);
                QCOMPARE(rows[i].level, levels[i]);
                QCOMPARE(rows[i].value, values[i]);
            }
            QCOMPARE(rows[0].caption, QStringLiteral("资产总值"));
            QCOMPARE(rows[5].caption, QStringLiteral("债务"));
            QCOMPARE(rows[8].caption, QStringLiteral("库存金额"));
        }
    }

    void oldBillKinds()
    {
        // Every document kind, in the order of their header tables, with the tables emptied.
        const auto& kinds = opening::OldBillKinds();
        QStringList heads, expected;
        for (const opening::OldBillKind& k : kinds) heads << k.headTable;
        for (const DocKind& k : DocKinds()) expected << k.HeadTable();
        std::sort(expected.begin(), expected.end());
        QCOMPARE(heads, expected);
        auto byTable = [&](const char* table) -> const opening::OldBillKind& {
            return kinds[size_t(heads.indexOf(QLatin1String(table)))];
        };
        for (const opening::OldBillKind& k : kinds) {
            const DocKind* d = FindDocKind(k.headTable.mid(1));
            QVERIFY2(d, qPrintable(k.headTable));
            QCOMPARE(k.name, d->CnName());
            QCOMPARE(k.tables.first(), k.headTable);
        }
        QCOMPARE(kinds.front().name, QStringLiteral("采购订单"));
        QCOMPARE(kinds.back().name, QStringLiteral("销售订单"));
        QCOMPARE(byTable("TCgdd").idColumn, QStringLiteral("CgddId"));
        QCOMPARE(byTable("TCgdd").dateColumn, QStringLiteral("CgddDate"));
        QCOMPARE(byTable("TPdhzd").tables, QStringList({"TPdhzd", "TPdhzdMx", "TPdhzdMissMx", "TPdhzdFqpddList"}));
        QCOMPARE(byTable("TQtszd").tables, QStringList({"TQtszd"}));
        QCOMPARE(byTable("TLsxsd").tables, QStringList({"TLsxsd", "TLsxsdMx", "TLsxsdQtcb"}));
        QCOMPARE(byTable("TPfxsd").tables, QStringList({"TPfxsd", "TPfxsdMx", "TPfxsdQtcb"}));
        QCOMPARE(byTable("TXsdd").tables, QStringList({"TXsdd", "TXsddMx", "TXsddQtcb"}));

        // The lock of the header tables: PostgreSQL's statement, nothing on SQLite.
        const long mode = plngArchitecture;
        plngArchitecture = 1;
        QCOMPARE(SqlLockTablesForWrite({"TA", "TB"}), QStringLiteral("LOCK TABLE TA, TB IN SHARE ROW EXCLUSIVE MODE"));
        plngArchitecture = 0;
        QCOMPARE(SqlLockTablesForWrite({"TA"}), QString());
        plngArchitecture = mode;
    }

    void clearOldBills_data() { testsupport::AddEngineRows(); }
    void clearOldBills()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        // One row in every table of every kind, the documents dated before the opening;
        // stock, goods, two openings.
        long id = 100;
        for (const opening::OldBillKind& k : opening::OldBillKinds())
            for (const QString& t : k.tables) {
                if (t == k.headTable)
                    Exec(QStringLiteral("insert into %1 (%2, %3) values (%4, %5)").arg(t, k.idColumn, k.dateColumn).arg(++id).arg(dt(kOldQc)));
                else
                    Exec(QStringLiteral("insert into %1 (%2Id) values (%3)").arg(t, t.mid(1)).arg(++id));
            }
        fillStock();
        Exec("insert into TCk (CkId, CkName) values (1, 'A')");
        Exec("insert into TKh (KhId, KhName) values (1, 'K')");
        Exec("insert into TGys (GysId, GysName) values (1, 'G')");
        addSzqc(1, kOldQc.addDays(-100), false);
        addSzqc(2, kNewQc, true, 1);
        addCw(1, 1, "Xj", 1);
        addCw(2, 2, "Xj", 2);
        addMx(1, 1, -2, 1, 1, 1, 1);
        addMx(2, 2, -2, 1, 1, 1, 1);
        addMx(3, 2, 1, 1, 1, 1, 1);
        pdatSzqcDate = kNewQc;

        // Documents after the opening date: one line per kind in kind order, with its
        // count; nothing deleted.
        Exec("insert into TXsdd (XsddId, XsddDate) values (1, " + dt(kNewQc.addSecs(1)) + ")");
        Exec("insert into TCgjhd (CgjhdId, CgjhdDate) values (1, " + dt(kNewQc.addDays(2)) + ")");
        Exec("insert into TCgjhd (CgjhdId, CgjhdDate) values (2, " + dt(kNewQc.addDays(3)) + ")");
        Exec("insert into TQtszd (QtszdId, QtszdDate) values (1, " + dt(kNewQc) + ")");  // at the opening: old
        int steps = 0;
        const std::vector<opening::OldBillCount> counts = opening::CountBillsAfter(pdatSzqcDate, [&] { ++steps; });
        QCOMPARE(steps, int(DocKinds().size()));
        QCOMPARE(counts.size(), size_t(2));
        const QString refusal = QStringLiteral(
            "由于以下原因，未能成功清理旧帐，请修正后重试："
            "\r\n    最后期初日期之后存在 2 张“采购进货单”，不满足“清理旧帐”的前提条件。"
            "\r\n    最后期初日期之后存在 1 张“销售订单”，不满足“清理旧帐”的前提条件。");
        QCOMPARE(opening::OldBillRefusalText(counts), refusal);
        QStringList before = snapshot();
        QString message;
        QCOMPARE(opening::ClearOldBills(pdatSzqcDate, {}, &message), opening::ClearOutcome::Refused);
        QCOMPARE(message, refusal);
        QCOMPARE(snapshot(), before);

        Exec("delete from TXsdd where XsddId=1");
        Exec("delete from TCgjhd where CgjhdId in (1, 2)");
        QVERIFY(opening::CountBillsAfter(pdatSzqcDate).empty());

        // A failure in the middle (after five kinds) leaves everything.
        before = snapshot();
        steps = 0;
        QCOMPARE(opening::ClearOldBills(pdatSzqcDate, [&] {
                     if (++steps == 5) throw VbError(errnum::kDatabase, QStringLiteral("磁盘已满"));
                 }, &message),
                 opening::ClearOutcome::Failed);
        QCOMPARE(snapshot(), before);
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));

        // The clean-up: every kind empty, other-cost rows too; only the current
        // opening's rows remain; stock and goods untouched.
        const QStringList stock{QStringLiteral("TSpkc:5"), QStringLiteral("TSp:3"), QStringLiteral("kc:8")};
        steps = 0;
        QCOMPARE(opening::ClearOldBills(pdatSzqcDate, [&] { ++steps; }, &message), opening::ClearOutcome::Cleared);
        QCOMPARE(steps, 23);
        for (const opening::OldBillKind& k : opening::OldBillKinds())
            for (const QString& t : k.tables) QVERIFY2(count(t) == 0, qPrintable(t));
        QCOMPARE(count("TSzqc"), 1.0);
        QCOMPARE(opening::GetLastSzqcId(), 2L);
        QCOMPARE(count("TSzqcCw"), 1.0);
        QCOMPARE(count("TSzqcMx"), 2.0);
        QCOMPARE(count("TSzqcMx", "SzqcMxSzqcId=2"), 2.0);
        QCOMPARE(count("TSpkc"), 5.0);
        QCOMPARE(Num("select SpJe from TSp where SpId=1"), 16.5);
        QCOMPARE(Num("select SpCbj from TSp where SpId=2"), 3.0);
        QCOMPARE(GetSpkcSl(1, 2), -2.0);
        for (const char* master : {"TCk", "TKh", "TGys"}) QCOMPARE(count(QLatin1String(master)), 1.0);

        // A second run passes and deletes nothing more.
        before = snapshot();
        QCOMPARE(opening::ClearOldBills(pdatSzqcDate, {}, &message), opening::ClearOutcome::Cleared);
        QCOMPARE(snapshot(), before);
    }

    void clearWithoutCurrentOpening_data() { testsupport::AddEngineRows(); }
    void clearWithoutCurrentOpening()
    {
        // No opening flagged current: the documents go, no opening is deleted.
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        addSzqc(1, kOldQc, false);
        addSzqc(2, kNewQc, false);
        addCw(1, 1, "Xj", 1);
        addMx(1, 2, -2, 1, 1, 1, 1);
        Exec("insert into TPfxsd (PfxsdId, PfxsdDate) values (1, " + dt(kOldQc) + ")");
        Exec("insert into TPfxsdQtcb (PfxsdQtcbId, PfxsdQtcbPfxsdId) values (1, 1)");
        QCOMPARE(opening::ClearOldBills(kNewQc, {}), opening::ClearOutcome::Cleared);
        QCOMPARE(count("TPfxsd"), 0.0);
        QCOMPARE(count("TPfxsdQtcb"), 0.0);
        QCOMPARE(count("TSzqc"), 2.0);
        QCOMPARE(count("TSzqcCw"), 1.0);
        QCOMPARE(count("TSzqcMx"), 1.0);
    }

    // While the clean-up runs, another workstation cannot save a document of its kinds
    // (it would be deleted unchecked); it reads on.
    void clearLocksHeaders()
    {
        if (!testsupport::PgFromEnv()) QSKIP("needs PostgreSQL (TVRN_TEST_PG): the lock is PostgreSQL's");
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        addSzqc(2, kNewQc, true);
        Connection other;
        other.Open(GetMainConn()->Settings());
        other.Execute(QStringLiteral("SET lock_timeout = '300ms'"));
        bool insertRefused = false, readWorked = false;
        int steps = 0;
        const auto outcome = opening::ClearOldBills(kNewQc, [&] {
            if (++steps != 1) return;
            readWorked = other.OpenRecordset(QStringLiteral("select count(*) from TXsdd"))->RecordCount() == 1;
            try {
                other.Execute("insert into TXsdd (XsddId, XsddDate) values (9, " + dt(kOldQc) + ")");
            } catch (const VbError&) {
                insertRefused = true;
                Err().Clear();
            }
        });
        QCOMPARE(outcome, opening::ClearOutcome::Cleared);
        QVERIFY(readWorked);
        QVERIFY(insertRefused);
    }
};

TVRN_TEST_MAIN(TestOpening)
#include "tst_opening.moc"
