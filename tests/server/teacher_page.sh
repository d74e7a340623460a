#!/usr/bin/env bash
# The browser test of the teacher's page and the projector board: installs Debian's Chromium and
# puppeteer-core (as tests/web pins it) when missing, starts newsproof-server on a throw-away
# SQLite file on 127.0.0.1, and runs browser/teacher.test.js against it. Screenshots in DIR/shots.
#   teacher_page.sh SERVER SETTINGS DIR
set -euo pipefail
server=$1 settings=$2 dir=$3
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$root/scripts/apt-missing.sh"
[ -n "${NEWSPROOF_CHROMIUM:-}" ] || install_missing chromium

npm_dir=$root/build/web-deps/npm
if ! cmp -s "$root/tests/web/package-lock.json" "$npm_dir/package-lock.json" || [ ! -d "$npm_dir/node_modules/puppeteer-core" ]; then
  rm -rf "$npm_dir"
  mkdir -p "$npm_dir"
  cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$npm_dir/"
  (cd "$npm_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

rm -rf "$dir"
mkdir -p "$dir/shots"
"$server" --db "sqlite:$dir/server.sqlite" --settings "$settings" --port 0 >"$dir/server.out" 2>"$dir/server.log" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  grep -q "listening on" "$dir/server.out" && break
  kill -0 "$pid" 2>/dev/null || { cat "$dir/server.log" >&2; exit 1; }
  sleep 0.1
done
url=$(sed -n 's/^newsproof-server listening on \([^ ]*\).*/\1/p' "$dir/server.out")
[ -n "$url" ] || { echo "the server printed no address" >&2; cat "$dir/server.log" >&2; exit 1; }
NEWSPROOF_SERVER_URL=$url NEWSPROOF_SHOTS=$dir/shots NODE_PATH=$npm_dir/node_modules node --test "$here/browser/"
