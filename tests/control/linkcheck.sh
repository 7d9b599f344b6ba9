#!/usr/bin/env bash
# linkcheck.sh <libOptdot.so> <TVRN> <control source folder>
set -uo pipefail
lib=$1 tvrn=$2 src=$3
fail=0
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }

if needed "$lib" | grep -E '^libtvrn' ; then
  echo "FAIL: $lib needs a TVRN library (above)"; fail=1
fi
for f in "$tvrn" "$(dirname "$tvrn")"/libtvrn_*.so; do
  if needed "$f" | grep -E '^libOptdot' >/dev/null; then
    echo "FAIL: $f loads libOptdot"; fail=1
  fi
done

# A quoted include must name a file of the control's folder; an angle include must
# not name a TVRN folder.
while IFS= read -r line; do
  file=${line%%:*}
  name=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' <<<"${line#*:}")
  if [ -n "$name" ]; then
    target=$(realpath -m "$(dirname "$file")/$name")
    [ -f "$target" ] || target=$(realpath -m "$src/$name")
    case "$target" in
      "$(realpath "$src")"/*) [ -f "$target" ] || { echo "FAIL: $file includes \"$name\", not found in the control's folder"; fail=1; } ;;
      *) echo "FAIL: $file includes \"$name\" from outside the control's folder"; fail=1 ;;
    esac
  else
    name=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*\)>.*/\1/p' <<<"${line#*:}")
    case "$name" in
      */*) case "${name%%/*}" in Qt*) ;; *) echo "FAIL: $file includes <$name>"; fail=1 ;; esac ;;
    esac
  fi
done < <(grep -rnH --include='*.cpp' --include='*.h' -E '^[[:space:]]*#[[:space:]]*include' "$src" | sed 's/:[0-9]*:/:/')

[ "$fail" = 0 ] && echo "libOptdot stands apart from TVRN"
exit "$fail"
