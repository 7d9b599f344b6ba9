// Six workstations saving at once on PostgreSQL.  Each workstation is a process of its
// own (the program keeps one main database session per process) running the program's
// windowless save, SaveNewDocument, as the window does on 保存: its number proposed
// first (GetNewBillNum, the workstation's own sequence, untimed), then the save timed.
// Every sale names the same 20 goods, so that the saves meet on those goods' stock rows
// and wait on each other's locks, as sales of a busy line of goods do in a shop.  For a
// fixed time (TVRN_BENCH_WS_SECONDS, 2 s by default; 0.2 s in a smoke run, still a few
// saves each that meet on the stock rows) each workstation saves one sale after
// another; the row's time is the median save time over every save of the six,
// its counters the 95th percentile (p95_ms), the longest (max_ms), the saves
// (saves) and the saves a second of all six together (saves_per_s).
//   BM_SixWorkstations/<kind>: six workstations saving sales of the kind;
//   BM_OneWorkstation/<kind>: one workstation alone, the same process and the same save:
//     the time a save takes when nobody waits.
// Kinds: Pfxsd (wholesale sales) and Lsxsd (retail sales), 20 lines each.  Goal: the
// six-workstation median at most 2 times the one alone.  A save holds the goods' stock
// rows from its stock writes to its commit, a small part of it, so six saving at once
// wait on each other only briefly; saves that took turns over their whole transaction
// would come near 6 times (a save waiting for the five others).
// Each session runs on a fresh shop (below), so that every one starts on the same
// tables; after it the stock and the numbers are checked: one stored sale per save each
// workstation reported, under the number it reported, each workstation's numbers one
// unbroken run of its own sequence, and every goods item's stock (the warehouse's row
// and the goods total) lowered by exactly what the stored sales took.  A check that
// fails ends the row with its reason in place of a figure.
// Needs TVRN_TEST_PG; without it the rows report that and give no figure.
#include "benchdrafts.h"
#include "benchsize.h"
#include "data/dal.h"
#include "data/globals.h"
#include "documents/engine/docsave.h"
#include "documents/lsxsd/lsxsd_row.h"
#include "documents/pfxsd/pfxsd_row.h"
#include "platform/msgbox.h"
#include "rules/billnum.h"
#include "testsupport.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {
constexpr int kGoods = 20;
constexpr double kPerLine = 2;             // the quantity each line sells (both drafts)
constexpr double kStock = 10000000;        // each goods item's stock at the start: never runs out
const QDateTime kDay(QDate(2026, 3, 1), QTime(10, 0));
const char* const kWorkstation = "TVRN_BENCH_WORKSTATION";  // its workstation number: the process is one

double sessionSeconds()
{
    bool ok = false;
    const double s = qEnvironmentVariable("TVRN_BENCH_WS_SECONDS").toDouble(&ok);
    return ok && s > 0 ? s : benchsize::Of(2.0, 0.2);
}

const DocFormRow& rowOf(const QString& kind) { return kind == QStringLiteral("Pfxsd") ? PfxsdFormRow() : LsxsdFormRow(); }

DocDraft saleOf(const QString& kind, const QString& num)
{
    return kind == QStringLiteral("Pfxsd") ? benchdrafts::WholesaleSale(num, kDay, kGoods, 4)
                                           : benchdrafts::RetailSale(num, kDay, kGoods);
}

// ---------------------------------------------------------------- a workstation

// One workstation, in a process of its own: its program folder and configuration store,
// its session to the shop's database; "READY", then on "GO" from the benchmark sales
// of the kind for the session's time, each written out as "SAVE <number> <ms>".  A
// refused or failed save ends it with "FAIL <why>".
int runWorkstation()
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    testsupport::ProgramFolder pf;
    testsupport::CreateCfgStore();
    testsupport::BecomeWorkstation(QStringLiteral("TVRN_BENCH_WS_"), kWorkstation);
    pdatSzqcDate = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    const QString kind = env.value(QStringLiteral("TVRN_BENCH_WS_KIND"));
    const double seconds = env.value(QStringLiteral("TVRN_BENCH_WS_FOR")).toDouble();
    QTextStream out(stdout);
    if (!Connect2MainSqldb(true)) {
        out << "FAIL no connection to " << pstrServer << "\n";
        return 2;
    }
    const DocFormRow& row = rowOf(kind);
    out << "READY\n";
    out.flush();
    QTextStream in(stdin);
    if (in.readLine() != QStringLiteral("GO")) return 3;
    QElapsedTimer session, save;
    session.start();
    while (session.elapsed() < seconds * 1000) {
        const QString num = GetNewBillNum(kind, kDay);
        DocDraft draft = saleOf(kind, num);
        MsgBoxResponder::Clear();
        save.start();
        const DocSaveOutcome o = SaveNewDocument(row, std::move(draft), true);
        const qint64 ns = save.nsecsElapsed();
        if (!o.saved) {
            QStringList boxes{o.refusal.text};
            for (const MsgBoxRecord& b : MsgBoxResponder::Records()) boxes << b.text;
            out << "FAIL " << num << ": " << boxes.join(QStringLiteral(" | ")) << "\n";
            return 1;
        }
        out << "SAVE " << num << ' ' << QString::number(double(ns) / 1e6, 'f', 3) << "\n";
    }
    return 0;
}

