#!/usr/bin/env bash
# Two players on one game server: two headless games with their own data folders (two accounts)
# play a run each against a newsproof-server on 127.0.0.1, then each opens the leaderboard screen
# and finds the other there by name and rank. Screenshots stay in the work folder.
#   two_players.sh NEWSPROOF_BINARY SERVER_BINARY SETTINGS_JSON WORK_DIR
set -u
game=$1 server=$2 settings=$3 work=$4
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$work" && mkdir -p "$work" && cd "$work" || fail "no work folder"

"$server" --db "sqlite:$work/server.sqlite" --settings "$settings" >server.out 2>server.err &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null' EXIT
for _ in $(seq 100); do grep -q listening server.out && break; sleep 0.05; done
url=$(grep -o 'http://127.0.0.1:[0-9]*' server.out) || fail "the server did not start: $(cat server.err)"

# A run to game over posts its score; the wins before the losses differ, so the scores do too.
run_script() {
  local wins=$1
  echo "wait 1"
  echo "wait-log Play login: True"
  for _ in $(seq "$wins"); do printf 'key up\nwait 3\n'; done
  printf 'key down\nwait 3\nkey down\nwait 3\nkey down\nwait 5\n'
  echo "expect-log Game over!"
  echo "wait-log Post score to Google Play: True"
  # Back in the menu an advert may play; after this first run the feedback prompt asks once.
  printf 'wait 5.5\ntap "Close"\nwait 0.5\nquit\n'
}
board_script() {
  printf 'wait 1\nwait-log Play login: True\ntap "Leaderboard"\nwait 1\n'
  echo "wait-log Leaderboard shown: 2 at the top and 2 around the player from the game server"
  printf 'screenshot %s\nquit\n' "$1"
}
play() {  # NAME SCRIPT [OPTION...]
  local name=$1 script=$2
  shift 2
  USER=$name "$game" --headless --seed 3 --server "$url" --prefs "$work/$name" --script "$script" "$@" >"$name.out" 2>&1 ||
    fail "$name's game exited $? ($(tail -5 "$name.out"))"
}
run_script 1 >ada_run.txt
run_script 2 >bob_run.txt
board_script ada_board.png >ada_board.txt
board_script bob_board.png >bob_board.txt
play Ada ada_run.txt --play
play Bob bob_run.txt --play
play Bob bob_board.txt
play Ada ada_board.txt

# The server's own board: two accounts, ranked by score, each with its name.
db() { sqlite3 "$work/server.sqlite" "$1"; }
[ "$(db "SELECT COUNT(*) FROM accounts")" = 2 ] || fail "expected two accounts on the server"
board=$(db "SELECT a.name || ':' || b.score FROM best_scores b JOIN accounts a USING (account_id) ORDER BY b.minus_score, b.reached_ms")
echo "server board: $(echo "$board" | tr '\n' ' ')"
[ "$(echo "$board" | cut -d: -f1 | tr '\n' ' ')" = "Bob Ada " ] || fail "Bob's two wins should rank above Ada's one: $board"
[ "$(db "SELECT COUNT(*) FROM score_reports")" = 2 ] || fail "each run should be one report"
for f in ada_board.png bob_board.png; do [ -s "$f" ] || fail "missing screenshot $f"; done
grep -q "deviceSecret\|Bearer" Ada/game.log Bob/game.log server.out server.err && fail "a secret reached a log"
echo "two_players: all checks passed"
