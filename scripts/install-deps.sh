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
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
