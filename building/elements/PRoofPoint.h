#pragma once
// A plan point of a roof's zone: an eave point at the roof's base height or a spine point
// at its top height. It keeps its roof alive; the roof's zone keeps it.

#include "building/elements/PGeometry.h"
#include "building/primitive/PCommonPoint.h"

class Roof;

// Set on a spine point, clear on an eave point.
inline constexpr uint32 kSpinePointFlag = 0x10000;

class RoofPoint : public CommonPoint {
 public:
  // Releases what `*out` held and hands over a new point of `roof`, placed in no section;
  // throws 0x80010002 when it cannot be made.
  static void CreateRoofPoint(RoofPoint** out, BuildingPrimData* data, const TVector2& position, Roof* roof,
                              bool spine);

  // Takes the point's section out of the zone; a zone left with two sections or fewer
  // deletes its roof.
  void DeleteRoofPoint();

  bool IsSpine() const { return HasFlag(kSpinePointFlag); }
  Roof* GetRoof() const { return fRoof; }
  // The point at the roof's absolute base or top height.
  TVector3 Get3DPos() const;

  void SetSelection(uint8 select) override;
  // Selects the point when it lies inside every plane; outside, the point and its roof
  // take back the selection saved before the marquee. False for a hidden point.
  bool SetMarquee(const TMCArray<Plane>& planes, int32 mode);

  // The same-kind points of the neighbouring sections, once for the first section that
  // holds this point.
  void GetSurroundingPoints(TMCCountedPtrArray<CommonPoint>& points) override;
  // Their positions, for every section that holds this point, leaving out positions equal
  // to this point's own.
  void GetSurroundingPoints(TMCClassArray<TVector2>& positions) override;
  // The roof's mesh is stale.
  void InvalidateTessellation(uint8 propagate) override;

 private:
  RoofPoint(BuildingPrimData* data, const TVector2& position, Roof* roof);

  // The index of the first section holding this point in the slot of its kind, or -1.
  int32 FindSection() const;

  TMCCountedPtr<Roof> fRoof;
};
