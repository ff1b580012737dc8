#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$ROOT/scripts/packages.sh"
. "$ROOT/scripts/build.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"
# Only the game and its theme icons (which cmake --install wants); the test command builds the
# tests, the benchmarks and the packaging tools in the same tree.
configure_build "$ROOT/build"
build_targets "$ROOT/build" killer-kivotrin theme_icons
exec "$ROOT/build/window/killer-kivotrin"
