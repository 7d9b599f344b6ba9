#!/usr/bin/env bash
# Builds the benchmarks in an optimised build folder, runs every bench/bench_*.cpp
# briefly and prints one table: benchmark, our figure, the bare figure, the ratio,
# the goal (bench/goals.txt) and whether it is met.
#   scripts/bench.sh [--pg] [bench_name ...]
# Runs on SQLite, and on PostgreSQL too when TVRN_TEST_PG names a server; with --pg
# and no TVRN_TEST_PG it starts a private cluster for the run (scripts/pg-cluster.sh).
# Names (bench_network, ...) run only those benchmarks.  bench_network runs network
# mode through bench/latencyproxy.py (1 ms each way; TVRN_BENCH_DELAY_MS sets another)
# and needs a server: with --pg it has one.  A benchmark that counts the round trips
# it waited for shows them in the table; a goal row with "trips" for the bare
# benchmark holds it to at most that many.
# TVRN_BENCH_BUILD names the build folder (default build-bench, configured Release).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${TVRN_BENCH_BUILD:-build-bench}
jobs=${TVRN_BENCH_JOBS:-3}
min_time=${TVRN_BENCH_MIN_TIME:-0.3}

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
for name in "${names[@]}"; do
  echo "running $name ..." >&2
  (cd "$build/bench" && QT_QPA_PLATFORM=offscreen "./$name" --benchmark_min_time="$min_time" \
      --benchmark_format=json --benchmark_out="$out/$name.json" --benchmark_out_format=json >/dev/null 2>"$out/$name.err") ||
    echo "$name failed (see $out/$name.err)" >&2
done

python3 - "$out" "$root/bench/goals.txt" <<'PY'
import json, os, re, sys
out, goals_file = sys.argv[1], sys.argv[2]
to_ms = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
results = {}   # executable -> {normalised name: real ms}
trips = {}     # executable -> {normalised name: round trips per iteration}
for f in sorted(os.listdir(out)):
    if not f.endswith(".json"): continue
    exe = f[:-5]
    try:
        data = json.load(open(os.path.join(out, f)))
    except Exception:
        continue
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate" or b.get("error_occurred"): continue
        name = re.sub(r"/(min_time|iterations|real_time):[^/]*", "", b["name"])
        results.setdefault(exe, {})[name] = b["real_time"] * to_ms[b.get("time_unit", "ns")]
        if "round_trips" in b:
            trips.setdefault(exe, {})[name] = b["round_trips"]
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
            rows.append((f"{label} (round trips)", f"{ms:.1f} ms", "-", "-", f"<= {goal:g} trips",
                         "FAIL" if met == "missing" else met, rt(exe, name), "-"))
            continue
        if bare == "-":
            rows.append((label, f"{ms:.1f} ms", "-", "-", f"< {goal:g} ms", "pass" if ms < goal else "FAIL", rt(exe, name), "-"))
            continue
        bname = bare if eng == "-" else f"{bare}/{eng}"
        bms = results[exe].get(bname)
        if bms is None and eng == "-" and bname.endswith("/postgresql") and \
                not any(n.endswith("/postgresql") for n in results[exe]):
            rows.append((label, f"{ms:.1f} ms", "-", "-", f"<= {goal:g}x", "not run")); continue
        if bms is None:
            rows.append((label, f"{ms:.1f} ms", "missing", "-", f"<= {goal:g}x", "FAIL", rt(exe, name), "-")); continue
        shown.add((exe, bname))
        r = ms / bms
        rows.append((label, f"{ms:.1f} ms", f"{bms:.1f} ms", f"{r:.2f}x", f"<= {goal:g}x", "pass" if r <= goal else "FAIL",
                     rt(exe, name), rt(exe, bname)))
for exe, named in sorted(results.items()):
    for name, ms in sorted(named.items()):
        if (exe, name) not in shown:
            rows.append((f"{exe} {name}", f"{ms:.1f} ms", "-", "-", "-", "-", rt(exe, name), "-"))
head = ("benchmark", "ours", "bare", "ratio", "goal", "result", "round trips", "bare round trips")
w = [max(len(str(r[i])) for r in rows + [head]) for i in range(len(head))]
for r in [head, tuple("-" * x for x in w)] + rows:
    print("  ".join(str(c).ljust(w[i]) for i, c in enumerate(r)).rstrip())
sys.exit(1 if any(r[5] == "FAIL" for r in rows) else 0)
PY
