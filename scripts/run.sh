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
# Its own words in the terminal's language, as the program's are: Chinese where the
# messages' locale (LC_ALL, else LC_MESSAGES, else LANG) is a Chinese one, else English.
case "${LC_ALL:-${LC_MESSAGES:-${LANG:-}}}" in
  zh*) zh=1 ;;
  *) zh= ;;
esac
# The server picks a free display number and writes it on the descriptor given.
numfile=$(mktemp)
Xvfb -displayfd 3 -nolisten tcp -screen 0 1600x1000x24 3>"$numfile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$numfile"' EXIT
trap 'exit 130' INT TERM
while [ ! -s "$numfile" ]; do
  if ! kill -0 "$xvfb" 2>/dev/null; then
    if [ -n "$zh" ]; then echo "run.sh: 虚拟显示（Xvfb）没有启动。" >&2
    else echo "run.sh: the virtual display (Xvfb) did not start" >&2; fi
    exit 1
  fi
  sleep 0.1
done
export DISPLAY=":$(head -n1 "$numfile")"
if [ -n "$zh" ]; then
  echo "这里没有显示：TVRN 在它自己的虚拟显示（$DISPLAY，Xvfb）中运行，那里什么也看不到。按 Ctrl+C 结束它。" >&2
else
  echo "No display here: TVRN runs in a virtual display of its own ($DISPLAY, Xvfb), where nothing is shown. End it with Ctrl+C." >&2
fi
build/app/TVRN "$@"
