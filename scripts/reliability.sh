# The test command's long and sanitized parts: the ten-minute run of the real program, started
# as soon as it is built so that it runs beside everything else, and a second build with clang
# under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer, whose tests include a
# bounded run of the fuzzer. Sourced by test.sh, after build.sh and test-servers.sh.

LONG_PLAY_TEST='^tst_long_play$'

# start_long_play DIR LOG : builds the game and its ten-minute test in DIR and starts that test
# in the background (it starts servers of its own), writing its output to LOG.
start_long_play() {
    cmake -S "$ROOT" -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$1" --parallel "$(nproc)" --target tst_long_play
    ctest --test-dir "$1" -R "$LONG_PLAY_TEST" --verbose </dev/null >"$2" 2>&1 &
    LONG_PLAY_PID=$!
}

# finish_long_play LOG : waits for the ten-minute test, shows its output and returns its status.
finish_long_play() {
    local status=0
    wait "$LONG_PLAY_PID" || status=$?
    cat "$1"
    return $status
}

# build_sanitized DIR : configures and builds the game, its tests and the fuzzer in DIR.
build_sanitized() {
    cmake -S "$ROOT" -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
        -DKIVO_SANITIZE=ON -DKIVO_FUZZ=ON >/dev/null
    cmake --build "$1" --parallel "$(nproc)"
}

# run_sanitized_tests DIR : runs every test of the sanitized build in DIR, on servers of its
# own (so its real-program tests never share a display with the other build's), stopping at
# the first error any sanitizer finds.
run_sanitized_tests() (
    export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
    export LSAN_OPTIONS="suppressions=$ROOT/tests/reliability/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    start_test_servers
    ctest --test-dir "$1" --output-on-failure --parallel "$(nproc)"
)
