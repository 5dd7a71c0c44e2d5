#!/usr/bin/env bash
# Installs the Debian packages kewa needs (only those missing), then configures and builds.
# Usage: scripts/setup.sh [--tests | --benchmarks] [build-dir [target...]]
#        scripts/setup.sh --list run|tests|benchmarks     (prints one list, one a line)
#   without an option   what building and running the programs need (scripts/run.sh)
#   --tests             that and what the tests add (scripts/test.sh)
#   --benchmarks        that, the tests' and what the benchmarks add (scripts/bench.sh)
# Targets: kewa_programs (the programs and their data), kewa_benchmarks (the benchmarks
# and what they run); none builds every target.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

# Building and running: what a user's desktop gets. No test tool belongs here.
run_packages=(
  build-essential
  cmake
  ninja-build
  pkg-config
  python3
  qt6-base-dev
  qt6-base-dev-tools
  libqt6opengl6-dev
  libsqlite3-dev
  libjpeg62-turbo-dev
  libsdl2-mixer-dev
  libwildmidi-dev
  libasound2-dev
  freepats
  libx11-dev
  libxfixes-dev
  libxss-dev
  libfontconfig-dev
  fonts-wqy-microhei
  qt6-translations-l10n
  xscreensaver-data
  qt6-wayland
  qt6-wayland-dev
  qt6-wayland-dev-tools
  qt6-base-private-dev
  libwayland-dev
  wayland-protocols
  plasma-wayland-protocols
)

# What the tests add: their framework, a virtual X server with a window manager, tools
# that drive and look at it, a private session bus, the desktop entry checker, a headless
# Wayland compositor with its screenshot tool and X server for X11 clients (and xkbcommon for
# the tests' virtual keyboard).
test_packages=(
  libgtest-dev
  xvfb
  xauth
  xdotool
  imagemagick
  x11-utils
  openbox
  dbus
  desktop-file-utils
  # RandR monitors (xrandr), a real panel, a window manager without full-screen states
  x11-xserver-utils
  tint2
  twm
  sway
  grim
  xwayland
  libxkbcommon-dev
)

# What the benchmarks add to the tests' packages (they share the tests' X tools).
bench_packages=(
  libbenchmark-dev
)

wanted=run
case ${1:-} in
  --tests) wanted=tests; shift ;;
  --benchmarks) wanted=benchmarks; shift ;;
  --list)
    case ${2:-} in
      run) printf '%s\n' "${run_packages[@]}" ;;
      tests) printf '%s\n' "${test_packages[@]}" ;;
      benchmarks) printf '%s\n' "${bench_packages[@]}" ;;
      *) echo "usage: $0 --list run|tests|benchmarks" >&2; exit 2 ;;
    esac
    exit 0 ;;
  -*) echo "usage: $0 [--tests | --benchmarks] [build-dir [target...]]" >&2; exit 2 ;;
esac
build=${1:-$here/build}
shift || true

packages=("${run_packages[@]}")
case $wanted in
  tests) packages+=("${test_packages[@]}") ;;
  benchmarks) packages+=("${test_packages[@]}" "${bench_packages[@]}") ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  export DEBIAN_FRONTEND=noninteractive
  # Another installer (an update in the background) may hold dpkg's lock: wait for it.
  apt=(apt-get -o DPkg::Lock::Timeout=900)
  # Refresh the package lists only when an install fails for want of them.
  if ! $sudo "${apt[@]}" install -y --no-install-recommends "${missing[@]}"; then
    $sudo "${apt[@]}" update
    $sudo "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
  fi
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" ${1:+--target "$@"}
