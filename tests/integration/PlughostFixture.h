#pragma once
// Runs the built plughost as a user does, with its host folders in the test's temporary
// folder, and keeps its exit code, standard output and standard error.

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "integration/BundleFixture.h"

struct PlughostRun {
  int fExit = -1;
  std::string fOut;
  std::string fErr;
};

class PlughostFixture : public BundleFixture {
 protected:
  static std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::string Quoted(const std::filesystem::path& path) {
    std::string quoted(1, '\'');
    quoted += path.string();
    quoted += '\'';
    return quoted;
  }
  static std::string ExamplePath(const char* name) {
    return std::string(PLUGHOST_SOURCE_DIR) + "/examples/" + name + ".scene";
  }

  // plughost with `arguments`, its data folder given first unless `arguments` names one.
  PlughostRun Run(const std::string& arguments) {
    const std::filesystem::path out = fDataFolder / "stdout.txt", err = fDataFolder / "stderr.txt";
    std::string command = std::string(PLUGHOST_BUNDLE_DIR) + "/plughost ";
    if (arguments.find("--data-folder") == std::string::npos)
      command += "--data-folder " + Quoted(fDataFolder / "host") + " ";
    command += arguments + " >" + Quoted(out) + " 2>" + Quoted(err);
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(out), ReadText(err)};
  }

  std::filesystem::path Write(const char* name, const std::string& text) {
    const std::filesystem::path path = fDataFolder / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // A building document whose ground level holds a 6 x 4 rectangle of walls and
  // `planExtra` at the end of its plan.
  static std::string Building(const std::string& planExtra, const std::string& buildingExtra = "") {
    return "Prim {\n  Clas 4 -1047860737 1090137554 -1267123523 -1278616503\n  Name \"B\"\n  Data {\n    Buil {\n"
           "      Vers 1.3\n" +
           buildingExtra +
           "      Leve {\n        LevH -1\n        Plan {\n"
           "          Poin {\n            Posi 0 0\n          }\n          Poin {\n            Posi 6 0\n          }\n"
           "          Poin {\n            Posi 6 4\n          }\n          Poin {\n            Posi 0 4\n          }\n"
           "          Wall {\n            Inde 2 0 1\n          }\n          Wall {\n            Inde 2 1 2\n          }\n"
           "          Wall {\n            Inde 2 2 3\n          }\n          Wall {\n            Inde 2 3 0\n          }\n" +
           planExtra + "        }\n      }\n    }\n  }\n}\n";
  }
};
