#include "building/elements/PTreePath.h"

#include "host/interfaces/I3DShTreeElement.h"

bool ReadElementPath(I3DShTreeElement* element, TTreeIdPath& path) {
  uint32 count = 0;
  if (!element || element->GetTreeIdPath(nullptr, 0, count) != MC_S_OK || count == 0) return false;
  TTreeIdPath read;
  read.fIds.SetElemCount(count);
  uint32 filled = 0;
  // The path cannot change between the two questions; a host that says otherwise gave
  // no usable path.
  if (element->GetTreeIdPath(read.fIds.Pointer(), count, filled) != MC_S_OK || filled != count) return false;
  path.fIds.SwapWith(read.fIds);
  return true;
}

TTreeIdPath MakeNoLinkPath() {
  TTreeIdPath path;
  path.fIds.AddElem(0);
  return path;
}

bool IsNoLinkPath(const TTreeIdPath& path) { return path.fIds.GetElemCount() == 1 && path.fIds[0] == 0; }
