#pragma once
// LPoint: a point of the engine on the integer grid, with an elevation carried along.

#include "building/kernels/KBoolTypes.h"

namespace kbool {

class LPoint {
 public:
  LPoint() noexcept : fX(0), fY(0), fElevation(0) {}
  LPoint(B_INT x, B_INT y, double elevation) noexcept : fX(x), fY(y), fElevation(elevation) {}
  // Copies another point; a null pointer raises "Cannot copy a NULL Point Object." with
  // header "Fatal Creation Error".
  explicit LPoint(const LPoint* other);

  B_INT GetX() const { return fX; }
  B_INT GetY() const { return fY; }
  double GetElevation() const { return fElevation; }
  void SetX(B_INT x) { fX = x; }
  void SetY(B_INT y) { fY = y; }
  void SetElevation(double elevation) { fElevation = elevation; }

  // Inclusive square test: |dx| <= marge and |dy| <= marge.
  bool Equal(const LPoint& other, B_INT marge) const {
    return babs(fX - other.fX) <= marge && babs(fY - other.fY) <= marge;
  }
  bool Equal(B_INT x, B_INT y, B_INT marge) const { return babs(fX - x) <= marge && babs(fY - y) <= marge; }

 protected:
  B_INT fX;
  B_INT fY;
  double fElevation;
};

}  // namespace kbool
