#!/usr/bin/env bash
# Kills the game at random moments while it buys, sells and finishes runs as fast as it can, and
# while it claims the profile panel's rewards, and checks after every kill that the store holds each
# of those changes whole or not at all. The claims are ended by SIGKILL, SIGHUP (a closed terminal)
# and SIGTERM (a shutdown), CLAIM_KILLS times each: the coins must equal the rewards the store
# records as claimed after every one. Then the headline checks are taken and killed, 40 times each by
# SIGKILL and SIGTERM: no answer seen saved is lost, and no check is counted half-answered.
# Usage: kill_test.sh KILL_PROBE [KILLS] [CLAIM_KILLS]
set -u
probe=$1
kills=${2:-300}
claim_kills=${3:-70}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
failed=0

# Runs the probe in mode $1 and kills it with signal $2, $3 times, on one store, each time 20 ms to
# $4 ms after its start; a store found half-done is reported and made afresh, so each later kill is
# judged on its own.
kill_runs() {
  local mode=$1 signal=$2 count=$3 within=$4 half=0
  "$probe" init "$data" || { echo "FAIL: cannot make the store"; exit 1; }
  for ((k = 1; k <= count; k++)); do
    "$probe" "$mode" "$data" >/dev/null 2>"$work/err" &
    pid=$!
    # Most kills land while it plays; a few during its start.
    sleep "0.$(printf '%03d' $((RANDOM % (within - 20) + 20)))"
    kill -s "$signal" "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    if [ -s "$work/err" ]; then
      echo "FAIL: the game stopped by itself: $(cat "$work/err")"
      exit 1
    fi
    if ! "$probe" check "$data" >"$work/check"; then
      half=$((half + 1))
      echo "$mode, SIG$signal, kill $k: $(cat "$work/check")"
      "$probe" init "$data" || exit 1
    fi
  done
  echo "kill test ($mode, SIG$signal): $count kills tried, $half half-done states found; at the end: $(cat "$work/check")"
  [ "$half" -eq 0 ] || failed=1
  # Kills that never met a claim would prove nothing about claims.
  if [ "$mode" = claim ] && grep -q "rewards claimed 0," "$work/check"; then
    echo "FAIL: no reward was claimed in $count runs of the claims"
    failed=1
  fi
}

# The headline checks: each kill on a fresh store, somewhere in its three checks; every stored check
# must be whole and hold every answer the probe saw saved.
headline_kills() {
  local signal=$1 count=$2 half=0 met=0
  for ((k = 1; k <= count; k++)); do
    rm -rf "$data"
    mkdir -p "$data"
    "$probe" headline "$data" >/dev/null 2>"$work/err" &
    pid=$!
    sleep "0.$(printf '%03d' $((RANDOM % 400 + 20)))"
    kill -s "$signal" "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    if [ -s "$work/err" ]; then
      echo "FAIL: the headline probe stopped by itself: $(cat "$work/err")"
      exit 1
    fi
    if ! "$probe" headline-check "$data" >"$work/check"; then
      half=$((half + 1))
      echo "headline, SIG$signal, kill $k: $(cat "$work/check")"
    fi
    grep -q "last seen saved: check 0 answer 0" "$work/check" || met=$((met + 1))
  done
  echo "kill test (headline, SIG$signal): $count kills tried, $met after answers were saved, $half half-done states found"
  [ "$half" -eq 0 ] || failed=1
  [ "$met" -gt 0 ] || { echo "FAIL: no kill met a saved answer"; failed=1; }
}

kill_runs play KILL "$kills" 420
# The claims begin some 30 ms after the start and follow each other as fast as they go.
for signal in KILL HUP TERM; do kill_runs claim "$signal" "$claim_kills" 200; done
for signal in KILL TERM; do headline_kills "$signal" 40; done
[ "$failed" -eq 0 ]
