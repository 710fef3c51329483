# Renders an OBJ the way a user sees it after importing it into Blender: Blender's own
# OBJ importer (Y up), the materials of the .mtl beside it, two viewpoints.
# Run through scripts/render.sh:  blender -b --factory-startup -P scripts/render_obj.py -- OBJ PREFIX [WIDTH]
import math
import sys

import bpy
import mathutils

arguments = sys.argv[sys.argv.index("--") + 1:]
obj_path, prefix = arguments[:2]
width = int(arguments[2]) if len(arguments) > 2 else 960

bpy.ops.wm.read_factory_settings(use_empty=True)
bpy.ops.wm.obj_import(filepath=obj_path)
scene = bpy.context.scene
meshes = [o for o in scene.objects if o.type == "MESH"]
if not meshes:
    sys.exit("no mesh in " + obj_path)

low = mathutils.Vector((math.inf,) * 3)
high = mathutils.Vector((-math.inf,) * 3)
for o in meshes:
    for corner in o.bound_box:
        p = o.matrix_world @ mathutils.Vector(corner)
        low = mathutils.Vector(map(min, low, p))
        high = mathutils.Vector(map(max, high, p))
centre = (low + high) / 2
radius = max((high - low).length / 2, 1.0)

scene.render.engine = "BLENDER_WORKBENCH"
scene.display.shading.light = "STUDIO"
scene.display.shading.color_type = "MATERIAL"
scene.display.shading.show_cavity = True
scene.display.shading.show_object_outline = False
scene.render.resolution_x = width
scene.render.resolution_y = width * 2 // 3
scene.render.image_settings.color_mode = "RGB"
scene.render.image_settings.compression = 100
scene.render.film_transparent = False
scene.world = bpy.data.worlds.new("sky")
scene.world.color = (0.78, 0.84, 0.9)

camera = bpy.data.objects.new("camera", bpy.data.cameras.new("camera"))
camera.data.lens = 40
scene.collection.objects.link(camera)
scene.camera = camera

# (azimuth, elevation) in degrees: front left from above, and back right.
for name, (azimuth, elevation) in {"front": (-120, 28), "back": (60, 35)}.items():
    a, e = math.radians(azimuth), math.radians(elevation)
    direction = mathutils.Vector((math.cos(e) * math.cos(a), math.cos(e) * math.sin(a), math.sin(e)))
    camera.location = centre + direction * radius * 3.0
    camera.rotation_euler = (centre - camera.location).to_track_quat("-Z", "Y").to_euler()
    scene.render.filepath = f"{prefix}-{name}.png"
    bpy.ops.render.render(write_still=True)
