/*
 * Turns a link into a normalized line equation, gathers the nodes where other links meet it, and
 * cuts the link into pieces at those nodes. The line parameters are computed on first need and
 * kept until Set clears fValid. Intersect_simple puts one shared node on both lines through
 * AddCrossing, and SplitAtCrossings later sorts the list from begin to end and uses it up.
 * fCrossingSet repeats the list for quick lookup once it is long, so code that shortens the list
 * must clear the set as well.
 */
#include "building/kernels/KBoolLine.h"

#include <cmath>

#include "building/kernels/KBoolEngine.h"
#include "building/kernels/KBoolLink.h"
#include "building/kernels/KBoolNode.h"
#include "building/kernels/KBoolPredicates.h"

namespace kbool {

// The pointer must become null: the destructor deletes it again, and AddCrossing and
// ProcessCrossings take null to mean no list.
void KBoolLine::FreeCrossings() noexcept {
  delete fCrossings;
  fCrossings = nullptr;
  fCrossingSet.Clear();
}

void KBoolLine::Set(KBoolLink* link) {
  fLink = link;
  fValid = false;
  fCrossings = nullptr;
  fCrossingSet.Clear();
}

// (AA, BB) is the unit normal on the right of the link, so AA*x + BB*y + CC is the signed
// distance. From (0,0) to (3,4) this gives 0.8, -0.6 and 0, and the point (5,0) lies 4 to the
// right.
void KBoolLine::CalculateLineParameters() {
  if (fValid) return;
  const Node* begin = fLink->GetBeginNode();
  const Node* end = fLink->GetEndNode();
  const double dx = static_cast<double>(end->GetX() - begin->GetX());
  const double dy = static_cast<double>(end->GetY() - begin->GetY());
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0) fEngine->error("length = 0", "CalculateLineParameters");
  fAA = dy / length;
  fBB = -dx / length;
  fCC = -(static_cast<double>(begin->GetX()) * fAA + static_cast<double>(begin->GetY()) * fBB);
  fElevation = begin->GetElevation();
  fValid = true;
}

int KBoolLine::PointOnLine(const Node* node, double& distance, double marge) {
  const Node* begin = fLink->GetBeginNode();
  const Node* end = fLink->GetEndNode();
  if (node == begin || node == end) {
    distance = 0;
    return 2;
  }
  // Raises the error for a zero-length link before the division by length below.
  CalculateLineParameters();
  const B_INT dx = end->GetX() - begin->GetX();
  const B_INT dy = end->GetY() - begin->GetY();
  // cross > 0: the node lies left of the line (y up); the signed distance is -cross / len.
  const int128 cross = CrossSteps(dx, dy, node->GetX() - begin->GetX(), node->GetY() - begin->GetY());
  const long double length = std::sqrt(static_cast<long double>(dx) * dx + static_cast<long double>(dy) * dy);
  distance = static_cast<double>(-static_cast<long double>(cross) / length);
  // The margin is scaled by the length, so the side is decided without dividing. For (0,0) to
  // (10,0), node (5,-3) and marge 1, cross is -30 and the limit 10, which answers 1 with distance
  // 3.
  const long double limit = static_cast<long double>(marge) * length;
  if (-static_cast<long double>(cross) < -limit) return 0;
  if (-static_cast<long double>(cross) > limit) return 1;
  return 2;
}

B_INT KBoolLine::Calculate_Y(B_INT x) {
  CalculateLineParameters();
  const Node* begin = fLink->GetBeginNode();
  const Node* end = fLink->GetEndNode();
  // A vertical link has no single y at x and would divide by zero; it answers its begin point's y.
  if (fAA == 0 || fBB == 0) return begin->GetY();
  const double y = -(fAA * static_cast<double>(x) + fCC) / fBB;
  return ClampToSteps(y, bmin(begin->GetY(), end->GetY()), bmax(begin->GetY(), end->GetY()));
}

