#include "building/elements/PMeshCleanup.h"

#include <algorithm>
#include <cmath>

namespace {

// A millionth: float positions of a building a few hundred metres across are good to
// about that fraction of a side.
constexpr double kThinness = 1e-6;

}  // namespace

bool IsDegenerateTriangle(const TVector3& a, const TVector3& b, const TVector3& c) {
  const double ux = double(b.x) - a.x, uy = double(b.y) - a.y, uz = double(b.z) - a.z;
  const double vx = double(c.x) - a.x, vy = double(c.y) - a.y, vz = double(c.z) - a.z;
  const double wx = double(c.x) - b.x, wy = double(c.y) - b.y, wz = double(c.z) - b.z;
  const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
  const double twiceArea = std::sqrt(cx * cx + cy * cy + cz * cz);
  const double longest =
      std::max({ux * ux + uy * uy + uz * uz, vx * vx + vy * vy + vz * vz, wx * wx + wy * wy + wz * wz});
  // The height over the longest side L is twice the area / L: below a millionth of L
  // when twice the area is below a millionth of L squared.
  return !(longest > 0) || !(twiceArea > kThinness * longest);
}

void RemoveDegenerateTriangles(TMCClassArray<Triangle>& triangles, TMCClassArray<Vertex>& vertices,
                               TMCArray<int32>* domains, uint32* leading, uint32* leadingVertices) {
  const uint32 vertexCount = vertices.GetElemCount();
  const auto valid = [vertexCount](int32 i) { return i >= 0 && static_cast<uint32>(i) < vertexCount; };
  const bool withDomains = domains && domains->GetElemCount() == triangles.GetElemCount();
  uint32 kept = 0;
  uint32 keptLeading = 0;
  TMCArray<uint8> used;
  used.SetElemCount(vertexCount);
  for (uint32 i = 0; i < vertexCount; ++i) used[i] = 0;
  for (uint32 i = 0; i < triangles.GetElemCount(); ++i) {
    const Triangle t = triangles[i];
    if (!valid(t.a) || !valid(t.b) || !valid(t.c) ||
        IsDegenerateTriangle(vertices[t.a].fPosition, vertices[t.b].fPosition, vertices[t.c].fPosition))
      continue;
    used[t.a] = used[t.b] = used[t.c] = 1;
    if (leading && i < *leading) ++keptLeading;
    triangles[kept] = t;
    if (withDomains) (*domains)[kept] = (*domains)[i];
    ++kept;
  }
  triangles.SetElemCount(kept);
  if (withDomains) domains->SetElemCount(kept);
  if (leading) *leading = keptLeading;

  TMCArray<int32> renumbered;
  renumbered.SetElemCount(vertexCount);
  uint32 next = 0;
  uint32 nextLeading = 0;
  for (uint32 i = 0; i < vertexCount; ++i) {
    renumbered[i] = -1;
    if (!used[i]) continue;
    if (leadingVertices && i < *leadingVertices) ++nextLeading;
    renumbered[i] = static_cast<int32>(next);
    vertices[next++] = vertices[i];
  }
  vertices.SetElemCount(next);
  if (leadingVertices) *leadingVertices = nextLeading;
  for (Triangle& t : triangles) t = Triangle(renumbered[t.a], renumbered[t.b], renumbered[t.c]);
}
