#!/usr/bin/env bash
# By hand: the allocation-failure sweep over every example with every n refused (the test
# suite refuses every n up to 3,000, then every 20th). Runs the examples in parallel in
# the given build (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
ALLOCATION_SWEEP_STRIDE=1 ctest --test-dir "$build" -j "$(nproc 2>/dev/null || echo 4)" --timeout 7200 \
  --output-on-failure -R 'AllocationSweep'
