#pragma once
// What the commands that read a scene document share: the bundles they load, the reading
// with its messages, and the "NAME SCENE -o OUTPUT" form of their command line.

#include <memory>
#include <string>
#include <vector>

#include "plughost/Commands.h"
#include "runtime/Bundle.h"
#include "runtime/SceneDocument.h"

struct LoadedBundles {
  std::vector<std::unique_ptr<Bundle>> fOwned;
  std::vector<Bundle*> fBundles;
};

// Both bundles beside plughost, loaded into `environment`.
LoadedBundles LoadDefaultBundles(HostEnvironment& environment);

// Reads `scene` through the bundles into `document`; warnings and the error go to
// stderr after "plughost COMMAND: ". False when the document could not be read.
bool ReadSceneForCommand(const char* command, const std::string& scene, const LoadedBundles& bundles,
                         SceneDocument& document);

using SceneCommandRun = int (*)(const HostOptions& options, const std::string& scene, const std::string& output);

// Adds the subcommand "NAME SCENE -o OUTPUT"; an exception of `run` is reported and exits 1.
void AddSceneCommand(CLI::App& app, const HostOptions& options, int* exitCode, const char* name,
                     const char* description, const char* outputHelp, SceneCommandRun run);
