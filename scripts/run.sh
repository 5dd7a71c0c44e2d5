#!/usr/bin/env bash
# Sets up and builds, lays out the install folder, fills the settings store with its
# initial values (never overwriting) and shows them.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build
"$here/scripts/setup.sh" "$build"
"$build/kewa/kewareg" init
"$build/kewa/kewareg" dump
