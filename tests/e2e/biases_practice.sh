#!/usr/bin/env bash
# Practising Biases from the command line: a real tap on an answer button through the event queue is
# judged once, a second quick tap on another button changes nothing, and the answer stands however
# long the clock would have run. A round without a tap runs out of time and fails.
# Usage: biases_practice.sh NEWSPROOF_BINARY E2E_FOLDER
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$work" || fail "no work folder"

# Answer buttons A to D, top to bottom, in design pixels (origin bottom left).
cat >"$work/answer.txt" <<'SCRIPT'
wait 0.5
screenshot start.png
tap 1000 474
tap 1000 78
wait 0.3
screenshot answered.png
# Past the 9 clock seconds of level 0 (the clock takes 0.01 s a frame: 15 s of game time).
wait 16
screenshot results.png
quit
SCRIPT
"$bin" --headless --seed 11 --prefs "$work/answered" --practice Biases --script answer.txt >out 2>&1 \
  || fail "the answer script exited $? ($(tail -5 out))"
log=answered/game.log
results=$(grep -c -E "You (won|failed) the minigame!" "$log")
[ "$results" -eq 1 ] || fail "one result expected after two taps, got $results: $(tail -5 "$log")"
! grep -q "Time is up!" "$log" || fail "the clock ran out although an answer was given"
[ -f start.png ] && [ -f answered.png ] && [ -f results.png ] || fail "screenshots missing"

cat >"$work/wait.txt" <<'SCRIPT'
wait 15.5
screenshot timeup.png
expect-log Time is up!
expect-log You failed the minigame!
quit
SCRIPT
"$bin" --headless --seed 11 --prefs "$work/waited" --practice Biases --script wait.txt >out 2>&1 \
  || fail "the waiting script exited $? ($(tail -5 out))"
[ -f timeup.png ] || fail "time-up screenshot missing"
echo "biases_practice: all checks passed"
