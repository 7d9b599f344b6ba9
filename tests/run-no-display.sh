#!/usr/bin/env bash
# scripts/run.sh on a machine without a display starts TVRN in a virtual display of
# its own and says so in the terminal's language: Chinese where the messages' locale
# (LC_ALL, else LC_MESSAGES, else LANG) is Chinese, English elsewhere; so does its word
# when the virtual display does not start.  The installer, the build, Xvfb and the
# program are stand-ins here: only the script's own words are read.
#   run-no-display.sh SOURCE_DIR
set -euo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "run-no-display: $*" >&2; exit 1; }

mkdir -p "$work/scripts" "$work/build/app" "$work/bin"
cp "$src/scripts/run.sh" "$work/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$work/scripts/install-deps.sh"
printf '#!/bin/sh\nexit 0\n' >"$work/scripts/build.sh"
printf '#!/bin/sh\necho "TVRN on $DISPLAY"\n' >"$work/build/app/TVRN"
chmod +x "$work/build/app/TVRN"
xvfb_answers() { printf '#!/bin/sh\necho 42 >&3\nexec sleep 30\n' >"$work/bin/Xvfb"; chmod +x "$work/bin/Xvfb"; }
xvfb_fails() { printf '#!/bin/sh\nexit 1\n' >"$work/bin/Xvfb"; chmod +x "$work/bin/Xvfb"; }

zh_told="这里没有显示：TVRN 在它自己的虚拟显示（:42，Xvfb）中运行，那里什么也看不到。按 Ctrl+C 结束它。"
en_told="No display here: TVRN runs in a virtual display of its own (:42, Xvfb), where nothing is shown. End it with Ctrl+C."
zh_failed="run.sh: 虚拟显示（Xvfb）没有启动。"
en_failed="run.sh: the virtual display (Xvfb) did not start"

# run EXPECTED_STDERR VAR=VALUE...: the script run with only these locale variables.
run() {
  local want=$1
  shift
  local err
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE \
    PATH="$work/bin:$PATH" "$@" bash "$work/scripts/run.sh" 2>&1 >/dev/null </dev/null) || true
  [ "$err" = "$want" ] || fail "with $*: said"$'\n'"$err"$'\n'"where it should say"$'\n'"$want"
}

xvfb_answers
run "$zh_told" LANG=zh_CN.UTF-8
run "$zh_told" LC_MESSAGES=zh_CN.GB18030 LANG=C.UTF-8
run "$zh_told" LC_ALL=zh_CN.UTF-8 LANG=en_US.UTF-8
run "$en_told" LC_ALL=C.UTF-8 LANG=zh_CN.UTF-8
run "$en_told" LANG=C.UTF-8
run "$en_told" LANG=en_US.UTF-8
run "$en_told"
xvfb_fails
run "$zh_failed" LANG=zh_CN.UTF-8
run "$en_failed" LANG=C.UTF-8
echo "run.sh speaks the terminal's language"
