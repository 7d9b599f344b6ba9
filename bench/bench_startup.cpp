// Start-up on SQLite: from the start of the start-up routine to the login window
// shown, and from the operator's OK in the login window to the MDI frame shown
// (connection, version check, password check, opening date, frame, empty-data guide);
// and from the OK to the main window shown in the frame (the desktop as the last
// session's closing main window stored it), against the bare work it
// needs: the login's queries and password check (with the refreshes and checks the
// program makes once after the login), and the same widgets built and shown with no
// data read (no settings, places, arrows, notices or grid layouts).
#include "data/dal.h"
#include "data/deletecheckrules.h"
#include "data/functiontree.h"
#include "records/tabledef.h"
#include "rules/guides.h"
#include "rules/stock.h"
#include "data/globals.h"
#include "platform/msgbox.h"
#include "records/progfolder.h"
#include "admin/frmsys_LoginB.h"
#include "shell/commandbands.h"
#include "shell/desktoppictures.h"
#include "shell/frmxt_MDI.h"
#include "shell/frmxt_Main.h"
#include "platform/bands.h"
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTabWidget>
#include <QDoubleSpinBox>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>
#include "start/startup.h"
#include "benchsize.h"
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
// A login window with the operator's name and password typed, the program prepared.
struct LoginReady {
    std::unique_ptr<ProgramStart> start;
    std::unique_ptr<frmsys_LoginB> login;
    LoginReady()
    {
        MsgBoxResponder::Clear();
        start = std::make_unique<ProgramStart>();
        start->SetExecutablePath(QStringLiteral("/opt/tvrn/TVRN"));
        start->CheckNameAndInstance();
        start->PrepareSettings();
        login = std::make_unique<frmsys_LoginB>();
        login->show();
        QCoreApplication::processEvents();
        login->findChild<QLineEdit*>(QStringLiteral("txtNum"))->setText(kInitialAdminAccount);
        login->findChild<QLineEdit*>(QStringLiteral("txtPwd"))->setText(kInitialAdminPassword);
    }
    bool Ok()
    {
        login->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        const bool ok = login->mblnLoginSucceed;
        login.reset();
        return ok;
    }
};

void BM_LoginToMainWindow(benchmark::State& state)
{
    Folder folder;
    {
        // The session before: its closing main window stored the desktop.
        LoginReady ready;
        if (!ready.Ok()) state.SkipWithError("login refused");
        ready.start->OpenFrame();
        QCoreApplication::processEvents();
        QMdiArea* mdi = ready.start->Frame()->MdiArea();
        if (!mdi->subWindowList().isEmpty())
            if (auto* main = qobject_cast<frmxt_Main*>(mdi->subWindowList()[0]->widget())) main->Form_Unload();
    }
    ReleaseGlobals();
    for (auto _ : state) {
        state.PauseTiming();
        auto ready = std::make_unique<LoginReady>();
        state.ResumeTiming();

        if (!ready->Ok()) state.SkipWithError("login refused");
        ready->start->OpenFrame();
        QCoreApplication::processEvents();
        QMdiArea* mdi = ready->start->Frame()->MdiArea();
        frmxt_Main* main = mdi->subWindowList().isEmpty() ? nullptr : qobject_cast<frmxt_Main*>(mdi->subWindowList()[0]->widget());
        if (!main) state.SkipWithError("no main window");
        benchmark::DoNotOptimize(mdi->subWindowList()[0]->isVisible());

        state.PauseTiming();
        // The operator leaves as every day: the closing main window stores its desktop,
        // so that each login opens the desktop as it was left.
        if (main) main->Form_Unload();
        ready.reset();
        ReleaseGlobals();
        state.ResumeTiming();
    }
}

