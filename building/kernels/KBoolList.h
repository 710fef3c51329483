#pragma once
// DL_List: the engine's circular doubly linked list with a sentinel node.
//
// The list owns its nodes, not its items, except through remove_all(true), which
// destroys every item with its destructor (freeing the memory of an item without running
// its destructor would leak what the item owns). Items are
// pointers to engine objects. List-level changes are refused, as a fault, while an
// iterator is attached; every fault raises Bool_Engine_Error with header "list error".
// The destructor never throws.

#include <type_traits>

#include "building/kernels/KBoolAllocation.h"
#include "host/MCTypes.h"

namespace kbool {

template <class T>
class DL_Iter;

// Raises the list fault: header "list error", degree 0, fatal 1, and a
// message made of the template's name, the operation and a short text.
[[noreturn]] void DL_ListFault(const char* templateName, const char* operation, const char* text);

template <class T>
class DL_Node : public KBoolAllocation {
 public:
  DL_Node() noexcept : item(), next(this), prev(this) {}
  explicit DL_Node(T value) noexcept : item(value), next(nullptr), prev(nullptr) {}

  T item;
  DL_Node* next;
  DL_Node* prev;
};

template <class T>
class DL_List : public KBoolAllocation {
  static_assert(std::is_pointer_v<T>, "the engine's lists hold pointers");

 public:
  // List nodes come from `pool` when one is given, else from the memory service.
  explicit DL_List(KBoolPool* pool = nullptr) noexcept : fPool(pool) {}
  DL_List(const DL_List&) = delete;
  DL_List& operator=(const DL_List&) = delete;
  ~DL_List() noexcept { UnlinkAll(); }

  int32 count() const { return fCount; }
  bool empty() const { return fCount == 0; }
  int16 iterators() const { return fIterLevel; }

  DL_Node<T>* insbegin(T item) {
    CheckNoIterator("insbegin()");
    return InsertAfter(&fRoot, item);
  }
  DL_Node<T>* insend(T item) {
    CheckNoIterator("insend()");
    return InsertAfter(fRoot.prev, item);
  }
  void removehead() {
    CheckNoIterator("removehead()");
    if (fCount == 0) DL_ListFault("DL_List", "removehead()", "list is empty");
    Unlink(fRoot.next);
  }
  void removetail() {
    CheckNoIterator("removetail()");
    if (fCount == 0) DL_ListFault("DL_List", "removetail()", "list is empty");
    Unlink(fRoot.prev);
  }
  // Removes every node; with `destroyItems` each item is destroyed with its destructor.
  void remove_all(bool destroyItems) {
    CheckNoIterator("remove_all()");
    if (destroyItems)
      DestroyAll();
    else
      UnlinkAll();
  }
  T headitem() const {
    if (fCount == 0) DL_ListFault("DL_List", "headitem()", "list is empty");
    return fRoot.next->item;
  }
  T tailitem() const {
    if (fCount == 0) DL_ListFault("DL_List", "tailitem()", "list is empty");
    return fRoot.prev->item;
  }

  // Raw access for the engine's own read-only walks (no iterator, no change).
  const DL_Node<T>* Root() const { return &fRoot; }
  const DL_Node<T>* Head() const { return fRoot.next; }
  // The same for walks that take nodes out with RemoveNodeNoCheck.
  DL_Node<T>* Head() { return fRoot.next; }

  // Removes the first node holding `item`, whatever iterators are attached; answers
  // whether one was found. Used only where a fault must not be raised (destructors).
  bool RemoveItemNoCheck(T item) noexcept {
    for (DL_Node<T>* node = fRoot.next; node != &fRoot; node = node->next) {
      if (node->item == item) {
        Unlink(node);
        return true;
      }
    }
    return false;
  }
  // Moves the head node, item and all, to the tail of `target`, neither freeing nor
  // allocating a node: both lists must take their nodes from the same pool.
  void MoveHeadToTail(DL_List& target) {
    CheckNoIterator("MoveHeadToTail()");
    target.CheckNoIterator("MoveHeadToTail()");
    if (fCount == 0) DL_ListFault("DL_List", "MoveHeadToTail()", "list is empty");
    if (&target == this || target.fPool != fPool) DL_ListFault("DL_List", "MoveHeadToTail()", "other pool");
    DL_Node<T>* node = fRoot.next;
    node->prev->next = node->next;
    node->next->prev = node->prev;
    --fCount;
    DL_Node<T>* tail = target.fRoot.prev;
    node->prev = tail;
    node->next = &target.fRoot;
    tail->next = node;
    target.fRoot.prev = node;
    ++target.fCount;
  }
  // Moves `node`, one of this list's, to the head, neither freeing nor allocating.
  void MoveToHead(DL_Node<T>* node) {
    CheckNoIterator("MoveToHead()");
    node->prev->next = node->next;
    node->next->prev = node->prev;
    node->prev = &fRoot;
    node->next = fRoot.next;
    fRoot.next->prev = node;
    fRoot.next = node;
  }
  // Takes one node out (and frees it), whatever iterators are attached. For registries
  // that keep the node of their item.
  void RemoveNodeNoCheck(DL_Node<T>* node) noexcept { Unlink(node); }
  // Removes every node and destroys every item, whatever iterators are attached. Used only
  // by destructors.
  void DestroyAllNoCheck() noexcept { DestroyAll(); }

 private:
  friend class DL_Iter<T>;

  void CheckNoIterator(const char* operation) const {
    if (fIterLevel > 0) DL_ListFault("DL_List", operation, "iterators still attached");
  }
  DL_Node<T>* InsertAfter(DL_Node<T>* where, T item) {
    DL_Node<T>* node = new (fPool) DL_Node<T>(item);
    node->prev = where;
    node->next = where->next;
    where->next->prev = node;
    where->next = node;
    ++fCount;
    return node;
  }
  void Unlink(DL_Node<T>* node) noexcept {
    node->prev->next = node->next;
    node->next->prev = node->prev;
    --fCount;
    delete node;
  }
  void UnlinkAll() noexcept {
    while (fRoot.next != &fRoot) Unlink(fRoot.next);
  }
  // Instantiated only where the item type is complete (a separate member, so that the
  // destructor of a list never compiles a delete of an incomplete item).
  void DestroyAll() noexcept {
    // Items are taken out one by one from the head, so an item's destructor never sees
    // its own node (it may look at other lists, never at this one while it shrinks).
    while (fRoot.next != &fRoot) {
      DL_Node<T>* node = fRoot.next;
      T item = node->item;
      Unlink(node);
      delete item;
    }
  }

  KBoolPool* fPool = nullptr;
  DL_Node<T> fRoot;  // sentinel: next is the head, prev the tail
  int32 fCount = 0;
  int16 fIterLevel = 0;
};

}  // namespace kbool
