/*
 * A roof's four profile lists are created empty, deep-copied, emptied and named by keyword here. A
 * copy makes new points, and the list a point sits in, not the source point, decides whether it is
 * a ridge or an outside point.
 */
#include "building/elements/PRoofProfile.h"

#include "building/elements/PRoof.h"

void RoofProfile::CreateProfile(RoofProfile** out) {
  TMCCountedCreateHelper<RoofProfile> helper(out);
  helper = new RoofProfile();
}

void RoofProfile::Copy(const RoofProfile& from, Roof* roof) {
  // Copying onto itself would clear the source before it is read.
  if (&from == this) return;
  Clear();
  for (int32 i = 0; i < kProfileListCount; ++i) {
    const EProfileList list = static_cast<EProfileList>(i);
    const TMCCountedPtrArray<ProfilePoint>& source = from.fLists[i];
    TMCCountedPtrArray<ProfilePoint>& target = fLists[i];
    // Grown point by point: a copy that fails half way leaves no empty slot behind.
    for (const ProfilePoint* from : source) {
      TMCCountedPtr<ProfilePoint> point;
      // With a roof the new point takes that roof's data; without one it falls back to the data of
      // the point it copies.
      ProfilePoint::CreateProfilePoint(&point, roof ? roof->GetData() : from->GetData(), from->GetPosition(), roof,
                                       IsRidgeList(list), IsOutsideList(list));
      target.AddElem(point);
    }
  }
}

void RoofProfile::Clear() {
  for (TMCCountedPtrArray<ProfilePoint>& list : fLists) list.ArrayFree();
}

bool RoofProfile::IsEmpty() const {
  for (const TMCCountedPtrArray<ProfilePoint>& list : fLists)
    if (!list.IsEmpty()) return false;
  return true;
}

uint32 RoofProfile::GetKeyword(EProfileList list) {
  switch (list) {
    case kEaveOutsideProfile:
      return MakeFourCC("BoOu");
    case kRidgeOutsideProfile:
      return MakeFourCC("ToOu");
    case kEaveInsideProfile:
      return MakeFourCC("BoIn");
    // kRidgeInsideProfile lands here, as does a value outside the four lists.
    default:
      return MakeFourCC("ToIn");
  }
}
