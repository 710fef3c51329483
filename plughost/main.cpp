// plughost: the headless host on the command line.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <string>

#include "plughost/Commands.h"
#include "runtime/HostEnvironment.h"

namespace {
std::vector<CommandAdder>& Registry() {
  static std::vector<CommandAdder> commands;
  return commands;
}
}  // namespace

CommandRegistration::CommandRegistration(CommandAdder adder) { Registry().push_back(std::move(adder)); }

const std::vector<CommandAdder>& RegisteredCommands() { return Registry(); }

std::string DataFolderFor(const HostOptions& options) {
  return options.fDataFolder.empty() ? DefaultHostDataFolder() : options.fDataFolder;
}

int main(int argc, char** argv) {
  CLI::App app{"plughost: loads the Stavelo and Velmora bundles and drives them as the host application does"};
  app.require_subcommand(1);
  app.fallthrough();
  HostOptions options;
  app.add_option("--data-folder", options.fDataFolder, "folder for the host's user and standard folders");

  int exitCode = 0;
  for (const CommandAdder& add : RegisteredCommands()) add(app, options, &exitCode);

  try {
    CLI11_PARSE(app, argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "plughost: %s\n", e.what());
    return 1;
  }
  return exitCode;
}
