#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its benchmarks need. Safe to run again:
# it only calls apt-get when something is missing, and never asks a question.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  fonts-dejavu-core fontconfig libfontconfig-dev
  libsqlite3-dev libsqlitecpp-dev sqlite3
  nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  imagemagick python3 locales
  gettext libfribidi-dev libunibreak-dev libharfbuzz-dev fonttools python3-fonttools fonts-noto-core fonts-noto-cjk
  librsvg2-bin dpkg-dev lintian man-db bsdextrautils
  clang libclang-rt-14-dev
  libcpp-httplib-dev libssl-dev libsodium-dev libpqxx-dev libpq-dev postgresql-15 nginx-light wrk openssl curl
)

source "$(dirname "$0")/apt-missing.sh"
install_missing "${packages[@]}"
