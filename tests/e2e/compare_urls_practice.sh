#!/usr/bin/env bash
# Practising Compare URLs from the command line: the same seeded round is played twice, once through
# each door, with taps through the event queue. One door carries the genuine address, so exactly one
# play wins (and counts a locksmith step) and the other fails; a third play lets the clock run out.
# Usage: compare_urls_practice.sh NEWSPROOF_BINARY E2E_FOLDER
# Set E2E_SHOTS=DIR to keep the screenshots.
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$work" || fail "no work folder"

play() {  # play NAME SCRIPT_BODY
  mkdir -p "$1"
  printf '%s\n' "$2" >"$1/script.txt"
  (cd "$1" && "$bin" --headless --seed 11 --prefs "$work/$1/data" --practice CompareURLs --script script.txt >out 2>&1) \
    || fail "$1: the practice script exited $? ($(tail -5 "$1/out"))"
}

for door in left right; do
  play "$door" "wait 1
screenshot start.png
tap @/door-$door
wait 0.9
screenshot walking.png
wait 2.3
screenshot result.png
quit"
done

won=""
for door in left right; do
  log="$door/data/game.log"
  [ -f "$log" ] || fail "$door: no game.log"
  wins=$(grep -c "You won the minigame!" "$log")
  losses=$(grep -c "You failed the minigame!" "$log")
  [ $((wins + losses)) -eq 1 ] || fail "$door: expected one result, got $wins wins and $losses losses"
  grep -q "Time is up!" "$log" && fail "$door: the clock ran out although a door was chosen"
  locksmith=$(sqlite3 "$door/data/prefs.sqlite" "SELECT value FROM prefs WHERE key = 'achievement_locksmith'")
  if [ "$wins" -eq 1 ]; then
    won="$won$door"
    [ "$locksmith" = "1" ] || fail "$door: a win must count one locksmith step, the store says '$locksmith'"
  else
    [ -z "$locksmith" ] || fail "$door: a loss counted a locksmith step"
  fi
  for shot in start walking result; do [ -f "$door/$shot.png" ] || fail "$door: $shot.png missing"; done
done
[ "$won" = left ] || [ "$won" = right ] || fail "exactly one door must win the same round, won: '$won'"

# The clock takes one 0.01 s step per frame: the 7 s of level 0 last 700 frames.
play timeout "wait 12.5
screenshot timeup.png
quit"
grep -q "Time is up!" timeout/data/game.log || fail "the clock never ran out"
grep -q "You failed the minigame!" timeout/data/game.log || fail "running out of time must fail"

if [ -n "${E2E_SHOTS:-}" ]; then
  mkdir -p "$E2E_SHOTS"
  for f in */*.png; do cp "$f" "$E2E_SHOTS/${f%%/*}_${f##*/}"; done
fi
echo "compare_urls_practice: all checks passed (the $won door was genuine)"
