#!/usr/bin/env bash
# A shop that built and started TVRN as README says keeps its program folder in
# build/app/: removing the build for a build from nothing (scripts/clean-build.sh, which
# .ci/run and docs/testing.md's recipes run) leaves that folder with its settings,
# database, backups, templates and their modes, and removes the rest of build/.  No
# command of README, docs/, .ci/run or the scripts removes build/ whole.
#   clean-build.sh SOURCE_DIR
set -euo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "clean-build: $*" >&2; exit 1; }

mkdir -p "$work/scripts" "$work/build/src/CMakeFiles" "$work/build/app/SYS" "$work/build/app/Data" \
  "$work/build/app/Backup" "$work/build/app/Rpt/Cgjhd"
cp "$src/scripts/clean-build.sh" "$work/scripts/"
echo cache >"$work/build/CMakeCache.txt"
echo rules >"$work/build/build.ninja"
echo object >"$work/build/src/CMakeFiles/a.o"
kept=(app/TVRN app/SYS/Config.sys app/SYS/Key.sys app/Data/Data.mdb app/Backup/Data_1.QMB10 app/Rpt/Cgjhd/Cgjhd.xml)
for f in "${kept[@]}"; do echo "$f of the shop" >"$work/build/$f"; done
chmod 600 "$work/build/app/SYS/Config.sys" "$work/build/app/SYS/Key.sys"
before=$(cd "$work/build" && stat -c '%n %a %s' "${kept[@]}" && cat "${kept[@]}")

told=$(bash "$work/scripts/clean-build.sh" </dev/null 2>&1) || fail "the script failed: $told"
for gone in CMakeCache.txt build.ninja src; do
  [ ! -e "$work/build/$gone" ] || fail "build/$gone is still there"
done
after=$(cd "$work/build" && stat -c '%n %a %s' "${kept[@]}" && cat "${kept[@]}") || fail "a file of build/app is gone"
[ "$before" = "$after" ] || fail "build/app changed:"$'\n'"$before"$'\n'"--"$'\n'"$after"
case $told in *"$work/build/app/"*) ;; *) fail "it does not say where the program folder is: $told" ;; esac
# Again on what is left, and where no build folder is: nothing to do, no failure.
bash "$work/scripts/clean-build.sh" </dev/null 2>/dev/null || fail "a second run failed"
rm -rf "$work/build"
bash "$work/scripts/clean-build.sh" </dev/null || fail "a run without build/ failed"

# The documented commands: none removes build/ (or its program folder) whole.
wipe='rm[[:space:]]+(-[a-zA-Z]+[[:space:]]+)*(\./)?build(/app)?/?([[:space:]]|[;&|)`]|$)'
found=$(cd "$src" && grep -rnE "$wipe" README.md docs .ci scripts --include='*' 2>/dev/null | grep -v '^scripts/clean-build.sh:' || true)
[ -z "$found" ] || fail "these commands remove the program folder build/app/ with the build:"$'\n'"$found"
echo "build/app kept; no documented command removes it"
