#pragma once
// A building with one straight wall along +x, into which tests insert doors and windows,
// and helpers that read the wall's faces back in its face plane.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "building/PlanFixture.h"
#include "building/elements/PWallSubObject.h"

class WallObjectFixture : public PlanFixture {
 protected:
  // A wall from (0, 0) to (length, 0) of the default thickness 0.2 and height 3.
  Wall* StraightWall(float length) {
    fWall = Join(Point(0, 0), Point(length, 0));
    return fWall;
  }
  // A new object of `type` in the wall with its centre moved to `center` (in the face
  // plane), unchecked.
  WallSubObject* Insert(EObjectType type, const TVector2& center, Wall* wall = nullptr) {
    SubObject* made = fBuilding->MakeWallSubObject(wall ? wall : fWall, type);
    made->SetPolylineCenter(center, false);
    return static_cast<WallSubObject*>(made);
  }
  // A rectangular object of the given corners in the face plane.
  WallSubObject* Rectangle(const TVector2& low, const TVector2& high, Wall* wall = nullptr) {
    WallSubObject* object = Insert(kFirstWindowType, TVector2(), wall);
    SetOutline(object, {low, TVector2(high.x, low.y), high, TVector2(low.x, high.y)});
    return object;
  }
  void SetOutline(SubObject* object, const std::vector<TVector2>& positions) {
    TMCCountedPtrArray<OutlinePoint> outline;
    for (const TVector2& p : positions) Data().AddPoint(outline, p);
    object->SetOutline(outline);
  }
  // The building's whole stored record.
  std::string WriteRecordText() {
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::Create();
    EXPECT_EQ(fBuilding->WriteContent(stream), MC_S_OK);
    stream->GetIOStream()->EndLine();
    return std::string(stream->GetText());
  }
  static std::vector<TVector2> Positions(const SubObject* object) {
    std::vector<TVector2> positions;
    for (const OutlinePoint* point : object->GetOutline()) positions.push_back(point->GetPosition());
    return positions;
  }

  Wall* fWall = nullptr;
};

// Twice the signed area of an outline in its own plane.
inline double DoubleArea(const std::vector<TVector2>& outline) {
  double area = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const TVector2& p = outline[i];
    const TVector2& q = outline[(i + 1) % outline.size()];
    area += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return area;
}
