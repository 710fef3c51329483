// Doors and windows of every kind in a wall: their holes in the faces, their reveals,
// their names, boxes and frames, and how they are fitted when they do not fit.

#include <cmath>

#include "building/WallObjectFixture.h"

namespace {

class WallObjectTest : public WallObjectFixture {};

double DistanceToOutline(const TVector2& p, const std::vector<TVector2>& outline) {
  double best = 1e30;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const TVector2 a = outline[i];
    const TVector2 b = outline[(i + 1) % outline.size()];
    const TVector2 ab = b - a;
    const float squared = ab.GetSquaredLength();
    const float t = squared > 0 ? std::clamp(DotProduct(p - a, ab) / squared, 0.0f, 1.0f) : 0.0f;
    best = std::min(best, static_cast<double>((a + ab * t - p).GetLength()));
  }
  return best;
}

bool InsideOutline(const TVector2& p, const std::vector<TVector2>& outline) {
  bool inside = false;
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const TVector2 a = outline[i];
    const TVector2 b = outline[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// What the mesh of a wall along +x from the origin shows in its face plane (u = x).
struct FacePlaneView {
  double fLeftArea = 0;
  double fRightArea = 0;
  bool fFaceOverHole = false;
  double fRevealLength = 0;
  bool fRevealFacesOut = false;
};

FacePlaneView ViewFaces(Wall* wall, const std::vector<TVector2>& hole) {
  FacePlaneView view;
  TMCCountedPtr<FacetMesh> mesh;
  wall->GetWallFacetMesh(&mesh, 0, 0);
  TVector2 centroid;
  for (const TVector2& p : hole) centroid += p / static_cast<float>(hole.size());
  for (uint32 f = 0; f < mesh->GetFacetCount(); ++f) {
    const TIndex3 facet = mesh->fFacets[f];
    const TVector3 a = mesh->fVertices[facet.a];
    const TVector3 b = mesh->fVertices[facet.b];
    const TVector3 c = mesh->fVertices[facet.c];
    const TVector3 normal = mesh->fNormals[facet.a];
    const TVector2 ua(a.x, a.z);
    const TVector2 ub(b.x, b.z);
    const TVector2 uc(c.x, c.z);
    if (mesh->fDomains[f] == wall->GetBorderDomain() && std::fabs(normal.y) < 0.5f) {
      // An edge face: it spans one outline edge from face to face.
      TVector2 ends[2];
      int32 distinct = 0;
      for (const TVector2& p : {ua, ub, uc}) {
        if (distinct > 0 && (p - ends[0]).GetLength() < 1e-4f) continue;
        if (distinct > 1 && (p - ends[1]).GetLength() < 1e-4f) continue;
        if (distinct < 2) ends[distinct] = p;
        ++distinct;
      }
      if (distinct != 2 || DistanceToOutline(ends[0], hole) > 2e-3 || DistanceToOutline(ends[1], hole) > 2e-3) continue;
      view.fRevealLength += (ends[1] - ends[0]).GetLength() / 2;
      const TVector2 middle = (ends[0] + ends[1]) * 0.5f;
      if (DotProduct(TVector2(normal.x, normal.z), centroid - middle) < 0) view.fRevealFacesOut = true;
      continue;
    }
    const double area = std::fabs(CrossProduct(ub - ua, uc - ua)) / 2;
    if (normal.y > 0.5f) view.fLeftArea += area;
    if (normal.y < -0.5f) view.fRightArea += area;
    if (area > 1e-6 && InsideOutline((ua + ub + uc) / 3.0f, hole)) view.fFaceOverHole = true;
  }
  return view;
}

double Perimeter(const std::vector<TVector2>& outline) {
  double length = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) length += (outline[(i + 1) % outline.size()] - outline[i]).GetLength();
  return length;
}

TEST_F(WallObjectTest, EveryKindOfDoorAndWindowCutsItsDefaultOutlineOutOfBothFacesWithRevealsAllRound) {
  struct Case {
    EObjectType type;
    uint32 points;
  };
  const Case cases[] = {
      {EObjectType(0), 4},  {EObjectType(1), 4},  {EObjectType(2), 4},  {EObjectType(3), 5},  {EObjectType(4), 32},
      {EObjectType(5), 19}, {EObjectType(6), 11}, {EObjectType(7), 11}, {EObjectType(8), 4},  {EObjectType(9), 4},
      {EObjectType(10), 5}, {EObjectType(11), 19}, {EObjectType(12), 10}, {EObjectType(13), 10},
  };
  StraightWall(6);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    TMCCountedPtrArray<OutlinePoint> expected = Data().GetDefaultPolyline(c.type);
    WallSubObject* object = static_cast<WallSubObject*>(fBuilding->MakeWallSubObject(fWall, c.type));
    ASSERT_EQ(object->GetOutline().GetElemCount(), c.points);
    for (uint32 i = 0; i < c.points; ++i) EXPECT_EQ(object->GetOutline()[i]->GetPosition(), expected[i]->GetPosition());
    object->OffsetPolyline(TVector2(3, 0), false);
    const std::vector<TVector2> hole = Positions(object);

    const FacePlaneView view = ViewFaces(fWall, hole);
    const double faceArea = 6.0 * 3.0 - std::fabs(DoubleArea(hole)) / 2;
    EXPECT_NEAR(view.fLeftArea, faceArea, 0.02);
    EXPECT_NEAR(view.fRightArea, faceArea, 0.02);
    EXPECT_FALSE(view.fFaceOverHole);
    // Kind 11 stands on the wall's foot: its bottom edge is no reveal but an opening.
    const double open = c.type == 11 ? (hole[17] - hole[18]).GetLength() : 0.0;
    EXPECT_NEAR(view.fRevealLength, Perimeter(hole) - open, 0.02);
    EXPECT_FALSE(view.fRevealFacesOut);
    fWall->RemoveObjectReference(object);
  }
}

