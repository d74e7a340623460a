#!/usr/bin/env bash
# A round played in Arabic, Hindi and Chinese, each from the menu to its results card, off screen
# with the shipped fonts; each catalog compiled here, so a language can be played before it is listed.
# Screenshots of the menu, the round and the results are kept in $NEWSPROOF_LANGUAGE_SHOTS when set.
# Usage: languages.sh NEWSPROOF_BINARY E2E_FOLDER
set -u
bin=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cat >"$work/menu.txt" <<'SCRIPT'
wait 2
screenshot menu.png
quit
SCRIPT
cat >"$work/round.txt" <<'SCRIPT'
wait 1.5
screenshot round.png
key down
wait 1
expect-log You failed the minigame!
screenshot results.png
quit
SCRIPT
cd "$work" || fail "no work folder"
for code in ar hi zh_CN; do
  mkdir -p "locale/$code/LC_MESSAGES" "$code"
  msgfmt --check -o "locale/$code/LC_MESSAGES/newsproof.mo" "$root/po/$code.po" || fail "po/$code.po does not compile"
  for script in menu round; do
    args=(--headless --seed 3 --prefs "$work/data-$code" --lang "$code" --script "$work/$script.txt")
    [ "$script" = round ] && args+=(--play)
    (cd "$code" && NEWSPROOF_LOCALE_DIR="$work/locale" "$bin" "${args[@]}") >"$code/$script.out" 2>&1 \
      || fail "$code $script exited $? ($(tail -5 "$code/$script.out"))"
    ! grep -E "^\[(error|warning)\]" "$code/$script.out" || fail "$code $script reported trouble"
  done
  grep -q "You failed the minigame!" "data-$code/game.log" || fail "$code: no results reached"
  for shot in menu round results; do
    [ -s "$code/$shot.png" ] || fail "$code: no $shot screenshot"
  done
  [ "$(sqlite3 "data-$code/prefs.sqlite" "SELECT value FROM prefs WHERE key = 'language'")" = "$code" ] \
    || fail "$code is not kept as the choice"
  if [ -n "${NEWSPROOF_LANGUAGE_SHOTS:-}" ]; then
    mkdir -p "$NEWSPROOF_LANGUAGE_SHOTS" && for shot in menu round results; do cp "$code/$shot.png" "$NEWSPROOF_LANGUAGE_SHOTS/$code-$shot.png"; done
  fi
done
# Each language draws its own words: no two menus are the same picture.
! cmp -s ar/menu.png hi/menu.png && ! cmp -s hi/menu.png zh_CN/menu.png || fail "two languages drew the same menu"
echo "languages: all checks passed"
