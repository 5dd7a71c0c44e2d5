#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer into
# build-fuzz/ and runs each for a bounded time (default 60 s) from a small seed corpus.
# Usage: tests/fuzz/run.sh [seconds-per-target]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
build=$here/build-fuzz
"$here/scripts/setup.sh" "$here/build" >/dev/null   # packages (and the seeds' install folder)
command -v clang++ >/dev/null || { sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo; $sudo apt-get install -y --no-install-recommends clang libclang-rt-14-dev; }
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEWA_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzz_regfile fuzz_jpeg fuzz_daytime

seeds=$build/seeds
mkdir -p "$seeds/regfile" "$seeds/jpeg" "$seeds/daytime"
KEWA_STORE=$seeds/store.sqlite "$here/build/kewa/kewareg" init >/dev/null
KEWA_STORE=$seeds/store.sqlite "$here/build/kewa/kewareg" dump > "$seeds/regfile/dump.reg"
cp "$here/build/kewa/2.jpg" "$seeds/jpeg/"
printf '\n60000 23-02-25 12:34:56 00 0 0  0.0 UTC(NIST) * \n' > "$seeds/daytime/reply"

export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
for target in regfile jpeg daytime; do
  corpus=$build/corpus/$target
  mkdir -p "$corpus"
  echo "== $target: $seconds s"
  "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=1024 -timeout=10 \
    -artifact_prefix="$build/crash-$target-" "$corpus" "$seeds/$target" 2>&1 | grep -E '^(Done|==|INFO: seed|SUMMARY)|crash-' || true
done
