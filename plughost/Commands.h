#pragma once
// The subcommands of plughost. Each command file registers itself with a
// CommandRegistration at start-up, so commands are added without touching main.

#include <functional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

struct HostOptions {
  std::string fDataFolder;  // empty: the default under the user's data folder
  bool fStrict = false;     // any warning fails the command
};

// Adds a subcommand to `app`; the callback it sets runs the command and stores the exit
// code in `*exitCode`.
using CommandAdder = std::function<void(CLI::App& app, const HostOptions& options, int* exitCode)>;

struct CommandRegistration {
  explicit CommandRegistration(CommandAdder adder);
};

const std::vector<CommandAdder>& RegisteredCommands();

// The bundles beside the plughost executable.
std::vector<std::string> DefaultBundlePaths();
// The host data folder the options name, made when missing; throws std::runtime_error
// when it is not a folder or cannot be made (the building's exception log lives there).
std::string DataFolderFor(const HostOptions& options);
