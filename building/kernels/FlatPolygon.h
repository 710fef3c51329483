#pragma once
// FlatPolygon: a closed planar outline. The closing edge from the last corner
// back to the first is implied. `hole` puts the outline in the subtracted group (B) of
// BooleanPolygon; otherwise it is one of the outlines that stay (group A).

#include "host/TMCArray.h"
#include "host/TVector.h"

struct FlatPolygon {
  TMCClassArray<TVector2Template<float>> points;
  bool hole = false;

  FlatPolygon() = default;
  FlatPolygon(const FlatPolygon&) = default;
  FlatPolygon& operator=(const FlatPolygon&) = default;
  FlatPolygon(FlatPolygon&&) noexcept = default;
  FlatPolygon& operator=(FlatPolygon&&) noexcept = default;
};
