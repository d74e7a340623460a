#!/usr/bin/env bash
# Practising Read beyond the headline from the command line: the paper is turned and torn with real
# drags through the event queue, and each round ends in the result its moves call for.
# Usage: read_beyond_practice.sh NEWSPROOF_BINARY E2E_FOLDER; with NEWSPROOF_E2E_SHOTS=DIR the
# screenshots are kept there for a look.
set -u
bin=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
play() {  # play NAME SEED: runs NAME.txt in a fresh data folder
  rm -rf "$work/$1"
  "$bin" --headless --seed "$2" --prefs "$work/$1" --practice ReadBeyond --script "$1.txt" >"$1.out" 2>&1 \
    || fail "the $1 script exited $? ($(tail -5 "$1.out"))"
}
cd "$work" || fail "no work folder"

# The cover is never false: tearing it out loses at once, whatever the paper holds.
cat >rip_cover.txt <<'SCRIPT'
wait 0.5
screenshot cover.png
drag 1212 420 1212 700 0.15
wait 0.2
screenshot ripped_cover.png
quit
SCRIPT
play rip_cover 7
grep -q "You failed the minigame!" rip_cover/game.log || fail "ripping the cover did not lose: $(tail -5 rip_cover/game.log)"
grep -q "Why: You ripped out a true page" rip_cover/game.log || fail "the loss should name the torn true page"

# Only turning: the round is won (no false page in this paper) or lost on the first false page
# turned, never by a rip or the clock, so every drag arrived as a left swipe.
{
  echo "wait 0.5"
  echo "drag 1212 420 900 420 0.15"
  echo "wait 0.6"
  echo "screenshot turned.png"
  for _ in 1 2 3 4 5 6 7 8; do
    echo "drag 1212 420 900 420 0.1"
    echo "wait 0.15"
  done
  echo "wait 1"
  echo "screenshot end.png"
  echo "quit"
} >turn_all.txt
play turn_all 7
grep -q -E "You won the minigame!|Why: That page was false: rip it out" turn_all/game.log \
  || fail "turning the pages should win or stop at a false page: $(tail -5 turn_all/game.log)"
if grep -q -E "Why: (You ripped out a true page|Time ran out)" turn_all/game.log; then
  fail "a left swipe was not taken as a turn: $(grep Why turn_all/game.log)"
fi

# A page torn out flies off the top: a look in mid-flight, and once it has gone.
cat >tear.txt <<'SCRIPT'
wait 0.5
drag 1212 420 900 420 0.15
wait 0.6
screenshot before_tear.png
drag 1212 420 1212 700 0.15
frames 10
screenshot tearing.png
wait 2
screenshot torn.png
quit
SCRIPT
play tear 2
for shot in before_tear.png tearing.png torn.png; do
  [ "$(identify -format '%wx%h' "$shot")" = "1920x1080" ] || fail "screenshot $shot is not a 1920x1080 picture"
done
# Regions as WxH+X+Y from the top left: the bare table between the clock's bar and the paper, and
# the headline of the right-hand page.
air=580x55+900+120
headline=560x200+930+300
region() { convert "$1" -crop "$2" +repage -format '%#' info:; }
mean() { convert "$1" -crop "$2" +repage -format '%[fx:mean]' info:; }
[ "$(region before_tear.png $air)" = "$(region torn.png $air)" ] \
  || fail "the table above the paper should be bare before the tear and once the page has flown"
awk -v m="$(mean before_tear.png $air)" 'BEGIN { exit !(m < 0.75) }' || fail "the table above the paper is not bare wood"
# The paper's white in the air: the torn page passes above the paper.
awk -v m="$(mean tearing.png $air)" 'BEGIN { exit !(m > 0.85) }' \
  || fail "no page in mid-flight above the paper (mean $(mean tearing.png $air))"
[ "$(region before_tear.png $headline)" != "$(region torn.png $headline)" ] \
  || fail "the torn page still lies on the paper"

for shot in cover.png ripped_cover.png turned.png end.png before_tear.png tearing.png torn.png; do
  [ -s "$shot" ] || fail "screenshot $shot missing"
done
if [ -n "${NEWSPROOF_E2E_SHOTS:-}" ]; then
  mkdir -p "$NEWSPROOF_E2E_SHOTS" && cp ./*.png "$NEWSPROOF_E2E_SHOTS/"
fi
echo "read_beyond_practice: all checks passed"
