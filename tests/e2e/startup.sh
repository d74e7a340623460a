#!/usr/bin/env bash
# The binary starts on a fresh store, reports bad arguments and unusable folders, and survives a
# damaged store. Usage: startup.sh NEWSPROOF_BINARY E2E_FOLDER
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$bin" --headless --frames 30 --prefs "$work/data" >"$work/out" 2>&1 || fail "fresh start exited $? ($(cat "$work/out"))"
[ -f "$work/data/prefs.sqlite" ] || fail "no prefs.sqlite in the data folder"
grep -q "starting" "$work/data/game.log" || fail "game.log has no start line"

"$bin" --no-such-option >"$work/out" 2>&1
[ $? -eq 2 ] || fail "an unknown option should exit 2"
grep -q -- "--prefs" "$work/out" || fail "the usage text should follow a bad option"

"$bin" --frames nope >"$work/out" 2>&1
[ $? -eq 2 ] || fail "a bad option value should exit 2"

touch "$work/file"
"$bin" --headless --frames 5 --prefs "$work/file/sub" >"$work/out" 2>&1
[ $? -eq 1 ] || fail "an unusable data folder should exit 1"
grep -q "Cannot create the data folder $work/file/sub" "$work/out" || fail "the error should name the folder: $(cat "$work/out")"

mkdir -p "$work/damaged"
echo "not a database" >"$work/damaged/prefs.sqlite"
"$bin" --headless --frames 5 --prefs "$work/damaged" >"$work/out" 2>&1 || fail "a damaged store should not stop the game"
ls "$work/damaged" | grep -q "prefs.sqlite.damaged-" || fail "the damaged store should be moved aside"
grep -q "was damaged" "$work/out" || fail "the damaged store should be reported"
echo "startup: all checks passed"
