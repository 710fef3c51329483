#pragma once
// Base of every point-like element: a 2D position and the building's parameter record.

#include "building/primitive/PCommonBase.h"
#include "host/TMCArray.h"
#include "host/TMCCountedPtr.h"
#include "host/TVector.h"

class CommonPoint : public CommonBase {
 public:
  const TVector2& GetPosition() const { return fPosition; }
  void SetPosition(const TVector2& position) { fPosition = position; }
  BuildingPrimData* GetData() const { return fData; }
  // A copy that moves to another building, or to none, takes that building's record.
  void SetData(BuildingPrimData* data) { fData = data; }

  // Takes the flags, the name, the position and the record of `source`.
  void Copy(CommonPoint* source);

  // The neighbours that a point kind moves with it; none for a plain point.
  virtual void GetSurroundingPoints(TMCClassArray<TVector2>& positions);
  virtual void GetSurroundingPoints(TMCCountedPtrArray<CommonPoint>& points);
  // Marks the geometry built on the point stale; nothing is built on a plain point.
  virtual void InvalidateTessellation(uint8 propagate);

 protected:
  CommonPoint(const TVector2& position, BuildingPrimData* data) : fPosition(position), fData(data) {}

 private:
  TVector2 fPosition;
  BuildingPrimData* fData;  // not owned: the building's record outlives its elements
};
