#pragma once
// The centre line with the wall's two half thicknesses and the mitres at its ends and
// inner points: for any parameter along it, the matching points on both faces.

#include "building/elements/PCircleArc.h"

class ThickCircleArc : public CircleArc {
 public:
  struct SegmentData {
    float fLength = 0;
    // Along-distances from the segment start below (above) which the face offset fans
    // around the start (end) mitre point.
    float fStartLimit = 0;
    float fEndLimit = 0;
    TVector2 fStartMitrePoint;
    TVector2 fEndMitrePoint;
  };

  // What a parameter along the centre line maps to.
  struct PosAround {
    float fLeftU = 0;
    float fRightU = 0;
    TVector2 fCenter;
    TVector2 fLeft;
    TVector2 fRight;
    TVector2 fNormal;
    TVector2 fDirection;
  };

  ThickCircleArc() = default;

  void Invalidate() override;
  void Validate() override;

  void ComputeLimits(float& startLimit, TVector2& startPoint, float& endLimit, TVector2& endPoint);
  void ComputeSegmentData(int32 index, int32 segmentCount);
  // The point at along-distance `s` from the start of segment `index`, that segment's
  // side normal and the direction in which the faces are offset there.
  void GetDataOnArc(float s, int32 index, TVector2& position, TVector2& normal, TVector2& direction);
  // The same for the parameter `t` of the whole line; answers the along-distance.
  float GetDataOnArc(float t, TVector2& position, TVector2& normal, TVector2& direction);
  // `segment` -1 finds the segment from `t`.
  PosAround GetPosAroundArc(float t, int32 segment, bool clamp);

  float fLeftHalfThickness = 0;
  float fRightHalfThickness = 0;
  bool fThickValid = false;
  bool fStartJoint = false;
  bool fEndJoint = false;
  TMCClassArray<SegmentData> fSegments;
  TVector2 fStartLeftCorner;
  TVector2 fEndLeftCorner;
  TVector2 fStartRightCorner;
  TVector2 fEndRightCorner;
  float fTMin = 0;
  float fTMax = 1;

 private:
  float TotalSegmentLength() const;
};
