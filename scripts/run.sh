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
# The plan view of every example level as SVG, in a pane of SIZE pixels that holds the
# building at 20 pixels a unit: plan_levels EXAMPLE SIZE [OPTION...].
plan_levels() {
  local name=$1 size=$2 level=0 levels=1 summary
  shift 2
  while [ "$level" -lt "$levels" ]; do
    summary=$(./build/bin/plughost --data-folder "$out/host-data" plan "examples/$name.scene" --level "$level" \
      --size "$size" "$@" -o "$out/$name-level$level$([ $# -gt 0 ] && echo -holes).svg")
    echo "$summary"
    levels=$(sed -n 's/.*(of \([0-9]*\) levels).*/\1/p' <<< "$summary")
    level=$((level + 1))
  done
}
plan_levels house 400
plan_levels walls 400
plan_levels castle 440
plan_levels rooms 400
plan_levels openings 680x240
plan_levels openings 680x240 --hole-edition
plan_levels roofs 3200x460
plan_levels attic 400x200
plan_levels stairway 400
# Two walls of the house's upper level selected: they show in the selection colour.
./build/bin/plughost --data-folder "$out/host-data" plan examples/house.scene --level 1 --do "level 1" \
  --do "select-walls 0,2" -o "$out/house-level1-selected.svg"
# An edit chain on the rooms example (select, move, split, roof, a height), then its mesh.
./build/bin/plughost --data-folder "$out/host-data" edit examples/rooms.scene --do "level 0" --do "select-walls 0,2" \
  --do "offset 0.5,0" --do "consistency" --do "split" --do "roof 3" --do "set wall-height 4" \
  -o "$out/rooms-edited.scene"
./build/bin/plughost --data-folder "$out/host-data" mesh "$out/rooms-edited.scene" -o "$out/rooms-edited.obj"
# Every session script, each into its own folder.
for script in examples/sessions/*.session; do
  ./build/bin/plughost --data-folder "$out/host-data" session "$script" -o "$out/$(basename "$script" .session)"
done
# The example swatches: each file holds the arguments of one swatch.
for settings in examples/swatches/*.args; do
  read -ra arguments < "$settings"
  ./build/bin/plughost --data-folder "$out/host-data" swatch "${arguments[@]}" -o "$out/$(basename "$settings" .args).png"
done
echo
echo "Outputs are in $out/: NAME.obj with NAME.mtl for each example scene, NAME-levelN.svg plan views (house-level1-selected.svg with two walls selected), rooms-edited.obj (the edit chain), one folder per session script (documents, OBJ, pane images, plan SVG, session.log), NAME.png for each swatch."
