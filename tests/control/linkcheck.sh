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

# A quoted include must name a file of the control's folder (beside the including file
# or at the folder's top, never through ".."); an angle include must not name a TVRN
# folder.
quoted='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)"'
angled='^[[:space:]]*#[[:space:]]*include[[:space:]]*<([^>]*)>'
while IFS= read -r file; do
  while IFS= read -r line; do
    if [[ $line =~ $quoted ]]; then
      name=${BASH_REMATCH[1]}
      if [[ $name == /* || $name == *..* ]] || { [ ! -f "${file%/*}/$name" ] && [ ! -f "$src/$name" ]; }; then
        echo "FAIL: $file includes \"$name\" from outside the control's folder"; fail=1
      fi
    elif [[ $line =~ $angled ]]; then
      name=${BASH_REMATCH[1]}
      if [[ $name == */* && $name != Qt* ]]; then
        echo "FAIL: $file includes <$name>"; fail=1
      fi
    fi
  done < "$file"
done < <(find "$src" -name '*.cpp' -o -name '*.h')

[ "$fail" = 0 ] && echo "libOptdot stands apart from TVRN"
exit "$fail"
