#!/usr/bin/env bash
# Takes the pictures README shows: the real program on a virtual display with a fresh
# program folder, logged in as Admin, its main window, then a new purchase receipt.
# Writes docs/main-window.png and docs/document-form.png.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"
bash scripts/install-deps.sh
if ! command -v import >/dev/null; then
  SUDO=""; if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends imagemagick
fi
bash scripts/build.sh TVRN >/dev/null
home=$(mktemp -d)
numfile=$(mktemp)
Xvfb -displayfd 1 -nolisten tcp -screen 0 1440x900x24 >"$numfile" 2>/dev/null &
xvfb=$!
tvrn=
trap 'kill $tvrn $xvfb 2>/dev/null || true; rm -rf "$home" "$numfile"' EXIT
while [ ! -s "$numfile" ]; do sleep 0.1; done
export DISPLAY=":$(head -n1 "$numfile")"
TVRN_HOME="$home" build/app/TVRN >/dev/null 2>&1 &
tvrn=$!
# The login window opens with 用户名 taking the keys: the name, then Enter.  (Its letter
# U is 退出's too; Alt+U stays in 用户名 all the same, and 退出 takes no shared letter.)
login=$(xdotool search --sync --onlyvisible --name '^登陆系统\(' | head -n1)
xdotool windowactivate --sync "$login" >/dev/null 2>&1 || true
sleep 0.5
xdotool type --delay 40 Admin
xdotool key Return
# The start-up guide on an empty database, then the frame at a fixed size.
xdotool search --sync --onlyvisible --name '^系统使用指引$' >/dev/null
xdotool key Return
frame=$(xdotool search --sync --onlyvisible --name '^TVRN V' | head -n1)
xdotool windowsize "$frame" 1280 800
xdotool windowmove "$frame" 0 0
sleep 1
import -window "$frame" docs/main-window.png
# 采购进货单's icon on the first desktop page drops its band down: 新增.
xdotool mousemove 246 192 click 1
sleep 1
xdotool mousemove 285 204 click 1
sleep 2
import -window "$frame" docs/document-form.png
echo "docs/main-window.png docs/document-form.png"
