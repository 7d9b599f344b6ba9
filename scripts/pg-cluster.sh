#!/usr/bin/env bash
# Starts or stops a private PostgreSQL 15 cluster on a loopback port for the tests.
#   pg-cluster.sh start DIR   -> prints the TVRN_TEST_PG value
#   pg-cluster.sh stop DIR
set -euo pipefail
cmd=$1; dir=$2
# The server's programs: where the pg_config first on PATH says they are, else
# PostgreSQL 15's folder.
BIN=$(pg_config --bindir 2>/dev/null || true)
if [ -z "$BIN" ] || [ ! -x "$BIN/initdb" ] || [ ! -x "$BIN/postgres" ]; then BIN=/usr/lib/postgresql/15/bin; fi
as_pg() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
case "$cmd" in
start)
  mkdir -p "$dir"
  if [ "$(id -u)" -eq 0 ]; then chown postgres "$dir"; fi
  as_pg "$BIN/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1
  # Passwords are checked for every role but the superuser.  The method is md5, which
  # also takes passwords stored the SCRAM way: a test main database costs several
  # logins, and the SCRAM exchange is one round trip and some thousand hash rounds
  # more on both ends, for nothing a test on the loopback needs.
  cat >"$dir/data/pg_hba.conf" <<HBA
host all postgres 127.0.0.1/32 trust
hostssl all tvrn_tls 127.0.0.1/32 md5
hostnossl all tvrn_tls 127.0.0.1/32 reject
host all all 127.0.0.1/32 md5
local all postgres trust
local all all md5
HBA
  # A certificate of its own, so that the server offers TLS: the role tvrn_tls above
  # may log in only through it, as on a shop's server that asks for TLS.  The tests
  # of every other role connect without it (PGSSLMODE=disable in their environment).
  openssl req -x509 -newkey rsa:2048 -nodes -days 30 -subj "/CN=127.0.0.1" \
    -keyout "$dir/data/server.key" -out "$dir/data/server.crt" >"$dir/openssl.log" 2>&1
  chmod 600 "$dir/data/server.key"
  if [ "$(id -u)" -eq 0 ]; then chown postgres "$dir/data/server.key" "$dir/data/server.crt"; fi
  # A free port is only free until someone binds it: clusters started at the same
  # moment (CI, several worktrees) may pick the same one.  The server's own bind is
  # the only sure test, so a start that fails is retried on another port.  Ports
  # stay below the kernel's ephemeral range, where outgoing connections and the
  # tests' "nothing listens here" ports live.
  # The server speaks our users' language (a shop's server made under a zh_CN locale
  # does): no test may depend on an English word of it.  The connection tests start
  # servers of their own in both languages (tests/common/privatecluster).  Without the
  # locale (scripts/install-deps.sh makes it) the server could not start, so it then
  # speaks English.
  messages=C
  if locale -a 2>/dev/null | grep -qix 'zh_CN\.utf-\?8'; then messages=zh_CN.UTF-8; fi
  started=""
  for attempt in $(seq 1 20); do
    port=$(( 20000 + (RANDOM * 7 + $$ + attempt * 131) % 12000 ))
    if (exec 3<>/dev/tcp/127.0.0.1/$port) 2>/dev/null; then continue; fi
    if as_pg "$BIN/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 120 \
      -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c ssl=on -c lc_messages=$messages -c max_connections=200 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c shared_preload_libraries=pg_stat_statements -c pg_stat_statements.track_utility=on -c pg_stat_statements.max=100000" \
      start >/dev/null 2>&1; then
      started=1
      break
    fi
    # A server that came up too late for the wait, or half up, holds the data folder.
    as_pg "$BIN/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  done
  if [ -z "$started" ]; then
    echo "pg-cluster.sh: the PostgreSQL server did not start; see $dir/server.log" >&2
    exit 1
  fi
  "$BIN/psql" -h 127.0.0.1 -p "$port" -U postgres -d template1 -qc "CREATE EXTENSION IF NOT EXISTS citext" >/dev/null
  # The statements each database receives, counted by the server (the tests of the
  # saves' statement counts read them from the cluster's own database).
  "$BIN/psql" -h 127.0.0.1 -p "$port" -U postgres -d postgres -qc "CREATE EXTENSION IF NOT EXISTS pg_stat_statements" >/dev/null
  echo "$port" >"$dir/port"
  echo "host=127.0.0.1 port=$port user=postgres"
  ;;
stop)
  if [ -d "$dir/data" ]; then as_pg "$BIN/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true; fi
  rm -rf "$dir"
  ;;
esac
