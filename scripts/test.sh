#!/usr/bin/env bash
# Sets up, builds and runs every test: under a virtual X server (Xvfb) and a private
# session bus, with silent audio. Screenshots land in artifacts/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build
"$here/scripts/setup.sh" --tests "$build"

export KEWA_ARTIFACTS=${KEWA_ARTIFACTS:-$here/artifacts}
mkdir -p "$KEWA_ARTIFACTS"
. "$here/scripts/session-env.sh"
export SDL_AUDIODRIVER=dummy
unset KEWA_STORE KEWA_HOME

xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
  dbus-run-session -- ctest --test-dir "$build" --output-on-failure -j2 "$@"
