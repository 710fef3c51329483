#pragma once
// Record: the entry of one link in the scan beam.

#include <limits>

#include "building/kernels/KBoolAllocation.h"
#include "building/kernels/KBoolIter.h"
#include "building/kernels/KBoolLine.h"
#include "building/kernels/KBoolLink.h"
#include "building/kernels/KBoolNode.h"
#include "building/kernels/KBoolPredicates.h"
#include "building/kernels/KBoolTypes.h"

namespace kbool {

class Bool_Engine;

class Record : public KBoolAllocation {
 public:
  // The line is set to the link and its parameters computed at once (a zero-length link
  // raises "length = 0"); ysp 0, direction 1, counts 0.
  // Inline, with the refusal out of line: a record is made at nearly every node of a sweep.
  Record(KBoolLink* link, Bool_Engine* engine) : fEngine(engine), fLine(link, engine) {
    RefreshEnds();
    // The parameters are computed when first needed (a level or vertical link, or one
    // read only at its own nodes, never needs them); a zero-length link is refused here
    // all the same, as computing the parameters at once would refuse it.
    if (fBeginX == fEndX && fBeginY == fEndY) RefuseZeroLength(engine);
  }
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
  ~Record() noexcept = default;

  KBoolLink* GetLink() const { return fLine.GetLink(); }
  KBoolLine* GetLine() { return &fLine; }
  B_INT Ysp() const { return fYsp; }
  void SetYsp(B_INT ysp) { fYsp = ysp; }
  // The x step (ScanBeam's count of new x) at which ysp was last given; the beam computes
  // a stale ysp when it first reads it.
  uint32 YspStep() const { return fYspStep; }
  // The record's node in the beam (kept by the beam where it moves records between nodes).
  const DL_Node<Record*>* Entry() const { return fEntry; }
  void SetEntry(const DL_Node<Record*>* entry) { fEntry = entry; }
  // A number no other record of the sweep has (0 for none yet), given by the beam. It
  // also draws the record's skip levels: one record in 4 is in the first list, one in 4
  // of those in the second too, and so on.
  void SetSerial(uint32 serial) {
    fSerial = serial;
    const uint32 drawn = serial * 2654435761u;
    int32 levels = 0;
    while (levels < kSkipLevels && ((drawn >> (30 - 2 * levels)) & 3) == 0) ++levels;
    fSkips.levels = levels;
  }
  // The beam's skip lists over its records in beam order (ScanBeam): how many of them the
  // record is in, and its neighbours in each.
  static constexpr int32 kSkipLevels = 4;
  // The neighbours are set as the record enters the lists, and read only for the levels
  // it is in: a new record leaves them as they are.
  struct Skips {
    Record* next[kSkipLevels];
    Record* prev[kSkipLevels];
    int32 levels = 0;
  };
  Skips& GetSkips() { return fSkips; }
  void SetYspStep(uint32 step) { fYspStep = step; }
  // The beam's order queue (KBoolOrderQueue.h): the last x up to which this record's order
  // with the record below it is known, and the record's slot in the queue.
  B_INT OrderUntil() const { return fOrderUntil; }
  void SetOrderUntil(B_INT until) { fOrderUntil = until; }
  uint32 QueueSlot() const { return fQueueSlot; }
  void SetQueueSlot(uint32 slot) { fQueueSlot = slot; }
  int32 Direction() const { return fDirection; }
  int32 GetCountA() const { return fCountA; }
  int32 GetCountB() const { return fCountB; }

  // direction = 1 when the link runs towards larger x, or, vertical, downwards (from the
  // ends held, RefreshEnds). Inline: every new record is given it.
  void Set_Flags() {
    if (fBeginX == fEndX)
      fDirection = fEndY < fBeginY ? 1 : 0;
    else
      fDirection = fBeginX < fEndX ? 1 : 0;
  }
  // Inline: the beam computes it for every record at every new x of a sweep.
  void Calc_Ysp(const Node* node) {
    if (node == fBegin || node == fEnd || fBeginX == fEndX) {
      fYsp = node->GetY();
    } else if (fBeginY == fEndY) {
      fYsp = fBeginY;  // a level line: AA is 0 and Calculate_Y_from_X answers begin y
    } else if (fEndX == node->GetX()) {
      fYsp = fEndY;
    } else if (fBeginX == node->GetX()) {
      fYsp = fBeginY;
    } else {
      fYsp = YFromX(node->GetX());
    }
  }
  // The link's ends again, after the link was made to run from another node.
  void RefreshEnds() {
    const KBoolLink* link = GetLink();
    fBegin = link->GetBeginNode();
    fEnd = link->GetEndNode();
    fBeginX = fBegin->GetX();
    fBeginY = fBegin->GetY();
    fEndX = fEnd->GetX();
    fEndY = fEnd->GetY();
    const bool vertical = fBeginX == fEndX;
    fYspLeast = vertical ? std::numeric_limits<B_INT>::min() : bmin(fBeginY, fEndY);
    fYspMost = vertical ? std::numeric_limits<B_INT>::max() : bmax(fBeginY, fEndY);
    fAboveOf = 0;
    fSlopeKnown = false;
  }
  // The link begins or ends at `node`.
  bool HasEnd(const Node* node) const { return node == fBegin || node == fEnd; }
  // Side flags of the link from the counts of the area above; true (and the link marked)
  // when the link duplicates the one above.
  bool Calc_Left_Right(Record* above);
  // The two links join the same pair of nodes.
  bool Equal(const Record* other) const;

