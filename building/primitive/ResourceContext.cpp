/*
 * Pairs entering and leaving the host's resource context, and copes with a host that offers no
 * resource service.
 */
#include "building/primitive/ResourceContext.h"

#include "host/sdk/HostServices.h"

ResourceContext::ResourceContext() {
  if (gResourceUtilities)
    fEntered = gResourceUtilities->EnterResourceContext(MakeFourCC("prim"), MakeFourCC("BuiP")) == MC_S_OK;
}

ResourceContext::~ResourceContext() {
  // Leaves only a context that was really entered, keeping the calls balanced.
  if (fEntered) gResourceUtilities->LeaveResourceContext();
}

void ResourceContext::LoadString(TMCString& text, int32 listId, int32 index) const {
  text.Clear();
  if (gResourceUtilities) gResourceUtilities->LoadStringFromList(text, listId, index);
}
