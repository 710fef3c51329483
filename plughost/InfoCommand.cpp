// plughost info: loads bundles and lists the class ids their factories answer.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

#include "host/interfaces/InterfaceIds.h"
#include "plughost/Commands.h"
#include "runtime/Bundle.h"
#include "runtime/SceneDocument.h"

std::vector<std::string> DefaultBundlePaths() {
  // The link names the running executable, so the bundles are found whatever the working directory
  // is. This relies on Linux's /proc, and read_symlink throws when the link cannot be read.
  const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  return {(folder / "libStavelo.so").string(), (folder / "libVelmora.so").string()};
}

namespace {

int RunInfo(const HostOptions& options, std::vector<std::string> bundles) {
  if (bundles.empty()) bundles = DefaultBundlePaths();
  HostEnvironment environment(DataFolderFor(options));
  environment.Parts().SetEcho(false);
  int exitCode = 0;
  for (const std::string& path : bundles) {
    if (!std::filesystem::exists(path)) {
      std::fprintf(stderr, "plughost info: the bundle %s is missing\n", path.c_str());
      // A missing bundle makes the command fail in the end, but the remaining ones are still
      // listed.
      exitCode = 1;
      continue;
    }
    std::unique_ptr<Bundle> bundle = Bundle::Load(path, environment);
    const ResourceFile& resources = bundle->GetResources();
    std::printf("%s (%s)\n", resources.GetBundleName().c_str(), path.c_str());
    int answered = 0;
    std::string notBuilt;
    for (const RegisteredComponent& component : resources.GetComponents()) {
      // Declared inside the loop so that each component is released before the next is made, and
      // before CanUnloadNow is asked below.
      TMCCountedPtr<IMCUnknown> made;
      const MCResult result = bundle->CreateComponent(component.fClassId, IID_IMCUnknown, made.AsSlot());
      if (result == MC_E_CLASSNOTAVAILABLE) {
        // Registered, and answered by the factory with no object: not built yet.
        notBuilt += (notBuilt.empty() ? "" : ", ") + component.fName;
        // Left out of the rows and of the answered count, but still part of the registered total.
        continue;
      }
      std::printf("  %-52s %s", DocumentClassId(component.fClassId).c_str(), component.fName.c_str());
      if (result == MC_S_OK && made) {
        ++answered;
        std::printf("\n");
      } else {
        // This also covers a success code that came without an object. Neither case changes the
        // exit code.
        std::printf(": not made (0x%08x)\n", static_cast<uint32>(result));
      }
    }
    if (!notBuilt.empty()) std::printf("  not built yet: %s\n", notBuilt.c_str());
    // With five registered classes, three made, one not available and one failed, this prints "3
    // of 5".
    std::printf("  %d of %zu registered class ids answered; can unload: %s\n", answered,
                resources.GetComponents().size(), bundle->CanUnloadNow() ? "yes" : "no");
  }
  return exitCode;
}

const CommandRegistration kInfo([](CLI::App& app, const HostOptions& options, int* exitCode) {
  // The parser fills this list after the function has returned, so the callback shares its
  // ownership. An empty list selects the default bundles in RunInfo.
  auto bundles = std::make_shared<std::vector<std::string>>();
  CLI::App* info = app.add_subcommand("info", "load bundles and list the class ids their factories answer");
  info->add_option("bundles", *bundles,
                   "bundle paths (default: both bundles beside plughost); each class id is listed as a document's "
                   "\"Clas\" entry writes it, then the class name");
  info->callback([&options, bundles, exitCode] {
    try {
      *exitCode = RunInfo(options, *bundles);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "plughost info: %s\n", e.what());
      *exitCode = 1;
    }
  });
});

}  // namespace
