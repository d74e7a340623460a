#!/usr/bin/env bash
# Kills the game at random moments while it buys, sells and finishes runs as fast as it can, and
# checks after every kill that the store holds each of those changes whole or not at all.
# Usage: kill_test.sh KILL_PROBE [KILLS]
set -u
probe=$1
kills=${2:-300}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
"$probe" init "$data" || { echo "FAIL: cannot make the store"; exit 1; }

half=0
for ((k = 1; k <= kills; k++)); do
  "$probe" play "$data" >/dev/null 2>"$work/err" &
  pid=$!
  # Most kills land while it plays; a few during its start.
  sleep "0.$(printf '%03d' $((RANDOM % 400 + 20)))"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  if [ -s "$work/err" ]; then
    echo "FAIL: the game stopped by itself: $(cat "$work/err")"
    exit 1
  fi
  if ! "$probe" check "$data" >"$work/check"; then
    half=$((half + 1))
    echo "kill $k: $(cat "$work/check")"
    # A fresh store, so each later kill is judged on its own.
    "$probe" init "$data" || exit 1
  fi
done
echo "kill test: $kills kills tried, $half half-done states found; at the end: $(cat "$work/check")"
[ "$half" -eq 0 ]
