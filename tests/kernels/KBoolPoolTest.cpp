// The engine's pool: its count of the blocks handed out, taking every block back at once
// with the chunks kept, and the engine dropping its last result contour that way only
// when the pool holds nothing else.
#include <gtest/gtest.h>

#include <vector>

#include "building/kernels/KBoolAllocation.h"
#include "building/kernels/KBoolPool.h"
#include "tests/kernels/KBoolTestEngine.h"

using kbool::KBoolAllocation;
using kbool::KBoolPool;
using kbool_test::MakeLink;
using kbool_test::MakeNode;
using kbool_test::StepEngine;

TEST(KBoolPool, CountsTheBlocksOutAndRecyclesThemAllKeepingTheChunks) {
  KBoolPool pool;
  std::vector<void*> blocks;
  for (int i = 0; i < 3000; ++i) blocks.push_back(KBoolAllocation::Allocate(i % 2 ? 24 : 200, &pool));
  void* large = KBoolAllocation::Allocate(KBoolPool::kLargest + 1, &pool);  // from the service
  EXPECT_TRUE(KBoolAllocation::IsFrom(blocks[0], pool));
  EXPECT_FALSE(KBoolAllocation::IsFrom(large, pool));
  KBoolAllocation::Release(large);
  for (int i = 0; i < 1000; ++i) KBoolAllocation::Release(blocks[i]);
  EXPECT_EQ(pool.LiveBlocks(), 2000);
  blocks.push_back(KBoolAllocation::Allocate(24, &pool));  // a freed one again
  EXPECT_EQ(pool.LiveBlocks(), 2001);
  const int32 chunks = pool.ChunkCount();
  ASSERT_GT(chunks, 1);
  pool.Recycle();
  EXPECT_EQ(pool.LiveBlocks(), 0);
  for (int i = 0; i < 3000; ++i) KBoolAllocation::Allocate(i % 2 ? 24 : 200, &pool);
  EXPECT_EQ(pool.ChunkCount(), chunks);  // the kept chunks served them
  EXPECT_EQ(pool.LiveBlocks(), 3000);
}

namespace {

// Two squares far larger than the marge, overlapping unless `apart`, united; answers the
// number of contours read.
int SquareUnion(StepEngine& engine, bool apart = false) {
  for (double shift : {0.0, apart ? 2e6 : 5e5}) {
    engine.StartPolygonAdd(shift > 0 ? kbool::GROUP_B : kbool::GROUP_A);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {0.0, 1e6}, {1e6, 1e6}, {1e6, 0.0}}) engine.AddPoint(x + shift, y);
    engine.EndPolygonAdd();
  }
  engine.Do_Operation(kbool::BOOL_OR);
  int contours = 0;
  while (engine.StartPolygonGet()) {
    ++contours;
    engine.EndPolygonGet();
  }
  return contours;
}

}  // namespace

TEST(KBoolPool, TheLastContourReadGoesWithThePoolOnlyWhenThePoolHoldsNothingElse) {
  StepEngine engine;
  EXPECT_EQ(SquareUnion(engine), 1);
  EXPECT_EQ(engine.GetPool()->LiveBlocks(), 0);
  const int32 chunks = engine.GetPool()->ChunkCount();
  for (int round = 0; round < 3; ++round) EXPECT_EQ(SquareUnion(engine), 1);
  EXPECT_EQ(engine.GetPool()->ChunkCount(), chunks);

  // A link made outside the engine's graphs lives on through an operation and the blocks
  // made after it.
  kbool::KBoolLink* held = MakeLink(engine, MakeNode(engine, 7, 8), MakeNode(engine, 9, 10));
  EXPECT_EQ(SquareUnion(engine), 1);
  EXPECT_EQ(engine.GetPool()->LiveBlocks(), 3);
  std::vector<kbool::KBoolLink*> made;
  for (int i = 0; i < 50; ++i) made.push_back(MakeLink(engine, MakeNode(engine, i, 0), MakeNode(engine, i, 1)));
  EXPECT_EQ(held->GetBeginNode()->GetX(), 7);
  EXPECT_EQ(held->GetEndNode()->GetY(), 10);
  EXPECT_EQ(held->GetBeginNode()->GetNumberOfLinks(), 1);
  for (kbool::KBoolLink* link : made) delete link;
  delete held;
  EXPECT_EQ(engine.GetPool()->LiveBlocks(), 0);
  EXPECT_EQ(engine.CountLooseNodes(), 0);
}

TEST(KBoolPool, TheContoursReadAreKeptUntilTheLastAndGoWithIt) {
  StepEngine engine;
  EXPECT_EQ(SquareUnion(engine, true), 2);
  EXPECT_EQ(engine.GetPool()->LiveBlocks(), 0);
  const int32 chunks = engine.GetPool()->ChunkCount();
  for (int round = 0; round < 3; ++round) EXPECT_EQ(SquareUnion(engine, true), 2);
  EXPECT_EQ(engine.GetPool()->ChunkCount(), chunks);

  // With a link of its own in the pool, every contour read is destroyed all the same.
  kbool::KBoolLink* held = MakeLink(engine, MakeNode(engine, 7, 8), MakeNode(engine, 9, 10));
  EXPECT_EQ(SquareUnion(engine, true), 2);
  EXPECT_EQ(engine.GetPool()->LiveBlocks(), 3);
  delete held;

  // A contour read while others wait is dropped by a reset.
  for (double shift : {0.0, 2e6}) {
    engine.StartPolygonAdd(kbool::GROUP_A);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {0.0, 1e6}, {1e6, 1e6}, {1e6, 0.0}}) engine.AddPoint(x + shift, y);
    engine.EndPolygonAdd();
  }
  engine.Do_Operation(kbool::BOOL_OR);
  ASSERT_TRUE(engine.StartPolygonGet());
  engine.EndPolygonGet();
  EXPECT_GT(engine.GetPool()->LiveBlocks(), 0);
  engine.Reset();
  EXPECT_EQ(engine.GetPool()->LiveBlocks(), 0);
  EXPECT_EQ(engine.CountLooseNodes(), 0);
}
