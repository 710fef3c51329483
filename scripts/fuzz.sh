#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan, UBSan) in build-fuzz, runs each over its
# seed corpus, then fuzzes each for a few seconds (FUZZ_SECONDS, default 5). Inputs found
# on the way go to a scratch folder, not the corpus; an input that fails is left in
# build-fuzz/artifacts/ and fails the run (copy it into the target's corpus folder once
# the fault is mended, so it stays a regression case).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-5}
jobs=$(nproc 2>/dev/null || echo 4)
cmake -S . -B build-fuzz -DPLUGHOST_FUZZ=ON -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
artifacts=build-fuzz/artifacts
scratch=build-fuzz/scratch
mkdir -p "$artifacts"
for corpus in tests/fuzz/corpus/*/; do
  target=$(basename "$corpus")
  rm -rf "${scratch:?}/$target"
  mkdir -p "$scratch/$target"
  echo "== $target: corpus, then ${seconds}s"
  "build-fuzz/bin/$target" -runs=0 -artifact_prefix="$artifacts/$target-" "$corpus"
  "build-fuzz/bin/$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$target-" "$scratch/$target" "$corpus" 2>&1 | grep -E "stat::number_of_executed_units|ERROR|SUMMARY" || true
  if ls "$artifacts/$target-"* >/dev/null 2>&1; then
    echo "fuzz: $target failed on $(ls "$artifacts/$target-"*)"
    exit 1
  fi
done
