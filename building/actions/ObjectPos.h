#pragma once
// Where one inserted object was: the wall or room that carried it, by level and element
// index, and either its centre or a copy of its whole outline. The record also holds the
// object itself, so that it restores that very object whatever became of the lists
// around it; the indices only name the host to put it back on. Where the object lives
// now is kept by place too (level, host, index in the host's list): once a whole-building
// undo has read the building anew, the held object is no longer the building's, and its
// place names the one that stands for it.

#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWallSubObject.h"
#include "building/primitive/POutlinePoint.h"
#include "host/TMCCountedPtr.h"

template <class Object>
struct ObjectPos {
  // A centre record: one outline point at `centre`, with no record and no owner.
  ObjectPos(int32 level, int32 element, Object* object, const TVector2& centre)
      : fElementIndex(element), fLevelIndex(level), fOutline(false), fObject(object) {
    TMCCountedPtr<OutlinePoint> point;
    OutlinePoint::CreatePoint(&point, nullptr, centre, nullptr);
    fPoints.AddElem(point);
  }
  // An outline record: copies of the points.
  ObjectPos(int32 level, int32 element, Object* object, const TMCCountedPtrArray<OutlinePoint>& outline)
      : fElementIndex(element), fLevelIndex(level), fOutline(true), fObject(object) {
    CopyPointArray(outline, fPoints);
  }

  bool IsOutline() const { return fOutline; }

  // Where the object lives now; -1 when it has no host.
  struct Place {
    int32 fLevel = -1;
    int32 fHost = -1;
    int32 fIndex = -1;
  };

  int32 fElementIndex;
  int32 fLevelIndex;
  TMCCountedPtrArray<OutlinePoint> fPoints;
  bool fOutline;
  TMCCountedPtr<Object> fObject;
  Place fLive;
};

using WallObjPos = ObjectPos<WallSubObject>;
using RoomObjPos = ObjectPos<RoomSubObject>;
