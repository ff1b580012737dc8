#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests, starts the servers the tests need
# (a private Xvfb and PulseAudio) and runs every test under CTest; then builds and runs them
# all again under the sanitizers, with a bounded fuzzing run, while a ten-minute run of the
# real program goes on beside; the Windows program is cross-built and run under Wine. Both
# builds treat warnings as errors, so a new one fails it. At its end no process that it started
# may be left running, and whatever way it ends, none is.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$ROOT/scripts/packages.sh"
. "$ROOT/scripts/build.sh"
. "$ROOT/scripts/test-servers.sh"
. "$ROOT/scripts/reliability.sh"
. "$ROOT/scripts/test-counts.sh"
. "$ROOT/scripts/own-processes.sh"
ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" \
    "${WINDOWS_PACKAGES[@]}" "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"
mark_own_processes
# Ctrl+C ends the command, not just the step it is in (ctest takes it and ends as if failed).
trap 'exit 130' INT
configure_build "$ROOT/build" -DKIVO_WERROR=ON
trap 'stop_long_play; end_own_processes' EXIT
start_long_play "$ROOT/build" "$ROOT/build/long-play.log"
build_targets "$ROOT/build" all
# The Windows program, from this build's generated files, for its tests under Wine, and the
# helpers its tests run beside it (telling its window of a DPI change, a planted library...).
KIVO_HOST_BUILD="$ROOT/build" bash "$ROOT/scripts/build-windows.sh" "$ROOT/build/windows" \
    -DKIVO_WERROR=ON >/dev/null
cmake --build "$ROOT/build/windows-build/win32" --parallel "$JOBS" --target windows-test-helpers \
    >/dev/null
start_test_servers "$ROOT/build"
trap 'stop_long_play; stop_test_servers; end_own_processes' EXIT
status=0
ctest --test-dir "$ROOT/build" --output-on-failure --parallel "$JOBS" -E "$LONG_PLAY_TEST" 2>&1 |
    tee "$ROOT/build/ctest.log" || status=$?
build_sanitized "$ROOT/build-sanitized"
run_sanitized_tests "$ROOT/build-sanitized" || status=$?
finish_long_play "$ROOT/build/long-play.log" || status=$?
stop_test_servers
# That no process of the run is left counts as one more test, in CTest's words.
if check_own_processes_ended; then
    echo "100% tests passed, 0 tests failed out of 1" >"$ROOT/build/own-processes.log"
else
    status=1
    echo "0% tests passed, 1 tests failed out of 1" >"$ROOT/build/own-processes.log"
fi
count_tests "$ROOT/build/ctest.log" "$ROOT/build-sanitized/ctest.log" "$ROOT/build/long-play.log" \
    "$ROOT/build/own-processes.log"
exit $status
