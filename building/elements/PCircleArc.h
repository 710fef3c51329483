#pragma once
// A wall's centre line before it gets a thickness: a straight chord or a circular arc
// from a start to an end point, sampled into a polyline of a chosen number of points.

#include "host/MCTypes.h"
#include "host/TMCArray.h"
#include "host/TVector.h"

// Fewer than two points leave the queries without a segment, and a point count read
// from a document or derived from a huge bulge must not allocate without bound.
constexpr int32 kMinArcPointCount = 2;
constexpr int32 kMaxArcPointCount = 256;

int32 ClampArcPointCount(int32 count);

class CircleArc {
 public:
  CircleArc() = default;
  virtual ~CircleArc() = default;

  virtual void Invalidate() { fValid = false; }
  // Recomputes the polyline, centre, radius and length when they are stale; a point
  // count outside the bounds above is clamped first.
  virtual void Validate();

  TVector2 fStart;
  TVector2 fEnd;
  int32 fPointCount = 0;
  // Signed sagitta, positive towards the right of start -> end.
  float fOffset = 0;
  bool fValid = false;
  TMCClassArray<TVector2> fPoints;
  TVector2 fCenter;
  // Negative for a negative offset; -1 for a straight line.
  float fRadius = -1;
  float fLength = 0;

 private:
  // False, nothing sampled, when the bulge admits no circle in float arithmetic.
  bool SampleArc(float chord);
  void SampleStraight(float chord);
};

// Unit vector in the direction of `v`; a zero vector stays zero.
TVector2 UnitOrZero(const TVector2& v);
