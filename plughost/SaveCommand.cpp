// plughost save: reads a scene document through the bundles and writes it back, so that a
// read-write round trip can be checked.

#include <CLI/CLI.hpp>
#include <cstdio>

#include "plughost/Commands.h"
#include "plughost/SceneCommandSupport.h"

namespace {

// The locals are destroyed in reverse order, so the document goes before the bundles that made its
// primitives, and those go before their environment.
int RunSave(const HostOptions& options, const std::string& scene, const std::string& output) {
  const std::string dataFolder = DataFolderFor(options);
  HostEnvironment environment(dataFolder);
  environment.Parts().SetEcho(false);
  CommandWarnings warnings("save", options, dataFolder);
  const LoadedBundles bundles = LoadDefaultBundles(environment);
  SceneDocument document;
  if (!ReadSceneForCommand("save", scene, bundles, document, warnings)) return 1;
  std::string error;
  const MCResult result = WriteSceneFile(output, document, error);
  const std::size_t written = document.GetPrimitives().size();
  // The count above is taken first because this empties the document. The building reports are
  // taken after it, so they cover the writing and the clearing as well.
  document.Clear();
  if (result != MC_S_OK) {
    std::fprintf(stderr, "plughost save: %s\n", error.c_str());
    return 1;
  }
  warnings.TakeBuildingReports();
  std::printf("%zu primitive(s) read and written to %s\n", written, output.c_str());
  // The file is already written at this point; under --strict a late warning changes the exit code
  // and not the output.
  return warnings.FailStrict() ? 1 : 0;
}

const CommandRegistration kSave([](CLI::App& app, const HostOptions& options, int* exitCode) {
  AddSceneCommand(app, options, exitCode, "save", "read a scene document through the bundles and write it back",
                  "scene document to write", RunSave);
});

}  // namespace
