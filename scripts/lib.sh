# Shared by scripts/run and scripts/test: installs what is missing.

# Runs a command as root: directly when we are root, through sudo otherwise.
as_root() {
    if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

apt_updated=0
# Installs the Debian packages that are not installed yet.
ensure_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    # apt's and dpkg's progress (hundreds of lines on a new machine) go to a
    # log; on a failure its end is shown. The non-interactive front end is
    # handed through sudo (which drops the environment), so that no package
    # asks a question mid-install.
    local log=${XDG_CACHE_HOME:-$HOME/.cache}/sila/apt.log
    mkdir -p "$(dirname "$log")"
    echo "Installing: ${missing[*]} (apt's progress: $log)"
    if [ "$apt_updated" = 0 ]; then
        if ! as_root apt-get update -qq >>"$log" 2>&1; then
            tail -n 20 "$log" >&2
            return 1
        fi
        apt_updated=1
    fi
    if ! as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >>"$log" 2>&1; then
        tail -n 20 "$log" >&2
        echo "Installing ${missing[*]} failed: the whole of apt's report is in $log" >&2
        return 1
    fi
}

# What building and running the program needs.
BUILD_PACKAGES=(cmake make g++ pkg-config qt6-base-dev libxcb1-dev libgl-dev libfontconfig-dev fonts-liberation2 fonts-dejavu-core)
# What the tests, the benchmarks and the fuzz target need besides.
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev git qt6-translations-l10n
               xvfb xauth openbox xdotool libxtst6 xclip x11-utils x11-xserver-utils python3-gi gir1.2-wnck-3.0
               dbus-daemon at-spi2-core python3-pyatspi orca weston xwayland qt6-wayland)
# What the calculation's builds for other processors need.
CROSS_PACKAGES=(g++-aarch64-linux-gnu g++-arm-linux-gnueabihf g++-s390x-linux-gnu g++-i686-linux-gnu qemu-user)
# What the Windows build needs: the MinGW-w64 compiler, Qt's host tools of the
# version built for Windows, Wine to run the result, NSIS for the installer,
# wixl and msitools for the MSI package (faketime holds wixl's clock).
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix qt6-base-dev-tools dpkg-dev ninja-build wine64 wine nsis zip unzip
                  wixl msitools faketime)
# What the page for browsers needs, in the Debian 13 system it is built in:
# emscripten, Debian's Qt sources (dpkg-dev) and rsync to refresh its kept
# patched copy, fonttools to cut the fonts,
# brotli for the compressed files, the zip; for the page's tests Chromium
# (DevTools protocol), Firefox (WebDriver BiDi) and WebKitGTK
# (WebKitWebDriver, under Xvfb), and ImageMagick for the page's icons.
WEB_PACKAGES=(emscripten ninja-build dpkg-dev fonttools rsync brotli zip unzip nodejs chromium firefox-esr
              webkit2gtk-driver python3-websocket imagemagick)
# What the page's test with the host's own screen reader needs on the host:
# its browsers, and the protocol's client library.
WEB_HOST_PACKAGES=(chromium firefox-esr python3-websocket)
# The compiler cache that every stage's builds share (ccache): the host's
# builds, those in each Debian release's system (where the folder is seen as
# /ccache), the MinGW cross build and the page's emscripten build. One folder
# outside the clone, SILA_CCACHE_DIR (default ~/.cache/sila/ccache), of
# SILA_CCACHE_SIZE (default 5G); SILA_CCACHE=0 builds without it.
CACHE_PACKAGES=(ccache)
ccache_folder() {
    echo "${SILA_CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/sila/ccache}"
}
# ccache_settings FOLDER BASEDIR: the environment that sends the builds of
# the tree at BASEDIR through the cache in FOLDER, one NAME=VALUE a line
# (nothing with SILA_CCACHE=0). Paths under BASEDIR are hashed relative to
# the build folder and the build folder itself not at all, so a clone in
# another folder hits what an earlier clone stored; compilers are known by
# their contents, as a fresh system's have new time stamps; files are made
# writable to all, as the release systems' builds run as root.
ccache_settings() {
    [ "${SILA_CCACHE:-1}" != 0 ] || return 0
    printf '%s\n' "CCACHE_DIR=$1" "CCACHE_BASEDIR=$2" CCACHE_NOHASHDIR=true CCACHE_COMPILERCHECK=content \
        CCACHE_SLOPPINESS=include_file_mtime,include_file_ctime CCACHE_UMASK=000 \
        "CCACHE_MAXSIZE=${SILA_CCACHE_SIZE:-5G}" \
        CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache EM_COMPILER_WRAPPER=/usr/bin/ccache
}
# use_ccache: this shell's builds (and its children's) through the cache.
use_ccache() {
    local setting
    [ "${SILA_CCACHE:-1}" != 0 ] || return 0
    mkdir -p "$(ccache_folder)"
    while read -r setting; do export "${setting?}"; done < <(ccache_settings "$(ccache_folder)" "$PWD")
}

# What making and entering a fresh system of another Debian release needs.
RELEASE_PACKAGES=(mmdebstrap util-linux iproute2 git)
