#!/usr/bin/env bash
# Installs what the program needs (no database server: scripts/install-deps.sh
# program), builds the program (not the test programs), prepares the
# program folder and starts TVRN on the embedded SQLite database: in the desktop
# session when there is a display, and otherwise in a virtual display of its own
# (Xvfb), where nothing is shown, until TVRN ends or Ctrl+C ends it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh program
bash scripts/build.sh TVRN
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${QT_QPA_PLATFORM:-}" ]; then
  exec build/app/TVRN "$@"
fi
# The server picks a free display number and writes it on the descriptor given.
numfile=$(mktemp)
Xvfb -displayfd 3 -nolisten tcp -screen 0 1600x1000x24 3>"$numfile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$numfile"' EXIT
trap 'exit 130' INT TERM
while [ ! -s "$numfile" ]; do
  kill -0 "$xvfb" 2>/dev/null || { echo "run.sh: the virtual display (Xvfb) did not start" >&2; exit 1; }
  sleep 0.1
done
export DISPLAY=":$(head -n1 "$numfile")"
echo "No display here: TVRN runs in a virtual display of its own ($DISPLAY, Xvfb), where nothing is shown. End it with Ctrl+C." >&2
build/app/TVRN "$@"
