#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$ROOT/scripts/packages.sh"
. "$ROOT/scripts/build.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"
# Only the game and the files installed with it (for cmake --install); the test command builds
# the tests, the benchmarks and the packaging tools in the same tree.
configure_build "$ROOT/build"
build_targets "$ROOT/build" installed_files
exec "$ROOT/build/window/killer-kivotrin"