class Workstation {
public:
    Workstation(int number, const QString& kind, double seconds)
        : m_process(QStringLiteral("TVRN_BENCH_WS_"), kWorkstation, number,
                    {{QStringLiteral("TVRN_BENCH_WS_KIND"), kind}, {QStringLiteral("TVRN_BENCH_WS_FOR"), QString::number(seconds)}},
                    QString(), QProcess::SeparateChannels)
    {
    }
    // Waits for its "READY"; empty when it came, else what it told.
    QString Ready()
    {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(60000)) return told(QStringLiteral("never ready"));
        const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
        return line == QStringLiteral("READY") ? QString() : told(line);
    }
    void Go() { m_process.write("GO\n"); }
    // Waits for the end; its saves (number, ms) in order, or why it failed.
    QString Finish(int ms, std::vector<std::pair<QString, double>>* saves)
    {
        if (!m_process.waitForFinished(ms)) return told(QStringLiteral("did not finish"));
        const QString all = QString::fromUtf8(m_process.readAllStandardOutput());
        for (const QString& line : all.split(u'\n')) {
            const QStringList w = line.split(u' ');
            if (w.size() == 3 && w[0] == QStringLiteral("SAVE")) saves->emplace_back(w[1], w[2].toDouble());
            if (line.startsWith(QStringLiteral("FAIL "))) return line;
        }
        if (m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0) return told(QStringLiteral("ended badly"));
        return {};
    }

private:
    testsupport::WorkstationProcess m_process;
    QString told(const QString& what)
    {
        return what + QStringLiteral(": ") + QString::fromUtf8(m_process.readAllStandardOutput() + m_process.readAllStandardError());
    }
};

// ---------------------------------------------------------------- the shop

// The shop's database: the masters the sales name, goods 1..20
// in stock in warehouse 1, customer 601.
struct Shop {
    testsupport::ProgramFolder pf;
    Shop()
    {
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        Connection& c = *GetMainConn();
        benchdrafts::AddDraftMasters(c);
        for (const char* sql : {
                 "INSERT INTO TCk (CkId, CkName) VALUES (1, 'C')",
                 "INSERT INTO TCzy (CzyId, CzyNum, CzyName) SELECT 1, '001', 'A' WHERE NOT EXISTS (SELECT 1 FROM TCzy WHERE CzyId=1)",
                 "INSERT INTO TKhlb (KhlbId, KhlbParentId, KhlbCode, KhlbName) VALUES (1, 0, '01', 'L')",
                 "INSERT INTO TKh (KhId, KhKhlbId, KhName) VALUES (601, 1, 'K')"})
            c.Execute(QString::fromUtf8(sql));
        c.Execute(QStringLiteral("INSERT INTO TSp (SpId, SpCode, SpName, SpJldw, SpCbj, SpKc, SpJe) "
                                 "SELECT i, LPAD(CAST(i AS TEXT), 6, '0'), 'S', 'x', 2.5, ?, ? FROM generate_series(1, ?) AS i"),
                  {kStock, kStock * 2.5, kGoods});
        // Ids far above the program's own, which it never reaches here.
        c.Execute(QStringLiteral("INSERT INTO TSpkc (SpkcId, SpkcSpId, SpkcCkId, SpkcSl) "
                                 "SELECT 9000000000000 + i, i, 1, ? FROM generate_series(1, ?) AS i"),
                  {kStock, kGoods});
        c.Execute(QStringLiteral("ANALYZE"));
    }
    // A fresh shop for each session, so that every session starts on the same tables
    // (the number proposal and the number check read the kind's whole table, which
    // the saves of earlier sessions would have grown); gone before the run's
    // databases are dropped.
    static std::unique_ptr<Shop>& Slot()
    {
        static std::unique_ptr<Shop> s;
        return s;
    }
    static Shop* Fresh()
    {
        Slot().reset();
        if (testsupport::PgFromEnv()) Slot() = std::make_unique<Shop>();
        return Slot().get();
    }
};

double num(const QString& sql, const QVariantList& params = {})
{
    RecordsetPtr rs = GetMainConn()->OpenRecordset(sql, params);
    return rs->Fields(0).Value().toDouble();
}

// The goods' stock: the warehouse's rows and the goods totals, per goods item.
std::map<int, std::pair<double, double>> stock()
{
    std::map<int, std::pair<double, double>> out;
    RecordsetPtr rs = GetMainConn()->OpenRecordset(
        QStringLiteral("SELECT SpId, SpKc, (SELECT COALESCE(SUM(SpkcSl), 0) FROM TSpkc WHERE SpkcSpId=SpId AND SpkcCkId=1) "
                       "FROM TSp ORDER BY SpId"));
    for (; !rs->IsEOF(); rs->MoveNext()) out[rs->Fields(0).Value().toInt()] = {rs->Fields(1).Value().toDouble(), rs->Fields(2).Value().toDouble()};
    return out;
}

