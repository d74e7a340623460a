#!/usr/bin/env bash
# Runs the server's storage cases on a throw-away PostgreSQL 15 cluster: made in DIR, on a free
# loopback port with its socket in DIR, run as the postgres user when started as root (PostgreSQL
# refuses to run as root), and stopped however the run ends.
#   postgres_tests.sh DIR SERVER_TESTS [gtest arguments...]
set -euo pipefail
dir=$1 tests=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/pg_cluster.sh"
pg_cluster_start "$dir"
trap pg_cluster_stop EXIT
NEWSPROOF_TEST_POSTGRES="$PG_URI" "$tests" --gtest_filter='*/postgresql' --gtest_brief=1 "$@"
