# build_game DIR [CMAKE OPTIONS...] : configures and builds the game and its tests in DIR.
# Sourced by the other scripts.
build_game() {
    local dir=$1
    shift
    cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}