TEST_F(WallObjectTest, NewObjectsAreNamedByTheirKind) {
  struct Case {
    int32 type;
    const char* name;
  };
  const Case cases[] = {{0, "Opening"}, {1, "Window"},      {2, "Round Window"}, {3, "Opening"},
                        {8, "Door"},    {9, "Double Door"}, {10, "Door"},        {13, "Door"},
                        {14, "Opening"}};
  StraightWall(6);
  for (const Case& c : cases) {
    SubObject* object = fBuilding->MakeWallSubObject(fWall, static_cast<EObjectType>(c.type));
    EXPECT_EQ(object->GetName(), c.name) << c.type;
  }
  const uint32 count = fWall->GetObjects().GetElemCount();
  EXPECT_EQ(fBuilding->MakeWallSubObject(fWall, static_cast<EObjectType>(18)), nullptr);
  EXPECT_EQ(fBuilding->MakeWallSubObject(fWall, static_cast<EObjectType>(-1)), nullptr);
  EXPECT_EQ(fWall->GetObjects().GetElemCount(), count);
}

TEST_F(WallObjectTest, TheHoleBoxSpansTheWallFromItsLeftFaceAndSetCenterIgnoresTheDistanceAcross) {
  StraightWall(6);
  WallSubObject* window = Insert(kFirstWindowType, TVector2(2, 1.4f));
  TMCClassArray<TVector3> corners;
  window->GetBox(corners);
  // The wall runs along +x: its right face lies at -y, its left face at +y.
  EXPECT_NEAR((window->GetBoxCorner() - TVector3(1.2f, 0.1f, 0.8f)).GetLength(), 0, 1e-5);
  EXPECT_NEAR((window->GetBoxEdge(0) - TVector3(0, -0.2f, 0)).GetLength(), 0, 1e-6);
  EXPECT_NEAR((window->GetBoxEdge(1) - TVector3(1.6f, 0, 0)).GetLength(), 0, 1e-6);
  EXPECT_NEAR((window->GetBoxEdge(2) - TVector3(0, 0, 1.2f)).GetLength(), 0, 1e-6);
  EXPECT_EQ(corners[3], window->GetBoxCorner());
  EXPECT_EQ(corners[6], window->GetBoxCorner() + window->GetBoxEdge(1) + window->GetBoxEdge(2));
  TVector3 center;
  window->GetCenter(center);
  EXPECT_NEAR((center - TVector3(2, 0, 1.4f)).GetLength(), 0, 1e-5);

  EXPECT_TRUE(window->SetCenter(TVector3(4, 0.1f, 2), false));
  EXPECT_NEAR((window->GetCenter2D() - TVector2(4, 2)).GetLength(), 0, 1e-5);
}

