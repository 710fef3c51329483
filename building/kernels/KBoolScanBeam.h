#pragma once
// ScanBeam: the sweep line of the engine. It keeps, top (largest ysp) first,
// one Record for every link that the vertical line at the current node crosses, and does
// the work of the five sweep kinds where links enter and leave it.

#include <limits>

#include "building/kernels/KBoolAllocation.h"
#include "building/kernels/KBoolIter.h"
#include "building/kernels/KBoolList.h"
#include "building/kernels/KBoolOrderQueue.h"
#include "building/kernels/KBoolRecord.h"
#include "building/kernels/KBoolTypes.h"

namespace kbool {

class Bool_Engine;
class KBoolLine;
class KBoolLink;
class Node;

class ScanBeam : public KBoolAllocation {
 public:
  // Empty, with its iterator at the end of the beam.
  explicit ScanBeam(Bool_Engine* engine) noexcept;
  ScanBeam(const ScanBeam&) = delete;
  ScanBeam& operator=(const ScanBeam&) = delete;
  // Frees the records still in the beam. Never throws.
  ~ScanBeam() noexcept;

  bool FindNew(SCANTYPE type, TDLI<KBoolLink>* links, bool& holes);
  bool RemoveOld(SCANTYPE type, TDLI<KBoolLink>* links, bool& holes);
  // Inline: the driver gives it at every node.
  void SetType(const Node* previous, const Node* next) { fSameX = previous->GetX() >= next->GetX() ? 1 : 0; }

  // The node sweep: gives the current node as a crossing to every link passing within the
  // margin of it, from the record at the iterator up and down the beam, and answers their
  // number. Once at a node: the records within the margin are those whose ysp lies so
  // near the node's y, the same run from every record ending or starting there (their
  // ysp is the node's y, and the beam's ysps never rise from top to bottom), and the
  // records coming and going there are not given it; so a second walk gives nothing, and
  // answers 0.
  int32 Process_PointToLink_Crossings();
  int32 Process_LinkToLink_Flat(KBoolLine* line);
  void Generate_INOUT(int32 graphNumber);
  // Inline for the records with nothing to bridge, nearly all of them.
  bool ProcessHoles(bool atInsert, TDLI<KBoolLink>* links) {
    Record* record = fIter.item();
    if (!record->GetLine()->HasCrossings() && !record->GetLink()->IsTopHole()) return false;
    return BridgeHoles(atInsert, links);
  }
  bool checksort();
  void SortTheBeam(bool back);
  // The hole sweep bridges only where a record ends or enters holding a link at the top of
  // a hole or a hole's corner, so at no node right of the rightmost end of those links
  // (given here before the sweep for the tops, and kept as the corners are handed on):
  // the sweep may stop before such a node.
  void EndHoleSweepAt(B_INT x) { fHoleSweepEnd = x; }
  void KeepHoleSweepTo(B_INT x) { fHoleSweepEnd = bmax(fHoleSweepEnd, x); }
  bool HoleSweepEndsBefore(const Node* node) const { return node->GetX() > fHoleSweepEnd; }

  int32 count() const { return fBeam.count(); }

