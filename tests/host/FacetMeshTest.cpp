// FacetMesh: appending shifts the appended indices by the previous vertex count; colours
// stay only while both meshes carry one per triangle.

#include "host/FacetMesh.h"

#include <gtest/gtest.h>

namespace {

// A mesh of `triangles` triangles over `vertices` vertices (indices within the mesh).
TMCCountedPtr<FacetMesh> MakeMesh(uint32 vertices, uint32 triangles, uint32 domain, bool colors) {
  TMCCountedPtr<FacetMesh> mesh = FacetMesh::Create();
  for (uint32 v = 0; v < vertices; ++v) {
    const float f = static_cast<float>(domain * 100 + v);
    mesh->fVertices.AddElem({f, 0, 0});
    mesh->fNormals.AddElem({0, 0, 1});
    mesh->fUV.AddElem({f, f});
  }
  for (uint32 t = 0; t < triangles; ++t) {
    mesh->fFacets.AddElem({t % vertices, (t + 1) % vertices, (t + 2) % vertices});
    mesh->fDomains.AddElem(domain);
    if (colors) mesh->fColors.AddElem({1, 0, 0, static_cast<float>(domain)});
  }
  return mesh;
}

TEST(FacetMesh, CreateHandsOverACountedEmptyMesh) {
  TMCCountedPtr<FacetMesh> mesh = FacetMesh::Create();
  EXPECT_EQ(mesh->GetRefCount(), 1u);
  EXPECT_EQ(mesh->GetVertexCount(), 0u);
  EXPECT_EQ(mesh->GetFacetCount(), 0u);
}

TEST(FacetMesh, AppendShiftsTheAppendedIndices) {
  TMCCountedPtr<FacetMesh> mesh = MakeMesh(3, 1, 7, false);
  TMCCountedPtr<FacetMesh> other = MakeMesh(4, 2, 9, false);
  mesh->Append(*other);
  ASSERT_EQ(mesh->GetFacetCount(), 3u);
  ASSERT_EQ(mesh->GetVertexCount(), 7u);
  EXPECT_EQ(mesh->fFacets[0], (TIndex3{0, 1, 2}));
  EXPECT_EQ(mesh->fFacets[1], (TIndex3{3 + 0, 3 + 1, 3 + 2}));
  EXPECT_EQ(mesh->fFacets[2], (TIndex3{3 + 1, 3 + 2, 3 + 3}));
  EXPECT_EQ(mesh->fDomains[0], 7u);
  EXPECT_EQ(mesh->fDomains[1], 9u);
  EXPECT_EQ(mesh->fDomains[2], 9u);
  EXPECT_EQ(mesh->fVertices[3], TVector3(900, 0, 0));
  EXPECT_EQ(mesh->fNormals.GetElemCount(), 7u);
  EXPECT_EQ(mesh->fUV.GetElemCount(), 7u);
  // Every index points at a vertex of the joined mesh.
  for (const TIndex3& f : mesh->fFacets) {
    EXPECT_LT(f.a, mesh->GetVertexCount());
    EXPECT_LT(f.b, mesh->GetVertexCount());
    EXPECT_LT(f.c, mesh->GetVertexCount());
  }
  // The appended mesh is untouched.
  EXPECT_EQ(other->fFacets[0], (TIndex3{0, 1, 2}));
}

TEST(FacetMesh, AppendToAnEmptyMeshShiftsByZero) {
  TMCCountedPtr<FacetMesh> mesh = FacetMesh::Create();
  TMCCountedPtr<FacetMesh> other = MakeMesh(3, 1, 1, true);
  mesh->Append(*other);
  EXPECT_EQ(mesh->fFacets[0], (TIndex3{0, 1, 2}));
  EXPECT_EQ(mesh->fColors.GetElemCount(), 1u);
}

TEST(FacetMesh, TwoAppendsShiftByTheGrowingCount) {
  TMCCountedPtr<FacetMesh> mesh = FacetMesh::Create();
  TMCCountedPtr<FacetMesh> piece = MakeMesh(3, 1, 1, false);
  mesh->Append(*piece);
  mesh->Append(*piece);
  mesh->Append(*piece);
  EXPECT_EQ(mesh->fFacets[2], (TIndex3{6, 7, 8}));
}

TEST(FacetMesh, ColoursStayWhileBothMeshesCarryThem) {
  TMCCountedPtr<FacetMesh> mesh = MakeMesh(3, 2, 1, true);
  mesh->Append(*MakeMesh(3, 1, 2, true));
  ASSERT_EQ(mesh->fColors.GetElemCount(), 3u);
  EXPECT_EQ(mesh->fColors[2].alpha, 2.0f);

  mesh->Append(*MakeMesh(3, 1, 3, false));
  EXPECT_EQ(mesh->fColors.GetElemCount(), 0u);
  EXPECT_EQ(mesh->GetFacetCount(), 4u);

  TMCCountedPtr<FacetMesh> plain = MakeMesh(3, 1, 4, false);
  plain->Append(*MakeMesh(3, 1, 5, true));
  EXPECT_EQ(plain->fColors.GetElemCount(), 0u);
}

TEST(FacetMesh, ClearEmptiesEveryList) {
  TMCCountedPtr<FacetMesh> mesh = MakeMesh(3, 2, 1, true);
  mesh->Clear();
  EXPECT_EQ(mesh->GetVertexCount(), 0u);
  EXPECT_EQ(mesh->GetFacetCount(), 0u);
  EXPECT_TRUE(mesh->fDomains.IsEmpty());
  EXPECT_TRUE(mesh->fNormals.IsEmpty());
  EXPECT_TRUE(mesh->fUV.IsEmpty());
  EXPECT_TRUE(mesh->fColors.IsEmpty());
}

// Disabled: Append(*this) walks the lists it is growing; once a list moves to a larger
// block the walk reads freed memory (reported to the lead). Enable once Append copies
// `other` first when it is this mesh (or reserves before the loops).
TEST(FacetMesh, AppendingAMeshToItselfDoublesIt) {
  TMCCountedPtr<FacetMesh> mesh = MakeMesh(4, 40, 1, false);
  mesh->Append(*mesh);
  ASSERT_EQ(mesh->GetFacetCount(), 80u);
  ASSERT_EQ(mesh->GetVertexCount(), 8u);
  for (uint32 t = 0; t < 40; ++t) {
    const TIndex3 f = mesh->fFacets[t];
    EXPECT_EQ(mesh->fFacets[40 + t], (TIndex3{f.a + 4, f.b + 4, f.c + 4}));
  }
}

}  // namespace
