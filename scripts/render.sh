#!/usr/bin/env bash
# Renders every example from two viewpoints with Blender (Debian's `blender`, run by hand,
# not by CI): meshes each example with plughost, imports the OBJ into Blender as a user
# would and writes build/renders/NAME-front.png and NAME-back.png.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v blender >/dev/null; then
  echo "Blender is missing: apt-get install -y blender"
  exit 1
fi
[ -x build/bin/plughost ] || scripts/build.sh build
out=build/renders
mkdir -p "$out"
for scene in examples/*.scene; do
  name=$(basename "$scene" .scene)
  ./build/bin/plughost --data-folder "$out/host-data" mesh "$scene" -o "$out/$name.obj" >/dev/null
  blender -b --factory-startup -noaudio -P scripts/render_obj.py -- "$out/$name.obj" "$out/$name" >"$out/$name.log" 2>&1 ||
    { echo "Blender failed on $name: see $out/$name.log"; exit 1; }
  echo "$out/$name-front.png $out/$name-back.png"
done
