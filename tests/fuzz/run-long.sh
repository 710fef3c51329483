#!/usr/bin/env bash
# Long fuzzing by hand: every target, four at once, for FUZZ_MINUTES each (default 20),
# after scripts/fuzz.sh has built build-fuzz. New inputs collect in
# build-fuzz/long/TARGET/ (merge the ones worth keeping into the corpus with
# `TARGET -merge=1 tests/fuzz/corpus/TARGET build-fuzz/long/TARGET`); failures land in
# build-fuzz/long/artifacts/. Prints the executions of each target at the end.
set -uo pipefail
cd "$(dirname "$0")/../.."
minutes=${FUZZ_MINUTES:-20}
parallel=${FUZZ_PARALLEL:-4}
out=build-fuzz/long
mkdir -p "$out/artifacts"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run() {
  local target=$1
  mkdir -p "$out/$target"
  "build-fuzz/bin/$target" -max_total_time=$((minutes * 60)) -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/artifacts/$target-" "$out/$target" "tests/fuzz/corpus/$target" >"$out/$target.log" 2>&1
  local status=$?
  echo "$target: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$out/$target.log" | grep -o '[0-9]*$') executions," \
    "exit $status"
}

for corpus in tests/fuzz/corpus/*/; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do sleep 5; done
  run "$(basename "$corpus")" &
done
wait
if ls "$out/artifacts/"* >/dev/null 2>&1; then
  echo "failing inputs:"
  ls "$out/artifacts/"
  exit 1
fi
