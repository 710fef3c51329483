#pragma once
// The headless host's services, shared by every bundle it loads, and the root object
// through which each bundle finds them.

#include <string>

#include "host/TMCCountedPtr.h"
#include "host/interfaces/IShActionManager.h"
#include "host/interfaces/IShChangeManager.h"
#include "host/interfaces/IShClipboardUtilities.h"
#include "host/interfaces/IShDragAndDropUtilities.h"
#include "host/interfaces/IShMenuUtilities.h"
#include "runtime/ComponentService.h"
#include "runtime/FileFormatService.h"
#include "runtime/FileService.h"
#include "runtime/MemoryService.h"
#include "runtime/PartService.h"
#include "runtime/ResourceService.h"
#include "runtime/Shell3DService.h"
#include "runtime/ShellService.h"

// The folder under which the host keeps the user folders and its standard folder: a
// setting, by default under the user's data folder.
std::string DefaultHostDataFolder();

class HostEnvironment {
 public:
  explicit HostEnvironment(std::string dataFolder = DefaultHostDataFolder());
  HostEnvironment(const HostEnvironment&) = delete;
  HostEnvironment& operator=(const HostEnvironment&) = delete;

  const std::string& GetDataFolder() const { return fDataFolder; }
  MemoryService& Memory() { return *fMemory; }
  ShellService& Shell() { return *fShell; }
  FileService& Files() { return *fFiles; }
  PartService& Parts() { return *fParts; }
  Shell3DService& Shell3D() { return *fShell3D; }
  FileFormatService& FileFormats() { return *fFileFormats; }
  ComponentService& Components() { return *fComponents; }

  // A root for one bundle: it answers every service interface, with `resources` as the
  // bundle's resource service. The caller owns the returned reference.
  IMCUnknown* MakeRoot(ResourceService* resources);

 private:
  std::string fDataFolder;
  TMCCountedPtr<MemoryService> fMemory;
  TMCCountedPtr<ShellService> fShell;
  TMCCountedPtr<FileService> fFiles;
  TMCCountedPtr<PartService> fParts;
  TMCCountedPtr<Shell3DService> fShell3D;
  TMCCountedPtr<IShActionManager> fActions;
  TMCCountedPtr<IShMenuUtilities> fMenus;
  TMCCountedPtr<IShChangeManager> fChanges;
  TMCCountedPtr<FileFormatService> fFileFormats;
  TMCCountedPtr<ComponentService> fComponents;
  TMCCountedPtr<IShClipboardUtilities> fClipboard;
  TMCCountedPtr<IShDragAndDropUtilities> fDragAndDrop;
};
