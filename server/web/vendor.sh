#!/usr/bin/env bash
# Assembles the teacher's pages in OUT: the files of this folder and the charting library from
# npm, as package-lock.json pins it, installed in NPM_DIR again only when the lock changes.
# Without npm or the registry the pages still work, with tables in place of the charts.
#   vendor.sh OUT NPM_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$1 npm_dir=$2
mkdir -p "$out/vendor"
cp "$here"/*.html "$here"/*.js "$here"/*.css "$out/"
library=node_modules/chart.js/dist/chart.umd.js
if ! cmp -s "$here/package-lock.json" "$npm_dir/package-lock.json" || [ ! -f "$npm_dir/$library" ]; then
  rm -rf "$npm_dir"
  mkdir -p "$npm_dir"
  cp "$here/package.json" "$here/package-lock.json" "$npm_dir/"
  # Debian's npm only where no npm is on the path (a Node.js of another source brings its own).
  if ! command -v npm >/dev/null; then
    source "$here/../../scripts/apt-missing.sh"
    install_missing npm || true
  fi
  if ! (cd "$npm_dir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null 2>&1); then
    echo "warning: npm could not install the charting library (is Debian's npm installable?);" \
         "the teacher's page shows tables without charts" >&2
    rm -f "$npm_dir/package-lock.json"
  fi
fi
if [ -f "$npm_dir/$library" ]; then
  cp "$npm_dir/$library" "$out/vendor/chart.umd.js"
  cp "$npm_dir/node_modules/chart.js/LICENSE.md" "$out/vendor/chart.js-LICENSE.md"
fi
