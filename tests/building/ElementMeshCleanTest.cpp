// The meshes the building hands the host hold no triangle without an area and no vertex
// that no triangle uses, whatever cut, corner or roof shape made them.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "building/PlanFixture.h"
#include "building/elements/PMeshCleanup.h"

namespace {

// Each example scene is loaded into a building, and the rendering mesh of each level is walked
// once: the corners of its triangles are marked in a table, then every vertex must have its mark.
// A separate test hands RemoveDegenerateTriangles small arrays made by hand, where the surviving
// triangles, vertices, domains and leading counts can be worked out.
class ElementMeshCleanTest : public PlanFixture, public testing::WithParamInterface<std::string> {};

TEST_P(ElementMeshCleanTest, ExampleMeshHasNoTriangleWithoutAreaAndNoUnusedVertex) {
  ASSERT_EQ(ReadExample((GetParam() + ".scene").c_str()), MC_S_OK);
  for (uint32 level = 0; level < fBuilding->GetLevelCount(); ++level) {
    TMCCountedPtr<FacetMesh> mesh;
    fBuilding->GetLevel(level)->GetLevelFacetMesh(&mesh, 0, kMeshForRendering);
    if (!mesh) continue;
    std::vector<bool> used(mesh->GetVertexCount(), false);
    for (uint32 i = 0; i < mesh->GetFacetCount(); ++i) {
      const TIndex3 f = mesh->fFacets[i];
      // An assert, since the three indexes go straight into the table and the vertex array below;
      // one past the end must stop the test before it writes there.
      ASSERT_LT(std::max({f.a, f.b, f.c}), mesh->GetVertexCount());
      used[f.a] = used[f.b] = used[f.c] = true;
      EXPECT_FALSE(IsDegenerateTriangle(mesh->fVertices[f.a], mesh->fVertices[f.b], mesh->fVertices[f.c]))
          << "level " << level << " triangle " << i;
    }
    for (uint32 v = 0; v < used.size(); ++v) EXPECT_TRUE(used[v]) << "level " << level << " vertex " << v;
  }
}

std::vector<std::string> Examples() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(PLUGHOST_SOURCE_DIR) + "/examples"))
    if (entry.path().extension() == ".scene") names.push_back(entry.path().stem().string());
  // The directory is read in no set order; sorting keeps the order of the cases the same
  // everywhere.
  std::sort(names.begin(), names.end());
  return names;
}

INSTANTIATE_TEST_SUITE_P(Examples, ElementMeshCleanTest, testing::ValuesIn(Examples()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(RemoveDegenerateTriangles, DropsThinTrianglesAndUnusedVerticesKeepingOrderDomainsAndLeadingCounts) {
  TMCClassArray<Vertex> vertices;
  for (const TVector3& p : {TVector3(0, 0, 0), TVector3(9, 9, 9), TVector3(1, 0, 0), TVector3(0, 1, 0),
                            TVector3(2, 0, 0), TVector3(1, 1e-7f, 0), TVector3(5, 5, 5)})
    vertices.AddElem(Vertex(p, TVector3(0, 0, 1), TVector2()));
  TMCClassArray<Triangle> triangles;
  TMCArray<int32> domains;
  // Kept, a sliver, a repeated corner, kept, an index out of range.
  for (const Triangle& t : {Triangle(0, 2, 3), Triangle(0, 5, 4), Triangle(2, 2, 3), Triangle(2, 4, 3),
                            Triangle(0, 2, 9)}) {
    triangles.AddElem(t);
    domains.AddElem(static_cast<int32>(domains.GetElemCount()));
  }
  uint32 leading = 2;
  uint32 leadingVertices = 4;
  RemoveDegenerateTriangles(triangles, vertices, &domains, &leading, &leadingVertices);
  ASSERT_EQ(triangles.GetElemCount(), 2u);
  // Vertices 0, 2, 3 and 4 become 0, 1, 2 and 3, so triangle (2, 4, 3) turns into (1, 3, 2).
  // Vertex 5 goes with the sliver that alone used it.
  EXPECT_EQ(triangles[0], Triangle(0, 1, 2));
  EXPECT_EQ(triangles[1], Triangle(1, 3, 2));
  EXPECT_EQ(domains[0], 0);
  EXPECT_EQ(domains[1], 3);
  // Of the first two triangles the sliver goes, leaving 1; of the first four vertices number 1 is
  // unused, leaving 3.
  EXPECT_EQ(leading, 1u);
  EXPECT_EQ(leadingVertices, 3u);
  ASSERT_EQ(vertices.GetElemCount(), 4u);
  EXPECT_EQ(vertices[3].fPosition, TVector3(2, 0, 0));
}

}  // namespace
