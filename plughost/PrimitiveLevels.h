#pragma once
// The storeys of a building primitive, seen from the host's side: their names as the
// primitive writes them, and the mesh of one storey alone, made from a copy of the
// primitive whose other storeys are hidden (so its ceilings and roofs come with it, as
// they do when the whole building renders).

#include <string>
#include <vector>

#include "host/FacetMesh.h"
#include "host/MCGUID.h"
#include "host/TMCCountedPtr.h"
#include "host/interfaces/IExStreamIO.h"
#include "runtime/Bundle.h"

struct PrimitiveLevels {
  std::string fWritten;             // the primitive's own block, as it writes it
  std::vector<std::string> fNames;  // of its "Leve" blocks, in stack order
  std::vector<bool> fRendered;      // per level: whether the host renders it
};

// The levels of the primitive's "Buil" block (none for a primitive that writes none); a
// level without a name gets "level N". The host renders every level, or, when the
// building's parameter record says it renders one, only the level its selector names
// (-1 all, -2 the top, -4 level 0, k level k; none for a selector that names no level).
PrimitiveLevels ReadPrimitiveLevels(IExStreamIO& primitive);

// The rendered mesh of level `index` alone, or null when no bundle makes and reads the
// copy.
TMCCountedPtr<FacetMesh> LevelFacetMesh(const std::vector<Bundle*>& bundles, const MCGUID& classId,
                                        const PrimitiveLevels& levels, std::size_t index);
