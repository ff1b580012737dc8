# start_test_servers BUILD_DIR [SCREENS]: starts a private X server with SCREENS screens (1 by
# default; the benchmarks give each program its own) and a private sound server with a silent
# sink, through the build's private-servers program; exports DISPLAY, PULSE_SERVER,
# XDG_RUNTIME_DIR and TEST_SOUND_SINK for the tests (and TEST_RUNTIME, the servers' private
# directory), and DBUS_SESSION_BUS_ADDRESS naming no bus, so that no program on that display
# joins the user's session bus or starts one for the display; it stops both servers when the
# calling shell exits. Sourced by test.sh.

start_test_servers() {
    local program="$1/tests/private-servers" fifos line
    [ -x "$program" ] || { echo "$program is missing: build $1 first" >&2; return 1; }
    trap stop_test_servers EXIT
    fifos=$(mktemp -d /tmp/kivotrin-servers.XXXXXX)
    mkfifo "$fifos/in" "$fifos/out"
    # It keeps the servers while its input is open: that ends with this shell at the latest.
    "$program" "${2:-1}" <"$fifos/in" >"$fifos/out" &
    TEST_SERVERS_PID=$!
    exec {TEST_SERVERS_INPUT}>"$fifos/in"
    local output
    exec {output}<"$fifos/out"
    rm -rf "$fifos"
    local lines=0
    while IFS= read -r -u "$output" line; do
        export "${line?}"
        lines=$((lines + 1))
    done
    exec {output}<&-
    # Nothing is printed when a server did not start, and the program has said why.
    [ "$lines" -gt 0 ] || { stop_test_servers; return 1; }
    TEST_RUNTIME=$XDG_RUNTIME_DIR
}

stop_test_servers() {
    if [ -n "${TEST_SERVERS_PID:-}" ]; then
        exec {TEST_SERVERS_INPUT}>&-
        kill "$TEST_SERVERS_PID" 2>/dev/null || true
        wait "$TEST_SERVERS_PID" 2>/dev/null || true
        TEST_SERVERS_PID=
    fi
    return 0
}
