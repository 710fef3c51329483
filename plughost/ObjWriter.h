#pragma once
// The OBJ form of a primitive's facet mesh, shared by the commands that write OBJ files.

#include <cstdio>
#include <string>

#include "host/FacetMesh.h"
#include "host/interfaces/I3DExGeometricPrimitive.h"

// Writes one primitive as an OBJ object, one group per shading domain; `base` is the
// number of vertices written before it and grows by this mesh's.
void WriteMesh(std::FILE* file, const std::string& name, I3DExGeometricPrimitive& primitive, const FacetMesh& mesh,
               uint32& base);
