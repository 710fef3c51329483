/*
 * Loads a plug-in library, looks up its entry points and creates components through its class
 * factories. Load must succeed before anything else can be called, and the destructor undoes its
 * steps, including those of a load that failed halfway. Components must be released before their
 * Bundle is destroyed, because their code is unloaded with it.
 */
#include "runtime/Bundle.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

#include "host/interfaces/IMCClassFactory.h"

std::string ResourceFilePathFor(const std::string& bundlePath) {
  const std::filesystem::path path(bundlePath);
  std::string stem = path.stem().string();
  // Searching backwards from position 0 tests for a prefix only; a name without "lib" keeps its
  // whole stem.
  if (stem.rfind("lib", 0) == 0) stem = stem.substr(3);
  return (path.parent_path() / (stem + ".json")).string();
}

namespace {

// dlsym knows no types, so Function must match the signature of the exported function exactly.
template <class Function>
Function FindEntry(void* handle, const char* name, const std::string& path) {
  void* symbol = dlsym(handle, name);
  if (!symbol) throw std::runtime_error(path + " does not export " + name);
  return reinterpret_cast<Function>(symbol);
}

}  // namespace

std::unique_ptr<Bundle> Bundle::Load(const std::string& path, HostEnvironment& environment) {
  std::unique_ptr<Bundle> bundle(new Bundle());
  bundle->fPath = path;
  // Read before dlopen, so a resource file that fails to load stops the work before any bundle
  // code runs.
  bundle->fResources.Adopt(new ResourceService(ResourceFile::Load(ResourceFilePathFor(path))));
  // RTLD_NOW makes unresolved functions fail here rather than at their first call; RTLD_LOCAL
  // keeps this library's symbols from resolving those of libraries loaded later.
  bundle->fHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!bundle->fHandle) {
    const char* error = dlerror();
    throw std::runtime_error("cannot load " + path + ": " + (error ? error : "unknown error"));
  }
  bundle->fInit = FindEntry<InitFunction>(bundle->fHandle, "MCDllInit", path);
  bundle->fGetClassObject = FindEntry<GetClassObjectFunction>(bundle->fHandle, "MCDllGetClassObject", path);
  bundle->fCanUnloadNow = FindEntry<CanUnloadNowFunction>(bundle->fHandle, "MCDllCanUnloadNow", path);
  bundle->fCleanUp = FindEntry<CleanUpFunction>(bundle->fHandle, "MCDllCleanUp", path);
  bundle->fRoot.Adopt(environment.MakeRoot(bundle->fResources.get()));
  const MCResult result = bundle->fInit(bundle->fRoot.get());
  if (result != MC_S_OK) throw std::runtime_error(path + ": initialisation failed");
  // Set only after success, so the destructor skips MCDllCleanUp for a bundle that never
  // initialised.
  bundle->fInitialised = true;
  return bundle;
}

Bundle::~Bundle() {
  if (fInitialised) fCleanUp();
  // The root is released after the clean-up call, which may still use it, and before the code is
  // unmapped.
  fRoot = nullptr;
  if (fHandle) dlclose(fHandle);
}

MCResult Bundle::CreateComponent(const MCGUID& classId, const MCGUID& riid, void** object, IMCUnknown* outer) {
  TMCCountedPtr<IMCClassFactory> factory;
  const MCResult found = fGetClassObject(classId, IID_IMCClassFactory, factory.AsSlot());
  // A failure code is passed on as it is; success without a factory becomes MC_E_FAIL.
  if (found != MC_S_OK || !factory) return found != MC_S_OK ? found : MC_E_FAIL;
  return factory->CreateInstance(outer, riid, object);
}

bool Bundle::CanUnloadNow() { return fCanUnloadNow() == 0; }
