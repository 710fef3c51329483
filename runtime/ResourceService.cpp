#include "runtime/ResourceService.h"

#include "host/TMCString.h"

MCResult ResourceService::EnterResourceContext(uint32 resourceType, uint32 creator) {
  if (resourceType != fFile.GetContextType() || creator != fFile.GetContextCreator()) return MC_E_INVALIDARG;
  ++fDepth;
  return MC_S_OK;
}

MCResult ResourceService::LeaveResourceContext() {
  if (fDepth == 0) {
    ++fBalanceErrors;
    return MC_E_FAIL;
  }
  --fDepth;
  return MC_S_OK;
}

MCResult ResourceService::LoadStringFromList(TMCString& text, int32 listId, int32 index) {
  text.Clear();
  if (fDepth == 0) {
    ++fBalanceErrors;
    return MC_E_FAIL;
  }
  const std::string* found = fFile.FindString(listId, index);
  if (!found) return MC_E_FAIL;
  text = found->c_str();
  return MC_S_OK;
}
