#!/usr/bin/env bash
# --speed with a script, off screen: a Shredder practice left alone times out on the clock at full
# speed, and at 50 % the same wait is only half of it (the clock has not run out yet); the pile's
# papers come at their own slowed pace too. Usage: game_speed.sh NEWSPROOF_BINARY E2E_FOLDER
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Shredder's first level: 3.3 s before the first paper, then its clock (0.01 of it a step).
cat >"$work/timeout.txt" <<'SCRIPT'
wait 22
expect-log Time is up!
quit
SCRIPT
cd "$work" || fail "no work folder"
"$bin" --headless --prefs "$work/full" --practice Shredder --script timeout.txt >out 2>&1 \
  || fail "at full speed the clock should have run out within 22 s ($(tail -3 out))"
"$bin" --headless --prefs "$work/half" --practice Shredder --speed 50 --script timeout.txt >out 2>&1
[ $? -eq 3 ] || fail "at 50 % the clock should still be running after 22 s ($(tail -3 out))"
cat >"$work/later.txt" <<'SCRIPT'
wait 44
expect-log Time is up!
quit
SCRIPT
"$bin" --headless --prefs "$work/half" --practice Shredder --speed 50 --script later.txt >out 2>&1 \
  || fail "at 50 % the clock should run out within twice the time ($(tail -3 out))"
"$bin" --headless --prefs "$work/half" --speed slow --frames 2 >out 2>&1
[ $? -eq 2 ] || fail "a --speed that is no percent is a usage error"
grep -q -- "--speed: 'slow'" out || fail "the usage error should name the value: $(head -2 out)"
echo "game_speed: all checks passed"
