#pragma once
// The placement block of a UV pattern's record: scales in percent, offsets in hundredths
// of a UV unit, rotation in degrees. The host edits it in place.

#include "host/TTransform.h"

struct T2DTransformBase {
  float fScale = 100;
  float fUScale = 100;
  float fVScale = 100;
  float fUOffset = 0;
  float fVOffset = 0;
  float fRotation = 0;

  void Init() { *this = T2DTransformBase(); }
  // The UV transform the engines invert: rotation rows, offsets / 100 and the scales
  // scale x axis scale / 10^6 (0.01 at the defaults: one UV unit is 100 pattern units).
  void Get2DTransform(TTransform2D& out) const;
  // All six floats equal, in field order; a NaN never compares equal.
  bool IsEqualTo(const T2DTransformBase* other) const;
};
static_assert(sizeof(T2DTransformBase) == 24);
