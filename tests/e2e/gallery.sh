#!/usr/bin/env bash
# The gallery driven through SDL's real event queue: a button press and a slider drag change the
# pixels they should (and leave the rest alone), and the script runner's exit codes hold.
# Usage: gallery.sh NEWSPROOF_BINARY E2E_FOLDER
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$work" || fail "no work folder"
run() { "$bin" --headless --gallery --prefs "$work/data" --script "$1" >"$work/out" 2>&1; }
# A signature of the pixels in WxH+X+Y (from the top left), to tell whether a part changed.
region() { convert "$1" -crop "$2" +repage -format '%#' info:; }

cat >play.txt <<'SCRIPT'
# Let the entrance settle, then press the button and drag the slider's handle.
frames 40
screenshot before.png
tap "Play"
drag @/GalleryCanvas/Controls/Volume/HandleArea/Handle 200 0 0.5
frames 5
screenshot shots/after.png
expect-log Gallery: Play tapped 1
expect-log Gallery: volume 90%
quit
SCRIPT
mkdir shots
run play.txt || fail "the gallery script exited $? ($(cat out))"
[ -f before.png ] && [ -f shots/after.png ] || fail "screenshots are written relative to the current folder"
[ "$(identify -format '%wx%h' before.png)" = "1920x1080" ] || fail "a screenshot is 1920x1080"
taps=96x80+1786+48      # the tap counter beside the coin
slider=620x72+700+660   # the volume slider
heading=520x70+70+238   # the "Words" heading, which nothing touches
[ "$(region before.png $taps)" != "$(region shots/after.png $taps)" ] || fail "the tap counter did not change"
[ "$(region before.png $slider)" != "$(region shots/after.png $slider)" ] || fail "the slider did not move"
[ "$(region before.png $heading)" = "$(region shots/after.png $heading)" ] || fail "the heading changed"
mean=$(convert before.png -crop $heading +repage -format '%[fx:mean]' info:)
awk -v m="$mean" 'BEGIN { exit !(m > 0.2 && m < 0.98) }' || fail "the heading is not drawn (mean $mean)"
grep -q "Gallery: Play tapped 1" data/game.log || fail "the button's log line is not in game.log"

printf 'frames 2\ntap @/GalleryCanvas/Nowhere\nquit\n' >missing.txt
run missing.txt
[ $? -eq 3 ] || fail "a missing target should exit 3 ($(cat out))"
grep -q "line 2: @/GalleryCanvas/Nowhere is not on screen" out || fail "the error should name the target: $(cat out)"

printf 'tap "No such button"\n' >label.txt
run label.txt
[ $? -eq 3 ] || fail "a missing button label should exit 3"
grep -q '"No such button" is not on screen' out || fail "the error should name the label: $(cat out)"

printf 'frames 1\nexpect-log this line was never logged\n' >expect.txt
run expect.txt
[ $? -eq 3 ] || fail "a failed expect-log should exit 3"

starts=$(grep -c starting data/game.log)
printf '# fine\nwait 1\ntap here\nquit\n' >bad.txt
run bad.txt
[ $? -eq 2 ] || fail "a bad script line should exit 2"
grep -q "bad.txt line 3" out || fail "the error should give the line number: $(cat out)"
[ "$(grep -c starting data/game.log)" -eq "$starts" ] || fail "a bad script should stop before the game starts"

run no-such-script.txt
[ $? -eq 2 ] || fail "a missing script file should exit 2"
grep -q "Cannot read the script no-such-script.txt" out || fail "the error should name the script: $(cat out)"

"$bin" --headless --gallery --no-such-option >out 2>&1
[ $? -eq 2 ] || fail "an unknown option should exit 2"
grep -q -- "--script" out || fail "the usage text should list --script"
echo "gallery: all checks passed"
