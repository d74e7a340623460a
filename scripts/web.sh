#!/usr/bin/env bash
# The game as a web page, from the same sources: installs what is missing (Debian's emscripten and
# the tools and headers the libraries need), builds the libraries once into build/web-deps, builds
# the page into build/web/page (the `web` CMake preset), reports its sizes and serves it on
# 127.0.0.1. Open the address it prints on a phone's browser (through a tunnel or the same machine)
# or a desktop one.
#   bash scripts/web.sh                serve on port 8080
#   bash scripts/web.sh --port 9000    serve on another port (0 picks a free one)
#   bash scripts/web.sh --build-only   build and report, no server (CI)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/apt-missing.sh

serve=1
port=8080
usage() { echo "usage: bash scripts/web.sh [--build-only] [--port N]"; }
while [ $# -gt 0 ]; do
  case $1 in
    --build-only) serve=0 ;;
    --port)
      [ $# -ge 2 ] && [[ $2 =~ ^[0-9]{1,5}$ ]] || { usage >&2; exit 2; }
      port=$2
      shift
      ;;
    -h | --help) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
  esac
  shift
done

packages=(
  emscripten cmake ninja-build build-essential dpkg-dev tcl python3
  nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev fonts-dejavu-core python3-fonttools
)
install_missing "${packages[@]}"

# emcc's JavaScript tools need acorn, which Debian keeps where only Debian's own node looks.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

bash scripts/web-deps.sh

echo "== web page"
started=$(date +%s)
mkdir -p build/web
if ! cmake --preset web >build/web/configure.log 2>&1; then
  cat build/web/configure.log
  exit 1
fi
# A shared machine's builds keep to 4 jobs.
cmake --build --preset web -j "$(( $(nproc) < 4 ? $(nproc) : 4 ))"
echo "== web page: built in $(($(date +%s) - started)) s"

# Packed copies for the server to send to browsers that take gzip (web/serve.js), and their sizes.
page=build/web/page
{
  printf '%-16s %12s %12s\n' file bytes gzipped
  for f in newsproof.wasm newsproof.js newsproof.data index.html; do
    gzip -9 -k -f "$page/$f"
    printf '%-16s %12d %12d\n' "$f" "$(stat -c %s "$page/$f")" "$(stat -c %s "$page/$f.gz")"
  done
} | tee build/web/sizes.txt

[ "$serve" -eq 1 ] || exit 0
exec node web/serve.js "$page" "$port"
