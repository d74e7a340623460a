#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments of autoplayed runs, all on one store, and checks
# after every kill that the store passes `PRAGMA quick_check` and that every change it holds is
# whole: a run's start counted, a run's end (played_games_total, its coins and the high score, one
# change) all or nothing. kill_check.py compares each life's counters with the runs its log shows.
# Prints the kills tried and the half-done states found; fails on any.
# Usage: kill_autoplay.sh NEWSPROOF_BINARY [KILLS]
set -u
bin=$1
kills=${2:-200}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
mkdir -p "$work/lives"
fail() { echo "FAIL: $*"; exit 1; }

counters() {
  sqlite3 "$data/prefs.sqlite" "SELECT key, value FROM prefs WHERE key IN
    ('gameNumber', 'played_games_total', 'coins', 'high_score') AND type = 'int'" 2>&1
}

# How long this build takes to start and to finish a run sets the window the kills fall in.
"$bin" --headless --fast --autoplay 0.7 --seed 1 --runs 1 --prefs "$work/calibrate" >/dev/null 2>&1 &
pid=$!
start=$(date +%s%N)
started_ms=0
while kill -0 "$pid" 2>/dev/null; do
  if [ "$started_ms" -eq 0 ] && grep -qF "Autoplay: run 1 started" "$work/calibrate/game.log" 2>/dev/null; then
    started_ms=$((($(date +%s%N) - start) / 1000000))
  fi
  sleep 0.01
done
wait "$pid" || fail "the calibration run failed"
run_ms=$((($(date +%s%N) - start) / 1000000))
[ "$started_ms" -gt 0 ] || started_ms=$((run_ms / 2))
# From half the start-up to a run and a start-up in, so kills land in start-ups, menus, rounds and
# run ends.
low=$((started_ms / 2))
span=$((run_ms + started_ms + 1))
echo "kills between $low and $((low + span)) ms after each start (a start takes $started_ms ms, a run $run_ms ms)"

skills=(0.5 0.7 0.9 1)
for ((k = 1; k <= kills; k++)); do
  skill=${skills[$((RANDOM % ${#skills[@]}))]}
  "$bin" --headless --fast --autoplay "$skill" --seed "$RANDOM" --prefs "$data" >/dev/null 2>"$work/err" &
  pid=$!
  delay=$((low + (RANDOM * 32768 + RANDOM) % span))
  sleep "$((delay / 1000)).$(printf '%03d' $((delay % 1000)))"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  life="$work/lives/$(printf '%04d' "$k")"
  mkdir "$life"
  # game.log is this life's log only if it got as far as opening one; it is moved away so the next
  # life cannot be mistaken for this one.
  [ -f "$data/game.log" ] && mv "$data/game.log" "$life/log"
  touch "$life/log"
  if grep -E "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$work/err" >/dev/null; then
    fail "kill $k: a sanitizer report: $(head -5 "$work/err")"
  fi
  if [ -f "$data/prefs.sqlite" ]; then
    check=$(sqlite3 "$data/prefs.sqlite" "PRAGMA quick_check" 2>&1)
    [ "$check" = "ok" ] || echo "quick_check: $check" >"$life/quick_check"
    counters >"$life/counters"
  else
    touch "$life/counters"
  fi
  echo "$skill $delay" >"$life/how"
done
python3 "$here/kill_check.py" "$work/lives"
