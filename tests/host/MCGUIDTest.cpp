// MCGUID: four 32-bit words compared word by word.

#include "host/MCGUID.h"

#include <gtest/gtest.h>

namespace {

// All four words differ, so a comparison that mixed up two of them would show.
constexpr MCGUID kId{0x11111111u, 0x22222222u, 0x33333333u, 0x44444444u};
// Evaluated by the compiler, so operator== has to stay constexpr.
static_assert(kId == MCGUID{0x11111111u, 0x22222222u, 0x33333333u, 0x44444444u});
static_assert(sizeof(MCGUID) == 16);

TEST(MCGUID, EqualWhenEveryWordIsEqual) {
  const MCGUID same{0x11111111u, 0x22222222u, 0x33333333u, 0x44444444u};
  EXPECT_TRUE(IsEqualGUID(kId, same));
  EXPECT_TRUE(kId == same);
  EXPECT_TRUE(MCGUID{} == MCGUID{});
}

TEST(MCGUID, AnyDifferentWordMakesThemDifferent) {
  for (int word = 0; word < 4; ++word) {
    // The lowest and the highest bit of each word are flipped in turn: 0x11111111 becomes
    // 0x11111110, then 0x91111111.
    for (uint32 bit : {0x1u, 0x80000000u}) {
      MCGUID other = kId;
      uint32* words[] = {&other.w1, &other.w2, &other.w3, &other.w4};
      *words[word] ^= bit;
      EXPECT_FALSE(IsEqualGUID(kId, other)) << "word " << word;
      EXPECT_FALSE(IsEqualGUID(other, kId)) << "word " << word;
      EXPECT_FALSE(kId == other);
    }
  }
}

TEST(MCGUID, WordsAreNotInterchangeable) {
  // The same words in another order: comparing only a sum or an XOR would find them equal.
  const MCGUID swapped{0x22222222u, 0x11111111u, 0x33333333u, 0x44444444u};
  EXPECT_FALSE(kId == swapped);
}

}  // namespace
