#!/usr/bin/env bash
# The front door as a player uses it: the first Play press offers practice, the second starts a run,
# the run ends with coins paid into the wallet, and the shop buys and puts on a skin.
# Usage: menu_shop.sh NEWSPROOF_BINARY E2E_FOLDER
set -u
bin=$1
work=${KEEP_E2E:-$(mktemp -d)}
[ -n "${KEEP_E2E:-}" ] || trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
store="$work/data/prefs.sqlite"
pref() { sqlite3 "$store" "SELECT value FROM prefs WHERE key = '$1'"; }

# A first start makes the store; then the player has 800 coins.
"$bin" --headless --prefs "$work/data" --frames 2 >/dev/null 2>&1 || fail "first start failed"
sqlite3 "$store" "INSERT INTO prefs (key, type, value) VALUES ('coins', 'int', 800)
                  ON CONFLICT (key) DO UPDATE SET type = 'int', value = 800" || fail "cannot seed the coins"

cat >"$work/menu.txt" <<'SCRIPT'
wait 1
tap "Play"
wait 0.6
screenshot practice.png
tap "Close"
wait 0.6
tap "Play"
wait 1
# Two wins (600 points, 6 coins), then three losses.
key up
wait 3
key up
wait 3
key down
wait 3
key down
wait 3
key down
wait 5
expect-log Game over!
screenshot menu_after_run.png
# Back in the menu an advert may play (it ends by itself), and after this first run the feedback
# prompt asks once.
wait 5.5
tap "Close"
wait 0.5
tap "Shop"
wait 0.8
tap "Next"
wait 0.8
screenshot carousel.png
tap "Buy"
wait 0.6
tap "Wear"
wait 0.6
screenshot worn.png
quit
SCRIPT
cd "$work" || fail "no work folder"
"$bin" --headless --seed 5 --prefs "$work/data" --script menu.txt >out 2>&1 || fail "the menu script exited $? ($(tail -5 out))"
log="$work/data/game.log"
[ "$(grep -c "You won the minigame!" "$log")" -eq 2 ] || fail "expected two wins"
[ "$(pref played_games_total)" = "1" ] || fail "the run should have finished once"
[ "$(pref high_score)" = "600" ] || fail "high score should be 600, is $(pref high_score)"
[ "$(pref skin_1)" = "1" ] || fail "skin 1 should be owned, skin_1 = '$(pref skin_1)'"
[ "$(pref active_skin)" = "1" ] || fail "skin 1 should be worn, active_skin = '$(pref active_skin)'"
[ "$(pref coins)" = "306" ] || fail "800 + 6 paid - 500 for skin 1 should leave 306, not $(pref coins)"
[ "$(pref playedBefore)" = "1" ] || fail "the first Play press should be remembered"
for f in practice.png menu_after_run.png carousel.png worn.png; do [ -f "$f" ] || fail "missing screenshot $f"; done
echo "menu_shop: all checks passed"
