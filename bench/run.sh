#!/usr/bin/env bash
# Benchmarks, run from one command; not part of the tests.
#   bash bench/run.sh [--runs N] [--starts N] [--quick] [--full] [--scale S]
#                     [--only table|timers|instructions|windows|web] [--build DIR]
# table:        the game and its two floors in a private Xvfb, each program on its own
#               screen. Start-up: --starts N (120) starts of each, one program at a time,
#               interleaved, after one warm-up start of each. Then N runs (3) of the three
#               side by side: memory, CPU, context switches; beside them the game under a
#               headless Weston (shared-memory buffers).
# timers:       the timer service on the real clock under the game's load: tick lateness and
#               the drift of a 1009 ms timer, over 60 s (--full: 10 minutes).
# instructions: callgrind counts of a rise tick, a shot and a second of play.
# windows:      the Windows program under Wine (cross-built into DIR/windows) and its two
#               floors (plain Windows programs, bench/floors/win32), each in a Wine prefix of
#               its own on its own screen: start-ups as in table, cold (the prefix's Wine
#               server stopped before each) and warm (server and desktop process running);
#               N runs of the three side by side: memory, CPU, and their Wine servers' CPU
#               and memory; and the program's timer service's tick lateness, as in timers.
#               --scale S (1 to 2, as the window must fit the 1280 x 1024 screen): the game
#               alone on a screen scaled by S (Wine's DPI 96 x S).
# web:          the web page (built into DIR/web) and its two floors (bench/floors/web), served
#               together by scripts/serve-web.py, each in headless Chromium with a fresh
#               profile: start-ups as in table (navigation to the first presented frame that
#               shows the whole window); N runs of the three side by side: the renderer's
#               private memory and CPU, the GPU and browser processes' beside; the bytes of a
#               first and a second visit; the longest main-thread tasks of the game's start.
# --quick shortens the table's and the timers' windows and makes 6 starts, to try the script
# out.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$ROOT/scripts/packages.sh"
. "$ROOT/scripts/build.sh"
. "$ROOT/scripts/test-servers.sh"

runs=3 starts=120 traced_starts=5 only=all build="$ROOT/build"
memory_at=30 cpu_from=30 cpu_for=60 timer_args=()
usage() { sed -n '3,4p' "${BASH_SOURCE[0]}" | sed 's/^# //' >&2; exit 2; }
scale=1
timer_seconds=60
while [ $# -gt 0 ]; do
    case $1 in
        --runs) [[ ${2:-} =~ ^[1-9][0-9]?$ ]] || usage; runs=$2; shift ;;
        --starts) [[ ${2:-} =~ ^[1-9][0-9]{0,2}$ ]] || usage; starts=$2; shift ;;
        --quick) memory_at=5 cpu_from=5 cpu_for=10 timer_args=(--seconds 10) timer_seconds=10
            starts=6 traced_starts=2 ;;
        --full) timer_args=(--full) timer_seconds=600 ;;
        --scale) [[ ${2:-} =~ ^(1(\.[0-9]{1,2})?|2(\.0{1,2})?)$ ]] || usage; scale=$2; shift ;;
        --only) [[ ${2:-} =~ ^(table|timers|instructions|windows|web)$ ]] || usage
            only=$2; shift ;;
        --build) [ -n "${2:-}" ] || usage; build=$2; shift ;;
        *) usage ;;
    esac
    shift
done
wanted() { [ "$only" = all ] || [ "$only" = "$1" ]; }

ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}" \
    "${BENCH_PACKAGES[@]}"
build_game "$build" >/dev/null
start_test_servers "$build" 3
# What the sections start ends with the run, however it ends: each is named once started.
WESTON_PID="" WEB_SERVER="" windows_started=""
end_all() {
    [ -z "$WEB_SERVER" ] || kill "$WEB_SERVER" 2>/dev/null || true
    [ -z "$WESTON_PID" ] || kill "$WESTON_PID" 2>/dev/null || true
    [ -z "$windows_started" ] || stop_windows_servers
    stop_test_servers
}
trap end_all EXIT
work=$TEST_RUNTIME
BENCH="$build/bench"
GAME="$build/window/killer-kivotrin"

program_of() {
    case $1 in
        idle) echo "$BENCH/bench-idle-floor" ;;
        work) echo "$BENCH/bench-work-floor" ;;
        game) echo "$GAME" ;;
    esac
}

