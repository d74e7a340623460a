#!/usr/bin/env bash
# The browser test: builds the page (scripts/web.sh --build-only, libraries cached in
# build/web-deps), installs Debian's Chromium and the sqlite3 tool if missing and puppeteer-core
# from the npm registry into build/web-deps/npm, then plays the page in headless Chromium
# (tests/web/play.test.js, node's test runner). scripts/test.sh runs it after the desktop tests.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/apt-missing.sh

bash scripts/web.sh --build-only

needed=(sqlite3)
[ -n "${NEWSPROOF_CHROMIUM:-}" ] || needed+=(chromium)  # a browser of the user's own may be named instead
install_missing "${needed[@]}"

# puppeteer-core as the lock file pins it, installed again only when the lock changes; it drives
# the Chromium above and never downloads a browser of its own.
npm_dir=build/web-deps/npm
if ! cmp -s tests/web/package-lock.json "$npm_dir/package-lock.json" || [ ! -d "$npm_dir/node_modules/puppeteer-core" ]; then
  rm -rf "$npm_dir"
  mkdir -p "$npm_dir"
  cp tests/web/package.json tests/web/package-lock.json "$npm_dir/"
  (cd "$npm_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

# The game server the page plays against (server.test.js), from the desktop build CI has made by now.
if [ -z "${NEWSPROOF_SERVER:-}" ] && [ ! -x build/release/server/newsproof-server ]; then
  cmake --preset release >/dev/null && cmake --build --preset release --target newsproof-server
fi

echo "== browser test (headless Chromium, touch emulation)"
NODE_PATH=$PWD/$npm_dir/node_modules node --test tests/web/
