#!/bin/sh
# The launchers of the entries that need a namespace of their own
# (tests/in-own-network.sh, tests/on-small-fs.sh) on a machine that refuses it, as a
# chroot or a container does: stand-ins for `unshare` and `mount` on the PATH answer
# as the kernel's refusal makes them answer.  Each launcher then says SKIPPED with
# the refusal as its reason (the line the entries' SKIP_REGULAR_EXPRESSION reads) and
# never starts the program; a launcher that fails instead, or starts the program,
# fails this check.  `id` answers 0 where root is the case (the small file system is
# root's only).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# The program the launchers would start: it must not be.
printf '#!/bin/sh\necho "the program ran"\nexit 0\n' > "$work/program"
chmod +x "$work/program"

# $1: the case; $2: the stand-ins' folder; $3: root or user; $4: the launcher; $5: the
# words of the refusal that the reason must carry.
check() {
  name=$1; bin=$2; who=$3; launcher=$4; words=$5
  if [ "$who" = root ]; then printf '#!/bin/sh\necho 0\n' > "$bin/id"; else printf '#!/bin/sh\necho 1000\n' > "$bin/id"; fi
  chmod +x "$bin/id"
  rc=0
  out=$(PATH="$bin:$PATH" sh "$here/$launcher" "$work/program" 2>&1) || rc=$?
  if echo "$out" | grep -q "the program ran"; then
    echo "FAIL: $name: the program was started: $out"; failures=$((failures + 1)); return
  fi
  if ! echo "$out" | grep -q "^SKIPPED (the machine refuses it): .*$words"; then
    echo "FAIL: $name: no SKIPPED line with the refusal (exit $rc): $out"; failures=$((failures + 1)); return
  fi
  echo "ok: $name: $out"
}

# unshare refused outright (no user namespace for this user, no capability for root).
refused="$work/refused"
mkdir "$refused"
printf '#!/bin/sh\necho "unshare: unshare failed: Operation not permitted" >&2\nexit 1\n' > "$refused/unshare"
chmod +x "$refused/unshare"
check "network, a user" "$refused" user in-own-network.sh "Operation not permitted"
check "network, root" "$refused" root in-own-network.sh "Operation not permitted"
check "small file system, root" "$refused" root on-small-fs.sh "Operation not permitted"

# The namespace made, the mount in it refused (a chroot without /etc/resolv.conf, a
# container without the right to mount): unshare runs its command as it is, mount
# refuses.
nomount="$work/nomount"
mkdir "$nomount"
printf '#!/bin/sh\nwhile [ $# -gt 0 ]; do case "$1" in --*) shift ;; *) break ;; esac; done\n[ "$1" = private ] && shift\nexec "$@"\n' > "$nomount/unshare"
printf '#!/bin/sh\necho "mount: /etc/resolv.conf: permission denied." >&2\nexit 32\n' > "$nomount/mount"
printf '#!/bin/sh\nexit 0\n' > "$nomount/umount"
chmod +x "$nomount/unshare" "$nomount/mount" "$nomount/umount"
check "network, resolv.conf not mounted" "$nomount" user in-own-network.sh "permission denied"
check "small file system not mounted" "$nomount" root on-small-fs.sh "permission denied"

[ "$failures" = 0 ]
