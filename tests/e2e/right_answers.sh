#!/usr/bin/env bash
# A lost round of each mini-game, as a new player loses it (left alone, or sharing the post): the
# results card names the reason and what was right, and shows the level played.
# Usage: right_answers.sh NEWSPROOF_BINARY E2E_FOLDER
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$work" || fail "no work folder"

for game in Shredder DontShare NewsCast CompareURLs ReadBeyond SatireAndSarcasm Biases PreventSpread; do
  {
    echo "wait 0.5"
    echo "screenshot ${game}_level.png"
    [ "$game" = DontShare ] && echo 'tap "Share"'
    # Past the longest clock of level 0 (the clock takes 0.01 s a frame) and the result's delay.
    echo "wait 30"
    echo "screenshot ${game}_lost.png"
    echo "expect-log Right answer:"
    echo "quit"
  } >"$game.txt"
  "$bin" --headless --seed 5 --prefs "$work/$game" --practice "$game" --script "$game.txt" >"$game.out" 2>&1 \
    || fail "$game: the script exited $? ($(tail -5 "$game.out"))"
  grep -q "You failed the minigame!" "$game/game.log" || fail "$game was not lost"
  [ -s "${game}_lost.png" ] || fail "no screenshot of $game lost"
done
if [ -n "${E2E_SHOTS:-}" ]; then cp ./*.png "$E2E_SHOTS"/; fi
echo "right answers: all checks passed"
