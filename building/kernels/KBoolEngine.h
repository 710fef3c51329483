#pragma once
// Bool_Engine: the front object of the polygon boolean engine. It holds the
// settings, converts floating-point coordinates to signed 64-bit steps, collects the input
// contours as graphs, runs the operation and hands the result contours back point by
// point.
//
// Robustness rules (see also PBooleanPolygon.h):
// - Coordinates are rounded to the nearest thousandth (half away from zero) on input and
//   on output, instead of being cut towards zero.
// - A coordinate that is not a finite number is refused like one that is too large, and
//   the range is |coordinate| <= 2^60 steps (kMaxCoordinate), so that no difference of
//   coordinates and no crossing point can overflow.
// - Reset() clears every piece of state an error can leave behind (graph being added,
//   stale input or result graphs, loose nodes); the wrapper calls it
//   after every failure.

#include <cmath>

#include "building/kernels/KBoolError.h"
#include "building/kernels/KBoolGraphList.h"
#include "building/kernels/KBoolIter.h"
#include "building/kernels/KBoolLink.h"
#include "building/kernels/KBoolPool.h"
#include "building/kernels/KBoolTypes.h"
#include "host/TMCArray.h"
#include "host/TVector.h"

namespace kbool {

class Graph;

class Bool_Engine {
 public:
  Bool_Engine() noexcept;
  Bool_Engine(const Bool_Engine&) = delete;
  Bool_Engine& operator=(const Bool_Engine&) = delete;
  // Destroys the graph list (and every graph still in it) and the loose nodes. Never
  // throws.
  virtual ~Bool_Engine();
  // Announces a stage of the operation; no effect here.
  virtual void SetState(const char* text);
  // Raises Bool_Engine_Error(" Fatal Error", "Fatal Error", 9, 1); the texts are dropped.
  [[noreturn]] virtual void error(const char* text, const char* header);
  // No effect.
  virtual void info(const char* text, const char* header);
  void Write_Log(const char* text) { (void)text; }

  // Settings.
  void SetMarge(double marge) {
    m_MARGE = marge;
    UpdateInternalMarge();
  }
  void SetGrid(B_INT grid) {
    m_GRID = grid;
    m_stepsLimit = kMaxCoordinate / (grid > 0 ? grid : 1);
    SetGridReciprocal(grid > 0 ? grid : 1);
    UpdateInternalMarge();
  }
  void SetDGrid(double dgrid) {
    m_DGRID = dgrid;
    UpdateInternalMarge();
  }
  void SetCorrectionAber(double aber) { m_CORRECTIONABER = aber; }
  void SetCorrectionFactor(double factor) { m_CORRECTIONFACTOR = factor; }
  void SetSmoothAber(double aber) { m_SMOOTHABER = aber; }
  void SetMaxlinemerge(double merge) { m_MAXLINEMERGE = merge; }
  void SetRoundfactor(double factor) { m_ROUNDFACTOR = factor; }
  void SetWindingRule(bool rule) { m_WINDINGRULE = rule; }
  void SetOrientationEntryMode(bool keep) { m_ORIENTATIONENTRYMODE = keep; }
  void SetLinkHoles(bool link) { m_LINKHOLES = link; }
  double GetMarge() const { return m_MARGE; }
  B_INT GetGrid() const { return m_GRID; }
  double GetDGrid() const { return m_DGRID; }
  double GetCorrectionAber() const { return m_CORRECTIONABER; }
  double GetCorrectionFactor() const { return m_CORRECTIONFACTOR; }
  double GetSmoothAber() const { return m_SMOOTHABER; }
  double GetMaxlinemerge() const { return m_MAXLINEMERGE; }
  double GetRoundfactor() const { return m_ROUNDFACTOR; }
  bool GetWindingRule() const { return m_WINDINGRULE; }
  bool GetOrientationEntryMode() const { return m_ORIENTATIONENTRYMODE; }
  bool GetLinkHoles() const { return m_LINKHOLES; }
  double GetAccur() const { return m_ACCUR; }
  // (signed 64-bit)(m_GRID x m_MARGE x m_DGRID), computed in double in that order (when a
  // setting changes: the sweeps ask for it at every node they pass).
  B_INT GetInternalMarge() const { return m_internalMarge; }
  int32 GetIntersectionRuns() const { return m_INTERSECTIONRUNS; }

