#pragma once
// Reading a scene element's tree-id path into the building's own storage.

#include "host/FacetMesh.h"

struct I3DShTreeElement;

// False, with `path` unchanged, when the element is in no scene.
bool ReadElementPath(I3DShTreeElement* element, TTreeIdPath& path);
// The path holding the single id 0: no linked instance, or a group still to be made.
TTreeIdPath MakeNoLinkPath();
// Whether `path` is the one MakeNoLinkPath makes.
bool IsNoLinkPath(const TTreeIdPath& path);
