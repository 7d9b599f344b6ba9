#!/usr/bin/env python3
"""Compiles a copy of one source of the build with a slip planted in it, and passes when
the compiler tells the slip: a row table checked by the compile (a switch whose rows are
its cases) is proved on its own rows, the copy made of the source as it is now.

  planted-compile.py COMPILE_COMMANDS SOURCE FROM TO TOLD [HEADER]

FROM must stand in SOURCE (or in HEADER, a header of SOURCE's folder that SOURCE
includes by quotes, whose copy is put beside SOURCE's) exactly once; it is replaced by TO in the copy, which is
compiled with the source's own command from the build's compile_commands.json (its
flags, its precompiled header, its include folders, and its own folder for the
includes by quotes), checking syntax only.  TOLD is a regular expression the compiler's
output must match: the error or warning the slip must give.
"""
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile


def main():
    if len(sys.argv) not in (6, 7):
        print("usage: planted-compile.py COMPILE_COMMANDS SOURCE FROM TO TOLD [HEADER]", file=sys.stderr)
        return 2
    commands, source, plant_from, plant_to, told = sys.argv[1:6]
    source = os.path.realpath(source)
    plant_in = os.path.realpath(sys.argv[6]) if len(sys.argv) == 7 else source
    with open(commands, encoding="utf-8") as f:
        entries = [e for e in json.load(f) if os.path.realpath(os.path.join(e["directory"], e["file"])) == source]
    if len(entries) != 1:
        print(f"planted-compile: {source} is compiled {len(entries)} times in {commands}, not once", file=sys.stderr)
        return 1
    entry = entries[0]
    with open(plant_in, encoding="utf-8") as f:
        text = f.read()
    if text.count(plant_from) != 1:
        print(f"planted-compile: {plant_from!r} stands {text.count(plant_from)} times in {plant_in}, not once: "
              "nothing to plant the slip in", file=sys.stderr)
        return 1
    args = shlex.split(entry["command"])
    with tempfile.TemporaryDirectory() as work:
        planted = os.path.join(work, os.path.basename(source))
        planted_in = os.path.join(work, os.path.basename(plant_in))
        if plant_in != source:
            with open(source, encoding="utf-8") as f, open(planted, "w", encoding="utf-8") as g:
                g.write(f.read())
        with open(planted_in, "w", encoding="utf-8") as f:
            f.write(text.replace(plant_from, plant_to))
        out = []
        skip = False
        for a in args:
            if skip:
                skip = False
            elif a == "-o":
                skip = True
            elif a == entry["file"] or (os.path.isabs(a) and os.path.realpath(a) == source):
                out.append(planted)
            else:
                out.append(a)
        out[1:1] = ["-fsyntax-only", "-iquote", os.path.dirname(source)]
        # The compiler's words are matched: its own, untranslated ones, whatever the
        # language of the run (the suite runs in zh_CN.UTF-8 too).
        env = dict(os.environ, LC_ALL="C", LANGUAGE="")
        run = subprocess.run(out, cwd=entry["directory"], capture_output=True, text=True, env=env)
    said = run.stdout + run.stderr
    if not re.search(told, said):
        print(f"planted-compile: {plant_to!r} for {plant_from!r} in {source} was not told {told!r}; the compiler "
              f"(exit {run.returncode}) said:\n{said}", file=sys.stderr)
        return 1
    for line in said.splitlines():
        if re.search(told, line):
            print(line.replace(planted_in, plant_in).replace(planted, source))
    return 0


if __name__ == "__main__":
    sys.exit(main())
