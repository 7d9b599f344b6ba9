#!/usr/bin/env bash
# Installs the Debian packages TVRN needs to build, run and test.
set -euo pipefail
PKGS=(cmake ninja-build g++ clang lld pkg-config ccache
      qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql libqt6serialport6-dev
      libsodium-dev libxlsxwriter-dev libbenchmark-dev libpq-dev
      postgresql-15 postgresql-contrib
      qt6-translations-l10n poppler-utils
      xvfb xauth fonts-noto-cjk unicode-data bzip2 unzip)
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
