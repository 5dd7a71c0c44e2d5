#!/usr/bin/env bash
# Installs the Debian packages kewa needs (only those missing), then configures and builds.
# Usage: scripts/setup.sh [build-dir [target...]]   (default: build, every target)
#   kewa_programs    the programs and their data (scripts/run.sh)
#   kewa_benchmarks  the benchmarks and what they run (scripts/bench.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
shift || true

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
  libsqlite3-dev libjpeg62-turbo-dev libsdl2-mixer-dev libwildmidi-dev libasound2-dev freepats
  libx11-dev libxfixes-dev libxss-dev libfontconfig-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick x11-utils dbus openbox
  # tests only: RandR monitors (xrandr), a panel, a window manager without full-screen states
  x11-xserver-utils tint2 twm
  xscreensaver-data
  desktop-file-utils
  fonts-wqy-microhei
  python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  export DEBIAN_FRONTEND=noninteractive
  # Refresh the package lists only when an install fails for want of them.
  if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}"; then
    $sudo apt-get update
    $sudo apt-get install -y --no-install-recommends "${missing[@]}"
  fi
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" ${1:+--target "$@"}
