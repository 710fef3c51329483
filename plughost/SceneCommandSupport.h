#pragma once
// What the commands that read a scene document share: the bundles they load, the reading
// with its warnings, and the "NAME SCENE -o OUTPUT" form of their command line.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plughost/BuildingReports.h"
#include "plughost/Commands.h"
#include "runtime/Bundle.h"
#include "runtime/SceneDocument.h"

struct LoadedBundles {
  std::vector<std::unique_ptr<Bundle>> fOwned;
  std::vector<Bundle*> fBundles;
};

// Both bundles beside plughost, loaded into `environment`.
LoadedBundles LoadDefaultBundles(HostEnvironment& environment);

// The warnings of one command, shown on stderr after "plughost COMMAND: warning: ", and
// whether they fail it (--strict).
class CommandWarnings {
 public:
  CommandWarnings(const char* command, const HostOptions& options, const std::string& dataFolder);

  void Warn(const std::string& text);
  // Shows what the building bundle reported since the last call.
  void TakeBuildingReports();
  // True, with the reason on stderr, when --strict is given and a warning was shown.
  bool FailStrict();

 private:
  const char* fCommand;
  bool fStrict;
  BuildingReports fReports;
  uint32 fCount = 0;
};

// Reads `scene` through the bundles into `document`; the error goes to stderr after
// "plughost COMMAND: ". False when the document could not be read, holds no primitive,
// or (with --strict) gave a warning.
bool ReadSceneForCommand(const char* command, const std::string& scene, const LoadedBundles& bundles,
                         SceneDocument& document, CommandWarnings& warnings);

using SceneCommandRun =
    std::function<int(const HostOptions& options, const std::string& scene, const std::string& output)>;

// Adds the subcommand "NAME SCENE -o OUTPUT"; an exception of `run` is reported and exits 1.
CLI::App* AddSceneCommand(CLI::App& app, const HostOptions& options, int* exitCode, const char* name,
                          const char* description, const char* outputHelp, SceneCommandRun run);
