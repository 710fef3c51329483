#include "shaders/engines/MCRandom.h"

#include <gtest/gtest.h>

#include "ShaderTestSupport.h"
#include "host/sdk/HostServices.h"

namespace {

using MCRandomTest = BoundHostTest;

TEST_F(MCRandomTest, ASeedRepeatsTheSameDraws) {
  MCSetRandomSeed(1234);
  const int32 first[3] = {MCRandom(), MCRandom(), MCRandom()};
  MCSetRandomSeed(1234);
  for (int32 expected : first) EXPECT_EQ(MCRandom(), expected);
  EXPECT_NE(first[0], first[1]);
}

// Between a host's services being released and bound again, draws give 0 and seeds do
// nothing: the host's generator goes on where it stood.
TEST(MCRandomWithoutHostTest, DrawsZeroAndLeavesTheHostsGeneratorAlone) {
  HostEnvironment environment(::testing::TempDir() + "velmora-random");
  IMCUnknown* root = environment.MakeRoot(nullptr);
  MCAcquireHostServices(root);
  MCSetRandomSeed(1234);
  const int32 first = MCRandom();
  const int32 second = MCRandom();
  MCSetRandomSeed(1234);
  EXPECT_EQ(MCRandom(), first);
  MCReleaseHostServices();

  ASSERT_EQ(gShellUtilities, nullptr);
  MCSetRandomSeed(99);
  EXPECT_EQ(MCRandom(), 0);
  EXPECT_EQ(MCRandom(), 0);

  MCAcquireHostServices(root);
  EXPECT_EQ(MCRandom(), second);
  MCReleaseHostServices();
  root->Release();
}

}  // namespace
