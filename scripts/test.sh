#!/usr/bin/env bash
# Sets up, builds and runs every test: an optimised build, then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the browser build in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

echo "== layer check"
python3 tools/checks/layers.py

jobs=$(nproc)
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen

echo "== optimised build"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNEWSPROOF_WERROR=ON >/dev/null
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"

echo "== Debian package, unpacked and started"
bash scripts/package-check.sh build/package

echo "== sanitizer build"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNEWSPROOF_SANITIZE=ON -DNEWSPROOF_BENCH=OFF -DNEWSPROOF_WERROR=ON >/dev/null
cmake --build build/asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
  ctest --test-dir build/asan --output-on-failure -j "$jobs"

echo "== fuzzing, a few seconds each (scripts/fuzz.sh runs them for 10 minutes)"
bash scripts/fuzz.sh 5

echo "== browser build"
bash tests/web/run.sh