  // Add protocol.
  bool StartPolygonAdd(GroupType group);
  bool AddPoint(double x, double y, double elevation = 0.0);
  // AddPoint(x, y) for each of `count` points, in one call.
  bool AddPoints(const TVector2Template<float>* points, std::size_t count);
  bool EndPolygonAdd();

  bool Do_Operation(BOOL_OP operation);

  // Get protocol.
  bool StartPolygonGet();
  bool PolygonHasMorePoints();
  double GetPolygonXPoint() const;
  double GetPolygonYPoint() const;
  void EndPolygonGet();
  // Number of points of the contour being read.
  int32 GetNumPointsInPolygon() const { return m_numNodesInPolygon; }
  // Hands `take(x, y)` every point of the contour being read that PolygonHasMorePoints
  // has not yet handed out, in the same order and with the same fault when the contour
  // does not close; afterwards PolygonHasMorePoints answers false. Inline: a result has
  // several points per corner of the input, and each would cost three calls.
  template <class Take>
  void GetPolygonPoints(Take take);

  // Clears the state an error may leave. Never throws.
  void Reset() noexcept;
  // A step converted back to user units: rounded to the nearest multiple of m_GRID, then
  // divided by m_DGRID (rounded rather than cut towards zero, so that a result lands on
  // the nearest grid point).
  double StepsToUnits(B_INT steps) const {
    // A grid of one step rounds nothing.
    if (m_GRID <= 1) return static_cast<double>(steps) / m_DGRID;
    const B_INT quotient = steps >= 0 ? GridQuotient(steps + m_halfGrid) : -GridQuotient(-steps + m_halfGrid);
    return static_cast<double>(quotient) / m_DGRID;
  }

  // --- for the engine's own objects ---
  GraphList* GetGraphList() { return &m_graphlist; }
  KBoolPool* GetPool() { return &m_pool; }
  // Inline: every corner added enters the registry and leaves it with its first link.
  void AddLooseNode(Node* node) noexcept {
    if (node->fLoose) return;
    node->fLoose = true;
    node->fLoosePrev = nullptr;
    node->fLooseNext = m_looseNodes;
    if (m_looseNodes) m_looseNodes->fLoosePrev = node;
    m_looseNodes = node;
  }
  void RemoveLooseNode(Node* node) noexcept {
    if (!node->fLoose) return;
    if (node->fLoosePrev)
      node->fLoosePrev->fLooseNext = node->fLooseNext;
    else
      m_looseNodes = node->fLooseNext;
    if (node->fLooseNext) node->fLooseNext->fLoosePrev = node->fLoosePrev;
    node->fLoose = false;
    node->fLoosePrev = node->fLooseNext = nullptr;
  }
  int32 CountLooseNodes() const;
  // Frees every node that has no link (none is in use outside an operation).
  void DeleteLooseNodes() noexcept;
  uint32 NextStamp() { return ++m_stamp; }
  bool IsAddingPolygon() const { return m_GraphToAdd != nullptr; }

