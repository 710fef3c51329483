// plughost mesh: reads a scene document through the bundles and writes the facet meshes
// of its primitives as a Wavefront OBJ file with its material library: an object per
// level of a building (per primitive otherwise), a group and material per shading domain.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <map>

#include "host/FacetMesh.h"
#include "host/interfaces/I3DExGeometricPrimitive.h"
#include "host/interfaces/InterfaceIds.h"
#include "plughost/Commands.h"
#include "plughost/ModelerMesh.h"
#include "plughost/ObjWriter.h"
#include "plughost/PrimitiveLevels.h"
#include "plughost/SceneCommandSupport.h"

namespace {

std::map<uint32, std::string> DomainNames(I3DExGeometricPrimitive& primitive, ObjWriter& writer) {
  std::map<uint32, std::string> names;
  for (uint32 i = 0; i < primitive.GetUVSpaceCount(); ++i) {
    UVSpaceInfo info;
    if (primitive.GetUVSpace(i, &info) != MC_S_OK) continue;
    if (names.emplace(static_cast<uint32>(info.fId), info.fName.StrGet()).second) writer.NameMaterial(info.fName.StrGet());
  }
  return names;
}

// Writes one primitive: one object per level when it is a building, else one object.
bool WritePrimitive(ObjWriter& writer, const LoadedBundles& bundles, const SceneDocument::Primitive& primitive,
                    I3DExGeometricPrimitive& geometry) {
  const std::map<uint32, std::string> domains = DomainNames(geometry, writer);
  const PrimitiveLevels levels = ReadPrimitiveLevels(*primitive.fComponent);
  std::vector<TMCCountedPtr<FacetMesh>> levelMeshes;
  for (std::size_t i = 0; i < levels.fNames.size(); ++i) {
    levelMeshes.push_back(LevelFacetMesh(bundles.fBundles, primitive.fClassId, levels, i));
    if (!levelMeshes.back()) break;
  }
  if (!levels.fNames.empty() && levelMeshes.size() == levels.fNames.size() && levelMeshes.back()) {
    for (std::size_t i = 0; i < levels.fNames.size(); ++i) {
      if (levelMeshes[i]->GetFacetCount() == 0) continue;
      writer.BeginObject(primitive.fName + "." + levels.fNames[i]);
      writer.AddMesh(*levelMeshes[i], domains);
    }
    return true;
  }
  TMCCountedPtr<FacetMesh> mesh;
  if (geometry.GetFacetMesh(0, &mesh) != MC_S_OK || !mesh) return false;
  writer.BeginObject(primitive.fName);
  writer.AddMesh(*mesh, domains);
  return true;
}

int RunMesh(const HostOptions& options, const std::string& scene, const std::string& output, EUpAxis up) {
  const std::string dataFolder = DataFolderFor(options);
  HostEnvironment environment(dataFolder);
  environment.Parts().SetEcho(false);
  CommandWarnings warnings("mesh", options, dataFolder);
  const LoadedBundles bundles = LoadDefaultBundles(environment);
  SceneDocument document;
  if (!ReadSceneForCommand("mesh", scene, bundles, document, warnings)) return 1;
  const std::filesystem::path library = std::filesystem::path(output).replace_extension(".mtl");
  std::FILE* file = std::fopen(output.c_str(), "w");
  if (!file) {
    std::fprintf(stderr, "plughost mesh: cannot create %s\n", output.c_str());
    return 1;
  }
  std::fprintf(file, "# facet meshes of %s\n", scene.c_str());
  ObjWriter writer(file, up, library.filename().string());
  int exitCode = 0;
  for (const SceneDocument::Primitive& primitive : document.GetPrimitives()) {
    TMCCountedPtr<I3DExGeometricPrimitive> geometry;
    if (primitive.fComponent->QueryInterface(IID_I3DExGeometricPrimitive, geometry.AsSlot()) != MC_S_OK || !geometry)
      continue;
    if (!WritePrimitive(writer, bundles, primitive, *geometry)) {
      std::fprintf(stderr, "plughost mesh: the primitive \"%s\" gave no mesh\n", primitive.fName.c_str());
      exitCode = 1;
    }
  }
  const bool written = std::fclose(file) == 0;
  document.Clear();
  warnings.TakeBuildingReports();
  if (!written) {
    std::fprintf(stderr, "plughost mesh: cannot write %s\n", output.c_str());
    return 1;
  }
  if (!WriteMaterialLibrary(library.string(), writer.GetMaterials())) {
    std::fprintf(stderr, "plughost mesh: cannot write %s\n", library.string().c_str());
    return 1;
  }
  std::printf("%u triangle(s), %u positions written to %s (materials in %s)\n", writer.GetFacetCount(),
              writer.GetPositionCount(), output.c_str(), library.string().c_str());
  return warnings.FailStrict() ? 1 : exitCode;
}

ModelerMeshOptions gModelerMesh;

const CommandRegistration kMesh([](CLI::App& app, const HostOptions& options, int* exitCode) {
  auto up = std::make_shared<std::string>("y");
  CLI::App* command = AddSceneCommand(
      app, options, exitCode, "mesh", "read a scene document and write its primitives' facet meshes as OBJ",
      "OBJ file to write (its .mtl material library is written beside it)",
      [up](const HostOptions& options, const std::string& scene, const std::string& output) {
        if (gModelerMesh.fModeler) return RunModelerMesh(options, scene, output, gModelerMesh);
        return RunMesh(options, scene, output, *up == "z" ? EUpAxis::kZ : EUpAxis::kY);
      });
  command->add_option("--up", *up, "the OBJ's up axis: y (default, as OBJ importers assume) or z (the building's own)")
      ->check(CLI::IsMember({"y", "z"}));
  AddModelerMeshOptions(*command, gModelerMesh);
});

}  // namespace
