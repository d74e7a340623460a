#!/usr/bin/env bash
# --autoplay, --runs, --fast and --fairness from the command line: bad values are refused with the
# usage, a skill-0 run ends in game over with a summary line, a script's screenshots go along with
# it, and --fairness prints one row of four levels per mini-game.
# Usage: autoplay.sh NEWSPROOF_BINARY E2E_FOLDER
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

refused() {
  "$bin" --headless --prefs "$work/refused" "$@" >"$work/out" 2>&1
  [ $? -eq 2 ] || fail "'$*' should exit 2"
  grep -q -- "--autoplay" "$work/out" || fail "'$*' should print the usage"
}
refused --autoplay 1.5
refused --autoplay nope
refused --runs 3
refused --autoplay 1 --runs 0
refused --autoplay --practice Shredder
refused --fairness --autoplay
refused --fairness --runs 0
refused --fairness --gallery

"$bin" --fairness --runs 1 >"$work/fair" 2>&1 || fail "--fairness exited $? ($(tail -3 "$work/fair"))"
rows=$(grep -cE '^\| [A-Za-z]+ \|( [0-9]+/1, [0-9.]+ s \|){4}$' "$work/fair")
[ "$rows" -eq 8 ] || fail "--fairness should print 8 rows of 4 levels, got $rows: $(cat "$work/fair")"

"$bin" --headless --fast --autoplay 0 --runs 1 --seed 4 --prefs "$work/data" >"$work/out" 2>&1 \
  || fail "an autoplayed run exited $? ($(tail -3 "$work/out"))"
log="$work/data/game.log"
grep -q "Game over!" "$log" || fail "the run did not end"
grep -q "Autoplay summary: 1 runs (1 started)" "$log" || fail "no summary: $(grep Autoplay "$log" | tail -2)"
[ "$(grep -c "You failed the minigame!" "$log")" -eq 3 ] || fail "a run ends on its third loss"

cat >"$work/shots.txt" <<SCRIPT
wait 0.6
screenshot $work/menu.png
quit
SCRIPT
"$bin" --headless --autoplay --seed 4 --prefs "$work/shots" --script "$work/shots.txt" >"$work/out" 2>&1 \
  || fail "autoplay with a script exited $?"
[ -s "$work/menu.png" ] || fail "no screenshot"
echo "autoplay: all checks passed"
