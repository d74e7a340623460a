#!/usr/bin/env bash
# A new player's first rounds: the practice control of the menu, a round of Don't share lost by
# sharing, results that say why and what the lesson is, and practice again from a later menu visit.
# Usage: teaching.sh NEWSPROOF_BINARY E2E_FOLDER
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cat >"$work/play.txt" <<'SCRIPT'
wait 1
tap "Practice"
wait 0.5
tap "Don't share"
wait 0.3
screenshot instruction.png
tap "Share"
wait 1
screenshot lost.png
expect-log Why: You shared a fake headline
tap "Quit"
wait 1.5
# The menu may show an advert on the way back; it ends by itself.
wait 5.5
tap "Practice"
wait 0.5
tap "Shredder"
wait 1
expect-log Instruction: Shred the old news!
screenshot again.png
quit
SCRIPT
cd "$work" || fail "no work folder"
"$bin" --headless --seed 3 --prefs "$work/data" --script play.txt >out 2>&1 || fail "the script exited $? ($(tail -5 out))"
for shot in instruction lost again; do [ -s "$shot.png" ] || fail "no $shot.png"; done
grep -q "You failed the minigame!" data/game.log || fail "sharing did not lose"
[ "$(grep -c 'Generated playerID' data/game.log)" -eq 0 ] || fail "practice must not start a run"
if [ -n "${E2E_SHOTS:-}" ]; then cp ./*.png "$E2E_SHOTS"/; fi
echo "teaching: all checks passed"
