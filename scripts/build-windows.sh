#!/usr/bin/env bash
# Builds the Windows program, cross-compiled with mingw-w64, and leaves it at
# DIR/killer-kivotrin.exe: bash scripts/build-windows.sh DIR [CMAKE OPTIONS...]
# The pictures, the bang and the font come from a Linux build of this machine: KIVO_HOST_BUILD
# if set, else DIR/host (configured and built there as needed).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$ROOT/scripts/packages.sh"
. "$ROOT/scripts/build.sh"
. "$ROOT/scripts/host-assets.sh"
if [ $# -lt 1 ]; then
    echo "Usage: bash scripts/build-windows.sh DIR [CMAKE OPTIONS...]" >&2
    exit 2
fi
dir=$(mkdir -p "$1" && cd "$1" && pwd)
shift
ensure_packages "${WINDOWS_PACKAGES[@]}"
host=${KIVO_HOST_BUILD:-$dir/host}
mkdir -p "$host"
host=$(cd "$host" && pwd)
host_assets "$host"
cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/toolkit/win32/mingw-w64-x86_64.cmake" \
    -DKIVO_FRONT_END=win32 -DKIVO_HOST_BUILD="$host" "$@" >/dev/null
cmake --build "$dir" --parallel "$JOBS" --target killer-kivotrin
echo "$dir/killer-kivotrin.exe"
