#!/usr/bin/env bash
# Builds the web page into build/web and serves it on this machine until interrupted.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
PORT=${PORT:-8000}
. "$ROOT/scripts/packages.sh"
. "$ROOT/scripts/build.sh"
. "$ROOT/scripts/host-assets.sh"
# The desktop build in build/ is the host build that draws the pictures.
export KIVO_HOST_BUILD=${KIVO_HOST_BUILD:-$ROOT/build}
ensure_packages "${BUILD_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
echo "Drawing the pictures and making the bang in $KIVO_HOST_BUILD..."
host_assets "$KIVO_HOST_BUILD"
echo "Building the web page with emscripten in build/web..."
bash "$ROOT/scripts/build-web.sh" "$ROOT/build/web"
echo "Open http://127.0.0.1:$PORT/ in a web browser (Ctrl+C stops the server)."
exec python3 "$ROOT/scripts/serve-web.py" --port "$PORT" "$ROOT/build/web"
