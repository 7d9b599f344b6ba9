#!/usr/bin/env bash
# Configures and builds TVRN into build/ (incremental).  The build is optimised and
# without debug information; TVRN_BUILD_JOBS limits the parallel jobs (ninja's own
# choice otherwise).  A new build folder is made with clang when it is installed:
# its precompiled headers load lazily, which halves the cost of a clean build.
#
# TVRN_FAIL_ON_WARNINGS=1 (CI sets it) fails the build on a warning of CMake, a
# compiler, moc or the linker, whichever compiler builds: among a build's lines a new
# one is overlooked.  It sees what this run compiles, so a folder built before shows only
# the warnings of what changed; ccache repeats the warnings of a compile it answers, so
# a new build folder shows every warning of the tree at little cost (.ci/run makes one
# every run).  Without it a warning passes, so that a newer compiler than the
# project's (new warnings of its own) still builds the program.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/CMakeCache.txt ] && [ -z "${CXX:-}" ] && command -v clang++ >/dev/null; then
  export CC=clang CXX=clang++
fi
build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  ninja -C build ${TVRN_BUILD_JOBS:+-j"$TVRN_BUILD_JOBS"} "$@"
}
if [ -z "${TVRN_FAIL_ON_WARNINGS:-}" ]; then
  build "$@"
  exit
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
build "$@" 2>&1 | tee "$log"
if grep -q -i -E 'warning:|cmake warning' "$log"; then
  echo >&2
  echo "build.sh: the build gave warnings, which fail it here (TVRN_FAIL_ON_WARNINGS):" >&2
  grep -i -E 'warning:|cmake warning' "$log" >&2
  exit 1
fi
