#pragma once
// The four cross-section profiles of a roof, each a list of profile points in the order
// the mesh sweeps them from the eave edge or the spine edge.

#include "building/elements/PProfilePoint.h"
#include "host/TMCArray.h"
#include "host/TMCObject.h"

struct IShTokenStream;

// The lists, in their stored order.
enum EProfileList : int32 {
  kEaveOutsideProfile = 0,   // "BoOu"
  kRidgeOutsideProfile = 1,  // "ToOu"
  kEaveInsideProfile = 2,    // "BoIn"
  kRidgeInsideProfile = 3,   // "ToIn"
  kProfileListCount = 4,
};

class RoofProfile : public TMCCountedObject {
 public:
  // Releases what `*out` held and hands over an empty profile; throws 0x80010002 when it
  // cannot be made.
  static void CreateProfile(RoofProfile** out);

  // Replaces the four lists by unselected copies of `from`'s points, made for `roof`.
  void Copy(const RoofProfile& from, Roof* roof);
  // Empties the four lists.
  void Clear();

  TMCCountedPtrArray<ProfilePoint>& GetList(EProfileList list) { return fLists[list]; }
  const TMCCountedPtrArray<ProfilePoint>& GetList(EProfileList list) const { return fLists[list]; }
  bool IsEmpty() const;

  MCResult Write(IShTokenStream* stream) const;
  // Called right after the "Prof" keyword: 1 when no block follows, else the stream's code.
  MCResult Read(IShTokenStream* stream, BuildingPrimData* data, Roof* roof);

  static uint32 GetKeyword(EProfileList list);
  static bool IsRidgeList(EProfileList list) { return list == kRidgeOutsideProfile || list == kRidgeInsideProfile; }
  static bool IsOutsideList(EProfileList list) { return list == kEaveOutsideProfile || list == kRidgeOutsideProfile; }

 private:
  RoofProfile() = default;

  MCResult ReadArray(IShTokenStream* stream, EProfileList list, BuildingPrimData* data, Roof* roof);

  TMCCountedPtrArray<ProfilePoint> fLists[kProfileListCount];
};
