#pragma once
// A building with its initial level, on which tests draw points and walls.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "building/BuildingServicesFixture.h"
#include "building/elements/PLevel.h"
#include "building/elements/PPlan.h"
#include "building/elements/PRoom.h"
#include "building/elements/PWall.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"
#include "host/FacetMesh.h"
#include "runtime/TokenStream.h"

class PlanFixture : public BuildingServicesFixture {
 protected:
  void SetUp() override {
    BuildingServicesFixture::SetUp();
    fBuilding = new BuildingPrim();
    fLevel = fBuilding->GetLevel(0);
  }
  void TearDown() override {
    fBuilding->Release();
    BuildingServicesFixture::TearDown();
  }

  Plan& GetPlan() { return fLevel->GetPlan(); }
  BuildingPrimData& Data() { return fBuilding->GetData(); }
  VPoint* Point(float x, float y) { return fLevel->MakePoint(TVector2(x, y)); }
  Wall* Join(VPoint* a, VPoint* b) { return fLevel->MakeWall(a, b, kPlainWall, 0); }
  // A wall from `a` to a new point at `to`.
  Wall* WallTo(VPoint* a, float x, float y) { return Join(a, Point(x, y)); }
  // A room on no path, in the plan but bordering nothing: a test puts it into the room
  // slots it needs.
  TMCCountedPtr<Room> LooseRoom() {
    TMCCountedPtr<Room> room;
    Room::CreateRoom(&room, &Data(), fLevel, TMCCountedPtrArray<VPoint>(), true);
    return room;
  }

  // The "Plan" block that `plan`, or the fixture's level, writes.
  static std::string WritePlan(const Plan& plan) {
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::Create();
    EXPECT_EQ(plan.Write(stream), MC_S_OK);
    return std::string(stream->GetText());
  }
  std::string WritePlan() { return WritePlan(GetPlan()); }
  // Reads a "Plan" block into `level`.
  static MCResult ReadPlan(Level* level, const std::string& text) {
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::CreateFromText(text);
    EXPECT_EQ(stream->NextToken(), MC_S_OK);
    return level->GetPlan().Read(stream);
  }

  // Reads the building of an example scene document (examples/NAME) the way the host
  // hands a primitive its data block.
  MCResult ReadExample(const char* name) {
    std::ifstream in(std::string(PLUGHOST_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::CreateFromText(text.str());
    while (stream->NextToken() == MC_S_OK && stream->GetTokenKind() != EShTokenKind::kEndOfStream &&
           stream->TokenKeyword() != MakeFourCC("Data")) {
    }
    if (stream->TokenKeyword() != MakeFourCC("Data")) return MC_E_FAIL;
    return fBuilding->Read(stream);
  }

  BuildingPrim* fBuilding = nullptr;
  Level* fLevel = nullptr;
};

inline bool Near(const TVector2& a, const TVector2& b, float tolerance = 1e-5f) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// Every triangle of the mesh with an area turns so that its geometric normal agrees with
// the normals of its three corners.
inline void ExpectWindingFollowsNormals(const FacetMesh& mesh) {
  for (uint32 i = 0; i < mesh.GetFacetCount(); ++i) {
    const TIndex3 f = mesh.fFacets[i];
    const TVector3 a = mesh.fVertices[f.a];
    const TVector3 winding = CrossProduct(mesh.fVertices[f.b] - a, mesh.fVertices[f.c] - a);
    if (winding.GetLength() < 1e-6f) continue;
    for (const uint32 corner : {f.a, f.b, f.c}) EXPECT_GT(DotProduct(winding, mesh.fNormals[corner]), 0) << i;
  }
}

inline void ExpectWindingFollowsNormals(Wall* wall) {
  TMCCountedPtr<FacetMesh> mesh;
  wall->GetWallFacetMesh(&mesh, 0, 0);
  ExpectWindingFollowsNormals(*mesh);
}
