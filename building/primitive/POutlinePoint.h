#pragma once
// A point of the hole outline of an inserted object, or of a default outline.

#include "building/primitive/PCommonPoint.h"

class SubObject;

class OutlinePoint : public CommonPoint {
 public:
  // Releases what `*out` held and hands over a new point named for `data`; throws
  // 0x80010002 when it cannot be made.
  static void CreatePoint(OutlinePoint** out, BuildingPrimData* data, const TVector2& position, SubObject* owner);

  // Stores the record and, for a record, gives the point the default outline-point name.
  void Init(BuildingPrimData* data);

  SubObject* GetOwner() const { return fOwner; }
  void SetOwner(SubObject* owner) { fOwner = owner; }

 private:
  OutlinePoint(const TVector2& position, SubObject* owner) : CommonPoint(position, nullptr), fOwner(owner) {}

  SubObject* fOwner;  // not owned: the object owns its outline
};

// Empties `target`, then appends a copy of each source point (its record, position,
// owner, flags and name).
void CopyPointArray(const TMCCountedPtrArray<OutlinePoint>& source, TMCCountedPtrArray<OutlinePoint>& target);
