/*
 * Crosses the normal with a swapped-component perpendicular; t2 has unit length for unit normals.
 */
#include "shaders/engines/OrthonormalBase.h"

void BuildOrthonormalBase(const TVector3& normal, TVector3& t1, TVector3& t2) {
  t1 = normal.x != 0 ? TVector3(normal.y, -normal.x, 0) : TVector3(0, normal.z, -normal.y);
  t1.Normalize();
  t2 = CrossProduct(normal, t1);
}
