#pragma once
// The headless host bound once for a whole fuzzing run, with its folders in a temporary
// folder of the target's own, as a bundle's initialisation binds it.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/TMCCountedPtr.h"
#include "host/sdk/HostServices.h"
#include "runtime/HostEnvironment.h"
#include "runtime/ResourceFile.h"
#include "runtime/ResourceService.h"

inline std::string FuzzFolder(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("plughost-fuzz-") + name + "-" +
                                                    std::to_string(::getpid())))
      .string();
}

// The services bound for code linked into the target (the building's or the shaders'
// core), with the plug-in's resource file when one is named.
inline HostEnvironment& BoundFuzzHost(const char* name, const char* resources = nullptr) {
  static HostEnvironment* environment = [&] {
    auto* made = new HostEnvironment(FuzzFolder(name));
    made->Parts().SetEcho(false);
    TMCCountedPtr<ResourceService> service;
    if (resources)
      service.Adopt(new ResourceService(ResourceFile::Load(std::string(PLUGHOST_SOURCE_DIR) + "/resources/" + resources)));
    TMCCountedPtr<IMCUnknown> root;
    root.Adopt(made->MakeRoot(service.get()));
    MCAcquireHostServices(root);
    return made;
  }();
  return *environment;
}
