#!/usr/bin/env bash
# Builds everything and runs the main job: plughost on both bundles and the examples.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build
out=build/examples-out
mkdir -p "$out"
./build/bin/plughost --data-folder "$out/host-data" info
./build/bin/plughost --data-folder "$out/host-data" mesh examples/house.scene -o "$out/house.obj"
./build/bin/plughost --data-folder "$out/host-data" mesh examples/walls.scene -o "$out/walls.obj"
./build/bin/plughost --data-folder "$out/host-data" mesh examples/castle.scene -o "$out/castle.obj"
./build/bin/plughost --data-folder "$out/host-data" mesh examples/rooms.scene -o "$out/rooms.obj"
./build/bin/plughost --data-folder "$out/host-data" mesh examples/openings.scene -o "$out/openings.obj"
./build/bin/plughost --data-folder "$out/host-data" mesh examples/roofs.scene -o "$out/roofs.obj"
./build/bin/plughost --data-folder "$out/host-data" mesh examples/attic.scene -o "$out/attic.obj"
./build/bin/plughost --data-folder "$out/host-data" mesh examples/stairway.scene -o "$out/stairway.obj"
# An edit chain on the rooms example (select, move, split, roof, a height), then its mesh.
./build/bin/plughost --data-folder "$out/host-data" edit examples/rooms.scene --do "level 0" --do "select-walls 0,2" \
  --do "offset 0.5,0" --do "consistency" --do "split" --do "roof 3" --do "set wall-height 4" \
  -o "$out/rooms-edited.scene"
./build/bin/plughost --data-folder "$out/host-data" mesh "$out/rooms-edited.scene" -o "$out/rooms-edited.obj"
# The example swatches: each file holds the arguments of one swatch.
for settings in examples/swatches/*.args; do
  read -ra arguments < "$settings"
  ./build/bin/plughost --data-folder "$out/host-data" swatch "${arguments[@]}" -o "$out/$(basename "$settings" .args).png"
done
