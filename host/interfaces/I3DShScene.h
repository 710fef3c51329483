#pragma once
// The scene of a document: its tree of elements and its master objects.

#include "host/FacetMesh.h"
#include "host/IMCUnknown.h"

class TMCString;
struct I3DShObject;
struct I3DShTreeElement;

struct I3DShScene : public IMCUnknown {
  // The element at `path`, in the counted slot `element`; MC_S_FALSE and null when no
  // element lies there.
  virtual MCResult GetTreeElementByPath(const TTreeIdPath& path, I3DShTreeElement** element) = 0;
  // The master object of that name, in the counted slot `object`; MC_S_FALSE and null
  // when the scene has none.
  virtual MCResult GetMasterObjectByName(const TMCString& name, I3DShObject** object) = 0;
  // The scene's master objects in their order: how many, and the one at `index` in the
  // counted slot `object` (MC_S_FALSE and null past the end).
  virtual uint32 GetMasterObjectCount() = 0;
  virtual MCResult GetMasterObjectByIndex(uint32 index, I3DShObject** object) = 0;

 protected:
  ~I3DShScene() = default;
};
