#pragma once
// The building plug-in's resource context ("prim", "BuiP"), entered for the lifetime of
// the object and left also when an exception passes.

#include "host/TMCString.h"

class ResourceContext {
 public:
  ResourceContext();
  ResourceContext(const ResourceContext&) = delete;
  ResourceContext& operator=(const ResourceContext&) = delete;
  ~ResourceContext();

  // Entry `index` (from 1) of string list `listId`; empty when the host has none.
  void LoadString(TMCString& text, int32 listId, int32 index) const;

 private:
  bool fEntered = false;
};
