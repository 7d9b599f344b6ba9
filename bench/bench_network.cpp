// Network mode over a slow link: the program talks to PostgreSQL through the loopback
// latency proxy (bench/latencyproxy.py) holding every packet 1 ms each way
// (TVRN_BENCH_DELAY_MS sets another delay), a 2 ms round trip as on a busy office Wi-Fi or a small VPN.  Each row gives its time and,
// as the counter round_trips, the times the program waited for the server.
//   BM_NetLoginToMainWindow: from the operator's OK in the login window to the main
//     window shown in the frame, on a network database (goal: under 0.5 s);
//   BM_NetReceiptList / BM_NetReceiptListBare: the purchase receipt list's read over
//     10,000 receipts (RunDocList: the header joined with its masters, every row
//     fetched, count and total) against its bare statement through the same proxy.
// Needs TVRN_TEST_PG; without it the rows report that and give no figure.
#include "admin/frmsys_LoginB.h"
#include "data/dal.h"
#include "data/globals.h"
#include "data/roundnum.h"
#include "documents/cgjhd/cgjhd_row.h"
#include "documents/engine/doclist.h"
#include "documents/engine/docsave.h"
#include "platform/msgbox.h"
#include "records/progfolder.h"
#include "records/tabledef.h"
#include "shell/frmxt_MDI.h"
#include "shell/frmxt_Main.h"
#include "start/startup.h"
#include "testsupport.h"
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#ifndef TVRN_BENCH_SOURCE_DIR
#error "TVRN_BENCH_SOURCE_DIR names the folder of latencyproxy.py"
#endif

