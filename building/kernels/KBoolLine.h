#pragma once
// KBoolLine: the line through a link, with the crossings found on it.

#include "building/kernels/KBoolIter.h"
#include "building/kernels/KBoolList.h"
#include "building/kernels/KBoolNodeSet.h"
#include "building/kernels/KBoolTypes.h"

namespace kbool {

class Bool_Engine;
class KBoolLink;
class Node;

class KBoolLine {
 public:
  explicit KBoolLine(Bool_Engine* engine) noexcept : fEngine(engine) {}
  KBoolLine(KBoolLink* link, Bool_Engine* engine) noexcept : fEngine(engine), fLink(link) {}
  KBoolLine(const KBoolLine&) = delete;
  KBoolLine& operator=(const KBoolLine&) = delete;
  // Frees the crossing list (not the nodes in it). Never throws. Inline: every beam record
  // holds a line, and most never had a crossing.
  ~KBoolLine() noexcept { delete fCrossings; }

  // Uses `link` from now on; no parameters yet. A crossing list held before is forgotten
  // (only used on fresh lines).
  void Set(KBoolLink* link);
  KBoolLink* GetLink() const { return fLink; }

  // Computes AA, BB, CC and the elevation once; a zero-length link raises "length = 0".
  void CalculateLineParameters();
  bool ParametersValid() const { return fValid; }
  double GetAA() const { return fAA; }
  double GetBB() const { return fBB; }
  double GetCC() const { return fCC; }

  // 0 left, 1 right, 2 on; distance is the signed distance in steps, positive
  // on the right. Decided exactly on integer steps.
  int PointOnLine(const Node* node, double& distance, double marge);

  // y at x, cut towards zero (the parameters are computed first). Held inside the link's
  // y range (a no-op for exact arithmetic; guards the conversion).
  B_INT Calculate_Y(B_INT x);
  // y at x plus one half, cut towards zero; parameters already computed.
  B_INT Calculate_Y_from_X(B_INT x);

  void AddCrossing(Node* node);
  Node* AddCrossing(B_INT x, B_INT y, double elevation);
  // The node at the crossing of the two lines, added to both; parallel lines raise
  // "colliniar lines".
  void Intersect_simple(KBoolLine* other);
  void SortLineCrossings();
  // Splits the link at its crossings; false when there are none. Inline for the lines
  // that never had one, most of those the beam's records leave.
  bool ProcessCrossings(TDLI<KBoolLink>* linkIterator) { return fCrossings && SplitAtCrossings(linkIterator); }

  bool HasCrossings() const { return fCrossings && !fCrossings->empty(); }
  int32 CrossingCount() const { return fCrossings ? fCrossings->count() : 0; }
  DL_List<Node*>* GetCrossingList() const { return fCrossings; }
  // Takes the crossing at the head out of the list; null when empty.
  Node* TakeFirstCrossing();

 private:
  void FreeCrossings() noexcept;
  // ProcessCrossings with a crossing list.
  bool SplitAtCrossings(TDLI<KBoolLink>* linkIterator);

  Bool_Engine* fEngine;
  double fAA = 0;
  double fBB = 0;
  double fCC = 0;
  double fElevation = 0;
  KBoolLink* fLink = nullptr;
  bool fValid = false;
  DL_List<Node*>* fCrossings = nullptr;
  // The crossings again, once the list is long: a line crossed by many links (a wall's
  // top under a row of crenels) tests each new crossing against it, not against the list.
  NodeSet fCrossingSet;
};

}  // namespace kbool
