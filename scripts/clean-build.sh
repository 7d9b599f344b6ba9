#!/usr/bin/env bash
# Removes the build folder, for a build from nothing (.ci/run, the cold-build recipes
# of docs/testing.md), all but build/app/: that is the program folder build/app/TVRN
# and scripts/run.sh work in, where a shop keeps its settings and database list
# (SYS/), its database file (Data/), backups (Backup/), print templates (Rpt/) and
# pictures.  The built program's files there are made again by the next build, which
# adds to the folder only what it lacks.  Removing build/ by other means removes the
# shop's data with it.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -d build ] || exit 0
find build -mindepth 1 -maxdepth 1 ! -name app -exec rm -rf {} +
if [ -d build/app ]; then
  echo "clean-build.sh: build/ removed but for the program folder $(pwd)/build/app/ (settings, database, backups, templates), which stays as it was" >&2
fi
