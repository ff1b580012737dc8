#!/usr/bin/env bash
# Builds the game in build/ (as the play command does) and its Debian package in build/deb,
# and installs the package with apt-get, through sudo unless run as root: the game is then in
# the desktop's menu. With --remove, removes the installed package instead.
#   bash scripts/install.sh [--remove]
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$ROOT/scripts/packages.sh"
. "$ROOT/scripts/build.sh"
case "${1:-}" in
    "") ;;
    --remove)
        can_be_root "Removing the game"
        apt_get remove -y -q killer-kivotrin
        exit ;;
    *)
        echo "usage: $0 [--remove]" >&2
        exit 2 ;;
esac
can_be_root "Installing the game"
ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
configure_build "$ROOT/build"
build_targets "$ROOT/build" installed_files
rm -rf "$ROOT/build/deb"
echo "Building the Debian package in build/deb"
cpack -G DEB --config "$ROOT/build/CPackConfig.cmake" -B "$ROOT/build/deb" >/dev/null
debs=("$ROOT"/build/deb/killer-kivotrin_*.deb)
echo "Installing ${debs[0]}"
apt_get install -y -q --reinstall "${debs[0]}"
