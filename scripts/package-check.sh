#!/usr/bin/env bash
# The Debian package as a player gets it: the game built for shipping (optimised, link-time
# optimised, no tests, no server; a unit per folder, which halves the compile time) in BUILD_DIR,
# packed with cpack, unpacked into a throw-away folder with dpkg -x (as installing would lay it
# out, without touching this machine), and started headless from there.
# It must find its content in the unpacked tree, depend on the runtime libraries, carry the desktop
# entry, the icon sizes, the manual page, and pass lintian with no error and no warning.
# Usage: package-check.sh [BUILD_DIR] (default build/package); NEWSPROOF_MAINTAINER and
# NEWSPROOF_HOMEPAGE, when set, go to the build as its settings.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/package}
fail() { echo "FAIL: $*"; exit 1; }

settings=()
[ -z "${NEWSPROOF_MAINTAINER:-}" ] || settings+=("-DNEWSPROOF_MAINTAINER=$NEWSPROOF_MAINTAINER")
[ -z "${NEWSPROOF_HOMEPAGE:-}" ] || settings+=("-DNEWSPROOF_HOMEPAGE=$NEWSPROOF_HOMEPAGE")
# The package's binary is stripped (CPACK_STRIP_FILES), so the build makes no debug information to
# strip: GCC makes the same code without -g, in a quarter less compile and link time.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
  -DNEWSPROOF_LTO=ON -DNEWSPROOF_HARDEN=ON \
  -DNEWSPROOF_TESTS=OFF -DNEWSPROOF_BENCH=OFF -DNEWSPROOF_SERVER=OFF -DNEWSPROOF_UNITY=ON "${settings[@]}" >/dev/null
if ! cmake --build "$build" -j "$(nproc)" >"$build/build.log" 2>&1; then
  grep -E -A12 '(error|FAILED)' "$build/build.log" | head -60
  source cmake/unity-hint.sh
  unity_hint "$build/build.log"
  fail "the package build stopped (all of it in $build/build.log)"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -f "$build"/newsproof_*.deb
(cd "$build" && cpack -G DEB) >"$work/cpack.log" 2>&1 || fail "cpack could not make the package: $(tail -5 "$work/cpack.log")"
pkg=$(ls "$build"/newsproof_*.deb)
root=$work/tree
mkdir "$root"
dpkg -x "$pkg" "$root"

depends=$(dpkg-deb -f "$pkg" Depends)
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 fonts-dejavu-core; do
  grep -q "$lib" <<<"$depends" || fail "the package should depend on $lib: $depends"
done
for f in usr/games/newsproof usr/share/applications/newsproof.desktop usr/share/icons/hicolor/scalable/apps/newsproof.svg \
         usr/share/icons/hicolor/48x48/apps/newsproof.png usr/share/icons/hicolor/256x256/apps/newsproof.png \
         usr/share/newsproof/content/settings.json usr/share/man/man6/newsproof.6.gz \
         usr/share/doc/newsproof/copyright usr/share/doc/newsproof/changelog.gz \
         usr/share/newsproof/content/fonts/NotoSansArabic-Regular-cut.ttf usr/share/newsproof/content/fonts/NotoSansCJKsc-Bold-cut.otf \
         usr/share/newsproof/content/locale/LINGUAS; do
  [ -e "$root/$f" ] || fail "the package lacks /$f"
done
for code in $(grep -v '^#' po/LINGUAS); do
  [ -e "$root/usr/share/newsproof/content/locale/$code/LC_MESSAGES/newsproof.mo" ] || fail "the package lacks the $code catalog"
done
grep -q "^Exec=/usr/games/newsproof$" "$root/usr/share/applications/newsproof.desktop" || fail "the desktop entry does not start the game"

# Debian's own checks, every tag at warning level and above.
lintian --fail-on error,warning --tag-display-limit 0 "$pkg" >"$work/lintian" 2>&1 || fail "lintian: $(cat "$work/lintian")"

# The manual page as man shows it, with every option of the README.
MANPATH=$root/usr/share/man MANWIDTH=100 man 6 newsproof 2>"$work/man.err" | col -b >"$work/man" || fail "man 6 newsproof: $(cat "$work/man.err")"
for option in $(grep -o '^| `--[a-z]*' README.md | sed 's/^| `//'); do
  grep -q -- "$option" "$work/man" || fail "the manual page (man 6 newsproof) lacks $option"
done

# Away from the build tree's environment: only the unpacked content can be found.
env -u NEWSPROOF_CONTENT_DIR "$root/usr/games/newsproof" --headless --frames 120 --prefs "$work/data" >"$work/out" 2>&1 \
  || fail "the unpacked game exited $? ($(tail -5 "$work/out"))"
grep -q "Content from $root/usr/share/newsproof/content" "$work/out" || fail "it did not use its own content: $(grep Content "$work/out")"
! grep -q "^\[error\]" "$work/out" || fail "it reported errors: $(grep '^\[error\]' "$work/out")"
installed=$(du -cb "$root/usr/games/newsproof" "$root/usr/share/newsproof/content" | tail -1 | cut -f1)
echo "package: $(basename "$pkg"), $(du -k "$pkg" | cut -f1) KB; stripped binary and content $((installed / 1024)) KB; lintian clean; starts from its unpacked tree"
