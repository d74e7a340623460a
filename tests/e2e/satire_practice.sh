#!/usr/bin/env bash
# Practising Satire and sarcasm from the command line: the bold pieces are tapped through the event
# queue as they scroll by and the round is won; a tap on plain talk loses it. The taps are planned
# for the draw of seed 7 (no joke on line 0; line 1: Word5, Word2, Word1; line 2: Word3, Word9), so
# a change to the phrases or to the random numbers drawn before the round means planning them anew.
# Usage: satire_practice.sh NEWSPROOF_BINARY E2E_FOLDER. Set E2E_SHOTS=DIR to keep the screenshots.
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Lines 0 and 2 scroll left from x 1080, line 1 right; they wait there from the first frame they are
# drawn and start 1.1 s in, at 360 pixels a second.
cat >"$work/win.txt" <<'SCRIPT'
wait 0.6
screenshot settle.png
wait 3.9
tap @/SatireCanvas/Talk/Line2/Word3
frames 6
screenshot first_tap.png
wait 1.9
tap @/SatireCanvas/Talk/Line1/Word5
wait 3
tap @/SatireCanvas/Talk/Line1/Word2
wait 1.4
screenshot scrolling.png
tap @/SatireCanvas/Talk/Line2/Word9
wait 0.6
tap @/SatireCanvas/Talk/Line1/Word1
wait 1
screenshot won.png
quit
SCRIPT

cat >"$work/lose.txt" <<'SCRIPT'
wait 0.5
tap @/SatireCanvas/Talk/Line0/Word0
wait 1
screenshot lost.png
quit
SCRIPT

cd "$work" || fail "no work folder"
"$bin" --headless --seed 7 --prefs "$work/won" --practice SatireAndSarcasm --script win.txt >out 2>&1 \
  || fail "the winning script exited $? ($(tail -5 out))"
grep -q "You won the minigame!" won/game.log || fail "tapping every bold piece did not win: $(tail -5 won/game.log)"
[ "$(grep -c '\] click$' won/game.log)" -eq 5 ] || fail "expected five taps on the pieces: $(grep -c click won/game.log)"
grep -q "You failed the minigame!" won/game.log && fail "the winning round also failed"

"$bin" --headless --seed 7 --prefs "$work/lost" --practice SatireAndSarcasm --script lose.txt >out 2>&1 \
  || fail "the losing script exited $? ($(tail -5 out))"
grep -q "You failed the minigame!" lost/game.log || fail "a tap on plain talk did not lose: $(tail -5 lost/game.log)"
grep -q "\] click$" lost/game.log || fail "the tap did not reach the piece"

for shot in settle first_tap scrolling won lost; do
  [ -f "$shot.png" ] || fail "screenshot $shot.png missing"
done
if [ -n "${E2E_SHOTS:-}" ]; then mkdir -p "$E2E_SHOTS" && cp ./*.png "$E2E_SHOTS/"; fi
echo "satire_practice: all checks passed"
