#pragma once
// The latency proxy (bench/latencyproxy.cpp) in front of the test server, for the
// benchmarks of network mode: started once for the run, it holds every packet
// TVRN_BENCH_DELAY_MS each way (1 ms by default) and counts the round trips, the
// times the program waited for the server.  The fixtures are written straight to the
// server; throughProxy puts the main connection behind the proxy for the measured work.
#include "data/dal.h"
#include "data/globals.h"
#include "testsupport.h"
#include <QProcess>
#include <benchmark/benchmark.h>
#include <memory>

#ifndef TVRN_LATENCYPROXY
#error "TVRN_LATENCYPROXY names the latency proxy (bench/latencyproxy.cpp) the build makes"
#endif

namespace benchproxy {
// The delay each way; TVRN_BENCH_DELAY_MS sets another (0: the proxy's own cost).
inline double delayMs()
{
    bool ok = false;
    const double d = qEnvironmentVariable("TVRN_BENCH_DELAY_MS").toDouble(&ok);
    return ok && d >= 0 ? d : 1.0;
}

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
        m_proc.setProgram(QStringLiteral(TVRN_LATENCYPROXY));
        m_proc.setArguments({QStringLiteral("--target"),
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
inline void throughProxy(Proxy& proxy)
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

// The proxy, or none with the row skipped for want of a server.
inline Proxy* ProxyOrSkip(benchmark::State& state)
{
    Proxy* proxy = Proxy::Get();
    if (!proxy) state.SkipWithError("network mode needs TVRN_TEST_PG");
    return proxy;
}

} // namespace benchproxy
