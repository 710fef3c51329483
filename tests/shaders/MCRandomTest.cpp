#include "shaders/engines/MCRandom.h"

#include <gtest/gtest.h>

#include "ShaderTestSupport.h"

namespace {

using MCRandomTest = BoundHostTest;

TEST_F(MCRandomTest, ASeedRepeatsTheSameDraws) {
  MCSetRandomSeed(1234);
  const int32 first[3] = {MCRandom(), MCRandom(), MCRandom()};
  MCSetRandomSeed(1234);
  for (int32 expected : first) EXPECT_EQ(MCRandom(), expected);
  EXPECT_NE(first[0], first[1]);
}

TEST(MCRandomWithoutHostTest, DrawsZeroAndIgnoresSeeds) {
  MCSetRandomSeed(99);
  EXPECT_EQ(MCRandom(), 0);
  EXPECT_EQ(MCRandom(), 0);
}

}  // namespace
