#include "building/kernels/KBoolRecord.h"

#include <cmath>

#include "building/kernels/KBoolEngine.h"
#include "building/kernels/KBoolLink.h"
#include "building/kernels/KBoolNode.h"

namespace kbool {

void Record::RefuseZeroLength(Bool_Engine* engine) {
  engine->error("length = 0", "CalculateLineParameters");
}

void Record::KnowSlope() const {
  if (fSlopeKnown) return;
  fSlopeKnown = true;
  if (fBeginX == fEndX) {
    fSlope = 0;
    fYspError = 1e300;  // never proved apart
    return;
  }
  fSlope = static_cast<double>(static_cast<long double>(fEndY - fBeginY) / static_cast<long double>(fEndX - fBeginX));
  // Calculate_Y_from_X evaluates the line from AA, BB and CC, each rounded from the
  // ends: a few roundings of terms no larger than |x slope| and |y| over the link, and
  // the cut of the half step. 2^-47 is 64 roundings, many more than are made.
  // The slope held as a double adds one more rounding of (x - begin x) slope.
  const double x = static_cast<double>(bmax(babs(fBeginX), babs(fEndX)));
  const double y = static_cast<double>(bmax(babs(fBeginY), babs(fEndY)));
  fYspError = (2 * x * std::fabs(fSlope) + 2 * y) * 0x1p-47 + 1.001;  // a power of two: exact
}

bool Record::ProveAbove(const Record* below, B_INT x) {
  if (below->fSerial == 0) return false;
  constexpr B_INT kAlways = static_cast<B_INT>(1) << 62;
  if (MinY() > below->MaxY()) {
    fAboveOf = below->fSerial;
    fAboveUntil = kAlways;
    return true;
  }
  // Two links meeting at a node at x are not apart there: the gap computed below would be
  // zero, or within the margin of it.
  if ((fBeginX == x && (fBegin == below->fBegin || fBegin == below->fEnd)) ||
      (fEndX == x && (fEnd == below->fBegin || fEnd == below->fEnd)))
    return false;
  KnowSlope();
  below->KnowSlope();
  const long double at = static_cast<long double>(x);
  const long double gap = (fBeginY + (at - fBeginX) * static_cast<long double>(fSlope)) -
                         (below->fBeginY + (at - below->fBeginX) * static_cast<long double>(below->fSlope));
  const long double margin = static_cast<long double>(fYspError) + below->fYspError;
  if (!(gap > margin)) return false;
  const long double closing = static_cast<long double>(below->fSlope) - fSlope;  // the gap's shrink per step
  B_INT until = kAlways;
  if (closing > 0) {
    // A record leaves the beam at the right end of its link, after the order at that x is
    // made sure of: when the gap stays past the margin up to the nearer right end (and a
    // step on, to spare the roundings), the pair is in order for as long as it is one.
    const B_INT last = bmin(bmax(fBeginX, fEndX), bmax(below->fBeginX, below->fEndX));
    if (gap - margin < closing * static_cast<long double>(last - x + 2)) {
      const long double reach = (gap - margin) / closing;
      if (reach < static_cast<long double>(kAlways)) until = x + static_cast<B_INT>(reach) - 1;
    }
  }
  fAboveOf = below->fSerial;
  fAboveUntil = until;
  return until >= x;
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
  // The group's count in a local rather than through a reference to one of the two,
  // which would keep both in memory.
  const bool groupA = link->Group() == GROUP_A;
  int32 own = groupA ? countA : countB;
  if (fEngine->GetWindingRule())
    own += link->GetInc() ? 1 : -1;
  else
    own = own == 0 ? 1 : 0;
  if (groupA)
    countA = own;
  else
    countB = own;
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