B_INT KBoolLine::Calculate_Y_from_X(B_INT x) {
  CalculateLineParameters();  // a no-op when they are valid
  const Node* begin = fLink->GetBeginNode();
  const Node* end = fLink->GetEndNode();
  if (fAA == 0 || fBB == 0) return begin->GetY();
  // With the half added, 2.6 becomes 3.1 and gives 3, while -2.6 becomes -2.1 and gives -2.
  const double y = 0.5 - (fAA * static_cast<double>(x) + fCC) / fBB;
  return ClampToSteps(y, bmin(begin->GetY(), end->GetY()), bmax(begin->GetY(), end->GetY()));
}

// Ignores the link's own end nodes and nodes already listed. Duplicates are told by pointer, so
// two nodes at the same coordinates both stay.
void KBoolLine::AddCrossing(Node* node) {
  if (node == fLink->GetBeginNode() || node == fLink->GetEndNode()) return;
  constexpr int32 kSearchedCrossings = 16;
  if (!fCrossings) {
    fCrossings = new (fEngine->GetPool()) DL_List<Node*>(fEngine->GetPool());
  } else if (fCrossings->count() < kSearchedCrossings) {
    for (const DL_Node<Node*>* entry = fCrossings->Head(); entry != fCrossings->Root(); entry = entry->next)
      if (entry->item == node) return;
  } else {
    // The set is filled when a node arrives at a list of 16 or more, and again after
    // TakeFirstCrossing has cleared it.
    if (fCrossingSet.IsEmpty()) {
      for (const DL_Node<Node*>* entry = fCrossings->Head(); entry != fCrossings->Root(); entry = entry->next) {
        fCrossingSet.ReserveOne();
        fCrossingSet.Insert(entry->item);
      }
    }
    if (fCrossingSet.Contains(node)) return;
    // Room is reserved before the list changes, so a failure here leaves the list as it was.
    fCrossingSet.ReserveOne();
  }
  fCrossings->insend(node);
  if (!fCrossingSet.IsEmpty()) fCrossingSet.Insert(node);
}

Node* KBoolLine::AddCrossing(B_INT x, B_INT y, double elevation) {
  // The new node stays in the engine's registry of loose nodes until a link uses it.
  Node* node = new (fEngine->GetPool()) Node(x, y, elevation, fEngine);
  AddCrossing(node);
  return node;
}

// Solves the two equations by determinants. The lines (0,0)-(10,0) and (4,-5)-(4,5) give d = 1 and
// the point (4,0).
void KBoolLine::Intersect_simple(KBoolLine* other) {
  CalculateLineParameters();
  other->CalculateLineParameters();
  const double d = fAA * other->fBB - other->fAA * fBB;
  if (d == 0) fEngine->error("colliniar lines", "line");
  const double x = (fBB * other->fCC - other->fBB * fCC) / d;
  const double y = (other->fAA * fCC - fAA * other->fCC) / d;
  // The crossing of two links lies in both links' boxes; rounding of nearly parallel
  // lines may put the computed point far away, so it is held inside them (a no-op for an
  // exact crossing; it also keeps the conversion to steps defined).
  const Node* a0 = fLink->GetBeginNode();
  const Node* a1 = fLink->GetEndNode();
  const Node* b0 = other->fLink->GetBeginNode();
  const Node* b1 = other->fLink->GetEndNode();
  B_INT lowX = bmax(bmin(a0->GetX(), a1->GetX()), bmin(b0->GetX(), b1->GetX()));
  B_INT highX = bmin(bmax(a0->GetX(), a1->GetX()), bmax(b0->GetX(), b1->GetX()));
  B_INT lowY = bmax(bmin(a0->GetY(), a1->GetY()), bmin(b0->GetY(), b1->GetY()));
  B_INT highY = bmin(bmax(a0->GetY(), a1->GetY()), bmax(b0->GetY(), b1->GetY()));
  // The boxes do not overlap in x, so this link's own range is used instead.
  if (lowX > highX) {
    lowX = bmin(a0->GetX(), a1->GetX());
    highX = bmax(a0->GetX(), a1->GetX());
  }
  if (lowY > highY) {
    lowY = bmin(a0->GetY(), a1->GetY());
    highY = bmax(a0->GetY(), a1->GetY());
  }
  Node* crossing = AddCrossing(ClampToSteps(x, lowX, highX), ClampToSteps(y, lowY, highY), fElevation);
  other->AddCrossing(crossing);
}

