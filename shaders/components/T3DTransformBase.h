#pragma once
// The placement block of a 3D pattern's record: scales in percent, offsets, rotations
// about the three axes in degrees and the space the pattern starts from.

#include "host/MCTypes.h"
#include "host/TTransform.h"

struct T3DTransformBase {
  float fScale = 100;
  float fXScale = 100;
  float fYScale = 100;
  float fZScale = 100;
  float fXOffset = 0;
  float fYOffset = 0;
  float fZOffset = 0;
  float fXRotation = 0;
  float fYRotation = 0;
  float fZRotation = 0;
  uint32 fSpace = MakeFourCC("Loca");  // "Glob": the global point; anything else: the local point

  void Init() { *this = T3DTransformBase(); }
  // Translation = the offsets; matrix = (100 / scale) x diag(100 / axis scales) x
  // Rz Ry Rx.
  void Get3DTransform(TTransform3D& out) const;
  // The ten floats equal; the space takes no part.
  bool IsEqualTo(const T3DTransformBase* other) const;
};
static_assert(sizeof(T3DTransformBase) == 44);
