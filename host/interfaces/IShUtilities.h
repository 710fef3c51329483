#pragma once
// gShellUtilities: standard folders, questions to the user and the process's random source.

#include "host/IMCUnknown.h"

class TMCString;

struct IShUtilities : public IMCUnknown {
  // A user-writable folder of the given kind (1 or 2), without a trailing slash.
  virtual MCResult GetUserFolder(int32 kind, TMCString& folder) = 0;
  // Asks a Yes/No question; `yes` receives the answer.
  virtual MCResult AskYesNo(const TMCString& question, bool& yes) = 0;
  // The next number of the host's generator.
  virtual int32 GetRandom() = 0;
  // Makes the following draws repeat for the same seed.
  virtual void SetRandomSeed(int32 seed) = 0;
};
