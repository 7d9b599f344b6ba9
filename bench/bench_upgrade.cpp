// UpdateMdbV8ToV10 on a version-8 local file of 100,000 wholesale sales (existence
// tests, one transaction, the step bar, the fills) against the step's bare statements
// run on the same file in one transaction.  Each run starts from a fresh copy of the
// version-8 file; the copy is not timed.  SQLite only: the upgrade works on local files.
// Goal: the step costs at most 1.5 times its bare statements.
#include "data/globals.h"
#include "records/upgrade.h"
#include "testsupport.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// Only the wholesale sales reach this size; the other tables get one row or 5,000, so the TPfxsd
// fills are the bulk of the row work.
constexpr int kDocs = 100000;

// Made on the first call and shared by the version-8 file and its working copy; QTemporaryDir
// removes the folder with both files when the program's statics are destroyed.
QTemporaryDir& dir()
{
    static QTemporaryDir d;
    return d;
}

Connection& openOn(Connection& c, const QString& path)
{
    ConnectionSettings cs;
    cs.database = path;
    c.Open(cs);
    return c;
}

// The version-8 file, made once.
const QString& version8File()
{
    // The static's initialiser runs the lambda on the first call only, so both benchmarks copy the
    // same source file.
    static const QString path = [] {
        const QString p = dir().path() + QStringLiteral("/v8.mdb");
        Connection c;
        openOn(c, p);
        c.BeginTrans();
        CreateTables(c, upgrade::MainTableDefsOfVersion(8));
        c.Execute(QStringLiteral("insert into TVer (VerProductName, VerMajor, VerFull, VerBackupFileExtName) values ('Tvrn', '8', '8.0.1', 'QMB8')"));
        // The recursive query counts x from 1 to kDocs. For x = 3 it gives id 1000000000003,
        // number PF-3, customer 3, SpzCbhj-style cost 1.5 and total 2.25; customers repeat through
        // 0 to 499.
        c.Execute(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM n WHERE x < %1) "
                                 "INSERT INTO TPfxsd (PfxsdId, PfxsdNum, PfxsdKhId, PfxsdDate, PfxsdBz, PfxsdCbhj, PfxsdZje) "
                                 "SELECT 1000000000000 + x, 'PF-' || x, x % 500, '2024-01-01 08:00:00', '备注', x * 0.5, x * 0.75 FROM n")
                      .arg(kDocs));
        // One retail sale and one order, so that the fills of those two tables also have a row to
        // change.
        c.Execute(QStringLiteral("insert into TLsxsd (LsxsdId, LsxsdCbhj) values (1, 3)"));
        c.Execute(QStringLiteral("insert into TXsdd (XsddId, XsddCbhj) values (1, 4)"));
        c.Execute(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM n WHERE x < 5000) "
                                 "INSERT INTO TSp (SpId, SpName) SELECT x, '商品' || x FROM n"));
        c.CommitTrans();
        return p;
    }();
    return path;
}

QString freshCopy()
{
    const QString work = dir().path() + QStringLiteral("/work.mdb");
    // QFile::copy does not overwrite an existing file. Without the removal, every run after the
    // first would start from the file already upgraded.
    QFile::remove(work);
    QFile::copy(version8File(), work);
    return work;
}

void UpdateMdbV8ToV10(benchmark::State& state)
{
    plngArchitecture = 0;
    const upgrade::Step& step = *upgrade::FindStep(QStringLiteral("UpdateMdbV8ToV10"));
    int bar = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString file = freshCopy();
        state.ResumeTiming();
        // The callback keeps just the last bar value, which DoNotOptimize reads after the loop.
        if (!upgrade::RunStep(step, file, [&](int v, int) { bar = v; })) state.SkipWithError("the step failed");
    }
    benchmark::DoNotOptimize(bar);
    state.SetItemsProcessed(state.iterations() * kDocs);
}

void BareStatements(benchmark::State& state)
{
    auto tableSql = [](const char* t) { return CreateTableSql(*FindMainTable(QLatin1String(t)), DbEngine::SQLite); };
    QStringList sql;
    sql << QStringLiteral("ALTER TABLE TSp ADD COLUMN SpMainGysId REAL DEFAULT 0") << QStringLiteral("Update TSp set SpMainGysId=0")
        << QStringLiteral("CREATE INDEX ix_TSp_SpMainGysId ON TSp (SpMainGysId)")
        << QStringLiteral("ALTER TABLE TKhlb ADD COLUMN KhlbDefPrice REAL DEFAULT 0") << QStringLiteral("Update TKhlb set KhlbDefPrice=0");
    for (const char* t : {"TLsxsdQtcb", "TPfxsdQtcb", "TXsddQtcb"}) sql << tableSql(t);
    // The order within each kind matters: Qtcb must exist and be 0 before Zcb is computed from it.
    // The sale with PfxsdCbhj 1.5 gets PfxsdZcb = 1.5 + 0 = 1.5.
    for (const char* s : {"Lsxsd", "Pfxsd", "Xsdd"}) {
        const QString stem = QLatin1String(s);
        sql << QStringLiteral("ALTER TABLE T%1 ADD COLUMN %1Qtcb REAL DEFAULT 0").arg(stem) << QStringLiteral("Update T%1 set %1Qtcb=0").arg(stem)
            << QStringLiteral("ALTER TABLE T%1 ADD COLUMN %1Zcb REAL DEFAULT 0").arg(stem)
            << QStringLiteral("Update T%1 set %1Zcb=(%1Cbhj + %1Qtcb)").arg(stem);
    }
    sql << tableSql("TXscbxm");
    sql << QStringLiteral("ALTER TABLE TPara ADD COLUMN ParaCaption TEXT COLLATE NOCASE DEFAULT ''") << QStringLiteral("Update TPara set ParaCaption=''")
        << QStringLiteral("Update TVer set VerMajor='10',VerFull='10.0.1',VerBackupFileExtName='QMB10'");
    // The statement texts are built before this loop, so the timing covers opening the file and
    // running them, not composing them.
    for (auto _ : state) {
        state.PauseTiming();
        const QString file = freshCopy();
        state.ResumeTiming();
        // Declared inside the loop, so the connection is destroyed before the next freshCopy
        // replaces its file.
        Connection c;
        openOn(c, file);
        // Outside a transaction SQLite would commit each statement by itself, adding a disk sync
        // for each.
        c.BeginTrans();
        for (const QString& s : sql) c.Execute(s);
        c.CommitTrans();
    }
    // Counts wholesale sales per run, as the other benchmark does, so the two item rates compare
    // directly.
    state.SetItemsProcessed(state.iterations() * kDocs);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    testsupport::ProgramFolder pf;
    benchmark::RegisterBenchmark("BM_UpdateMdbV8ToV10", UpdateMdbV8ToV10)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BareStatements", BareStatements)->Unit(benchmark::kMillisecond);
    // Initialize takes the benchmark library's own options out of argv; a filter given there
    // applies to the two names registered above.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
