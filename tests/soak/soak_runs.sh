#!/usr/bin/env bash
# Autoplayed runs in a row off screen, as fast as they go: the game must end cleanly with no
# sanitizer report, and the store on disk must hold what the runs left in it:
#   gameNumber = runs started, played_games_total = runs finished, coins = the sum of the payouts,
#   high_score = the best score seen.
# The seed is printed, so a failure can be played again with SOAK_SEED.
# Usage: soak_runs.sh NEWSPROOF_BINARY [RUNS] [SKILL]
set -u
bin=$1
runs=${2:-20}
skill=${3:-0.8}
seed=${SOAK_SEED:-$RANDOM}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL (seed $seed): $*"; exit 1; }

start=$(date +%s%N)
"$bin" --headless --fast --autoplay "$skill" --runs "$runs" --seed "$seed" --prefs "$work/data" >"$work/out" 2>&1
code=$?
ms=$((($(date +%s%N) - start) / 1000000))
if grep -E "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: UndefinedBehaviorSanitizer" "$work/out" >"$work/reports"; then
  fail "sanitizer reports: $(head -5 "$work/reports")"
fi
[ "$code" -eq 0 ] || fail "the game exited $code: $(grep -E '\[error\]' "$work/out" | head -5)"
summary=$(grep -F "Autoplay summary:" "$work/data/game.log") || fail "no summary line"

store() { sqlite3 "$work/data/prefs.sqlite" "SELECT value FROM prefs WHERE key = '$1' AND type = 'int'"; }
[ "$(sqlite3 "$work/data/prefs.sqlite" 'PRAGMA quick_check')" = "ok" ] || fail "the store fails its quick_check"
printf '%s\n' "$summary" | python3 -c '
import re, sys
line = sys.stdin.read()
finished, started = map(int, re.search(r"summary: (\d+) runs \((\d+) started\)", line).groups())
paid = int(re.search(r"coins paid (\d+)", line).group(1))
best = int(re.search(r"best score (\d+)", line).group(1))
store = dict(zip(["gameNumber", "played_games_total", "coins", "high_score"], map(int, sys.argv[1:])))
want = {"gameNumber": started, "played_games_total": finished, "coins": paid, "high_score": best}
bad = [f"{k} is {store[k]}, the runs say {v}" for k, v in want.items() if store[k] != v]
if finished != int(sys.argv[5]):
    bad.append(f"{finished} runs finished, {sys.argv[5]} asked for")
if bad:
    print("; ".join(bad))
    sys.exit(1)
' "$(store gameNumber)" "$(store played_games_total)" "$(store coins)" "$(store high_score)" "$runs" >"$work/check" \
  || fail "the store disagrees with the runs: $(cat "$work/check")"

memory=$(grep -F "Autoplay: at the end" "$work/data/game.log" | sed 's/^.*at the end: //')
echo "soak: $runs runs at skill $skill (seed $seed) in $((ms / 1000)).$((ms % 1000 / 100)) s, $memory"
echo "$summary" | sed 's/^\[info\] //'
