/*
 * Serves strings from one bundle's resource file while a resource context is entered. Entering and
 * leaving move a depth counter, so contexts may nest, and a load needs a depth above 0. Unmatched
 * leaves and loads outside a context fail and are counted as balance errors.
 */
#include "runtime/ResourceService.h"

#include "host/TMCString.h"
#include "runtime/HostPart.h"

namespace {
const std::string kService = "gResourceUtilities.";
}  // namespace

MCResult ResourceService::EnterResourceContext(uint32 resourceType, uint32 creator) {
  const bool ours = resourceType == fFile.GetContextType() && creator == fFile.GetContextCreator();
  if (Listing())
    (*fLog)->Record(kService + "EnterResourceContext " + PartIdText(resourceType) + " " + PartIdText(creator) +
                 (ours ? "" : ": not this bundle's"));
  // A refused enter leaves the depth alone, so it must not be paired with a leave.
  if (!ours) return MC_E_INVALIDARG;
  ++fDepth;
  return MC_S_OK;
}

MCResult ResourceService::LeaveResourceContext() {
  if (Listing()) (*fLog)->Record(kService + "LeaveResourceContext" + (fDepth == 0 ? ": none entered" : ""));
  if (fDepth == 0) {
    ++fBalanceErrors;
    return MC_E_FAIL;
  }
  --fDepth;
  return MC_S_OK;
}

MCResult ResourceService::LoadStringFromList(TMCString& text, int32 listId, int32 index) {
  // Cleared first, so a failed load leaves the caller no old text.
  text.Clear();
  // The call's text is made only for a log that lists it: every outline point read asks
  // for its default name.
  auto call = [&] { return kService + "LoadStringFromList " + std::to_string(listId) + " " + std::to_string(index); };
  if (fDepth == 0) {
    ++fBalanceErrors;
    if (Listing()) (*fLog)->Record(call() + ": outside a resource context");
    return MC_E_FAIL;
  }
  const std::string* found = fFile.FindString(listId, index);
  if (Listing()) (*fLog)->Record(call() + (found ? "" : ": no such string"));
  if (!found) return MC_E_FAIL;
  text = found->c_str();
  return MC_S_OK;
}
