#include "plughost/SceneCommandSupport.h"

#include <CLI/CLI.hpp>
#include <cstdio>

LoadedBundles LoadDefaultBundles(HostEnvironment& environment) {
  LoadedBundles loaded;
  for (const std::string& path : DefaultBundlePaths()) {
    loaded.fOwned.push_back(Bundle::Load(path, environment));
    loaded.fBundles.push_back(loaded.fOwned.back().get());
  }
  return loaded;
}

bool ReadSceneForCommand(const char* command, const std::string& scene, const LoadedBundles& bundles,
                         SceneDocument& document) {
  std::string error;
  std::vector<std::string> warnings;
  const MCResult result = ReadSceneFile(scene, bundles.fBundles, document, error, warnings);
  for (const std::string& warning : warnings) std::fprintf(stderr, "plughost %s: %s\n", command, warning.c_str());
  if (result == MC_S_OK) return true;
  std::fprintf(stderr, "plughost %s: %s\n", command, error.c_str());
  return false;
}

void AddSceneCommand(CLI::App& app, const HostOptions& options, int* exitCode, const char* name,
                     const char* description, const char* outputHelp, SceneCommandRun run) {
  auto scene = std::make_shared<std::string>();
  auto output = std::make_shared<std::string>();
  CLI::App* command = app.add_subcommand(name, description);
  command->add_option("scene", *scene, "scene document to read")->required();
  command->add_option("-o,--output", *output, outputHelp)->required();
  command->callback([&options, scene, output, exitCode, name, run] {
    try {
      *exitCode = run(options, *scene, *output);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "plughost %s: %s\n", name, e.what());
      *exitCode = 1;
    }
  });
}
