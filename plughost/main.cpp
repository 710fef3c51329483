// plughost: the headless host on the command line.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "plughost/Commands.h"
#include "runtime/HostEnvironment.h"

namespace {
// A function-local static is built on first use, so command objects in other source files can
// register during static initialisation, whatever order those files are initialised in.
std::vector<CommandAdder>& Registry() {
  static std::vector<CommandAdder> commands;
  return commands;
}

constexpr int kUsageExit = 2;

// The first word that is neither an option nor an option's value, when no subcommand
// has that name: what CLI11 would only call an unexpected argument.
std::string MistypedSubcommand(const CLI::App& app, int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* word = argv[i];
    // The value after --data-folder is skipped so that it is not taken for a subcommand: in
    // "--data-folder /tmp swich" the word returned is "swich". The form with an equals sign is a
    // single word and falls to the dash test below.
    if (std::strcmp(word, "--data-folder") == 0) {
      ++i;
      continue;
    }
    if (word[0] == '-') continue;
    // With a filter, CLI11 returns the defined subcommands; without one it returns those already
    // parsed, which are none at this point. Once a known name is met the search ends, since later
    // words belong to that command.
    for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
      if (command->get_name() == word) return {};
    return word;
  }
  return {};
}

std::string SubcommandNames(const CLI::App& app) {
  std::string names;
  for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
    names += (names.empty() ? "" : ", ") + command->get_name();
  return names;
}
}  // namespace

CommandRegistration::CommandRegistration(CommandAdder adder) { Registry().push_back(std::move(adder)); }

const std::vector<CommandAdder>& RegisteredCommands() { return Registry(); }

std::string DataFolderFor(const HostOptions& options) {
  const std::string folder = options.fDataFolder.empty() ? DefaultHostDataFolder() : options.fDataFolder;
  std::error_code error;
  // A plain file in the folder's place gets its own message here, before the creation is
  // attempted.
  if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error))
    throw std::runtime_error("the data folder " + folder + " is not a folder");
  // Creates missing parent folders too, and sets no error when the folder already exists.
  std::filesystem::create_directories(folder, error);
  if (error) throw std::runtime_error("the data folder " + folder + " cannot be made: " + error.message());
  return folder;
}

int main(int argc, char** argv) {
  CLI::App app{"plughost: loads the Stavelo and Velmora bundles and drives them as the host application does"};
  app.require_subcommand(1);
  // Lets options of the main app, such as --strict, follow the subcommand. Subcommands copy this
  // setting when they are created, so it must come before the registered commands are added.
  app.fallthrough();
  app.set_version_flag("--version", std::string("plughost ") + PLUGHOST_VERSION);
  app.footer(
      "Exit codes: 0 done; 1 an input or output failed (a document that cannot be read or holds no\n"
      "primitive, a file that cannot be written, a missing bundle, a warning with --strict); 2 usage\n"
      "(an unknown subcommand or option, a missing argument).\n"
      "mesh writes OBJ in metres, Y up unless --up z, with a material library beside it.");
  // The command callbacks keep a reference to these options and a pointer to exitCode, so both
  // must live until parsing is over.
  HostOptions options;
  app.add_option("--data-folder", options.fDataFolder, "folder for the host's user and standard folders");
  app.add_flag("--strict", options.fStrict, "any warning (an element dropped while reading, ...) fails with exit 1");

  int exitCode = 0;
  for (const CommandAdder& add : RegisteredCommands()) add(app, options, &exitCode);

  // Runs before the parse, so an unknown word is reported even when --help is also given.
  if (const std::string word = MistypedSubcommand(app, argc, argv); !word.empty()) {
    std::fprintf(stderr, "plughost: unknown subcommand \"%s\" (the subcommands are %s)\n", word.c_str(),
                 SubcommandNames(app).c_str());
    return kUsageExit;
  }
  try {
    // The subcommand's callback runs inside this call, so the command's whole work happens here
    // and exitCode is set by the time it returns.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // Used only to print the message; CLI11's own error number is dropped for the single usage
    // code. The help and version requests are parse errors too, which is why their handlers come
    // first.
    app.exit(e);
    return kUsageExit;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "plughost: %s\n", e.what());
    return 1;
  }
  return exitCode;
}
