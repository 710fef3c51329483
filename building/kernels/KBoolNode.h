#pragma once
// Node: a point of the engine's graph with its incident links.
//
// A node is destroyed by the last link that leaves it. Its links are in the order in
// which they were added, the most recent first, and held in the node itself: the first
// kInlineLinks in place (a corner of a contour has two, a crossing four), more in a block
// from the engine's pool. Every walk over them is a walk over an array, and adding or
// removing a link allocates nothing as long as the node has few.
//
// A node without any link (a corner being added, a crossing not yet built into a link)
// is kept in the engine's registry of loose nodes, so that a failed operation can free it
// (otherwise such nodes would leak when an operation fails).

#include "building/kernels/KBoolAllocation.h"
#include "building/kernels/KBoolPoint.h"
#include "building/kernels/KBoolTypes.h"

namespace kbool {

class Bool_Engine;
class KBoolLink;

class Node : public LPoint, public KBoolAllocation {
 public:
  Node(B_INT x, B_INT y, double elevation, Bool_Engine* engine) noexcept;
  // A node at the other node's point (x, y and elevation), with no links.
  Node(const Node* other, Bool_Engine* engine);
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  ~Node() noexcept;

  Bool_Engine* GetEngine() const { return fEngine; }

  // Adds `link` at the head of the node's links; throws the host's TMCException
  // 0x80010002 when the node must grow and no memory can be had (nothing changes then).
  // Inline, with the registry changes out of line: a corner takes and loses links several
  // times in an operation.
  void AddLink(KBoolLink* link) {
    if (fLinkCount == fCapacity) Grow(fLinkCount + 1);
    fLinks[fLinkCount++] = link;
    if (fLoose) LeaveLooseRegistry();
  }
  // Takes the first occurrence of `link` out; a node left without links becomes loose.
  void RemoveLink(const KBoolLink* link) noexcept {
    DropLink(link);
    if (fLinkCount == 0 && !fLoose) EnterLooseRegistry();
  }
  // The same without the loose registration, for a link whose node is destroyed when it
  // is left without links.
  void DropLink(const KBoolLink* link) noexcept {
    // Inline for the common case of a corner losing its newest link, or the older one of
    // two (every link of a graph being torn down); the search is for crossings.
    if (fLinkCount > 0 && fLinks[fLinkCount - 1] == link) {
      --fLinkCount;
    } else if (fLinkCount == 2 && fLinks[0] == link) {
      fLinks[0] = fLinks[1];
      fLinkCount = 1;
    } else {
      DropLinkSearched(link);
    }
  }
  // `a` and then `b` leave this node's links for the head of `to`'s, their ends here
  // moving to `to`: the same as a->Replace(this, to) and then b->Replace(this, to), for
  // two different links that each have one end here (and not both).
  void MoveTwoLinks(KBoolLink* a, KBoolLink* b, Node* to);
  int32 GetNumberOfLinks() const { return fLinkCount; }
  bool HasLinks() const { return fLinkCount > 0; }
  // The link at `index` of the order (0 the most recently added), index < count.
  KBoolLink* GetLink(int32 index) const { return fLinks[fLinkCount - 1 - index]; }

  // The other end of the order from `link` when `link` is at one end (at a corner of a
  // contour, the other link), else null.
  KBoolLink* GetOtherLink(const KBoolLink* link) const {
    if (fLinkCount == 0) return nullptr;
    KBoolLink* head = fLinks[fLinkCount - 1];
    KBoolLink* tail = fLinks[0];
    if (link == tail) return head;
    if (link == head) return tail;
    return nullptr;
  }
  // Moves every link of `other` to the tail of this node's links and destroys `other`;
  // answers the number moved. Throws (with nothing changed) when this node cannot grow.
  int32 Merge(Node* other);
  KBoolLink* GetNextLink();
  KBoolLink* GetPrevLink();
  bool Simplify(const Node* first, const Node* second, B_INT marge) const {
    return first->Equal(*second, marge) || first->Equal(*this, marge);
  }
  KBoolLink* GetNotFlat();
  KBoolLink* GetBinHighest(bool visited);
  // Whether a link at this node has the visited bit (GetBinHighest(true) != null).
  bool HasVisitedLink() const;
  // The links at this node whose visited bit is clear, in the order in which repeated
  // GetBinHighest(false) calls would take them (largest slope first, list order on a tie).
  // Answers their number; at most `capacity` are stored.
  int32 UnvisitedBySlope(KBoolLink** out, int32 capacity) const;
  bool SameSides(KBoolLink* arriving, KBoolLink* leaving, BOOL_OP operation) const;
  KBoolLink* GetMost(KBoolLink* arriving, LinkStatus status, BOOL_OP operation);
  KBoolLink* GetMostHole(KBoolLink* arriving, LinkStatus status, BOOL_OP operation);
  KBoolLink* GetHoleLink(KBoolLink* arriving, bool unvisitedOnly, BOOL_OP operation);

  // The block that holds the links when they outgrew the node, else null.
  const void* LinkBlock() const { return fLinks != fInline ? fLinks : nullptr; }

  // Scratch stamp for passes that must touch every node once (Graph::Rotate, CornerIndex).
  uint32 GetStamp() const { return fStamp; }
  void SetStamp(uint32 stamp) { fStamp = stamp; }

 private:
  static constexpr int32 kInlineLinks = 4;

  KBoolLink* SoleUnmarkedLink() const;
  void DropLinkSearched(const KBoolLink* link) noexcept;
  void EnterLooseRegistry() noexcept;
  void LeaveLooseRegistry() noexcept;
  friend class Bool_Engine;
  KBoolLink* MostOf(KBoolLink* arriving, LinkStatus status, BOOL_OP operation, bool holesOnly);
  // Makes room for `needed` links (more than fCapacity); throws when memory cannot be had.
  void Grow(int32 needed);

  Bool_Engine* fEngine;
  // fInline or a block of fCapacity links. The array runs from the tail to the head of
  // the order, so that adding a link (at the head) is an append; walks in the order run
  // from the end of the array.
  KBoolLink** fLinks;
  int32 fLinkCount = 0;
  int32 fCapacity = kInlineLinks;
  KBoolLink* fInline[kInlineLinks];
  // Registry of loose nodes (intrusive, kept by the engine).
  Node* fLoosePrev = nullptr;
  Node* fLooseNext = nullptr;
  bool fLoose = false;
  uint32 fStamp = 0;
};

}  // namespace kbool
