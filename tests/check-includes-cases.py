#!/usr/bin/env python3
"""Runs scripts/check-includes --since on a small tree of its own (a git repository in a
temporary folder, three targets: one plain, one with -fno-exceptions, one reading the
headers' folder as a system folder) and holds it to what it must tell.

  check-includes-cases.py SCRIPT

Each case starts from a new copy of the tree, takes the steps of its table (a change of
files, then a run of the check, or a commit) and checks each run's exit status and what
it prints.  A header compiled on its own is taken from the build folder's kept
verdicts where the same tokens and flags passed before: the cases warm that file
first, then plant what a verdict taken wrongly would let through (a header that needs
its includer, the tokens of a header that passed with other flags or from a system
folder), and must see the slip caught all the same.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

TREE = {
    "CMakeLists.txt": """cmake_minimum_required(VERSION 3.16)
project(fixture CXX)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_CXX_STANDARD 20)
add_library(one OBJECT src/one/uses_h.cpp src/one/uses_t.cpp src/one/uses_y.cpp)
target_include_directories(one PRIVATE src/inc src/wrap)
add_library(noexc OBJECT src/noexc/uses_k.cpp)
target_include_directories(noexc PRIVATE src/inc)
target_compile_options(noexc PRIVATE -fno-exceptions)
add_library(sys OBJECT src/sys/uses_x.cpp)
target_include_directories(sys SYSTEM PRIVATE src/inc)
target_include_directories(sys PRIVATE src/wrap)
""",
    # h.h brings in <string> for its includers, and its own code needs only <cstddef>.
    "src/inc/h.h": "#pragma once\n#include <cstddef>\n#include <string>\n\ninline std::size_t two() { return 2; }\n",
    "src/one/uses_h.cpp": '#include <vector>\n#include "h.h"\n\n'
                          "std::string named() { return std::to_string(two()) + std::to_string(std::vector<int>{}.size()); }\n",
    # t.h throws: it compiles with exceptions only.
    "src/inc/t.h": "#pragma once\n\ninline int boom(bool b) {\n  if (b)\n    throw 1;\n  return 0;\n}\n",
    "src/one/uses_t.cpp": '#include "t.h"\n\nint boomed() { return boom(false); }\n',
    "src/inc/k.h": "#pragma once\n",
    "src/noexc/uses_k.cpp": '#include "k.h"\n\nint quiet() { return 0; }\n',
    # n.h narrows a constant: an error but in a header read from a system folder, as
    # the target sys reads src/inc; x.h brings it in there, y.h (empty) could in one.
    "src/inc/n.h": "#pragma once\n\nstruct Narrow {\n  char c{1000};\n};\n",
    "src/wrap/x.h": "#pragma once\n#include <n.h>\n",
    "src/sys/uses_x.cpp": '#include "x.h"\n\nint narrowed() { return Narrow{}.c; }\n',
    "src/wrap/y.h": "#pragma once\n",
    "src/one/uses_y.cpp": '#include "y.h"\n\nint joined() { return 0; }\n',
}

ALONE_NONE_COMPILED = r"checks of a changed header on its own, 0 compiled"
ALONE_SOME_COMPILED = r"checks of a changed header on its own, [1-9][0-9]* compiled"
NO_COMPILES = r"check-includes: 0 compiles for the sources changed since"


def append(path, text):
    return ("append", path, text)


def replace(path, old, new):
    return ("replace", path, old, new)


def restore(path):
    return ("restore", path)


def commit():
    return ("commit",)


def check(since, status, told=(), untold=()):
    """A run of the check --since the commit named (0 the first, 1 the next ...)."""
    return ("check", since, status, told, untold)


CASES = [
    # A declaration's compile on its own is kept; a comment added then compiles
    # nothing, as its tokens are the declaration's; a second declaration compiles again.
    ("comment after a checked change", [
        append("src/inc/h.h", "int declared();\n"),
        check(0, 0, [ALONE_SOME_COMPILED, NO_COMPILES]),
        commit(),
        append("src/inc/h.h", "// a comment, and one more line\n\n"),
        check(1, 0, [ALONE_NONE_COMPILED, NO_COMPILES]),
        check(1, 0, [ALONE_NONE_COMPILED, NO_COMPILES]),
        append("src/inc/h.h", "int declared_too();\n"),
        check(1, 0, [ALONE_SOME_COMPILED, NO_COMPILES]),
    ]),
    # A header that uses what only its includer brings in before it: told, its
    # includer compiled, on every run (a failure is not kept), its kept verdicts warm.
    ("header leaning on its includer", [
        append("src/inc/h.h", "// warms the kept verdicts\n"),
        check(0, 0, [ALONE_SOME_COMPILED]),
        append("src/inc/h.h", "inline std::vector<int> none() { return {}; }\n"),
        check(0, 0, [r"src/inc/h\.h does not compile on its own: its 1 includers are compiled",
                     r"check-includes: 1 compiles for the sources"]),
        check(0, 0, [r"src/inc/h\.h does not compile on its own: its 1 includers are compiled",
                     r"check-includes: 1 compiles for the sources"]),
    ]),
    # A header that no longer brings in what its includer used from it: the includer
    # is compiled and fails, however warm the kept verdicts.
    ("header losing an include", [
        append("src/inc/h.h", "// warms the kept verdicts\n"),
        check(0, 0, [ALONE_SOME_COMPILED]),
        restore("src/inc/h.h"),
        replace("src/inc/h.h", "#include <string>\n", "// <string> no longer\n"),
        check(0, 1, [r"src/inc/h\.h no longer brings in /.*: its 1 includers are compiled", r"src/one/uses_h\.cpp\n"]),
        check(0, 1, [r"src/inc/h\.h no longer brings in /.*: its 1 includers are compiled", r"src/one/uses_h\.cpp\n"]),
    ]),
    # t.h's tokens passed with exceptions on; the same tokens, brought in by k.h into
    # a target without exceptions, are compiled again and fail there.
    ("tokens passed with other flags", [
        append("src/inc/t.h", "// warms the kept verdicts\n"),
        check(0, 0, [ALONE_SOME_COMPILED, NO_COMPILES]),
        restore("src/inc/t.h"),
        append("src/inc/k.h", '#include "t.h"\n'),
        check(0, 1, [ALONE_SOME_COMPILED, r"src/inc/k\.h does not compile on its own",
                     r"src/noexc/uses_k\.cpp\n"]),
    ]),
    # x.h's tokens passed with n.h read from a system folder; the same tokens, y.h
    # bringing n.h in from an ordinary one, are compiled again and fail there.
    ("tokens passed from a system folder", [
        append("src/wrap/x.h", "// warms the kept verdicts\n"),
        check(0, 0, [ALONE_SOME_COMPILED, NO_COMPILES]),
        restore("src/wrap/x.h"),
        append("src/wrap/y.h", "#include <n.h>\n"),
        check(0, 1, [ALONE_SOME_COMPILED, r"src/wrap/y\.h does not compile on its own",
                     r"src/one/uses_y\.cpp\n"]),
    ]),
]


def git(tree, *args):
    env = dict(os.environ, GIT_AUTHOR_NAME="fixture", GIT_AUTHOR_EMAIL="fixture@example.invalid",
               GIT_COMMITTER_NAME="fixture", GIT_COMMITTER_EMAIL="fixture@example.invalid")
    return subprocess.run(["git", "-C", tree, *args], check=True, capture_output=True, text=True, env=env).stdout


def make_tree(root, script):
    tree = os.path.join(root, "tree")
    for path, text in TREE.items():
        os.makedirs(os.path.dirname(os.path.join(tree, path)), exist_ok=True)
        with open(os.path.join(tree, path), "w", encoding="utf-8") as f:
            f.write(text)
    os.makedirs(os.path.join(tree, "scripts"))
    shutil.copy(script, os.path.join(tree, "scripts", "check-includes"))
    with open(os.path.join(tree, ".gitignore"), "w", encoding="utf-8") as f:
        f.write("build-*/\n")
    git(tree, "init", "-q")
    git(tree, "add", "-A")
    git(tree, "commit", "-q", "-m", "tree")
    return tree


def system_mark_tells(tree):
    """Whether this compiler tells n.h's narrowing from an ordinary folder and not from a
    system one (clang does; the case proves nothing where it does not)."""
    cxx = shutil.which("clang++") or shutil.which("c++")
    told = []
    for flag in ("-I", "-isystem"):
        with tempfile.TemporaryDirectory() as d:
            tu = os.path.join(d, "tu.cpp")
            with open(tu, "w", encoding="utf-8") as f:
                f.write('#include "n.h"\n')
            told.append(subprocess.run([cxx, "-std=gnu++20", "-w", "-fsyntax-only", flag, os.path.join(tree, "src/inc"),
                                        tu], capture_output=True).returncode)
    return told[0] != 0 and told[1] == 0


def run_case(name, steps, script):
    failures = []
    with tempfile.TemporaryDirectory() as root:
        tree = make_tree(root, script)
        if name == "tokens passed from a system folder" and not system_mark_tells(tree):
            print(f"SKIP {name}: this compiler tells a narrowing in a system header as in any other")
            return failures
        commits = [git(tree, "rev-parse", "HEAD").strip()]
        env = dict(os.environ, TVRN_BUILD_JOBS="2")
        env.pop("CXX", None)
        env.pop("CC", None)
        for n, step in enumerate(steps):
            what = step[0]
            path = os.path.join(tree, step[1]) if len(step) > 1 and what != "check" else None
            if what == "append":
                with open(path, "a", encoding="utf-8") as f:
                    f.write(step[2])
            elif what == "replace":
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                assert text.count(step[2]) == 1, f"{name}: {step[2]!r} is not once in {step[1]}"
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text.replace(step[2], step[3]))
            elif what == "restore":
                git(tree, "checkout", "-q", "--", step[1])
            elif what == "commit":
                git(tree, "commit", "-q", "-a", "-m", "step %d" % n)
                commits.append(git(tree, "rev-parse", "HEAD").strip())
            else:
                _, since, status, told, untold = step
                r = subprocess.run(["bash", os.path.join(tree, "scripts", "check-includes"), "--since", commits[since]],
                                   cwd=tree, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
                wrong = []
                if r.returncode != status:
                    wrong.append(f"exit status {r.returncode}, not {status}")
                wrong += [f"no line matching {t!r}" for t in told if not re.search(t, r.stdout)]
                wrong += [f"a line matching {t!r}" for t in untold if re.search(t, r.stdout)]
                if wrong:
                    failures.append(f"{name}, step {n + 1}: " + "; ".join(wrong) + "\n" + r.stdout)
                    break
    return failures


def main():
    if len(sys.argv) != 2:
        print("usage: check-includes-cases.py SCRIPT", file=sys.stderr)
        return 2
    script = os.path.realpath(sys.argv[1])
    failures = []
    for name, steps in CASES:
        got = run_case(name, steps, script)
        print(("FAIL " if got else "PASS ") + name)
        failures += got
    for f in failures:
        print("\n" + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
