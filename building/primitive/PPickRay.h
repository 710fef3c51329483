#pragma once
// The pick ray of a click in a host pane, as the modeler makes it for picking.

#include "host/FatRay.h"
#include "host/TMCRect.h"

struct I3DEditorHostPanePart;

// Half the sides of the two pixel boxes around a click: outside the 4-pixel box nothing
// is picked, inside the 2-pixel box a point lies on the ray.
inline constexpr int32 kOuterPickBoxHalf = 2;
inline constexpr int32 kInnerPickBoxHalf = 1;

// The pane's ray through `point` with a unit direction, the frustum planes of the 4-pixel
// box around it as the outer planes and those of the 2-pixel box as the inner planes; in
// a perspective pane each set also holds the plane through the origin facing along the
// ray. False, with the ray left alone, when the pane gives no ray there.
bool MakePickRay(I3DEditorHostPanePart* pane, const TMCPoint& point, FatRay& ray);
