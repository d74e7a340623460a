#!/usr/bin/env bash
# The maintainers' soak: RUNS autoplayed runs (default 1000) in one process, drawn off screen with
# no frame pacing (SDL's offscreen video driver: a frame every few steps), then the figures: the
# time, peak and resident memory after run 10, 100 and 1000 (resident must not grow), the summary
# and the store check the game makes itself; then KILLS (default 2000) kills at random moments of
# autoplayed runs on one store.
# Usage: scripts/soak.sh [RUNS] [SKILL]
#   SOAK_BUILD_DIR   the optimised build to use (default build/release; built when missing)
#   SOAK_HEADLESS=1  nothing drawn (much faster; the renderer's memory is then not part of it)
#   KILLS=N          kills after the runs (0: none)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-1000}
skill=${2:-0.9}
kills=${KILLS:-2000}
build=${SOAK_BUILD_DIR:-build/release}
if [ ! -x "$build/src/newsproof" ]; then
  bash scripts/install-deps.sh
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j "$(nproc)" --target newsproof
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mode=()
[ "${SOAK_HEADLESS:-0}" = 1 ] && mode=(--headless)
seed=${SOAK_SEED:-$RANDOM}

echo "== $runs runs at skill $skill (seed $seed)${mode:+, headless}"
start=$(date +%s)
status=0
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen "$build/src/newsproof" "${mode[@]}" --fast --autoplay "$skill" \
  --runs "$runs" --seed "$seed" --prefs "$work/data" >"$work/out" 2>&1 || status=$?
echo "time: $(($(date +%s) - start)) s, exit $status"
grep -E "Autoplay: (after|at the end)" "$work/data/game.log" | sed 's/^\[info\] Autoplay: //'
grep -F "Autoplay summary:" "$work/data/game.log" | sed 's/^\[info\] //'
grep -E "^\[error\]" "$work/data/game.log" | sort | uniq -c | head -20 || true
# Resident memory at the end of the tenth run against the end's: more than 10 % (or 16 MiB) is
# growth.
python3 - "$work/data/game.log" "$runs" <<'PY' || status=1
import re, sys
log = open(sys.argv[1]).read()
rows = [(int(n), float(r)) for n, r in re.findall(r"after (\d+) runs: peak memory [\d.]+ MiB, resident ([\d.]+) MiB", log)]
end = re.search(r"at the end: peak memory [\d.]+ MiB, resident ([\d.]+) MiB", log)
if rows and end:
    rows.append((int(sys.argv[2]), float(end.group(1))))
base = next((r for n, r in rows if n >= 10), None)
if base is None:
    print("memory: too few runs to compare")
elif rows[-1][1] > max(base * 1.1, base + 16):
    print(f"memory GREW: resident {base:.1f} MiB after 10 runs, {rows[-1][1]:.1f} MiB after {rows[-1][0]}")
    sys.exit(1)
else:
    print(f"memory steady: resident {base:.1f} MiB after 10 runs, {rows[-1][1]:.1f} MiB after {rows[-1][0]}")
PY

if [ "$kills" -gt 0 ]; then
  echo "== $kills kills"
  SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen bash tests/soak/kill_autoplay.sh "$build/src/newsproof" "$kills" |
    tail -20 || status=1
fi
exit "$status"
