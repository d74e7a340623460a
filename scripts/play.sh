#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DNEWSPROOF_TESTS=OFF -DNEWSPROOF_BENCH=OFF >/dev/null
cmake --build build/release --target newsproof
exec build/release/src/newsproof "$@"
