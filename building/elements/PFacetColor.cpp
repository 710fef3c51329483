#include "building/elements/PFacetColor.h"

#include <algorithm>

TMCColorRGBA8 ShadeFacetColor(const TMCColorRGBA8& color, const TVector3& normal) {
  const float s = std::min(1.0f, ((0.8f + 0.05f * normal.x) + 0.05f * normal.y) + 0.2f * normal.z);
  return {static_cast<uint8>(color.red * s), static_cast<uint8>(color.green * s), static_cast<uint8>(color.blue * s),
          static_cast<uint8>(color.alpha * s)};
}

TMCColorRGBA ToMeshColor(const TMCColorRGBA8& color) {
  return {color.red / 255.0f, color.green / 255.0f, color.blue / 255.0f, color.alpha / 255.0f};
}
