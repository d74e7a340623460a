#!/usr/bin/env bash
# The game service as a player meets it: a run to game over posts its score, the leaderboard shows it
# ranked first, the achievements show the lost rounds counting towards Never Give Up, the profile
# panel opens, and the service's file keeps all of it through a data reset. Offline, sign-in fails
# with its notice.
# Usage: game_service.sh NEWSPROOF_BINARY E2E_FOLDER
set -u
bin=$1
work=${KEEP_E2E:-$(mktemp -d)}
[ -n "${KEEP_E2E:-}" ] || trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
data="$work/data"
service="$data/game_service.sqlite"
settings="${NEWSPROOF_CONTENT_DIR:-$(dirname "$0")/../../content}/settings.json"
id_of() { python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["gameService"]["ids"][sys.argv[2]])' "$settings" "$1"; }
never_give_up=$(id_of achievement_never_give_up) || fail "cannot read $settings"
champion=$(id_of achievement_champion)
# The account is named after the login name when the settings name none.
export USER=Tester

cat >"$work/run.txt" <<'SCRIPT'
wait 1
# One win (300 points), then three losses: game over.
key up
wait 3
key down
wait 3
key down
wait 3
key down
wait 5
expect-log Game over!
expect-log Post score to Google Play: True
# Back in the menu an advert may play (it ends by itself); after this first run the feedback prompt
# asks once.
wait 5.5
tap "Close"
wait 0.5
tap "Leaderboard"
wait 0.8
expect-log Leaderboard shown: 1 player(s); Tester is #1 with 300
screenshot leaderboard.png
tap "Close"
wait 0.5
tap "Achievements"
wait 0.8
expect-log Achievements shown:
screenshot achievements.png
key escape
wait 0.5
tap @/MainMenuCanvas/HomeView/ProfileButton
wait 0.8
screenshot profile.png
tap @/MainMenuCanvas/ProfilePanel/Card/CloseButton
wait 0.5
# The data reset: the game erases its preferences and closes.
tap "How to play"
wait 0.6
tap "Your data"
wait 0.6
tap "Erase my data"
wait 0.3
tap "Yes, erase it all"
wait 1
quit
SCRIPT
cd "$work" || fail "no work folder"
"$bin" --headless --seed 3 --prefs "$data" --play --script run.txt >out 2>&1 || fail "the run script exited $? ($(tail -5 out))"
log="$data/game.log"
[ "$(grep -c "Play login: True" "$log")" -eq 1 ] || fail "expected one sign-in"
grep -q "Achievement unlocked: Champion" "$log" || fail "first place should unlock the champion"
shown=$(grep "Achievements shown:" "$log" | tail -1)
case "$shown" in
  *"$never_give_up \"Never Give Up\" 3 / 50"*) ;;
  *) fail "Never Give Up should stand at 3 / 50: $shown" ;;
esac
case "$shown" in
  *"$champion \"Champion\" unlocked"*) ;;
  *) fail "Champion should show unlocked: $shown" ;;
esac
grep -q "Every preference erased" "$log" || fail "the data reset did not run"
for f in leaderboard.png achievements.png profile.png; do [ -s "$f" ] || fail "missing screenshot $f"; done

# The reset erased the preferences and left the service's file whole.
[ -f "$data/prefs.sqlite" ] || fail "no preference store"
[ -f "$service" ] || fail "no game-service file next to the store"
played=$(sqlite3 "$data/prefs.sqlite" "SELECT COUNT(*) FROM prefs WHERE key = 'played_games_total'")
[ "$played" = "0" ] || fail "the data reset should have erased played_games_total"
best=$(sqlite3 "$service" "SELECT s.score FROM scores s JOIN accounts a USING (user_id) WHERE a.name = 'Tester'")
[ "$best" = "300" ] || fail "the service should keep Tester's 300 after the reset, has '$best'"
steps=$(sqlite3 "$service" "SELECT steps FROM achievements WHERE achievement = '$never_give_up'")
[ "$steps" = "3" ] || fail "the service should keep 3 Never Give Up steps, has '$steps'"

# After the reset the same account signs in again and finds its score.
cat >"$work/again.txt" <<'SCRIPT'
wait 1
expect-log Play login: True
tap "Leaderboard"
wait 0.5
expect-log Leaderboard shown: 1 player(s); Tester is #1 with 300
quit
SCRIPT
"$bin" --headless --prefs "$data" --script again.txt >out2 2>&1 || fail "the second start exited $? ($(tail -5 out2))"

# Offline, sign-in fails: the notice shows and the service's screens stay shut.
cat >"$work/offline.txt" <<'SCRIPT'
wait 1
expect-log Play login: False
screenshot offline.png
tap "OK"
wait 0.3
tap "Leaderboard"
wait 0.5
quit
SCRIPT
"$bin" --headless --offline --prefs "$work/offline" --script offline.txt >out3 2>&1 || fail "the offline start exited $? ($(tail -5 out3))"
grep -q "Leaderboard shown" "$work/offline/game.log" && fail "the leaderboard opened while signed out"
[ -s offline.png ] || fail "missing screenshot offline.png"
echo "game_service: all checks passed"
