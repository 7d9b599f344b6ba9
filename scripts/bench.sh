#!/usr/bin/env bash
# Builds the benchmarks in an optimised build folder, runs every bench/bench_*.cpp
# and prints one table: benchmark, our figure, the bare figure, the ratio, the goal
# (bench/goals.txt), whether it is met, the round trips and the spread.
#   scripts/bench.sh [--pg] [--smoke] [bench_name ...]
# Runs on SQLite, and on PostgreSQL too when TVRN_TEST_PG names a server; with --pg
# and no TVRN_TEST_PG it starts a private cluster for the run (scripts/pg-cluster.sh).
# Names (bench_network, ...) run only those benchmarks.  bench_network runs network
# mode through the latency proxy bench/latencyproxy.cpp (1 ms each way; TVRN_BENCH_DELAY_MS sets another)
# and needs a server: with --pg it has one; so do bench_opening's BM_Net rows (the
# period opening and 清理旧帐 through the same proxy, bench/benchproxy.h).  A benchmark that counts the round trips
# it waited for shows them in the table; a goal row with "trips" for the bare
# benchmark holds it to at most that many.
# TVRN_BENCH_BUILD names the build folder (default build-bench, configured Release).
#
# A benchmark that ends in error (its save refused, a bare that leaves other rows:
# SkipWithError) measured nothing: the run names it with its message and ends
# non-zero, as it does when a program fails.  --smoke runs every benchmark once, one
# iteration of one repetition, on the small data sets of bench/benchsize.h, and fails
# only on such an error, not on a goal: CI runs it (.ci/run), so that a benchmark that
# no longer does its work fails there, while its figures, taken beside the rest of CI
# on data sets a fraction of the measured ones, mean nothing.
#
# How a figure is measured.  A ratio compares two benchmarks, ours and its bare one;
# run one after the other, a burst of load from elsewhere on the machine (a build, a
# test suite) hits one of the pair and not the other, and a row of a few milliseconds
# swings by half or more.  So every benchmark runs as several repetitions
# (TVRN_BENCH_REPETITIONS, default 5), each at least TVRN_BENCH_MIN_TIME seconds
# (default 0.1, dozens of iterations for a row of a few milliseconds), and the
# repetitions of all the benchmarks of one engine in one program are shuffled and run
# interleaved in time: load then falls on ours and on the bare one alike.  The table
# shows each benchmark's median repetition, and the ratio is the medians' ratio; the
# spread column is each one's range of repetitions over its median (ours/bare).
# Each engine's benchmarks of a program run in a process of their own: most programs
# keep one engine's data set at a time, which interleaving both engines would rebuild
# at every switch.  A program whose benchmarks build their data set on every call,
# or whose rows take seconds each, runs fewer repetitions (the table "repetitions"
# below), so that the whole run stays within its time.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${TVRN_BENCH_BUILD:-build-bench}
jobs=${TVRN_BENCH_JOBS:-3}
min_time=${TVRN_BENCH_MIN_TIME:-0.1}
reps=${TVRN_BENCH_REPETITIONS:-5}
# Programs whose data set is built anew on each call of a benchmark, or whose rows
# take seconds each: fewer repetitions.
declare -A repetitions=(
  [bench_cgjhd]=3 [bench_pdhzd]=3 [bench_opening]=3 [bench_netsales]=3
  [bench_goodssum]=3 [bench_finance]=3 [bench_ids]=3 [bench_pagepictures]=3 [bench_workstations]=3
)

pgdir=
# The private cluster offers TLS; the benchmarks measure the work, not the encryption.
export PGSSLMODE="${PGSSLMODE:-disable}"
want_pg=
smoke=
while [ $# -gt 0 ]; do
  case "$1" in
    --pg) want_pg=1; shift ;;
    --smoke) smoke=1; shift ;;
    *) break ;;
  esac
