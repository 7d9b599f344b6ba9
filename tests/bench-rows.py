#!/usr/bin/env python3
"""A benchmark row that sets its own runs or time runs once in a smoke run:

  bench-rows.py BENCH            every bench_*.cpp under BENCH (bench/)
  bench-rows.py BENCH --planted  the check proved on slips planted in BENCH as it is now
                                 (held in memory: nothing is written to BENCH)

A row's own ->MinTime(s), ->Repetitions(n) and ->Iterations(n) are not overridden by
the command line's --benchmark_min_time and --benchmark_repetitions, which is how
scripts/bench.sh --smoke makes every other row run once: such a row's value goes
through bench/benchsize.h (benchsize::Seconds, benchsize::Runs), else CI's smoke run
spends its seconds on it (a row of PostgreSQL work held to a second of this process's
CPU time loops for many more).  Iterations(1) is once already.  Each fault is told by
its file and line with the mend; the run ends 1."""
import os
import re
import sys

SETTERS = {"MinTime": "benchsize::Seconds", "Repetitions": "benchsize::Runs", "Iterations": "benchsize::Runs"}
CALL = re.compile(r"->\s*(MinTime|Repetitions|Iterations)\s*\(")


def strip_comments(text):
    """The text with its comments blanked, line breaks kept."""
    return re.sub(r"//[^\n]*|/\*.*?\*/", lambda m: re.sub(r"[^\n]", " ", m.group(0)), text, flags=re.DOTALL)


def argument(text, open_at):
    """The text between the parenthesis at `open_at` and its match."""
    depth = 0
    for i in range(open_at, len(text)):
        if text[i] == "(":
            depth += 1
        elif text[i] == ")":
            depth -= 1
            if depth == 0:
                return text[open_at + 1:i]
    return text[open_at + 1:]


def faults(sources):
    """(file, line, what is told) of each row that sets its own runs or time past the
    smoke run; `sources` maps a file's name to its text."""
    told = []
    for name, text in sorted(sources.items()):
        code = strip_comments(text)
        for m in CALL.finditer(code):
            setter = m.group(1)
            arg = argument(code, m.end() - 1).strip()
            if setter == "Iterations" and arg == "1":
                continue
            if arg.startswith(SETTERS[setter] + "("):
                continue
            line = code.count("\n", 0, m.start()) + 1
            told.append((name, line, f"->{setter}({arg}) runs past a smoke run's once: write "
                                     f"->{setter}({SETTERS[setter]}({arg})) (bench/benchsize.h)"))
    return told


def read(bench):
    return {f: open(os.path.join(bench, f), encoding="utf-8").read()
            for f in os.listdir(bench) if f.startswith("bench_") and f.endswith(".cpp")}


def check(bench):
    told = faults(read(bench))
    for name, line, what in told:
        print(f"{os.path.join(bench, name)}:{line}: {what}", file=sys.stderr)
    return 1 if told else 0


def planted(bench):
    """The tree as it is passes; each slip, planted alone into a copy held in memory, is
    told at its own file and line and nothing else is."""
    sources = read(bench)
    if faults(sources):
        print("bench-rows.py: the tree itself has faults; run the check without --planted", file=sys.stderr)
        return 1
    host = "bench_plantedrow.cpp"
    base = ("// A row of its own.\nvoid BM_Row(benchmark::State& state) { for (auto _ : state) {} }\n"
            "// ->MinTime(1.0) in a comment is no row.\n")
    slips = [  # (the row's registration, the lines of it told, counted from its first)
        ("BENCHMARK(BM_Row)->Unit(benchmark::kMillisecond)->MinTime(1.0);", [1]),
        ("BENCHMARK(BM_Row)->MinTime(kSeconds)->Unit(benchmark::kMillisecond);", [1]),
        ("BENCHMARK(BM_Row)->Repetitions(31);", [1]),
        ("BENCHMARK(BM_Row)->Iterations(3);", [1]),
        ("BENCHMARK(BM_Row)->Iterations(runs);", [1]),
        ("BENCHMARK(BM_Row)\n    ->Iterations(\n        benchsize::Runs(3))\n    ->MinTime(0.5);", [4]),
        ("BENCHMARK(BM_Row)->Iterations(1);", []),
        ("BENCHMARK(BM_Row)->Iterations(benchsize::Runs(3));", []),
        ("BENCHMARK(BM_Row)->Repetitions(benchsize::Runs(kTree))->MinTime(benchsize::Seconds(f(0.02)));", []),
    ]
    first = base.count("\n") + 1
    for row, lines in slips:
        told = faults({**sources, host: base + row + "\n"})
        want = [(host, first + l - 1) for l in lines]
        if [(n, l) for n, l, _ in told] != want:
            print(f"bench-rows.py: the slip {row!r} was told as {told}, not at {want}", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    args = sys.argv[1:]
    if len(args) == 2 and args[1] == "--planted":
        sys.exit(planted(args[0]))
    if len(args) != 1:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(check(args[0]))
