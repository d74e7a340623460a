#!/usr/bin/env bash
# Faults under load, on 127.0.0.1 only and bounded: a newsproof-server on a throw-away PostgreSQL
# cluster takes steady reports (fault_load.py) and two headless games' reports while the server is
# killed with SIGKILL and started again, and PostgreSQL is restarted. One game is killed with
# SIGKILL while its reports wait in its outbox, then started again. Afterwards no accepted report
# is missing, none is counted twice, the outboxes are empty, and the game that played through it
# all finished its runs.
#   faults.sh SERVER_BINARY NEWSPROOF_BINARY SETTINGS_JSON WORK_DIR
set -u
server=$1 game=$2 settings=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*"; exit 1; }
source "$here/pg_cluster.sh"
rm -rf "$work" && mkdir -p "$work" && cd "$work" || fail "no work folder"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen

pids=()
cleanup() {
  for p in "${pids[@]}" ${server_pid:-}; do kill -9 "$p" 2>/dev/null; done
  pg_cluster_stop
}
trap cleanup EXIT
pg_cluster_start "$work/pg" || fail "PostgreSQL did not start"
port=$(pg_free_port)
url=http://127.0.0.1:$port
sql() { psql "$PG_URI" -qAtc "$1"; }
id_of() { python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["gameService"][sys.argv[2]][sys.argv[3]])' "$settings" "$@"; }
board=$(id_of ids leaderboard_world_ranking)
avenger=$(id_of ids achievement_the_avenger)
avenger_total=$(id_of achievementSteps achievement_the_avenger)

start_server() {
  "$server" --port "$port" --db "$PG_URI" --settings "$settings" --account-rate 0 --address-rate 0 \
    >>server.out 2>>server.err &
  server_pid=$!
  for _ in $(seq 100); do curl -sf --max-time 1 "$url/v1/health" >/dev/null && return 0; sleep 0.05; done
  fail "the server did not answer ($(tail -3 server.err))"
}
outbox_rows() { sqlite3 "$1/game_service_outbox.sqlite" "SELECT COUNT(*) FROM reports" 2>/dev/null || echo 0; }

start_server
python3 "$here/fault_load.py" "$url" 10 4 "$board" "$avenger" $((avenger_total - 1)) load.json >load.out 2>&1 &
load_pid=$!
pids+=("$load_pid")
# One game plays whole runs at the usual pace through every fault; the other as fast as it can.
USER=Steady "$game" --headless --autoplay 0 --runs 4 --server "$url" --prefs steady >steady.out 2>&1 &
steady_pid=$!
USER=Queue "$game" --headless --fast --autoplay 0.5 --runs 100000 --server "$url" --prefs queue >queue.out 2>&1 &
queue_pid=$!
pids+=("$steady_pid" "$queue_pid")

sleep 2
kill -9 "$server_pid" && wait "$server_pid" 2>/dev/null
echo "server killed"
# A busy machine plays slower: up to half a minute for the fast game to queue a few reports.
for _ in $(seq 300); do [ "$(outbox_rows queue)" -ge 3 ] && break; sleep 0.1; done
kill -9 "$queue_pid" && wait "$queue_pid" 2>/dev/null
sqlite3 queue/game_service_outbox.sqlite "SELECT report_id || ' ' || kind FROM reports" >queued.txt
echo "the fast game killed with $(wc -l <queued.txt) reports waiting in its outbox"
[ -s queued.txt ] || fail "the fast game had no reports waiting when it was killed"
sleep 0.5
start_server
echo "server started again"
sleep 3
pg_cluster_restart || fail "PostgreSQL did not restart"
echo "PostgreSQL restarted"
wait "$load_pid" || fail "the load ended badly: $(cat load.out)"
cat load.out
wait "$steady_pid" || fail "the steady game exited $? ($(tail -3 steady.out))"
grep -q "Autoplay summary: 4 runs" steady/game.log || fail "the steady game did not finish its runs"

# Both games start again and send what waited.
# Generous waits: a busy machine signs in and sends more slowly, and the outboxes are judged after.
printf 'wait 3\nwait-log Play login: True\nwait 6\nquit\n' >drain.txt
for who in Queue Steady; do
  folder=$(echo "$who" | tr A-Z a-z)
  USER=$who "$game" --headless --server "$url" --prefs "$folder" --script drain.txt >"drain-$folder.out" 2>&1 ||
    fail "$who's second start exited $? ($(tail -3 "drain-$folder.out"))"
  [ "$(outbox_rows "$folder")" = 0 ] || fail "$who's outbox still holds $(outbox_rows "$folder") reports"
done

# Every report the load had accepted is stored once, and only those; steps add up exactly.
python3 - "$PG_URI" load.json <<'PY' || fail "the load's reports do not match the database"
import json, subprocess, sys
uri, results = sys.argv[1], json.load(open(sys.argv[2]))
def sql(q, *args):
    out = subprocess.run(["psql", uri, "-qAt", "-c", q] + [a for a in args], capture_output=True, text=True, check=True)
    return out.stdout.split()
bad = 0
for r in results:
    if r["lost"] or r["refused"]:
        print("unanswered or refused:", r["lost"][:3], r["refused"][:3]); bad += 1
    acc = r["account"]
    stored = sql("SELECT report_id FROM score_reports WHERE account_id = '%s' ORDER BY 1" % acc.replace("'", ""))
    if stored != sorted(r["scores"]):
        print("account %s: %d accepted scores, %d stored" % (acc, len(r["scores"]), len(stored))); bad += 1
    steps = sql("SELECT COALESCE(SUM(steps), 0) FROM achievements WHERE account_id = '%s'" % acc.replace("'", ""))
    if int(steps[0]) != r["steps"]:
        print("account %s: %d accepted steps, %s stored" % (acc, r["steps"], steps[0])); bad += 1
sys.exit(1 if bad else 0)
PY
# The reports the killed game had waiting are each on the server once.
while read -r id kind; do
  case "$kind" in
    0) table=score_reports ;;
    1) table=achievement_reports ;;
    *) continue ;;
  esac
  [ "$(sql "SELECT COUNT(*) FROM $table WHERE report_id = '$id'")" = 1 ] || fail "report $id of the killed game is not stored once"
done <queued.txt
steady=$(sql "SELECT COUNT(*) FROM score_reports r JOIN accounts a USING (account_id) WHERE a.name = 'Steady'")
[ "$steady" = 4 ] || fail "the steady game's 4 runs should be 4 reports, found $steady"
grep -q "Bearer\|deviceSecret" server.out server.err steady/game.log queue/game.log && fail "a secret reached a log"
echo "faults: all checks passed"
