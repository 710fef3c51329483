/*
 * Checks the geometry built for rooms: the outline derived from the surrounding walls, the floor
 * and ceiling slabs raised on it, their texture coordinates, and the meshes handed out for a room
 * or a whole level. Tests set up rooms and walls first, then tessellate, then read the arrays, in
 * which the floor's triangles come before the ceiling's, so the floor counts also mark where the
 * ceiling starts. Expected numbers follow from a storey 3 high, slabs 0.1 thick and walls 0.2
 * thick unless a test sets others. Further cases cover failed allocations and the height of wall
 * faces next to a room.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "building/RoomFixture.h"
#include "building/elements/PFacetColor.h"
#include "building/primitive/PBuildingPrimData.h"
#include "building/primitive/PConstrPoint.h"

namespace {

class RoomTessellationTest : public RoomFixture {
 protected:
  // Asks for the outline directly, without tessellating, so corner positions can be checked apart
  // from the triangles made of them.
  std::vector<TVector2> Outline(Room* room) {
    FlatPolygon outline;
    room->BuildInnerOutline(outline);
    std::vector<TVector2> result;
    for (const TVector2& p : outline.points) result.push_back(p);
    return result;
  }
  // Takes absolute areas, so the triangles' orientation does not matter. Overlapping triangles
  // count twice and gaps not at all, so a match with the outline's area speaks against both.
  static double FlatArea(const FlatMesh& mesh) {
    double area = 0;
    for (const Triangle& t : mesh.triangles) {
      const TVector2 a = mesh.points[t.a];
      area += std::fabs(CrossProduct(mesh.points[t.b] - a, mesh.points[t.c] - a)) / 2;
    }
    return area;
  }
  static TBBox2D FlatBox(const FlatMesh& mesh) {
    TBBox2D box;
    for (const TVector2& p : mesh.points) box.AddPoint(p);
    return box;
  }
  // The mesh arrives through the counted pointer's address, and the returned pointer keeps it
  // alive for the caller.
  static TMCCountedPtr<FacetMesh> MeshOf(Room* room, int32 options = 0) {
    TMCCountedPtr<FacetMesh> mesh;
    room->GetRoomFacetMesh(&mesh, 0, options);
    return mesh;
  }
};

bool Near3(const TVector3& a, const TVector3& b, float tolerance = 1e-4f) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

// Order and starting corner count, not just the set of points. The size assertion leaves only this
// helper when it fails; the calling test goes on.
void ExpectOutline(const std::vector<TVector2>& actual, const std::vector<TVector2>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_TRUE(Near(actual[i], expected[i], 1e-4f)) << i << ": " << actual[i].x << "," << actual[i].y;
}

// Square rooms whose four walls have no other room: the slabs reach the walls' outer faces.
class SquareRooms : public RoomTessellationTest, public testing::WithParamInterface<float> {};

TEST_P(SquareRooms, SlabsCoverTheWallsOuterFacesWithTheirTexturesAndDomains) {
  // Walls are centred on the lines between their points, so an outer face lies half a thickness
  // out: 0.2 gives corners at -0.1 and 4.1, 0.6 gives -0.3 and 4.3.
  const float half = GetParam() / 2;
  Room* room = RoomInside(Square(0, 0, 4));
  ASSERT_NE(room, nullptr);
  for (Wall* wall : GetPlan().GetWalls()) wall->SetThickness(GetParam());
  ExpectOutline(Outline(room), {{-half, -half}, {4 + half, -half}, {4 + half, 4 + half}, {-half, 4 + half}});

  room->ValidateTessellation();
  // Two faces of two triangles per slab, and four edge quads around each.
  EXPECT_EQ(room->GetFloorVertexCount(), 2 * 4 + 4 * 4u);
  EXPECT_EQ(room->GetFloorTriangleCount(), 2 * 2 + 4 * 2u);
  // Both slabs have the same shape here, 24 vertices and 12 triangles each, so the totals are 48
  // and 24.
  EXPECT_EQ(room->GetVertices().GetElemCount(), 2 * room->GetFloorVertexCount());
  EXPECT_EQ(room->GetTriangles().GetElemCount(), 2 * room->GetFloorTriangleCount());

  // Faces by height and facing: floor underside and top, ceiling underside and top.
  const float lambda = Data().GetUVLength();
  // The keys are compared as exact floats, so a height that is off by rounding makes an entry of
  // its own and fails the comparison.
  std::map<std::pair<float, float>, int> faces;
  for (const Vertex& v : room->GetVertices()) {
    if (v.fNormal.z == 0) {
      // Edge faces look away from the room.
      EXPECT_GT(v.fNormal.x * (v.fPosition.x - 2) + v.fNormal.y * (v.fPosition.y - 2), 0);
      continue;
    }
    ++faces[{v.fPosition.z, v.fNormal.z}];
    // In this mode the coordinates of flat faces come straight from the position, one texture
    // repeat per `lambda`, whichever way the face looks.
    EXPECT_FLOAT_EQ(v.fUV.x, v.fPosition.x * (1 / lambda));
    EXPECT_FLOAT_EQ(v.fUV.y, v.fPosition.y * (1 / lambda));
  }
  EXPECT_EQ(faces, (std::map<std::pair<float, float>, int>{{{0.0f, -1.0f}, 4},
                                                           {{0.1f, 1.0f}, 4},
                                                           {{2.9f, -1.0f}, 4},
                                                           {{3.0f, 1.0f}, 4}}));
  TMCCountedPtr<FacetMesh> mesh = MeshOf(room);
  // Facets keep the order of the room's triangles: the first 12 carry the floor's domain 2, the
  // rest the ceiling's domain 3.
  for (uint32 i = 0; i < mesh->GetFacetCount(); ++i)
    EXPECT_EQ(mesh->fDomains[i], i < room->GetFloorTriangleCount() ? 2u : 3u) << i;
  ExpectWindingFollowsNormals(*mesh);
  // The flat mesh holds the outline once, not once per slab face: 4.2 * 4.2 = 17.64 for the
  // thinner walls.
  EXPECT_NEAR(FlatArea(room->GetFlatMesh()), (4 + GetParam()) * (4 + GetParam()), 1e-3);
  EXPECT_TRUE(Near3(room->GetBoundingBox().fMin, TVector3(-half, -half, 0)));
  EXPECT_TRUE(Near3(room->GetBoundingBox().fMax, TVector3(4 + half, 4 + half, 3)));
}

INSTANTIATE_TEST_SUITE_P(WallThicknesses, SquareRooms, testing::Values(0.2f, 0.6f),
                         [](const testing::TestParamInfo<float>& info) {
                           // Test names may not contain a decimal point, so the thickness is
                           // turned into a word.
                           return std::string(info.param < 0.5f ? "Default" : "Thick");
                         });

TEST_F(RoomTessellationTest, LShapedRoomKeepsItsNotchOutOfTheFloor) {
  Room* room = RoomInside({{0, 0}, {6, 0}, {6, 3}, {3, 3}, {3, 6}, {0, 6}});
  ASSERT_NE(room, nullptr);
  // At the inward corner (3, 3) the outer faces meet at (3.1, 3.1), so the floor grows into the
  // notch there, just as it grows outwards elsewhere.
  ExpectOutline(Outline(room), {{-0.1f, -0.1f}, {6.1f, -0.1f}, {6.1f, 3.1f}, {3.1f, 3.1f}, {3.1f, 6.1f}, {-0.1f, 6.1f}});
  room->ValidateTessellation();
  // The notch runs from 3.1 to 6.1 on both axes and so still measures 3 by 3: 38.44 - 9 = 29.44.
  EXPECT_NEAR(FlatArea(room->GetFlatMesh()), 6.2 * 6.2 - 3 * 3, 1e-3);
  struct Probe {
    TVector2 at;
    bool inside;
  };
  // The last two probes straddle the outer face at x = 3.1: 3.05 is still within the wall's
  // thickness and belongs to the room, 3.2 does not.
  for (const Probe& probe : {Probe{{1, 1}, true}, Probe{{5, 1}, true}, Probe{{1, 5}, true}, Probe{{4.5f, 4.5f}, false},
                             Probe{{3.05f, 4}, true}, Probe{{3.2f, 4}, false}})
    EXPECT_EQ(room->PointIn(probe.at), probe.inside) << probe.at.x << "," << probe.at.y;
  ExpectWindingFollowsNormals(*MeshOf(room));
}

// Two rooms side by side: the shared wall's centre line ends both floors, and where it
// meets a wall with one room both that wall's face corner and the centre line's end
// belong to the outline, unless the shared wall has no thickness to separate them.
class SharedWalls : public RoomTessellationTest, public testing::WithParamInterface<float> {};

TEST_P(SharedWalls, FloorsMeetAtTheSharedWallsCentreLine) {
  Room* left = RoomInside(Square(0, 0, 4));
  Room* right = RoomInside(Square(4, 0, 4));
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  Wall* shared = FindOrMake({4, 0})->GetWall(FindOrMake({4, 4}));
  shared->SetThickness(GetParam());
  // The outline depends on which side of a wall has a room, so the sides are settled before any
  // corner is compared.
  ASSERT_EQ(shared->GetRoom(0), left);
  ASSERT_EQ(shared->GetRoom(1), right);

  // Along y = 0 the outer face ends at (4, -0.1) and the centre line starts at (4, 0); at the top
  // the order is reversed. The entry removed for a wall without thickness is (4, 4).
  std::vector<TVector2> expected = {{-0.1f, -0.1f}, {4, -0.1f}, {4, 0}, {4, 4}, {4, 4.1f}, {-0.1f, 4.1f}};
  if (GetParam() == 0) expected.erase(expected.begin() + 3);
  ExpectOutline(Outline(left), expected);

  left->ValidateTessellation();
  right->ValidateTessellation();
  const TBBox2D leftBox = FlatBox(left->GetFlatMesh());
  const TBBox2D rightBox = FlatBox(right->GetFlatMesh());
  EXPECT_NEAR(leftBox.fMax.x, 4, 1e-4);
  EXPECT_NEAR(rightBox.fMin.x, 4, 1e-4);
  // Each floor runs from its outer face to the centre line in x, 4 + 0.1, and from outer face to
  // outer face in y, 4 + 0.2. The shared wall's thickness does not enter.
  EXPECT_NEAR(FlatArea(left->GetFlatMesh()), 4.1 * 4.2, 1e-3);
  EXPECT_NEAR(FlatArea(right->GetFlatMesh()), 4.1 * 4.2, 1e-3);
  // With a thickness of 0.2 both probes lie inside the shared wall, so only a boundary at its
  // centre line, x = 4, tells them apart.
  EXPECT_TRUE(left->PointIn(TVector2(3.95f, 2)));
  EXPECT_FALSE(left->PointIn(TVector2(4.05f, 2)));
  EXPECT_TRUE(right->PointIn(TVector2(4.05f, 2)));
  ExpectWindingFollowsNormals(*MeshOf(left));
  ExpectWindingFollowsNormals(*MeshOf(right));
}

INSTANTIATE_TEST_SUITE_P(SharedWallThicknesses, SharedWalls, testing::Values(0.2f, 0.0f),
                         [](const testing::TestParamInfo<float>& info) {
                           return std::string(info.param > 0 ? "Thick" : "Thin");
                         });

TEST_F(RoomTessellationTest, ArchedSharedWallLeadsBothOutlinesAlongItsCentreLine) {
  Room* left = RoomInside(Square(0, 0, 4));
  RoomInside(Square(4, 0, 4));
  Wall* shared = FindOrMake({4, 0})->GetWall(FindOrMake({4, 4}));
  shared->SetArcOffset(1);
  shared->SetArcPointCount(5);
  shared->InvalidateTessellation(true);
  const std::vector<TVector2> outline = Outline(left);
  // The arc's inner points, met in path direction from (4, 0) up to (4, 4).
  const TMCPtrArray<ConstrPoint>& centre = shared->GetWallConstructionPoints();
  ASSERT_EQ(centre.GetElemCount(), 5u);
  // The outline starts at another corner, so the point where the arc begins has to be looked up
  // before the five points can be compared in sequence.
  const auto at = std::find_if(outline.begin(), outline.end(), [](const TVector2& p) { return Near(p, {4, 0}); });
  ASSERT_NE(at, outline.end());
  for (uint32 k = 0; k < 5; ++k) EXPECT_TRUE(Near(at[k], centre[k]->Position(), 1e-5f)) << k;
  // The arc bulges to the right, so the left room takes in a point beyond the straight line x = 4.
  EXPECT_TRUE(left->PointIn(TVector2(4.5f, 2)));
}

struct ThinSlabCase {
  const char* name;
  float floor;
  float ceiling;
};

class ThinSlabs : public RoomTessellationTest, public testing::WithParamInterface<ThinSlabCase> {};

TEST_P(ThinSlabs, HaveOneFaceAndNoEdges) {
  // A slab with thickness has two faces of two triangles and four edge quads, 12 triangles in all.
  // At zero thickness one face of two triangles is left.
  Room* room = RoomInside(Square(0, 0, 4));
  room->SetFloorThickness(GetParam().floor);
  room->SetCeilingThickness(GetParam().ceiling);
  room->ValidateTessellation();
  const uint32 floorTriangles = room->GetFloorTriangleCount();
  const uint32 ceilingTriangles = room->GetTriangles().GetElemCount() - floorTriangles;
  EXPECT_EQ(floorTriangles, GetParam().floor == 0 ? 2u : 12u);
  EXPECT_EQ(ceilingTriangles, GetParam().ceiling == 0 ? 2u : 12u);
  for (uint32 i = 0; i < room->GetTriangles().GetElemCount(); ++i) {
    const bool inFloor = i < floorTriangles;
    // Slabs that do have thickness are passed over, as their triangles face several ways.
    if ((inFloor ? GetParam().floor : GetParam().ceiling) != 0) continue;
    // The thin floor faces down from the storey's floor, the thin ceiling up at its top.
    const Vertex& v = room->GetVertices()[room->GetTriangles()[i].a];
    EXPECT_EQ(v.fNormal.z, inFloor ? -1.0f : 1.0f) << i;
    EXPECT_EQ(v.fPosition.z, inFloor ? 0.0f : 3.0f) << i;
  }
  ExpectWindingFollowsNormals(*MeshOf(room));
}

INSTANTIATE_TEST_SUITE_P(Slabs, ThinSlabs,
                         testing::Values(ThinSlabCase{"ThinFloor", 0, 0.1f}, ThinSlabCase{"ThinCeiling", 0.1f, 0},
                                         ThinSlabCase{"BothThin", 0, 0}),
                         [](const testing::TestParamInfo<ThinSlabCase>& info) { return std::string(info.param.name); });

TEST_F(RoomTessellationTest, RoomWithoutCeilingHasOnlyItsFloor) {
  Room* room = RoomInside(Square(0, 0, 4));
  // The flag is set before the mesh is invalidated, so the rebuild that follows sees it.
  room->SetFlag(kRoomNoCeilingFlag);
  room->InvalidateTessellation(false);
  room->ValidateTessellation();
  EXPECT_EQ(room->GetTriangles().GetElemCount(), room->GetFloorTriangleCount());
  TMCCountedPtr<FacetMesh> all = MeshOf(room);
  // This option leaves ceilings out, so it must change nothing for a room that has none.
  TMCCountedPtr<FacetMesh> floorOnly = MeshOf(room, kMeshNotAllLevels);
  EXPECT_EQ(all->GetFacetCount(), floorOnly->GetFacetCount());
  EXPECT_EQ(all->GetVertexCount(), floorOnly->GetVertexCount());
  // And the walls' faces rise to the full height once no ceiling covers them.
  for (Wall* wall : GetPlan().GetWalls()) EXPECT_FLOAT_EQ(wall->GetLeftHeight(), 3.0f);
}

TEST_F(RoomTessellationTest, ContinuousTexturesLayUpAndDownFacesSideBySide) {
  Data().fUVMode = 1;
  Room* room = RoomInside(Square(0, 0, 4));
  // No room precedes this one in the chain, and 5 shifts its texture along v.
  room->SetUnfold(nullptr, 5);
  room->ValidateTessellation();
  const float lambda = Data().GetUVLength();
  // The level's walls span 4.2 on each axis.
  const float width = 4.2f;
  for (const Vertex& v : room->GetVertices()) {
    if (v.fNormal.z == 0) continue;
    const float u = v.fUV.x * lambda;
    // Faces looking up take u from 0 to 4.2 and those looking down the next strip, from 4.2 to
    // 8.4, so the two never share texture area.
    if (v.fNormal.z > 0) {
      EXPECT_GE(u, -1e-4f);
      EXPECT_LE(u, width + 1e-4f);
    } else {
      EXPECT_GE(u, width - 1e-4f);
      EXPECT_LE(u, 2 * width + 1e-4f);
    }
    // The 0.1 moves the slab's lowest y, -0.1, to zero before the shift is added: v then runs from
    // 5 to 9.2.
    EXPECT_NEAR(v.fUV.y * lambda, v.fPosition.y + 0.1f + 5, 1e-4f);
  }
}

TEST_F(RoomTessellationTest, EdgeTexturesRunOnAroundTheSlabAndIntoTheChainRoom) {
  Data().fUVMode = 1;
  Room* first = RoomInside(Square(0, 0, 4));
  Room* second = RoomInside(Square(10, 0, 2));
  second->SetUnfold(first, 0);
  // The chain room goes first, since the second room's edges continue from the coordinate at which
  // its edges end.
  first->ValidateTessellation();
  second->ValidateTessellation();
  // Each outline side is 4.2 long, so one turn ends at 16.8. Floor and ceiling each keep their own
  // count; the ceiling does not go on from the floor's end.
  EXPECT_NEAR(first->GetFloorEdgeU(), 4 * 4.2, 1e-4);
  EXPECT_NEAR(first->GetCeilingEdgeU(), 4 * 4.2, 1e-4);
  EXPECT_NEAR(second->GetFloorEdgeU(), 4 * 4.2 + 4 * 2.2, 1e-4);
  // The edge quads follow the two slab faces; each spans its own length of the running
  // coordinate, the first starting where the chain room's floor ended.
  const float lambda = Data().GetUVLength();
  // Vertices 0 to 7 are the floor's two faces, so 8 opens the first edge quad. The coordinate runs
  // towards negative u: this quad goes from -16.8 to -19.
  EXPECT_NEAR(second->GetVertices()[8].fUV.x * lambda, -4 * 4.2, 1e-3);
  for (uint32 i = 8; i < second->GetFloorVertexCount(); i += 4) {
    const Vertex* quad = &second->GetVertices()[i];
    EXPECT_NEAR((quad[0].fUV.x - quad[1].fUV.x) * lambda, 2.2f, 1e-4) << i;
  }
  // Deleting a room must clear the links of rooms chained to it, or they would point at a deleted
  // object.
  first->DeleteRoom();
  EXPECT_EQ(second->GetChain(), nullptr);
}

TEST_F(RoomTessellationTest, RebuildThatThrowsLeavesNoHalfBuiltMesh) {
  Room* room = RoomInside(Square(0, 0, 4));
  room->ValidateTessellation();
  const uint32 vertices = room->GetVertices().GetElemCount();
  const uint32 triangles = room->GetTriangles().GetElemCount();
  bool threw = false;
  // Raising n moves the failing allocation step by step through the rebuild, so it is broken off
  // at different stages. Once n is beyond the allocations made, the rebuild succeeds and only the
  // checks at the end of the loop apply.
  for (uint64_t n = 1; n < 400; ++n) {
    // A valid mesh would not be rebuilt, and then no allocation would be there to fail.
    room->InvalidateTessellation(false);
    fEnvironment->Memory().FailAllocation(n);
    bool failed = false;
    try {
      room->ValidateTessellation();
    } catch (...) {
      failed = true;
    }
    // Switched off before anything is checked, so neither the expectations nor the second rebuild
    // run into it.
    fEnvironment->Memory().FailAllocation(0);
    if (failed) {
      threw = true;
      // A failed rebuild must leave the room marked as not built and its arrays empty; a set flag
      // would make the next call accept a partial mesh.
      EXPECT_FALSE(room->HasFlag(kRoomMeshValidFlag)) << n;
      EXPECT_TRUE(room->GetVertices().IsEmpty()) << n;
      EXPECT_TRUE(room->GetTriangles().IsEmpty()) << n;
      EXPECT_TRUE(room->GetFlatMesh().triangles.IsEmpty()) << n;
    }
    // Rebuilding after a failure must give the original counts, which shows that nothing left over
    // is added to the new mesh.
    room->InvalidateTessellation(false);
    room->ValidateTessellation();
    ASSERT_EQ(room->GetVertices().GetElemCount(), vertices) << n;
    ASSERT_EQ(room->GetTriangles().GetElemCount(), triangles) << n;
  }
  // Without this the test would also pass if no allocation had ever failed.
  EXPECT_TRUE(threw);
}

// `color` is read only where `colored` is true; the rendering case carries no colours and its
// entry there has no effect.
struct MeshOptionCase {
  const char* name;
  int32 options;
  uint32 selection;
  bool floorOnly;
  bool colored;
  EDisplayColor color;
};

class MeshOptions : public RoomTessellationTest, public testing::WithParamInterface<MeshOptionCase> {};

TEST_P(MeshOptions, ChooseSlabsAndColours) {
  // The active level's colour starts as the normal one; make it tell.
  Data().fColors[kActiveLevelNormalColor] = TMCColorRGBA8{10, 20, 30, 255};
  Room* room = RoomInside(Square(0, 0, 4));
  room->SetDomains(5, 6);
  room->SetFlag(GetParam().selection);
  TMCCountedPtr<FacetMesh> mesh = MeshOf(room, GetParam().options);
  EXPECT_EQ(mesh->GetFacetCount(), GetParam().floorOnly ? 12u : 24u);
  EXPECT_EQ(mesh->GetVertexCount(), GetParam().floorOnly ? 24u : 48u);
  // The floor's 12 facets come first with domain 5. Where only the floor is asked for, domain 6
  // does not occur.
  for (uint32 i = 0; i < mesh->GetFacetCount(); ++i) EXPECT_EQ(mesh->fDomains[i], i < 12 ? 5u : 6u) << i;
  ASSERT_EQ(mesh->fColors.GetElemCount(), GetParam().colored ? mesh->GetFacetCount() : 0u);
  if (GetParam().colored) {
    EXPECT_EQ(mesh->fColors[0], ToMeshColor(Data().fColors[GetParam().color]));
  }
}

// The two selection cases show that being selected outweighs the level's colour: the selected room
// is asked for with the active level's option and still gets the selection colour.
INSTANTIATE_TEST_SUITE_P(
    Options, MeshOptions,
    testing::Values(MeshOptionCase{"Modeler", 0, 0, false, true, kNormalColor},
                    MeshOptionCase{"Rendering", kMeshForRendering, 0, false, false, kNormalColor},
                    MeshOptionCase{"OneLevel", kMeshNotAllLevels, 0, true, true, kNormalColor},
                    MeshOptionCase{"ActiveLevel", kMeshActiveLevelOnly, 0, true, true, kActiveLevelNormalColor},
                    MeshOptionCase{"Selected", kMeshActiveLevelOnly, kSelectedFlag, true, true, kSelectedColor},
                    MeshOptionCase{"Extended", 0, kExtendedSelectionFlag, false, true, kExtendedSelectionColor}),
    [](const testing::TestParamInfo<MeshOptionCase>& info) { return std::string(info.param.name); });

TEST_F(RoomTessellationTest, LevelMeshAndBoxTakeTheVisibleRooms) {
  Room* room = RoomInside(Square(0, 0, 4));
  TMCCountedPtr<FacetMesh> level;
  fLevel->GetLevelFacetMesh(&level, 0, 0);
  // The test itself tessellates neither walls nor room, so their triangles are counted after the
  // level mesh has been made.
  uint32 walls = 0;
  for (Wall* wall : GetPlan().GetWalls()) walls += wall->GetTriangles().GetElemCount();
  EXPECT_EQ(level->GetFacetCount(), walls + room->GetTriangles().GetElemCount());
  // Only the floor where walls are left out.
  fLevel->GetLevelFacetMesh(&level, 0, kMeshActiveLevelOnly);
  EXPECT_EQ(level->GetFacetCount(), room->GetFloorTriangleCount());
  // A hidden room drops out of the level's mesh, while the walls around it stay.
  room->HideRoom();
  fLevel->GetLevelFacetMesh(&level, 0, 0);
  EXPECT_EQ(level->GetFacetCount(), walls);

  // Walls without height have no box of their own; the level's box still holds the slabs.
  for (Wall* wall : GetPlan().GetWalls()) wall->SetWallHeight(0);
  TBBox3D box;
  fLevel->GetBoundingBox(box, 1, 0);
  ASSERT_FALSE(box.IsEmpty());
  // The lower limit is below the room's own floor slab, which starts at 0. In x the box ends at
  // the walls' outer face, 4 + 0.1.
  EXPECT_FLOAT_EQ(box.fMin.z, -0.1f);
  EXPECT_FLOAT_EQ(box.fMax.x, 4.1f);
}

struct FaceHeightCase {
  const char* name;
  float ceiling;
  bool noCeiling;
  float otherWallHeight;
  float faceHeight;
};

class FaceHeights : public RoomTessellationTest, public testing::WithParamInterface<FaceHeightCase> {};

TEST_P(FaceHeights, WallFacesEndUnderTheCeilingOfTheirRoomOnly) {
  Room* room = RoomInside(Square(0, 0, 4));
  if (GetParam().noCeiling) room->SetFlag(kRoomNoCeilingFlag);
  room->SetCeilingThickness(GetParam().ceiling);
  // Seen from (0, 0) to (4, 0) the room is on the left, so only the left face can be shortened by
  // its ceiling; the right face has no room and keeps the full 3.
  Wall* bottom = FindOrMake({0, 0})->GetWall(FindOrMake({4, 0}));
  FindOrMake({4, 4})->GetWall(FindOrMake({0, 4}))->SetWallHeight(GetParam().otherWallHeight);
  EXPECT_FLOAT_EQ(bottom->GetLeftHeight(), GetParam().faceHeight);
  EXPECT_FLOAT_EQ(bottom->GetRightHeight(), 3.0f);
  // The face stands on the room's floor.
  room->SetFloorThickness(0.3f);
  bottom->ValidateTessellation();
  // Starts above any wall in this test, so finding no vertex on the room's side fails the
  // comparison instead of passing unnoticed.
  float lowest = 10;
  for (const Vertex& v : bottom->GetVertices())
    if (v.fNormal.y > 0.5f) lowest = std::min(lowest, v.fPosition.z);
  EXPECT_FLOAT_EQ(lowest, 0.3f);
}

// A ceiling of 0.25 under a height of 3 ends the face at 2.75. When the opposite wall is 4 high
// the ceiling moves up with it, clear of this wall, and the face keeps its full 3.
INSTANTIATE_TEST_SUITE_P(Rooms, FaceHeights,
                         testing::Values(FaceHeightCase{"UnderTheCeiling", 0.25f, false, 3.0f, 2.75f},
                                         FaceHeightCase{"WithoutCeiling", 0.25f, true, 3.0f, 3.0f},
                                         FaceHeightCase{"UnderATallerRoom", 0.25f, false, 4.0f, 3.0f}),
                         [](const testing::TestParamInfo<FaceHeightCase>& info) { return std::string(info.param.name); });

}  // namespace
