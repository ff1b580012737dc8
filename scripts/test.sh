#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests, starts the servers the tests need
# (a private Xvfb and PulseAudio) and runs every test under CTest; then builds and runs them
# all again under the sanitizers, with a bounded fuzzing run, while a ten-minute run of the
# real program goes on beside; the Windows program is cross-built and run under Wine. Both
# builds treat warnings as errors, so a new one fails it.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$ROOT/scripts/packages.sh"
. "$ROOT/scripts/build.sh"
. "$ROOT/scripts/test-servers.sh"
. "$ROOT/scripts/reliability.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" \
    "${WINDOWS_PACKAGES[@]}" "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"
configure_build "$ROOT/build" -DKIVO_WERROR=ON
trap stop_long_play EXIT
start_long_play "$ROOT/build" "$ROOT/build/long-play.log"
build_targets "$ROOT/build" all
# The Windows program, from this build's generated files, for its tests under Wine, and the
# helpers its tests run beside it (telling its window of a DPI change, a planted library...).
KIVO_HOST_BUILD="$ROOT/build" bash "$ROOT/scripts/build-windows.sh" "$ROOT/build/windows" \
    -DKIVO_WERROR=ON >/dev/null
cmake --build "$ROOT/build/windows" --parallel "$JOBS" --target windows-test-helpers >/dev/null
start_test_servers "$ROOT/build"
trap 'stop_long_play; stop_test_servers' EXIT
status=0
ctest --test-dir "$ROOT/build" --output-on-failure --parallel "$JOBS" -E "$LONG_PLAY_TEST" || status=$?
build_sanitized "$ROOT/build-sanitized"
run_sanitized_tests "$ROOT/build-sanitized" || status=$?
finish_long_play "$ROOT/build/long-play.log" || status=$?
exit $status