// Orders along the axis on which the link extends further, so that the head is nearest the begin
// node. For (10,0) to (0,3), crossings at x 2 and 7 become 7, 2.
void KBoolLine::SortLineCrossings() {
  if (!fCrossings || fCrossings->count() < 2) return;
  const Node* begin = fLink->GetBeginNode();
  const Node* end = fLink->GetEndNode();
  DL_Iter<Node*> iter(fCrossings);
  if (babs(end->GetY() - begin->GetY()) < babs(end->GetX() - begin->GetX())) {
    if (begin->GetX() < end->GetX())
      iter.mergesort([](Node* a, Node* b) { return a->GetX() < b->GetX() ? 1 : (a->GetX() > b->GetX() ? -1 : 0); });
    else
      iter.mergesort([](Node* a, Node* b) { return a->GetX() > b->GetX() ? 1 : (a->GetX() < b->GetX() ? -1 : 0); });
  } else {
    if (begin->GetY() < end->GetY())
      iter.mergesort([](Node* a, Node* b) { return a->GetY() < b->GetY() ? 1 : (a->GetY() > b->GetY() ? -1 : 0); });
    else
      iter.mergesort([](Node* a, Node* b) { return a->GetY() > b->GetY() ? 1 : (a->GetY() < b->GetY() ? -1 : 0); });
  }
}

// Works from the end backwards. A link A-D with crossings B and C yields C-D, then B-C, and itself
// shrinks to A-B; insertion at the head leaves the pieces in order along the link.
bool KBoolLine::SplitAtCrossings(TDLI<KBoolLink>* linkIterator) {
  // Without a list the set is empty too (it is filled only from a long list), and
  // ProcessCrossings answers false.
  if (fCrossings->empty()) {
    FreeCrossings();
    return false;
  }
  if (fCrossings->count() > 1) SortLineCrossings();
  Node* end = fLink->GetEndNode();
  end->RemoveLink(fLink);
  fLink->SetEndNode(nullptr);
  Node* currentEnd = end;
  try {
    for (const DL_Node<Node*>* entry = fCrossings->Root()->prev; entry != fCrossings->Root(); entry = entry->prev) {
      Node* crossing = entry->item;
      KBoolLink* piece = new (fEngine->GetPool()) KBoolLink(fLink->GetGraphNum(), crossing, currentEnd, fEngine);
      piece->SetGroup(fLink->Group());
      piece->SetBeenHere();
      try {
        linkIterator->insbegin(piece);
      } catch (...) {
        // The list did not take the piece, so it is freed here.
        delete piece;
        throw;
      }
      // Moved only once the piece is in the list, so the handler below joins the link to the last
      // piece kept.
      currentEnd = crossing;
    }
  } catch (...) {
    // Keep the graph whole: the split link ends where the pieces made so far begin.
    fLink->SetEndNode(currentEnd);
    currentEnd->DropLink(fLink);
    // A second failure is swallowed so that the first exception is the one passed on.
    try {
      currentEnd->AddLink(fLink);
    } catch (...) {
    }
    throw;
  }
  fLink->SetEndNode(currentEnd);
  currentEnd->AddLink(fLink);
  FreeCrossings();
  return true;
}

// Takes the head as it stands; it is the crossing nearest the begin node only after
// SortLineCrossings.
Node* KBoolLine::TakeFirstCrossing() {
  if (!fCrossings || fCrossings->empty()) return nullptr;
  Node* node = fCrossings->headitem();
  fCrossings->removehead();
  fCrossingSet.Clear();  // made again from the list when it is needed
  return node;
}

}  // namespace kbool
