#!/usr/bin/env bash
# The files beside the store: game.log keeps this start and game.previous.log the one before, never
# more; a damaged store is set aside, and both game.log and the screen say so and where it went.
# Usage: store_files.sh NEWSPROOF_BINARY E2E_FOLDER
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
data="$work/data"

for start in 1 2 3; do
  "$bin" --headless --prefs "$data" --frames 5 >/dev/null 2>&1 || fail "start $start failed"
done
[ "$(grep -c "starting" "$data/game.log")" -eq 1 ] || fail "game.log holds $(grep -c starting "$data/game.log") starts"
[ "$(grep -c "starting" "$data/game.previous.log")" -eq 1 ] || fail "game.previous.log should hold the start before"
[ "$(ls "$data" | grep -c "\.log$")" -eq 2 ] || fail "more logs than two: $(ls "$data")"

printf 'this is no database, only text that got into the file\n' >"$data/prefs.sqlite"
cat >"$work/look.txt" <<SCRIPT
wait 0.5
expect-log Your saved data was damaged, so the game started afresh. The old file is kept as $data/prefs.sqlite.damaged-
screenshot $work/notice.png
quit
SCRIPT
"$bin" --headless --prefs "$data" --script "$work/look.txt" >"$work/out" 2>&1 || fail "the damaged start exited $? ($(tail -3 "$work/out"))"
kept=$(ls "$data" | grep '^prefs.sqlite.damaged-' | head -1)
[ -n "$kept" ] || fail "the damaged file was not set aside"
grep -q "this is no database" "$data/$kept" || fail "the set-aside file is not the old one"
grep -q "was damaged .*moved it to $data/$kept" "$data/game.log" || fail "game.log does not say where the file went"
grep -q "Your saved data was damaged" "$data/game.log" || fail "game.log does not hold the player's notice"
[ -s "$work/notice.png" ] || fail "no screenshot of the notice"
echo "store_files: all checks passed"
