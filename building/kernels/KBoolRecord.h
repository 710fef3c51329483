#pragma once
// Record: the entry of one link in the scan beam.

#include "building/kernels/KBoolAllocation.h"
#include "building/kernels/KBoolIter.h"
#include "building/kernels/KBoolLine.h"
#include "building/kernels/KBoolLink.h"
#include "building/kernels/KBoolNode.h"
#include "building/kernels/KBoolTypes.h"

namespace kbool {

class Bool_Engine;

class Record : public KBoolAllocation {
 public:
  // The line is set to the link and its parameters computed at once (a zero-length link
  // raises "length = 0"); ysp 0, direction 1, counts 0.
  Record(KBoolLink* link, Bool_Engine* engine);
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
  ~Record() noexcept = default;

  KBoolLink* GetLink() const { return fLine.GetLink(); }
  KBoolLine* GetLine() { return &fLine; }
  B_INT Ysp() const { return fYsp; }
  void SetYsp(B_INT ysp) { fYsp = ysp; }
  int32 Direction() const { return fDirection; }
  int32 GetCountA() const { return fCountA; }
  int32 GetCountB() const { return fCountB; }

  // direction = 1 when the link runs towards larger x, or, vertical, downwards.
  void Set_Flags();
  void Calc_Ysp(const Node* node);
  // Side flags of the link from the counts of the area above; true (and the link marked)
  // when the link duplicates the one above.
  bool Calc_Left_Right(Record* above);
  // The two links join the same pair of nodes.
  bool Equal(const Record* other) const;

  // The end on the right (the end node when direction is 1) and on the left.
  const Node* RightEnd() const { return fDirection == 1 ? GetLink()->GetEndNode() : GetLink()->GetBeginNode(); }
  const Node* LeftEnd() const { return fDirection == 1 ? GetLink()->GetBeginNode() : GetLink()->GetEndNode(); }

 private:
  Bool_Engine* fEngine;
  KBoolLine fLine;
  B_INT fYsp = 0;
  int32 fDirection = 1;
  int32 fCountA = 0;
  int32 fCountB = 0;
};

// Record orders for the beam sorts: 1 when a goes nearer the top.
int recordsorter_ysp_angle(Record* a, Record* b);
int recordsorter_ysp_angle_back(Record* a, Record* b);
// The same orders as keys for DL_Iter::mergesort_by_key (smaller key nearer the top), as
// function objects so that the sorts compute them inline.
inline constexpr auto recordkey_ysp_angle = [](const Record* record) -> SortKey {
  return {-record->Ysp(), -record->RightEnd()->GetY()};
};
inline constexpr auto recordkey_ysp_angle_back = [](const Record* record) -> SortKey {
  return {-record->Ysp(), -record->LeftEnd()->GetY()};
};

}  // namespace kbool
