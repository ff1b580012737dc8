# Configures and builds the game in a build tree. Sourced by the other scripts.

# JOBS: how many compilers and tests run at once; every core the machine reports unless set.
JOBS=${JOBS:-$(nproc)}
if ! [[ $JOBS =~ ^[1-9][0-9]*$ ]]; then
    echo "JOBS must be a whole number of parallel jobs, 1 or more; it is '$JOBS'." >&2
    exit 2
fi

# configure_build DIR [CMAKE OPTIONS...] : configures the build tree DIR. Options not given
# keep the values the tree already has, so the play and test commands share build/. A tree
# that this function configured, unchanged since and holding every option given, is left as it
# is: cmake --build configures it again by itself when a CMakeLists.txt changes.
configure_build() {
    local dir=$1
    shift
    local options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "$@")
    configured_with "$dir" "${options[@]}" && return 0
    rm -f "$dir/CMakeFiles/configured-by-scripts"
    cmake -S "$ROOT" -B "$dir" "${options[@]}" >/dev/null || return
    touch "$dir/CMakeFiles/configured-by-scripts"
}

# configured_with DIR OPTION... : whether configure_build's last run in DIR succeeded, no
# configuring came after it, the tree's sources are ROOT and its cache holds each -DNAME=VALUE.
configured_with() {
    local cache=$1/CMakeCache.txt stamp=$1/CMakeFiles/configured-by-scripts option line
    [[ -f $stamp && -f $cache && ! $cache -nt $stamp ]] || return 1
    grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$ROOT" "$cache" || return 1
    for option in "${@:2}"; do
        [[ $option =~ ^-D([A-Za-z0-9_]+)(:[A-Z]+)?=(.*)$ ]] || return 1
        line=$(grep -m1 -E "^${BASH_REMATCH[1]}:[A-Z]+=" "$cache") || return 1
        [[ ${line#*=} == "${BASH_REMATCH[3]}" ]] || return 1
    done
}

# build_game DIR [CMAKE OPTIONS...] : configures and builds everything in DIR: the game, its
# tests, the benchmarks and the packaging tools.
build_game() {
    configure_build "$@" && cmake --build "$1" --parallel "$JOBS"
}

# build_targets DIR TARGET... : builds only the named targets (and what they need) in DIR,
# which configure_build has configured.
build_targets() {
    local dir=$1
    shift
    cmake --build "$dir" --parallel "$JOBS" --target "$@"
}
