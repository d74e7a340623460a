#!/usr/bin/env bash
# Practising Shredder from the command line: papers are picked and swiped with real drags through
# the event queue, and the mini-game ends in a result. Usage: shredder_practice.sh NEWSPROOF_BINARY E2E_FOLDER
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cat >"$work/shred.txt" <<'SCRIPT'
# Nothing can be handled during the 3.3 s start delay.
wait 3.8
screenshot start.png
tap 960 230
drag 960 230 700 230 0.15
wait 0.4
drag 960 230 1200 230 0.15
wait 0.4
drag 960 230 700 230 0.15
wait 0.4
drag 960 230 1200 230 0.15
wait 3
screenshot end.png
quit
SCRIPT
cd "$work" || fail "no work folder"
"$bin" --headless --seed 7 --prefs "$work/data" --practice Shredder --script shred.txt >out 2>&1 \
  || fail "the practice script exited $? ($(tail -5 out))"
grep -q -E "You (won|failed) the minigame!" data/game.log || fail "no result reached: $(tail -5 data/game.log)"
grep -q "swipe\|Shredder" data/game.log || fail "the swipes did not reach the mini-game"
[ -f start.png ] && [ -f end.png ] || fail "screenshots missing"

"$bin" --headless --prefs "$work/data" --practice MainMenu --frames 2 >out 2>&1
[ $? -eq 2 ] || fail "practising the menu is a usage error"
grep -q "is not a mini-game" out || fail "the usage error should say why: $(cat out)"
"$bin" --headless --prefs "$work/data" --practice 99 --frames 2 >out 2>&1
[ $? -eq 2 ] || fail "an unknown scene number is a usage error"
echo "shredder_practice: all checks passed"
