#!/usr/bin/env bash
# Sets up and builds, lays out the install folder, fills the settings store with its
# initial values (never overwriting) and opens the settings program.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build
"$here/scripts/setup.sh" "$build"
"$build/kewa/kewareg" init

if [ -z "${DISPLAY:-}" ]; then
  cat >&2 <<'MSG'
The settings window needs an X display, and DISPLAY is not set.
Run this command from a desktop session (or over ssh -X). Everything else is ready:
the programs are in build/kewa/ and the settings store is filled; see it with
  build/kewa/kewareg dump
MSG
  exit 1
fi
. "$here/scripts/session-env.sh"
exec "$build/kewa/options"
