// plughost session SCRIPT -o DIR: replays a modeling session (docs/session-format.md).

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "plughost/Commands.h"
#include "plughost/Session.h"

namespace {

// Replays a script of modeling steps through the headless host and reports through the exit code.
// The script is read and parsed in full first, then each line goes in order to one Session, which
// is finished even after a failed line. The host environment collects the call log throughout, and
// it is written out last. Exit code 2 means the script could not be read or parsed, 1 that
// something failed later.
constexpr int kUsageError = 2;

int RunSession(const HostOptions& options, const std::string& script, const std::string& output) {
  std::ifstream in(script);
  if (!in) {
    std::fprintf(stderr, "plughost session: cannot read %s\n", script.c_str());
    return kUsageError;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<ScriptLine> lines;
  try {
    // Parsing everything before the output folder is made means a syntax error on the last line
    // still leaves nothing played and nothing created.
    lines = ParseScript(text.str());
  } catch (const ScriptSyntaxError& e) {
    std::fprintf(stderr, "%s:%d: %s\n", script.c_str(), e.GetLine(), e.what());
    return kUsageError;
  }
  std::error_code made;
  // With the error_code overload a folder that already exists is no error, so a script can be
  // replayed into the same place.
  std::filesystem::create_directories(output, made);
  if (made) {
    std::fprintf(stderr, "plughost session: cannot make %s: %s\n", output.c_str(), made.message().c_str());
    return 1;
  }
  const std::string dataFolder = DataFolderFor(options);
  HostEnvironment environment(dataFolder);
  environment.Parts().SetEcho(false);
  environment.Log().ListEveryCall(true);
  CommandWarnings warnings("session", options, dataFolder);
  const LoadedBundles bundles = LoadDefaultBundles(environment);
  int exitCode = 0;
  {
    // The inner scope destroys the session while the environment and bundles it refers to still
    // exist, and before the log is written and the exceptions counted.
    Session session(environment, bundles, warnings, output);
    try {
      for (const ScriptLine& line : lines) {
        try {
          session.Perform(line);
        } catch (const SessionError& e) {
          std::fprintf(stderr, "%s:%d: %s\n", script.c_str(), line.fLine, e.what());
          exitCode = 1;
          // Later lines build on earlier ones, so the first failure ends the replay.
          break;
        }
      }
      session.Finish();
    } catch (const SessionError& e) {
      std::fprintf(stderr, "plughost session: %s\n", e.what());
      exitCode = 1;
    }
  }
  const std::string log = (std::filesystem::path(output) / "session.log").string();
  if (!environment.Log().WriteTo(log)) {
    std::fprintf(stderr, "plughost session: cannot write %s\n", log.c_str());
    exitCode = 1;
  }
  if (environment.Log().GetExceptionCount() > 0) {
    std::fprintf(stderr, "plughost session: %d exception(s) reached the host from a bundle (see %s)\n",
                 environment.Log().GetExceptionCount(), log.c_str());
    exitCode = 1;
  }
  if (exitCode == 0) std::printf("%zu line(s) played, results in %s\n", lines.size(), output.c_str());
  return exitCode;
}

const CommandRegistration kSession([](CLI::App& app, const HostOptions& options, int* exitCode) {
  // CLI11 fills these strings and runs the callback after this function has returned, so the
  // callback shares ownership of them.
  auto script = std::make_shared<std::string>();
  auto output = std::make_shared<std::string>();
  CLI::App* command = app.add_subcommand("session", "replay a modeling session script and write its results");
  command->add_option("script", *script, "session script (docs/session-format.md)")->required();
  command->add_option("-o,--output", *output, "folder for the saved documents, OBJ files, pane images and session.log")
      ->required();
  command->callback([&options, script, output, exitCode] {
    try {
      *exitCode = RunSession(options, *script, *output);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "plughost session: %s\n", e.what());
      *exitCode = 1;
    }
  });
});

}  // namespace
