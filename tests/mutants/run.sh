#!/usr/bin/env bash
# Puts each fault of faults.txt, one at a time, into a scratch copy of the sources, builds it,
# runs the fast in-process tests and says whether they caught the fault. A fault in the Windows
# or the web front end's own code (toolkit/win32/, toolkit/web/) builds that program too and
# runs its tests (under Wine, in Chromium) on private X and sound servers. A maintainer's tool,
# for after a change to the rules or their tests; not part of the test command.
#
#   tests/mutants/run.sh [-j JOBS] [-k] [-r] [FILTER]
#
# FILTER is a regular expression that picks faults by name. -k keeps the scratch copy. -r also
# runs the test of the real program on private X and sound servers, which alone hears the bang.
# Exit status: 0 when every fault was caught, 1 otherwise.
set -uo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
JOBS=6
KEEP=0
REAL=0
while getopts "j:kr" opt; do
    case $opt in
        j) JOBS=$OPTARG ;;
        k) KEEP=1 ;;
        r) REAL=1 ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
FILTER=${1:-.}
. "$ROOT/scripts/test-servers.sh"

# The fast tests: everything under these folders but the runs of the real program.
FAST_DIRS=(tests/core tests/qt tests/game tests/assets tests/fonts tests/reliability)
SLOW_TESTS='tst_real_faults|tst_long_play|tst_valgrind_play|tst_fonts_on_screen'

SCRATCH=$(mktemp -d /tmp/kivotrin-mutants.XXXXXX)
cleanup() {
    [ "${SERVERS:-0}" = 1 ] && stop_test_servers
    [ "$KEEP" = 1 ] && echo "scratch copy kept in $SCRATCH" || rm -rf "$SCRATCH"
}
trap cleanup EXIT
SRC=$SCRATCH/src
BUILD=$SCRATCH/build
mkdir -p "$SRC"
# The working tree as it stands, committed or not, without build folders.
(cd "$ROOT" && git ls-files -co --exclude-standard -z | xargs -0 cp --parents -t "$SRC")
cmake -S "$SRC" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$SCRATCH/configure.log" 2>&1 ||
    { echo "configure failed: see $SCRATCH/configure.log"; KEEP=1; exit 2; }

# The front end whose own code a file is: win32, web, or the Linux program's (qt).
front_end_of() {
    case $1 in
        toolkit/win32/*) echo win32 ;;
        toolkit/web/*) echo web ;;
        *) echo qt ;;
    esac
}

SERVERS=0
need_servers() {
    [ "$SERVERS" = 1 ] && return 0
    start_test_servers "$BUILD" || exit 2
    trap cleanup EXIT  # start_test_servers sets its own
    SERVERS=1
}

# Builds the Windows program or the page from the scratch copy, on the scratch Linux build, and
# runs its tests there.
run_front_end_tests() {
    local front=$1 log=$2
    need_servers
    if [ "$front" = win32 ]; then
        KIVO_HOST_BUILD="$BUILD" bash "$SRC/scripts/build-windows.sh" "$BUILD/windows" >>"$log" 2>&1 &&
            cmake --build "$BUILD/windows-build/win32" --parallel "$JOBS" --target windows-test-helpers >>"$log" 2>&1 ||
            return 2
        ctest --test-dir "$BUILD" -R 'windows|bitmap_and_scaling|unpack|wave_file' --parallel "$JOBS" --output-on-failure \
            >>"$log" 2>&1
    else
        KIVO_HOST_BUILD="$BUILD" bash "$SRC/scripts/build-web.sh" "$BUILD/web" >>"$log" 2>&1 ||
            return 2
        ctest --test-dir "$BUILD" -R '^web_page' -E '^web_page_builds$' --parallel "$JOBS" --output-on-failure \
            >>"$log" 2>&1
    fi
}

run_fast_tests() {
    local dir status=0
    for dir in "${FAST_DIRS[@]}"; do
        ctest --test-dir "$BUILD/$dir" -E "$SLOW_TESTS" --parallel "$JOBS" --stop-on-failure \
            >>"$1" 2>&1 || status=1
        [ $status = 0 ] || return 1
    done
    if [ "$REAL" = 1 ]; then
        ctest --test-dir "$BUILD" -R '^tst_real_program$' --output-on-failure >>"$1" 2>&1 || status=1
    fi
    return $status
}

build() { cmake --build "$BUILD" --parallel "$JOBS" >"$1" 2>&1; }

build "$SCRATCH/build.log" || { echo "the unchanged sources do not build: see $SCRATCH/build.log"; KEEP=1; exit 2; }
# The servers come from the scratch build, which the faults below leave as it is.
if [ "$REAL" = 1 ]; then
    need_servers
fi
run_fast_tests "$SCRATCH/unchanged.log" ||
    { echo "the fast tests fail on the unchanged sources: see $SCRATCH/unchanged.log"; KEEP=1; exit 2; }

caught=0
missed=0
stale=0
while IFS= read -r line; do
    case $line in '#'* | '') continue ;; esac
    name=${line%% | *}
    rest=${line#* | }
    file=${rest%% | *}
    subst=${rest#* | }
    [[ $name =~ $FILTER ]] || continue
    cp "$SRC/$file" "$SCRATCH/original"
    perl -0pi -e "$subst" "$SRC/$file"
    if cmp -s "$SRC/$file" "$SCRATCH/original"; then
        printf 'no longer applies  %s\n' "$name"
        stale=$((stale + 1))
        continue
    fi
    log="$SCRATCH/$(echo "$name" | tr -c 'A-Za-z0-9\n' '_').log"
    front=$(front_end_of "$file")
    result=0
    if [ "$front" = qt ]; then
        build "$log" || result=2
        [ $result = 0 ] && { run_fast_tests "$log" || result=1; }
    else
        run_front_end_tests "$front" "$log" || result=$?
    fi
    if [ $result = 2 ]; then
        printf 'does not build     %s\n' "$name"
        stale=$((stale + 1))
    elif [ $result = 0 ]; then
        printf 'MISSED             %s\n' "$name"
        missed=$((missed + 1))
    else
        printf 'caught             %s  (%s)\n' "$name" \
            "$(grep -oE '^\s*[0-9]+ - [A-Za-z_0-9]+' "$log" | head -n1 | sed 's/^ *[0-9]* - //')"
        caught=$((caught + 1))
    fi
    cp "$SCRATCH/original" "$SRC/$file"
    touch "$SRC/$file"
done <"$ROOT/tests/mutants/faults.txt"

# Leave the scratch build as it was, in case it is kept.
echo "caught $caught of $((caught + missed)) faults; $stale no longer apply"
[ $missed = 0 ] && [ $stale = 0 ]
