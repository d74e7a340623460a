#!/usr/bin/env bash
# Sets up, builds and runs every test: the optimised build (the `release` presets: every test),
# the Debian package, the sanitizer build (the `asan` presets: AddressSanitizer and
# UndefinedBehaviorSanitizer, every test but those labelled slow, which the optimised build has
# run), a few seconds of fuzzing, then the browser build in headless Chromium. Each configuration
# is built once. Ends with the time each stage took.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen

stage_name="" stage_start=$(date +%s) run_start=$(date +%s)
times=()
stage() {  # starts the stage named $1 (none when empty; $2 is a longer headline), ending the one before
  local now
  now=$(date +%s)
  [ -z "$stage_name" ] || times+=("$(printf '  %-24s %5d s' "$stage_name" $((now - stage_start)))")
  stage_name=$1 stage_start=$now
  [ -z "$1" ] || echo "== ${2:-$1}"
}
report() {
  local status=$?
  stage ""
  echo "== stage times$([ "$status" -eq 0 ] || echo " (stopped: exit $status)")"
  printf '%s\n' "${times[@]}"
  printf '  %-24s %5d s\n' total $(($(date +%s) - run_start))
}
trap report EXIT

stage "set-up"
bash scripts/install-deps.sh

stage "layer check"
python3 tools/checks/layers.py

source cmake/unity-hint.sh
build_and_test() {  # PRESET WORD: configures and builds the preset, then runs its tests
  stage "$2 build"
  cmake --preset "$1" >/dev/null
  if ! cmake --build --preset "$1" -j "$jobs" 2>&1 | tee "build/$1/build.log"; then
    unity_hint "build/$1/build.log"
    exit 1
  fi
  stage "$2 tests"
  # One test more than cores: many spend part of their time waiting on the game they drive (on two
  # cores the optimised tests took 215 s instead of 259).
  ctest --preset "$1" -j "$((jobs + 1))"
}

build_and_test release optimised

stage "Debian package" "Debian package, unpacked and started"
bash scripts/package-check.sh build/package

build_and_test asan sanitizer

stage "fuzzing" "fuzzing, a few seconds each (scripts/fuzz.sh runs them for 10 minutes)"
bash scripts/fuzz.sh 5

stage "browser" "browser build and test"
bash tests/web/run.sh
