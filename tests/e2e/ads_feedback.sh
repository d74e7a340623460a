#!/usr/bin/env bash
# Adverts, the feedback prompt and the data reset as a player meets them: a "Free coins" press
# before any advert is ready says why, a rewarded advert watched to the end pays 300 coins, one
# closed early pays nothing; after a first run the feedback prompt shows once; the data reset asks
# first, then erases every key, says so and closes the game.
# Usage: ads_feedback.sh NEWSPROOF_BINARY E2E_FOLDER
set -u
bin=$1
work=${KEEP_E2E:-$(mktemp -d)}
[ -n "${KEEP_E2E:-}" ] || trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
store="$work/data/prefs.sqlite"
pref() { sqlite3 "$store" "SELECT value FROM prefs WHERE key = '$1'"; }
set_int() {
  sqlite3 "$store" "INSERT INTO prefs (key, type, value) VALUES ('$1', 'int', $2)
                    ON CONFLICT (key) DO UPDATE SET type = 'int', value = $2" || fail "cannot set $1"
}
cd "$work" || fail "no work folder"

# A first start makes the store; the player has 120 coins and the sound off.
"$bin" --headless --prefs "$work/data" --frames 2 >/dev/null 2>&1 || fail "first start failed"
set_int coins 120
set_int mute_audio 1

cat >"$work/ads.txt" <<'SCRIPT'
wait 0.3
tap "Free coins"
expect-log Ads not ready yet!
wait 0.3
screenshot not_ready.png
wait 1.5
tap "Free coins"
wait 1.5
screenshot advert.png
wait 4
screenshot after_advert.png
wait 1.5
tap "Shop"
wait 1
tap "Free coins"
wait 2
tap "Close advert"
wait 1
expect-log Ad skipped, no reward
quit
SCRIPT
"$bin" --headless --seed 7 --prefs "$work/data" --script ads.txt >out 2>&1 || fail "the advert script exited $? ($(tail -5 out))"
[ "$(pref coins)" = "420" ] || fail "120 + 300 for the watched advert should be 420, not $(pref coins)"
[ "$(grep -c "Ad skipped, no reward" "$work/data/game.log")" -eq 1 ] || fail "the closed advert should be skipped once"

# After a first run the menu invites feedback, once; then the data reset.
set_int gameNumber 1
set_int playedBefore 1
cat >"$work/feedback.txt" <<'SCRIPT'
wait 1
screenshot feedback.png
tap "Close"
wait 0.6
tap "How to play"
wait 0.6
tap "Your data"
wait 0.6
screenshot data.png
tap "Erase my data"
wait 0.5
screenshot confirm.png
tap "Yes, erase it all"
wait 0.5
screenshot erased.png
# It says so, then closes.
wait 2
screenshot never_taken.png
SCRIPT
"$bin" --headless --seed 7 --prefs "$work/data" --script feedback.txt >out 2>&1 || fail "the feedback script exited $? ($(tail -5 out))"
grep -q "Every preference erased; the game closes" "$work/data/game.log" || fail "the reset did not run"
[ ! -f never_taken.png ] || fail "the game went on after the data reset"
[ "$(sqlite3 "$store" "SELECT count(*) FROM prefs")" = "0" ] || fail "keys left after the reset: $(sqlite3 "$store" "SELECT key FROM prefs")"
for f in not_ready.png advert.png after_advert.png feedback.png data.png confirm.png erased.png; do [ -f "$f" ] || fail "missing screenshot $f"; done

# The next start is a fresh install: no prompt, no coins.
cat >"$work/fresh.txt" <<'SCRIPT'
wait 1
screenshot fresh.png
quit
SCRIPT
"$bin" --headless --prefs "$work/data" --script fresh.txt >out 2>&1 || fail "the start after the reset exited $?"
[ "$(pref feedbackGiven)" = "" ] || fail "the prompt showed on the start after the reset"
[ "$(pref coins)" = "" ] || fail "coins came back after the reset: $(pref coins)"
echo "ads_feedback: all checks passed"