 private:
  bool Terminates(const Record* record) const;
  // ProcessHoles for a record with crossings or a link at the top of a hole.
  bool BridgeHoles(bool atInsert, TDLI<KBoolLink>* links);
  // True when no neighbour pair is out of `order` (a record order of KBoolRecord.h),
  // computing only the ysps it must compare. With the order queue filled, only the pairs
  // whose order is not known at this x are looked at; the first call after the beam was
  // sorted walks every pair and fills the queue (not in a short beam, which is walked
  // every time). With the queue filled, pairs found out of order are mended as `mend`
  // says, and the answer is then true; false leaves the beam as it was, for a sort.
  enum class Mend {
    kMoveUp,    // each by MoveUp
    kSwapApart  // by SwapApart, when it can
  };
  bool BeamInOrder(int (*order)(Record*, Record*), Mend mend);
  // Swaps each pair of the `count` records above a neighbour out of `order` when the
  // pairs lie apart, the pairs around them are in order after the swaps and no swap
  // crosses (SwapCrosses); false, with nothing changed, when that is not so.
  bool SwapApart(Record* const* uppers, int32 count, int (*order)(Record*, Record*));
  // The record with its ysp at this x.
  Record* Fresh(Record* record) {
    YspOf(record);
    return record;
  }
  // Moves the record at `from` up past every record above it that `order` puts below it
  // (the records move between the beam's nodes, which stay), keeping the queue.
  void MoveUp(const DL_Node<Record*>* from, int (*order)(Record*, Record*));
  // Puts a new record into the beam before the iterator (which stays where it was),
  // hands it to its link, and answers its node. Its pairs enter the queue proved, or to be
  // looked at on the next check.
  const DL_Node<Record*>* Enter(Record* record);
  // Takes the record at the iterator out of the beam (and from its link) and frees it; the
  // iterator moves to the next record. The pair left behind is made known when a record
  // comes between it (Enter) or when none will (Settle): at a corner of a contour the link
  // that starts there takes the place of the one that ends there, and proving the pair the
  // leaving record leaves would be in vain.
  void Leave();
  // Makes the order of the pair a record left at the current node known (with the queue
  // filled).
  void Settle() {
    if (!fUnsettled) return;
    fOrder.Update(fUnsettled, KnownUntil(fUnsettled));
    fUnsettled = nullptr;
  }
  // The last x up to which the order of `above` and the record below it is proved (from
  // the current x), or the current x when it is not (the next check looks at it then).
  B_INT KnownUntil(Record* above);
  // The records have been reordered: the queue knows nothing until it is filled again,
  // and the skip lists are to be made again.
  void OrderLost() {
    fOrderKnown = false;
    fSkipsValid = false;
    fUnsettled = nullptr;
  }
  // In the node and crossing sweeps, where the beam's ysps never rise from top to bottom:
  // the insertion point found down the skip lists (made first when they are not valid),
  // or by a walk from the top in a short beam; answers the iterator's node.
  const DL_Node<Record*>* FindInsertionPointBySkips();
  void MakeSkips();
  // Puts a record that has just taken its place in the beam into the skip lists it
  // belongs to (every record above it is in them already), or takes one out.
  void SkipIn(Record* record);
  void SkipOut(Record* record);
  // Puts the iterator on the first record whose ysp is below the current node's y (or at
  // the end of the beam), and answers that node.
  const DL_Node<Record*>* FindInsertionPoint();
  // The same walk from `from` on (a node of the beam, or its root).
  const DL_Node<Record*>* SkipToBelow(const DL_Node<Record*>* from);
  // The record's ysp at the current x, computed now when it is stale.
  B_INT YspOf(Record* record) {
    if (record->YspStep() != fStep) {
      record->Calc_Ysp(fStepNode);
      record->SetYspStep(fStep);
    }
    return record->Ysp();
  }
  // ysp < y and ysp > y, answered from the bounds of the record's ysp when they decide.
  bool YspBelow(Record* record, B_INT y) {
    if (record->YspMost() < y) return true;
    if (record->YspLeast() >= y) return false;
    return YspOf(record) < y;
  }
  bool YspAbove(Record* record, B_INT y) {
    if (record->YspLeast() > y) return true;
    if (record->YspMost() <= y) return false;
    return YspOf(record) > y;
  }
  // In the node and crossing sweeps, where the beam's ysps never rise from top to bottom:
  // the first record of the run whose ysp is the current node's y that holds a record
  // ending at the node (the walk over the records ending there may start there instead of
  // at the top), or null when no record ends at the node.
  const DL_Node<Record*>* StartOfEnding();
  // Every stale ysp computed (before a sort reads them all).
  void RefreshYsps();
  // The same, answering whether no neighbours are then out of the order of `key` (a
  // record key of KBoolRecord.h).
  template <class KeyFn>
  bool RefreshYspsInOrder(KeyFn key);
  // The records ending at the current node, found from its links' records: the
  // first of them when they lie next to each other (`count` of them), else null (none
  // ends here, or they are apart).
  const DL_Node<Record*>* EndingRun(int32& count);
  // The same from a walk of the beam: the first run of records ending at the current node
  // (`count` of them), or null when none ends here; `apart`: another record ending there
  // lies below the run. The walk stops after the run when it holds `most` records
  // (MostEnding), as no other can end there then.
  const DL_Node<Record*>* FirstRun(int32 most, int32& count, bool& apart) const;
  // The most records that can end at the current node: its visited links. A record
  // ending at a node holds one of the node's links (a record's ends are its link's,
  // RefreshEnds), and a link enters the beam once in a sweep, as it is marked visited.
  int32 MostEnding() const;
  // Makes sure the records that end at the current node (at most `most`) lie next to each
  // other, re-sorting a bounded number of times and raising an engine error after that,
  // and answers the first of them (`count` of them), or null when none ends here.
  const DL_Node<Record*>* CheckTerminatorsTogether(int32 most, int32& count);

  Bool_Engine* fEngine;
  DL_List<Record*> fBeam;
  DL_Iter<Record*> fIter;  // attached to the beam for the beam's whole life
  Node* fCurrent = nullptr;
  int32 fNewRecords = 0;
  int32 fSameX = 0;
  // A record's ysp is computed when it is first read at an x: fStep counts the new x,
  // fStepNode is the first node at it (where the ysps are taken), and a record whose
  // YspStep differs is stale.
  uint32 fStep = 0;
  const Node* fStepNode = nullptr;
  uint32 fSerials = 0;  // the serial of the last record made
  // The node that Process_PointToLink_Crossings walked from last, forgotten as the node
  // sweep's RemoveOld comes to a node.
  const Node* fCrossedAt = nullptr;
  // In the node and crossing sweeps, with fOrderKnown: every record of the beam, by the
  // last x up to which its order with the record below it is known.
  OrderQueue fOrder;
  bool fOrderKnown = false;
  // With fOrderKnown: the record above the last one that left at the current node, while
  // its pair is to be made known (Settle), else null.
  Record* fUnsettled = nullptr;
  // In the node and crossing sweeps, while fSkipsValid: the first record of each skip
  // list (Record::Skips), so that an insertion point is found in a few dozen steps in a
  // beam of some thousands of records (the sparsest list holds one record in 256).
  Record* fSkipHead[Record::kSkipLevels] = {};
  bool fSkipsValid = false;
  // In the hole sweep: the largest x at which it may still bridge (KeepHoleSweepTo); no
  // other sweep ends before a node.
  B_INT fHoleSweepEnd = std::numeric_limits<B_INT>::max();
};

// The swap callback of the crossing sweep: crosses the two records' lines when
// SwapCrosses.
bool swap_crossing_normal(Record* a, Record* b);
// The crossing sweep's swap of the two records crosses their lines: their links share no
// node.
bool SwapCrosses(const Record* a, const Record* b);

}  // namespace kbool
