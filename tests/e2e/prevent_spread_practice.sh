#!/usr/bin/env bash
# Practising Prevent the spread from the command line: at level 0 the three bad guys are tapped
# off the square (each tap drains twice: the touch and the pointer press it also is) and the round
# is won; played again at level 1 nobody is tapped, the rumour takes over, bad guys pour in and the
# round is lost with its reason. Usage: prevent_spread_practice.sh NEWSPROOF_BINARY E2E_FOLDER
# (set NEWSPROOF_SHOTS=DIR to keep the screenshots for a look).
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cat >"$work/spread.txt" <<'SCRIPT'
wait 0.3
screenshot level0.png
# The oldest bad guy on the square, three times: a fresh ring empties with one tap.
tap @/BadGuy
tap @/BadGuy
tap @/BadGuy
expect-log You won the minigame!
wait 1
screenshot won.png
tap "Play again"
# Level 1: five bad guys and more every 1.5 s; left alone, too many people hear it.
wait 5.2
screenshot pour.png
wait 3
expect-log You failed the minigame!
screenshot lost.png
quit
SCRIPT
cd "$work" || fail "no work folder"
"$bin" --headless --seed 11 --prefs "$work/data" --practice PreventSpread --script spread.txt >out 2>&1 \
  || fail "the practice script exited $? ($(tail -5 out))"
log=data/game.log
grep -q "You won the minigame!" $log || fail "clearing the square did not win: $(tail -5 $log)"
grep -q "You failed the minigame!" $log || fail "the rumour did not take over: $(tail -5 $log)"
grep -q -E "Why: (Too many people heard the rumour|The rumour drew too big a crowd)" $log \
  || fail "the loss named no reason: $(grep -i why $log)"
[ "$(grep -c "Time is up!" $log)" -eq 0 ] || fail "the clock ended a round that was decided on the square"
for shot in level0 won pour lost; do [ -f $shot.png ] || fail "screenshot $shot.png missing"; done
if [ -n "${NEWSPROOF_SHOTS:-}" ]; then cp level0.png won.png pour.png lost.png "$NEWSPROOF_SHOTS"/; fi
echo "prevent_spread_practice: all checks passed"
