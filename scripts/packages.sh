# Debian 12 packages the game needs, and a function that installs those that are missing.
# Sourced by the other scripts.

# fonts-paratype: the font that the build embeds in the program; libpulse-dev: the sound
# module's client of the sound server; libwayland-dev: the question to a Wayland compositor
# whether it decorates windows itself; libfontconfig-dev: reading the font configuration ahead
# of Qt at start-up.
BUILD_PACKAGES=(build-essential cmake qt6-base-dev libpulse-dev libgl-dev libxcb1-dev
    libx11-dev libwayland-dev libfontconfig-dev fonts-paratype)
RUN_PACKAGES=(libqt6widgets6 libpulse0 qt6-wayland)
# desktop-file-utils, appstream: validators of the desktop files; dpkg-dev, file: cpack's
# dependency list of the Debian package.
# clang-14, libclang-rt-14-dev, llvm-14: the sanitized build, libFuzzer and the symbolizer of
# the sanitizers' reports; valgrind: the real program under memcheck.
# fonts-dejavu-core: the fonts of a test that renames one of them "PT Sans".
# openbox, wmctrl, weston: a real X11 window manager and a real Wayland compositor for the
# window's tests; fluxbox: a window manager that says its frame only once a window is mapped;
# sway: a Wayland compositor that decorates windows itself.
# zlib1g-dev: the Windows program's unpacking, tested on this machine.
# x11-xserver-utils: xrandr, which splits a test's X screen into monitors of different scales.
TEST_PACKAGES=(xvfb xauth xdotool x11-utils x11-xserver-utils pulseaudio pulseaudio-utils imagemagick
    desktop-file-utils appstream dpkg-dev file clang-14 libclang-rt-14-dev llvm-14 valgrind
    fonts-dejavu-core openbox fluxbox wmctrl weston sway zlib1g-dev)
# The Windows program: the mingw-w64 cross compiler (its C++ runtime is linked into the
# program), and zlib for it (linked in too) that unpacks the pictures for scaled screens, which
# Python packs at build time; fontTools cuts its font down; wine and wine64 run it for the
# tests and the benchmarks.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libz-mingw-w64-dev
    python3 python3-fonttools wine wine64)
# The web page: emscripten builds it (with Node.js and Python, which it brings); the tests play
# it in Debian's Chromium through chromium-driver, with Python's Selenium, and compare what
# it shows and plays with the generated files (Pillow, NumPy); pytest runs them case by case.
WEB_PACKAGES=(emscripten)
WEB_TEST_PACKAGES=(chromium chromium-driver python3-selenium python3-pil python3-numpy
    python3-pytest)
# valgrind: callgrind and its client-request header for bench/run.sh.
BENCH_PACKAGES=(valgrind)

# ensure_packages NAME... : installs, with apt-get, the named packages not yet installed.
ensure_packages() {
    local missing=()
    local name
    for name in "$@"; do
        if ! dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null | grep -qx installed; then
            missing+=("$name")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Installing ${missing[*]} needs root: run this as root or install sudo." >&2; return 1; }
        sudo=(sudo)
    fi
    echo "Installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -q </dev/null
    "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
}
