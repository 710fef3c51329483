#pragma once
// The OBJ file of a read scene document, with its material library beside it: an object
// per level of a building (per primitive otherwise), a group and material per shading
// domain. `plughost mesh` and the session's saves write it alike.

#include <string>
#include <vector>

#include "plughost/ObjWriter.h"
#include "plughost/SceneCommandSupport.h"

struct SceneObjResult {
  std::string fError;                       // empty when both files were written
  std::vector<std::string> fMeshless;       // primitives that gave no mesh
  std::string fLibrary;                     // the material library's path
  uint32 fFacets = 0;
  uint32 fPositions = 0;
};

// Writes `document`'s primitives to `output` (its .mtl beside it); `source` names the
// document in the file's first line.
SceneObjResult WriteSceneObj(const LoadedBundles& bundles, const SceneDocument& document, const std::string& source,
                             const std::string& output, EUpAxis up);
