// plughost mesh: reads a scene document through the bundles and writes the facet meshes
// of its primitives as a Wavefront OBJ file with its material library: an object per
// level of a building (per primitive otherwise), a group and material per shading domain.

#include <CLI/CLI.hpp>
#include <cstdio>

#include "plughost/Commands.h"
#include "plughost/ModelerMesh.h"
#include "plughost/SceneObj.h"

namespace {

int RunMesh(const HostOptions& options, const std::string& scene, const std::string& output, EUpAxis up) {
  const std::string dataFolder = DataFolderFor(options);
  HostEnvironment environment(dataFolder);
  environment.Parts().SetEcho(false);
  CommandWarnings warnings("mesh", options, dataFolder);
  const LoadedBundles bundles = LoadDefaultBundles(environment);
  SceneDocument document;
  if (!ReadSceneForCommand("mesh", scene, bundles, document, warnings)) return 1;
  const SceneObjResult result = WriteSceneObj(bundles, document, scene, output, up);
  document.Clear();
  warnings.TakeBuildingReports();
  for (const std::string& name : result.fMeshless)
    std::fprintf(stderr, "plughost mesh: the primitive \"%s\" gave no mesh\n", name.c_str());
  if (!result.fError.empty()) {
    std::fprintf(stderr, "plughost mesh: %s\n", result.fError.c_str());
    return 1;
  }
  std::printf("%u triangle(s), %u positions written to %s (materials in %s)\n", result.fFacets, result.fPositions,
              output.c_str(), result.fLibrary.c_str());
  return warnings.FailStrict() || !result.fMeshless.empty() ? 1 : 0;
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
