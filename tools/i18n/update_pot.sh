#!/usr/bin/env bash
# Rebuilds po/newsproof.pot from the sources: xgettext over src/ for the marked C++ texts
# (N_, NP_, _ from platform/i18n/Marks.h) and content_pot.py for the texts of content/.
#   update_pot.sh          write po/newsproof.pot
#   update_pot.sh --check  fail, showing the difference, when po/newsproof.pot is not current
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort > "$work/files"
# Locations without line numbers, so that an edit elsewhere in a file leaves the template as it is.
xgettext --language=C++ --from-code=UTF-8 --files-from="$work/files" \
  --keyword= --keyword=_ --keyword=N_ --keyword=NP_:1,2 --keyword=TrPlural:1,2 \
  --flag=Tr:1:c-format --flag=TrPlural:1:c-format --flag=TrPlural:2:c-format \
  --add-comments=TRANSLATORS: --add-location=file --sort-by-file \
  --package-name=Newsproof --msgid-bugs-address=none --output="$work/code.pot"
python3 tools/i18n/content_pot.py content "$work/content.pot"
msgcat --use-first --add-location=file --sort-by-file "$work/code.pot" "$work/content.pot" \
  | sed -e '1,4c\# The catalog template of Newsproof, made by tools/i18n/update_pot.sh: do not edit by hand.' \
        -e '/^"POT-Creation-Date:/d' -e 's/^"Content-Type: text\/plain; charset=CHARSET\\n"/"Content-Type: text\/plain; charset=UTF-8\\n"/' \
  > "$work/newsproof.pot"
msgfmt --check-format -o /dev/null "$work/newsproof.pot"

if [[ "${1:-}" == "--check" ]]; then
  if ! diff -u po/newsproof.pot "$work/newsproof.pot"; then
    echo "po/newsproof.pot is not current: run tools/i18n/update_pot.sh and commit it" >&2
    exit 1
  fi
  exit 0
fi
mkdir -p po
cp "$work/newsproof.pot" po/newsproof.pot
echo "po/newsproof.pot: $(grep -c '^msgid ' po/newsproof.pot) entries"
