#!/bin/sh
# Runs a test program on a small file system of its own, so that its full-disk cases
# meet a disk the kernel refuses to fill (testsupport::SmallDisk fills it): a memory
# file system of 64 MB mounted as the tests' temporary folder, in a mount namespace
# that ends with the program.  Root only (mounting needs it); another user runs the
# program as it is, on the tests' layer under SQLite's files.  A root whose machine
# refuses the mount fails here rather than skipping.  The user's runtime folder (the
# instance lock) stays on another file system, as on a real machine.
set -eu
if [ "$(id -u)" != 0 ]; then exec "$@"; fi
exec unshare --mount --propagation private sh -c '
  d=$(mktemp -d)
  r=$(mktemp -d)
  if ! mount -t tmpfs -o size=64m,mode=0700 tvrn-small "$d"; then
    echo "FAIL!  : no small file system could be mounted at $d"; rmdir "$d" "$r"; exit 1
  fi
  rc=0
  XDG_RUNTIME_DIR="$r" TMPDIR="$d" TVRN_TEST_SMALL_FS="$d" "$@" || rc=$?
  umount "$d"; rm -rf "$r"; rmdir "$d"; exit $rc' sh "$@"
