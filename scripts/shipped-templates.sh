#!/usr/bin/env bash
# Derives from the history the default print templates that earlier builds wrote into
# their program folders, and writes their digests into
# src/printing/deftemplates_shipped.cpp.  A folder made before SYS/DefRptShipped.txt was
# kept has no word of which templates the build wrote: a template that holds one of
# these is the program's, not the shop's, and takes the newer default.
#
#   scripts/shipped-templates.sh [COMMIT...]
#
# Each commit (by default every commit of the main line since the first default
# templates that changed the sources the templates are made from, newest first) is
# checked out in a clone in a work folder (TVRN_HISTORY_WORK, a new scratch
# folder when unset; reused, a commit already collected is skipped), its folder maker
# is built there and run on an empty folder, and the templates it wrote are kept.  The
# digests are taken by this tree's tvrn_tpldigest (built into build/ first): of each
# template's content with its elements' attributes in one order, since folder makers
# before 30 December wrote them in the order of a hash seeded anew at every run.
# The digests already in the file stay: the list only grows.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
out_file=src/printing/deftemplates_shipped.cpp
work=${TVRN_HISTORY_WORK:-$(mktemp -d /tmp/tvrn-history.XXXX)}
mkdir -p "$work"
echo "shipped-templates: working in $work" >&2

if [ $# -gt 0 ]; then
  commits=("$@")
else
  # From the first commit that wrote default templates: the descriptions and their
  # builder (printing), the report rows (reports), the documents' kinds and rows.
  first=$(git log --reverse --format=%H -S WriteDefaultTemplates -- src | head -1)
  mapfile -t commits < <(git log --first-parent --format=%H "$first"^..HEAD -- src/printing src/reports src/documents \
    src/records/dockinds.h src/records/dockinds.cpp)
fi

export CCACHE_BASEDIR=/
if [ -z "${CXX:-}" ] && command -v clang++ >/dev/null; then export CC=clang CXX=clang++; fi
for c in "${commits[@]}"; do
  c=$(git rev-parse "$c^{commit}")
  kept="$work/out/$c"
  [ -d "$kept/Rpt" ] && continue
  echo "shipped-templates: $(git log -1 --format='%h %ad %s' --date=iso "$c" | cut -c1-100)" >&2
  # A clone of its own, whose checkout leaves the files a commit did not change as
  # they were: the build there compiles only what changed.
  [ -d "$work/tree/.git" ] || git clone -q --shared --no-checkout "$top" "$work/tree"
  git -C "$work/tree" checkout -q -f --detach "$c"
  git -C "$work/tree" clean -q -fdx
  cmake -S "$work/tree" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  # A commit that does not build wrote no program folder: nothing of it was shipped.
  if ! ninja -C "$work/build" ${TVRN_BUILD_JOBS:+-j"$TVRN_BUILD_JOBS"} tvrn_mkfolder >"$work/build.log" 2>&1; then
    echo "shipped-templates: $c does not build, passed over" >&2
    continue
  fi
  maker=$(find "$work/build" -name tvrn_mkfolder -type f -perm -u+x | head -1)
  rm -rf "$work/folder"
  mkdir -p "$work/folder"
  QT_QPA_PLATFORM=offscreen "$maker" "$work/folder" >/dev/null
  mkdir -p "$kept"
  cp -r "$work/folder/Rpt" "$kept/"
done

ninja -C build tvrn_tpldigest >/dev/null
digest=$(find build -name tvrn_tpldigest -type f -perm -u+x | head -1)
list=$(mktemp)
trap 'rm -f "$list"' EXIT
grep -o '"[0-9a-f]\{40\}"' "$out_file" 2>/dev/null | tr -d '"' >"$list" || true
for kept in "$work"/out/*/; do
  "$digest" "$kept" | cut -f2 >>"$list"
done
{
  echo '// Made by scripts/shipped-templates.sh from the history; run it again to add a'
  echo '// version, never edit by hand.  The digests (DefTemplateContentDigest) of the default'
  echo '// templates that earlier builds wrote into their program folders.'
  echo '#include "printing/deftemplates.h"'
  echo
  echo 'const std::vector<const char*>& ShippedDefTemplateDigests()'
  echo '{'
  echo '    static const std::vector<const char*> all = {'
  sort -u "$list" | sed 's/.*/        "&",/'
  echo '    };'
  echo '    return all;'
  echo '}'
} >"$out_file"
echo "shipped-templates: $(sort -u "$list" | wc -l) digests in $out_file" >&2
