#pragma once
// Stable sorting of keyed entries (free functions), shared by the keyed sort of the
// engine's lists (DL_Iter::mergesort_by_key) and the corner index of the crossing passes
// (CornerIndex).
//
// An order that is lexicographic on two signed 64-bit keys is held as one unsigned
// 128-bit key of the same order, so that comparing two entries is one comparison. Its two
// halves are stored apart, so that an entry needs no more than 8-byte alignment (the
// host's memory service promises no more).

#include <cstddef>

#include "host/MCTypes.h"

namespace kbool {

struct FlatKey {
  uint64 high;
  uint64 low;

  friend bool operator<(const FlatKey& a, const FlatKey& b) { return a.Value() < b.Value(); }
  friend bool operator<=(const FlatKey& a, const FlatKey& b) { return a.Value() <= b.Value(); }
  unsigned __int128 Value() const { return static_cast<unsigned __int128>(high) << 64 | low; }
};

// Flipping the sign bit maps the order of signed keys onto that of unsigned ones.
constexpr uint64 kFlatKeySign = static_cast<uint64>(1) << 63;

// (first, second) as a FlatKey.
inline FlatKey FlattenKey(int64 first, int64 second) {
  return {static_cast<uint64>(first) ^ kFlatKeySign, static_cast<uint64>(second) ^ kFlatKeySign};
}

// The two keys back.
inline int64 FirstKey(const FlatKey& key) { return static_cast<int64>(key.high ^ kFlatKeySign); }
inline int64 SecondKey(const FlatKey& key) { return static_cast<int64>(key.low ^ kFlatKeySign); }

// Merges the sorted ranges [left, mid) and [mid, right) of `from` into the same places of
// `to`, the left entry first among equal keys. A pair already in order is copied without
// comparisons.
template <class Entry>
void MergeSortedRanges(const Entry* from, Entry* to, std::size_t left, std::size_t mid, std::size_t right) {
  const Entry* i = from + left;
  const Entry* const iEnd = from + mid;
  const Entry* j = iEnd;
  const Entry* const jEnd = from + right;
  Entry* out = to + left;
  // The entry taken is chosen by a select of its address rather than a branch: the order
  // of the keys is not predictable. The range whose last entry goes first runs out first,
  // and only its end is watched.
  auto take = [&] {
    const bool takeRight = j->key < i->key;
    *out++ = *(takeRight ? j : i);
    j += takeRight;
    i += !takeRight;
  };
  if (j != jEnd && i != iEnd && j->key < (iEnd - 1)->key) {
    if (!((jEnd - 1)->key < (iEnd - 1)->key)) {
      while (i != iEnd) take();
    } else {
      while (j != jEnd) take();
    }
  }
  while (i != iEnd) *out++ = *i++;
  while (j != jEnd) *out++ = *j++;
}

// Sorts the entries of `a` from `begin` to `end` stably by insertion.
template <class Entry>
inline void SortByInsertion(Entry* a, std::size_t begin, std::size_t end) {
  for (std::size_t i = begin + 1; i < end; ++i) {
    if (!(a[i].key < a[i - 1].key)) continue;
    const Entry moving = a[i];
    std::size_t j = i;
    do {
      a[j] = a[j - 1];
      --j;
    } while (j > begin && moving.key < a[j - 1].key);
    a[j] = moving;
  }
}

// Sorts the n entries of `a` stably through insertion-sorted runs, then bottom-up merges;
// `buffer` holds room for n more. Answers the array that holds the result. A pair of runs
// already in order is copied without comparisons, so input that is nearly sorted costs
// little.
template <class Entry>
Entry* SortByMerges(Entry* a, Entry* buffer, std::size_t n) {
  constexpr std::size_t kRun = 8;
  for (std::size_t start = 0; start < n; start += kRun) {
    const std::size_t end = start + kRun < n ? start + kRun : n;
    SortByInsertion(a, start, end);
  }
  Entry* from = a;
  Entry* to = buffer;
  for (std::size_t width = kRun; width < n; width *= 2) {
    for (std::size_t left = 0; left < n; left += 2 * width) {
      const std::size_t mid = left + width < n ? left + width : n;
      const std::size_t right = left + 2 * width < n ? left + 2 * width : n;
      MergeSortedRanges(from, to, left, mid, right);
    }
    Entry* swap = from;
    from = to;
    to = swap;
  }
  return from;
}

// The leading bits of a key, of its order (a key before another has leading bits no
// greater): what the distribution of entries into buckets looks at.
inline uint64 LeadingBits(uint64 key) { return key; }
inline uint64 LeadingBits(const FlatKey& key) { return key.high; }

// Sorts the n entries of `a` stably by distributing them, in their order, into buckets of
// equal ranges of their leading bits, a few entries to a bucket, then sorting each bucket
// (by insertion when it is small); `buffer` holds room for n more. Answers the array that
// holds the result. Entries spread over their range (points of a drawing) cost a few
// steps each, where merges would take one step an entry for each doubling of the runs.
template <class Entry>
Entry* SortByBuckets(Entry* a, Entry* buffer, std::size_t n) {
  uint64 low = LeadingBits(a[0].key), high = low;
  for (std::size_t i = 1; i < n; ++i) {
    const uint64 bits = LeadingBits(a[i].key);
    low = bits < low ? bits : low;
    high = bits > high ? bits : high;
  }
  if (low == high) return SortByMerges(a, buffer, n);
  constexpr int kMostBucketBits = 12;
  int bucketBits = 1;
  while (bucketBits < kMostBucketBits && (static_cast<std::size_t>(4) << bucketBits) <= n) ++bucketBits;
  const int spanBits = 64 - __builtin_clzll(high - low);
  const int shift = spanBits > bucketBits ? spanBits - bucketBits : 0;
  const std::size_t buckets = static_cast<std::size_t>((high - low) >> shift) + 1;
  uint32 ends[std::size_t{1} << kMostBucketBits];
  for (std::size_t b = 0; b < buckets; ++b) ends[b] = 0;
  for (std::size_t i = 0; i < n; ++i) ++ends[(LeadingBits(a[i].key) - low) >> shift];
  uint32 start = 0;
  for (std::size_t b = 0; b < buckets; ++b) {
    const uint32 count = ends[b];
    ends[b] = start;
    start += count;
  }
  for (std::size_t i = 0; i < n; ++i) buffer[ends[(LeadingBits(a[i].key) - low) >> shift]++] = a[i];
  // Each bucket is sorted in place in `buffer`; `a` is free room for a large one.
  constexpr std::size_t kInsertion = 24;
  std::size_t begin = 0;
  for (std::size_t b = 0; b < buckets; ++b) {
    const std::size_t end = ends[b];
    if (end - begin > kInsertion) {
      const Entry* sorted = SortByMerges(buffer + begin, a + begin, end - begin);
      if (sorted != buffer + begin)
        for (std::size_t i = begin; i < end; ++i) buffer[i] = a[i];
    } else {
      SortByInsertion(buffer, begin, end);
    }
    begin = end;
  }
  return buffer;
}

template <class Entry>
Entry* StableSortByKey(Entry* a, Entry* buffer, std::size_t n);

// Sorts the n entries of `a` whose last `tail` entries are already in order, and at least
// four times as many as the others (a sorted list with new items put at its head; more
// new items would take most of the steps of a merge of their own): the others are
// sorted in `buffer` (`a` lending its room), then each goes into `a` before the first
// entry of the tail that is not below it, found by galloping from where the one before it
// went. The tail moves up in chunks as far as the last of them, and not beyond.
template <class Entry>
void SortHeadIntoTail(Entry* a, Entry* buffer, std::size_t n, std::size_t tail) {
  const std::size_t head = n - tail;
  for (std::size_t i = 0; i < head; ++i) buffer[i] = a[i];
  const Entry* sorted = StableSortByKey(buffer, a, head);
  if (sorted != buffer)
    for (std::size_t i = 0; i < head; ++i) buffer[i] = a[i];
  std::size_t j = head;  // the next entry of the tail
  Entry* out = a;
  for (std::size_t i = 0; i < head; ++i) {
    const Entry& moving = buffer[i];
    // The first entry of the tail at or after j that is not below `moving`: the steps
    // double until one is not below it, then the last step is halved down.
    std::size_t below = j;  // every entry before `below` is below
    std::size_t step = 1;
    while (below + step <= n && a[below + step - 1].key < moving.key) {
      below += step;
      step *= 2;
    }
    std::size_t notBelow = below + step <= n ? below + step - 1 : n;
    while (below < notBelow) {
      const std::size_t middle = below + (notBelow - below) / 2;
      if (a[middle].key < moving.key)
        below = middle + 1;
      else
        notBelow = middle;
    }
    for (; j < below; ++j) *out++ = a[j];
    *out++ = moving;
  }
}

// Sorts the n entries of `a` by their member `key`, smaller first, equal keys keeping
// their order; `buffer` holds room for n more. Answers the array that holds the result
// (`a` or `buffer`).
// Entries of which the last four fifths or more are in order (a sorted list with new
// items at its head) have the others sorted and put into that tail. Entries that form a few runs
// already in order or in reverse (a sorted list of which a few items moved or were added)
// are merged run by run. Others are sorted through buckets
// when their keys have leading bits and they are not few, else through merges.
template <class Entry>
Entry* StableSortByKey(Entry* a, Entry* buffer, std::size_t n) {
  constexpr std::size_t kFewForBuckets = 64;
  std::size_t tail = n > 1 ? 1 : n;
  while (tail < n && !(a[n - tail].key < a[n - tail - 1].key)) ++tail;
  if (tail == n) return a;
  if (4 * (n - tail) <= tail) {
    SortHeadIntoTail(a, buffer, n, tail);
    return a;
  }
  // The runs: each as long as the entries keep their order or strictly reverse it (such a
  // run holds no equal keys, so turning it round keeps every tie's order, whichever way
  // the sort goes on).
  constexpr std::size_t kFewRuns = 32;
  std::size_t bounds[kFewRuns + 1];
  std::size_t runs = 0;
  bounds[0] = 0;
  std::size_t done = 0;
  while (done < n && runs < kFewRuns) {
    std::size_t end = done + 1;
    if (end < n && a[end].key < a[done].key) {
      while (end + 1 < n && a[end + 1].key < a[end].key) ++end;
      ++end;
      for (Entry *low = a + done, *high = a + end - 1; low < high; ++low, --high) {
        const Entry swap = *low;
        *low = *high;
        *high = swap;
      }
    } else {
      while (end < n && !(a[end].key < a[end - 1].key)) ++end;
    }
    bounds[++runs] = end;
    done = end;
  }
  if (done == n) {
    Entry* from = a;
    Entry* to = buffer;
    while (runs > 1) {
      std::size_t merged = 0;
      for (std::size_t r = 0; r < runs; r += 2) {
        const std::size_t left = bounds[r];
        const std::size_t mid = bounds[r + 1];
        const std::size_t right = r + 2 <= runs ? bounds[r + 2] : mid;
        MergeSortedRanges(from, to, left, mid, right);
        bounds[merged++] = left;
      }
      bounds[merged] = n;
      runs = merged;
      Entry* swap = from;
      from = to;
      to = swap;
    }
    return from;
  }
  if constexpr (requires(const Entry& e) { LeadingBits(e.key); }) {
    if (n >= kFewForBuckets) return SortByBuckets(a, buffer, n);
  }
  return SortByMerges(a, buffer, n);
}

}  // namespace kbool
