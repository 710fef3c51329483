// The constrained Delaunay triangulator on decoded points and constraints: every triangle
// names vertices of the list, and a refused point or constraint is answered, never a
// crash or a hang.

#include "building/kernels/Triangulator2D.h"
#include "tests/fuzz/FuzzHost.h"
#include "tests/fuzz/FuzzInput.h"

using DelauneyCopy::Triangle2D;
using DelauneyCopy::Triangulator2D;
using DelauneyCopy::Vertex2D;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BoundFuzzHost("triangulator");
  FuzzInput input(data, size);
  const int32 count = input.Range(3, 40);
  TMCArray<Vertex2D> vertices;
  for (int32 i = 0; i < count; ++i) {
    const Vertex2D::eLocation location = i < 3 || input.Byte() % 4 == 0 ? Vertex2D::kOnBoundary : Vertex2D::kInside;
    vertices.AddElem(Vertex2D(input.Coordinate(), input.Coordinate(), location));
  }
  Triangulator2D triangulator(vertices);
  if (!triangulator.Triangulate()) return 0;
  const int32 constraints = input.Range(0, 8);
  for (int32 i = 0; i < constraints; ++i) triangulator.AddConstraint(input.Range(0, count - 1), input.Range(0, count - 1));
  for (const Triangle2D* t : triangulator.GetTriangulation())
    for (int32 corner = 0; corner < 3; ++corner) FUZZ_CHECK((*t)[corner] >= 0 && (*t)[corner] < count);
  return 0;
}
