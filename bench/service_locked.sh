#!/usr/bin/env bash
# The worst frame of a run while another program holds the game service's file locked: the run's
# achievement steps and its score post meet the lock. Prints the game's --stats line.
# Usage: bench/service_locked.sh NEWSPROOF_BINARY
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen USER=Tester
cat >"$work/run.txt" <<'SCRIPT'
wait 2
key up
wait 3
key down
wait 3
key down
wait 3
key down
wait 5
expect-log Game over!
wait 3
quit
SCRIPT
# Makes the file and the account first, so the lock meets a file that is in use.
"$bin" --headless --prefs "$work/data" --frames 30 >/dev/null 2>&1
python3 - "$work/data" <<'PY' &
import os, sqlite3, sys, time
folder = sys.argv[1]
db = sqlite3.connect(os.path.join(folder, "game_service.sqlite"), isolation_level=None)
def has(text):
    try:
        return text in open(os.path.join(folder, "game.log"), errors="replace").read()
    except OSError:
        return False
os.remove(os.path.join(folder, "game.log"))
for _ in range(600):
    if has("Play login:"):
        break
    time.sleep(0.01)
db.execute("BEGIN IMMEDIATE")
for _ in range(600):
    if has("Game over!"):
        break
    time.sleep(0.05)
time.sleep(1)
db.execute("COMMIT")
PY
holder=$!
sleep 0.2
"$bin" --headless --seed 3 --prefs "$work/data" --play --script "$work/run.txt" --stats 2>&1 | grep -iE "worst|frames|Post score|cannot be saved|could not save" 
wait "$holder"
