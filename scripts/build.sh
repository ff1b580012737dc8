# Configures and builds the game in a build tree. Sourced by the other scripts.

# JOBS: how many compilers and tests run at once; every core the machine reports unless set.
JOBS=${JOBS:-$(nproc)}
if ! [[ $JOBS =~ ^[1-9][0-9]*$ ]]; then
    echo "JOBS must be a whole number of parallel jobs, 1 or more; it is '$JOBS'." >&2
    exit 2
fi

# configure_build DIR [CMAKE OPTIONS...] : configures the build tree DIR. Options not given
# keep the values the tree already has, so the play and test commands share build/.
configure_build() {
    local dir=$1
    shift
    cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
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
