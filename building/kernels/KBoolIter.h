#pragma once
// DL_Iter: the iterator of the engine's lists. It registers with the list it
// walks; changes through an iterator are refused while another iterator is attached to
// the same list, and every operation on a detached iterator is a fault. The destructor
// detaches without ever throwing.

#include <cstddef>

#include <utility>

#include "building/kernels/KBoolList.h"
#include "building/kernels/KBoolSort.h"
#include "host/MCMemory.h"
#include "host/TMCException.h"

namespace kbool {

// A keyed sort's working room, two entries per item: on the stack for short lists, from
// the host's memory service otherwise, given back however the sort ends.
template <class E>
class SortScratch {
 public:
  explicit SortScratch(std::size_t count) : fEntries(fLocal) {
    if (count <= kOnStack) return;
    fEntries = static_cast<E*>(MCmalloc(2 * count * sizeof(E)));
    if (!fEntries) throw TMCException(MC_E_OUTOFMEMORY, __FILE__, __LINE__);
  }
  ~SortScratch() {
    if (fEntries != fLocal) MCfree(fEntries);
  }
  SortScratch(const SortScratch&) = delete;
  SortScratch& operator=(const SortScratch&) = delete;
  E* Get() const { return fEntries; }

 private:
  static constexpr std::size_t kOnStack = 64;
  E fLocal[2 * kOnStack];
  E* fEntries;
};

// Two signed 64-bit sort keys, compared lexicographically (smaller first).
using SortKey = std::pair<int64, int64>;

template <class T>
class DL_Iter {
 public:
  DL_Iter() noexcept = default;
  // Attaches at once, with the current position at the root.
  explicit DL_Iter(DL_List<T>* list) noexcept : fList(list), fCurrent(&list->fRoot) { ++list->fIterLevel; }
  DL_Iter(const DL_Iter&) = delete;
  DL_Iter& operator=(const DL_Iter&) = delete;
  ~DL_Iter() noexcept {
    if (fList && fList->fIterLevel > 0) --fList->fIterLevel;
  }

  // Attaches with the current position at the head.
  void Attach(DL_List<T>* list) {
    if (fList) DL_ListFault("DL_Iter", "Attach()", "iterator already attached");
    fList = list;
    ++list->fIterLevel;
    fCurrent = list->fRoot.next;
  }
  void Detach() {
    if (!fList) DL_ListFault("DL_Iter", "Detach()", "iterator not attached");
    if (fList->fIterLevel <= 0) DL_ListFault("DL_Iter", "Detach()", "iterator level below zero");
    --fList->fIterLevel;
    fList = nullptr;
    fCurrent = nullptr;
  }
  // Detaches if attached; never throws (used by guards and resets).
  void DetachNoCheck() noexcept {
    if (fList && fList->fIterLevel > 0) --fList->fIterLevel;
    fList = nullptr;
    fCurrent = nullptr;
  }
  bool Attached() const { return fList != nullptr; }
  DL_List<T>* GetList() const { return fList; }

  int32 count() const {
    Check("count()");
    return fList->fCount;
  }
  bool empty() const {
    Check("empty()");
    return fList->fCount == 0;
  }

