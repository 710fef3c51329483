#pragma once
// The storeys of a building primitive, seen from the host's side: their names as the
// primitive writes them, and the mesh of one storey through the render choice of the
// parameter record, as the host's render settings pick a level.

#include <string>
#include <vector>

#include "host/FacetMesh.h"
#include "host/TMCCountedPtr.h"
#include "host/interfaces/I3DExGeometricPrimitive.h"
#include "host/interfaces/IExStreamIO.h"

// The names of the "Leve" blocks of the primitive's "Buil" block, in stack order (empty
// for a primitive that writes no levels); a level without a name gets "level N".
std::vector<std::string> PrimitiveLevelNames(IExStreamIO& primitive);

// The rendered mesh of level `index` alone, or null when the primitive has no building
// record; the record's render choice is put back afterwards.
TMCCountedPtr<FacetMesh> LevelFacetMesh(I3DExGeometricPrimitive& primitive, int32 index);
