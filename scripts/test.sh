#!/usr/bin/env bash
# Builds and runs every test: the release build, the fuzz targets over their corpora and
# briefly, then the same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 4)

scripts/build.sh build
ctest --test-dir build -j "$jobs" --output-on-failure

scripts/fuzz.sh

scripts/build.sh build-asan -DPLUGHOST_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -j "$jobs" --output-on-failure
