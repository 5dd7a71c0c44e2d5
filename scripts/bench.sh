#!/usr/bin/env bash
# Sets up, builds and runs every benchmark, one after the other, under a virtual X server
# and a private session bus. Each prints its figures and ratios; none fails on a figure.
# Run it on an otherwise idle machine: the figures are wall-clock times.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build
"$here/scripts/setup.sh" --benchmarks "$build" kewa_benchmarks

. "$here/scripts/session-env.sh"
export SDL_AUDIODRIVER=dummy
unset KEWA_STORE KEWA_HOME

xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" dbus-run-session -- bash -c '
  for bench in "$1"/bench/store/bench_store_save "$1"/bench/picture/bench_picture \
               "$1"/bench/eye/eye_bench "$1"/bench/eye/eye_wayland_bench "$1"/bench/options/options_bench \
               "$1"/bench/timer/timer_bench "$1"/bench/settings/maxim_file_bench; do
    echo "== ${bench##*/}"
    "$bench"
    echo
  done' bench "$build"
