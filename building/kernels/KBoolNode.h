#pragma once
// Node: a point of the engine's graph with its incident links.
//
// A node is destroyed by the last link that leaves it. The operations that change the
// node's link list (RemoveLink, Merge) attach the engine's one scratch iterator for their
// duration and detach it before they return, also when they raise (so no iterator stays
// attached after an error). The operations that only read the list walk it directly,
// which is the same walk without the iterator's bookkeeping (they run for every node of
// every sweep).
//
// A node without any link (a corner being added, a crossing not yet built into a link)
// is kept in the engine's registry of loose nodes, so that a failed operation can free it
// (otherwise such nodes would leak when an operation fails).

#include "building/kernels/KBoolAllocation.h"
#include "building/kernels/KBoolList.h"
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

  void AddLink(KBoolLink* link);
  void RemoveLink(KBoolLink* link);
  int32 GetNumberOfLinks() const { return fLinks.count(); }
  DL_List<KBoolLink*>* GetLinkList() { return &fLinks; }
  const DL_List<KBoolLink*>* GetLinkList() const { return &fLinks; }
  // The two ends of the list (null when empty).
  KBoolLink* GetHeadLink() const;
  KBoolLink* GetTailLink() const;

  KBoolLink* GetOtherLink(const KBoolLink* link) const;
  int32 Merge(Node* other);
  KBoolLink* GetNextLink();
  KBoolLink* GetPrevLink();
  bool Simplify(const Node* first, const Node* second, B_INT marge) const;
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

  // Scratch stamp for passes that must touch every node once (Graph::Rotate).
  uint32 GetStamp() const { return fStamp; }
  void SetStamp(uint32 stamp) { fStamp = stamp; }

 private:
  KBoolLink* SoleUnmarkedLink() const;
  friend class Bool_Engine;
  KBoolLink* MostOf(KBoolLink* arriving, LinkStatus status, BOOL_OP operation, bool holesOnly);

  Bool_Engine* fEngine;
  DL_List<KBoolLink*> fLinks;  // most recently added first
  // Registry of loose nodes (intrusive, kept by the engine).
  Node* fLoosePrev = nullptr;
  Node* fLooseNext = nullptr;
  bool fLoose = false;
  uint32 fStamp = 0;
};

}  // namespace kbool
