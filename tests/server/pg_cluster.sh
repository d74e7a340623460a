# Sourced: pg_cluster_start DIR makes and starts a PostgreSQL 15 cluster in DIR (trust on
# loopback only, for tests and local runs), sets PG_URI, PG_PORT and PG_DIR; pg_cluster_stop stops it.
# As root every PostgreSQL command runs as the postgres user, in a folder that user owns.
PG_BIN=${PG_BIN:-/usr/lib/postgresql/15/bin}

pg_as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

pg_free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
}

pg_cluster_start() {
  mkdir -p "$1"
  PG_DIR=$(cd "$1" && pwd)
  [ -x "$PG_BIN/initdb" ] || { echo "PostgreSQL 15 is not installed ($PG_BIN/initdb): bash scripts/install-deps.sh" >&2; return 1; }
  if [ -f "$PG_DIR/data/postmaster.pid" ]; then pg_as_owner "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -m immediate stop >/dev/null 2>&1 || true; fi
  rm -rf "$PG_DIR"
  mkdir -p "$PG_DIR/data" "$PG_DIR/sock" "$PG_DIR/log"
  # The postgres user must be able to reach the folder through every parent.
  if [ "$(id -u)" -eq 0 ]; then
    chown -R postgres:postgres "$PG_DIR"
    local d=$PG_DIR
    while [ "$d" != / ]; do d=$(dirname "$d"); chmod o+x "$d" 2>/dev/null || true; done
  fi
  pg_as_owner "$PG_BIN/initdb" -D "$PG_DIR/data" -A trust -U postgres >"$PG_DIR/log/initdb.log" 2>&1 \
    || { cat "$PG_DIR/log/initdb.log" >&2; return 1; }
  PG_PORT=$(pg_free_port)
  pg_as_owner "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -l "$PG_DIR/log/pg.log" -w \
    -o "-p $PG_PORT -k $PG_DIR/sock -c listen_addresses=127.0.0.1 -c fsync=${PG_FSYNC:-on}" start >/dev/null \
    || { cat "$PG_DIR/log/pg.log" >&2; return 1; }
  PG_URI="postgresql://postgres@127.0.0.1:$PG_PORT/postgres"
  export PG_URI PG_PORT PG_DIR
}

pg_cluster_restart() {
  pg_as_owner "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -l "$PG_DIR/log/pg.log" -w -m fast restart >/dev/null
}

pg_cluster_stop() {
  [ -n "${PG_DIR:-}" ] && [ -f "$PG_DIR/data/postmaster.pid" ] || return 0
  pg_as_owner "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -m fast stop >/dev/null 2>&1 || true
}
