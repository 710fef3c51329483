#pragma once
// An element of the scene tree (a group or an instance): named, placed by a tree
// transform, found again by its tree-id path (the ids from the scene's top level down to
// it).

#include "host/IMCUnknown.h"
#include "host/TTransform.h"

class TMCString;

struct I3DShTreeElement : public IMCUnknown {
  virtual MCResult GetName(TMCString& name) = 0;
  virtual MCResult SetName(const TMCString& name) = 0;
  // Makes `child` the last child of this element, taking it out of the tree it was in.
  virtual MCResult InsertChild(I3DShTreeElement* child) = 0;
  // Takes the element (with its children) out of the tree.
  virtual MCResult RemoveFromParent() = 0;
  // The element's tree-id path: its first `capacity` ids into `ids` and the length of the
  // whole path into `count`, so that the caller sizes its own storage (ask with 0 first).
  // Fails, with `count` 0, for an element that is in no scene.
  virtual MCResult GetTreeIdPath(uint32* ids, uint32 capacity, uint32& count) = 0;
  virtual MCResult SetTreeTransform(const TTreeTransform& transform) = 0;

 protected:
  ~I3DShTreeElement() = default;
};
