#pragma once
// A host file object: a path that may name a file or a folder, and an open file.

#include "host/IMCUnknown.h"

class TMCString;

struct IMCFile : public IMCUnknown {
  virtual MCResult SetFullPath(const TMCString& path) = 0;
  virtual MCResult GetFullPath(TMCString& path) = 0;
  // The last component of the path.
  virtual MCResult GetFileName(TMCString& name) = 0;
  virtual bool Exists() = 0;
  virtual bool IsFolder() = 0;
  // Creates the folder named by the path, with its missing parents.
  virtual MCResult CreateFolder() = 0;
  // Creates an empty file; an existing file is kept as it is.
  virtual MCResult CreateFile() = 0;
  // Opens the file for reading and appending; writes go to its end.
  virtual MCResult Open() = 0;
  virtual bool IsOpen() = 0;
  virtual MCResult Write(const void* bytes, uint32 count) = 0;
  // Reads from the current position; `got` receives the bytes read (0 at the end).
  virtual MCResult Read(void* bytes, uint32 count, uint32& got) = 0;
  virtual MCResult Close() = 0;
};
