#!/usr/bin/env bash
# pulse-desktop.sh BUILD_DIR COMMAND... : runs COMMAND on the test command's X and sound
# servers, started as on a PulseAudio desktop: in a D-Bus session bus of its own (run this
# under dbus-run-session) on which the desktop's PulseAudio holds org.PulseAudio1, as it does
# with module-dbus-protocol loaded. A sound server of the tests' that joined the session bus
# would find the name taken, and not start.
set -euo pipefail
build=$1
shift
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "run it under dbus-run-session" >&2; exit 2; }

desktop=$(mktemp -d /tmp/kivotrin-desktop.XXXXXX)
# The desktop's PulseAudio, in its runtime directory, which the session's programs share.
export XDG_RUNTIME_DIR=$desktop
HOME=$desktop setpriv --pdeathsig=KILL pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=no -F /dev/null -L module-null-sink -L module-native-protocol-unix \
    -L module-dbus-protocol >"$desktop/pulse.log" 2>&1 &
pulse=$!
stop_desktop() {
    kill "$pulse" 2>/dev/null || true
    wait "$pulse" 2>/dev/null || true
    rm -rf "$desktop"
}
trap stop_desktop EXIT

holds_the_name() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.PulseAudio1 2>/dev/null |
        grep -q 'boolean true'
}
for _ in $(seq 100); do
    holds_the_name && break
    sleep 0.1
done
holds_the_name || {
    echo "The desktop's PulseAudio does not hold org.PulseAudio1:"
    cat "$desktop/pulse.log"
    exit 1
} >&2

. "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/test-servers.sh"
start_test_servers "$build"
trap 'stop_test_servers; stop_desktop' EXIT
"$@"