TEST_F(WallObjectTest, AnObjectTooWideForItsWallShrinksUntilItFitsAndOneThatNeverFitsLeavesTheWall) {
  StraightWall(4);
  WallSubObject* wide = Rectangle(TVector2(-0.5f, 1), TVector2(4.5f, 2));
  EXPECT_FALSE(wide->OffsetPolyline(TVector2(), true));
  EXPECT_EQ(Positions(wide).front(), TVector2(-0.5f, 1));

  EXPECT_TRUE(wide->CheckObjectPosition());
  // Three shrinks by 0.9 make 5 fit into 4.
  EXPECT_NEAR(wide->GetOutlineBox().GetSize().x, 5 * 0.9f * 0.9f * 0.9f, 1e-4);
  EXPECT_NEAR(wide->GetCenter2D().x, 2, 1e-5);

  // A wall too low for any hole: eleven tries, then the object is gone, and the wall's
  // reference was the last one (ASan watches that nothing touches it afterwards).
  Rectangle(TVector2(0.5f, 1), TVector2(1, 2));
  fWall->SetWallHeight(1e-5f);
  EXPECT_FALSE(wide->CheckObjectPosition());
  EXPECT_EQ(fWall->GetObjects().GetElemCount(), 1u);
  EXPECT_TRUE(fWall->CheckWallObjects());
  EXPECT_TRUE(fWall->GetObjects().IsEmpty());
}

// The wall holds the object's last reference: taking the object off it frees the object
// on the way out, and nothing of it is touched after (the sanitizer build watches).
TEST_F(WallObjectTest, AnObjectTakenOffTheWallThatHeldItsLastReferenceTouchesNothingFreed) {
  StraightWall(4);
  WallSubObject* window = Rectangle(TVector2(1, 1), TVector2(2, 2));
  ASSERT_EQ(fWall->GetObjects().GetElemCount(), 1u);
  window->SetOnWall(nullptr);
  EXPECT_TRUE(fWall->GetObjects().IsEmpty());
}

// The wall is out of its plan and its points, so the wall and its object hold each other
// alone. A re-fit that fails takes the object off the wall: the object goes, and with it
// the wall, only once the wall has finished letting the object go (the sanitizer build
// watches that nothing freed is touched).
TEST_F(WallObjectTest, AnObjectThatNeverFitsLeavesAWallItAloneHeld) {
  StraightWall(4);
  WallSubObject* window = Rectangle(TVector2(1, 1), TVector2(2, 2));
  const int64_t liveBefore = fEnvironment->Memory().GetLiveAllocationCount();
  {
    const TMCCountedPtr<Wall> host(fWall);
    host->SetWallHeight(1e-5f);
    host->GetStartPoint()->RemoveWallReference(host);
    host->GetEndPoint()->RemoveWallReference(host);
    GetPlan().RemoveWallReference(host);
    ASSERT_TRUE(GetPlan().GetWalls().IsEmpty());
  }
  fWall = nullptr;
  EXPECT_FALSE(window->CheckObjectPosition());
  EXPECT_LT(fEnvironment->Memory().GetLiveAllocationCount(), liveBefore);
}

TEST_F(WallObjectTest, AnObjectPushedIntoACornerStopsAtTheShorterFaceOfTheMitre) {
  VPoint* corner = Point(4, 0);
  fWall = Join(Point(0, 0), corner);
  WallTo(corner, 4, 3);
  WallSubObject* window = Insert(kFirstWindowType, TVector2(2, 1.4f));
  EXPECT_TRUE(window->OffsetPolyline(TVector2(5, 0), true));
  // The inner (left) face ends half a thickness before the corner point.
  EXPECT_NEAR(window->GetCenter2D().x, 3.9f - 0.8f - 1e-4f, 1e-5);
  EXPECT_NEAR(window->GetCenter2D().y, 1.4f, 1e-5);
}

}  // namespace
