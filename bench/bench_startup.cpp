// Start-up on SQLite: from the start of the start-up routine to the login window
// shown, and from the operator's OK in the login window to the MDI frame shown
// (connection, version check, password check, opening date, frame, empty-data guide).
#include "data/dal.h"
#include "data/globals.h"
#include "platform/msgbox.h"
#include "records/progfolder.h"
#include "shell/frmsys_LoginB.h"
#include "shell/frmxt_MDI.h"
#include "start/startup.h"
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// A program folder as the build makes it.
struct Folder {
    QTemporaryDir dir;
    Folder()
    {
        const QString p = dir.path() + QStringLiteral("/");
        qputenv("TVRN_HOME", p.toUtf8());
        MakeProgramFolder(p);
    }
};

void BM_StartToLoginWindow(benchmark::State& state)
{
    Folder folder;
    for (auto _ : state) {
        MsgBoxResponder::Clear();
        ProgramStart start;
        start.SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        if (!start.CheckNameAndInstance() || !start.PrepareSettings()) state.SkipWithError("start-up ended");
        frmsys_LoginB login;
        login.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(login.isVisible());
    }
}

void BM_LoginToFrame(benchmark::State& state)
{
    Folder folder;
    for (auto _ : state) {
        state.PauseTiming();
        MsgBoxResponder::Clear();
        auto start = std::make_unique<ProgramStart>();
        start->SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        start->CheckNameAndInstance();
        start->PrepareSettings();
        auto login = std::make_unique<frmsys_LoginB>();
        login->show();
        QCoreApplication::processEvents();
        login->findChild<QLineEdit*>(QStringLiteral("txtNum"))->setText(kInitialAdminAccount);
        login->findChild<QLineEdit*>(QStringLiteral("txtPwd"))->setText(kInitialAdminPassword);
        state.ResumeTiming();

        login->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        if (!login->mblnLoginSucceed) state.SkipWithError("login refused");
        login.reset();
        start->OpenFrame();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(start->Frame()->isVisible());

        state.PauseTiming();
        start.reset();
        ReleaseGlobals();
        state.ResumeTiming();
    }
}
} // namespace

BENCHMARK(BM_StartToLoginWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoginToFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MsgBoxResponder::Activate();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
