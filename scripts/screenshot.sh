#!/usr/bin/env bash
# Takes docs/screenshot.png (or the file given) from the real game in the middle of play: in a
# private X server, a player's click on a head at full height, with other heads up, caught
# while it splats. With --scale 2 or 3, on a screen scaled by it (docs/screenshot@2x.png by
# default). Builds in build/ (or BUILD_DIR) first.
#   bash scripts/screenshot.sh [--scale 2|3] [OUTPUT.png]
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
scale_args=() default=$ROOT/docs/screenshot.png
if [ "${1:-}" = --scale ]; then
    [[ ${2:-} =~ ^[23]$ ]] || { sed -n '6p' "${BASH_SOURCE[0]}" | sed 's/^# *//' >&2; exit 2; }
    scale_args=(--scale "$2") default=$ROOT/docs/screenshot@${2}x.png
    shift 2
fi
OUTPUT=$(realpath -m -- "${1:-$default}")
BUILD_DIR=${BUILD_DIR:-$ROOT/build}
. "$ROOT/scripts/packages.sh"
. "$ROOT/scripts/build.sh"
. "$ROOT/scripts/test-servers.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build_game "$BUILD_DIR"
start_test_servers "$BUILD_DIR"
mkdir -p -- "$(dirname -- "$OUTPUT")"
"$BUILD_DIR/packaging/take_screenshot" "${scale_args[@]}" "$OUTPUT"
