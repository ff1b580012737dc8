#!/usr/bin/env bash
# Takes docs/screenshot.png (or the file given) from the real game in the middle of play: in a
# private X server, a player's click on a head at full height, with other heads up, caught
# while it splats. Builds in build/ (or BUILD_DIR) first.
#   bash scripts/screenshot.sh [OUTPUT.png]
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OUTPUT=$(realpath -m -- "${1:-$ROOT/docs/screenshot.png}")
BUILD_DIR=${BUILD_DIR:-$ROOT/build}
. "$ROOT/scripts/packages.sh"
. "$ROOT/scripts/build.sh"
. "$ROOT/scripts/test-servers.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build_game "$BUILD_DIR"
start_test_servers "$BUILD_DIR"
mkdir -p -- "$(dirname -- "$OUTPUT")"
"$BUILD_DIR/packaging/take_screenshot" "$OUTPUT"
