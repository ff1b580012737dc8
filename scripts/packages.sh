# Debian 12 packages the game needs, and a function that installs those that are missing.
# Sourced by the other scripts.

# fonts-paratype: the font that the build embeds in the program; libpulse-dev: the sound
# module's client of the sound server; libwayland-dev: the question to a Wayland compositor
# whether it decorates windows itself; libfontconfig-dev: reading the font configuration ahead
# of Qt at start-up; python3, python3-fonttools, python3-brotli: cutting the font down for each
# program (WOFF2 for the page).
BUILD_PACKAGES=(build-essential cmake qt6-base-dev libpulse-dev libgl-dev libxcb1-dev
    libx11-dev libwayland-dev libfontconfig-dev fonts-paratype python3 python3-fonttools
    python3-brotli)
RUN_PACKAGES=(libqt6widgets6 libpulse0 qt6-wayland)
# dpkg-dev, file: cpack's dependency list of the Debian package.
PACKAGE_PACKAGES=(dpkg-dev file)
# desktop-file-utils, appstream: validators of the desktop files; lintian: Debian's checks of
# the package.
# clang-14, libclang-rt-14-dev, llvm-14: the sanitized build, libFuzzer and the symbolizer of
# the sanitizers' reports; valgrind: the real program under memcheck.
# fonts-dejavu-core: the fonts of a test that renames one of them "PT Sans".
# openbox, wmctrl, weston: a real X11 window manager and a real Wayland compositor for the
# window's tests; fluxbox: a window manager that says its frame only once a window is mapped;
# sway: a Wayland compositor that decorates windows itself.
# zlib1g-dev: the Windows program's unpacking, tested on this machine.
# x11-xserver-utils: xrandr, which splits a test's X screen into monitors of different scales.
# dbus-daemon, dbus-bin: a D-Bus session of a test's own, as a desktop has (dbus-run-session,
# dbus-send); dbus-x11: dbus-launch, with which libdbus starts a bus for a display that has
# none, as on a desktop, so that the tests see that no program of theirs does.
# devscripts: hardening-check, on the program, its sound module and the package's copies.
TEST_PACKAGES=(xvfb xauth xdotool x11-utils x11-xserver-utils pulseaudio pulseaudio-utils imagemagick
    desktop-file-utils appstream "${PACKAGE_PACKAGES[@]}" lintian clang-14 libclang-rt-14-dev
    llvm-14 valgrind fonts-dejavu-core openbox fluxbox wmctrl weston sway zlib1g-dev devscripts
    dbus-daemon dbus-bin dbus-x11)
# The Windows program: the mingw-w64 cross compiler (its C++ runtime is linked into the
# program), and zlib for it (linked in too) that unpacks the pictures for scaled screens, which
# Python packs at build time; wine and wine64 run it for the tests and the benchmarks.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libz-mingw-w64-dev
    python3 wine wine64)
# The web page: emscripten builds it (with Node.js and Python, which it brings); the tests play
# it in Debian's Chromium through chromium-driver, with Python's Selenium, and compare what
# it shows and plays with the generated files (Pillow, NumPy); pytest runs them case by case.
# They play it in WebKit too (WebKitGTK's MiniBrowser through webkit2gtk-driver; GStreamer's
# base and good plugins are its sound) and in Firefox ESR, which puppeteer-core drives: npm
# installs that from tests/web/firefox's lock file, on Node.js 18 or newer.
WEB_PACKAGES=(emscripten)
WEB_TEST_PACKAGES=(chromium chromium-driver python3-selenium python3-pil python3-numpy
    python3-pytest webkit2gtk-driver gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    firefox-esr nodejs)
# Debian's npm where Node.js came without one (a Node.js from elsewhere brings its own).
command -v npm >/dev/null || WEB_TEST_PACKAGES+=(npm)
# valgrind: callgrind and its client-request header for bench/run.sh.
BENCH_PACKAGES=(valgrind)

# ensure_packages NAME... : installs, with apt-get, the named packages not yet installed.
ensure_packages() {
    local missing=() status name
    local -A installed=()
    # One question to dpkg for all of them; it prints nothing for a package it does not know.
    while read -r status name; do
        if [ "$status" = installed ]; then installed[$name]=1; fi
    done < <(dpkg-query -W -f='${db:Status-Status} ${Package}\n' "$@" 2>/dev/null || true)
    for name in "$@"; do
        [ -n "${installed[$name]:-}" ] || missing+=("$name")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    can_be_root "Installing ${missing[*]}" || return 1
    echo "Installing ${missing[*]}"
    apt_get update -q
    apt_get install -y -q --no-install-recommends "${missing[@]}"
}

# can_be_root WHAT : whether this shell is root or has sudo; if not, says that WHAT needs root.
can_be_root() {
    [ "$(id -u)" -eq 0 ] || command -v sudo >/dev/null && return 0
    echo "$1 needs root: run this as root or install sudo." >&2
    return 1
}

# apt_get ARGUMENT... : runs apt-get as root (through sudo unless this shell is root already),
# asking nothing while packages are configured (sudo would not pass DEBIAN_FRONTEND on).
apt_get() {
    local run=(env DEBIAN_FRONTEND=noninteractive apt-get "$@")
    if [ "$(id -u)" -ne 0 ]; then
        run=(sudo "${run[@]}")
    fi
    "${run[@]}" </dev/null
}
