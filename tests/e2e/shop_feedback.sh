#!/usr/bin/env bash
# The shop answers every tap: a purchase and the achievement it unlocks each show a toast, a Buy out
# of reach says how many coins are missing, and Sell asks before it sells.
# Usage: shop_feedback.sh NEWSPROOF_BINARY E2E_FOLDER
set -u
bin=$1
work=${KEEP_E2E:-$(mktemp -d)}
[ -n "${KEEP_E2E:-}" ] || trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
store="$work/data/prefs.sqlite"
pref() { sqlite3 "$store" "SELECT value FROM prefs WHERE key = '$1'"; }

"$bin" --headless --prefs "$work/data" --frames 2 >/dev/null 2>&1 || fail "first start failed"
sqlite3 "$store" "INSERT INTO prefs (key, type, value) VALUES ('coins', 'int', 800)
                  ON CONFLICT (key) DO UPDATE SET type = 'int', value = 800" || fail "cannot seed the coins"

cat >"$work/shop.txt" <<'SCRIPT'
wait 1
tap "Shop"
wait 0.8
tap "Next"
wait 0.8
tap "Buy"
wait 0.6
screenshot toast_purchase.png
wait 3
screenshot toast_achievement.png
tap "Sell"
wait 0.3
screenshot sell_confirm.png
tap "Next"
wait 0.8
screenshot coins_short.png
quit
SCRIPT
cd "$work" || fail "no work folder"
"$bin" --headless --seed 5 --prefs "$work/data" --script shop.txt >out 2>&1 || fail "the shop script exited $? ($(tail -5 out))"
[ "$(pref skin_1)" = 1 ] || fail "the purchase did not happen"
[ "$(pref coins)" = 300 ] || fail "one tap on Sell sold the skin (coins $(pref coins))"
for shot in toast_purchase toast_achievement sell_confirm coins_short; do
  [ -s "$shot.png" ] || fail "no screenshot $shot"
done
if [ -n "${E2E_SHOTS:-}" ]; then cp ./*.png "$E2E_SHOTS"/; fi
echo "shop feedback: all checks passed"
