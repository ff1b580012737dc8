#!/usr/bin/env bash
# Builds the web page into build/web and serves it on this machine until interrupted.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
PORT=${PORT:-8000}
# The desktop build in build/ is the host build that draws the pictures.
KIVO_HOST_BUILD=${KIVO_HOST_BUILD:-$ROOT/build} bash "$ROOT/scripts/build-web.sh" "$ROOT/build/web"
echo "Open http://127.0.0.1:$PORT/ in a web browser (Ctrl+C stops the server)."
exec python3 "$ROOT/scripts/serve-web.py" --port "$PORT" "$ROOT/build/web"