done
# A smoke run measures nothing, so its benchmarks run in their programs' order: the
# same order every run, so that CI fails or passes alike.
interleave=true
if [ -n "$smoke" ]; then min_time=0.000001; reps=1; interleave=false; fi
# A smoke run's programs build small data sets, and the rows that set their own runs
# or time run once (bench/benchsize.h); a measurement builds the full ones whatever
# the caller's environment says, since its figures and the goals were taken on them.
export TVRN_BENCH_SMOKE=${smoke:-0}
if [ -n "$want_pg" ] && [ -z "${TVRN_TEST_PG:-}" ]; then
  pgdir=$(mktemp -d /tmp/tvrn-bench-pg.XXXXXX)
  TVRN_TEST_PG=$(bash scripts/pg-cluster.sh start "$pgdir")
  export TVRN_TEST_PG
  trap 'bash scripts/pg-cluster.sh stop "$pgdir"' EXIT
fi

if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
if [ $# -gt 0 ]; then
  ninja -C "$build" -j"$jobs" "$@" >/dev/null
  names=("$@")
else
  ninja -C "$build" -j"$jobs" benchmarks >/dev/null
  names=()
  for src in bench/bench_*.cpp; do names+=("$(basename "$src" .cpp)"); done
fi

out=$(mktemp -d /tmp/tvrn-bench.XXXXXX)
started=$SECONDS
: >"$out/failed.txt"
# One program, each engine's benchmarks in a process of their own; what failed is
# written to failed.txt (a program run beside others cannot hand back a variable).
run_program() {
  local name=$1 t0=$SECONDS n listed f re filters=()
  echo "running $name ..." >&2
  n=${repetitions[$name]:-$reps}
  [ -n "$smoke" ] && n=1
  listed=$(cd "$build/bench" && QT_QPA_PLATFORM=offscreen "./$name" --benchmark_list_tests 2>"$out/$name.err") ||
    { echo "$name failed (see $out/$name.err)" >&2; echo "$name" >>"$out/failed.txt"; return 0; }
  # One process per engine; benchmarks named for no engine run in one more.
  grep -Eq '/sqlite(/|$)' <<<"$listed" && filters+=(sqlite)
  grep -Eq '/postgresql(/|$)' <<<"$listed" && filters+=(postgresql)
  grep -Evq '/(sqlite|postgresql)(/|$)' <<<"$listed" && filters+=(other)
  for f in "${filters[@]}"; do
    if [ "$f" = other ]; then re='-/(sqlite|postgresql)(/|$)'; else re="/$f(/|$)"; fi
    (cd "$build/bench" && QT_QPA_PLATFORM=offscreen "./$name" --benchmark_filter="$re" --benchmark_min_time="$min_time" \
        --benchmark_repetitions="$n" --benchmark_enable_random_interleaving="$interleave" \
        --benchmark_format=json --benchmark_out="$out/$name.$f.json" --benchmark_out_format=json \
        >/dev/null 2>>"$out/$name.err") ||
      { echo "$name ($f) failed (see $out/$name.err)" >&2; echo "$name ($f)" >>"$out/failed.txt"; }
  done
  echo "  $name: $((SECONDS - t0)) s" >&2
}
# A measurement runs one program at a time, so that the programs do not load each
# other's figures.  A smoke run measures nothing: its programs run side by side, as
# the test suite's do (each its own program folder and database), so that CI spends
# on them what the machine's cores allow rather than their sum.
if [ -n "$smoke" ]; then
  parallel=${TVRN_BENCH_SMOKE_JOBS:-$(nproc)}
  running=0
  for name in "${names[@]}"; do
    if [ "$running" -ge "$parallel" ]; then wait -n || true; running=$((running - 1)); fi
    run_program "$name" &
    running=$((running + 1))
  done
  wait
else
  for name in "${names[@]}"; do run_program "$name"; done
fi
failed=()
while IFS= read -r line; do [ -n "$line" ] && failed+=("$line"); done <"$out/failed.txt"
echo "all benchmarks: $((SECONDS - started)) s" >&2

status=0
python3 scripts/bench-table.py "$out" "$root/bench/goals.txt" "$smoke" "${failed[@]}" || status=$?
exit $status
