// TTreeIdPath: a path of scene-tree ids, equal when every id is equal.

#include <gtest/gtest.h>

#include "host/FacetMesh.h"

namespace {

TEST(TTreeIdPath, EqualWhenEveryIdIsEqual) {
  TTreeIdPath a;
  TTreeIdPath b;
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_TRUE(a == b);
  a.fIds.AddElem(1);
  a.fIds.AddElem(2);
  EXPECT_FALSE(a == b);
  b.fIds.AddElem(1);
  b.fIds.AddElem(3);
  EXPECT_FALSE(a == b);
  b.fIds[1] = 2;
  EXPECT_TRUE(a == b);
}

}  // namespace
