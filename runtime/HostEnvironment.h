#pragma once
// The headless host's services, shared by every bundle it loads, and the root object
// through which each bundle finds them.

#include <deque>
#include <string>

#include "host/TMCCountedPtr.h"
#include "runtime/ActionService.h"
#include "runtime/ChangeService.h"
#include "runtime/ClipboardService.h"
#include "runtime/ComponentService.h"
#include "runtime/DragAndDropService.h"
#include "runtime/HostCallLog.h"
#include "runtime/HostPart.h"
#include "runtime/MenuService.h"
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
  HostCallLog& Log() { return fLog; }
  ActionService& Actions() { return *fActions; }
  MenuService& Menus() { return *fMenus; }
  ChangeService& Changes() { return *fChanges; }
  ClipboardService& Clipboard() { return *fClipboard; }
  DragAndDropService& DragAndDrop() { return *fDragAndDrop; }
  // The person's queued answers to dialogs, taken by the dialog they name.
  std::deque<DialogAnswer>& DialogAnswers() { return fDialogAnswers; }
  // The context of the parts built for a bundle with these resources.
  PartContextPtr MakePartContext(const ResourceFile* resources);

  // A root for one bundle: it answers every service interface, with `resources` as the
  // bundle's resource service. The caller owns the returned reference.
  IMCUnknown* MakeRoot(ResourceService* resources);

 private:
  std::string fDataFolder;
  HostCallLog fLog;
  std::deque<DialogAnswer> fDialogAnswers;
  TMCCountedPtr<MemoryService> fMemory;
  TMCCountedPtr<ShellService> fShell;
  TMCCountedPtr<FileService> fFiles;
  TMCCountedPtr<PartService> fParts;
  TMCCountedPtr<ChangeService> fChanges;
  TMCCountedPtr<Shell3DService> fShell3D;
  TMCCountedPtr<ActionService> fActions;
  TMCCountedPtr<MenuService> fMenus;
  TMCCountedPtr<FileFormatService> fFileFormats;
  TMCCountedPtr<ComponentService> fComponents;
  TMCCountedPtr<ClipboardService> fClipboard;
  TMCCountedPtr<DragAndDropService> fDragAndDrop;
};
