#pragma once
// Two unit tangents of a normal, for bump vectors on surfaces without usable
// derivatives.

#include "host/TVector.h"

// t1 = (n.y, -n.x, 0), or (0, n.z, -n.y) when n.x is 0, normalised; t2 = n x t1.
void BuildOrthonormalBase(const TVector3& normal, TVector3& t1, TVector3& t2);
