#!/usr/bin/env bash
# Starts newsproof-server in one command: installs what is missing, builds it, and serves on SQLite
# at a loopback address it prints (build/server/server.sqlite). With --postgres it also makes and
# starts a PostgreSQL 15 cluster in build/server/pg (as the postgres user when run as root) and
# serves from that; the cluster stops when the server does. Other arguments go to the server.
#   bash scripts/server.sh [--postgres] [--port N] [...]
set -euo pipefail
cd "$(dirname "$0")/.."
postgres=0 args=()
for a in "$@"; do
  if [ "$a" = --postgres ]; then postgres=1; else args+=("$a"); fi
done

bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release --target newsproof-server -j "$(nproc)" >/dev/null
mkdir -p build/server

if [ "$postgres" -eq 1 ]; then
  source tests/server/pg_cluster.sh
  pg_cluster_start build/server/pg
  trap pg_cluster_stop EXIT
  echo "PostgreSQL 15 on 127.0.0.1:$PG_PORT (data in build/server/pg)"
  db=$PG_URI
else
  db="sqlite:$PWD/build/server/server.sqlite"
fi
# Not exec: the trap stops the cluster when the server ends.
build/release/server/newsproof-server --db "$db" "${args[@]}"
