#!/usr/bin/env bash
# Builds everything and runs the main job: plughost on both bundles and the examples.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build
out=build/examples-out
mkdir -p "$out"
./build/bin/plughost --data-folder "$out/host-data" info
for scene in examples/*.scene; do
  ./build/bin/plughost --data-folder "$out/host-data" mesh "$scene" -o "$out/$(basename "$scene" .scene).obj"
done
# The example swatches: each file holds the arguments of one swatch.
for settings in examples/swatches/*.args; do
  read -ra arguments < "$settings"
  ./build/bin/plughost --data-folder "$out/host-data" swatch "${arguments[@]}" -o "$out/$(basename "$settings" .args).png"
done
echo
echo "Outputs are in $out/: NAME.obj with NAME.mtl for each example scene, NAME.png for each swatch."
