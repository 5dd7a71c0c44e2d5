#!/usr/bin/env bash
# Sets up and builds the programs (not the tests and benchmarks: scripts/test.sh and
# scripts/bench.sh build those), fills the settings store with its initial values (never
# overwriting), starts the resident timer in the background and opens the settings program.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build
"$here/scripts/setup.sh" "$build" kewa_programs
"$build/kewa/kewareg" init

if [ -z "${DISPLAY:-}" ]; then
  cat >&2 <<'MSG'
The programs need an X display, and DISPLAY is not set.
Run this command from a desktop session (or over ssh -X). Everything else is ready:
the programs are in build/kewa/ and the settings store is filled; see it with
  build/kewa/kewareg dump
MSG
  exit 1
fi
. "$here/scripts/session-env.sh"
# One timer per user: a second start says that one is already running and leaves it be.
# Its own session, so it outlives this terminal.
if [ -x "$build/kewa/resttimer" ]; then
  setsid "$build/kewa/resttimer" </dev/null &
fi
exec "$build/kewa/options"
