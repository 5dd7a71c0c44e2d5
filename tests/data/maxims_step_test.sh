#!/usr/bin/env bash
# The build places the bundled maxim file only while the install folder has none: with the
# file in place, a dry run of its target names no step. Usage: maxims_step_test.sh CMAKE BUILD
set -euo pipefail
cmake=$1 build=$2
[ -f "$build/kewa/kewa.ini" ] || { echo "FAIL: no kewa.ini in $build/kewa" >&2; exit 1; }
steps=$("$cmake" --build "$build" --target kewa_maxims -- -n)
if grep -q "Re-running CMake" <<<"$steps"; then
  echo "FAIL: the build is out of date; build it first" >&2
  exit 1
fi
if grep -q 'bundled maxims' <<<"$steps"; then
  echo "FAIL: the maxims step runs although kewa.ini is there:" >&2
  echo "$steps" >&2
  exit 1
fi
echo "no step for the maxim file in place"
