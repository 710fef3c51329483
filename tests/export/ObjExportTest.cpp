// Every example's OBJ as a 3D program reads it, through assimp: it loads, has one
// material per shading domain, and its faces have an area, finite numbers, windings that
// agree with their normals, and closed parts that face outward.

#include <gtest/gtest.h>

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <vector>

#include "host/FacetMesh.h"
#include "host/interfaces/I3DExGeometricPrimitive.h"
#include "host/interfaces/InterfaceIds.h"
#include "integration/PlughostFixture.h"
#include "runtime/SceneDocument.h"

namespace {

// Smaller than any face a building element means to make (a 1 mm by 1 mm corner).
constexpr double kMinFaceArea = 5e-7;

using Position = std::array<float, 3>;

std::vector<std::string> ExampleNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(PLUGHOST_SOURCE_DIR) + "/examples"))
    if (entry.path().extension() == ".scene") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::array<double, 3> Sub(const aiVector3D& a, const aiVector3D& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
std::array<double, 3> Cross(const std::array<double, 3>& u, const std::array<double, 3>& v) {
  return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}
double Dot(const std::array<double, 3>& u, const std::array<double, 3>& v) {
  return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
}
bool Finite(const aiVector3D& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The "newmtl" names of a material library with their diffuse colours.
std::map<std::string, std::string> MaterialLibrary(const std::string& text) {
  std::map<std::string, std::string> colours;
  std::istringstream lines(text);
  std::string line, current;
  while (std::getline(lines, line)) {
    if (line.rfind("newmtl ", 0) == 0) {
      current = line.substr(7);
      colours[current];
    } else if (line.rfind("Kd ", 0) == 0) {
      colours[current] = line.substr(3);
    }
  }
  return colours;
}

struct Triangle {
  std::array<uint32_t, 3> fCorner;  // welded position ids
  std::array<aiVector3D, 3> fAt;
};

uint32_t Find(std::vector<uint32_t>& parent, uint32_t i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

// Splits the triangles of one object into parts joined by shared edges and checks each
// part that is closed (every edge used once in each direction): it encloses a positive
// volume, so its faces look outward. Answers the number of closed parts.
int ExpectClosedPartsFaceOutward(const std::vector<Triangle>& triangles, const std::string& object) {
  std::map<std::pair<uint32_t, uint32_t>, std::vector<uint32_t>> directed;
  for (uint32_t t = 0; t < triangles.size(); ++t)
    for (int k = 0; k < 3; ++k)
      directed[{triangles[t].fCorner[k], triangles[t].fCorner[(k + 1) % 3]}].push_back(t);
  std::vector<uint32_t> parent(triangles.size());
  std::iota(parent.begin(), parent.end(), 0u);
  for (const auto& [edge, users] : directed) {
    for (uint32_t t : users) parent[Find(parent, t)] = Find(parent, users[0]);
    if (const auto back = directed.find({edge.second, edge.first}); back != directed.end())
      parent[Find(parent, back->second[0])] = Find(parent, users[0]);
  }
  std::map<uint32_t, bool> closed;
  for (uint32_t t = 0; t < triangles.size(); ++t) closed.emplace(Find(parent, t), true);
  for (const auto& [edge, users] : directed) {
    const auto back = directed.find({edge.second, edge.first});
    if (users.size() != 1 || back == directed.end() || back->second.size() != 1) closed[Find(parent, users[0])] = false;
  }
  std::map<uint32_t, double> volume;
  for (uint32_t t = 0; t < triangles.size(); ++t) {
    const auto& p = triangles[t].fAt;
    const std::array<double, 3> a{p[0].x, p[0].y, p[0].z};
    volume[Find(parent, t)] += Dot(a, Cross(Sub(p[1], p[0]), Sub(p[2], p[0]))) / 6;
  }
  int count = 0;
  for (const auto& [part, isClosed] : closed) {
    if (!isClosed) continue;
    ++count;
    EXPECT_GT(volume[part], 0) << object << ": a closed part faces inward";
  }
  return count;
}

class ObjExportTest : public PlughostFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(ObjExportTest, ObjLoadsWithAMaterialPerDomainAndCleanOutwardFaces) {
  const std::filesystem::path obj = fDataFolder / (GetParam() + ".obj");
  const PlughostRun run = Run("--strict mesh " + Quoted(ExamplePath(GetParam().c_str())) + " -o " + Quoted(obj));
  ASSERT_EQ(run.fExit, 0) << run.fErr;
  EXPECT_EQ(run.fErr, "");

  Assimp::Importer importer;
  const aiScene* scene = importer.ReadFile(obj.string(), aiProcess_ValidateDataStructure);
  ASSERT_NE(scene, nullptr) << importer.GetErrorString();
  EXPECT_FALSE(scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE);
  ASSERT_GT(scene->mNumMeshes, 0u);

  // Materials: the library's, each named once with its own colour, the defaults among them.
  const std::map<std::string, std::string> library = MaterialLibrary(ReadText(fDataFolder / (GetParam() + ".mtl")));
  std::set<std::string> colours;
  for (const auto& [name, colour] : library) EXPECT_TRUE(colours.insert(colour).second) << name << " " << colour;
  for (const char* name : {"Exterior_Wall_Faces_and_Edges", "Interior_Walls_and_Columns", "Floors", "Ceilings",
                           "Roof_Eaves_and_Gable_Ends", "Roof_Slopes", "Roof_Ridges_and_Flat_Tops", "Roof_Underside"})
    EXPECT_EQ(library.count(name), 1u) << name;
  std::set<std::string> loaded;
  for (uint32_t i = 0; i < scene->mNumMaterials; ++i) {
    aiString name;
    scene->mMaterials[i]->Get(AI_MATKEY_NAME, name);
    if (std::string(name.C_Str()) != AI_DEFAULT_MATERIAL_NAME) {
      EXPECT_TRUE(loaded.insert(name.C_Str()).second);
    }
  }
  EXPECT_EQ(loaded.size(), library.size());
  for (const auto& [name, colour] : library) EXPECT_EQ(loaded.count(name), 1u) << name;

  // Faces, with positions welded by value: assimp splits the objects by material, while
  // a closed part (a wall with its edges and caps) spans several.
  std::map<Position, uint32_t> welded;
  std::vector<Triangle> triangles;
  const auto checkNode = [&](const aiNode* node) {
    for (uint32_t m = 0; m < node->mNumMeshes; ++m) {
      const aiMesh* mesh = scene->mMeshes[node->mMeshes[m]];
      aiString material;
      scene->mMaterials[mesh->mMaterialIndex]->Get(AI_MATKEY_NAME, material);
      EXPECT_EQ(library.count(material.C_Str()), 1u) << material.C_Str();
      ASSERT_TRUE(mesh->HasNormals());
      ASSERT_TRUE(mesh->HasTextureCoords(0));
      for (uint32_t v = 0; v < mesh->mNumVertices; ++v) {
        EXPECT_TRUE(Finite(mesh->mVertices[v]) && Finite(mesh->mNormals[v]) && Finite(mesh->mTextureCoords[0][v]))
            << node->mName.C_Str() << " vertex " << v;
        EXPECT_NEAR(mesh->mNormals[v].Length(), 1, 1e-3) << node->mName.C_Str();
      }
      for (uint32_t f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace& face = mesh->mFaces[f];
        ASSERT_EQ(face.mNumIndices, 3u);
        Triangle triangle;
        std::array<double, 3> normals{0, 0, 0};
        for (int k = 0; k < 3; ++k) {
          const aiVector3D& p = mesh->mVertices[face.mIndices[k]];
          const aiVector3D& n = mesh->mNormals[face.mIndices[k]];
          triangle.fAt[k] = p;
          triangle.fCorner[k] = welded.emplace(Position{p.x, p.y, p.z}, welded.size()).first->second;
          normals = {normals[0] + n.x, normals[1] + n.y, normals[2] + n.z};
        }
        const std::array<double, 3> winding =
            Cross(Sub(triangle.fAt[1], triangle.fAt[0]), Sub(triangle.fAt[2], triangle.fAt[0]));
        const double area = std::sqrt(Dot(winding, winding)) / 2;
        EXPECT_GT(area, kMinFaceArea) << node->mName.C_Str() << " " << material.C_Str() << " face " << f;
        if (area > kMinFaceArea) {
          EXPECT_GT(Dot(winding, normals), 0) << node->mName.C_Str() << " " << material.C_Str() << " face " << f;
        }
        // Domains hold what their names say: the slopes are sloped, the slabs lie level
        // with steep edges (their rims set back a centimetre into the slab).
        const double up = area > kMinFaceArea ? winding[1] / (2 * area) : 0;
        const std::string domain = material.C_Str();
        if (area > kMinFaceArea && domain == "Roof_Slopes") {
          EXPECT_TRUE(std::fabs(up) > 0.05 && std::fabs(up) < 0.999) << "slope face " << f << " up " << up;
        }
        if (area > kMinFaceArea && (domain == "Floors" || domain == "Ceilings")) {
          EXPECT_TRUE(std::fabs(up) < 0.3 || std::fabs(up) > 1 - 1e-3) << domain << " face " << f << " up " << up;
        }
        triangles.push_back(triangle);
      }
    }
  };
  for (uint32_t i = 0; i < scene->mRootNode->mNumChildren; ++i) checkNode(scene->mRootNode->mChildren[i]);
  RecordProperty("closed_parts", ExpectClosedPartsFaceOutward(triangles, GetParam()));

  // Every position, texture coordinate and normal written is used by a face.
  std::istringstream lines(ReadText(obj));
  std::string line;
  std::map<char, uint32_t> written;
  std::map<char, std::set<uint32_t>> used;
  while (std::getline(lines, line)) {
    if (line.rfind("v ", 0) == 0) ++written['v'];
    if (line.rfind("vt ", 0) == 0) ++written['t'];
    if (line.rfind("vn ", 0) == 0) ++written['n'];
    if (line.rfind("f ", 0) != 0) continue;
    std::istringstream corners(line.substr(2));
    std::string corner;
    while (corners >> corner) {
      uint32_t v = 0, t = 0, n = 0;
      ASSERT_EQ(std::sscanf(corner.c_str(), "%u/%u/%u", &v, &t, &n), 3) << line;
      used['v'].insert(v);
      used['t'].insert(t);
      used['n'].insert(n);
    }
  }
  for (const char kind : {'v', 't', 'n'}) EXPECT_EQ(used[kind].size(), written[kind]) << kind;

  // The objects of the levels hold every face of the whole building, ceilings and roofs
  // included.
  std::unique_ptr<Bundle> stavelo = Load("Stavelo");
  SceneDocument document;
  std::string error;
  std::vector<std::string> warnings;
  ASSERT_EQ(ReadSceneFile(ExamplePath(GetParam().c_str()), {stavelo.get()}, document, error, warnings), MC_S_OK);
  uint32_t whole = 0;
  for (const SceneDocument::Primitive& primitive : document.GetPrimitives()) {
    TMCCountedPtr<I3DExGeometricPrimitive> geometry;
    ASSERT_EQ(primitive.fComponent->QueryInterface(IID_I3DExGeometricPrimitive, geometry.AsSlot()), MC_S_OK);
    TMCCountedPtr<FacetMesh> mesh;
    ASSERT_EQ(geometry->GetFacetMesh(0, &mesh), MC_S_OK);
    whole += mesh->GetFacetCount();
  }
  document.Clear();
  uint32_t faces = 0;
  for (uint32_t i = 0; i < scene->mNumMeshes; ++i) faces += scene->mMeshes[i]->mNumFaces;
  EXPECT_EQ(faces, whole);
}

INSTANTIATE_TEST_SUITE_P(Examples, ObjExportTest, ::testing::ValuesIn(ExampleNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
