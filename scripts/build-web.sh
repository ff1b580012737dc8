#!/usr/bin/env bash
# build-web.sh DIR [CMAKE OPTIONS...]
# Builds the game as a web page: DIR/index.html, the files it loads (the module, its script
# and the font) and its service worker, which keeps them for offline play: a static folder for
# any web server. Installs what is missing. The generated
# pictures, icon and bang come from a build for this machine: KIVO_HOST_BUILD if set, else one
# made in DIR-build/host; the page's own build tree is DIR-build/wasm.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ $# -lt 1 ]; then
    echo "usage: $0 DIR [CMAKE OPTIONS...]   (builds the web page into DIR)" >&2
    exit 2
fi
. "$ROOT/scripts/packages.sh"
. "$ROOT/scripts/build.sh"
. "$ROOT/scripts/host-assets.sh"
mkdir -p "$1"
DIR=$(cd "$1" && pwd)
shift
WORK=$DIR-build
HOST=${KIVO_HOST_BUILD:-$WORK/host}
ensure_packages "${BUILD_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
host_assets "$HOST"
HOST=$(cd "$HOST" && pwd)
# Debian's emscripten finds its JavaScript tools (acorn) among Debian's Node.js modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# emcmake says the command it runs; only cmake's own complaints are shown.
emcmake cmake -S "$ROOT" -B "$WORK/wasm" -DCMAKE_BUILD_TYPE=Release -DKIVO_FRONT_END=web \
    -DKIVO_HOST_BUILD="$HOST" -DKIVO_WEB_PAGE_DIR="$DIR" "$@" >/dev/null \
    2> >(grep -v '^configure: ' >&2 || true)
cmake --build "$WORK/wasm" --parallel "$JOBS" --target kivo_web_page >/dev/null
