#pragma once
// Plays session scripts through plughost as a person does, from the source folder (the
// scripts name the examples as the README does), and reads back what they saved.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BundleFixture.h"

inline std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline size_t Count(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

class SessionPlayFixture : public BundleFixture {
 protected:
  // Plays the script file and answers plughost's exit code; the session log is kept in fLog.
  int PlayFile(const std::string& path) {
    const std::string command = std::string("cd ") + PLUGHOST_SOURCE_DIR + " && " + PLUGHOST_BUNDLE_DIR +
                                "/plughost --data-folder " + (fDataFolder / "host").string() + " session " + path +
                                " -o " + Out().string() + " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    fLog = Contents(Out() / "session.log");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Plays `script`, written to a file first.
  int Play(const std::string& script) {
    const std::filesystem::path path = fDataFolder / "script.session";
    std::ofstream(path) << script;
    return PlayFile(path.string());
  }
  std::filesystem::path Out() const { return fDataFolder / "out"; }
  std::string Saved(const std::string& name) const { return Contents(Out() / name); }
  bool Logged(const std::string& text) const { return fLog.find(text) != std::string::npos; }

  std::string fLog;
};