// What the saves should have left, or why they did not.
QString checkStored(const QString& kind, const std::map<int, std::vector<std::pair<QString, double>>>& saves,
                    const std::map<int, std::pair<double, double>>& before, double storedBefore)
{
    const QString table = QStringLiteral("T") + kind, col = kind + QStringLiteral("Num");
    size_t all = 0;
    for (const auto& [ws, list] : saves) {
        all += list.size();
        // Its own sequence ("PFXSD-3-17"): one unbroken run, in the order it saved.
        long last = -1;
        for (const auto& [n, ms] : list) {
            const long seq = n.section(u'-', -1).toLong();
            if (!n.startsWith(kind.toUpper() + QStringLiteral("-%1-").arg(ws)) || (last >= 0 && seq != last + 1))
                return QStringLiteral("workstation %1 saved %2 out of its sequence").arg(ws).arg(n);
            last = seq;
            if (num(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=?").arg(table, col), {n}) != 1)
                return QStringLiteral("%1 is not stored once").arg(n);
        }
    }
    const double stored = num(QStringLiteral("SELECT COUNT(*) FROM ") + table) - storedBefore;
    if (stored != double(all)) return QStringLiteral("%1 sales stored for %2 saves").arg(stored).arg(all);
    if (num(QStringLiteral("SELECT COUNT(DISTINCT %1) FROM %2").arg(col, table)) != num(QStringLiteral("SELECT COUNT(*) FROM ") + table))
        return QStringLiteral("a number is stored twice");
    const double sold = double(all) * kPerLine;
    for (const auto& [sp, now] : stock()) {
        const auto& was = before.at(sp);
        if (std::abs(was.first - now.first - sold) > 1e-6 || std::abs(was.second - now.second - sold) > 1e-6)
            return QStringLiteral("goods %1: stock %2 (total %3) after %4 sold from %5 (total %6)")
                .arg(sp).arg(now.second).arg(now.first).arg(sold).arg(was.second).arg(was.first);
    }
    return {};
}

// One session of `workstations` saving sales of `kind` for the session's time.
void Session(benchmark::State& state, const QString& kind, int workstations)
{
    if (!testsupport::PgFromEnv()) {
        state.SkipWithError("six workstations need PostgreSQL (TVRN_TEST_PG)");
        return;
    }
    static std::string why;  // the library may keep the pointer
    const auto fail = [&](const QString& text) {
        why = text.toStdString();
        state.SkipWithError(why.c_str());
    };
    const double seconds = sessionSeconds();
    std::vector<double> times;
    for (auto _ : state) {
        Shop::Fresh();  // outside the figure, which is the saves' own times
        const auto before = stock();
        const double storedBefore = num(QStringLiteral("SELECT COUNT(*) FROM T") + kind);
        std::vector<std::unique_ptr<Workstation>> ws;
        for (int n = 1; n <= workstations; ++n) ws.push_back(std::make_unique<Workstation>(n + 1, kind, seconds));
        for (auto& w : ws)
            if (const QString e = w->Ready(); !e.isEmpty()) return fail(e);
        for (auto& w : ws) w->Go();
        std::map<int, std::vector<std::pair<QString, double>>> saves;
        for (int n = 1; n <= workstations; ++n)
            if (const QString e = ws[n - 1]->Finish(int(seconds * 1000) + 120000, &saves[n + 1]); !e.isEmpty()) return fail(e);
        if (const QString e = checkStored(kind, saves, before, storedBefore); !e.isEmpty()) return fail(e);
        times.clear();
        for (const auto& [n, list] : saves)
            for (const auto& [number, ms] : list) times.push_back(ms);
        if (times.empty()) return fail(QStringLiteral("no save in the session's time"));
        std::sort(times.begin(), times.end());
        const auto at = [&](double q) { return times[std::min(times.size() - 1, size_t(std::ceil(q * double(times.size()))) - 1)]; };
        state.SetIterationTime((times.size() % 2 ? times[times.size() / 2] : (times[times.size() / 2 - 1] + times[times.size() / 2]) / 2) / 1000);
        state.counters["p95_ms"] = at(0.95);
        state.counters["max_ms"] = times.back();
        state.counters["saves"] = double(times.size());
        state.counters["saves_per_s"] = double(times.size()) / seconds;
    }
}


void BM_SixWorkstations(benchmark::State& state, const char* kind) { Session(state, QString::fromLatin1(kind), 6); }
void BM_OneWorkstation(benchmark::State& state, const char* kind) { Session(state, QString::fromLatin1(kind), 1); }
} // namespace

// One session a repetition: its figure is the median of its saves, timed by hand.
BENCHMARK_CAPTURE(BM_SixWorkstations, Pfxsd, "Pfxsd")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_OneWorkstation, Pfxsd, "Pfxsd")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_SixWorkstations, Lsxsd, "Lsxsd")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_OneWorkstation, Lsxsd, "Lsxsd")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MsgBoxResponder::Activate();
    if (qEnvironmentVariableIsSet(kWorkstation)) return runWorkstation();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Shop::Slot().reset();
    testsupport::DropCreatedDatabases();
    return 0;
}
