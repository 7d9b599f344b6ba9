#!/usr/bin/env bash
# Installs what is needed, builds, and runs the whole test suite on SQLite and on a
# private PostgreSQL cluster (started here, stopped on every exit path).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"
bash scripts/install-deps.sh tests
bash scripts/build.sh
PGDIR=$(mktemp -d /tmp/tvrn-pg.XXXXXX)
rmdir "$PGDIR"
trap 'bash "$ROOT/scripts/pg-cluster.sh" stop "$PGDIR"' EXIT
TVRN_TEST_PG=$(bash scripts/pg-cluster.sh start "$PGDIR")
export TVRN_TEST_PG
export QT_QPA_PLATFORM=offscreen
cd build
ctest -j"$(nproc)" --output-on-failure