// The bare work: the same login, then a frame with the main window's widgets (menu
// bands, top strip, ten pages, eight icon views with the desktop's icons, the notice
// grid) built and shown maximised, with nothing read from any store.
void BM_LoginToMainWindowBare(benchmark::State& state)
{
    Folder folder;
    for (auto _ : state) {
        state.PauseTiming();
        auto ready = std::make_unique<LoginReady>();
        state.ResumeTiming();

        if (!ready->Ok()) state.SkipWithError("login refused");
        RefreshTFunction();
        RefreshTCheckBeforeDel();
        benchmark::DoNotOptimize(FindMainTable(QStringLiteral("TSzqc")) ? GetSzqcDate() : QDateTime());
        benchmark::DoNotOptimize(GetMainParaValue(QStringLiteral("penmSetting_PackageNoteType")));
        CheckEmptyJczl();
        auto frame = std::make_unique<QMainWindow>();
        auto* mdi = new QMdiArea(frame.get());
        frame->setCentralWidget(mdi);
        auto* bar = new QStatusBar(frame.get());
        for (int i = 0; i < 8; ++i) bar->addWidget(new QLabel(QStringLiteral("面板"), bar));
        frame->setStatusBar(bar);
        auto* main = new QWidget;
        auto* lay = new QVBoxLayout(main);
        lay->setMenuBar(MakeMainMenu(main, false)->MenuBarWidget());
        auto* strip = new QWidget(main);
        auto* stripLay = new QHBoxLayout(strip);
        for (int part = 0; part < 3; ++part) {
            auto* pic = new QLabel(strip);
            pic->setPixmap(BrandingPicture(part, 260, 64));
            stripLay->addWidget(pic);
        }
        lay->addWidget(strip);
        auto* tabs = new QTabWidget(main);
        lay->addWidget(tabs);
        std::vector<QListWidget*> pages;
        for (int i = 0; i < 10; ++i) {
            if (i < 8) {
                auto* lw = new QListWidget;
                lw->setViewMode(QListView::IconMode);
                lw->setMovement(QListView::Free);
                pages.push_back(lw);
                if (i == 4) {  // the report panel: tree, sample, note, button
                    auto* panel = new QWidget;
                    auto* pl = new QHBoxLayout(panel);
                    auto* tree = new QTreeWidget(panel);
                    for (const char* n : {"统计报表", "销售报表", "采购报表", "库存报表", "财务报表", "我常用的报表"})
                        new QTreeWidgetItem(tree, QStringList{QString::fromUtf8(n)});
                    pl->addWidget(tree);
                    pl->addWidget(new QLabel(panel));
                    pl->addWidget(new QTextBrowser(panel));
                    pl->addWidget(new QPushButton(QStringLiteral("显示报表"), panel));
                    lw->setParent(panel);
                    lw->hide();
                    tabs->addTab(panel, QStringLiteral("统计分析"));
                    continue;
                }
                tabs->addTab(lw, QStringLiteral("页"));
            } else if (i == 9) {
                tabs->addTab(new QTableWidget(1, 6), QStringLiteral("我的桌面"));
            } else {  // the query page: two lists of 21 columns with their number boxes
                auto* qry = new QTabWidget;
                for (const char* n : {"近期应收&1", "近期应付&2"}) {
                    auto* tab = new QWidget;
                    auto* tl = new QVBoxLayout(tab);
                    tl->addWidget(new QTableWidget(1, 21, tab));
                    for (int b = 0; b < 3; ++b) tl->addWidget(new QDoubleSpinBox(tab));
                    tl->addWidget(new QPushButton(QStringLiteral("<-重新设定"), tab));
                    qry->addTab(tab, QString::fromUtf8(n));
                }
                tabs->addTab(qry, QStringLiteral("常用查询"));
            }
        }
        for (const DesktopIconDef& d : DesktopIcons())
            new QListWidgetItem(QIcon(DesktopIconPicture(d.picture, 48)), d.caption, pages[size_t(d.page)]);
        mdi->addSubWindow(main)->showMaximized();
        frame->showMaximized();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(main->isVisible());

        state.PauseTiming();
        frame.reset();
        ready.reset();
        ReleaseGlobals();
        state.ResumeTiming();
    }
}
} // namespace

// A login takes a tenth of a second: a second of them each, so that one slow one on
// a busy machine does not make the ratio.
BENCHMARK(BM_LoginToMainWindow)->Unit(benchmark::kMillisecond)->MinTime(benchsize::Seconds(0.2));
BENCHMARK(BM_LoginToMainWindowBare)->Unit(benchmark::kMillisecond)->MinTime(benchsize::Seconds(0.2));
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
