#!/usr/bin/env bash
# Headless games in a class on a newsproof-server on 127.0.0.1, bounded in count and time: a teacher
# makes a class and starts a challenge through the teacher's API; two games join by code
# (--join-class), play a run each on other seeds and draw the same rounds; one opens the class board
# and finds both; a third plays while the server is down and is killed with its report waiting, then
# starts again once the server is back: every report is counted once. A fourth starts with the server
# down, plays, and its score arrives once when the server comes up. One student leaves the class and
# no class row of theirs is left. Screenshots stay in the work folder.
#   class_games.sh NEWSPROOF_BINARY SERVER_BINARY SETTINGS_JSON WORK_DIR
set -u
game=$1 server=$2 settings=$3 work=$4
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$work" && mkdir -p "$work" && cd "$work" || fail "no work folder"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
url=http://127.0.0.1:$port
server_pid=
pids=()
cleanup() { for p in ${server_pid:-} "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done; }
trap cleanup EXIT
start_server() {
  "$server" --port "$port" --db "sqlite:$work/server.sqlite" --settings "$settings" --account-rate 0 \
    --address-rate 0 >>server.out 2>>server.err &
  server_pid=$!
  for _ in $(seq 100); do curl -sf --max-time 1 "$url/v1/health" >/dev/null && return 0; sleep 0.05; done
  fail "the server did not answer ($(tail -3 server.err))"
}
stop_server() { kill -9 "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; server_pid=; }
db() { sqlite3 "$work/server.sqlite" "$1"; }
json_field() { python3 -c 'import json, sys; print(json.load(sys.stdin)[sys.argv[1]])' "$1"; }
play() {  # NAME SCRIPT [OPTION...]
  local name=$1 script=$2
  shift 2
  USER=$name timeout 120 "$game" --headless --server "$url" --prefs "$work/$name" --script "$script" "$@" \
    >>"$name.out" 2>&1 || fail "$name's game exited $? ($(tail -5 "$name.out"))"
}
# A run to game over: one win, then three losses.
run_script() {
  printf 'wait 1\nkey up\nwait 3\nkey down\nwait 3\nkey down\nwait 3\nkey down\nwait 5\n'
  echo "expect-log Game over!"
  printf 'wait 1\n'
}

start_server
# The teacher's side, as the page sends it: its own origin, the session cookie, the CSRF token.
curl -s -c cookies -H "Origin: $url" -H 'Content-Type: application/json' \
  -d '{"user": "teacher", "password": "correct horse battery"}' "$url/teacher/api/signup" >signup.json
csrf=$(json_field csrf <signup.json) || fail "no teacher session: $(cat signup.json)"
teacher() { curl -s -b cookies -H "Origin: $url" -H "X-CSRF-Token: $csrf" -H 'Content-Type: application/json' "$@"; }
teacher -d '{"name": "7B"}' "$url/teacher/api/classes" >class.json
code=$(json_field code <class.json) || fail "no class made: $(cat class.json)"
class_id=$(json_field id <class.json)
teacher -d '{"minutes": 30}' "$url/teacher/api/classes/$class_id/challenge" >challenge.json
echo "class $code with a challenge: $(cat challenge.json)"

# Two students join by code (a first start), then play a run each on seeds of their own.
printf 'wait-log Class: joined 7B as\nquit\n' >join.txt
{ printf 'wait 0.5\nexpect-log Challenge run: drawn from the class'"'"'s seed\n'; run_script
  echo "expect-log Class: run of"; echo quit; } >challenge_run.txt
play Ada join.txt --join-class "$code"
play Bob join.txt --join-class "$(echo "$code" | tr A-Z a-z)"
play Ada challenge_run.txt --play --seed 1
play Bob challenge_run.txt --play --seed 2
rounds() { grep -o '"miniGames":\[.*\]' "$1/game.log" | grep -o '"name":"[^"]*"' | tr '\n' ' '; }
echo "Ada's rounds: $(rounds Ada)"
echo "Bob's rounds: $(rounds Bob)"
[ -n "$(rounds Ada)" ] && [ "$(rounds Ada)" = "$(rounds Bob)" ] || fail "the challenge's runs drew other rounds"
# A game that quits at once may leave its run in the outbox: the next start sends it before its
# sign-in answers.
printf 'wait-log Play login: True\nquit\n' >drain.txt
play Ada drain.txt
play Bob drain.txt
[ "$(db "SELECT COUNT(*) FROM class_runs WHERE challenge_id <> ''")" = 2 ] || fail "two challenge runs expected"

# The board, one tap from the menu's class control.
printf 'wait 2\ntap "My class"\nwait-log Class board shown: 2 rows\nwait 0.5\nscreenshot %s\nquit\n' \
  "$work/class_board.png" >board.txt
play Ada board.txt

# Cara joins, the server goes down, Cara plays and is killed with the run waiting in her outbox.
play Cara join.txt --join-class "$code"
stop_server
{ run_script; echo "expect-log Class: run of"; echo "wait 600"; } >offline_run.txt
USER=Cara "$game" --headless --server "$url" --prefs "$work/Cara" --script offline_run.txt --play >>Cara.out 2>&1 &
cara=$!
pids+=("$cara")
for _ in $(seq 600); do grep -q "Class: run of" Cara/game.log 2>/dev/null && break; sleep 0.1; done
sleep 1
{ kill -9 "$cara"; wait "$cara"; } 2>/dev/null
waiting=$(sqlite3 Cara/game_service_outbox.sqlite "SELECT COUNT(*) FROM reports WHERE leaderboard = '/v1/classes/mine/runs'")
[ "$waiting" = 1 ] || fail "Cara's class run should wait in her outbox, found $waiting"
start_server
play Cara drain.txt
play Cara drain.txt
# Cara joined last.
cara_runs=$(db "SELECT COUNT(*) FROM class_runs WHERE account_id = \
  (SELECT account_id FROM class_members ORDER BY joined_ms DESC LIMIT 1)")
[ "$cara_runs" = 1 ] || fail "Cara's run should be counted once, found $cara_runs"
[ "$(sqlite3 Cara/game_service_outbox.sqlite 'SELECT COUNT(*) FROM reports')" = 0 ] || fail "Cara's outbox is not empty"

# Dan starts while the server is down, plays a run; the server comes up; his score arrives once.
# Not headless: this game keeps the clock's pace, so its last wait spans the client's next retry.
stop_server
{ run_script; echo "wait-log Post score to Google Play: False"; echo "wait 90"; echo quit; } >late.txt
USER=Dan "$game" --server "$url" --prefs "$work/Dan" --script late.txt --play >>Dan.out 2>&1 &
dan=$!
pids+=("$dan")
for _ in $(seq 600); do grep -q "Post score to Google Play: False" Dan/game.log 2>/dev/null && break; sleep 0.1; done
grep -q "Play login: False" Dan/game.log || fail "Dan's sign-in should have failed with the server down"
start_server
dan_scores() { db "SELECT COUNT(*) FROM score_reports r JOIN accounts a USING (account_id) WHERE a.name = 'Dan'" 2>/dev/null; }
# The client tries again every few seconds; a minute is far past that on a busy machine.
for _ in $(seq 600); do [ "$(dan_scores)" = 1 ] && break; sleep 0.1; done
kill -TERM "$dan" 2>/dev/null
wait "$dan"
[ "$(dan_scores)" = 1 ] || fail "Dan's score made after a failed sign-in should arrive once, found $(dan_scores)"
play Dan drain.txt
[ "$(dan_scores)" = 1 ] || fail "Dan's score was counted again: $(dan_scores)"

# Bob leaves: two taps, and no class row of his is left on the server.
members_before=$(db "SELECT COUNT(*) FROM class_members")
printf 'wait 2\ntap "My class"\nwait 1\ntap "Leave the class"\nwait 0.5\ntap "Sure? Tap again"\n' >leave.txt
printf 'wait-log Class: left\nquit\n' >>leave.txt
play Bob leave.txt
[ "$(db "SELECT COUNT(*) FROM class_members")" = $((members_before - 1)) ] || fail "Bob is still a member"
runs_left=$(db "SELECT COUNT(*) FROM class_runs WHERE account_id NOT IN (SELECT account_id FROM class_members)")
[ "$runs_left" = 0 ] || fail "$runs_left class runs of a student who left remain"
[ -s class_board.png ] || fail "missing screenshot class_board.png"
grep -q "deviceSecret\|Bearer" ./*/game.log server.out server.err && fail "a secret reached a log"
echo "class_games: all checks passed"
