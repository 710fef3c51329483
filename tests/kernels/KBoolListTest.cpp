// The engine's list templates: DL_List, DL_Iter, TDLI.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "building/kernels/KBoolError.h"
#include "building/kernels/KBoolIter.h"
#include "building/kernels/KBoolList.h"

using kbool::Bool_Engine_Error;
using kbool::DL_Iter;
using kbool::DL_List;
using kbool::SortKey;
using kbool::TDLI;

namespace {

// The destructor counts every destruction, including stack items going out of scope and old copies
// dropped when a vector grows, so a test must zero the counter just before what it measures.
struct Item : kbool::KBoolAllocation {
  explicit Item(int k, int t = 0) : key(k), tag(t) {}
  ~Item() { ++destroyed; }
  int key;
  int tag;
  static int destroyed;
};
int Item::destroyed = 0;

// A positive answer means a belongs before b, the reverse of the strcmp sign: keys 1 and 2 give 1,
// keys 2 and 1 give -1. Equal keys give 0.
int Ascending(Item* a, Item* b) { return a->key < b->key ? 1 : (a->key > b->key ? -1 : 0); }

// Follows the node links directly instead of using a DL_Iter, so it attaches nothing and can run
// while a test holds an iterator on the list. The list is a ring, and meeting the root ends the
// walk.
std::vector<int> Keys(DL_List<Item*>& list) {
  std::vector<int> keys;
  for (const auto* n = list.Head(); n != list.Root(); n = n->next) keys.push_back(n->item->key);
  return keys;
}

std::vector<int> Tags(DL_List<Item*>& list) {
  std::vector<int> tags;
  for (const auto* n = list.Head(); n != list.Root(); n = n->next) tags.push_back(n->item->tag);
  return tags;
}

// Whether a merge sort by `compare` and a sort by `key` put `items` in one order.
template <class Compare, class Key>
::testing::AssertionResult SortedAlike(std::vector<Item>& items, Compare compare, Key key) {
  // Both lists point at the same items in the same starting order, so the vector must not grow
  // while they exist. Comparing tags rather than keys also exposes ties that come out in a
  // different order.
  DL_List<Item*> byComparator;
  DL_List<Item*> byKey;
  for (Item& item : items) {
    byComparator.insend(&item);
    byKey.insend(&item);
  }
  {
    DL_Iter<Item*> a(&byComparator);
    a.mergesort(compare);
    DL_Iter<Item*> b(&byKey);
    b.mergesort_by_key(key);
  }
  if (Tags(byComparator) == Tags(byKey)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the orders differ";
}

// Runs the action and requires a Bool_Engine_Error with these exact fields. An exception of
// another type is not caught here and leaves the helper.
void ExpectListFault(const std::function<void()>& action) {
  try {
    action();
    ADD_FAILURE() << "no fault raised";
  } catch (const Bool_Engine_Error& e) {
    EXPECT_STREQ(e.GetHeaderMessage(), "list error");
    EXPECT_EQ(e.GetErrorDegree(), 0);
    EXPECT_EQ(e.GetFatal(), 1);
  }
}

}  // namespace

TEST(DLList, InsertsRemovesAndCounts) {
  DL_List<Item*> list;
  Item a(1), b(2), c(3);
  list.insend(&b);
  list.insbegin(&a);
  list.insend(&c);
  EXPECT_EQ(list.count(), 3);
  EXPECT_EQ(Keys(list), (std::vector<int>{1, 2, 3}));
  list.removehead();
  list.removetail();
  EXPECT_EQ(Keys(list), (std::vector<int>{2}));
  // The items live on the stack, so false is needed: it drops the nodes without deleting what they
  // point at.
  list.remove_all(false);
  EXPECT_TRUE(list.empty());
  ExpectListFault([&] { list.removehead(); });
  ExpectListFault([&] { list.removetail(); });
}

TEST(DLList, ListChangesAreRefusedWhileAnIteratorIsAttached) {
  DL_List<Item*> list;
  Item a(1);
  DL_Iter<Item*> iter(&list);
  ExpectListFault([&] { list.insend(&a); });
  ExpectListFault([&] { list.remove_all(false); });
  iter.insend(&a);  // through the one iterator: allowed
  DL_Iter<Item*> second(&list);
  ExpectListFault([&] { iter.insend(&a); });
  ExpectListFault([&] { iter.remove(); });
  // With the second iterator gone, iter is the only one left and may change the list again. It
  // must first stand on a node, since remove faults at the root.
  second.Detach();
  iter.tohead();
  iter.remove();
  EXPECT_TRUE(list.empty());
}

TEST(DLList, MoveHeadToTailRelinksTheNodeAndRefusesMisuse) {
  kbool::KBoolPool pool;
  DL_List<Item*> from(&pool), to(&pool);
  Item a(1), b(2), c(3);
  from.insend(&a);
  from.insend(&b);
  to.insend(&c);
  // Read once all three nodes exist, so a higher count later could only come from the moves.
  const int32 chunks = pool.ChunkCount();
  from.MoveHeadToTail(to);
  from.MoveHeadToTail(to);
  EXPECT_TRUE(from.empty());
  EXPECT_EQ(to.count(), 3);
  EXPECT_EQ(Keys(to), (std::vector<int>{3, 1, 2}));
  // The order is 3, 1, 2, so going back from the root gives the node of b and then that of a.
  EXPECT_EQ(to.Root()->prev->prev->item, &a);  // linked both ways
  EXPECT_EQ(pool.ChunkCount(), chunks);
  ExpectListFault([&] { from.MoveHeadToTail(to); });  // empty
  ExpectListFault([&] { to.MoveHeadToTail(to); });    // itself
  DL_List<Item*> elsewhere;  // nodes from the memory service, not the pool
  ExpectListFault([&] { to.MoveHeadToTail(elsewhere); });
  {
    // The source holds three items and shares the pool, which leaves the attached iterator as the
    // only reason to refuse.
    DL_Iter<Item*> iter(&from);
    ExpectListFault([&] { to.MoveHeadToTail(from); });  // target has an iterator
  }
  {
    DL_Iter<Item*> iter(&to);
    ExpectListFault([&] { to.MoveHeadToTail(from); });  // source has an iterator
  }
  // Each refused move must fault before relinking anything, so both lists still hold what they
  // held before.
  EXPECT_EQ(Keys(to), (std::vector<int>{3, 1, 2}));
  EXPECT_TRUE(elsewhere.empty());
}

TEST(DLIter, FaultsOnMisuse) {
  DL_List<Item*> list;
  DL_List<Item*> other;
  DL_Iter<Item*> detached;
  ExpectListFault([&] { detached.tohead(); });
  ExpectListFault([&] { detached.Detach(); });
  DL_Iter<Item*> iter(&list);
  ExpectListFault([&] { iter.item(); });  // at the root
  ExpectListFault([&] { iter.remove(); });
  ExpectListFault([&] { iter.Attach(&other); });  // already attached
  // Must stay attached to the end: it is the iterator of a different list that toiter refuses, and
  // also the reason takeover refuses that list.
  DL_Iter<Item*> onOther(&other);
  ExpectListFault([&] { iter.toiter(onOther); });
  ExpectListFault([&] { iter.takeover(&list); });  // itself
  ExpectListFault([&] { iter.takeover(&other); }); // other list has an iterator
}

TEST(DLIter, RemovingTheLastNodeLeavesTheIteratorAtTheRoot) {
  DL_List<Item*> list;
  Item a(1), b(2);
  DL_Iter<Item*> iter(&list);
  iter.insend(&a);
  iter.insend(&b);
  iter.totail();
  EXPECT_TRUE(iter.attail());
  iter.remove();
  EXPECT_TRUE(iter.hitroot());
  // After the removal the iterator is at the root, where item() would fault, so it is moved to the
  // remaining node first.
  iter.tohead();
  EXPECT_TRUE(iter.athead());
  EXPECT_EQ(iter.item(), &a);
  EXPECT_TRUE(iter.has(&a));
  EXPECT_FALSE(iter.has(&b));
  EXPECT_TRUE(iter.toitem(&a));
  EXPECT_FALSE(iter.toitem(&b));
}

TEST(DLIter, InsbeforeKeepsThePosition) {
  DL_List<Item*> list;
  Item a(1), b(2), c(3);
  DL_Iter<Item*> iter(&list);
  iter.insend(&a);
  iter.insend(&c);
  iter.tohead();
  iter.next();  // on c
  iter.insbefore(&b);
  EXPECT_EQ(iter.item(), &c);
  // The root lies between tail and head in the ring, so inserting before it appends. The item a is
  // then in the list twice, which the list accepts.
  iter.toroot();
  iter.insbefore(&a);  // before the root: at the tail
  iter.Detach();
  EXPECT_EQ(Keys(list), (std::vector<int>{1, 2, 3, 1}));
}

TEST(DLIter, TakeoverAppendsTheOtherListInOrder) {
  DL_List<Item*> list;
  DL_List<Item*> other;
  DL_List<Item*> empty;
  Item a(1), b(2), c(3);
  list.insend(&a);
  other.insend(&b);
  other.insend(&c);
  {
    DL_Iter<Item*> iter(&list);
    iter.takeover(&empty);
    EXPECT_EQ(iter.count(), 1);
    iter.takeover(&other);
  }
  EXPECT_TRUE(other.empty());
  EXPECT_EQ(Keys(list), (std::vector<int>{1, 2, 3}));
  {
    DL_Iter<Item*> iter(&other);
    DL_Iter<Item*> source(&list);
    // A list with an iterator attached cannot be taken over by its pointer, but it can through
    // that iterator, which ends at the root of its emptied list.
    iter.takeover(&source);
    EXPECT_TRUE(source.hitroot());
    EXPECT_EQ(source.count(), 0);
  }
  EXPECT_EQ(Keys(other), (std::vector<int>{1, 2, 3}));
}

TEST(DLIter, MergesortIsStableAndRelinksNodes) {
  DL_List<Item*> list;
  {
    DL_Iter<Item*> iter(&list);
    iter.mergesort(Ascending);  // empty: nothing
    Item one(5);
    iter.insend(&one);
    iter.mergesort(Ascending);
    EXPECT_EQ(iter.count(), 1);
    // The item one dies at the end of this block while the list lives on, so its node has to go
    // first.
    iter.tohead();
    iter.remove();
  }
  std::vector<Item> items;
  std::mt19937 random(3);
  for (int i = 0; i < 300; ++i) items.emplace_back(static_cast<int>(random() % 20), i);
  // Addresses are taken only after the vector is full, because growing it would move the items.
  // With 300 items on 20 keys, ties are certain.
  for (Item& item : items) list.insend(&item);
  DL_Iter<Item*> iter(&list);
  iter.tohead();
  iter.next();
  Item* held = iter.item();
  iter.mergesort(Ascending);
  EXPECT_EQ(iter.item(), held);  // the iterator stays on its node
  std::vector<int> keys = Keys(list);
  std::vector<int> tags = Tags(list);
  for (std::size_t i = 1; i < keys.size(); ++i) {
    EXPECT_LE(keys[i - 1], keys[i]);
    if (keys[i - 1] == keys[i]) {
      EXPECT_LT(tags[i - 1], tags[i]);  // equal items keep their order
    }
  }
}

TEST(DLIter, KeyedSortGivesTheComparatorsOrder) {
  std::mt19937 random(11);
  for (int round = 0; round < 50; ++round) {
    std::vector<Item> items;
    const int n = static_cast<int>(random() % 200);
    // Keys run from -15 to 14, and the tag records the insertion order. A round may also draw n =
    // 0 and sort empty lists.
    for (int i = 0; i < n; ++i) items.emplace_back(static_cast<int>(random() % 30) - 15, i);
    EXPECT_TRUE(SortedAlike(items, Ascending, [](Item* item) { return SortKey{item->key, 0}; }));
  }
}

TEST(DLIter, KeyedSortOfKeysNearAndFarApart) {
  // Keys whose halves lie within 2^31 of the first item's are held in one word, others in
  // two (narrowed after all when each half spans less than 2^32). Each span is sorted in
  // lists in order but for their first or last pair, and in no order, and must give the
  // comparator's order (ties included).
  struct Span {
    const char* name;
    int64_t firstScale;
    int64_t secondScale;
  };
  // Each scale is multiplied by -7 to 7. With 2^28 two keys can differ by 14 * 2^28, which is
  // above 2^31 but below 2^32. With 2^60 the values still fit in 64 signed bits, as 7 * 2^60 is
  // below 2^63, but the difference of the extremes does not.
  const Span spans[] = {{"near", 1000, 1000},
                        {"first half past the window", int64_t{1} << 28, 1},
                        {"second half past the window", 1, int64_t{1} << 28},
                        {"first half far apart", int64_t{1} << 40, 1},
                        {"far apart", int64_t{1} << 40, int64_t{1} << 33},
                        {"the whole range", int64_t{1} << 60, int64_t{1} << 60}};
  enum Order { kFirstPairSwapped, kLastPairSwapped, kNone };
  std::mt19937 random(23);
  for (const Span& span : spans) {
    for (Order order : {kFirstPairSwapped, kLastPairSwapped, kNone}) {
      for (int n : {9, 40, 300}) {
        std::vector<SortKey> keys(n);
        // The random value is cast to int before 7 is subtracted, as unsigned arithmetic would
        // wrap instead of going negative. Fifteen values per half make 225 possible keys, so 300
        // items must contain ties.
        for (SortKey& key : keys)
          key = SortKey{span.firstScale * (static_cast<int>(random() % 15) - 7),
                        span.secondScale * (static_cast<int>(random() % 15) - 7)};
        if (order != kNone) {
          std::sort(keys.begin(), keys.end());
          // For n = 9 the last pair is at 7 and 8. If the two keys are equal, the swap leaves the
          // list in order.
          const std::size_t at = order == kFirstPairSwapped ? 0 : keys.size() - 2;
          std::swap(keys[at], keys[at + 1]);
        }
        std::vector<Item> items;
        // All items share key 0; the tag is the index into keys, through which both sorts look up
        // the same SortKey.
        for (int i = 0; i < n; ++i) items.emplace_back(0, i);
        EXPECT_TRUE(SortedAlike(
            items,
            [&keys](Item* x, Item* y) {
              return keys[x->tag] < keys[y->tag] ? 1 : (keys[y->tag] < keys[x->tag] ? -1 : 0);
            },
            [&keys](Item* item) { return keys[item->tag]; }))
            << span.name << " order " << order << " n " << n;
      }
    }
  }
}

TEST(DLIter, CocktailsortSwapsEachInversionOnce) {
  DL_List<Item*> list;
  Item a(1), b(2), c(3), d(4);
  for (Item* item : {&a, &b, &c, &d}) list.insend(item);
  DL_Iter<Item*> iter(&list);
  int calls = 0;
  // The sort calls this for each swap and returns how many calls answered true, so here the result
  // equals the number of swaps. Four items in reverse have 4 * 3 / 2 = 6 inversions.
  auto counting = [&](Item*, Item*) {
    ++calls;
    return true;
  };
  auto descending = [](Item* x, Item* y) { return Ascending(y, x); };
  // Already in order (for the ascending comparator): no call, answer 0.
  EXPECT_EQ(iter.cocktailsort(Ascending, counting), 0);
  EXPECT_EQ(calls, 0);
  // Reversed order wanted: every pair is an inversion (6 of them).
  EXPECT_EQ(iter.cocktailsort(descending, counting), 6);
  EXPECT_EQ(Keys(list), (std::vector<int>{4, 3, 2, 1}));
  // Answering false only keeps a swap out of the result; the swap still happens, and the list ends
  // in ascending order.
  int answered = iter.cocktailsort(Ascending, [](Item*, Item*) { return false; });
  EXPECT_EQ(answered, 0);
  EXPECT_EQ(Keys(list), (std::vector<int>{1, 2, 3, 4}));
}

TEST(TDLI, DeleteAllRunsTheDestructors) {
  DL_List<Item*> list;
  Item::destroyed = 0;
  {
    // The block ends the iterator's life before list.insend below, which would fault while one is
    // attached.
    TDLI<Item> iter(&list);
    // Items come from new because delete_all deletes them along with their nodes.
    for (int i = 0; i < 5; ++i) iter.insend(new Item(i));
    iter.delete_all();
    EXPECT_TRUE(iter.hitroot());
    EXPECT_EQ(iter.count(), 0);
  }
  EXPECT_EQ(Item::destroyed, 5);
  for (int i = 0; i < 3; ++i) list.insend(new Item(i));
  // The counter still stands at 5 from the block above, and these three bring it to 8.
  list.remove_all(true);  // with destructors
  EXPECT_EQ(Item::destroyed, 8);
}
