#!/usr/bin/env bash
# --play and --practice show the mini-game as the first frame (the menu still runs its first steps
# to build the run controller, but nothing of it is drawn); --stats reports frames, frame times and
# peak memory; --renderer takes only its three words. Usage: launch_first_frame.sh NEWSPROOF_BINARY E2E_FOLDER
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Three steps: the menu's two, then the scene it loads. Only that last one is drawn.
for launch in "--practice Shredder" "--play"; do
  # shellcheck disable=SC2086
  "$bin" --headless --seed 4 --prefs "$work/data" $launch --frames 3 --stats >"$work/out" 2>&1 \
    || fail "$launch exited $? ($(tail -3 "$work/out"))"
  grep -q "^frames: 1$" "$work/out" || fail "$launch should draw one frame, the mini-game's: $(grep '^frames' "$work/out")"
done
grep -q "Renderer: software (off screen)" "$work/out" || fail "the log should say which renderer draws"

"$bin" --headless --prefs "$work/data" --frames 3 --stats >"$work/out" 2>&1 || fail "a plain start exited $?"
grep -q "^frames: 3$" "$work/out" || fail "the menu alone draws every step: $(grep '^frames' "$work/out")"
for line in "frame time median: " "frame time 99th percentile: " "frame time worst: " "frames over 16.7 ms: " \
            "peak memory: " "renderer: software (off screen)"; do
  grep -q "^$line" "$work/out" || fail "--stats should print '$line'"
done

"$bin" --headless --prefs "$work/data" --frames 1 --renderer opengl >"$work/out" 2>&1
[ $? -eq 2 ] || fail "an unknown renderer should exit 2"
grep -q -- "--renderer" "$work/out" || fail "the usage should follow a bad --renderer"
"$bin" --headless --prefs "$work/data" --frames 1 --renderer software >"$work/out" 2>&1 || fail "--renderer software exited $?"
echo "launch_first_frame: all checks passed"
