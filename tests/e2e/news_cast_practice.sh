#!/usr/bin/env bash
# Practising News cast from the command line: the sliders are set with real drags through the event
# queue and the on-air sign is pressed. A first run with the seed reads the targets from the log; the
# same seed brings the same targets again, so the second run can set them all and win, and a third
# leaves one off and loses. Usage: news_cast_practice.sh NEWSPROOF_BINARY E2E_FOLDER
# With NEWS_CAST_SHOTS=DIR the screenshots are kept there for a look.
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
seed=11

# Design pixels, origin bottom left: the sliders' rows from the top, their three stops, the sign.
rows=(471 339 207 75)
stop_x() { case $1 in 50) echo 372 ;; 100) echo 550 ;; 150) echo 728 ;; *) fail "unexpected target $1" ;; esac; }
sign="1560 743"

cd "$work" || fail "no work folder"
play() {  # play DATA SCRIPT
  "$bin" --headless --seed $seed --prefs "$work/$1" --practice NewsCast --script "$2" >"$1.out" 2>&1 \
    || fail "the script $2 exited $? ($(tail -5 "$1.out"))"
}

printf 'wait 1\nquit\n' >peek.txt
play peek peek.txt
read -r -a targets <<<"$(sed -n 's/.*News cast targets: //p' peek/game.log | head -1)"
[ ${#targets[@]} -eq 4 ] || fail "no targets in the log: $(tail -5 peek/game.log)"

# Each drag starts at the track's left end, so the knob jumps there and is slid to its stop.
set_sliders() {  # set_sliders OFF_ROW (-1 for none)
  for i in 0 1 2 3; do
    local value=${targets[$i]}
    if [ "$i" -eq "$1" ]; then value=$([ "$value" = 150 ] && echo 100 || echo 150); fi
    echo "drag 330 ${rows[$i]} $(stop_x "$value") ${rows[$i]} 0.25"
  done
}

{
  echo "wait 2.5"
  echo "screenshot start.png"
  set_sliders -1
  echo "screenshot set.png"
  echo "tap $sign"
  echo "wait 0.5"
  echo "screenshot live.png"
  echo "wait 2"
  echo "expect-log You won the minigame!"
  echo "screenshot won.png"
  echo "quit"
} >win.txt
play win win.txt
grep -q "You won the minigame!" win/game.log || fail "all sliders on target did not win: $(tail -5 win/game.log)"
grep -q "You failed the minigame!" win/game.log && fail "a won round also failed"
for shot in start set live won; do [ -f $shot.png ] || fail "screenshot $shot.png missing"; done

{
  echo "wait 2.5"
  set_sliders 1
  echo "tap $sign"
  echo "wait 1"
  echo "screenshot marks.png"
  echo "wait 1.5"
  echo "expect-log You failed the minigame!"
  echo "quit"
} >lose.txt
play lose lose.txt
grep -q "You won the minigame!" lose/game.log && fail "a slider off its mark still won"
[ -f marks.png ] || fail "screenshot marks.png missing"

if [ -n "${NEWS_CAST_SHOTS:-}" ]; then cp ./*.png "$NEWS_CAST_SHOTS"/; fi
echo "news_cast_practice: all checks passed"
