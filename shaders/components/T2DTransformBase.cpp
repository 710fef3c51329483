/*
 * Turns the placement block's percentages, hundredths and degrees into a 2D transform, and
 * compares two such blocks.
 */
#include "shaders/components/T2DTransformBase.h"

#include <cmath>

void T2DTransformBase::Get2DTransform(TTransform2D& out) const {
  const float radians = fRotation * 0.017453292f;
  const float c = static_cast<float>(std::cos(static_cast<double>(radians)));
  const float s = static_cast<float>(std::sin(static_cast<double>(radians)));
  out.m00 = c;
  out.m01 = -s;
  out.m10 = s;
  out.m11 = c;
  out.tu = fUOffset / 100;
  out.tv = fVOffset / 100;
  // Both scales are percentages, hence the product: scale 50 and U scale 200 give 50 x 200 / 1e6 =
  // 0.01, the same as 100 and 100.
  out.su = fScale * fUScale / 1e6f;
  out.sv = fScale * fVScale / 1e6f;
}

bool T2DTransformBase::IsEqualTo(const T2DTransformBase* other) const {
  return fScale == other->fScale && fUScale == other->fUScale && fVScale == other->fVScale &&
         fUOffset == other->fUOffset && fVOffset == other->fVOffset && fRotation == other->fRotation;
}
