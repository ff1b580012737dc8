#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests, starts the servers the tests need
# (a private Xvfb and PulseAudio) and runs every test under CTest.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$ROOT/scripts/packages.sh"
. "$ROOT/scripts/build.sh"
. "$ROOT/scripts/test-servers.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build_game "$ROOT/build"
start_test_servers
status=0
ctest --test-dir "$ROOT/build" --output-on-failure --parallel "$(nproc)" || status=$?
exit $status
