#!/usr/bin/env bash
# A run started with --play and lost three times with the "down" key: three failures, game over,
# one run record as a JSON line that parses, and one finished run in the store.
# Usage: run_gameover.sh NEWSPROOF_BINARY E2E_FOLDER
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cat >"$work/run.txt" <<'SCRIPT'
wait 1
key down
wait 3
key down
wait 3
key down
wait 4.5
expect-log Game over!
quit
SCRIPT
"$bin" --headless --seed 3 --prefs "$work/data" --play --script "$work/run.txt" >"$work/out" 2>&1 \
  || fail "the run script exited $? ($(tail -5 "$work/out"))"
log="$work/data/game.log"
[ "$(grep -c "You failed the minigame!" "$log")" -eq 3 ] || fail "expected three failures: $(grep -c "You failed" "$log")"
[ "$(grep -c "Game over!" "$log")" -eq 1 ] || fail "expected one game over"
json=$(grep '^\[info\] {"playerID"' "$log" | sed 's/^\[info\] //')
[ "$(printf '%s\n' "$json" | grep -c .)" -eq 1 ] || fail "expected exactly one run record line"
printf '%s' "$json" | python3 -c '
import json, sys
record = json.load(sys.stdin)
assert list(record) == ["playerID", "gameNumber", "timeStamp", "feedbackGiven", "buildVersion", "miniGames"], list(record)
assert len(record["playerID"]) == 6 and record["playerID"].isdigit(), record["playerID"]
assert record["gameNumber"] == 1
assert len(record["miniGames"]) == 3 and not any(m["win"] for m in record["miniGames"])
for m in record["miniGames"]:
    assert list(m) == ["name", "win", "difficultyLevel", "timeLimit", "timeUsed"], list(m)
' || fail "the run record does not hold what it should: $json"
played=$(sqlite3 "$work/data/prefs.sqlite" "SELECT value FROM prefs WHERE key = 'played_games_total' AND type = 'int'")
[ "$played" = "1" ] || fail "played_games_total should be 1, is '$played'"
echo "run_gameover: all checks passed"
