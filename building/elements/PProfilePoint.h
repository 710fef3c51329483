#pragma once
// A point of one of a roof's four edge profiles: an offset across the roof's edges
// (positive towards the roof's inside) and up, the same along every edge. It keeps its
// roof alive; the roof's profile keeps it.

#include "building/primitive/PCommonPoint.h"

class Roof;

// The two bits that name a profile point's list.
inline constexpr uint32 kRidgeProfileFlag = 0x10000;
inline constexpr uint32 kOutsideProfileFlag = 0x20000;

class ProfilePoint : public CommonPoint {
 public:
  // Releases what `*out` held and hands over a new point of `roof` of the list kind given,
  // placed in no list; throws 0x80010002 when it cannot be made.
  static void CreateProfilePoint(ProfilePoint** out, BuildingPrimData* data, const TVector2& position, Roof* roof,
                                 bool ridge, bool outside);

  // Takes the point out of its roof's profile and lets go of the roof.
  void DeleteProfilePoint();
  // A copy for `roof` (with its record), with this point's flags (less the extended
  // selection) and name.
  void Clone(ProfilePoint** out, Roof* roof);

  bool IsRidge() const { return HasFlag(kRidgeProfileFlag); }
  bool IsOutside() const { return HasFlag(kOutsideProfileFlag); }
  Roof* GetRoof() const { return fRoof; }

  void SetSelection(uint8 select) override;
  // An outside point only makes its roof's mesh stale; an inside one the whole level,
  // whose walls and rooms the underside cuts.
  void InvalidateTessellation(uint8 propagate) override;

 private:
  ProfilePoint(BuildingPrimData* data, const TVector2& position, Roof* roof);

  TMCCountedPtr<Roof> fRoof;
};
