#pragma once
// gResourceUtilities for one bundle: its resource file, reached only inside its context.

#include "host/interfaces/IShResourceUtilities.h"
#include "runtime/HostCallLog.h"
#include "runtime/HostObject.h"
#include "runtime/ResourceFile.h"

class ResourceService final : public THostObject<IShResourceUtilities> {
 public:
  explicit ResourceService(ResourceFile file) : THostObject(IID_IShResourceUtilities), fFile(std::move(file)) {}

  MCResult EnterResourceContext(uint32 resourceType, uint32 creator) override;
  MCResult LeaveResourceContext() override;
  MCResult LoadStringFromList(TMCString& text, int32 listId, int32 index) override;

  const ResourceFile& GetFile() const { return fFile; }
  // Contexts entered and not yet left.
  int32 GetContextDepth() const { return fDepth; }
  // Leaves that had no matching enter, and string loads made outside any context.
  int32 GetBalanceErrors() const { return fBalanceErrors; }
  // Where the calls are listed (when it lists every call), or null.
  void SetLog(HostCallLog::Link log) { fLog = std::move(log); }

 private:
  ResourceFile fFile;
  int32 fDepth = 0;
  int32 fBalanceErrors = 0;
  bool Listing() const { return fLog && *fLog && (*fLog)->ListsEveryCall(); }

  HostCallLog::Link fLog;
};
