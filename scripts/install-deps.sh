#!/usr/bin/env bash
# Installs the Debian packages a job of TVRN needs:
#   install-deps.sh program   what builds and runs the program (scripts/run.sh): the
#                             compilers, Qt with its SQLite and PostgreSQL drivers, the
#                             libraries, the CJK fonts and a virtual display.  A
#                             workstation or a single-user shop needs no database
#                             server: it gets none.
#   install-deps.sh [tests]   that and what the test suite and CI add
#                             (scripts/test.sh, .ci/run): the PostgreSQL server the
#                             tests start a private cluster of, the locale zh_CN.UTF-8
#                             they run in, and their tools.
# The lists are all a fresh Debian 12 machine needs: scripts/check-deps (the test
# build.deps) fails when a header, library, pkg-config module or program of the build
# or tests comes from a package outside the tests' list, or one of the program's build
# or of run.sh from a package outside the program's.  (libxlsxwriter's pkg-config file
# links -lz, but its -dev package does not bring zlib's.)
set -euo pipefail
PROGRAM=(cmake ninja-build g++ clang lld pkg-config ccache
         qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql qt6-serialport-dev libsqlite3-dev
         libsodium-dev libxlsxwriter-dev zlib1g-dev libpq-dev
         qt6-translations-l10n fonts-noto-cjk unicode-data bzip2 xvfb xauth locales)
# (A line of a list begins with a package that names no program: the check of the
# programs this script starts reads a line's first word as a command.)
TESTS=(libbenchmark-dev postgresql-15 poppler-utils xdotool
       postgresql-contrib openssl unzip python3 lintian)
# --list [JOB] prints a job's list, for the check that every build and test input
# comes from it.
list=0
if [ "${1:-}" = "--list" ]; then list=1; shift; fi
job=${1:-tests}
case "$job" in
  program) PKGS=("${PROGRAM[@]}") ;;
  tests) PKGS=("${PROGRAM[@]}" "${TESTS[@]}") ;;
  *) echo "install-deps: no such job: $job (program or tests)" >&2; exit 2 ;;
esac
if [ $list -eq 1 ]; then printf '%s\n' "${PKGS[@]}"; exit 0; fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
# apt-get, and the package scripts it runs, without questions: debconf then asks none,
# and tries no dialog on this terminal to warn of for every package.  The setting goes
# to apt-get through env, as sudo drops the caller's environment (an export here would
# never reach it); leading NAME=value arguments are given to apt-get the same way.
apt_get() {
  local vars=()
  while [ $# -gt 0 ] && [[ $1 == *=* ]]; do vars+=("$1"); shift; done
  $SUDO env DEBIAN_FRONTEND=noninteractive "${vars[@]}" apt-get "$@"
}
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

# The locales first.  The tests run in our users' locale, zh_CN.UTF-8
# (tests/CMakeLists.txt), which a fresh Debian 12 does not have; and for every job the locale this
# shell's LANG (or LC_ALL, LC_*) names may not be made yet either (a minimal zh_CN
# machine): the package scripts apt runs (perl's) would warn of it for every package.
# (Debian's own PostgreSQL cluster, made when the tests' postgresql-15 is installed, takes the
# system's locale from /etc/default/locale, whatever this shell's is; TVRN's network
# database does not depend on it.)  So `locales` comes alone, with apt in C.UTF-8 (it
# comes with the C library, libc-bin), then the locales are made from its sources through /etc/locale.gen, so that a later
# locale-gen (an upgrade of locales) keeps them, and then the rest comes in the
# shell's own locale.
norm() { sed -e 's/\.utf-\?8$/.utf8/I' <<<"$1"; }
made() { grep -qixF "$(norm "$1")" <<<"$(locale -a 2>/dev/null)"; }
# The tests' locale, for the tests only; the program speaks Chinese in any locale.
wanted=()
if [ "$job" = tests ]; then wanted+=(zh_CN.UTF-8); fi
for v in LC_ALL LC_CTYPE LC_MESSAGES LC_COLLATE LC_NUMERIC LC_TIME LC_MONETARY LANG; do
  name=${!v:-}
  case "$name" in ''|C|POSIX|C.*) ;; *) wanted+=("$name") ;; esac
done
unmade=()
for name in "${wanted[@]}"; do made "$name" || unmade+=("$name"); done
if [ ${#unmade[@]} -gt 0 ]; then
  if ! installed locales; then
    apt_get LC_ALL=C.UTF-8 LANGUAGE= update -qq
    apt_get LC_ALL=C.UTF-8 LANGUAGE= install -y -qq --no-install-recommends locales
  fi
  for name in "${unmade[@]}"; do
    # The line of the locale's sources that names it ("zh_CN.UTF-8 UTF-8"); a name
    # they do not have cannot be made and is left as it is.
    line=$(awk -v n="$(norm "$name")" 'BEGIN { n = tolower(n) }
           { f = tolower($1); sub(/\.utf-?8$/, ".utf8", f); if (f == n) { print; exit } }' /usr/share/i18n/SUPPORTED)
    if [ -z "$line" ]; then
      echo "install-deps: the locale $name is unknown to Debian's locales and cannot be made" >&2
      continue
    fi
    re=$(sed 's/[.[\*^$/]/\\&/g' <<<"$line")
    if grep -q "^# *$re\$" /etc/locale.gen 2>/dev/null; then
      $SUDO sed -i "s/^# *$re\$/$line/" /etc/locale.gen
    elif ! grep -qxF "$line" /etc/locale.gen 2>/dev/null; then
      echo "$line" | $SUDO tee -a /etc/locale.gen >/dev/null
    fi
  done
  $SUDO env LC_ALL=C.UTF-8 LANGUAGE= locale-gen --keep-existing >/dev/null
  if [ "$job" = tests ] && ! made zh_CN.UTF-8; then echo "install-deps: the locale zh_CN.UTF-8 could not be made" >&2; exit 1; fi
fi

missing=()
for p in "${PKGS[@]}"; do installed "$p" || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
  # A locale named here that could not be made: apt in C.UTF-8 rather than warnings.
  aptenv=()
  for name in "${wanted[@]}"; do made "$name" || aptenv=(LC_ALL=C.UTF-8 LANGUAGE=); done
  apt_get "${aptenv[@]}" update -qq
  apt_get "${aptenv[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi
