#pragma once
// Triangle: three 32-bit vertex indices, into a vertex array or a 2D point array.
//
// Triangle is also one of the value types of the geometry helpers; it is defined here,
// with the polygon kernels that fill it, and the geometry helpers use this definition.

#include "host/MCTypes.h"

struct Triangle {
  int32 a = 0;
  int32 b = 0;
  int32 c = 0;

  constexpr Triangle() = default;
  constexpr Triangle(int32 first, int32 second, int32 third) : a(first), b(second), c(third) {}
  constexpr bool operator==(const Triangle& other) const { return a == other.a && b == other.b && c == other.c; }
  constexpr bool operator!=(const Triangle& other) const { return !(*this == other); }
};
static_assert(sizeof(Triangle) == 12);
