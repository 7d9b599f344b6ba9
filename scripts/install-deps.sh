#!/usr/bin/env bash
# Installs the Debian packages TVRN needs to build, run and test.  The list is all a
# fresh Debian 12 machine needs: scripts/check-deps (the test build.deps) fails when a
# header, library, pkg-config module or program of the build or tests comes from a
# package outside it.  (libxlsxwriter's pkg-config file links -lz, but its -dev
# package does not bring zlib's.)
set -euo pipefail
PKGS=(cmake ninja-build g++ clang lld pkg-config ccache
      qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql qt6-serialport-dev libsqlite3-dev
      libsodium-dev libxlsxwriter-dev zlib1g-dev libbenchmark-dev libpq-dev
      postgresql-15 postgresql-contrib locales
      qt6-translations-l10n poppler-utils
      xvfb xauth xdotool openssl fonts-noto-cjk unicode-data bzip2 unzip python3 lintian)
# --list prints the list, for the check that every build and test input comes from it.
if [ "${1:-}" = "--list" ]; then printf '%s\n' "${PKGS[@]}"; exit 0; fi
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The tests run in our users' locale, zh_CN.UTF-8 (tests/CMakeLists.txt), which a fresh
# Debian 12 does not have: it is made from the sources of the package locales, through
# /etc/locale.gen, so that a later locale-gen (an upgrade of locales) keeps it.
# C.UTF-8 comes with the C library (libc-bin).
has_zh_locale() { grep -qix 'zh_CN\.utf-\?8' <<<"$(locale -a 2>/dev/null)"; }
if ! has_zh_locale; then
  if grep -q '^# *zh_CN\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    $SUDO sed -i 's/^# *\(zh_CN\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  elif ! grep -q '^zh_CN\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'zh_CN.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen --keep-existing >/dev/null
  has_zh_locale || { echo "install-deps: the locale zh_CN.UTF-8 could not be made" >&2; exit 1; }
fi
