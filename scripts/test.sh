#!/usr/bin/env bash
# Sets up, builds and runs every test: under a virtual X server (Xvfb) and a private
# session bus, with silent audio. Screenshots land in artifacts/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build
"$here/scripts/setup.sh" "$build"

export KEWA_ARTIFACTS=${KEWA_ARTIFACTS:-$here/artifacts}
mkdir -p "$KEWA_ARTIFACTS"
if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -w "${XDG_RUNTIME_DIR}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d /tmp/kewa-runtime.XXXXXX)
  export XDG_RUNTIME_DIR
fi
chmod 700 "$XDG_RUNTIME_DIR"
export SDL_AUDIODRIVER=dummy
unset KEWA_STORE KEWA_HOME

xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
  dbus-run-session -- ctest --test-dir "$build" --output-on-failure -j2 "$@"
