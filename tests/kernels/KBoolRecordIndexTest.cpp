// The scan beam's index of records by link (KBoolRecordIndex.h): every record found after
// the table grew and after removals in any order (removal shifts entries back, and an
// entry shifted wrongly is lost to Find), absent links answered null.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "building/kernels/KBoolRecordIndex.h"

using kbool::KBoolLink;
using kbool::Record;
using kbool::RecordIndex;

namespace {

// Links and records are only compared as addresses: slots of one array stand for them.
struct Fakes {
  std::vector<char> storage = std::vector<char>(4096 * 16);
  const KBoolLink* Link(int i) const { return reinterpret_cast<const KBoolLink*>(storage.data() + 16 * i); }
  Record* RecordOf(int i) { return reinterpret_cast<Record*>(storage.data() + 16 * i + 8); }
};

TEST(RecordIndex, FindsEveryRecordThroughGrowthAndRemovalsInAnyOrder) {
  Fakes fakes;
  RecordIndex index;
  EXPECT_EQ(index.Find(fakes.Link(0)), nullptr);
  index.Remove(fakes.Link(0));  // nothing in it yet
  std::mt19937 random(29);
  for (const int count : {1, 3, 40, 33, 700, 4096}) {
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) order[static_cast<std::size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), random);
    for (const int i : order) index.Add(fakes.Link(i), fakes.RecordOf(i));
    std::shuffle(order.begin(), order.end(), random);
    std::vector<bool> present(static_cast<std::size_t>(count), true);
    for (std::size_t k = 0; k < order.size(); ++k) {
      if (k % 2 == 0) {
        index.Remove(fakes.Link(order[k]));
        present[static_cast<std::size_t>(order[k])] = false;
      }
      if (k % 97 == 0 || k + 1 == order.size()) {
        for (int i = 0; i < count; ++i)
          EXPECT_EQ(index.Find(fakes.Link(i)), present[static_cast<std::size_t>(i)] ? fakes.RecordOf(i) : nullptr)
              << "count " << count << " link " << i << " after " << k << " steps";
      }
    }
    for (int i = 0; i < count; ++i) index.Remove(fakes.Link(i));
    for (int i = 0; i < count; ++i) EXPECT_EQ(index.Find(fakes.Link(i)), nullptr);
  }
}

TEST(RecordIndex, AddingALinkAgainReplacesItsRecordAndOneRemovalTakesIt) {
  Fakes fakes;
  RecordIndex index;
  index.Add(fakes.Link(5), fakes.RecordOf(5));
  index.Add(fakes.Link(5), fakes.RecordOf(6));
  EXPECT_EQ(index.Find(fakes.Link(5)), fakes.RecordOf(6));
  index.Remove(fakes.Link(7));  // absent: nothing changes
  EXPECT_EQ(index.Find(fakes.Link(5)), fakes.RecordOf(6));
  index.Remove(fakes.Link(5));
  EXPECT_EQ(index.Find(fakes.Link(5)), nullptr);
}

}  // namespace
