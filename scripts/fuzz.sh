#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer on) and
# runs each over its corpus in tests/fuzz/corpus/<name> for SECONDS (default 600: the maintainers'
# run; CI runs a few seconds each). New inputs found go to a scratch folder, not into the repository;
# a crash, a leak, a sanitizer report or an input that takes too long stops with its file kept in
# build/fuzz-findings.
# Usage: scripts/fuzz.sh [SECONDS]   (FUZZ_BUILD_DIR overrides build/fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
build=${FUZZ_BUILD_DIR:-build/fuzz}
findings="$build-findings"
targets=(script settings content store)

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNEWSPROOF_FUZZ=ON -DNEWSPROOF_UNITY=ON \
  -DNEWSPROOF_TESTS=OFF -DNEWSPROOF_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzzers

mkdir -p "$findings"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for name in "${targets[@]}"; do
  mkdir -p "$scratch/$name"
  case $name in
    script) dict=(-dict=tests/fuzz/script.dict) ;;
    settings | content) dict=(-dict=tests/fuzz/json.dict) ;;
    *) dict=() ;;
  esac
  if "$build/tests/fuzz/fuzz_$name" "$scratch/$name" "tests/fuzz/corpus/$name" "${dict[@]}" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$findings/$name-" >"$scratch/$name.log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$scratch/$name.log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz_$name: $runs inputs in $seconds s, no findings"
  else
    status=1
    echo "fuzz_$name: FINDING"
    grep -E "ERROR|SUMMARY|Test unit written|runtime error" "$scratch/$name.log" | head -10
  fi
done
exit $status
