#include "building/kernels/KBoolLink.h"

#include "building/kernels/KBoolEngine.h"
#include "building/kernels/KBoolNode.h"
#include "building/kernels/KBoolPredicates.h"

namespace kbool {

namespace {

// Offset of an operation's bit inside the five result bits of one side: union, A minus B,
// B minus A, intersection, exclusive or; -1 outside 1 to 5.
int ResultOffset(BOOL_OP operation) {
  switch (operation) {
    case BOOL_OR: return 0;
    case BOOL_A_SUB_B: return 1;
    case BOOL_B_SUB_A: return 2;
    case BOOL_AND: return 3;
    case BOOL_EXOR: return 4;
    default: return -1;
  }
}

bool InsideResult(BOOL_OP operation, bool a, bool b) {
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


}  // namespace

uint32 KBoolLink::LeftResultBit(BOOL_OP operation) {
  const int offset = ResultOffset(operation);
  return offset < 0 ? 0u : 1u << (kLeftResultShift + offset);
}

uint32 KBoolLink::RightResultBit(BOOL_OP operation) {
  const int offset = ResultOffset(operation);
  return offset < 0 ? 0u : 1u << (kRightResultShift + offset);
}

KBoolLink::KBoolLink(int32 graphNumber, Node* begin, Node* end, Bool_Engine* engine)
    : fEngine(engine), fBegin(begin), fEnd(end), fGraphNumber(graphNumber) {
  begin->AddLink(this);
  try {
    end->AddLink(this);
  } catch (...) {
    begin->GetLinkList()->RemoveItemNoCheck(this);
    if (begin->GetLinkList()->empty()) fEngine->AddLooseNode(begin);
    throw;
  }
}

KBoolLink::KBoolLink(Bool_Engine* engine) noexcept : fEngine(engine) {}

KBoolLink::~KBoolLink() noexcept {
  Node* begin = fBegin;
  Node* end = fEnd;
  fBegin = fEnd = nullptr;
  if (begin) begin->GetLinkList()->RemoveItemNoCheck(this);
  if (end) end->GetLinkList()->RemoveItemNoCheck(this);
  if (begin && begin->GetLinkList()->empty()) {
    delete begin;
    if (end == begin) end = nullptr;
  }
  if (end && end->GetLinkList()->empty()) delete end;
}

KBoolLink* KBoolLink::Forth(const Node* node) const { return node->GetOtherLink(this); }

Node* KBoolLink::GetLowNode() const { return fBegin->GetY() < fEnd->GetY() ? fBegin : fEnd; }

Node* KBoolLink::GetHighNode() const { return fBegin->GetY() > fEnd->GetY() ? fBegin : fEnd; }

bool KBoolLink::IsMarkedLeft(BOOL_OP operation) const {
  const uint32 bit = LeftResultBit(operation);
  return bit && (fFlags & bit);
}

bool KBoolLink::IsMarkedRight(BOOL_OP operation) const {
  const uint32 bit = RightResultBit(operation);
  return bit && (fFlags & bit);
}

void KBoolLink::TakeOverOperationFlags(const KBoolLink* other) {
  fFlags = (fFlags & ~kResultBits) | (other->fFlags & kResultBits);
}

void KBoolLink::SetLineTypes() {
  static constexpr BOOL_OP kOperations[] = {BOOL_OR, BOOL_AND, BOOL_EXOR, BOOL_A_SUB_B, BOOL_B_SUB_A};
  const bool leftA = GetLeftA(), rightA = GetRightA(), leftB = GetLeftB(), rightB = GetRightB();
  fFlags &= ~kResultBits;
  for (BOOL_OP operation : kOperations) {
    const bool left = InsideResult(operation, leftA, leftB);
    const bool right = InsideResult(operation, rightA, rightB);
    if (left && !right) fFlags |= LeftResultBit(operation);
    if (right && !left) fFlags |= RightResultBit(operation);
  }
}

bool KBoolLink::IsHole(BOOL_OP operation) const {
  bool a, b;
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
  if (begin != end) {
    Node* other = (end != node) ? end : begin;
    node->Merge(other);
  }
  fBegin = fEnd = nullptr;
  // A node that this was the only link of is left without any link and without an
  // owner; it is freed here.
  if (node->GetLinkList()->empty()) delete node;
}

bool KBoolLink::IsZero(B_INT marge) const { return fBegin->Equal(*fEnd, marge); }

LinkStatus KBoolLink::OutProduct(const KBoolLink* two, double accuracy) const {
  const Node* shared = (two->fBegin == fEnd || two->fEnd == fEnd) ? fEnd : fBegin;
  const Node* from = GetOther(shared);
  const Node* far = two->GetOther(shared);
  return SideOfLine(*from, *shared, *far, accuracy);
}

LinkStatus KBoolLink::PointOnCorner(const KBoolLink* two, const KBoolLink* three) const {
  const double accuracy = fEngine->GetAccur();
  const LinkStatus a = OutProduct(two, accuracy);
  const LinkStatus b = OutProduct(three, accuracy);
  const LinkStatus c = Exchanged(two->OutProduct(three, accuracy));
  switch (a) {
    case IS_LEFT:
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
