#pragma once
// gPartUtilities: messages are recorded and printed, never waited on.

#include <string>
#include <vector>

#include "host/interfaces/IMFPartUtilities.h"
#include "runtime/HostObject.h"

class PartService final : public THostObject<IMFPartUtilities> {
 public:
  PartService() : THostObject(IID_IMFPartUtilities) {}

  MCResult ShowMessage(const TMCString& message) override;

  const std::vector<std::string>& GetMessagesShown() const { return fMessages; }
  void SetEcho(bool echo) { fEcho = echo; }

 private:
  std::vector<std::string> fMessages;
  bool fEcho = true;
};
