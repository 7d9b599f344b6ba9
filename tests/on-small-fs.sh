#!/bin/sh
# Runs a test program on a small file system of its own, so that its full-disk cases
# meet a disk the kernel refuses to fill (testsupport::SmallDisk fills it): a memory
# file system of 64 MB mounted as the tests' temporary folder, in a mount namespace
# that ends with the program.  Root only (mounting needs it); another user runs the
# program as it is, on the tests' layer under SQLite's files.  A root whose machine
# refuses the namespace or the mount (a container without the right to mount) skips
# the program with the refusal as its reason, in the line ctest's
# SKIP_REGULAR_EXPRESSION for it reads (a program's own exit code could be any
# number).  The user's runtime folder stays on another file system, as on a real
# machine; the instance lock is in the program folder, on the small one.
set -eu
if [ "$(id -u)" != 0 ]; then exec "$@"; fi
if ! why=$(unshare --mount --propagation private true 2>&1); then
  echo "SKIPPED (the machine refuses it): a mount namespace of its own: ${why:-unshare failed}"
  exit 77
fi
exec unshare --mount --propagation private sh -c '
  d=$(mktemp -d)
  r=$(mktemp -d)
  if ! why=$(mount -t tmpfs -o size=64m,mode=0700 tvrn-small "$d" 2>&1); then
    echo "SKIPPED (the machine refuses it): a small file system mounted at $d: ${why:-mount failed}"; rmdir "$d" "$r"; exit 77
  fi
  rc=0
  XDG_RUNTIME_DIR="$r" TMPDIR="$d" TVRN_TEST_SMALL_FS="$d" "$@" || rc=$?
  umount "$d"; rm -rf "$r"; rmdir "$d"; exit $rc' sh "$@"