# probe KIND SCREEN MEMORY_AT CPU_FROM CPU_FOR: measures one program on its own screen.
probe() {
    DISPLAY="$DISPLAY.$2" "$BENCH/bench-probe" "$1" "$3" "$4" "$5" -- "$(program_of "$1")"
}

# The game under a headless Weston of the benchmark's own, which draws with its software
# renderer into shared-memory buffers.
start_headless_weston() {
    WESTON_SOCKET=kivotrin-bench
    XDG_RUNTIME_DIR=$work weston --backend=headless-backend.so --socket="$WESTON_SOCKET" \
        --idle-time=0 >"$work/weston.log" 2>&1 &
    WESTON_PID=$!
    local i
    for i in $(seq 100); do
        [ -S "$work/$WESTON_SOCKET" ] && return 0
        sleep 0.1
    done
    echo "Weston did not start:" >&2
    cat "$work/weston.log" >&2
    return 1
}

# probe_wayland MEMORY_AT CPU_FROM CPU_FOR: measures the game under that Weston.
probe_wayland() {
    env -u DISPLAY XDG_RUNTIME_DIR="$work" WAYLAND_DISPLAY="$WESTON_SOCKET" \
        QT_QPA_PLATFORM=wayland "$BENCH/bench-wayland-probe" "$1" "$2" "$3" -- "$GAME"
}

# probe_start KIND SCREEN: the start-up alone of one program on its own screen.
probe_start() {
    DISPLAY="$DISPLAY.$2" "$BENCH/bench-probe" --start-only "$1" -- "$(program_of "$1")"
}

# The orders in which the three (0, 1, 2: the idle floor, the work floor, the game) take
# turns, one a round: all six run through with the rounds, so that whatever the machine does
# meanwhile falls on each alike and none always follows the same one.
orders=("2 0 1" "0 1 2" "1 2 0" "2 1 0" "0 2 1" "1 0 2")

# interleaved_starts FILE ROUNDS KINDS START_ONE: rounds 0 to ROUNDS of START_ONE ROUND I KIND,
# one program at a time, for each kind of the array named KINDS (an index may be unset) in
# the round's order; the lines each prints go to FILE marked with its round. Round 0 starts
# each with cold caches; it is reported apart.
interleaved_starts() {
    local file=$1 rounds=$2 one=$4 start i
    local -n kinds_of=$3
    : >"$file"
    for start in $(seq 0 "$rounds"); do
        for i in ${orders[$((start % 6))]}; do
            [ -n "${kinds_of[$i]:-}" ] || continue
            "$one" "$start" "$i" "${kinds_of[$i]}" | sed "s/^/start=$start /" >>"$file" ||
                return 1
        done
    done
}

# side_by_side FILE KINDS RUN_ONE [ALSO]: $runs runs of RUN_ONE RUN I KIND for the kinds of
# the array named KINDS at once, started 2 s apart in an order that turns with each run, and
# ALSO beside them if given; the lines each prints go to FILE marked with its run.
side_by_side() {
    local file=$1 one=$3 also=${4:-} run j i pid pids
    local -n kinds_of=$2
    : >"$file"
    for run in $(seq "$runs"); do
        pids=()
        for j in 0 1 2; do
            i=$(((j + run) % 3))
            [ -n "${kinds_of[$i]:-}" ] || continue
            ("$one" "$run" "$i" "${kinds_of[$i]}" | sed "s/^/run=$run /" >"$file.$run.$i") &
            pids+=($!)
            sleep 2
        done
        if [ -n "$also" ]; then
            ("$also" | sed "s/^/run=$run /" >"$file.$run.3") &
            pids+=($!)
        fi
        for pid in "${pids[@]}"; do
            wait "$pid" || return 1
        done
        cat "$file.$run".? >>"$file"
    done
}

