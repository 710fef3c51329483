#pragma once
// The messages of gPartUtilities, from every bundle: recorded and printed, never waited
// on. Each bundle's gPartUtilities is a BundlePartService over this one.

#include <string>
#include <vector>

#include "host/TMCString.h"
#include "runtime/HostObject.h"

class PartService final : public THostObject<IMCUnknown> {
 public:
  PartService() : THostObject(IID_IMCUnknown) {}

  MCResult ShowMessage(const TMCString& message);

  const std::vector<std::string>& GetMessagesShown() const { return fMessages; }
  void SetEcho(bool echo) { fEcho = echo; }

 private:
  std::vector<std::string> fMessages;
  bool fEcho = true;
};