  // Moving.
  void tohead() {
    Check("tohead()");
    fCurrent = fList->fRoot.next;
  }
  void totail() {
    Check("totail()");
    fCurrent = fList->fRoot.prev;
  }
  void toroot() {
    Check("toroot()");
    fCurrent = &fList->fRoot;
  }
  void next() {
    Check("operator++(int)");
    fCurrent = fCurrent->next;
  }
  void prev() {
    Check("operator--(int)");
    fCurrent = fCurrent->prev;
  }
  void operator++(int) { next(); }
  void operator--(int) { prev(); }
  bool hitroot() const {
    Check("hitroot()");
    return fCurrent == &fList->fRoot;
  }
  bool athead() const {
    Check("athead()");
    return fCurrent == fList->fRoot.next && fCurrent != &fList->fRoot;
  }
  bool attail() const {
    Check("attail()");
    return fCurrent == fList->fRoot.prev && fCurrent != &fList->fRoot;
  }
  T item() const {
    Check("item()");
    if (fCurrent == &fList->fRoot) DL_ListFault("DL_Iter", "item()", "iterator at root");
    return fCurrent->item;
  }
  // Puts `value` in the current node in place of its item.
  void setitem(T value) {
    CheckAlone("setitem()");
    if (fCurrent == &fList->fRoot) DL_ListFault("DL_Iter", "setitem()", "iterator at root");
    fCurrent->item = value;
  }
  // The item after / before the current one, or null at the root.
  T nextitem() const {
    Check("next_item()");
    return fCurrent->next == &fList->fRoot ? T() : fCurrent->next->item;
  }
  T previtem() const {
    Check("prev_item()");
    return fCurrent->prev == &fList->fRoot ? T() : fCurrent->prev->item;
  }
  void toiter(const DL_Iter& other) {
    Check("toiter()");
    if (other.fList != fList) DL_ListFault("DL_Iter", "toiter()", "iterator of another list");
    fCurrent = other.fCurrent;
  }
  // Moves to `node`, a node of this iterator's list.
  void tonode(const DL_Node<T>* node) {
    Check("tonode()");
    fCurrent = const_cast<DL_Node<T>*>(node);
  }
  bool toitem(T value) {
    Check("toitem()");
    for (DL_Node<T>* node = fList->fRoot.next; node != &fList->fRoot; node = node->next) {
      if (node->item == value) {
        fCurrent = node;
        return true;
      }
    }
    return false;
  }
  bool has(T value) const {
    Check("has()");
    for (const DL_Node<T>* node = fList->fRoot.next; node != &fList->fRoot; node = node->next)
      if (node->item == value) return true;
    return false;
  }

  // Changes (only while this is the one iterator of its list).
  DL_Node<T>* insbegin(T value) {
    CheckAlone("insbegin()");
    return fList->InsertAfter(&fList->fRoot, value);
  }
  DL_Node<T>* insend(T value) {
    CheckAlone("insend()");
    return fList->InsertAfter(fList->fRoot.prev, value);
  }
  // Inserts before the current node; the iterator stays where it was.
  DL_Node<T>* insbefore(T value) {
    CheckAlone("insbefore()");
    return fList->InsertAfter(fCurrent->prev, value);
  }
  // Removes the current node; the iterator moves to the next node.
  void remove() {
    CheckAlone("remove()");
    if (fCurrent == &fList->fRoot) DL_ListFault("DL_Iter", "remove()", "iterator at root");
    DL_Node<T>* gone = fCurrent;
    fCurrent = gone->next;
    fList->Unlink(gone);
  }
  // Appends all nodes of `other`, in order, at the tail and leaves `other` empty.
  void takeover(DL_List<T>* other) {
    CheckAlone("takeover(DL_List*)");
    if (other == fList) DL_ListFault("DL_Iter", "takeover(DL_List*)", "same list");
    if (other->fIterLevel > 0) DL_ListFault("DL_Iter", "takeover(DL_List*)", "other list has iterators");
    Splice(other);
  }
  // The same with the list of another iterator, which may be attached to it alone; that
  // iterator is left at its (now empty) list's root.
  void takeover(DL_Iter* other) {
    CheckAlone("takeover(DL_Iter*)");
    other->Check("takeover(DL_Iter*)");
    if (other->fList == fList) DL_ListFault("DL_Iter", "takeover(DL_Iter*)", "same list");
    if (other->fList->fIterLevel > 1) DL_ListFault("DL_Iter", "takeover(DL_Iter*)", "other list has more iterators");
    Splice(other->fList);
    other->fCurrent = &other->fList->fRoot;
  }

