#!/usr/bin/env bash
# build-windows.sh DIR [CMAKE OPTIONS...]
# Builds the Windows program, cross-compiled with mingw-w64, and leaves in DIR only what players
# get: killer-kivotrin.exe, the licences LICENSE.txt and ParaType-Free-Font-License.txt, and
# killer-kivotrin-windows.zip holding those three. Installs what is missing. The build trees lie
# beside it: the program's in DIR-build/win32, and the build for this machine that makes the
# pictures, the bang and the font in DIR-build/host (or KIVO_HOST_BUILD if set).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ $# -lt 1 ]; then
    echo "usage: $0 DIR [CMAKE OPTIONS...]   (builds the Windows program into DIR)" >&2
    exit 2
fi
. "$ROOT/scripts/packages.sh"
. "$ROOT/scripts/build.sh"
. "$ROOT/scripts/host-assets.sh"
mkdir -p "$1"
DIR=$(cd "$1" && pwd)
shift
WORK=$DIR-build
ensure_packages "${WINDOWS_PACKAGES[@]}"
# DIR was the build tree itself once; that tree cannot move, so it goes.
if [[ -f $DIR/CMakeCache.txt ]] &&
    grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$ROOT" "$DIR/CMakeCache.txt"; then
    echo "Removing the earlier build tree in $DIR: the build trees now lie in $WORK."
    find "$DIR" -mindepth 1 -delete
fi
HOST=${KIVO_HOST_BUILD:-$WORK/host}
mkdir -p "$HOST"
HOST=$(cd "$HOST" && pwd)
host_assets "$HOST"
configure_build "$WORK/win32" -DCMAKE_TOOLCHAIN_FILE="$ROOT/toolkit/win32/mingw-w64-x86_64.cmake" \
    -DKIVO_FRONT_END=win32 -DKIVO_HOST_BUILD="$HOST" "$@"
cmake --build "$WORK/win32" --parallel "$JOBS" --target killer-kivotrin
# The player's files, copied when they changed, and the zip of them when one did.
python3 - "$WORK/win32" "$DIR" <<'PYTHON'
import os, shutil, sys, zipfile
build, folder = sys.argv[1:]
names = ['killer-kivotrin.exe', 'LICENSE.txt', 'ParaType-Free-Font-License.txt']
for name in names:
    source, target = os.path.join(build, name), os.path.join(folder, name)
    if not os.path.exists(target) or os.stat(source).st_mtime_ns != os.stat(target).st_mtime_ns:
        shutil.copy2(source, target)
archive = os.path.join(folder, 'killer-kivotrin-windows.zip')
newest = max(os.stat(os.path.join(folder, name)).st_mtime_ns for name in names)
if not os.path.exists(archive) or os.stat(archive).st_mtime_ns < newest:
    with zipfile.ZipFile(archive + '.part', 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for name in names:
            z.write(os.path.join(folder, name), name)
    os.replace(archive + '.part', archive)
PYTHON
echo "$DIR/killer-kivotrin.exe"
echo "$DIR/killer-kivotrin-windows.zip"
