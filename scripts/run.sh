#!/usr/bin/env bash
# Builds everything and runs the main job: plughost on both bundles and the examples.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build
out=build/examples-out
mkdir -p "$out"
./build/bin/plughost --data-folder "$out/host-data" info
