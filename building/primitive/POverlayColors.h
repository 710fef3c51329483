#pragma once
// The overlay colours of the modeler's plan and 3D views, by an element's flags.

#include "building/primitive/PBuildingPrimData.h"

// Plan points: a point's 0x80000 marks its valid column, not a point being drawn, so it
// picks no colour.
EDisplayColor PlanPointOverlayColor(uint32 flags);
// Walls: selected, extended, snapped (0x10), being drawn (0x80000), else normal.
EDisplayColor WallOverlayColor(uint32 flags);
// Inserted-object boxes and hole points: the level below's colour first, then selected,
// extended, else the object colour.
EDisplayColor ObjectOverlayColor(uint32 flags, uint8 belowLevel);
// Roof zone points and profile points: selected, extended, else `otherwise`.
EDisplayColor SelectionOverlayColor(uint32 flags, EDisplayColor otherwise);

// Each byte halved, truncated.
TMCColorRGBA8 HalfColor(const TMCColorRGBA8& color);
// Each byte the sum of the two halves, each truncated.
TMCColorRGBA8 MeanColor(const TMCColorRGBA8& a, const TMCColorRGBA8& b);
