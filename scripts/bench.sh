#!/usr/bin/env bash
# Builds the benchmarks in an optimised build folder, runs every bench/bench_*.cpp
# and prints one table: benchmark, our figure, the bare figure, the ratio, the goal
# (bench/goals.txt), whether it is met, the round trips and the spread.
#   scripts/bench.sh [--pg] [bench_name ...]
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
if [ "${1:-}" = "--pg" ]; then want_pg=1; shift; fi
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
for name in "${names[@]}"; do
  echo "running $name ..." >&2
  t0=$SECONDS
  n=${repetitions[$name]:-$reps}
  listed=$(cd "$build/bench" && QT_QPA_PLATFORM=offscreen "./$name" --benchmark_list_tests 2>"$out/$name.err") ||
    { echo "$name failed (see $out/$name.err)" >&2; continue; }
  # One process per engine; benchmarks named for no engine run in one more.
  filters=()
  grep -Eq '/sqlite(/|$)' <<<"$listed" && filters+=(sqlite)
  grep -Eq '/postgresql(/|$)' <<<"$listed" && filters+=(postgresql)
  grep -Evq '/(sqlite|postgresql)(/|$)' <<<"$listed" && filters+=(other)
  for f in "${filters[@]}"; do
    if [ "$f" = other ]; then re='-/(sqlite|postgresql)(/|$)'; else re="/$f(/|$)"; fi
    (cd "$build/bench" && QT_QPA_PLATFORM=offscreen "./$name" --benchmark_filter="$re" --benchmark_min_time="$min_time" \
        --benchmark_repetitions="$n" --benchmark_enable_random_interleaving=true \
        --benchmark_format=json --benchmark_out="$out/$name.$f.json" --benchmark_out_format=json \
        >/dev/null 2>>"$out/$name.err") ||
      echo "$name ($f) failed (see $out/$name.err)" >&2
  done
  echo "  $name: $((SECONDS - t0)) s" >&2
done
echo "all benchmarks: $((SECONDS - started)) s" >&2

python3 - "$out" "$root/bench/goals.txt" <<'PY'
import json, os, re, statistics, sys
out, goals_file = sys.argv[1], sys.argv[2]
to_ms = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
reps = {}      # executable -> {normalised name: [real ms of each repetition]}
trip_reps = {} # executable -> {normalised name: [round trips per iteration of each repetition]}
for f in sorted(os.listdir(out)):
    if not f.endswith(".json"): continue
    exe = f.split(".")[0]
    try:
        data = json.load(open(os.path.join(out, f)))
    except Exception:
        continue
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate" or b.get("error_occurred"): continue
        name = re.sub(r"/(min_time|iterations|repeats|real_time):[^/]*|/manual_time$", "", b["name"])
        reps.setdefault(exe, {}).setdefault(name, []).append(b["real_time"] * to_ms[b.get("time_unit", "ns")])
        if "round_trips" in b:
            trip_reps.setdefault(exe, {}).setdefault(name, []).append(b["round_trips"])
results = {exe: {n: statistics.median(v) for n, v in named.items()} for exe, named in reps.items()}
trips = {exe: {n: statistics.median(v) for n, v in named.items()} for exe, named in trip_reps.items()}
def spread(exe, *names):
    parts = []
    for n in names:
        v = reps.get(exe, {}).get(n)
        if not v: continue
        m = statistics.median(v)
        parts.append(f"{(max(v) - min(v)) / m * 100:.0f}%" if m > 0 else "-")
    return "/".join(parts) + f" of {len(reps[exe][names[0]])}" if parts else "-"
def fmt(ms):
    if ms < 0.1: return f"{ms * 1000:.2f} µs"   # a row of microseconds (a key) keeps its figures
    return f"{ms:.2f} ms" if ms < 10 else f"{ms:.1f} ms"   # sub-millisecond rows keep their figures
engines = ("sqlite", "postgresql")
def rt(exe, name):
    n = trips.get(exe, {}).get(name)
    return "-" if n is None else f"{n:.0f}"
def split(name, base):
    if name == base: return "-"
    if name.startswith(base + "/") and name[len(base) + 1:] in engines: return name[len(base) + 1:]
    return None
rows, shown = [], set()
for line in open(goals_file):
    line = line.strip()
    if not line or line.startswith("#"): continue
    exe, ours, bare, goal = line.split()
    goal = float(goal)
    for name, ms in sorted(results.get(exe, {}).items()):
        eng = split(name, ours)
        if eng is None: continue
        shown.add((exe, name))
        label = f"{exe} {name}"
        if bare == "trips":
            n = trips.get(exe, {}).get(name)
            met = "missing" if n is None else ("pass" if n <= goal else "FAIL")
            rows.append((f"{label} (round trips)", fmt(ms), "-", "-", f"<= {goal:g} trips",
                         "FAIL" if met == "missing" else met, rt(exe, name), "-", spread(exe, name)))
            continue
        if bare == "-":
            rows.append((label, fmt(ms), "-", "-", f"< {goal:g} ms", "pass" if ms < goal else "FAIL", rt(exe, name), "-",
                         spread(exe, name)))
            continue
        bname = bare if eng == "-" else f"{bare}/{eng}"
        bms = results[exe].get(bname)
        if bms is None and eng == "-" and bname.endswith("/postgresql") and \
                not any(n.endswith("/postgresql") for n in results[exe]):
            rows.append((label, fmt(ms), "-", "-", f"<= {goal:g}x", "not run", "-", "-", "-")); continue
        if bms is None:
            rows.append((label, fmt(ms), "missing", "-", f"<= {goal:g}x", "FAIL", rt(exe, name), "-", spread(exe, name))); continue
        shown.add((exe, bname))
        r = ms / bms
        rows.append((label, fmt(ms), fmt(bms), f"{r:.2f}x", f"<= {goal:g}x", "pass" if r <= goal else "FAIL",
                     rt(exe, name), rt(exe, bname), spread(exe, name, bname)))
for exe, named in sorted(results.items()):
    for name, ms in sorted(named.items()):
        if (exe, name) not in shown:
            rows.append((f"{exe} {name}", fmt(ms), "-", "-", "-", "-", rt(exe, name), "-", spread(exe, name)))
head = ("benchmark", "ours", "bare", "ratio", "goal", "result", "round trips", "bare round trips", "spread")
w = [max(len(str(r[i])) for r in rows + [head]) for i in range(len(head))]
for r in [head, tuple("-" * x for x in w)] + rows:
    print("  ".join(str(c).ljust(w[i]) for i, c in enumerate(r)).rstrip())
sys.exit(1 if any(r[5] == "FAIL" for r in rows) else 0)
PY