  // The end on the right (the end node when direction is 1) and on the left.
  const Node* RightEnd() const { return fDirection == 1 ? fEnd : fBegin; }
  const Node* LeftEnd() const { return fDirection == 1 ? fBegin : fEnd; }
  // True when, at x and every later x up to a bound remembered for the pair, the ysp
  // computed for this record is certainly above the one computed for `below`, so that no
  // record order can put `below` first. Decided on the links' exact lines with a margin
  // that holds every rounding of Calculate_Y_from_X; false when that cannot be shown
  // (the caller then compares the ysps themselves). Not for vertical links.
  bool StaysAbove(const Record* below, B_INT x) {
    if (below->fSerial != 0 && fAboveOf == below->fSerial && x <= fAboveUntil) return true;
    return ProveAbove(below, x);
  }
  // The last x of the pair StaysAbove proved last.
  B_INT AboveUntil() const { return fAboveUntil; }
  bool IsVertical() const { return fBeginX == fEndX; }
  // The link's y range, which holds every ysp the record is given (the ysp of a vertical
  // record is a node's y).
  B_INT MinY() const { return bmin(fBeginY, fEndY); }
  B_INT MaxY() const { return bmax(fBeginY, fEndY); }
  // Bounds of every ysp the record is given, known without computing one: its y range, or
  // no bound for a vertical record (its ysp is a node's y). Held, as the beam's walks test
  // them at every record they pass.
  B_INT YspLeast() const { return fYspLeast; }
  B_INT YspMost() const { return fYspMost; }
  B_INT RightEndY() const { return fDirection == 1 ? fEndY : fBeginY; }
  B_INT LeftEndY() const { return fDirection == 1 ? fBeginY : fEndY; }

 private:
  // Raises the engine's "length = 0".
  static void RefuseZeroLength(Bool_Engine* engine);
  // KBoolLine::Calculate_Y_from_X on the ends held here: y plus one half, cut towards
  // zero, held inside the link's y range.
  // StaysAbove without the remembered proof.
  bool ProveAbove(const Record* below, B_INT x);
  // fSlope and fYspError from the ends held (RefreshEnds forgets them).
  void KnowSlope() const;
  B_INT YFromX(B_INT x) {
    if (!fLine.ParametersValid()) fLine.CalculateLineParameters();
    const double aa = fLine.GetAA();
    const double bb = fLine.GetBB();
    if (aa == 0 || bb == 0) return fBeginY;
    const double y = 0.5 - (aa * static_cast<double>(x) + fLine.GetCC()) / bb;
    return ClampToSteps(y, bmin(fBeginY, fEndY), bmax(fBeginY, fEndY));
  }

  // The fields the beam walks read come first.
  // The link's ends and their points, held here so that computing ysp reads one object
  // (the ends of a link in the beam change only where the beam says so, RefreshEnds).
  const Node* fBegin = nullptr;
  const Node* fEnd = nullptr;
  B_INT fBeginX = 0, fBeginY = 0, fEndX = 0, fEndY = 0;
  B_INT fYsp = 0;
  uint32 fYspStep = 0;
  uint32 fSerial = 0;
  B_INT fYspLeast = 0, fYspMost = 0;
  int32 fDirection = 1;
  int32 fCountA = 0;
  int32 fCountB = 0;
  const DL_Node<Record*>* fEntry = nullptr;
  // The last pair StaysAbove proved: the serial of the record below (records are pooled,
  // so a new record may take a freed one's address) and the last x the proof holds at.
  uint32 fAboveOf = 0;
  B_INT fAboveUntil = 0;
  B_INT fOrderUntil = 0;
  uint32 fQueueSlot = 0;
  Skips fSkips;
  // The slope of the link's exact line and a bound of the distance of any computed ysp
  // from that line, worked out when a proof first needs them (KnowSlope): the side and
  // hole sweeps never do, and the division is a good part of a record's making. Doubles,
  // not long doubles: records come from the engine's pool, which aligns to 8 bytes only.
  mutable double fSlope = 0;
  mutable double fYspError = 0;
  mutable bool fSlopeKnown = false;
  Bool_Engine* fEngine;
  KBoolLine fLine;
};

// Record orders for the beam sorts: 1 when a goes nearer the top.
int recordsorter_ysp_angle(Record* a, Record* b);
int recordsorter_ysp_angle_back(Record* a, Record* b);
// The same orders as keys for DL_Iter::mergesort_by_key (smaller key nearer the top), as
// function objects so that the sorts compute them inline.
inline constexpr auto recordkey_ysp_angle = [](const Record* record) -> SortKey {
  return {-record->Ysp(), -record->RightEndY()};
};
inline constexpr auto recordkey_ysp_angle_back = [](const Record* record) -> SortKey {
  return {-record->Ysp(), -record->LeftEndY()};
};

}  // namespace kbool
