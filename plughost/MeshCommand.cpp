// plughost mesh: reads a scene document through the bundles and writes the facet mesh of
// each primitive as a Wavefront OBJ file, one object per primitive and one group per
// shading domain.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <map>

#include "host/FacetMesh.h"
#include "host/interfaces/I3DExGeometricPrimitive.h"
#include "host/interfaces/InterfaceIds.h"
#include "plughost/Commands.h"
#include "plughost/ModelerMesh.h"
#include "plughost/ObjWriter.h"
#include "plughost/SceneCommandSupport.h"

namespace {

// Spaces would split an OBJ name.
std::string ObjName(std::string name) {
  for (char& c : name)
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') c = '_';
  return name.empty() ? std::string("unnamed") : name;
}

}  // namespace

void WriteMesh(std::FILE* file, const std::string& name, I3DExGeometricPrimitive& primitive, const FacetMesh& mesh,
               uint32& base) {
  std::fprintf(file, "o %s\n", ObjName(name).c_str());
  const uint32 vertices = mesh.GetVertexCount();
  const bool hasNormals = mesh.fNormals.GetElemCount() == vertices;
  const bool hasUV = mesh.fUV.GetElemCount() == vertices;
  for (uint32 i = 0; i < vertices; ++i)
    std::fprintf(file, "v %.9g %.9g %.9g\n", mesh.fVertices[i].x, mesh.fVertices[i].y, mesh.fVertices[i].z);
  for (uint32 i = 0; hasUV && i < vertices; ++i) std::fprintf(file, "vt %.9g %.9g\n", mesh.fUV[i].x, mesh.fUV[i].y);
  for (uint32 i = 0; hasNormals && i < vertices; ++i)
    std::fprintf(file, "vn %.9g %.9g %.9g\n", mesh.fNormals[i].x, mesh.fNormals[i].y, mesh.fNormals[i].z);

  // The primitive's domains by id, in its own order; ids it does not list get a group too.
  std::map<uint32, std::string> names;
  std::vector<uint32> order;
  for (uint32 i = 0; i < primitive.GetUVSpaceCount(); ++i) {
    UVSpaceInfo info;
    if (primitive.GetUVSpace(i, &info) != MC_S_OK) continue;
    const uint32 id = static_cast<uint32>(info.fId);
    if (names.emplace(id, info.fName.StrGet()).second) order.push_back(id);
  }
  for (uint32 f = 0; f < mesh.GetFacetCount(); ++f) {
    const uint32 id = f < mesh.fDomains.GetElemCount() ? mesh.fDomains[f] : 0;
    if (names.emplace(id, "domain " + std::to_string(id)).second) order.push_back(id);
  }
  const auto corner = [&](uint32 index) {
    const uint32 n = base + index + 1;
    if (hasUV && hasNormals) return std::to_string(n) + "/" + std::to_string(n) + "/" + std::to_string(n);
    if (hasNormals) return std::to_string(n) + "//" + std::to_string(n);
    if (hasUV) return std::to_string(n) + "/" + std::to_string(n);
    return std::to_string(n);
  };
  for (const uint32 id : order) {
    bool opened = false;
    for (uint32 f = 0; f < mesh.GetFacetCount(); ++f) {
      const uint32 domain = f < mesh.fDomains.GetElemCount() ? mesh.fDomains[f] : 0;
      if (domain != id) continue;
      if (!opened) {
        std::fprintf(file, "g %s\n", ObjName(names[id]).c_str());
        opened = true;
      }
      const TIndex3& facet = mesh.fFacets[f];
      std::fprintf(file, "f %s %s %s\n", corner(facet.a).c_str(), corner(facet.b).c_str(), corner(facet.c).c_str());
    }
  }
  base += vertices;
}

namespace {

ModelerMeshOptions gModelerMesh;

int RunMesh(const HostOptions& options, const std::string& scene, const std::string& output) {
  if (gModelerMesh.fModeler) return RunModelerMesh(options, scene, output, gModelerMesh);
  HostEnvironment environment(DataFolderFor(options));
  environment.Parts().SetEcho(false);
  const LoadedBundles bundles = LoadDefaultBundles(environment);
  SceneDocument document;
  if (!ReadSceneForCommand("mesh", scene, bundles, document)) return 1;
  std::FILE* file = std::fopen(output.c_str(), "w");
  if (!file) {
    std::fprintf(stderr, "plughost mesh: cannot create %s\n", output.c_str());
    return 1;
  }
  std::fprintf(file, "# facet meshes of %s\n", scene.c_str());
  uint32 base = 0;
  uint32 facets = 0;
  int exitCode = 0;
  for (const SceneDocument::Primitive& primitive : document.GetPrimitives()) {
    TMCCountedPtr<I3DExGeometricPrimitive> geometry;
    if (primitive.fComponent->QueryInterface(IID_I3DExGeometricPrimitive, geometry.AsSlot()) != MC_S_OK || !geometry)
      continue;
    TMCCountedPtr<FacetMesh> mesh;
    if (geometry->GetFacetMesh(0, &mesh) != MC_S_OK || !mesh) {
      std::fprintf(stderr, "plughost mesh: the primitive \"%s\" gave no mesh\n", primitive.fName.c_str());
      exitCode = 1;
      continue;
    }
    WriteMesh(file, primitive.fName, *geometry, *mesh, base);
    facets += mesh->GetFacetCount();
  }
  const bool written = std::fclose(file) == 0;
  document.Clear();
  if (!written) {
    std::fprintf(stderr, "plughost mesh: cannot write %s\n", output.c_str());
    return 1;
  }
  std::printf("%u triangle(s), %u vertices written to %s\n", facets, base, output.c_str());
  return exitCode;
}

const CommandRegistration kMesh([](CLI::App& app, const HostOptions& options, int* exitCode) {
  AddSceneCommand(app, options, exitCode, "mesh", "read a scene document and write its primitives' facet meshes as OBJ",
                  "OBJ file to write", RunMesh);
  AddModelerMeshOptions(*app.get_subcommand("mesh"), gModelerMesh);
});

}  // namespace
