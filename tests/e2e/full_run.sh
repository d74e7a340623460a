#!/usr/bin/env bash
# A whole run through the eight mini-games: Play from the menu, each round won with the tester's "up"
# key until every mini-game has been drawn, then three lost rounds end the run; the run record in the
# log names all eight. Usage: full_run.sh NEWSPROOF_BINARY E2E_FOLDER
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

{
  echo "wait 1"
  echo 'tap "Play"'
  echo "wait 0.5"
  echo 'tap "Play a full run"'
  for i in $(seq 1 24); do
    echo "wait 1.2"
    echo "screenshot round$i.png"
    echo "key up"
    echo "wait 2.8"
  done
  for i in 1 2 3; do
    echo "wait 1.2"
    echo "key down"
    echo "wait 2.8"
  done
  echo "wait 3"
  echo "expect-log Game over!"
  echo "quit"
} >"$work/run.txt"
cd "$work" || fail "no work folder"
"$bin" --headless --seed 11 --prefs "$work/data" --script run.txt >out 2>&1 || fail "the run exited $? ($(tail -5 out))"
record=$(grep -o '{"playerID".*' data/game.log | tail -1)
[ -n "$record" ] || fail "no run record at game over"
for name in "Biases" "Prevent the spread" "Shredder" "Compare URLs" "Read beyond the headline" "News cast" \
            "Satire and sarcasm" "Don't share"; do
  echo "$record" | grep -q "\"name\":\"$name\"" || fail "the run never drew $name: $record"
done
[ "$(grep -c 'You won the minigame!' data/game.log)" -ge 24 ] || fail "not every round was won"
if [ -n "${E2E_SHOTS:-}" ]; then cp ./*.png "$E2E_SHOTS"/; fi
echo "full_run: all eight mini-games played"
