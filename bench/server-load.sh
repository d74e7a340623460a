#!/usr/bin/env bash
# Score reports per second with their median and 99th-percentile latency, on loopback only and for
# a bounded time: newsproof-server on SQLite, then on a throw-away PostgreSQL cluster. Not run by CI.
#   bash bench/server-load.sh [SECONDS]     (default 5 per run)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
server=build/release/server/newsproof-server
work=build/server-load
rm -rf "$work" && mkdir -p "$work"
board=$(python3 -c 'import json; print(json.load(open("content/settings.json"))["gameService"]["ids"]["leaderboard_world_ranking"])')

run() {  # DB LABEL
  "$server" --db "$1" --account-rate 0 --address-rate 0 --threads 8 --connections 8 >"$work/out" 2>"$work/err" &
  local pid=$!
  for _ in $(seq 100); do grep -q listening "$work/out" && break; sleep 0.05; done
  local url
  url=$(grep -o 'http://[^ ]*' "$work/out")
  local secret token
  secret=$(head -c 32 /dev/urandom | od -An -tx1 | tr -d ' \n')
  token=$(curl -s -H 'Content-Type: application/json' -d "{\"deviceSecret\":\"$secret\"}" "$url/v1/sessions/device" |
          python3 -c 'import json, sys; print(json.load(sys.stdin)["accessToken"])')
  NEWSPROOF_TOKEN=$token NEWSPROOF_BOARD=$board wrk -t 2 -c 8 -d "${seconds}s" --latency -s bench/server-load.lua "$url" >"$work/wrk.txt"
  kill "$pid"; wait "$pid" 2>/dev/null || true
  local rps p50 p99
  rps=$(awk '/Requests\/sec/ {print $2}' "$work/wrk.txt")
  p50=$(awk '$1 == "50%" {print $2}' "$work/wrk.txt")
  p99=$(awk '$1 == "99%" {print $2}' "$work/wrk.txt")
  printf '%-28s %10s reports/s   median %8s   99th %8s\n' "$2" "$rps" "$p50" "$p99"
  grep -q "Non-2xx" "$work/wrk.txt" && grep "Non-2xx" "$work/wrk.txt" || true
}

run "sqlite:$PWD/$work/server.sqlite" "SQLite, one copy"
source tests/server/pg_cluster.sh
pg_cluster_start "$PWD/$work/pg"
trap pg_cluster_stop EXIT
run "$PG_URI" "PostgreSQL, one copy"
