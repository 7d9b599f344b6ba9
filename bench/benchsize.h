// How large a benchmark's data set is, and how long a row that sets its own runs or
// time runs.  A measurement builds the data set its figures and the goals of
// bench/goals.txt were taken on.  A smoke run (scripts/bench.sh --smoke sets
// TVRN_BENCH_SMOKE=1) measures nothing: it only shows that every benchmark still does
// its work, and a save refused or a bare that leaves other rows than ours ends a row
// in error on a small data set as on the full one; building the small one is what
// keeps CI within its time on two cores.  Each program chooses its small size beside
// the full one, so that the benchmark's own assumptions (the row it picks, the rows a
// category holds, a goods item on every tenth line) hold in both.
#pragma once
#include <QtGlobal>

namespace benchsize {

inline bool Smoke()
{
    static const bool smoke = qEnvironmentVariableIntValue("TVRN_BENCH_SMOKE") == 1;
    return smoke;
}

// `full` in a measurement, `smokeSize` in a smoke run.
template <typename T>
T Of(T full, T smokeSize)
{
    return Smoke() ? smokeSize : full;
}

// A row's own number of iterations or repetitions, and its own least time in seconds,
// which the command line's (--benchmark_min_time, --benchmark_repetitions) do not
// override: in a smoke run one, and next to nothing, so that the row runs once as every
// other row does there.
inline int Runs(int full) { return Smoke() ? 1 : full; }
inline double Seconds(double full) { return Smoke() ? 1e-6 : full; }

} // namespace benchsize
