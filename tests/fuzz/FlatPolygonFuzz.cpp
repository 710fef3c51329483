// The flat polygon maker and its tessellator on decoded face outlines: the triangles
// name only the caller's vertex indices, and the tessellator alone handles any point
// list it is handed.

#include "building/kernels/FlatPolygonMaker.h"
#include "building/kernels/FlatPolygonTessellator.h"
#include "tests/fuzz/FuzzHost.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

constexpr int32 kFirstIndex = 1000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BoundFuzzHost("flat-polygon");
  FuzzInput input(data, size);
  const uint8_t mode = input.Byte();
  const int32 corners = input.Range(0, 40);
  FlatPolygonMaker maker;
  TMCClassArray<FlatPoint> points;
  for (int32 i = 0; i < corners; ++i) {
    const TVector2Template<float> position(input.Coordinate(), input.Coordinate());
    maker.AddPointToCountainer(position, kFirstIndex + i, mode & 1, mode & 2);
    FlatPoint point;
    point.position = position;
    point.vertexIndex = kFirstIndex + i;
    points.AddElem(point);
  }
  TMCClassArray<Triangle> triangles;
  const int32 made = maker.MakePolygons(triangles);
  FUZZ_CHECK(made >= 0 && static_cast<uint32>(made) == triangles.GetElemCount());
  TMCClassArray<Triangle> tessellated;
  FlatPolygonTessellator(points).Tessellate(tessellated);
  for (const TMCClassArray<Triangle>* list : {&triangles, &tessellated})
    for (const Triangle& t : *list)
      for (const int32 index : {t.a, t.b, t.c}) FUZZ_CHECK(index >= kFirstIndex && index < kFirstIndex + corners);
  return 0;
}
