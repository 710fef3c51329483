/*
 * Keeps a graph edge registered with its two end nodes and derives, from the side flags of A and
 * B, on which side of it each boolean operation's result lies. SetLineTypes turns side flags
 * already set into result bits through a compile-time table, and Redirect swaps both kinds when
 * the edge turns. The last link to leave a node in the destructor frees it. The corner tests
 * compare links that meet in one node.
 */
#include "building/kernels/KBoolLink.h"

#include "building/kernels/KBoolEngine.h"
#include "building/kernels/KBoolNode.h"
#include "building/kernels/KBoolPredicates.h"

namespace kbool {

namespace {

// An unknown operation is inside nowhere, so IsHole answers true for it.
constexpr bool InsideResult(BOOL_OP operation, bool a, bool b) {
  switch (operation) {
    case BOOL_OR: return a || b;
    case BOOL_AND: return a && b;
    case BOOL_EXOR: return a != b;
    case BOOL_A_SUB_B: return a && !b;
    case BOOL_B_SUB_A: return b && !a;
    default: return false;
  }
}

LinkStatus Exchanged(LinkStatus status) {
  if (status == IS_LEFT) return IS_RIGHT;
  if (status == IS_RIGHT) return IS_LEFT;
  return IS_ON;
}

// The side flags left A, right A, left B, right B are bits 4 to 7 of a link; the result
// bits of all five operations depend on them alone, so they are looked up.
constexpr int kSidesShift = 4;
static_assert(KBoolLink::kLeftA == 1u << kSidesShift && KBoolLink::kRightA == 1u << (kSidesShift + 1) &&
              KBoolLink::kLeftB == 1u << (kSidesShift + 2) && KBoolLink::kRightB == 1u << (kSidesShift + 3));

struct ResultTable {
  uint32 bits[16] = {};
  constexpr ResultTable() {
    constexpr BOOL_OP kOperations[] = {BOOL_OR, BOOL_AND, BOOL_EXOR, BOOL_A_SUB_B, BOOL_B_SUB_A};
    for (uint32 sides = 0; sides < 16; ++sides) {
      const bool leftA = sides & 1, rightA = sides & 2, leftB = sides & 4, rightB = sides & 8;
      for (BOOL_OP operation : kOperations) {
        const bool left = InsideResult(operation, leftA, leftB);
        const bool right = InsideResult(operation, rightA, rightB);
        // An edge bounds a result only where its two sides differ. With sides 5 (left A and left
        // B), union and intersection get their left bit, the other three operations none.
        if (left && !right) bits[sides] |= KBoolLink::LeftResultBit(operation);
        if (right && !left) bits[sides] |= KBoolLink::RightResultBit(operation);
      }
    }
  }
};
constexpr ResultTable kResultTable;

}  // namespace

KBoolLink::KBoolLink(int32 graphNumber, Node* begin, Node* end, Bool_Engine* engine)
    : fEngine(engine), fBegin(begin), fEnd(end), fGraphNumber(graphNumber) {
  begin->AddLink(this);
  try {
    end->AddLink(this);
  } catch (...) {
    // RemoveLink rather than DropLink: a begin node left empty returns to the loose registry,
    // where the engine can still free it.
    begin->RemoveLink(this);
    throw;
  }
}

KBoolLink::KBoolLink(Bool_Engine* engine) noexcept : fEngine(engine) {}

KBoolLink::~KBoolLink() noexcept {
  Node* begin = fBegin;
  Node* end = fEnd;
  fBegin = fEnd = nullptr;
  // Both ends let go before either node is deleted; a link with one node at both ends deletes it
  // once.
  if (begin) begin->DropLink(this);
  if (end) end->DropLink(this);
  if (begin && !begin->HasLinks()) {
    delete begin;
    if (end == begin) end = nullptr;
  }
  if (end && !end->HasLinks()) delete end;
}

Node* KBoolLink::GetLowNode() const { return fBegin->GetY() < fEnd->GetY() ? fBegin : fEnd; }

Node* KBoolLink::GetHighNode() const { return fBegin->GetY() > fEnd->GetY() ? fBegin : fEnd; }

void KBoolLink::TakeOverOperationFlags(const KBoolLink* other) {
  fFlags = (fFlags & ~kResultBits) | (other->fFlags & kResultBits);
}

void KBoolLink::SetLineTypes() {
  fFlags = (fFlags & ~kResultBits) | kResultTable.bits[(fFlags >> kSidesShift) & 0xfu];
}

bool KBoolLink::IsHole(BOOL_OP operation) const {
  bool a, b;
  // Picks the same geometric side whichever way the link runs; a vertical link uses its left side.
  if (fBegin->GetX() < fEnd->GetX()) {
    a = GetRightA();
    b = GetRightB();
  } else {
    a = GetLeftA();
    b = GetLeftB();
  }
  return !InsideResult(operation, a, b);
}

void KBoolLink::Redirect(const Node* node) {
  if (node == fBegin) return;
  Node* keep = fBegin;
  fBegin = fEnd;
  fEnd = keep;
  // Bit 4 with 5, 6 with 7, and the left result bits 10-14 with the right ones 15-19.
  constexpr uint32 kLeftSides = kLeftA | kLeftB;
  constexpr uint32 kRightSides = kRightA | kRightB;
  constexpr uint32 kLeftResults = 0x1fu << kLeftResultShift;
  constexpr uint32 kRightResults = 0x1fu << kRightResultShift;
  const uint32 flags = fFlags;
  // For example, flags 0x410 (bits 4 and 10) become 0x8020 (bits 5 and 15).
  fFlags = (flags & ~(kLeftSides | kRightSides | kLeftResults | kRightResults)) | ((flags & kLeftSides) << 1) |
           ((flags & kRightSides) >> 1) | ((flags & kLeftResults) << 5) | ((flags & kRightResults) >> 5);
}

void KBoolLink::Replace(Node* oldNode, Node* newNode) {
  if (oldNode == fBegin) {
    oldNode->RemoveLink(this);
    newNode->AddLink(this);
    fBegin = newNode;
  } else {
    oldNode->RemoveLink(this);
    newNode->AddLink(this);
    fEnd = newNode;
  }
}

void KBoolLink::MergeNodes(Node* node) {
  Node* begin = fBegin;
  Node* end = fEnd;
  begin->RemoveLink(this);
  end->RemoveLink(this);
  // Merge moves the other node's links to `node` and deletes the other, so `node` must be one of
  // the two ends.
  if (begin != end) {
    Node* other = (end != node) ? end : begin;
    node->Merge(other);
  }
  // Null ends keep the destructor away from both nodes.
  fBegin = fEnd = nullptr;
  // A node that this was the only link of is left without any link and without an
  // owner; it is freed here.
  if (!node->HasLinks()) delete node;
}

LinkStatus KBoolLink::OutProduct(const KBoolLink* two, double accuracy) const {
  // If both nodes are shared the end node wins; if the end is not shared, the begin is taken to
  // be.
  const Node* shared = (two->fBegin == fEnd || two->fEnd == fEnd) ? fEnd : fBegin;
  const Node* from = GetOther(shared);
  const Node* far = two->GetOther(shared);
  return SideOfLine(*from, *shared, *far, accuracy);
}

LinkStatus KBoolLink::PointOnCorner(const KBoolLink* two, const KBoolLink* three) const {
  const double accuracy = fEngine->GetAccur();
  const LinkStatus a = OutProduct(two, accuracy);
  const LinkStatus b = OutProduct(three, accuracy);
  // OutProduct orients `two` towards the corner; exchanging gives the side seen when leaving along
  // it.
  const LinkStatus c = Exchanged(two->OutProduct(three, accuracy));
  switch (a) {
    case IS_LEFT:
      // The path turns left, so left is the narrower side: `three` must lie left of both legs,
      // while right of either is enough for right. Left for a and b with right for c gives right.
      if (b == IS_RIGHT || c == IS_RIGHT) return IS_RIGHT;
      if (b == IS_LEFT && c == IS_LEFT) return IS_LEFT;
      return IS_ON;
    case IS_RIGHT:
      if (b == IS_RIGHT && c == IS_RIGHT) return IS_RIGHT;
      if (b == IS_LEFT || c == IS_LEFT) return IS_LEFT;
      return IS_ON;
    default:
      if (b == IS_RIGHT && c == IS_RIGHT) return IS_RIGHT;
      if (b == IS_LEFT && c == IS_LEFT) return IS_LEFT;
      return IS_ON;
  }
}

}  // namespace kbool
