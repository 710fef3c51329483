/*
 * Holds the mesh a level gives from its cache to one put together afresh from its elements, byte
 * for byte. SetUp lays a grid of rooms, Reference appends the element meshes in plan order, and
 * ExpectAsAssembled compares the two. The tests drive this through edits, different request flags
 * and callers that keep an older mesh. The cache's count of walked elements, read before and after
 * a request, shows how much work the request did.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "building/PlanFixture.h"
#include "building/elements/PRoof.h"

namespace {

// The level's mesh against the element meshes appended one by one, as a level without a
// cache would give i
class LevelMeshTest : public PlanFixture {
 protected:
  void SetUp() override {
    PlanFixture::SetUp();
    // Two rows of three rooms: T junctions with columns, walls and rooms all around.
    for (int j = 0; j <= 2; ++j)
      for (int i = 0; i <= 3; ++i) fGrid[j][i] = Point(static_cast<float>(i) * 4, static_cast<float>(j) * 4);
    // Each path goes round one cell, for the first (0,0), (4,0), (4,4), (0,4). Neighbouring cells
    // use the same points, so their rooms meet at shared corners.
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 3; ++i) {
        TMCCountedPtrArray<VPoint> path;
        for (VPoint* p : {fGrid[j][i], fGrid[j][i + 1], fGrid[j + 1][i + 1], fGrid[j + 1][i]}) path.AddElem(p);
        ASSERT_NE(fLevel->MakeRoom(path, 1), nullptr);
      }
  }

  // The order of points, walls, rooms and roofs is part of the expectation, since the arrays are
  // compared as bytes. kMeshActiveLevelOnly leaves out walls and roofs, kMeshNotAllLevels only the
  // roofs.
  static TMCCountedPtr<FacetMesh> Reference(Level* level, int32 flags) {
    TMCCountedPtr<FacetMesh> mesh = FacetMesh::Create();
    auto add = [&](auto* element, auto get) {
      if (element->HasFlag(kHiddenFlag)) return;
      TMCCountedPtr<FacetMesh> part;
      // An element may have no mesh to give for these flags; the getter then returns false and
      // nothing is appended.
      if ((element->*get)(&part, 0, flags)) mesh->Append(*part);
    };
    const Plan& plan = level->GetPlan();
    for (VPoint* p : plan.GetPoints()) add(p, &VPoint::GetPointFacetMesh);
    if (!(flags & kMeshActiveLevelOnly))
      for (Wall* w : plan.GetWalls()) add(w, &Wall::GetWallFacetMesh);
    for (Room* r : plan.GetRooms()) add(r, &Room::GetRoomFacetMesh);
    if (!(flags & (kMeshNotAllLevels | kMeshActiveLevelOnly)))
      for (Roof* r : plan.GetRoofs()) add(r, &Roof::GetRoofFacetMesh);
    return mesh;
  }

  template <class T>
  static bool SameBytes(const TMCArray<T>& a, const TMCArray<T>& b) {
    // Counts are compared first, so memcmp stays within both arrays, and empty arrays do not reach
    // it with a pointer that may be null. Bytes are stricter than float equality: 0.0 and -0.0
    // differ.
    return a.GetElemCount() == b.GetElemCount() &&
           (a.IsEmpty() || std::memcmp(a.Pointer(), b.Pointer(), a.GetElemCount() * sizeof(T)) == 0);
  }
  void ExpectAsAssembled(int32 flags = 0) {
    TMCCountedPtr<FacetMesh> mesh;
    // The level is asked before Reference runs. Reference calls the element getters, which could
    // bring elements up to date and so hide a change the level had missed.
    fLevel->GetLevelFacetMesh(&mesh, 0, flags);
    const TMCCountedPtr<FacetMesh> expected = Reference(fLevel, flags);
    // Two empty meshes would match without showing anything.
    ASSERT_GT(expected->GetFacetCount(), 0u);
    EXPECT_TRUE(SameBytes(mesh->fFacets, expected->fFacets));
    EXPECT_TRUE(SameBytes(mesh->fDomains, expected->fDomains));
    EXPECT_TRUE(SameBytes(mesh->fVertices, expected->fVertices));
    EXPECT_TRUE(SameBytes(mesh->fNormals, expected->fNormals));
    EXPECT_TRUE(SameBytes(mesh->fUV, expected->fUV));
    EXPECT_TRUE(SameBytes(mesh->fColors, expected->fColors));
  }
  uint32 Walked() const { return fLevel->GetMeshCache().GetWalkedCount(); }
  static Wall* Between(VPoint* a, VPoint* b) { return a->GetWall(b); }

  // Row first: fGrid[j][i] stands at (4i, 4j).
  VPoint* fGrid[3][4] = {};
};

TEST_F(LevelMeshTest, RequestWithNothingChangedWalksNoElement) {
  ExpectAsAssembled();
  const uint32 walked = Walked();
  TMCCountedPtr<FacetMesh> first;
  fLevel->GetLevelFacetMesh(&first, 0, 0);
  TMCCountedPtr<FacetMesh> second;
  fLevel->GetLevelFacetMesh(&second, 0, 0);
  EXPECT_EQ(Walked(), walked);
  // Compares the pointers: an unchanged level hands out the same mesh object, not an equal copy.
  EXPECT_EQ(static_cast<FacetMesh*>(first), static_cast<FacetMesh*>(second));
}

TEST_F(LevelMeshTest, EditsGiveTheMeshOfTheElementsAsTheyAre) {
  struct Edit {
    const char* name;
    std::function<void()> apply;
  };
  // The edits add up, each working on the plan the ones before it left. The display colour belongs
  // to no element, so the cache has to notice it without any element having changed.
  const Edit edits[] = {
      {"wall height", [this] { Between(fGrid[0][1], fGrid[1][1])->SetWallHeight(2.2f); }},
      {"wall thickness", [this] { Between(fGrid[1][1], fGrid[1][2])->SetThickness(0.31f); }},
      {"room floor", [this] { GetPlan().GetRooms()[2]->SetFloorThickness(0.4f); }},
      {"point moved",
       [this] {
         fGrid[1][2]->SetPosition(TVector2(8.5f, 4.5f));
         // The test announces the move itself after setting the position.
         fGrid[1][2]->InvalidateTessellation(true);
       }},
      {"wall selected", [this] { Between(fGrid[2][0], fGrid[2][1])->SetSelection(true); }},
      {"wall hidden", [this] { Between(fGrid[0][0], fGrid[0][1])->SetFlag(kHiddenFlag); }},
      {"display colour", [this] { Data().fColors[kNormalColor].red ^= 0x40; }},
      {"wall added", [this] { WallTo(fGrid[2][3], 14, 10); }},
      {"level raised", [this] { fLevel->MoveFloorTo(1.5f); }},
  };
  // Fills the cache, so that the first edit already meets a stored mesh.
  ExpectAsAssembled();
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    edit.apply();
    ExpectAsAssembled();
  }
}

TEST_F(LevelMeshTest, EditWalksOnlyTheElementsItChanged) {
  // A wall standing apart from the rooms: its edits change it and its two end points.
  Wall* apart = Join(Point(30, 0), Point(34, 0));
  apart->SetWallHeight(2.2f);
  ExpectAsAssembled();
  // The rebuilds of that assembly changed elements walked before them (walls order the
  // points they join): the next request brings those up to date.
  ExpectAsAssembled();
  const uint32 walked = Walked();
  apart->SetWallHeight(2.3f);
  ExpectAsAssembled();
  EXPECT_GT(Walked(), walked);
  // At most the wall and its two end points; the rooms of the grid must not be walked again.
  EXPECT_LE(Walked() - walked, 3u);
}

TEST_F(LevelMeshTest, AssemblyLeavesAHeldMeshAsItWasGiven) {
  // Each added wall assembles the mesh anew, from the second assembly on into the
  // storage of the mesh before, unless a caller holds that mesh.
  TMCCountedPtr<FacetMesh> held;
  TMCCountedPtr<FacetMesh> asHeld;
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    WallTo(fGrid[2][3], 14.0f + static_cast<float>(i), 10.0f);
    ExpectAsAssembled();
    // Taking the mesh in the third round leaves two more assemblies to run while it is held, and
    // those are the ones that could overwrite its storage.
    if (i == 2) {
      fLevel->GetLevelFacetMesh(&held, 0, 0);
      // Built now, because a reference made after the loop would include the later walls.
      asHeld = Reference(fLevel, 0);
    }
  }
  ASSERT_TRUE(held);
  EXPECT_TRUE(SameBytes(held->fVertices, asHeld->fVertices));
  EXPECT_TRUE(SameBytes(held->fFacets, asHeld->fFacets));
}

TEST_F(LevelMeshTest, EachRequestKindGetsItsOwnMesh) {
  // Flags 0 come first and last: the requests in between must not have replaced or altered the
  // mesh for 0.
  for (int32 flags : {0, int32{kMeshForRendering}, int32{kMeshFlatShading}, int32{kMeshActiveLevelOnly}, 0}) {
    SCOPED_TRACE(flags);
    ExpectAsAssembled(flags);
  }
}

TEST_F(LevelMeshTest, MeshHeldByACallerStaysAsItWasGiven) {
  TMCCountedPtr<FacetMesh> held;
  fLevel->GetLevelFacetMesh(&held, 0, 0);
  const TMCCountedPtr<FacetMesh> before = Reference(fLevel, 0);
  Between(fGrid[0][1], fGrid[1][1])->SetWallHeight(2.2f);
  TMCCountedPtr<FacetMesh> after;
  fLevel->GetLevelFacetMesh(&after, 0, 0);
  EXPECT_TRUE(SameBytes(held->fVertices, before->fVertices));
  // Makes sure the edit really changed the mesh; otherwise the held one would match for lack of
  // any change.
  EXPECT_FALSE(SameBytes(after->fVertices, before->fVertices));
}

}  // namespace
