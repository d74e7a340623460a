#!/usr/bin/env bash
# The headline check from end to end: the first check taken believing every post, five runs played
# by the autoplayer, the second check taken doubting every post; then the results file holds both
# checks with their scores and every answer, and screenshots of a post and of what changed are taken.
# Usage: headline_check.sh NEWSPROOF_BINARY E2E_FOLDER
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
data="$work/data"
shots=${NEWSPROOF_SHOTS:-$work}

check_script() {  # ANSWER SHOT_OF_A_POST SHOT_AT_THE_END
  echo "wait 1"
  echo "tap @/MainMenuCanvas/HomeView/CheckOffer/StartButton"
  echo "wait 1"
  echo "screenshot $2"
  for _ in $(seq 16); do printf 'tap "%s"\nwait 0.3\n' "$1"; done
  echo "wait 1"
  echo "screenshot $3"
  echo "quit"
}

check_script Real "$shots/check_post.png" "$shots/check_missed.png" >"$work/first.txt"
"$bin" --headless --seed 5 --prefs "$data" --script "$work/first.txt" >"$work/out" 2>&1 || fail "the first check exited $? ($(tail -3 "$work/out"))"
grep -q "Headline check 1 (form [AB]): 8 of 16 right" "$data/game.log" || fail "the first check was not finished"

"$bin" --headless --fast --autoplay 1 --runs 5 --prefs "$data" >"$work/out" 2>&1 || fail "the runs exited $? ($(tail -3 "$work/out"))"

check_script Fake "$shots/check_post2.png" "$shots/check_learned.png" >"$work/second.txt"
"$bin" --headless --seed 6 --prefs "$data" --script "$work/second.txt" >"$work/out" 2>&1 || fail "the second check exited $? ($(tail -3 "$work/out"))"
grep -q "Headline check 2 (form [AB]): 8 of 16 right" "$data/game.log" || fail "the second check was not offered after five runs"

"$bin" --headless --prefs "$data" --export-results "$work/results.csv" >"$work/out" 2>&1 || fail "the export exited $?"
grep -q "Exported 2 headline checks (32 answers)" "$work/out" || fail "the export says: $(cat "$work/out")"
# Believing everything: r 8, f 0, naivety 8, d' 0, c -1.593; doubting everything: the mirror image.
grep -Eq '^check,1,[AB],[^,]+,8,8,0,0,8,0\.000,-1\.593,' "$work/results.csv" || fail "check 1: $(grep ^check,1 "$work/results.csv")"
grep -Eq '^check,2,[AB],[^,]+,8,0,8,8,0,0\.000,1\.593,' "$work/results.csv" || fail "check 2: $(grep ^check,2 "$work/results.csv")"
first=$(grep ^check,1 "$work/results.csv" | cut -d, -f3) second=$(grep ^check,2 "$work/results.csv" | cut -d, -f3)
[ "$first" != "$second" ] || fail "both checks used form $first"
[ "$(grep -c '^answer,1,' "$work/results.csv")" -eq 16 ] && [ "$(grep -c '^answer,2,' "$work/results.csv")" -eq 16 ] \
  || fail "not 16 answer rows per check"
[ "$(grep -c '^answer,2,.*,fake,right,' "$work/results.csv")" -eq 8 ] || fail "check 2 should have 8 false posts right"
for shot in check_post check_missed check_learned; do [ -s "$shots/$shot.png" ] || fail "no screenshot $shot"; done
echo "headline_check: all checks passed"