if wanted table; then
    kinds=(idle work game)
    # Start-up: one program at a time, nothing else of the benchmark running, so that each
    # start has the X server and the machine to itself; the three take turns.
    table_start() {
        probe_start "$3" "$2"
        # The last program's exit and its window's end are done with before the next.
        sleep 0.05
    }
    table_run() { probe "$3" "$2" "$memory_at" "$cpu_from" "$cpu_for"; }
    table_wayland_run() { probe_wayland "$memory_at" "$cpu_from" "$cpu_for"; }
    echo "Start-up: $starts starts of each program, one at a time, interleaved, after one" \
        "warm-up start of each (about $((starts / 3 + 2)) s)"
    interleaved_starts "$work/starts" "$starts" kinds table_start ||
        { echo "A start-up probe failed; see the messages above." >&2; exit 1; }

    start_headless_weston
    echo "Memory, CPU and context switches: $runs runs of ${cpu_from}+${cpu_for} s, the three" \
        "side by side (about $(((cpu_from + cpu_for + 8) * runs / 60 + 1)) minutes)"
    # The starts above have filled the file cache for the three; the Wayland game gets one
    # start of its own.
    probe_wayland 1 1 2 >/dev/null
    side_by_side "$work/table" kinds table_run table_wayland_run ||
        { echo "A probe failed; see the messages above." >&2; exit 1; }
    echo
    awk -v start_goal=1.05 -v memory_goal=1.15 -v cpu_goal=0.5 -v memory_at="$memory_at" \
        -f "$ROOT/bench/summarise.awk" "$work/starts" "$work/table"
    echo
    echo "Start-up is the time from starting the program to the moment the X server holds the"
    echo "expected pixels of its window (polled every millisecond once the window is mapped;"
    echo "taken when the look that finds them begins, its own comparing left out);"
    echo "the ratio is the median of the game's start-up over the idle floor's round by round, its"
    echo "interval from resampling the rounds (bootstrap, 2000 draws)."
    echo "The Wayland row has none: no one outside the compositor sees a Wayland window's pixels."
    echo "CPU is each program's own over the same stretch of its run, the three side by side;"
    echo "the goal's figure is the median of the runs' ratios."
    echo
fi

if wanted timers; then
    echo "Timer service on the real clock:"
    DISPLAY="$DISPLAY.0" "$BENCH/bench-timers" "${timer_args[@]}"
    echo "Goals: 99th percentile under 2 ms; no drift (the grid holds, lateness stays flat)."
    echo
fi

