// The engine's keyed stable sort (KBoolSort.h): the order of two signed keys, equal keys
// kept in their order, on the inputs the engine gives it (random, nearly sorted, nearly
// reversed, few distinct keys) and across the sizes where runs and merges change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "building/kernels/KBoolSort.h"

using kbool::FirstKey;
using kbool::FlatKey;
using kbool::FlattenKey;
using kbool::SecondKey;
using kbool::StableSortByKey;

namespace {

struct Entry {
  FlatKey key;
  int tag;  // position before the sort
};

struct Keys {
  int64_t first;
  int64_t second;
};

// Sorts `keys` with StableSortByKey and answers the tags in their sorted order.
std::vector<int> SortedTags(const std::vector<Keys>& keys) {
  std::vector<Entry> entries, buffer(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i)
    entries.push_back(Entry{FlattenKey(keys[i].first, keys[i].second), static_cast<int>(i)});
  const Entry* sorted = StableSortByKey(entries.data(), buffer.data(), entries.size());
  std::vector<int> tags;
  for (std::size_t i = 0; i < keys.size(); ++i) tags.push_back(sorted[i].tag);
  return tags;
}

// The same order computed by the standard library's stable sort on the signed pairs.
std::vector<int> ReferenceTags(const std::vector<Keys>& keys) {
  std::vector<int> tags(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) tags[i] = static_cast<int>(i);
  std::stable_sort(tags.begin(), tags.end(), [&](int a, int b) {
    return keys[a].first < keys[b].first || (keys[a].first == keys[b].first && keys[a].second < keys[b].second);
  });
  return tags;
}

}  // namespace

TEST(KBoolSort, FlatKeysOrderLikeTheSignedPairs) {
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  const int64_t values[] = {kMin, kMin + 1, -(int64_t{1} << 60), -1, 0, 1, int64_t{1} << 60, kMax - 1, kMax};
  for (int64_t a : values) {
    for (int64_t b : values) {
      EXPECT_EQ(FirstKey(FlattenKey(a, b)), a);
      EXPECT_EQ(SecondKey(FlattenKey(a, b)), b);
      for (int64_t c : values) {
        // (a, b) before (c, a) exactly when the pairs compare so.
        const bool before = a < c || (a == c && b < a);
        EXPECT_EQ(FlattenKey(a, b) < FlattenKey(c, a), before) << a << " " << b << " " << c;
      }
    }
  }
}

TEST(KBoolSort, StableOrderOfTwoKeysOnTheEnginesKindsOfInput) {
  enum Shape { kRandom, kSorted, kReversed, kNearlySorted, kNearlyReversed };
  std::mt19937 random(17);
  for (Shape shape : {kRandom, kSorted, kReversed, kNearlySorted, kNearlyReversed}) {
    for (int n : {0, 1, 2, 7, 8, 9, 15, 16, 17, 31, 64, 65, 127, 129, 300}) {
      // Few distinct values, so that equal keys are common and their order is tested.
      std::uniform_int_distribution<int> value(-4, 4);
      std::vector<Keys> keys(n);
      for (Keys& k : keys) k = Keys{value(random), value(random)};
      auto less = [](const Keys& a, const Keys& b) {
        return a.first < b.first || (a.first == b.first && a.second < b.second);
      };
      if (shape == kSorted || shape == kNearlySorted) std::stable_sort(keys.begin(), keys.end(), less);
      if (shape == kReversed || shape == kNearlyReversed) {
        std::stable_sort(keys.begin(), keys.end(), less);
        std::reverse(keys.begin(), keys.end());
      }
      if ((shape == kNearlySorted || shape == kNearlyReversed) && n > 1) {
        std::uniform_int_distribution<int> at(0, n - 1);
        for (int swaps = 0; swaps < n / 8 + 1; ++swaps) std::swap(keys[at(random)], keys[at(random)]);
      }
      EXPECT_EQ(SortedTags(keys), ReferenceTags(keys)) << "shape " << shape << " n " << n;
    }
  }
}

TEST(KBoolSort, StableOrderOfSortedRunsPutTogether) {
  // A sorted list with items moved or added is a few sorted runs one after another, some
  // of them reversed; the sort merges up to a few dozen of them run by run, more the
  // general way.
  std::mt19937 random(29);
  std::uniform_int_distribution<int> value(-4, 4);
  auto less = [](const Keys& a, const Keys& b) { return a.first < b.first || (a.first == b.first && a.second < b.second); };
  for (int runs : {1, 2, 3, 31, 32, 33, 40}) {
    for (int n : {64, 300, 1000}) {
      std::vector<Keys> keys(n);
      for (Keys& k : keys) k = Keys{value(random), value(random)};
      for (int r = 0; r < runs; ++r) {
        std::stable_sort(keys.begin() + n * r / runs, keys.begin() + n * (r + 1) / runs, less);
        // Every third run the other way round (with its ties, which must stay in order).
        if (r % 3 == 1) std::reverse(keys.begin() + n * r / runs, keys.begin() + n * (r + 1) / runs);
      }
      EXPECT_EQ(SortedTags(keys), ReferenceTags(keys)) << "runs " << runs << " n " << n;
    }
  }
}