  // Stable sort of the whole list: cmp(a, b) answers 1, 0 or -1, b goes
  // before a only when cmp(a, b) < 0. Nodes are relinked, so the iterator stays on the
  // node (and item) it was on. A list that is already in order is left untouched.
  template <class Cmp>
  void mergesort(Cmp cmp) {
    CheckAlone("mergesort()");
    DL_List<T>* list = fList;
    const int32 n = list->fCount;
    if (n < 2) return;
    bool sorted = true;
    for (DL_Node<T>* node = list->fRoot.next; node->next != &list->fRoot; node = node->next) {
      if (cmp(node->item, node->next->item) < 0) {
        sorted = false;
        break;
      }
    }
    if (sorted) return;
    const std::size_t count = static_cast<std::size_t>(n);
    DL_Node<T>** nodes = static_cast<DL_Node<T>**>(MCmalloc(2 * count * sizeof(DL_Node<T>*)));
    if (!nodes) throw TMCException(MC_E_OUTOFMEMORY, __FILE__, __LINE__);
    DL_Node<T>** buffer = nodes + count;
    std::size_t k = 0;
    for (DL_Node<T>* node = list->fRoot.next; node != &list->fRoot; node = node->next) nodes[k++] = node;
    DL_Node<T>** sortedNodes = StableSort(nodes, buffer, count, cmp);
    DL_Node<T>* previous = &list->fRoot;
    for (std::size_t i = 0; i < count; ++i) {
      previous->next = sortedNodes[i];
      sortedNodes[i]->prev = previous;
      previous = sortedNodes[i];
    }
    previous->next = &list->fRoot;
    list->fRoot.prev = previous;
    MCfree(nodes);
  }

  // The same stable sort for orders that are lexicographic on two signed 64-bit keys:
  // key(item) answers a SortKey, and the item with the smaller key goes nearer the head.
  // For a comparator cmp with cmp(a, b) = 1 exactly when key(a) < key(b) this gives the
  // very order of mergesort(cmp); the keys are computed once per item (twice for items
  // of a list whose keys lie far apart: key must answer the same again), so the sort
  // does no pointer chasing. Pass a function object (a lambda) rather than a function
  // pointer, so that the key is computed inline.
  template <class KeyFn>
  void mergesort_by_key(KeyFn key) {
    CheckAlone("mergesort()");
    DL_List<T>* list = fList;
    const int32 n = list->fCount;
    if (n < 2) return;
    const std::size_t count = static_cast<std::size_t>(n);
    if (count <= kFewItems) {
      SortFew(key, count);
      return;
    }
    // Keys whose two halves each lie within 2^31 of the first item's (a building's
    // coordinates) are held in one word of the same order as they are read: no second
    // pass narrows them, half the data is moved, and a step compares once.
    SortScratch<NarrowKeyedNode> scratch(count);
    NarrowKeyedNode* narrow = scratch.Get();
    constexpr uint64 kHalfWindow = static_cast<uint64>(1) << 31;
    DL_Node<T>* node = list->fRoot.next;
    const SortKey firstKey = key(node->item);
    const uint64 highBase = static_cast<uint64>(firstKey.first) - kHalfWindow;
    const uint64 lowBase = static_cast<uint64>(firstKey.second) - kHalfWindow;
    uint64 outside = 0;
    uint64 previous = kHalfWindow << 32 | kHalfWindow;
    bool sorted = true;
    narrow[0] = NarrowKeyedNode{previous, node};
    std::size_t k = 1;
    for (node = node->next; node != &list->fRoot; node = node->next, ++k) {
      const SortKey sk = key(node->item);
      const uint64 high = static_cast<uint64>(sk.first) - highBase;
      const uint64 low = static_cast<uint64>(sk.second) - lowBase;
      outside |= high | low;
      const uint64 word = high << 32 | low;
      narrow[k] = NarrowKeyedNode{word, node};
      sorted &= previous <= word;
      previous = word;
    }
    if (outside >> 32) {
      SortWide(key, count);
    } else if (!sorted) {
      Relink(StableSortByKey(narrow, narrow + count, count), count);
    }
  }