# The Windows program and its floors under Wine, each in a prefix of its own (made alike,
# once, at the screen's DPI), so that each has its own Wine server, whose CPU and memory go
# with the program's, and its own desktop process.
windows_prefix() { echo "$build/wine-prefix-bench-$dpi-$1"; }
in_prefix() {
    local kind=$1
    shift
    KIVO_WINE_PREFIX=$(windows_prefix "$kind") "$WINE_RUN" "$@"
}
windows_program_of() {
    case $1 in
        idle | work) echo "$WIN_BUILD/bench-$1-floor.exe" ;;
        game) echo "$WIN_BUILD/killer-kivotrin.exe" ;;
    esac
}
# The Wine server of a kind's prefix.
wineserver_pid() {
    local pid prefix
    prefix=$(windows_prefix "$1")
    for pid in $(pgrep -x wineserver64 || true); do
        # Another program's server may end meanwhile.
        if { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$prefix"; then
            echo "$pid"
            return
        fi
    done
    echo "No Wine server runs for $prefix." >&2
    return 1
}
# probe_windows KIND SCREEN PROBE_ARGS...: one of the three under Wine on its own screen.
probe_windows() {
    local kind=$1 screen=$2
    shift 2
    DISPLAY="$DISPLAY.$screen" KIVO_WINE_PREFIX=$(windows_prefix "$kind") "$BENCH/bench-probe" \
        --scale "$scale" "$@" -- "$WINE_RUN" "$(windows_program_of "$kind")"
}
# Each prefix's server kept running, and its desktop process started by one start of the
# program on its screen, as Windows and its shell are there before a program starts.
warm_windows_prefixes() {
    local i
    stop_windows_servers
    for i in "${!windows_kinds[@]}"; do
        in_prefix "${windows_kinds[$i]}" --server -p
        probe_windows "${windows_kinds[$i]}" "$i" --start-only "${windows_kinds[$i]}" >/dev/null
    done
}
stop_windows_servers() {
    local kind
    for kind in idle work game; do
        in_prefix "$kind" --server -k 2>/dev/null || true
        in_prefix "$kind" --server -w 2>/dev/null || true
    done
}
# windows_starts FILE cold|warm: interleaved start-ups of the three, as the Linux table's,
# after one warm-up round; cold: each start with its prefix's server (and desktop) stopped.
windows_starts() {
    local rounds=$starts
    windows_how=$2
    [ "$windows_how" = warm ] || rounds=$cold_starts
    interleaved_starts "$1" "$rounds" windows_kinds windows_start ||
        { echo "A start-up probe under Wine failed." >&2; exit 1; }
}
# windows_start ROUND SCREEN KIND: one start of windows_starts.
windows_start() {
    if [ "$windows_how" = cold ]; then
        in_prefix "$3" --server -k 2>/dev/null || true
        in_prefix "$3" --server -w
    fi
    probe_windows "$3" "$2" --start-only "$3"
    sleep 0.05
}
# windows_run RUN SCREEN KIND: one of the runs side by side, its Wine server's share with it.
windows_run() {
    local server
    server=$(wineserver_pid "$3")
    probe_windows "$3" "$2" --server "$server" "$3" "$memory_at" "$cpu_from" "$cpu_for"
}

if wanted windows; then
    WIN_BUILD="$build/windows-build/win32"
    KIVO_HOST_BUILD="$build" bash "$ROOT/scripts/build-windows.sh" "$build/windows" >/dev/null
    cmake --build "$WIN_BUILD" --parallel "$JOBS" \
        --target bench-timers bench-idle-floor bench-work-floor >/dev/null
    WINE_RUN="$build/tests/program/win32/wine-run"
    # The screen's DPI for the scale, which Wine reads from its prefix when a program starts.
    dpi=$(awk -v s="$scale" 'BEGIN { printf "%d", 96 * s + 0.5 }')
    # The floors are drawn at 96 DPI only: on a scaled screen the game is measured alone.
    if [ "$dpi" -eq 96 ]; then windows_kinds=(idle work game); else windows_kinds=([2]=game); fi
    cold_starts=$(((starts + 5) / 6))
    for kind in "${windows_kinds[@]}"; do
        # No server left from a run that was stopped, which would never end.
        in_prefix "$kind" --server -k 2>/dev/null || true
        in_prefix "$kind" --make-prefix
        in_prefix "$kind" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
            /d "$dpi" /f >/dev/null 2>&1 || { echo "Wine cannot set its DPI to $dpi." >&2; exit 1; }
        in_prefix "$kind" --server -w
    done
    windows_started=yes
    # A desktop's X server holds the user's resources, which Xlib reads once; on one that holds
    # none it looks for them in the home directory again at each lookup (Wine's text drawing
    # makes a few a repaint), which no desktop does.
    echo "kivotrin.bench: on" | DISPLAY="$DISPLAY.0" xrdb -merge -
    echo "The Windows program under Wine at scale $scale ($dpi DPI), each program in a Wine" \
        "prefix of its own, on its own screen"
    echo "Start-up, cold: $cold_starts starts of each with its prefix's Wine server stopped" \
        "before, interleaved, after one warm-up start of each"
    windows_starts "$work/windows-cold" cold
    warm_windows_prefixes
    echo "Start-up, warm: $starts starts of each with its Wine server and desktop process" \
        "running, interleaved, after one warm-up start of each"
    windows_starts "$work/windows-warm" warm
    echo "Memory, CPU and the Wine server's share: $runs runs of ${cpu_from}+${cpu_for} s, the" \
        "${#windows_kinds[@]} side by side"
    side_by_side "$work/windows" windows_kinds windows_run ||
        { echo "A probe under Wine failed." >&2; exit 1; }
    goals=(-v start_goal=1.05 -v memory_goal=1.10 -v cpu_goal=0.6)
    columns="rss_kib private_kib cpu_pct vcs_per_s server_pct server_rss_kib"
    echo
    echo "Cold starts:"
    awk "${goals[@]}" -f "$ROOT/bench/summarise.awk" "$work/windows-cold"
    echo
    echo "Warm starts, and the runs:"
    awk "${goals[@]}" -v memory_at="$memory_at" -v columns="$columns" \
        -f "$ROOT/bench/summarise.awk" "$work/windows-warm" "$work/windows"
    echo
    echo "Memory and CPU are each program's own wine process (Wine's libraries included), private"
    echo "memory its pages no other process maps; the server's columns are its prefix's Wine"
    echo "server, which does the work that Windows does in its kernel, over the same stretch."
    echo "Timer service of the Windows program on the real clock, under Wine:"
    DISPLAY="$DISPLAY.2" in_prefix game "$WIN_BUILD/bench-timers.exe" "$timer_seconds"
    echo
fi

if wanted web; then
    ensure_packages "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"
    KIVO_HOST_BUILD="$build" bash "$ROOT/scripts/build-web.sh" "$build/web" >/dev/null
    web_bench() { /usr/bin/python3 -B "$ROOT/bench/web/web_bench.py" "$@"; }
    web_site=$build/bench/web-site
    web_bench site "$build/web" "$web_site"
    # The page and the floors from one server, the page's own, on a free port.
    port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])')
    /usr/bin/python3 "$ROOT/scripts/serve-web.py" --port "$port" "$web_site" >/dev/null 2>&1 &
    WEB_SERVER=$!
    web_bench wait "$port"
    web_kinds=(idle work game)
    web_facts=("$build/tests/web/game-facts.json" "$build/assets/generated")
    web_start() { web_bench start "$port" "$3" "${web_facts[@]}"; }
    web_run() {
        web_bench run "$port" "$3" "$memory_at" "$cpu_from" "$cpu_for" "${web_facts[@]}"
    }
    echo "The web page and its floors in headless Chromium, each in a fresh profile (no cache," \
        "no service worker)"
    echo "Start-up: $starts starts of each, one at a time, interleaved, after one warm-up start" \
        "of each"
    interleaved_starts "$work/web-starts" "$starts" web_kinds web_start ||
        { echo "A start of the web page failed." >&2; exit 1; }
    echo "Memory and CPU: $runs runs of ${cpu_from}+${cpu_for} s, the three side by side"
    side_by_side "$work/web-runs" web_kinds web_run ||
        { echo "A run of the web page failed." >&2; exit 1; }
    echo
    awk -v start_goal=1.2 -v memory_goal=1.5 -v cpu_goal=0.6 -v memory_at="$memory_at" \
        -v memory_key=private_kib \
        -v columns="private_kib cpu_pct gpu_pct gpu_private_kib browser_pct browser_private_kib" \
        -f "$ROOT/bench/summarise.awk" "$work/web-starts" "$work/web-runs"
    echo
    echo "Start-up is the time from the navigation's start to the first frame that the compositor"
    echo "presents (Chromium's screencast, lossless, each frame stamped when it was shown) with the"
    echo "window's expected pixels, one rule for the three: the labels and the button drawn, and"
    echo "for the floors blue away from them, for the game the twelve slots showing the water, the"
    echo "gun its picture and blue below the slots."
    echo "Memory is the page's renderer's private pages (Private_Clean + Private_Dirty); CPU is"
    echo "each process's own over the same stretch; the GPU and browser columns are the processes"
    echo "that draw the page's frames and run the tab, beside the renderer's."
    echo
    echo "Weight:"
    /usr/bin/python3 -B "$ROOT/bench/web_visits.py" "$build/web" | tee "$work/web-visits"
    gzipped=$(sed -n 's/^first visit gzipped: \([0-9]*\) bytes.*/\1/p' "$work/web-visits")
    printf "Goal: a first visit within 150 kB gzipped: %s\n\n" \
        "$([ "${gzipped:-999999}" -le 150000 ] && echo met || echo "NOT MET")"
    web_bench tasks "$port" "$traced_starts"
    echo
    kill "$WEB_SERVER" 2>/dev/null || true
fi

if wanted instructions; then
    echo "Instructions (callgrind), the real window on the offscreen platform, manual clock:"
    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$work/callgrind.out" \
        "$BENCH/bench-instructions" >"$work/parts" 2>"$work/valgrind.log" ||
        { cat "$work/valgrind.log" >&2; exit 1; }
    for dump in "$work"/callgrind.out.*; do
        part=$(sed -n 's/^desc: Trigger: Client Request: //p' "$dump")
        total=$(sed -n 's/^totals: //p' "$dump")
        printf "  %-24s %12s instructions;  %s\n" "$part" "$(printf "%'d" "$total")" \
            "$(grep -F "$part:" "$work/parts" | sed "s/^$part: //")"
    done
fi