namespace {

struct WordEntry {
  uint64_t key;
  int tag;
};

// The same sort on entries keyed by one word (a narrowed key), against the standard
// library's stable sort.
void ExpectWordKeysSortStably(const std::vector<uint64_t>& keys, const char* shape) {
  std::vector<WordEntry> entries, buffer(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) entries.push_back(WordEntry{keys[i], static_cast<int>(i)});
  const WordEntry* sorted = StableSortByKey(entries.data(), buffer.data(), entries.size());
  std::vector<int> tags(keys.size()), expected(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    tags[i] = sorted[i].tag;
    expected[i] = static_cast<int>(i);
  }
  std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return keys[a] < keys[b]; });
  EXPECT_EQ(tags, expected) << shape << " n " << keys.size();
}

}  // namespace

TEST(KBoolSort, StableOrderOfKeysSpreadOverTheirRange) {
  // Unordered entries that are not few are put into buckets by their leading bits, each
  // bucket sorted by insertion, or by merges when it is large: keys spread evenly, keys
  // gathered in one place with a few far off (one large bucket), keys whose leading bits
  // are all equal, the widest span, and ties everywhere (drawn from few values).
  enum Shape { kSpread, kGathered, kSameLeadingBits, kWidest, kFewValues };
  const char* const names[] = {"spread", "gathered", "same leading bits", "widest", "few values"};
  std::mt19937_64 random(41);
  for (Shape shape : {kSpread, kGathered, kSameLeadingBits, kWidest, kFewValues}) {
    for (int n : {64, 65, 100, 257, 1000, 5000, 20000}) {
      std::vector<Keys> pairs(n);
      std::vector<uint64_t> words(n);
      std::vector<int64_t> few(n / 8 + 1);
      for (int64_t& value : few) value = static_cast<int64_t>(random());
      for (int i = 0; i < n; ++i) {
        const uint64_t r = random();
        int64_t first = static_cast<int64_t>(r % 100000) - 50000;
        int64_t second = static_cast<int64_t>(random() % 7);
        if (shape == kGathered) first = i % 16 == 0 ? first * 1000000 : static_cast<int64_t>(r % 40);
        if (shape == kSameLeadingBits) first = 3, second = static_cast<int64_t>(r % 1000);
        if (shape == kWidest) first = i % 2 ? std::numeric_limits<int64_t>::min() + static_cast<int64_t>(r % 9)
                                            : std::numeric_limits<int64_t>::max() - static_cast<int64_t>(r % 9);
        if (shape == kFewValues) first = few[r % few.size()];
        pairs[i] = Keys{first, second};
        words[i] = FlattenKey(first, second).high << 8 | static_cast<uint64_t>(second);
      }
      EXPECT_EQ(SortedTags(pairs), ReferenceTags(pairs)) << names[shape] << " n " << n;
      ExpectWordKeysSortStably(words, names[shape]);
    }
  }
}

TEST(KBoolSort, StableOrderOfNewEntriesAtTheHeadOfASortedList) {
  // New items put at the head of a sorted list are sorted and put into the sorted tail
  // when they are no more than a fifth of the list: one, a few, exactly a fifth, just over
  // a fifth (the other ways); the new keys drawn among the tail's (ties across the two, where the
  // new entries go first), or all below or all above the tail.
  enum Among { kAmongTheTail, kBelowTheTail, kAboveTheTail };
  const char* const names[] = {"among the tail", "below the tail", "above the tail"};
  std::mt19937 random(53);
  auto less = [](const Keys& a, const Keys& b) { return a.first < b.first || (a.first == b.first && a.second < b.second); };
  for (Among among : {kAmongTheTail, kBelowTheTail, kAboveTheTail}) {
    for (int n : {2, 3, 10, 64, 300, 1000}) {
      for (int head : {1, 2, 5, n / 5, n / 5 + 1}) {
        if (head < 1) continue;
        if (head >= n) continue;
        std::uniform_int_distribution<int> value(-6, 6);
        std::vector<Keys> keys(n);
        for (Keys& k : keys) k = Keys{value(random), value(random)};
        std::stable_sort(keys.begin() + head, keys.end(), less);
        for (int i = 0; i < head; ++i) {
          if (among == kBelowTheTail) keys[i].first = -10 - value(random);
          if (among == kAboveTheTail) keys[i].first = 10 + value(random);
        }
        EXPECT_EQ(SortedTags(keys), ReferenceTags(keys)) << names[among] << " n " << n << " head " << head;
        std::vector<uint64_t> words(n);
        for (int i = 0; i < n; ++i) words[i] = static_cast<uint64_t>(keys[i].first + 100) << 8 | (keys[i].second + 8);
        ExpectWordKeysSortStably(words, names[among]);
      }
    }
  }
}
