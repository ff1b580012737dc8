# The test command's long and sanitized parts: the ten-minute run of the real program, started
# as soon as it is built so that it runs beside everything else, and a second build with clang
# under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer, whose tests include a
# bounded run of the fuzzer. Sourced by test.sh, after build.sh and test-servers.sh.

LONG_PLAY_TEST='^tst_long_play$'

# How long tst_long_play plays (its kPlaySeconds), to tell how long the wait for it still is.
LONG_PLAY_SECONDS=600

# start_long_play DIR LOG : builds the ten-minute test in DIR, which configure_build has
# configured, and starts it in the background (it starts servers of its own), writing its
# output to LOG. It runs in a process group of its own, which stop_long_play can end whole.
start_long_play() {
    build_targets "$1" tst_long_play
    setsid ctest --test-dir "$1" -R "$LONG_PLAY_TEST" --verbose </dev/null >"$2" 2>&1 &
    LONG_PLAY_PID=$!
    LONG_PLAY_STARTED=$SECONDS
}

# stop_long_play : ends the ten-minute test, with the program and servers it started, if it
# is still running: for a test command that stops before it (a failed build, Ctrl+C).
stop_long_play() {
    [ -n "${LONG_PLAY_PID:-}" ] || return 0
    kill -- "-$LONG_PLAY_PID" 2>/dev/null || true
    wait "$LONG_PLAY_PID" 2>/dev/null || true
    LONG_PLAY_PID=
}

# minutes_and_seconds SECONDS : "3 min 05 s", or "40 s" under a minute.
minutes_and_seconds() {
    if [ "$1" -ge 60 ]; then
        printf '%d min %02d s' $(($1 / 60)) $(($1 % 60))
    else
        printf '%d s' "$1"
    fi
}

# finish_long_play LOG : waits for the ten-minute test, saying once a minute what it waits
# for, then shows the test's output and result and returns its status.
finish_long_play() {
    local next=$SECONDS left what="Waiting for the ten-minute play run (tst_long_play, output in $1)"
    while kill -0 "$LONG_PLAY_PID" 2>/dev/null; do
        if [ $SECONDS -ge $next ]; then
            left=$((LONG_PLAY_STARTED + LONG_PLAY_SECONDS - SECONDS))
            if [ $left -gt 0 ]; then
                echo "$what: about $(minutes_and_seconds $left) of play left."
            else
                echo "$what: its play is over, its last checks are running."
            fi
            what="Still waiting for the ten-minute play run"
            next=$((SECONDS + 60))
        fi
        sleep 1
    done
    local status=0
    wait "$LONG_PLAY_PID" || status=$?
    LONG_PLAY_PID=
    echo "The ten-minute play run's output:"
    cat "$1"
    if [ $status -eq 0 ]; then
        echo "The ten-minute play run passed."
    else
        echo "The ten-minute play run FAILED (status $status)."
    fi
    return $status
}

# build_sanitized DIR : configures and builds the game, its tests and the fuzzer in DIR, with
# warnings as errors.
build_sanitized() {
    build_game "$1" -DCMAKE_CXX_COMPILER=clang++-14 -DKIVO_SANITIZE=ON -DKIVO_FUZZ=ON \
        -DKIVO_WERROR=ON
}

# run_sanitized_tests DIR : runs every test of the sanitized build in DIR, on servers of its
# own (so its real-program tests never share a display with the other build's), stopping at
# the first error any sanitizer finds.
run_sanitized_tests() (
    export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
    export LSAN_OPTIONS="suppressions=$ROOT/tests/reliability/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    start_test_servers "$1"
    ctest --test-dir "$1" --output-on-failure --parallel "$JOBS" 2>&1 | tee "$1/ctest.log"
)
