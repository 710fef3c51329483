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
./build/bin/plughost --data-folder "$out/host-data" session examples/sessions/look.session -o "$out/look"
# The example swatches: each file holds the arguments of one swatch.
for settings in examples/swatches/*.args; do
  read -ra arguments < "$settings"
  ./build/bin/plughost --data-folder "$out/host-data" swatch "${arguments[@]}" -o "$out/$(basename "$settings" .args).png"
done
