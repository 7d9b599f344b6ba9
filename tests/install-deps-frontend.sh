#!/usr/bin/env bash
# scripts/install-deps.sh on a machine that lacks packages, run by a sudo user and by
# root: every apt-get it runs gets debconf's noninteractive frontend, also through a
# sudo that resets the environment as Debian's does (env_reset), so that debconf never
# tries a dialog on the terminal and warns of it for every package.  apt-get, sudo,
# dpkg-query, locale and id are stand-ins on PATH: nothing is installed.  Each job
# installs its own list: the program's (scripts/run.sh) no database server, the tests'
# (scripts/test.sh, .ci/run) the server the suite starts.
#   install-deps-frontend.sh SOURCE_DIR
set -euo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin=$work/bin
mkdir "$bin"
log=$work/apt-get.log
cat >"$bin/sudo" <<EOF
#!/bin/sh
exec env -i PATH="$bin:/usr/sbin:/usr/bin:/sbin:/bin" "\$@"
EOF
cat >"$bin/apt-get" <<EOF
#!/bin/sh
echo "DEBIAN_FRONTEND=\${DEBIAN_FRONTEND:-(none)} apt-get \$*" >>"$log"
EOF
cat >"$bin/dpkg-query" <<'EOF'
#!/bin/sh
exit 1
EOF
cat >"$bin/locale" <<'EOF'
#!/bin/sh
printf 'C\nC.utf8\nPOSIX\nzh_CN.utf8\n'
EOF
cat >"$bin/id" <<'EOF'
#!/bin/sh
echo "$STANDIN_UID"
EOF
chmod +x "$bin"/*
failed=0
for who in "a sudo user:1000" "root:0"; do
  : >"$log"
  if ! env -u LC_ALL -u LANGUAGE -u DEBIAN_FRONTEND LANG=C.UTF-8 PATH="$bin:$PATH" STANDIN_UID="${who#*:}" \
      bash "$src/scripts/install-deps.sh" >"$work/out" 2>&1; then
    echo "${who%:*}: install-deps.sh failed:"; cat "$work/out"; failed=1; continue
  fi
  if [ "$(grep -c ' apt-get install ' "$log")" -eq 0 ]; then
    echo "${who%:*}: no apt-get install was run"; cat "$log"; failed=1; continue
  fi
  if grep -v '^DEBIAN_FRONTEND=noninteractive ' "$log"; then
    echo "${who%:*}: the apt-get runs above reach debconf without its noninteractive frontend"; failed=1
  fi
done
for job in program tests; do
  : >"$log"
  if ! env -u LC_ALL -u LANGUAGE -u DEBIAN_FRONTEND LANG=C.UTF-8 PATH="$bin:$PATH" STANDIN_UID=1000 \
      bash "$src/scripts/install-deps.sh" "$job" >"$work/out" 2>&1; then
    echo "$job: install-deps.sh failed:"; cat "$work/out"; failed=1; continue
  fi
  installs=$(grep ' apt-get install ' "$log" | tr ' ' '\n')
  grep -qx qt6-base-dev <<<"$installs" || { echo "$job: Qt is not installed:"; cat "$log"; failed=1; }
  if [ "$job" = program ] && grep -qx 'postgresql-15' <<<"$installs"; then
    echo "program: the database server is installed for the program alone:"; cat "$log"; failed=1
  fi
  if [ "$job" = tests ] && ! grep -qx 'postgresql-15' <<<"$installs"; then
    echo "tests: the database server the tests start is not installed:"; cat "$log"; failed=1
  fi
done
exit $failed
