#!/bin/sh
# Runs a test program in a network and mount namespace of its own, which end with it:
# nothing but its own loopback (down until the test brings it up), and an
# /etc/resolv.conf that names the name server on 127.0.0.1 (the test holds its port,
# and answers or not) and lets the system's resolver wait long for it.
# TVRN_TEST_OWN_NETWORK tells the program it runs so.  Root makes the namespaces
# itself; another user first gets a user namespace of its own to make them in.  A
# machine that refuses them (a chroot, a container, a kernel that keeps user
# namespaces from unprivileged users) skips the program with the refusal as its
# reason, in the line ctest's SKIP_REGULAR_EXPRESSION for it reads (a program's own
# exit code could be any number).
set -eu
if [ "$(id -u)" = 0 ]; then own=""; else own="--user --map-root-user"; fi
if ! why=$(unshare $own --net --mount --propagation private true 2>&1); then
  echo "SKIPPED (the machine refuses it): a network and mount namespace of its own: ${why:-unshare failed}"
  exit 77
fi
exec unshare $own --net --mount --propagation private sh -c '
  r=$(mktemp)
  printf "nameserver 127.0.0.1\noptions timeout:30 attempts:5\n" > "$r"
  if ! why=$(mount --bind "$r" /etc/resolv.conf 2>&1); then
    echo "SKIPPED (the machine refuses it): a resolv.conf of its own mounted: ${why:-mount failed}"; rm -f "$r"; exit 77
  fi
  rc=0
  TVRN_TEST_OWN_NETWORK=1 "$@" || rc=$?
  umount /etc/resolv.conf; rm -f "$r"; exit $rc' sh "$@"
