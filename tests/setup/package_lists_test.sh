#!/usr/bin/env bash
# scripts/setup.sh installs onto a user's desktop only what building and running need;
# the tests and the benchmarks add their own packages. Usage: package_lists_test.sh SOURCE
set -uo pipefail
source_dir=$1
setup=$source_dir/scripts/setup.sh
status=0
fail() { echo "FAIL: $*" >&2; status=1; }
in_list() { grep -qxF -- "$2" <<<"$1"; }

run=$("$setup" --list run) || fail "--list run"
tests=$("$setup" --list tests) || fail "--list tests"
benchmarks=$("$setup" --list benchmarks) || fail "--list benchmarks"

# Tools that only tests or benchmarks use, and the list that brings each.
while read -r package list; do
  in_list "$run" "$package" && fail "the run list holds $package, a tool of the $list"
  in_list "${!list}" "$package" || fail "$package is missing from the $list list"
done <<'TABLE'
libgtest-dev tests
xvfb tests
xauth tests
xdotool tests
imagemagick tests
x11-utils tests
openbox tests
desktop-file-utils tests
sway tests
grim tests
libbenchmark-dev benchmarks
TABLE

# What building or running the programs needs stays in the run list.
for package in build-essential cmake ninja-build qt6-base-dev libsqlite3-dev libjpeg62-turbo-dev \
               libsdl2-mixer-dev libwildmidi-dev libasound2-dev libx11-dev python3 fonts-wqy-microhei \
               qt6-translations-l10n; do
  in_list "$run" "$package" || fail "the run list lacks $package"
done

# The tests' and benchmarks' lists add to the run list: no package is named twice.
twice=$(printf '%s\n' "$run" "$tests" "$benchmarks" | sort | uniq -d)
[ -z "$twice" ] || fail "named more than once: $twice"

# Unknown options and lists are refused with the usage, before anything is installed.
for args in "--list nonsense" "--nonsense" "--list"; do
  # shellcheck disable=SC2086
  out=$("$setup" $args 2>&1 >/dev/null); code=$?
  [ "$code" -eq 2 ] || fail "setup.sh $args exits with $code, not 2"
  [[ $out == usage:* ]] || fail "setup.sh $args says '$out', not its usage"
done

# The programs configure without the tests' framework, as on a desktop that has only the
# run list; tests and benchmarks are then left out of the build.
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
if cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$build/configure.log" 2>&1; then
  targets=$(ninja -C "$build" -t targets all)
  grep -q '^kewa_programs:' <<<"$targets" || fail "no kewa_programs target without the tests' framework"
  grep -q '^eye_tests:' <<<"$targets" && fail "the tests are built without their framework"
else
  cat "$build/configure.log" >&2
  fail "the programs do not configure without the tests' framework"
fi

[ "$status" -eq 0 ] && echo "package lists as intended"
exit "$status"
