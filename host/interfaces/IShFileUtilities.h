#pragma once
// gFileUtilities: files and folders, and token streams over memory.

#include "host/IMCUnknown.h"

class TMCString;
struct IMCFile;
struct IShTokenStream;

struct IShFileUtilities : public IMCUnknown {
  // A new file object with no path; the out parameter is a counted slot.
  virtual MCResult CreateFileObject(IMCFile** file) = 0;
  // The host's standard folder for the plug-ins' own files, without a trailing slash.
  virtual MCResult GetStandardFolder(TMCString& folder) = 0;
  // Shows the host's open dialog for the files the importers of `importerKind` read,
  // with `prompt`. MC_S_OK with the chosen file's full path in `path`; MC_S_FALSE when the
  // user chose nothing (`path` untouched).
  virtual MCResult AskForFileToOpen(const TMCString& prompt, uint32 importerKind, TMCString& path) = 0;
  // An empty token stream over memory, for undo snapshots.
  virtual MCResult NewTokenStreamOnMemory(IShTokenStream** stream) = 0;
};
