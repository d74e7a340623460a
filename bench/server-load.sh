#!/usr/bin/env bash
# The shared game server under load, on loopback only and for a bounded time (not run by CI):
# score reports per second with their median and 99th-percentile latency, with one, two and four
# server copies on SQLite (one file) and on a throw-away PostgreSQL cluster, wrk against each copy;
# then "around me" with 1,000,000 stored scores on each (median and 95th percentile).
#   bash bench/server-load.sh [SECONDS]     (default 5 per run)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
server=$PWD/build/release/server/newsproof-server
settings=$PWD/content/settings.json
work=$PWD/build/server-load
rm -rf "$work" && mkdir -p "$work"
board=$(python3 -c 'import json; print(json.load(open("content/settings.json"))["gameService"]["ids"]["leaderboard_world_ranking"])')
pids=()
stop_copies() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done; pids=(); }
source tests/server/pg_cluster.sh
trap 'stop_copies; pg_cluster_stop' EXIT

start_copies() {  # DB COUNT: fills urls
  urls=()
  for i in $(seq "$2"); do
    "$server" --db "$1" --settings "$settings" --account-rate 0 --address-rate 0 --threads 8 --connections 8 \
      >"$work/out$i" 2>"$work/err$i" &
    pids+=($!)
    for _ in $(seq 200); do grep -q listening "$work/out$i" && break; sleep 0.05; done
    urls+=("$(grep -o 'http://[^ ]*' "$work/out$i")")
  done
}
token_for() {  # URL [SCORE]: a new account's access token, with a score when given
  local secret token
  secret=$(head -c 32 /dev/urandom | od -An -tx1 | tr -d ' \n')
  token=$(curl -s -H 'Content-Type: application/json' -d "{\"deviceSecret\":\"$secret\"}" "$1/v1/sessions/device" |
          python3 -c 'import json, sys; print(json.load(sys.stdin)["accessToken"])')
  if [ -n "${2:-}" ]; then
    curl -s -o /dev/null -H "Authorization: Bearer $token" -H 'Content-Type: application/json' \
      -d "{\"reportId\":\"bench-$RANDOM$RANDOM\",\"score\":$2,\"playSeconds\":3600}" "$1/v1/leaderboards/$board/scores"
  fi
  echo "$token"
}
ms() { awk '{ v = $1; if (v ~ /us$/) v = v / 1000; else if (v ~ /ms$/) v = v + 0; else if (v ~ /s$/) v = v * 1000; printf "%.2f", v }'; }

reports() {  # DB COUNT LABEL: every copy gets its own wrk (two connections per copy and account)
  start_copies "$1" "$2"
  local i=0 jobs=()
  for url in "${urls[@]}"; do
    i=$((i + 1))
    NEWSPROOF_TOKEN=$(token_for "$url") NEWSPROOF_BOARD=$board \
      wrk -t 1 -c 8 -d "${seconds}s" --latency -s bench/server-load.lua "$url" >"$work/wrk$i.txt" &
    jobs+=($!)
  done
  wait "${jobs[@]}"
  stop_copies
  local rps=0 p50=0 p99=0 errors=0
  for f in "$work"/wrk*.txt; do
    rps=$(awk -v a="$rps" '/Requests\/sec/ {printf "%.0f", a + $2}' "$f")
    p50=$(awk '$1 == "50%" {print $2}' "$f" | ms | awk -v a="$p50" '{print ($1 > a ? $1 : a)}')
    p99=$(awk '$1 == "99%" {print $2}' "$f" | ms | awk -v a="$p99" '{print ($1 > a ? $1 : a)}')
    local bad
    bad=$(awk '/Non-2xx/ {print $NF}' "$f")
    errors=$((errors + ${bad:-0}))
  done
  rm -f "$work"/wrk*.txt
  printf '%-30s %7s reports/s   median %6s ms   99th %6s ms   (non-2xx: %s)\n' "$3" "$rps" "$p50" "$p99" "$errors"
}

# A million players whose scores crowd low, as a game's do: a few thousand distinct scores.
seed_sqlite() {
  sqlite3 "$1" <<'SQL'
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000)
INSERT INTO accounts (account_id, device_hash, name, created_ms) SELECT 'seed' || i, 'seed' || i, 'Player ' || i, 0 FROM n;
SQL
  sqlite3 "$1" "INSERT INTO best_scores (leaderboard, account_id, score, minus_score, reached_ms)
    SELECT '$board', account_id, s, -s, created_ms + rowid FROM
      (SELECT account_id, created_ms, rowid, ((abs(random()) % 3000) * (abs(random()) % 3000) / 3000) * 10 AS s
         FROM accounts WHERE account_id LIKE 'seed%');
    DELETE FROM score_counts;
    INSERT INTO score_counts SELECT leaderboard, score, COUNT(*) FROM best_scores GROUP BY 1, 2; ANALYZE;"
}
seed_postgres() {
  psql "$1" -qc "INSERT INTO accounts (account_id, device_hash, name, created_ms)
      SELECT 'seed' || g, 'seed' || g, 'Player ' || g, 0 FROM generate_series(1, 1000000) g;
    INSERT INTO best_scores (leaderboard, account_id, score, minus_score, reached_ms)
      SELECT '$board', 'seed' || g, s, -s, g FROM
        (SELECT g, (floor(3000 * random() * random()) * 10)::bigint AS s FROM generate_series(1, 1000000) g) q;
    DELETE FROM score_counts;
    INSERT INTO score_counts SELECT leaderboard, score, COUNT(*) FROM best_scores GROUP BY 1, 2; ANALYZE;"
}
around() {  # DB SEED LABEL
  start_copies "$1" 1
  "$2" "$3"
  # A player in the middle of the board.
  NEWSPROOF_TOKEN=$(token_for "${urls[0]}" 2500) NEWSPROOF_BOARD=$board \
    wrk -t 1 -c 4 -d "${seconds}s" -s bench/server-around.lua "${urls[0]}" | grep '^around' | sed "s/^/$4 /"
  curl -s -H "Authorization: Bearer $(token_for "${urls[0]}" 2500)" "${urls[0]}/v1/leaderboards/$board/rank" | sed "s/^/$4 a new player at 2500: /"
  echo
  stop_copies
}

for copies in 1 2 4; do reports "sqlite:$work/server.sqlite" "$copies" "SQLite, $copies cop$([ "$copies" = 1 ] && echo y || echo ies)"; done
pg_cluster_start "$work/pg"
for copies in 1 2 4; do reports "$PG_URI" "$copies" "PostgreSQL, $copies cop$([ "$copies" = 1 ] && echo y || echo ies)"; done

rm -f "$work/around.sqlite"
around "sqlite:$work/around.sqlite" seed_sqlite "$work/around.sqlite" "SQLite, 1,000,000 scores:"
psql "$PG_URI" -qc "CREATE DATABASE around"
around "${PG_URI%/*}/around" seed_postgres "${PG_URI%/*}/around" "PostgreSQL, 1,000,000 scores:"