  // Bidirectional bubble sort over the items; items move between nodes.
  // Neighbours are exchanged when cmp(later, earlier) == 1; before each exchange `onSwap`
  // is called with the two items (earlier first on forward passes, later first on
  // backward passes). Answers the number of calls that returned true.
  template <class Cmp, class Swap>
  int32 cocktailsort(Cmp cmp, Swap onSwap) {
    CheckAlone("cocktailsort()");
    DL_List<T>* list = fList;
    if (list->fCount < 2) return 0;
    DL_Node<T>* low = list->fRoot.next;
    DL_Node<T>* high = list->fRoot.prev;
    int32 answered = 0;
    while (low != high) {
      DL_Node<T>* lastSwap = nullptr;
      for (DL_Node<T>* node = low; node != high; node = node->next) {
        if (cmp(node->next->item, node->item) == 1) {
          if (onSwap(node->item, node->next->item)) ++answered;
          T keep = node->item;
          node->item = node->next->item;
          node->next->item = keep;
          lastSwap = node;
        }
      }
      if (!lastSwap) break;
      high = lastSwap;
      if (low == high) break;
      lastSwap = nullptr;
      for (DL_Node<T>* node = high; node != low; node = node->prev) {
        if (cmp(node->item, node->prev->item) == 1) {
          if (onSwap(node->item, node->prev->item)) ++answered;
          T keep = node->item;
          node->item = node->prev->item;
          node->prev->item = keep;
          lastSwap = node;
        }
      }
      if (!lastSwap) break;
      low = lastSwap;
    }
    return answered;
  }

 protected:
  void Check(const char* operation) const {
    if (!fList) DL_ListFault("DL_Iter", operation, "iterator not attached");
  }
  void CheckAlone(const char* operation) const {
    Check(operation);
    if (fList->fIterLevel > 1) DL_ListFault("DL_Iter", operation, "more than one iterator attached");
  }

  // Destroys every item of the list and empties it (for TDLI::delete_all).
  void DestroyAllItems() noexcept {
    fList->DestroyAll();
    fCurrent = &fList->fRoot;
  }

  DL_List<T>* fList = nullptr;
  DL_Node<T>* fCurrent = nullptr;

 private:
  struct KeyedNode {
    FlatKey key;
    DL_Node<T>* node;
  };
  // Keys whose two halves each span less than 2^32 held in one 64-bit word (each half
  // less a base no greater than any of its values), of the same order.
  struct NarrowKeyedNode {
    uint64 key;
    DL_Node<T>* node;
  };

  // A short list (an outline of a few corners) is sorted by insertion, in place of the
  // machinery for long ones.
  static constexpr std::size_t kFewItems = 8;
  template <class KeyFn>
  void SortFew(KeyFn key, std::size_t count) {
    KeyedNode few[kFewItems];
    std::size_t k = 0;
    bool sorted = true;
    for (DL_Node<T>* node = fList->fRoot.next; node != &fList->fRoot; node = node->next, ++k) {
      const SortKey sk = key(node->item);
      few[k] = KeyedNode{FlattenKey(sk.first, sk.second), node};
      sorted &= k == 0 || few[k - 1].key <= few[k].key;
    }
    if (sorted) return;
    for (std::size_t i = 1; i < count; ++i) {
      const KeyedNode moving = few[i];
      std::size_t j = i;
      for (; j > 0 && moving.key < few[j - 1].key; --j) few[j] = few[j - 1];
      few[j] = moving;
    }
    Relink(few, count);
  }

  // The sort of keys that lie far apart: each as two words, narrowed to one word after
  // all when each half spans less than 2^32.
  template <class KeyFn>
  void SortWide(KeyFn key, std::size_t count) {
    SortScratch<KeyedNode> scratch(count);
    KeyedNode* keyed = scratch.Get();
    std::size_t k = 0;
    bool sorted = true;
    uint64 highMin = ~static_cast<uint64>(0), highMax = 0, lowMin = ~static_cast<uint64>(0), lowMax = 0;
    for (DL_Node<T>* node = fList->fRoot.next; node != &fList->fRoot; node = node->next, ++k) {
      const SortKey sk = key(node->item);
      const FlatKey flat = FlattenKey(sk.first, sk.second);
      keyed[k] = KeyedNode{flat, node};
      sorted &= k == 0 || keyed[k - 1].key <= flat;
      highMin = flat.high < highMin ? flat.high : highMin;
      highMax = flat.high > highMax ? flat.high : highMax;
      lowMin = flat.low < lowMin ? flat.low : lowMin;
      lowMax = flat.low > lowMax ? flat.low : lowMax;
    }
    if (sorted) return;
    constexpr uint64 kNarrow = 0xffffffffu;
    if (highMax - highMin <= kNarrow && lowMax - lowMin <= kNarrow) {
      SortNarrow(keyed, count, highMin, lowMin);
    } else {
      Relink(StableSortByKey(keyed, keyed + count, count), count);
    }
  }

