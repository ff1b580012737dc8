#!/usr/bin/env bash
# Puts each fault of faults.txt, one at a time, into a scratch copy of the sources, builds it,
# runs the fast in-process tests and says whether they caught the fault. A maintainer's tool,
# for after a change to the rules or their tests; not part of the test command.
#
#   tests/mutants/run.sh [-j JOBS] [-k] [-r] [-w] [FILTER]
#
# FILTER is a regular expression that picks faults by name. -k keeps the scratch copy. -r also
# runs the test of the real program on private X and sound servers, which alone hears the bang.
# -w also puts the faults of the Windows front end (toolkit/win32/) into the cross-built
# program and runs its tests under Wine on those servers; without it they are skipped.
# Exit status: 0 when every fault tried was caught, 1 otherwise.
set -uo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
JOBS=6
KEEP=0
REAL=0
WINDOWS=0
while getopts "j:krw" opt; do
    case $opt in
        j) JOBS=$OPTARG ;;
        k) KEEP=1 ;;
        r) REAL=1 ;;
        w) WINDOWS=1 ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
FILTER=${1:-.}
. "$ROOT/scripts/test-servers.sh"

# The fast tests: everything under these folders but the runs of the real program.
FAST_DIRS=(tests/core tests/game tests/toolkit tests/assets tests/fonts tests/reliability)
SLOW_TESTS='tst_real_faults|tst_long_play|tst_valgrind_play|tst_fonts_on_screen'
# The tests of the Windows program, and whether the servers are wanted.
WINDOWS_TESTS='windows|win32|unpack|bitmap_and_scaling'
SERVERS=0
{ [ "$REAL" = 1 ] || [ "$WINDOWS" = 1 ]; } && SERVERS=1

SCRATCH=$(mktemp -d /tmp/kivotrin-mutants.XXXXXX)
cleanup() {
    [ "$SERVERS" = 1 ] && stop_test_servers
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

run_fast_tests() {
    local dir status=0
    for dir in "${FAST_DIRS[@]}"; do
        ctest --test-dir "$BUILD/$dir" -E "$SLOW_TESTS" --parallel "$JOBS" --stop-on-failure \
            >>"$1" 2>&1 || status=1
        [ $status = 0 ] || return 1
    done
    if [ "$REAL" = 1 ]; then
        ctest --test-dir "$BUILD" -R '^tst_real_program$' >>"$1" 2>&1 || status=1
    fi
    return $status
}

build() { cmake --build "$BUILD" --parallel "$JOBS" >"$1" 2>&1; }

# The Windows program and its helper, cross-built from the scratch copy on its Linux build.
build_windows() {
    KIVO_HOST_BUILD="$BUILD" JOBS="$JOBS" bash "$SRC/scripts/build-windows.sh" "$BUILD/windows" \
        >>"$1" 2>&1 &&
        cmake --build "$BUILD/windows" --parallel "$JOBS" --target send-dpi-change >>"$1" 2>&1
}

run_windows_tests() {
    ctest --test-dir "$BUILD" -R "$WINDOWS_TESTS" --parallel "$JOBS" --stop-on-failure \
        --output-on-failure >>"$1" 2>&1
}

# A fault of the Windows front end shows only in the Windows program's tests.
run_tests_for_fault() {
    if [ "$windows" = 1 ]; then run_windows_tests "$1"; else run_fast_tests "$1"; fi
}

build "$SCRATCH/build.log" || { echo "the unchanged sources do not build: see $SCRATCH/build.log"; KEEP=1; exit 2; }
# The servers come from the scratch build, which the faults below leave as it is.
if [ "$SERVERS" = 1 ]; then
    start_test_servers "$BUILD" || exit 2
    trap cleanup EXIT  # start_test_servers sets its own
fi
run_fast_tests "$SCRATCH/unchanged.log" ||
    { echo "the fast tests fail on the unchanged sources: see $SCRATCH/unchanged.log"; KEEP=1; exit 2; }
if [ "$WINDOWS" = 1 ]; then
    build_windows "$SCRATCH/windows-build.log" ||
        { echo "the unchanged Windows program does not build: see $SCRATCH/windows-build.log"; KEEP=1; exit 2; }
    run_windows_tests "$SCRATCH/windows-unchanged.log" ||
        { echo "the Windows tests fail on the unchanged sources: see $SCRATCH/windows-unchanged.log"; KEEP=1; exit 2; }
fi

caught=0
missed=0
stale=0
skipped=0
while IFS= read -r line; do
    case $line in '#'* | '') continue ;; esac
    name=${line%% | *}
    rest=${line#* | }
    file=${rest%% | *}
    subst=${rest#* | }
    [[ $name =~ $FILTER ]] || continue
    windows=0
    [[ $file == toolkit/win32/* ]] && windows=1
    if [ $windows = 1 ] && [ "$WINDOWS" = 0 ]; then
        printf 'skipped (needs -w) %s\n' "$name"
        skipped=$((skipped + 1))
        continue
    fi
    cp "$SRC/$file" "$SCRATCH/original"
    perl -0pi -e "$subst" "$SRC/$file"
    if cmp -s "$SRC/$file" "$SCRATCH/original"; then
        printf 'no longer applies  %s\n' "$name"
        stale=$((stale + 1))
        continue
    fi
    log="$SCRATCH/$(echo "$name" | tr -c 'A-Za-z0-9\n' '_').log"
    if ! build "$log" || { [ $windows = 1 ] && ! build_windows "$log"; }; then
        printf 'does not build     %s\n' "$name"
        stale=$((stale + 1))
    elif run_tests_for_fault "$log"; then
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
echo "caught $caught of $((caught + missed)) faults; $stale no longer apply; $skipped skipped"
[ $missed = 0 ] && [ $stale = 0 ]
