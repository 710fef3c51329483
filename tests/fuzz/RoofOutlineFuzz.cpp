// A roof laid over a decoded outline of plan points, of any type, and meshed: the level
// keeps a roof only when the outline gives one, and its mesh names its own vertices.

#include "building/elements/PLevel.h"
#include "building/elements/PRoof.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"
#include "tests/fuzz/FuzzHost.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BoundFuzzHost("roof", "Stavelo.json");
  FuzzInput input(data, size);
  const ERoofType type = static_cast<ERoofType>(input.Range(0, 9));
  const int32 corners = input.Range(0, 24);
  BuildingPrim* building = new BuildingPrim();
  Level* level = building->GetLevel(0);
  TMCCountedPtrArray<VPoint> outline;
  for (int32 i = 0; i < corners; ++i) outline.AddElem(level->MakePoint(TVector2(input.Coordinate(), input.Coordinate())));
  if (Roof* roof = level->MakeRoof(outline, type)) {
    TMCCountedPtr<FacetMesh> mesh;
    if (roof->GetRoofFacetMesh(&mesh, 0, 0) && mesh) {
      for (uint32 f = 0; f < mesh->GetFacetCount(); ++f) {
        const TIndex3& facet = mesh->fFacets[f];
        FUZZ_CHECK(facet.a < mesh->GetVertexCount() && facet.b < mesh->GetVertexCount() &&
                   facet.c < mesh->GetVertexCount());
      }
    }
  }
  outline.ArrayFree();
  building->Release();
  return 0;
}
