#pragma once
// KBoolLink: a directed edge of the engine's graph between two nodes, with its side and
// result flags.

#include "building/kernels/KBoolAllocation.h"
#include "building/kernels/KBoolNode.h"
#include "building/kernels/KBoolTypes.h"

namespace kbool {

class Bool_Engine;
class Record;

class KBoolLink : public KBoolAllocation {
 public:
  // Flag bits (bit 0 is the lowest).
  static constexpr uint32 kBeenHere = 1u << 0;
  static constexpr uint32 kHole = 1u << 1;
  static constexpr uint32 kTopHole = 1u << 2;
  static constexpr uint32 kInc = 1u << 3;
  static constexpr uint32 kLeftA = 1u << 4;
  static constexpr uint32 kRightA = 1u << 5;
  static constexpr uint32 kLeftB = 1u << 6;
  static constexpr uint32 kRightB = 1u << 7;
  static constexpr uint32 kMark = 1u << 8;
  static constexpr uint32 kBridge = 1u << 9;
  static constexpr int kLeftResultShift = 10;   // bits 10 to 14
  static constexpr int kRightResultShift = 15;  // bits 15 to 19
  static constexpr uint32 kResultBits = 0x3ffu << 10;
  static constexpr uint32 kGroup = 1u << 20;

  // Registers itself with both nodes; flags cleared.
  KBoolLink(int32 graphNumber, Node* begin, Node* end, Bool_Engine* engine);
  // An unattached link (for temporary lines).
  explicit KBoolLink(Bool_Engine* engine) noexcept;
  KBoolLink(const KBoolLink&) = delete;
  KBoolLink& operator=(const KBoolLink&) = delete;
  // UnLink: leaves both nodes' lists and destroys each node left with no link. Never throws.
  ~KBoolLink() noexcept;

  void Set(Node* begin, Node* end) {
    fBegin = begin;
    fEnd = end;
  }
  Bool_Engine* GetEngine() const { return fEngine; }
  // The link's record while a sweep holds it in its beam, else null.
  Record* GetRecord() const { return fRecord; }
  void SetRecord(Record* record) { fRecord = record; }
  Node* GetBeginNode() const { return fBegin; }
  Node* GetEndNode() const { return fEnd; }
  void SetBeginNode(Node* node) { fBegin = node; }
  void SetEndNode(Node* node) { fEnd = node; }
  Node* GetOther(const Node* node) const { return node == fBegin ? fEnd : fBegin; }
  KBoolLink* Forth(const Node* node) const { return node->GetOtherLink(this); }
  Node* GetLowNode() const;
  Node* GetHighNode() const;
  int32 GetGraphNum() const { return fGraphNumber; }
  void SetGraphNum(int32 number) { fGraphNumber = number; }

  // Single bits.
  bool BeenHere() const { return (fFlags & kBeenHere) != 0; }
  void SetBeenHere() { fFlags |= kBeenHere; }
  void SetNotBeenHere() { fFlags &= ~kBeenHere; }
  bool GetHole() const { return (fFlags & kHole) != 0; }
  void SetHole(bool value) { SetBit(kHole, value); }
  bool IsTopHole() const { return (fFlags & kTopHole) != 0; }
  void SetTopHole(bool value) { SetBit(kTopHole, value); }
  bool GetInc() const { return (fFlags & kInc) != 0; }
  void SetInc(bool value) { SetBit(kInc, value); }
  bool GetLeftA() const { return (fFlags & kLeftA) != 0; }
  void SetLeftA(bool value) { SetBit(kLeftA, value); }
  bool GetRightA() const { return (fFlags & kRightA) != 0; }
  void SetRightA(bool value) { SetBit(kRightA, value); }
  bool GetLeftB() const { return (fFlags & kLeftB) != 0; }
  void SetLeftB(bool value) { SetBit(kLeftB, value); }
  bool GetRightB() const { return (fFlags & kRightB) != 0; }
  void SetRightB(bool value) { SetBit(kRightB, value); }
  void Mark() { fFlags |= kMark; }
  bool IsMarked() const { return (fFlags & kMark) != 0; }
  // Clears the mark and the visited bit together.
  void UnMark() { fFlags &= ~(kMark | kBeenHere); }
  bool IsBridge() const { return (fFlags & kBridge) != 0; }
  void SetBridge(bool value) { SetBit(kBridge, value); }
  GroupType Group() const { return (fFlags & kGroup) ? GROUP_B : GROUP_A; }
  void SetGroup(GroupType group) { SetBit(kGroup, group == GROUP_B); }
  uint32 GetFlags() const { return fFlags; }

  // Result bits of one operation (all false outside 1 to 5).
  bool IsMarkedLeft(BOOL_OP operation) const { return (fFlags & LeftResultBit(operation)) != 0; }
  bool IsMarkedRight(BOOL_OP operation) const { return (fFlags & RightResultBit(operation)) != 0; }
  bool IsMarked(BOOL_OP operation) const { return IsMarkedLeft(operation) || IsMarkedRight(operation); }
  bool IsUnused() const { return (fFlags & kResultBits) == 0; }
  void TakeOverOperationFlags(const KBoolLink* other);
  // Sets the result bits of all five operations from the side flags.
  void SetLineTypes();
  bool IsHole(BOOL_OP operation) const;

  // Makes the link begin at `node` (swapping sides and result bits when it turns).
  void Redirect(const Node* node);
  void Replace(Node* oldNode, Node* newNode);
  void MergeNodes(Node* node);
  bool IsZero(B_INT marge) const { return fBegin->Equal(*fEnd, marge); }

  // Side of two's far node relative to this link oriented towards the shared node.
  LinkStatus OutProduct(const KBoolLink* two, double accuracy) const;
  LinkStatus PointOnCorner(const KBoolLink* two, const KBoolLink* three) const;

  // The bit of one operation's left or right result, or 0 outside 1 to 5.
  static constexpr uint32 LeftResultBit(BOOL_OP operation) {
    const int offset = ResultOffset(operation);
    return offset < 0 ? 0u : 1u << (kLeftResultShift + offset);
  }
  static constexpr uint32 RightResultBit(BOOL_OP operation) {
    const int offset = ResultOffset(operation);
    return offset < 0 ? 0u : 1u << (kRightResultShift + offset);
  }

 private:
  // Offset of an operation's bit inside the five result bits of one side: union, A minus
  // B, B minus A, intersection, exclusive or; -1 outside 1 to 5.
  static constexpr int ResultOffset(BOOL_OP operation) {
    switch (operation) {
      case BOOL_OR: return 0;
      case BOOL_A_SUB_B: return 1;
      case BOOL_B_SUB_A: return 2;
      case BOOL_AND: return 3;
      case BOOL_EXOR: return 4;
      default: return -1;
    }
  }
  void SetBit(uint32 bit, bool value) {
    if (value)
      fFlags |= bit;
    else
      fFlags &= ~bit;
  }

  Bool_Engine* fEngine;
  Node* fBegin = nullptr;
  Node* fEnd = nullptr;
  Record* fRecord = nullptr;
  uint32 fFlags = 0;
  int32 fGraphNumber = 0;
};

}  // namespace kbool
