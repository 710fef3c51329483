// The beam's order queue (KBoolOrderQueue.h): after any mix of additions, moves up and
// down, moves to and from a bound known for ever and removals from any slot, First is a
// record known the least far (none when every record is known for ever) and the queue
// holds exactly the records put in and not taken out (a slot left stale by a move loses
// a record or answers one twice).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "building/kernels/KBoolOrderQueue.h"
#include "building/kernels/KBoolRecord.h"
#include "tests/kernels/KBoolTestEngine.h"

using kbool::B_INT;
using kbool::OrderQueue;
using kbool::Record;
using kbool_test::MakeLink;
using kbool_test::MakeNode;
using kbool_test::StepEngine;

namespace {

bool KnownForEver(const Record* record) { return record->OrderUntil() >= OrderQueue::kForEver; }

// Takes every record not known for ever out through First and answers their bounds in the
// order taken.
std::vector<B_INT> Drain(OrderQueue& queue, std::set<Record*>& inside) {
  std::vector<B_INT> taken;
  while (Record* first = queue.First()) {
    EXPECT_EQ(inside.erase(first), 1u) << "a record answered twice or never added";
    EXPECT_FALSE(KnownForEver(first));
    taken.push_back(first->OrderUntil());
    queue.Remove(first);
  }
  return taken;
}

TEST(OrderQueue, AnswersTheLeastKnownRecordThroughAddsMovesAndRemovals) {
  StepEngine engine;
  std::mt19937 random(29);
  std::uniform_int_distribution<B_INT> bounded(-50, 50);  // many ties
  // One bound in five is known for ever: the first bound that is, or the largest.
  const auto until = [&](std::mt19937& draw) {
    const auto pick = draw() % 10;
    return pick == 0 ? OrderQueue::kForEver : pick == 1 ? ~(static_cast<B_INT>(1) << 63) : bounded(draw);
  };
  for (const int count : {1, 2, 7, 64, 65, 300}) {
    std::vector<Record*> records;
    for (int i = 0; i < count; ++i)
      records.push_back(new (engine.GetPool())
                            Record(MakeLink(engine, MakeNode(engine, i, 0), MakeNode(engine, i + 1, 1)), &engine));
    OrderQueue queue;
    std::set<Record*> inside;
    queue.Reserve(static_cast<unsigned>(count));
    for (int step = 0; step < 20 * count; ++step) {
      Record* record = records[static_cast<std::size_t>(step * 7919 % count)];
      if (!inside.count(record)) {
        queue.Add(record, until(random));
        inside.insert(record);
      } else if (random() % 3 == 0) {
        queue.Remove(record);
        inside.erase(record);
      } else {
        queue.Update(record, until(random));
      }
      ASSERT_EQ(queue.Count(), inside.size());
      const B_INT least = inside.empty() ? OrderQueue::kForEver
                                         : (*std::min_element(inside.begin(), inside.end(), [](Record* a, Record* b) {
                                             return a->OrderUntil() < b->OrderUntil();
                                           }))->OrderUntil();
      if (least >= OrderQueue::kForEver)
        ASSERT_EQ(queue.First(), nullptr) << "count " << count << " step " << step;
      else
        ASSERT_EQ(queue.First()->OrderUntil(), least) << "count " << count << " step " << step;
    }
    const std::vector<B_INT> taken = Drain(queue, inside);
    EXPECT_TRUE(std::is_sorted(taken.begin(), taken.end()));
    for (Record* record : inside) {
      EXPECT_TRUE(KnownForEver(record));
      queue.Remove(record);
    }
    EXPECT_EQ(queue.Count(), 0u);
    for (Record* record : records) delete record;
  }
}

TEST(OrderQueue, ClearedQueueIsEmptyAndRefills) {
  StepEngine engine;
  Record* record =
      new (engine.GetPool()) Record(MakeLink(engine, MakeNode(engine, 0, 0), MakeNode(engine, 1, 1)), &engine);
  OrderQueue queue;
  EXPECT_EQ(queue.First(), nullptr);
  queue.Reserve(1);
  queue.Add(record, 3);
  queue.Clear();
  EXPECT_EQ(queue.First(), nullptr);
  EXPECT_EQ(queue.Count(), 0u);
  queue.Add(record, 5);
  EXPECT_EQ(queue.First(), record);
  delete record;
}

}  // namespace
