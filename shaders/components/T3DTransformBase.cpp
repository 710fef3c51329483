/*
 * Turns the 3D placement block into a translation and a combined rotation and scale matrix, and
 * compares two blocks. Degrees become sines and cosines first, the pure rotation is written next,
 * and the scales are multiplied in last.
 */
#include "shaders/components/T3DTransformBase.h"

#include <cmath>

namespace {

void SineCosine(float degrees, float& s, float& c) {
  const double radians = static_cast<double>(degrees * 0.017453292f);
  s = static_cast<float>(std::sin(radians));
  c = static_cast<float>(std::cos(radians));
}

// a b c + sign d e, formed in double precision and rounded once.
float Entry(double a, double b, double c, double sign, double d, double e) {
  return static_cast<float>(a * b * c + sign * d * e);
}

}  // namespace

void T3DTransformBase::Get3DTransform(TTransform3D& out) const {
  out.fTranslation = TVector3(fXOffset, fYOffset, fZOffset);
  float sx, cx, sy, cy, sz, cz;
  SineCosine(fXRotation, sx, cx);
  SineCosine(fYRotation, sy, cy);
  SineCosine(fZRotation, sz, cz);
  float (&m)[3][3] = out.fRotationAndScale.m;
  // m refers into out, so the entries are written in place; with all angles 0 they form the
  // identity.
  m[0][0] = cz * cy;
  m[1][0] = sz * cy;
  m[2][0] = -sy;
  m[0][1] = Entry(cz, sy, sx, -1, sz, cx);
  m[1][1] = Entry(sz, sy, sx, 1, cz, cx);
  m[2][1] = cy * sx;
  m[0][2] = Entry(cz, sy, cx, 1, sz, sx);
  m[1][2] = Entry(sz, sy, cx, -1, cz, sx);
  m[2][2] = cy * cx;
  // Scales enter inverted, so 200 percent gives a factor of 0.5; a scale must not be 0.
  const float axisScales[3] = {100 / fXScale, 100 / fYScale, 100 / fZScale};
  const float overall = 100 / fScale;
  // The axis factor goes with the row, so it multiplies the rotation from the left.
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) m[row][column] = m[row][column] * axisScales[row] * overall;
}

bool T3DTransformBase::IsEqualTo(const T3DTransformBase* other) const {
  return fScale == other->fScale && fXScale == other->fXScale && fYScale == other->fYScale &&
         fZScale == other->fZScale && fXOffset == other->fXOffset && fYOffset == other->fYOffset &&
         fZOffset == other->fZOffset && fXRotation == other->fXRotation && fYRotation == other->fYRotation &&
         fZRotation == other->fZRotation;
}
