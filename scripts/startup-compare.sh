#!/usr/bin/env bash
# Start-up comparison: runs two commands alternately, each until it exits, and prints the median
# wall time and peak memory (GNU time) of each and how many times faster the first one is.
#
#   scripts/startup-compare.sh [--runs N] [--cores LIST] [--] FIRST [SECOND]
#
# FIRST and SECOND are shell command lines. With no SECOND, FIRST is compared with `true` (the cost
# of starting any process). --cores runs both under `taskset -c LIST` (e.g. 0,1 for two cores).
# Each run goes through bash and GNU time: a few milliseconds that both commands pay alike.
# Example, the game in a window to its first menu frame against another program:
#   scripts/startup-compare.sh "build/release/src/newsproof --prefs /tmp/np --frames 1" "other-program --quit"
set -euo pipefail

runs=10
cores=""
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --cores) cores=$2; shift 2 ;;
    --) shift; break ;;
    -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: $0 [--runs N] [--cores LIST] FIRST [SECOND]" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs GNU time (apt-get install time)" >&2; exit 2; }
first=$1
second=${2:-true}
pin=()
[ -n "$cores" ] && pin=(taskset -c "$cores")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run: wall milliseconds and peak kilobytes, appended to the command's file.
measure() {
  local cmd=$1 out=$2 start end
  start=$(date +%s%N)
  if ! "${pin[@]}" /usr/bin/time -f "%M" -o "$work/mem" bash -c "$cmd" >"$work/log" 2>&1; then
    echo "failed: $cmd" >&2
    tail -5 "$work/log" >&2
    exit 1
  fi
  end=$(date +%s%N)
  echo "$(( (end - start) / 1000000 )) $(tail -1 "$work/mem")" >>"$out"
}

for ((i = 0; i < runs; i++)); do
  measure "$first" "$work/first"
  measure "$second" "$work/second"
done

median() {  # column of a file
  sort -n -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { m = int((NR + 1) / 2); print (NR % 2) ? v[m] : (v[m] + v[m + 1]) / 2 }'
}
f_ms=$(median "$work/first" 1); f_kb=$(median "$work/first" 2)
s_ms=$(median "$work/second" 1); s_kb=$(median "$work/second" 2)
printf "runs: %d each, alternated%s\n" "$runs" "${cores:+, on cores $cores}"
printf "first:  %6s ms  %6.1f MiB  %s\n" "$f_ms" "$(echo "$f_kb / 1024" | bc -l)" "$first"
printf "second: %6s ms  %6.1f MiB  %s\n" "$s_ms" "$(echo "$s_kb / 1024" | bc -l)" "$second"
awk -v a="$f_ms" -v b="$s_ms" 'BEGIN { if (a > 0) printf "second / first: %.2fx (above 1: the first starts faster)\n", b / a }'
