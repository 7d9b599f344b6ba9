#!/usr/bin/env bash
# Installs what is needed, builds the program (not the test programs), prepares the
# program folder and starts TVRN on the embedded SQLite database.  Needs a display;
# without one, run it under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh TVRN
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" = "" ]; then
  echo "TVRN needs a display. Without one, run:  xvfb-run -a bash scripts/run.sh" >&2
  exit 1
fi
exec build/app/TVRN "$@"
