#!/usr/bin/env bash
# Configures and builds TVRN into build/ (incremental).  The build is optimised and
# without debug information; TVRN_BUILD_JOBS limits the parallel jobs (ninja's own
# choice otherwise).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C build ${TVRN_BUILD_JOBS:+-j"$TVRN_BUILD_JOBS"} "$@"
