# start_test_servers [SCREENS]: starts a private X server (Xvfb) with SCREENS screens (1 by
# default; the benchmarks give each program its own) and a private PulseAudio server with a
# silent sink, exports DISPLAY, PULSE_SERVER and XDG_RUNTIME_DIR for the tests, and stops
# both when the calling shell exits. Sourced by test.sh.

start_test_servers() {
    TEST_RUNTIME=$(mktemp -d /tmp/kivotrin-test.XXXXXX)
    chmod 700 "$TEST_RUNTIME"
    trap stop_test_servers EXIT

    local screens=() n
    for n in $(seq 0 $((${1:-1} - 1))); do
        screens+=(-screen "$n" 1280x1024x24)
    done
    Xvfb -displayfd 5 "${screens[@]}" -nolisten tcp -noreset \
        5>"$TEST_RUNTIME/display" >"$TEST_RUNTIME/xvfb.log" 2>&1 &
    XVFB_PID=$!
    local i
    for i in $(seq 100); do
        [ -s "$TEST_RUNTIME/display" ] && break
        sleep 0.1
    done
    [ -s "$TEST_RUNTIME/display" ] || { echo "Xvfb did not start:" >&2; cat "$TEST_RUNTIME/xvfb.log" >&2; return 1; }
    export DISPLAY=":$(head -n1 "$TEST_RUNTIME/display")"

    export XDG_RUNTIME_DIR=$TEST_RUNTIME
    export PULSE_SERVER="unix:$TEST_RUNTIME/pulse.sock"
    export TEST_SOUND_SINK=kivotrin_null
    HOME=$TEST_RUNTIME pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes \
        --use-pid-file=no -F /dev/null \
        --load="module-null-sink sink_name=$TEST_SOUND_SINK" \
        --load="module-native-protocol-unix socket=$TEST_RUNTIME/pulse.sock auth-anonymous=1" \
        >"$TEST_RUNTIME/pulse.log" 2>&1 &
    PULSE_PID=$!
    for i in $(seq 100); do
        pactl info >/dev/null 2>&1 && break
        sleep 0.1
    done
    pactl info >/dev/null 2>&1 || { echo "PulseAudio did not start:" >&2; cat "$TEST_RUNTIME/pulse.log" >&2; return 1; }
    pactl set-default-sink "$TEST_SOUND_SINK"
}

stop_test_servers() {
    [ -n "${PULSE_PID:-}" ] && kill "$PULSE_PID" 2>/dev/null
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    [ -n "${TEST_RUNTIME:-}" ] && rm -rf "$TEST_RUNTIME"
    return 0
}
