#!/usr/bin/env bash
# The store on a disk that will not take writes: another program holding its lock, a full disk, a
# read-only file, a read-only folder. Each time the game plays on without stalling, tells the player
# once, keeps the change in memory and saves it as soon as the store takes writes again (or, when
# nothing can be opened at all, says so and stops with code 1). A data reset the store cannot make
# erases nothing, says so and leaves the game open; autoplayed runs that could not be saved end
# with code 3. A second copy of the game on a folder in use refuses to start and changes nothing.
# Usage: store_trouble.sh NEWSPROOF_BINARY
set -u
bin=$1
work=$(mktemp -d)
mounted=""
cleanup() {
  [ -n "$mounted" ] && umount "$mounted" 2>/dev/null
  chattr -i "$work"/*/prefs.sqlite 2>/dev/null
  chmod -R u+w "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
mkdir -p "$work/out"
passed=0 failed=0 skipped=0
ok() { echo "ok: $*"; passed=$((passed + 1)); }
bad() { echo "FAIL: $*"; failed=$((failed + 1)); }
skip() { echo "skipped: $*"; skipped=$((skipped + 1)); }
pref() { sqlite3 "$1/prefs.sqlite" "SELECT value FROM prefs WHERE key = '$2'" 2>/dev/null; }
told() { grep -c "Your progress cannot be saved" "$1" 2>/dev/null; }

# A while in the menu, a run with one win and three losses (300 points: 3 coins), then long enough
# in the menu for a store that comes back to be written.
cat >"$work/run.txt" <<'SCRIPT'
wait 20
tap "Play"
wait 1
key up
wait 3
key down
wait 3
key down
wait 3
key down
wait 5
expect-log Game over!
wait 120
quit
SCRIPT

# A store in folder $1 with 500 coins, past the first press of Play and the feedback prompt.
seed() {
  "$bin" --headless --prefs "$1" --frames 2 >/dev/null 2>&1 || return 1
  sqlite3 "$1/prefs.sqlite" "INSERT INTO prefs VALUES ('coins', 'int', 500), ('playedBefore', 'int', 1),
                             ('feedbackGiven', 'int', 1) ON CONFLICT (key) DO UPDATE SET value = excluded.value"
}

# Starts the run in folder $1 (output in out/$2); sets pid and start.
start() {
  start=$(date +%s%N)
  "$bin" --headless --seed 3 --prefs "$1" --script "$work/run.txt" >"$work/out/$2" 2>&1 &
  pid=$!
}
# Waits for it; sets rc and seconds.
finish() {
  wait "$pid"
  rc=$?
  seconds=$((($(date +%s%N) - start) / 1000000000))
}
# Waits (at most a minute) until file $1 holds every text after it.
await() {
  local file=$1
  shift
  for _ in $(seq 600); do
    local all=1
    for text in "$@"; do grep -q "$text" "$file" 2>/dev/null || all=0; done
    [ "$all" -eq 1 ] && return 0
    sleep 0.1
  done
  return 1
}

# The same run on a store that works: how long it takes on this machine.
seed "$work/plain" || { echo "FAIL: cannot make a store"; exit 1; }
start "$work/plain" plain
finish
base=$seconds
[ "$rc" -eq 0 ] && [ "$(pref "$work/plain" coins)" = "503" ] && ok "a working store saves the run (${base} s)" \
  || bad "the plain run: exit $rc, coins $(pref "$work/plain" coins)"

# Another program takes the write lock of the store in folder $1 and holds it until game.log there
# holds every text after it (at most a minute); returns once the lock is held, and sets holder. The
# log of an earlier start goes first, so only the next start's lines count.
hold() {
  rm -f "$1/game.log"
  python3 - "$@" <<'PY' &
import os, sqlite3, sys, time
folder, texts = sys.argv[1], sys.argv[2:]
db = sqlite3.connect(os.path.join(folder, "prefs.sqlite"), isolation_level=None)
db.execute("BEGIN IMMEDIATE")
open(os.path.join(folder, "held"), "w").close()
def has(text):
    try:
        return text in open(os.path.join(folder, "game.log"), errors="replace").read()
    except OSError:
        return False
for _ in range(600):
    if all(has(text) for text in texts):
        break
    time.sleep(0.1)
db.execute("COMMIT")
PY
  holder=$!
  for _ in $(seq 50); do [ -e "$1/held" ] && break; sleep 0.1; done
}

# 1. Another program holds the write lock from before the start until the run is over.
seed "$work/locked"
hold "$work/locked" "Your progress cannot be saved" "Game over!"
start "$work/locked" locked
finish
wait "$holder"
log="$work/locked/game.log"
if [ "$rc" -ne 0 ]; then
  bad "locked: exit $rc ($(tail -3 "$work/out/locked"))"
elif ! grep -q "Your progress cannot be saved: another program is using the file." "$log"; then
  bad "locked: the player was not told"
elif [ "$(told "$log")" -ne 1 ]; then
  bad "locked: told $(told "$log") times, not once"
elif [ "$(pref "$work/locked" coins)" != "503" ] || [ "$(pref "$work/locked" played_games_total)" != "1" ]; then
  bad "locked: the run was not saved once the lock went (coins $(pref "$work/locked" coins))"
elif [ "$seconds" -gt $((2 * base + 6)) ]; then  # a frame that waits out each lock costs 2 s a write
  bad "locked: the run took ${seconds} s against ${base} s: frames waited for the lock"
else
  ok "locked until the run was over: told once, played on (${seconds} s against ${base} s), saved when the lock went"
fi

# 2. The disk fills up while the game runs and is freed once the run is over. A small file system
# of its own when this machine lets us mount one; otherwise a file-size limit (which cannot be
# lifted while the game runs, so there only the telling and the intact file are checked).
mkdir -p "$work/mnt"
if mount -t tmpfs -o size=2m tmpfs "$work/mnt" 2>/dev/null; then
  mounted="$work/mnt"
  full="$work/mnt/full"
  seed "$full"
  start "$full" full
  await "$work/out/full" "Play login" || bad "full disk: the game did not start"
  dd if=/dev/zero of="$work/mnt/filler" bs=4k 2>/dev/null
  await "$work/out/full" "Your progress cannot be saved: the disk is full." "Game over!"
  rm -f "$work/mnt/filler"
  finish
  if [ "$rc" -ne 0 ]; then
    bad "full disk: exit $rc ($(tail -3 "$work/out/full"))"
  elif [ "$(told "$work/out/full")" -ne 1 ]; then
    bad "full disk: told $(told "$work/out/full") times, not once"
  elif [ "$(pref "$full" coins)" != "503" ] || [ "$(pref "$full" played_games_total)" != "1" ]; then
    bad "full disk: the run was not saved once there was room (coins $(pref "$full" coins))"
  else
    ok "disk full during the run: told once, played on, saved when room came back"
  fi

  # 3. A read-only folder: nothing can even be opened for reading (SQLite needs its shared-memory
  # file beside the store), so the game says so and stops.
  seed "$work/mnt/rofolder"
  mount -o remount,ro "$work/mnt"
  before=$(md5sum <"$work/mnt/rofolder/prefs.sqlite")
  "$bin" --headless --prefs "$work/mnt/rofolder" --frames 30 >"$work/out/rofolder" 2>&1
  rc=$?
  if [ "$rc" -ne 1 ] || ! grep -q "Cannot open the preference store $work/mnt/rofolder/prefs.sqlite" "$work/out/rofolder"; then
    bad "read-only folder: exit $rc ($(tail -2 "$work/out/rofolder"))"
  elif [ "$(md5sum <"$work/mnt/rofolder/prefs.sqlite")" != "$before" ]; then
    bad "read-only folder: the file changed"
  else
    ok "read-only folder: a clear message and exit 1, the file untouched"
  fi
  umount "$work/mnt" && mounted=""
else
  seed "$work/limited"
  size=$(du -k "$work/limited/prefs.sqlite" | cut -f1)
  (
    ulimit -f $((size * 2 + 8))
    trap '' XFSZ
    "$bin" --headless --seed 3 --prefs "$work/limited" --script "$work/run.txt" >"$work/out/limited" 2>&1
    echo $? >"$work/out/limited.rc"
  )
  rc=$(cat "$work/out/limited.rc")
  if [ "$rc" -ne 0 ]; then
    bad "file-size limit: exit $rc ($(tail -3 "$work/out/limited"))"
  elif [ "$(told "$work/out/limited")" -ne 1 ]; then
    bad "file-size limit: the player was told $(told "$work/out/limited") times, not once"
  elif [ "$(pref "$work/limited" coins)" != "500" ]; then
    bad "file-size limit: the saved coins changed to $(pref "$work/limited" coins)"
  else
    ok "file-size limit: told once, played on, the saved data intact"
  fi
  skip "read-only folder: this machine cannot mount a file system"
fi

# 4. A read-only file: immutable for root, without write permission for anyone else.
seed "$work/readonly"
before=$(md5sum <"$work/readonly/prefs.sqlite")
if [ "$(id -u)" -eq 0 ]; then
  protect() { chattr "$1"i "$work/readonly/prefs.sqlite" 2>/dev/null; }
else
  protect() { if [ "$1" = + ]; then chmod a-w "$work/readonly/prefs.sqlite"; else chmod u+w "$work/readonly/prefs.sqlite"; fi; }
fi
if protect +; then
  start "$work/readonly" readonly
  finish
  protect -
  log="$work/readonly/game.log"
  if [ "$rc" -ne 0 ]; then
    bad "read-only file: exit $rc ($(tail -3 "$work/out/readonly"))"
  elif ! grep -q "Your progress cannot be saved: the file is read-only." "$log" || [ "$(told "$log")" -ne 1 ]; then
    bad "read-only file: the player was not told once"
  elif ! grep -q "could not be saved" "$log"; then
    bad "read-only file: quitting did not say what was not saved"
  elif [ "$(md5sum <"$work/readonly/prefs.sqlite")" != "$before" ]; then
    bad "read-only file: the file changed"
  else
    ok "read-only file: told once, played on, the file untouched, the loss named at quit"
  fi
  # Autoplayed runs on the same file: none of them reaches it, so the check fails with code 3.
  protect +
  "$bin" --headless --fast --autoplay 0 --runs 1 --seed 3 --prefs "$work/readonly" >"$work/out/autoro" 2>&1
  rc=$?
  protect -
  if [ "$rc" -ne 3 ] || ! grep -q "Autoplay: the store disagrees with the runs played" "$work/readonly/game.log"; then
    bad "autoplay on a read-only file: exit $rc, not 3 ($(grep -F "Autoplay summary" "$work/readonly/game.log"))"
  else
    ok "autoplay on a read-only file: the unsaved runs give exit 3"
  fi
else
  skip "read-only file: this file system cannot make a file read-only"
fi

# 5. The data reset while another program holds the lock: nothing is erased, the game says so and
# stays open (the panel is back at its first press), and every key is there once the lock goes.
cat >"$work/reset.txt" <<'SCRIPT'
wait 1
tap "How to play"
wait 0.5
tap "Your data"
wait 0.6
tap "Erase my data"
wait 0.5
tap "Yes, erase it all"
wait 1
expect-log The data reset erased nothing
tap "Erase my data"
wait 0.5
quit
SCRIPT
seed "$work/reset"
hold "$work/reset" "Newsproof quits"
"$bin" --headless --prefs "$work/reset" --script "$work/reset.txt" >"$work/out/reset" 2>&1
rc=$?
wait "$holder"
log="$work/reset/game.log"
if [ "$rc" -ne 0 ]; then
  bad "reset on a locked store: exit $rc ($(tail -3 "$work/out/reset"))"
elif grep -q "Every preference erased" "$log"; then
  bad "reset on a locked store: it said every preference was erased"
elif ! grep -q "The data reset erased nothing (another program is using the file); the game goes on" "$log"; then
  bad "reset on a locked store: the failure was not told"
elif [ "$(pref "$work/reset" coins)" != "500" ] || [ "$(pref "$work/reset" playedBefore)" != "1" ]; then
  bad "reset on a locked store: keys went (coins $(pref "$work/reset" coins))"
else
  ok "reset on a locked store: erased nothing, said so, the game stayed open"
fi

# 6. Autoplayed runs on a store another program holds throughout: the runs are only in memory, so
# the check against the file fails with code 3.
seed "$work/autolock"
hold "$work/autolock" "Newsproof quits"
"$bin" --headless --fast --autoplay 0 --runs 1 --seed 3 --prefs "$work/autolock" >"$work/out/autolock" 2>&1
rc=$?
wait "$holder"
log="$work/autolock/game.log"
if [ "$rc" -ne 3 ]; then
  bad "autoplay on a locked store: exit $rc, not 3 ($(grep -F "Autoplay summary" "$log"))"
elif ! grep -q "Autoplay: the store disagrees with the runs played: gameNumber is 0, expected 1" "$log"; then
  bad "autoplay on a locked store: no disagreement told"
else
  ok "autoplay on a locked store: the unsaved runs give exit 3"
fi

# 7. A second copy on the folder of a running game: it says so and exits 1 at once, before it
# reads or writes anything, so no change of the first is lost and the first's log stays its own.
# The first plays a run, then idles until it is killed; the kill frees the folder for a later start.
sed 's/^wait 120$/wait 3000/' "$work/run.txt" >"$work/idle.txt"
seed "$work/twice"
"$bin" --headless --seed 3 --prefs "$work/twice" --script "$work/idle.txt" >"$work/out/first" 2>&1 &
first=$!
await "$work/out/first" "Game over!" || bad "second copy: the first did not finish its run"
for _ in $(seq 100); do [ "$(pref "$work/twice" coins)" = "503" ] && break; sleep 0.1; done
"$bin" --headless --fast --autoplay 1 --runs 2 --seed 4 --prefs "$work/twice" >"$work/out/second" 2>&1
rc=$?
alive=$(kill -0 "$first" 2>/dev/null && echo yes)
kill -KILL "$first" 2>/dev/null
wait "$first" 2>/dev/null
"$bin" --headless --prefs "$work/twice" --frames 2 >"$work/out/third" 2>&1
third=$?
if [ "$alive" != yes ]; then
  bad "second copy: the first copy was not running any more ($(tail -2 "$work/out/first"))"
elif [ "$rc" -ne 1 ] || ! grep -q "Newsproof is already running with the data folder $work/twice;" "$work/out/second"; then
  bad "second copy: exit $rc ($(tail -2 "$work/out/second"))"
elif [ "$(pref "$work/twice" coins)" != "503" ] || [ "$(pref "$work/twice" played_games_total)" != "1" ] ||
  [ "$(pref "$work/twice" gameNumber)" != "1" ]; then
  bad "second copy: the store changed (coins $(pref "$work/twice" coins), runs $(pref "$work/twice" played_games_total))"
elif ! grep -q "Game over!" "$work/twice/game.previous.log"; then
  bad "second copy: the first copy's log was not kept whole"
elif [ "$third" -ne 0 ]; then
  bad "second copy: a start after the first was killed: exit $third ($(tail -2 "$work/out/third"))"
else
  ok "a second copy on a folder in use: refused with exit 1, nothing of the first lost, free again once it was killed"
fi

echo "store trouble: $passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
