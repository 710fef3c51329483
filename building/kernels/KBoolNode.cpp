#include "building/kernels/KBoolNode.h"

#include "building/kernels/KBoolEngine.h"
#include "building/kernels/KBoolIter.h"
#include "building/kernels/KBoolLink.h"
#include "building/kernels/KBoolPredicates.h"

namespace kbool {

namespace {

// Attaches the engine's scratch iterator to a node's link list (at its head) for the
// lifetime of the guard; detaches it also when the walk raises.
class ScratchWalk {
 public:
  ScratchWalk(Bool_Engine* engine, DL_List<KBoolLink*>* list) : fIter(engine->GetScratchIterator()) {
    fIter->Attach(list);
  }
  ScratchWalk(const ScratchWalk&) = delete;
  ScratchWalk& operator=(const ScratchWalk&) = delete;
  ~ScratchWalk() { fIter->DetachNoCheck(); }
  DL_Iter<KBoolLink*>& operator*() { return *fIter; }
  DL_Iter<KBoolLink*>* operator->() { return fIter; }

 private:
  DL_Iter<KBoolLink*>* fIter;
};

// A slope from a node to a link's other node, ordered as the Parts order them: a vertical
// link counts as the largest (or, for GetBinHighest, the negative largest) double.
struct Slope {
  enum Kind { kNegativeInfinite, kFinite, kPositiveInfinite } kind;
  B_INT dy;
  B_INT dx;
};

Slope SignedSlope(const Node* from, const Node* to) {
  const B_INT dx = to->GetX() - from->GetX();
  const B_INT dy = to->GetY() - from->GetY();
  if (dx == 0) return {dy > 0 ? Slope::kPositiveInfinite : Slope::kNegativeInfinite, dy, dx};
  return {Slope::kFinite, dy, dx};
}

// -1, 0, 1 as a is smaller, equal, larger than b.
int CompareSigned(const Slope& a, const Slope& b) {
  if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
  if (a.kind != Slope::kFinite) return 0;
  return CompareSlopes(a.dy, a.dx, b.dy, b.dx);
}

}  // namespace

Node::Node(B_INT x, B_INT y, double elevation, Bool_Engine* engine) noexcept
    : LPoint(x, y, elevation), fEngine(engine), fLinks(engine->GetPool()) {
  fEngine->AddLooseNode(this);
}

Node::Node(const Node* other, Bool_Engine* engine) : LPoint(other), fEngine(engine), fLinks(engine->GetPool()) {
  fEngine->AddLooseNode(this);
}

Node::~Node() noexcept {
  if (fLoose) fEngine->RemoveLooseNode(this);
}

void Node::AddLink(KBoolLink* link) {
  fLinks.insbegin(link);
  if (fLoose) fEngine->RemoveLooseNode(this);
}

void Node::RemoveLink(KBoolLink* link) {
  // The list change is made directly rather than through the scratch iterator (the
  // iterator would be attached for this one step only); a misuse, an iterator left
  // attached to this list, is still refused.
  if (fLinks.iterators() > 0) DL_ListFault("DL_Iter", "remove()", "more than one iterator attached");
  fLinks.RemoveItemNoCheck(link);
  if (fLinks.empty() && !fLoose) fEngine->AddLooseNode(this);
}

KBoolLink* Node::GetHeadLink() const { return fLinks.empty() ? nullptr : fLinks.headitem(); }

KBoolLink* Node::GetTailLink() const { return fLinks.empty() ? nullptr : fLinks.tailitem(); }

KBoolLink* Node::GetOtherLink(const KBoolLink* link) const {
  if (fLinks.empty()) return nullptr;
  KBoolLink* head = fLinks.headitem();
  KBoolLink* tail = fLinks.tailitem();
  if (link == tail) return head;
  if (link == head) return tail;
  return nullptr;
}

int32 Node::Merge(Node* other) {
  if (other == this) return 0;
  const int32 count = other->fLinks.count();
  {
    ScratchWalk walk(fEngine, &fLinks);
    for (const DL_Node<KBoolLink*>* entry = other->fLinks.Head(); entry != other->fLinks.Root(); entry = entry->next) {
      KBoolLink* link = entry->item;
      if (link->GetBeginNode() == other) link->SetBeginNode(this);
      if (link->GetEndNode() == other) link->SetEndNode(this);
    }
    walk->takeover(&other->fLinks);
  }
  if (fLoose && !fLinks.empty()) fEngine->RemoveLooseNode(this);
  delete other;
  return count;
}

// The one link of this node that is not marked yet, when the node has more than one link
// and exactly one of them is unmarked; otherwise null.
KBoolLink* Node::SoleUnmarkedLink() const {
  const int32 count = fLinks.count();
  if (count == 1) return nullptr;
  int32 marked = 0;
  KBoolLink* unmarked = nullptr;
  for (const DL_Node<KBoolLink*>* e = fLinks.Head(); e != fLinks.Root(); e = e->next) {
    KBoolLink* link = e->item;
    if (link->IsMarked())
      ++marked;
    else if (!unmarked)
      unmarked = link;
  }
  return count - marked == 1 ? unmarked : nullptr;
}

KBoolLink* Node::GetNextLink() {
  KBoolLink* link = SoleUnmarkedLink();
  return link && link->GetBeginNode() == this ? link : nullptr;
}

KBoolLink* Node::GetPrevLink() {
  KBoolLink* link = SoleUnmarkedLink();
  return link && link->GetEndNode() == this ? link : nullptr;
}

bool Node::Simplify(const Node* first, const Node* second, B_INT marge) const {
  return first->Equal(*second, marge) || first->Equal(*this, marge);
}

KBoolLink* Node::GetNotFlat() {
  KBoolLink* best = nullptr;
  B_INT bestDy = 0, bestDx = 0;
  for (const DL_Node<KBoolLink*>* e = fLinks.Head(); e != fLinks.Root(); e = e->next) {
    KBoolLink* link = e->item;
    if (link->BeenHere()) continue;
    const Node* other = link->GetOther(this);
    const B_INT dx = other->GetX() - fX;
    const B_INT dy = other->GetY() - fY;
    bool better;
    if (!best)
      better = true;
    else if (dx == 0)
      better = false;  // vertical: the largest slope, never better than the best
    else if (bestDx == 0)
      better = true;
    else
      better = CompareAbsSlopes(dy, dx, bestDy, bestDx) < 0;
    if (better) {
      best = link;
      bestDy = dy;
      bestDx = dx;
    }
  }
  return best;
}

KBoolLink* Node::GetBinHighest(bool visited) {
  KBoolLink* best = nullptr;
  Slope bestSlope{Slope::kNegativeInfinite, 0, 0};
  for (const DL_Node<KBoolLink*>* e = fLinks.Head(); e != fLinks.Root(); e = e->next) {
    KBoolLink* link = e->item;
    if (link->BeenHere() != visited) continue;
    const Slope slope = SignedSlope(this, link->GetOther(this));
    if (!best || CompareSigned(slope, bestSlope) > 0) {
      best = link;
      bestSlope = slope;
    }
  }
  return best;
}

bool Node::HasVisitedLink() const {
  for (const DL_Node<KBoolLink*>* e = fLinks.Head(); e != fLinks.Root(); e = e->next)
    if (e->item->BeenHere()) return true;
  return false;
}

int32 Node::UnvisitedBySlope(KBoolLink** out, int32 capacity) const {
  Slope slopes[16];
  int32 count = 0;
  for (const DL_Node<KBoolLink*>* e = fLinks.Head(); e != fLinks.Root(); e = e->next) {
    KBoolLink* link = e->item;
    if (link->BeenHere()) continue;
    if (count >= capacity || count >= 16) return count + 1;  // too many: the caller falls back
    const Slope slope = SignedSlope(this, link->GetOther(this));
    // Stable insertion, largest slope first.
    int32 j = count;
    while (j > 0 && CompareSigned(slope, slopes[j - 1]) > 0) {
      slopes[j] = slopes[j - 1];
      out[j] = out[j - 1];
      --j;
    }
    slopes[j] = slope;
    out[j] = link;
    ++count;
  }
  return count;
}

bool Node::SameSides(KBoolLink* arriving, KBoolLink* leaving, BOOL_OP operation) const {
  const uint32 leftBit = KBoolLink::LeftResultBit(operation);
  const uint32 rightBit = KBoolLink::RightResultBit(operation);
  if (!leftBit) return false;
  bool arrivingLeft = (arriving->GetFlags() & leftBit) != 0;
  bool arrivingRight = (arriving->GetFlags() & rightBit) != 0;
  if (arriving->GetEndNode() != this) {
    const bool keep = arrivingLeft;
    arrivingLeft = arrivingRight;
    arrivingRight = keep;
  }
  bool leavingLeft = (leaving->GetFlags() & leftBit) != 0;
  bool leavingRight = (leaving->GetFlags() & rightBit) != 0;
  if (leaving->GetBeginNode() != this) {
    const bool keep = leavingLeft;
    leavingLeft = leavingRight;
    leavingRight = keep;
  }
  return arrivingLeft == leavingLeft && arrivingRight == leavingRight;
}

KBoolLink* Node::MostOf(KBoolLink* arriving, LinkStatus status, BOOL_OP operation, bool holesOnly) {
  auto qualifies = [&](KBoolLink* link) {
    if (link->BeenHere()) return false;
    if (holesOnly && (!link->GetHole() || link->IsBridge())) return false;
    return SameSides(arriving, link, operation);
  };
  if (fLinks.count() == 2) {
    KBoolLink* other = GetOtherLink(arriving);
    if (!other || other == arriving || !qualifies(other)) return nullptr;
    return other;
  }
  const Node* cameFrom = arriving->GetOther(this);
  KBoolLink* choice = nullptr;
  KBoolLink* fallback = nullptr;
  for (const DL_Node<KBoolLink*>* e = fLinks.Head(); e != fLinks.Root(); e = e->next) {
    KBoolLink* link = e->item;
    if (link == arriving || !qualifies(link)) continue;
    if (link->GetOther(this) == cameFrom) {
      fallback = link;
    } else if (!choice) {
      choice = link;
    } else if (arriving->PointOnCorner(choice, link) == status) {
      choice = link;
    }
  }
  return choice ? choice : fallback;
}

KBoolLink* Node::GetMost(KBoolLink* arriving, LinkStatus status, BOOL_OP operation) {
  return MostOf(arriving, status, operation, false);
}

KBoolLink* Node::GetMostHole(KBoolLink* arriving, LinkStatus status, BOOL_OP operation) {
  return MostOf(arriving, status, operation, true);
}

KBoolLink* Node::GetHoleLink(KBoolLink* arriving, bool unvisitedOnly, BOOL_OP operation) {
  for (const DL_Node<KBoolLink*>* e = fLinks.Head(); e != fLinks.Root(); e = e->next) {
    KBoolLink* link = e->item;
    if (!link->IsBridge()) continue;
    if (unvisitedOnly && link->BeenHere()) continue;
    if (SameSides(arriving, link, operation)) return link;
  }
  return nullptr;
}

}  // namespace kbool
