#pragma once
// Colours of the facets that elements hand to the modeler's displays.

#include "host/TMCColor.h"
#include "host/TVector.h"

// `color` shaded by a facet's normal for the flat plan display: every byte, alpha
// included, scaled by min(1, 0.8 + 0.05 nx + 0.05 ny + 0.2 nz) and truncated.
TMCColorRGBA8 ShadeFacetColor(const TMCColorRGBA8& color, const TVector3& normal);
// The mesh's colour for a record colour: each byte as a fraction of 255.
TMCColorRGBA ToMeshColor(const TMCColorRGBA8& color);