 private:
  void UpdateInternalMarge() {
    m_internalMarge = static_cast<B_INT>(static_cast<double>(m_GRID) * m_MARGE * m_DGRID);
  }
  // Destroys the contours read and kept (EndPolygonGet).
  void DeleteReadGraphs() noexcept;
  // Drops the graph being added, with the nodes it left loose: nothing of a refused
  // outline takes part in later calls (a half-built graph left in place would refuse
  // every later outline).
  void DropGraphToAdd() noexcept;
  // Steps of one coordinate; raises the range error for a coordinate that is out of range
  // or not a finite number. Inline, as the two below: every corner takes two.
  B_INT ToSteps(double value, const char* rangeError) {
    const double thousandths = value * m_DGRID;
    if (!std::isfinite(thousandths) || std::fabs(thousandths) > static_cast<double>(m_stepsLimit)) error(rangeError, "");
    const B_INT rounded = RoundHalfAway(thousandths);
    if (babs(rounded) > m_stepsLimit) error(rangeError, "");
    return rounded * m_GRID;
  }
  // std::llround for |value| < 2^63, without the library call: the cut towards zero and
  // the part it cut off are both exact there.
  static B_INT RoundHalfAway(double value) {
    B_INT whole = static_cast<B_INT>(value);
    const double cut = value - static_cast<double>(whole);
    if (cut >= 0.5)
      ++whole;
    else if (cut <= -0.5)
      --whole;
    return whole;
  }
  // numerator / m_GRID cut towards zero, for numerator >= 0 (below 2^63) and m_GRID > 1:
  // the product with m = 2^(63 + l) / m_GRID rounded up, where 2^(l - 1) < m_GRID <= 2^l,
  // cut by 63 + l bits (its high word by l - 1). As m times m_GRID exceeds 2^(63 + l) by
  // less than m_GRID <= 2^l, the cut product is the exact quotient for every numerator
  // below 2^63 (and m < 2^64). A multiplication costs a fraction of a division, and every
  // point handed out takes two.
  B_INT GridQuotient(B_INT numerator) const {
    const unsigned __int128 product = static_cast<unsigned __int128>(static_cast<uint64>(numerator)) * m_gridFactor;
    return static_cast<B_INT>(static_cast<uint64>(product >> 64) >> m_gridShift);
  }
  // m and l - 1 of GridQuotient, and half the grid, for `grid` > 1 (a grid of one step
  // needs no quotient).
  void SetGridReciprocal(B_INT grid) {
    m_halfGrid = grid / 2;
    if (grid <= 1) return;
    int l = 1;
    while ((static_cast<uint64>(1) << l) < static_cast<uint64>(grid)) ++l;
    const unsigned __int128 power = static_cast<unsigned __int128>(1) << (63 + l);
    const unsigned __int128 divisor = static_cast<uint64>(grid);
    m_gridFactor = static_cast<uint64>(power / divisor + (power % divisor != 0 ? 1 : 0));
    m_gridShift = l - 1;
  }

  KBoolPool m_pool;  // first: it outlives every object of the engine
  GraphList m_graphlist;
  double m_MARGE = 0;
  B_INT m_GRID = 0;
  B_INT m_stepsLimit = kMaxCoordinate;  // the largest |coordinate| in grid units (kMaxCoordinate / grid)
  uint64 m_gridFactor = 0;  // GridQuotient's reciprocal of m_GRID
  int m_gridShift = 0;       // and the bits it cuts from the product's high word
  B_INT m_halfGrid = 0;      // m_GRID / 2
  double m_DGRID = 0;
  B_INT m_internalMarge = 0;
  double m_CORRECTIONABER = 0;
  double m_CORRECTIONFACTOR = 0;
  double m_SMOOTHABER = 0;
  double m_MAXLINEMERGE = 0;
  bool m_WINDINGRULE = true;
  double m_ACCUR = 1e-4;
  double m_ROUNDFACTOR = 0;
  bool m_ORIENTATIONENTRYMODE = false;
  bool m_LINKHOLES = true;

  Graph* m_GraphToAdd = nullptr;
  Node* m_firstNodeToAdd = nullptr;
  Node* m_lastNodeToAdd = nullptr;
  GroupType m_groupType = GROUP_A;

  Graph* m_getGraph = nullptr;
  KBoolLink* m_getLink = nullptr;
  Node* m_getNode = nullptr;
  int32 m_numNodesInPolygon = 0;
  int32 m_numPtsInPolygon = 0;

  int32 m_INTERSECTIONRUNS = 1;

  Node* m_looseNodes = nullptr;
  uint32 m_stamp = 0;
  TMCArray<Graph*> m_readGraphs;  // contours read and not yet dropped, the oldest first
};

template <class Take>
void Bool_Engine::GetPolygonPoints(Take take) {
  if (!m_getLink || m_numNodesInPolygon == 0) return;
  if (m_numPtsInPolygon == 0) {
    m_numPtsInPolygon = 1;
    take(StepsToUnits(m_getNode->GetX()), StepsToUnits(m_getNode->GetY()));
  }
  while (m_numPtsInPolygon < m_numNodesInPolygon) {
    m_getNode = m_getLink->GetOther(m_getNode);
    KBoolLink* next = m_getLink->Forth(m_getNode);
    if (!next) error("contour does not close", "PolygonHasMorePoints");
    m_getLink = next;
    ++m_numPtsInPolygon;
    take(StepsToUnits(m_getNode->GetX()), StepsToUnits(m_getNode->GetY()));
  }
}

}  // namespace kbool
