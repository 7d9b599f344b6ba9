#!/usr/bin/env bash
# Configures and builds TVRN into build/ (incremental).  The build is optimised and
# without debug information; TVRN_BUILD_JOBS limits the parallel jobs (ninja's own
# choice otherwise).  A new build folder is made with clang when it is installed:
# its precompiled headers load lazily, which halves the cost of a clean build.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/CMakeCache.txt ] && [ -z "${CXX:-}" ] && command -v clang++ >/dev/null; then
  export CC=clang CXX=clang++
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C build ${TVRN_BUILD_JOBS:+-j"$TVRN_BUILD_JOBS"} "$@"
