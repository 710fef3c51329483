#pragma once
// A plug-in bundle loaded with dlopen and driven through its four entry points.

#include <memory>
#include <string>

#include "host/TMCCountedPtr.h"
#include "runtime/HostEnvironment.h"

class Bundle {
 public:
  // Loads the bundle, reads its resource file (beside it, named after the bundle) and
  // initialises it with a root of `environment`. Throws std::runtime_error.
  static std::unique_ptr<Bundle> Load(const std::string& path, HostEnvironment& environment);
  Bundle(const Bundle&) = delete;
  Bundle& operator=(const Bundle&) = delete;
  // Cleans the bundle up and unloads it.
  ~Bundle();

  // Asks the bundle's factory for `classId` and fills the counted slot `object` with
  // its interface `riid`.
  MCResult CreateComponent(const MCGUID& classId, const MCGUID& riid, void** object, IMCUnknown* outer = nullptr);
  // The bundle's own answer: true when no component of it is alive.
  bool CanUnloadNow();

  const std::string& GetPath() const { return fPath; }
  const ResourceFile& GetResources() const { return fResources->GetFile(); }
  ResourceService& GetResourceService() { return *fResources; }

 private:
  using InitFunction = MCResult (*)(IMCUnknown*);
  using GetClassObjectFunction = MCResult (*)(const MCGUID&, const MCGUID&, void**);
  using CanUnloadNowFunction = MCResult (*)();
  using CleanUpFunction = void (*)();

  Bundle() = default;

  std::string fPath;
  void* fHandle = nullptr;
  InitFunction fInit = nullptr;
  GetClassObjectFunction fGetClassObject = nullptr;
  CanUnloadNowFunction fCanUnloadNow = nullptr;
  CleanUpFunction fCleanUp = nullptr;
  TMCCountedPtr<ResourceService> fResources;
  TMCCountedPtr<IMCUnknown> fRoot;
  bool fInitialised = false;
};

// The resource file beside a bundle: lib<Name>.so -> <Name>.json in the same folder.
std::string ResourceFilePathFor(const std::string& bundlePath);