  void SortNarrow(const KeyedNode* keyed, std::size_t count, uint64 highMin, uint64 lowMin) {
    SortScratch<NarrowKeyedNode> scratch(count);
    NarrowKeyedNode* narrow = scratch.Get();
    for (std::size_t i = 0; i < count; ++i)
      narrow[i] = NarrowKeyedNode{(keyed[i].key.high - highMin) << 32 | (keyed[i].key.low - lowMin), keyed[i].node};
    Relink(StableSortByKey(narrow, narrow + count, count), count);
  }

  // Links the list's nodes in the order of `sorted`.
  template <class Entry>
  void Relink(const Entry* sorted, std::size_t count) noexcept {
    DL_List<T>* list = fList;
    DL_Node<T>* previous = &list->fRoot;
    for (std::size_t i = 0; i < count; ++i) {
      previous->next = sorted[i].node;
      sorted[i].node->prev = previous;
      previous = sorted[i].node;
    }
    previous->next = &list->fRoot;
    list->fRoot.prev = previous;
  }

  void Splice(DL_List<T>* other) noexcept {
    if (other->fCount == 0) return;
    DL_Node<T>* first = other->fRoot.next;
    DL_Node<T>* last = other->fRoot.prev;
    DL_Node<T>* tail = fList->fRoot.prev;
    tail->next = first;
    first->prev = tail;
    last->next = &fList->fRoot;
    fList->fRoot.prev = last;
    fList->fCount += other->fCount;
    other->fRoot.next = other->fRoot.prev = &other->fRoot;
    other->fCount = 0;
  }

  // Stable bottom-up merge sort of node pointers: insertion-sorted runs, then merges that
  // take the right element first only when cmp(left, right) < 0. Answers the array that
  // holds the result (`a` or `b`).
  template <class Cmp>
  static DL_Node<T>** StableSort(DL_Node<T>** a, DL_Node<T>** b, std::size_t n, Cmp& cmp) {
    constexpr std::size_t kRun = 16;
    for (std::size_t start = 0; start < n; start += kRun) {
      const std::size_t end = start + kRun < n ? start + kRun : n;
      for (std::size_t i = start + 1; i < end; ++i) {
        DL_Node<T>* moving = a[i];
        std::size_t j = i;
        while (j > start && cmp(a[j - 1]->item, moving->item) < 0) {
          a[j] = a[j - 1];
          --j;
        }
        a[j] = moving;
      }
    }
    DL_Node<T>** from = a;
    DL_Node<T>** to = b;
    for (std::size_t width = kRun; width < n; width *= 2) {
      for (std::size_t left = 0; left < n; left += 2 * width) {
        const std::size_t mid = left + width < n ? left + width : n;
        const std::size_t right = left + 2 * width < n ? left + 2 * width : n;
        std::size_t i = left, j = mid, k = left;
        while (i < mid && j < right) {
          if (cmp(from[i]->item, from[j]->item) < 0)
            to[k++] = from[j++];
          else
            to[k++] = from[i++];
        }
        while (i < mid) to[k++] = from[i++];
        while (j < right) to[k++] = from[j++];
      }
      DL_Node<T>** swap = from;
      from = to;
      to = swap;
    }
    return from;
  }
};

// An iterator over a list of T pointers with the same operations, plus delete_all().
template <class T>
class TDLI : public DL_Iter<T*> {
 public:
  TDLI() noexcept = default;
  explicit TDLI(DL_List<T*>* list) noexcept : DL_Iter<T*>(list) {}

  // Destroys every item object (running its destructor), frees every node, empties the
  // list and leaves the iterator at the root.
  void delete_all() {
    this->CheckAlone("delete_all()");
    this->DestroyAllItems();
  }
};

}  // namespace kbool
