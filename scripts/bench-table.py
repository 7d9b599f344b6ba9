#!/usr/bin/env python3
"""The table of a benchmark run (scripts/bench.sh), and its outcome:

  bench-table.py OUT GOALS SMOKE [FAILED ...]   the table of the JSON files in OUT
  bench-table.py --planted                      the check proved on a run planted here

OUT holds one JSON file a program and engine (NAME.ENGINE.json), GOALS is
bench/goals.txt, SMOKE "1" for a smoke run (no table, no goals), FAILED the programs
that did not finish.  A benchmark that ended in error measured nothing: each is named
on stderr with its message and the run ends 1, as it does for a program that failed;
otherwise a goal not met ends it 1 (not in a smoke run)."""
import json, os, re, statistics, sys, tempfile, subprocess


def table(out, goals_file, smoke, failed):
    to_ms = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    reps = {}      # executable -> {normalised name: [real ms of each repetition]}
    errors = {}    # "executable benchmark" -> the message it ended with
    trip_reps = {} # executable -> {normalised name: [round trips per iteration of each repetition]}
    for f in sorted(os.listdir(out)):
        if not f.endswith(".json"): continue
        exe = f.split(".")[0]
        try:
            data = json.load(open(os.path.join(out, f)))
        except Exception:
            continue
        for b in data.get("benchmarks", []):
            if b.get("error_occurred"):
                # One line a benchmark, whichever repetitions ended so.
                name = re.sub(r"/(min_time|iterations|repeats|real_time):[^/]*|/manual_time$", "", b["name"])
                errors.setdefault(f"{exe} {name}", b.get("error_message", ""))
                continue
            if b.get("run_type") == "aggregate": continue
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
    if not smoke:
        for r in [head, tuple("-" * x for x in w)] + rows:
            print("  ".join(str(c).ljust(w[i]) for i, c in enumerate(r)).rstrip())
    else:
        print(f"{sum(len(v) for v in results.values())} benchmarks ran once")
    # A benchmark in error measured nothing, and a program that failed measured nothing of
    # what it holds: each is named, and the run fails.
    for name, message in sorted(errors.items()):
        print(f"ERROR {name}: {message}", file=sys.stderr)
    for name in failed:
        print(f"FAILED {name}: the program did not finish", file=sys.stderr)
    if errors or failed:
        print(f"bench.sh: {len(errors)} benchmarks in error, {len(failed)} programs failed", file=sys.stderr)
        return 1
    return (0 if smoke or not any(r[5] == "FAIL" for r in rows) else 1)


def planted():
    """A run of two programs planted in a folder of its own: one whose save benchmark
    was refused in every repetition (as a draft that names a gone master is), beside its
    bare that ran; and one that ran whole.  The run must end 1, naming the refused
    benchmark first and that alone; without the refusal it must end 0."""
    def bench(name, ms=None, error=None, rep=0):
        b = {"name": f"{name}/repeats:2", "run_name": name, "run_type": "iteration", "repetitions": 2,
             "repetition_index": rep, "iterations": 1, "real_time": ms or 0.0, "cpu_time": ms or 0.0, "time_unit": "ms"}
        if error: b.update(error_occurred=True, error_message=error)
        return b
    def run(refused):
        with tempfile.TemporaryDirectory() as out:
            rows = [bench("BM_Bare/sqlite", 2.0, rep=r) for r in (0, 1)]
            rows += [bench("BM_Save/sqlite", None if refused else 3.0, "the save failed" if refused else None, r) for r in (0, 1)]
            json.dump({"benchmarks": rows}, open(os.path.join(out, "bench_planted.sqlite.json"), "w"))
            json.dump({"benchmarks": [bench("BM_Other", 1.0)]}, open(os.path.join(out, "bench_whole.other.json"), "w"))
            goals = os.path.join(out, "goals.txt")
            open(goals, "w").write("bench_planted BM_Save BM_Bare 2\n")
            p = subprocess.run([sys.executable, __file__, out, goals, "1"], capture_output=True, text=True)
            return p.returncode, p.stderr.splitlines()
    code, told = run(True)
    want = "ERROR bench_planted BM_Save/sqlite: the save failed"
    if code != 1 or not told or told[0] != want or any(t.startswith("ERROR") for t in told[1:]):
        print(f"bench-table.py: a refused save was not told as {want!r} with exit 1; told (exit {code}):\n" + "\n".join(told),
              file=sys.stderr)
        return 1
    code, told = run(False)
    if code != 0:
        print(f"bench-table.py: a run without an error ended {code}:\n" + "\n".join(told), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--planted"]:
        sys.exit(planted())
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(table(sys.argv[1], sys.argv[2], sys.argv[3] == "1", sys.argv[4:]))
