// What the keyboard's application-wide watchers cost a key in a large window.  The scan
// guard (grids/scannedfigure.cpp) is an event filter on the application, installed with
// the first guarded box and never removed: from then on every event of every object of
// the program passes it.  The form keys (platform/formkeys.cpp), also a filter on the
// application, answer an access key by walking every widget of its window for the other
// holders of the letter.  The window: 300 rows of a caption, a guarded number box, a
// guarded text box and a combo (its widgets counted in the counter widgets), and a
// button 保存(&S) whose click does nothing; the focus in the first number box.
//   BM_KeyLargeWindow / BM_KeyLargeWindowNoGuard: a key (→, press and release, as the
//     clerk moves in the box) into the focused box, against the same key with the scan
//     guard's filter taken off the application for the row: what the filter costs every
//     event (goal: at most 1.2x);
//   BM_AltLetterLargeWindow / BM_AltLetterSmallWindow: Alt+S to the button, from the key
//     press to the click, against the same in a window of one row (7 widgets): what the
//     walk of the window costs a letter (goal: at most 15x, 1,502 widgets against 7; a
//     walk that grew faster than the widgets, or one per widget, would go far past it);
//   BM_AltLetterLargeWindowNoGuard: Alt+S in the large window, the scan guard's filter
//     off: its share of the letter (shown without a goal).
#include "grids/scannedfigure.h"
#include "platform/msgbox.h"
#include "platform/widgets.h"
#include "testsupport.h"
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>
#include <set>

namespace {
constexpr int kLargeRows = 300;

// The scan guard's filter on the application: the object the first guarded box adds to it.
QPointer<QObject>& guardFilter()
{
    static QPointer<QObject> filter;
    return filter;
}

class Window {
public:
    explicit Window(int rows)
    {
        QCoreApplication* app = QCoreApplication::instance();
        const QObjectList before = app->children();
        m_window = std::make_unique<QWidget>();
        m_window->setObjectName(QStringLiteral("frmBenchScanGuard"));
        auto* grid = new QGridLayout(m_window.get());
        for (int r = 0; r < rows; ++r) {
            grid->addWidget(new QLabel(QStringLiteral("数量%1").arg(r + 1)), r, 0);
            auto* n = new NumberBox(nullptr, QStringLiteral("txtSl%1").arg(r));
            RefuseScansIn(*n, QStringLiteral("数量"));
            grid->addWidget(n, r, 1);
            auto* t = new TextBox(nullptr, QStringLiteral("txtDj%1").arg(r));
            RefuseScansIn(*t, QStringLiteral("单价"));
            grid->addWidget(t, r, 2);
            auto* c = new QComboBox;
            c->addItems({QStringLiteral("甲"), QStringLiteral("乙")});
            grid->addWidget(c, r, 3);
            if (!m_first) m_first = n;
        }
        m_save = new QPushButton(QStringLiteral("保存(&S)"));
        m_save->setObjectName(QStringLiteral("btnSave"));
        QObject::connect(m_save, &QPushButton::clicked, [this] { ++m_clicks; });
        grid->addWidget(m_save, rows, 0);
        if (!guardFilter())
            for (QObject* o : app->children())
                if (!before.contains(o)) guardFilter() = o;
        m_window->resize(800, 600);
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        m_first->setFocus();
        QCoreApplication::processEvents();
    }
    // Where the keys go: the widget with the focus, in the first number box.
    QWidget& Focused() const
    {
        QWidget* f = QApplication::focusWidget();
        return f && (f == m_first || m_first->isAncestorOf(f)) ? *f : *m_first;
    }
    bool FocusInFirst() const
    {
        QWidget* f = QApplication::focusWidget();
        return f && (f == m_first || m_first->isAncestorOf(f));
    }
    QWidget& Top() const { return *m_window; }
    int Widgets() const { return int(m_window->findChildren<QWidget*>().size()) + 1; }
    long Clicks() const { return m_clicks; }

private:
    std::unique_ptr<QWidget> m_window;
    NumberBox* m_first = nullptr;
    QPushButton* m_save = nullptr;
    long m_clicks = 0;
};

// The scan guard's filter off the application while it lives.
struct GuardOff {
    GuardOff()
    {
        if (guardFilter()) QCoreApplication::instance()->removeEventFilter(guardFilter());
    }
    ~GuardOff()
    {
        if (guardFilter()) QCoreApplication::instance()->installEventFilter(guardFilter());
    }
};

void key(benchmark::State& state, bool guard)
{
    Window w(kLargeRows);
    std::unique_ptr<GuardOff> off = guard ? nullptr : std::make_unique<GuardOff>();
    if (!guardFilter()) {
        state.SkipWithError("the scan guard added no filter to the application");
        return;
    }
    if (!w.FocusInFirst()) {
        state.SkipWithError("the first box has no focus");
        return;
    }
    QWidget& to = w.Focused();
    for (auto _ : state) QTest::keyClick(&to, Qt::Key_Right);
    if (!w.FocusInFirst()) state.SkipWithError("the key moved the focus");
    state.counters["widgets"] = w.Widgets();
}

void altLetter(benchmark::State& state, int rows, bool guard)
{
    Window w(rows);
    std::unique_ptr<GuardOff> off = guard ? nullptr : std::make_unique<GuardOff>();
    if (!w.FocusInFirst()) {
        state.SkipWithError("the first box has no focus");
        return;
    }
    QWidget& to = w.Focused();
    long n = 0;
    for (auto _ : state) {
        QTest::keyClick(&to, Qt::Key_S, Qt::AltModifier);
        ++n;
    }
    if (w.Clicks() != n) state.SkipWithError("Alt+S did not click the button at once, every time");
    state.counters["widgets"] = w.Widgets();
}

void BM_KeyLargeWindow(benchmark::State& state) { key(state, true); }
void BM_KeyLargeWindowNoGuard(benchmark::State& state) { key(state, false); }
void BM_AltLetterLargeWindow(benchmark::State& state) { altLetter(state, kLargeRows, true); }
void BM_AltLetterSmallWindow(benchmark::State& state) { altLetter(state, 1, true); }
void BM_AltLetterLargeWindowNoGuard(benchmark::State& state) { altLetter(state, kLargeRows, false); }
} // namespace

BENCHMARK(BM_KeyLargeWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyLargeWindowNoGuard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AltLetterLargeWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AltLetterSmallWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AltLetterLargeWindowNoGuard)->Unit(benchmark::kMicrosecond);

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