namespace {
// The delay each way; TVRN_BENCH_DELAY_MS sets another (0: the proxy's own cost).
double delayMs()
{
    bool ok = false;
    const double d = qEnvironmentVariable("TVRN_BENCH_DELAY_MS").toDouble(&ok);
    return ok && d >= 0 ? d : 1.0;
}
constexpr int kReceipts = 10000;

// The proxy, started once for the run, in front of the test server.
class Proxy {
public:
    static Proxy* Get()
    {
        static std::unique_ptr<Proxy> p = [] {
            auto made = std::make_unique<Proxy>();
            return made->m_port > 0 ? std::move(made) : nullptr;
        }();
        return p.get();
    }
    Proxy()
    {
        const auto pg = testsupport::PgFromEnv();
        if (!pg) return;
        m_proc.setProgram(QStringLiteral("python3"));
        m_proc.setArguments({QStringLiteral(TVRN_BENCH_SOURCE_DIR "/latencyproxy.py"), QStringLiteral("--target"),
                             pg->host + u':' + QString::number(pg->port), QStringLiteral("--delay-ms"), QString::number(delayMs())});
        m_proc.start();
        if (!m_proc.waitForStarted(10000)) return;
        const QList<QByteArray> words = line().split(' ');
        if (words.size() == 2 && words[0] == "listening") m_port = words[1].toInt();
    }
    ~Proxy()
    {
        m_proc.closeWriteChannel();
        if (!m_proc.waitForFinished(5000)) m_proc.kill();
    }
    int Port() const { return m_port; }
    // The round trips counted since the proxy started.
    long RoundTrips()
    {
        m_proc.write("count\n");
        const QList<QByteArray> words = line().split(' ');
        return words.size() == 2 ? words[1].toLong() : -1;
    }

private:
    QProcess m_proc;
    int m_port = 0;
    QByteArray line()
    {
        while (!m_proc.canReadLine())
            if (!m_proc.waitForReadyRead(10000)) return {};
        return m_proc.readLine().trimmed();
    }
};

// Sets the main connection's server to the proxy, so that the next connection goes
// through it.
void throughProxy(Proxy& proxy)
{
    pstrServer = QStringLiteral("127.0.0.1:") + QString::number(proxy.Port());
    Connect2MainSqldb(true);
}

// Counts the round trips of the timed part of each iteration.
struct TripCount {
    Proxy& proxy;
    long total = 0;
    long from = 0;
    void Start() { from = proxy.RoundTrips(); }
    void Stop() { total += proxy.RoundTrips() - from; }
    void Report(benchmark::State& state) const
    {
        state.counters["round_trips"] = state.iterations() ? double(total) / double(state.iterations()) : 0;
    }
};

// A program folder as the build makes it, with a network database entry (made with
// every table and the template's rows, reached through the proxy) chosen in the
// login window.
struct NetworkFolder {
    QTemporaryDir dir;
    ConnectionSettings db;
    explicit NetworkFolder(Proxy& proxy)
    {
        const QString p = dir.path() + QStringLiteral("/");
        qputenv("TVRN_HOME", p.toUtf8());
        MakeProgramFolder(p);
        testsupport::EnsureSaRole();
        db = testsupport::FreshSchemaDatabase();
        // The rows a new database comes with, from the folder's template.
        Connection pg, tmpl;
        pg.Open(db);
        ConnectionSettings file;
        file.database = p + QStringLiteral("SYS/DataTmp.mdb");
        file.readOnly = true;
        tmpl.Open(file);
        for (const TableDef& t : MainTableDefs()) {
            RecordsetPtr rs = tmpl.OpenRecordset(QStringLiteral("SELECT * FROM ") + t.name);
            for (; !rs->IsEOF(); rs->MoveNext()) {
                QStringList cols, marks;
                QVariantList values;
                for (int i = 0; i < rs->FieldCount(); ++i) {
                    cols << rs->FieldName(i);
                    marks << QStringLiteral("?");
                    values << rs->Fields(i).Value();
                }
                pg.Execute(QStringLiteral("INSERT INTO ") + t.name + QStringLiteral(" (") + cols.join(u',') +
                               QStringLiteral(") VALUES (") + marks.join(u',') + u')',
                           values);
            }
        }
        m_server = QStringLiteral("127.0.0.1:") + QString::number(proxy.Port());
    }
    // After the program has prepared its settings: the entry, chosen.
    void AddEntry() const
    {
        const QString k = QStringLiteral("Db9_");
        SaveCfgParaWithTheValue(QStringLiteral("DbId"), QStringLiteral("9"));
        SaveCfgParaValue(k + QStringLiteral("DbType"), QStringLiteral("1"));
        SaveCfgParaValue(k + QStringLiteral("DbKey"), QStringLiteral("网络"));
        SaveCfgParaValue(k + QStringLiteral("Server"), m_server);
        SaveCfgParaValue(k + QStringLiteral("SqlDbName"), db.database);
        SaveCfgParaValue(k + QStringLiteral("SqlLoginMode"), QStringLiteral("1"));
        SaveCfgParaValue(k + QStringLiteral("SaPassword"), testsupport::kSaPassword);
        SaveCfgParaValue(QStringLiteral("CurrentDbId"), QStringLiteral("9"));
        plngCurrentDbId = 9;
    }

private:
    QString m_server;
};

void BM_NetLoginToMainWindow(benchmark::State& state)
{
    Proxy* proxy = Proxy::Get();
    if (!proxy) {
        state.SkipWithError("network mode needs TVRN_TEST_PG");
        return;
    }
    NetworkFolder folder(*proxy);
    TripCount trips{*proxy};
    for (auto _ : state) {
        state.PauseTiming();
        MsgBoxResponder::Clear();
        auto start = std::make_unique<ProgramStart>();
        start->SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        start->CheckNameAndInstance();
        start->PrepareSettings();
        folder.AddEntry();
        auto login = std::make_unique<frmsys_LoginB>();
        login->show();
        QCoreApplication::processEvents();
        login->findChild<QLineEdit*>(QStringLiteral("txtNum"))->setText(kInitialAdminAccount);
        login->findChild<QLineEdit*>(QStringLiteral("txtPwd"))->setText(kInitialAdminPassword);
        trips.Start();
        state.ResumeTiming();

        login->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        const bool ok = login->mblnLoginSucceed;
        login.reset();
        if (!ok) {
            state.SkipWithError("login refused");
            break;
        }
        start->OpenFrame();
        QCoreApplication::processEvents();
        QMdiArea* mdi = start->Frame()->MdiArea();
        if (mdi->subWindowList().isEmpty() || !qobject_cast<frmxt_Main*>(mdi->subWindowList()[0]->widget())) {
            state.SkipWithError("no main window");
            break;
        }
        benchmark::DoNotOptimize(mdi->subWindowList()[0]->isVisible());

        state.PauseTiming();
        trips.Stop();
        start.reset();
        ReleaseGlobals();
        state.ResumeTiming();
    }
    trips.Report(state);
}

// 10,000 receipt headers with their masters, written straight to the server.
struct ListDb {
    testsupport::ProgramFolder pf;
    explicit ListDb(Proxy& proxy)
    {
        testsupport::UseMainDatabase(DbEngine::PostgreSQL);
        Connection& c = *GetMainConn();
        c.Execute(QStringLiteral("INSERT INTO TGys (GysId, GysName) VALUES (301, '甲供应商')"));
        c.Execute(QStringLiteral("INSERT INTO TCk (CkId, CkName) VALUES (1, '主仓库'), (2, '二号仓库')"));
        c.Execute(QStringLiteral("INSERT INTO TYhfs (YhfsId, YhfsName) VALUES (1, '自提')"));
        c.Execute(QStringLiteral("INSERT INTO TJsfs (JsfsId, JsfsName) VALUES (1, '现金')"));
        c.Execute(QStringLiteral("INSERT INTO TYwy (YwyId, YwyName) VALUES (1, '张三')"));
        c.Execute(QStringLiteral("INSERT INTO TCzy (CzyId, CzyNum, CzyName) SELECT 1, '001', '管理员' "
                                 "WHERE NOT EXISTS (SELECT 1 FROM TCzy WHERE CzyId=1)"));
        c.Execute(QStringLiteral(
                      "INSERT INTO TCgjhd (CgjhdId, CgjhdNum, CgjhdLhdh, CgjhdGysId, CgjhdCkId, CgjhdYhfsId, CgjhdJsfsId, "
                      "CgjhdDate, CgjhdJsqx, CgjhdYwyid, CgjhdBz, CgjhdJsbz, CgjhdJls, CgjhdSlh, CgjhdJeh, CgjhdQtfy, "
                      "CgjhdZje, CgjhdYf, CgjhdQf, CgjhdNDate, CgjhdEDate, CgjhdNCzyId, CgjhdECzyId, CgjhdNPcNum, "
                      "CgjhdEPcNum, CgjhdIdGene) SELECT 1000000000000+i, 'CGJHD-'||i, '', 301, 1+i%2, 1, 1, d, d, 1, '备注', '', "
                      "3, 6, 12.34, 0, 12.34, 0, 12.34, d, d, 1, 1, 1, 1, i "
                      "FROM generate_series(1, ?) AS i, (SELECT CAST('2026-03-01 10:00:00' AS TIMESTAMP) AS d) AS day"),
                  {kReceipts});
        c.Execute(QStringLiteral("ANALYZE"));
        throughProxy(proxy);
    }
};

void BM_NetReceiptList(benchmark::State& state)
{
    Proxy* proxy = Proxy::Get();
    if (!proxy) {
        state.SkipWithError("network mode needs TVRN_TEST_PG");
        return;
    }
    ListDb db(*proxy);
    const std::vector<DocListValue> none(CgjhdFormRow().list.criteria.size());
    TripCount trips{*proxy};
    for (auto _ : state) {
        state.PauseTiming();
        trips.Start();
        state.ResumeTiming();
        const DocListResult r = RunDocList(CgjhdFormRow(), none);
        if (r.count != kReceipts) {
            state.SkipWithError("the list did not find every receipt");
            break;
        }
        benchmark::DoNotOptimize(r.total);
        state.PauseTiming();
        trips.Stop();
        state.ResumeTiming();
    }
    trips.Report(state);
}

// The bare statement: the list's joined query through Qt, every value read and the
// total added up.
void BM_NetReceiptListBare(benchmark::State& state)
{
    Proxy* proxy = Proxy::Get();
    if (!proxy) {
        state.SkipWithError("network mode needs TVRN_TEST_PG");
        return;
    }
    ListDb db(*proxy);
    QSqlDatabase sql = GetMainConn()->Db();
    const QString text = DocHeaderJoinSql(CgjhdFormRow());
    TripCount trips{*proxy};
    for (auto _ : state) {
        state.PauseTiming();
        trips.Start();
        state.ResumeTiming();
        QSqlQuery q(sql);
        q.setForwardOnly(true);
        q.exec(text);
        const int zje = q.record().indexOf(QStringLiteral("cgjhdzje"));
        const int cols = q.record().count();
        long n = 0;
        double total = 0;
        while (q.next()) {
            for (int c = 0; c < cols; ++c) benchmark::DoNotOptimize(q.value(c));
            total = RoundNum(total + q.value(zje).toDouble());
            ++n;
        }
        if (n != kReceipts) {
            state.SkipWithError("the bare query did not find every receipt");
            break;
        }
        benchmark::DoNotOptimize(total);
        state.PauseTiming();
        trips.Stop();
        state.ResumeTiming();
    }
    trips.Report(state);
}
} // namespace

BENCHMARK(BM_NetLoginToMainWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetReceiptList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetReceiptListBare)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MsgBoxResponder::Activate();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    testsupport::DropCreatedDatabases();
    return 0;
}
