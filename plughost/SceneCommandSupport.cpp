/*
 * Gives the scene commands their common steps: loading the bundles, reading a document and
 * reporting what went wrong. A command loads the bundles, makes one CommandWarnings and passes
 * both to ReadSceneForCommand. Warnings add to that object's count, which FailStrict tests after
 * the read and which a command can test again at its end.
 */
#include "plughost/SceneCommandSupport.h"

#include <CLI/CLI.hpp>
#include <cstdio>

LoadedBundles LoadDefaultBundles(HostEnvironment& environment) {
  LoadedBundles loaded;
  for (const std::string& path : DefaultBundlePaths()) {
    // fOwned holds the bundles and fBundles lists the same ones as plain pointers. These stay
    // valid while the vector grows, because the bundles themselves do not move, but not beyond the
    // life of fOwned.
    loaded.fOwned.push_back(Bundle::Load(path, environment));
    loaded.fBundles.push_back(loaded.fOwned.back().get());
  }
  return loaded;
}

// The command name is kept as a pointer, so it has to outlive this object; a string literal does.
CommandWarnings::CommandWarnings(const char* command, const HostOptions& options, const std::string& dataFolder)
    : fCommand(command), fStrict(options.fStrict), fReports(dataFolder) {}

void CommandWarnings::Warn(const std::string& text) {
  std::fprintf(stderr, "plughost %s: warning: %s\n", fCommand, text.c_str());
  ++fCount;
}

void CommandWarnings::TakeBuildingReports() {
  for (const std::string& line : fReports.TakeNewLines()) Warn(line);
}

bool CommandWarnings::FailStrict() {
  if (!fStrict || fCount == 0) return false;
  std::fprintf(stderr, "plughost %s: %u warning(s) with --strict\n", fCommand, static_cast<unsigned>(fCount));
  return true;
}

bool ReadSceneForCommand(const char* command, const std::string& scene, const LoadedBundles& bundles,
                         SceneDocument& document, CommandWarnings& warnings) {
  std::string error;
  std::vector<std::string> read;
  const MCResult result = ReadSceneFile(scene, bundles.fBundles, document, error, read);
  // Warnings are shown before the result is tested, so a failed read still tells what led up to
  // it.
  for (const std::string& warning : read) warnings.Warn(scene + ": " + warning);
  warnings.TakeBuildingReports();
  if (result != MC_S_OK) {
    std::fprintf(stderr, "plughost %s: %s\n", command, error.c_str());
    return false;
  }
  if (document.GetPrimitiveBlockCount() == 0) {
    std::fprintf(stderr, "plughost %s: %s: the document holds no primitive (no \"Prim\" block)\n", command,
                 scene.c_str());
    return false;
  }
  // Under --strict a warning from reading stops the command here, before it has written any
  // output.
  return !warnings.FailStrict();
}

CLI::App* AddSceneCommand(CLI::App& app, const HostOptions& options, int* exitCode, const char* name,
                          const char* description, const char* outputHelp, SceneCommandRun run) {
  // CLI11 writes into these strings during parsing, after this function has returned; the callback
  // shares them and so keeps them alive.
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
  return command;
}
