// Pushing 10,000 recipients into the bulk SMS sender (the duplicate test, one write
// of the queue, the grid rows and one recolouring) against 10,000 bare prepared
// inserts into the same queue table in one transaction.
#include "data/dal.h"
#include "data/globals.h"
#include "platform/recordset.h"
#include "sms/frmtol_TC35SendSM.h"
#include "sms/smsqueue.h"
#include "testsupport.h"
#include <QApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {
constexpr int kRows = 10000;

std::vector<SmsRecipient> recipients()
{
    std::vector<SmsRecipient> v;
    v.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        v.push_back({QStringLiteral("139%1").arg(i, 8, 10, QChar('0')), QStringLiteral("客户%1").arg(i),
                     i % 2 ? QStringLiteral("TKh") : QStringLiteral("TKhlxr"), double(i / 2 + 1)});
    return v;
}

void BM_PushRecipients(benchmark::State& state)
{
    testsupport::ProgramFolder pf;
    testsupport::CreateCfgStore();
    const std::vector<SmsRecipient> rows = recipients();
    for (auto _ : state) {
        state.PauseTiming();
        smsqueue::Clear();
        auto f = std::make_unique<frmtol_TC35SendSM>();
        state.ResumeTiming();
        f->AddNewRowsToGridMobile(rows);
        benchmark::DoNotOptimize(f->grdMobile);
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PushRecipients)->Unit(benchmark::kMillisecond);

void BM_PushRecipientsBare(benchmark::State& state)
{
    testsupport::ProgramFolder pf;
    testsupport::CreateCfgStore();
    const std::vector<SmsRecipient> rows = recipients();
    Connect2CfgDB();
    for (auto _ : state) {
        state.PauseTiming();
        pcnnCfgDB->Execute(QStringLiteral("delete from TMobileWillSendSm"));
        state.ResumeTiming();
        pcnnCfgDB->BeginTrans();
        QSqlQuery q(pcnnCfgDB->Db());
        q.prepare(QStringLiteral(
            "insert into TMobileWillSendSm (MobileFrom, MobileFromTable, MobileFromTableId, MobileNo, MobileOwner, "
            "MobileStateCaption, MobileState) values (?, ?, ?, ?, ?, ?, ?)"));
        for (const SmsRecipient& r : rows) {
            q.bindValue(0, QStringLiteral("客户"));
            q.bindValue(1, r.mobileFromTable);
            q.bindValue(2, r.mobileFromTableId);
            q.bindValue(3, r.mobileNum);
            q.bindValue(4, r.mobileOwner);
            q.bindValue(5, QStringLiteral("等待发送"));
            q.bindValue(6, 1);
            q.exec();
        }
        pcnnCfgDB->CommitTrans();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PushRecipientsBare)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
