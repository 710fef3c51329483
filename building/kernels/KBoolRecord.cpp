#include "building/kernels/KBoolRecord.h"

#include "building/kernels/KBoolEngine.h"
#include "building/kernels/KBoolLink.h"
#include "building/kernels/KBoolNode.h"

namespace kbool {

Record::Record(KBoolLink* link, Bool_Engine* engine) : fEngine(engine), fLine(link, engine) {
  RefreshEnds();
  // The parameters are computed when first needed (a level or vertical link, or one
  // read only at its own nodes, never needs them); a zero-length link is refused here
  // all the same, as computing the parameters at once would refuse it.
  if (fBeginX == fEndX && fBeginY == fEndY) engine->error("length = 0", "CalculateLineParameters");
}

void Record::RefreshEnds() {
  const KBoolLink* link = GetLink();
  fBegin = link->GetBeginNode();
  fEnd = link->GetEndNode();
  fBeginX = fBegin->GetX();
  fBeginY = fBegin->GetY();
  fEndX = fEnd->GetX();
  fEndY = fEnd->GetY();
}

void Record::Set_Flags() {
  const Node* begin = GetLink()->GetBeginNode();
  const Node* end = GetLink()->GetEndNode();
  if (begin->GetX() == end->GetX())
    fDirection = end->GetY() < begin->GetY() ? 1 : 0;
  else
    fDirection = begin->GetX() < end->GetX() ? 1 : 0;
}

bool Record::Equal(const Record* other) const {
  const KBoolLink* a = GetLink();
  const KBoolLink* b = other->GetLink();
  return (a->GetBeginNode() == b->GetBeginNode() && a->GetEndNode() == b->GetEndNode()) ||
         (a->GetBeginNode() == b->GetEndNode() && a->GetEndNode() == b->GetBeginNode());
}

// A side is inside a group where the group's winding count is not 0 (the nonzero rule)
// rather than positive: with the winding number of Generate_INOUT the lobe of a
// self-crossing outline that runs the other way counts -1, and both lobes are to be
// filled. On contours that do not cross themselves every
// count is 0 or positive, so nothing changes there.
bool Record::Calc_Left_Right(Record* above) {
  KBoolLink* link = GetLink();
  int32 countA = above ? above->fCountA : 0;
  int32 countB = above ? above->fCountB : 0;
  // The side facing up: right when the link runs towards smaller x, left otherwise.
  if (fDirection == 0) {
    link->SetRightA(countA != 0);
    link->SetRightB(countB != 0);
  } else {
    link->SetLeftA(countA != 0);
    link->SetLeftB(countB != 0);
  }
  int32& own = link->Group() == GROUP_A ? countA : countB;
  if (fEngine->GetWindingRule())
    own += link->GetInc() ? 1 : -1;
  else
    own = own == 0 ? 1 : 0;
  if (fDirection == 0) {
    link->SetLeftA(countA != 0);
    link->SetLeftB(countB != 0);
  } else {
    link->SetRightA(countA != 0);
    link->SetRightB(countB != 0);
  }
  fCountA = countA;
  fCountB = countB;
  if (above && above->Equal(this)) {
    link->Mark();
    above->fCountA = countA;
    above->fCountB = countB;
    const bool downA = fDirection == 0 ? link->GetLeftA() : link->GetRightA();
    const bool downB = fDirection == 0 ? link->GetLeftB() : link->GetRightB();
    KBoolLink* upper = above->GetLink();
    if (above->fDirection == 0) {
      upper->SetLeftA(downA);
      upper->SetLeftB(downB);
    } else {
      upper->SetRightA(downA);
      upper->SetRightB(downB);
    }
    return true;
  }
  return false;
}

int recordsorter_ysp_angle(Record* a, Record* b) {
  if (a->Ysp() > b->Ysp()) return 1;
  if (a->Ysp() < b->Ysp()) return -1;
  const B_INT ya = a->RightEndY();
  const B_INT yb = b->RightEndY();
  if (ya > yb) return 1;
  if (ya < yb) return -1;
  return 0;
}

int recordsorter_ysp_angle_back(Record* a, Record* b) {
  if (a->Ysp() > b->Ysp()) return 1;
  if (a->Ysp() < b->Ysp()) return -1;
  const B_INT ya = a->LeftEndY();
  const B_INT yb = b->LeftEndY();
  if (ya > yb) return 1;
  if (ya < yb) return -1;
  return 0;
}

}  // namespace kbool
