#include "building/kernels/KBoolNode.h"

#include "building/kernels/KBoolEngine.h"
#include "building/kernels/KBoolLink.h"
#include "building/kernels/KBoolPredicates.h"

namespace kbool {

namespace {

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
    : LPoint(x, y, elevation), fEngine(engine), fLinks(fInline) {
  fEngine->AddLooseNode(this);
}

Node::Node(const Node* other, Bool_Engine* engine) : LPoint(other), fEngine(engine), fLinks(fInline) {
  fEngine->AddLooseNode(this);
}

Node::~Node() noexcept {
  if (fLoose) fEngine->RemoveLooseNode(this);
  if (fLinks != fInline) KBoolAllocation::Release(fLinks);
}

void Node::Grow(int32 needed) {
  int32 capacity = fCapacity * 2;
  while (capacity < needed) capacity *= 2;
  KBoolLink** grown = static_cast<KBoolLink**>(
      KBoolAllocation::Allocate(static_cast<std::size_t>(capacity) * sizeof(KBoolLink*), fEngine->GetPool()));
  for (int32 i = 0; i < fLinkCount; ++i) grown[i] = fLinks[i];
  if (fLinks != fInline) KBoolAllocation::Release(fLinks);
  fLinks = grown;
  fCapacity = capacity;
}

void Node::LeaveLooseRegistry() noexcept { fEngine->RemoveLooseNode(this); }

void Node::EnterLooseRegistry() noexcept { fEngine->AddLooseNode(this); }

void Node::DropLinkSearched(const KBoolLink* link) noexcept {
  for (int32 i = fLinkCount; i-- > 0;) {
    if (fLinks[i] == link) {
      for (int32 k = i + 1; k < fLinkCount; ++k) fLinks[k - 1] = fLinks[k];
      --fLinkCount;
      return;
    }
  }
}

void Node::MoveTwoLinks(KBoolLink* a, KBoolLink* b, Node* to) {
  // One pass takes both out, keeping the order of the others.
  int32 kept = 0;
  for (int32 i = 0; i < fLinkCount; ++i)
    if (fLinks[i] != a && fLinks[i] != b) fLinks[kept++] = fLinks[i];
  fLinkCount = kept;
  if (fLinkCount == 0 && !fLoose) EnterLooseRegistry();
  for (KBoolLink* link : {a, b}) {
    to->AddLink(link);
    if (link->GetBeginNode() == this)
      link->SetBeginNode(to);
    else
      link->SetEndNode(to);
  }
}

int32 Node::Merge(Node* other) {
  if (other == this) return 0;
  const int32 count = other->fLinkCount;
  if (fLinkCount + count > fCapacity) Grow(fLinkCount + count);
  // The other node's links go to the tail, which is the front of the array.
  for (int32 i = fLinkCount; i-- > 0;) fLinks[i + count] = fLinks[i];
  for (int32 i = 0; i < count; ++i) {
    KBoolLink* link = other->fLinks[i];
    if (link->GetBeginNode() == other) link->SetBeginNode(this);
    if (link->GetEndNode() == other) link->SetEndNode(this);
    fLinks[i] = link;
  }
  fLinkCount += count;
  other->fLinkCount = 0;
  if (fLoose && fLinkCount > 0) fEngine->RemoveLooseNode(this);
  delete other;
  return count;
}

// The one link of this node that is not marked yet, when the node has more than one link
// and exactly one of them is unmarked; otherwise null.
KBoolLink* Node::SoleUnmarkedLink() const {
  const int32 count = fLinkCount;
  if (count == 1) return nullptr;
  int32 marked = 0;
  KBoolLink* unmarked = nullptr;
  for (int32 i = count; i-- > 0;) {
    KBoolLink* link = fLinks[i];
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

KBoolLink* Node::GetNotFlat() {
  KBoolLink* best = nullptr;
  B_INT bestDy = 0, bestDx = 0;
  for (int32 i = fLinkCount; i-- > 0;) {
    KBoolLink* link = fLinks[i];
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
  for (int32 i = fLinkCount; i-- > 0;) {
    KBoolLink* link = fLinks[i];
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
  for (int32 i = fLinkCount; i-- > 0;)
    if (fLinks[i]->BeenHere()) return true;
  return false;
}

namespace {

// The two links of a corner, both not visited yet, in the order of UnvisitedBySlope; out of
// line, so that the corners with one link to take keep the call lean.
[[gnu::noinline]] int32 TwoBySlope(const Node* node, KBoolLink* first, KBoolLink* second, KBoolLink** out) {
  const bool swap =
      CompareSigned(SignedSlope(node, second->GetOther(node)), SignedSlope(node, first->GetOther(node))) > 0;
  out[0] = swap ? second : first;
  out[1] = swap ? first : second;
  return 2;
}

// UnvisitedBySlope over `count` links held from the tail of the order to its head.
[[gnu::noinline]] int32 AllBySlope(const Node* node, KBoolLink* const* links, int32 count, KBoolLink** out,
                                   int32 capacity) {
  Slope slopes[16];
  int32 taken = 0;
  for (int32 i = count; i-- > 0;) {
    KBoolLink* link = links[i];
    if (link->BeenHere()) continue;
    if (taken >= capacity || taken >= 16) return taken + 1;  // too many: the caller falls back
    if (taken == 0) {
      // A single link needs no slope; it is computed when a second one comes.
      out[0] = link;
      taken = 1;
      continue;
    }
    if (taken == 1) slopes[0] = SignedSlope(node, out[0]->GetOther(node));
    const Slope slope = SignedSlope(node, link->GetOther(node));
    // Stable insertion, largest slope first.
    int32 j = taken;
    while (j > 0 && CompareSigned(slope, slopes[j - 1]) > 0) {
      slopes[j] = slopes[j - 1];
      out[j] = out[j - 1];
      --j;
    }
    slopes[j] = slope;
    out[j] = link;
    ++taken;
  }
  return taken;
}

}  // namespace

int32 Node::UnvisitedBySlope(KBoolLink** out, int32 capacity) const {
  if (fLinkCount == 2 && capacity >= 2) {
    // A corner of a contour, the common case: the walk of AllBySlope without its loop.
    KBoolLink* first = fLinks[1];
    KBoolLink* second = fLinks[0];
    const bool firstOpen = !first->BeenHere();
    const bool secondOpen = !second->BeenHere();
    if (firstOpen != secondOpen) {
      out[0] = firstOpen ? first : second;
      return 1;
    }
    return firstOpen ? TwoBySlope(this, first, second, out) : 0;
  }
  return AllBySlope(this, fLinks, fLinkCount, out, capacity);
}

namespace {

// Node::SameSides, inline for the walks of the contour collection below, which test it
// for nearly every link they pass.
inline bool SidesMatch(const Node* node, const KBoolLink* arriving, const KBoolLink* leaving, BOOL_OP operation) {
  const uint32 leftBit = KBoolLink::LeftResultBit(operation);
  const uint32 rightBit = KBoolLink::RightResultBit(operation);
  if (!leftBit) return false;
  const uint32 arrivingSides = arriving->GetFlags() & (leftBit | rightBit);
  const uint32 leavingSides = leaving->GetFlags() & (leftBit | rightBit);
  // Seen along the path into this node and out of it, the sides of a link that runs the
  // other way are exchanged; when both or neither do, the bits compare as they are.
  const bool oneTurned = (arriving->GetEndNode() != node) != (leaving->GetBeginNode() != node);
  if (!oneTurned) return arrivingSides == leavingSides;
  const uint32 exchanged = ((leavingSides & leftBit) ? rightBit : 0u) | ((leavingSides & rightBit) ? leftBit : 0u);
  return arrivingSides == exchanged;
}

}  // namespace

bool Node::SameSides(KBoolLink* arriving, KBoolLink* leaving, BOOL_OP operation) const {
  return SidesMatch(this, arriving, leaving, operation);
}

KBoolLink* Node::MostOf(KBoolLink* arriving, LinkStatus status, BOOL_OP operation, bool holesOnly) {
  auto qualifies = [&](KBoolLink* link) {
    if (link->BeenHere()) return false;
    if (holesOnly && (!link->GetHole() || link->IsBridge())) return false;
    return SidesMatch(this, arriving, link, operation);
  };
  if (fLinkCount == 2) {
    KBoolLink* other = GetOtherLink(arriving);
    if (!other || other == arriving || !qualifies(other)) return nullptr;
    return other;
  }
  const Node* cameFrom = arriving->GetOther(this);
  KBoolLink* choice = nullptr;
  KBoolLink* fallback = nullptr;
  for (int32 i = fLinkCount; i-- > 0;) {
    KBoolLink* link = fLinks[i];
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
  if (fLinkCount == 2) {
    // MostOf's answer at a corner of two links, without its call.
    KBoolLink* other = GetOtherLink(arriving);
    if (!other || other == arriving || other->BeenHere() || !SidesMatch(this, arriving, other, operation))
      return nullptr;
    return other;
  }
  return MostOf(arriving, status, operation, false);
}

KBoolLink* Node::GetMostHole(KBoolLink* arriving, LinkStatus status, BOOL_OP operation) {
  return MostOf(arriving, status, operation, true);
}

KBoolLink* Node::GetHoleLink(KBoolLink* arriving, bool unvisitedOnly, BOOL_OP operation) {
  for (int32 i = fLinkCount; i-- > 0;) {
    KBoolLink* link = fLinks[i];
    if (!link->IsBridge()) continue;
    if (unvisitedOnly && link->BeenHere()) continue;
    if (SidesMatch(this, arriving, link, operation)) return link;
  }
  return nullptr;
}

}  // namespace kbool
