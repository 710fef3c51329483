#pragma once
// Graph: a set of contours as links between nodes. It owns its
// links, and through them its nodes; destroying it destroys every link and, with the last
// link of each node, the node.

#include "building/kernels/KBoolAllocation.h"
#include "building/kernels/KBoolEngine.h"
#include "building/kernels/KBoolIter.h"
#include "building/kernels/KBoolLink.h"
#include "building/kernels/KBoolList.h"
#include "building/kernels/KBoolNode.h"
#include "building/kernels/KBoolTypes.h"

namespace kbool {

class Bool_Engine;
class ClearanceRecord;
class CornerIndex;
class GraphList;
struct NodeNearLink;

class Graph : public KBoolAllocation {
 public:
  explicit Graph(Bool_Engine* engine) noexcept;
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;
  ~Graph() noexcept;

  // --- bookkeeping ---
  // A new link with graph number 0 at the tail of the link list. Inline: every corner
  // added takes one.
  KBoolLink* AddLink(Node* begin, Node* end) {
    KBoolLink* link = new (fEngine->GetPool()) KBoolLink(0, begin, end, fEngine);
    try {
      fLinks.insend(link);
    } catch (...) {
      delete link;
      throw;
    }
    return link;
  }
  KBoolLink* GetFirstLink() const;
  int32 GetNumberOfLinks() const { return fLinks.count(); }
  DL_List<KBoolLink*>* GetLinkList() { return &fLinks; }
  void SetGroup(GroupType group);
  void SetNumber(int32 number);
  void ResetBinMark();
  void Reset_Mark_and_Bin();
  void TakeOver(Graph* other);
  void ReverseAllLinks();

  // --- preparation ---
  bool Simplify(B_INT marge);
  bool MakeClockWise();
  Node* GetMostTopLeft(TDLI<KBoolLink>* iterator);
  void Prepare(int32 run);
  // `mergeFirst` false skips the first node merge (when the caller knows it would find
  // nothing: the graph is as the previous pass's final merge left it). A `record` carries
  // the clearance check's findings from one pass to the next (HowLinksMeet).
  bool CalculateCrossings(B_INT marge, bool mergeFirst = true, bool* finalMergeFound = nullptr,
                          ClearanceRecord* record = nullptr);
  int32 Merge_NodeToNode(B_INT marge);
  bool RemoveNullLinks();
  void Rotate(bool plus90);

  // --- sweep ---
  int32 ScanGraph2(SCANTYPE type, bool& holes);

  // --- operation and extraction ---
  // Destroys the links outside the result of `operation` and clears the mark and the
  // visited bit of the others (one walk).
  void DeleteNonCond(BOOL_OP operation);
  void Boolean(BOOL_OP operation, GraphList* result);
  // Collects every link into contours numbered from 1 and answers their number. The
  // collection after the hole sweep (detectHoles false) clears the links' marks first.
  int32 Extract_Simples(BOOL_OP operation, bool detectHoles, bool& holesFound);
  // Both answer the number of links the contour took.
  int32 CollectGraph(Node* top, BOOL_OP operation, bool detectHoles, int32 number, bool& holesFound);
  int32 CollectGraphLast(Node* top, BOOL_OP operation, bool detectHoles, int32 number, bool& holesFound);
  bool DeleteZeroLines(B_INT marge);
  // Moves the links, every one numbered by a collection of `contours` contours, to one new
  // graph per contour at the end of `result`, in the order of the numbers.
  void Split(GraphList* result, int32 contours);

 private:
  // For a graph of at most kSmallGraph links whose begin points are all different (a
  // window's outline), the link that a stable sort by linkYXtopkey would put first; else
  // null. The sort is left out then: it would only reorder links that the first sort of
  // the working graph, by begin point, orders again, and with no two begin points alike
  // within the graph that sort's order does not depend on it.
  const KBoolLink* SmallGraphTopLeft() const;
  static constexpr std::size_t kSmallGraph = 8;
  // MakeClockWise for a graph of more than kSmallGraph links.
  bool MakeLargeGraphClockWise();
  // Whether Simplify could change anything: a link of zero length within the marge, or a
  // link followed by one that leads back to where it began (a spike). Outlines without
  // either, the common case, leave Simplify at once.
  bool MaySimplify(B_INT marge) const;
  // Removes and deletes every link for which `doomed(link)` holds, keeping the order of
  // the others. A plain walk of the list's nodes (no iterator is attached meanwhile, and
  // deleting a link changes no list).
  template <class Predicate>
  void DeleteLinksWhere(Predicate doomed) {
    for (DL_Node<KBoolLink*>* at = fLinks.Head(); at != fLinks.Root();) {
      DL_Node<KBoolLink*>* next = at->next;
      KBoolLink* link = at->item;
      if (doomed(link)) {
        fLinks.RemoveNodeNoCheck(at);
        delete link;
      }
      at = next;
    }
  }
  // The contours of Extract_Simples, started in the order of a stable sort of the links
  // by linkYXtopkey without sorting, for a graph whose every node has two links (its
  // contours are its cycles, each started at its first link in that order); answers their
  // number. Answers 0, having changed nothing, for any other graph.
  int32 ExtractCycles(BOOL_OP operation, bool detectHoles, bool& holesFound);
  // The same for a graph of one contour of any shape: collects the first contour, started
  // at `first`, and answers the number of links it took; when links are left over, the
  // list is left as it was.
  int32 ExtractOneContour(BOOL_OP operation, bool detectHoles, bool& holesFound, DL_Node<KBoolLink*>*& first);
  // The contours after the first of ExtractOneContour, which took `taken` links, started
  // and numbered from 2 as a walk of the sorted list would start them; answers the number
  // of contours, the first included.
  int32 ExtractLeftOver(DL_Node<KBoolLink*>* first, int32 taken, BOOL_OP operation, bool detectHoles,
                        bool& holesFound);
  int32 Collect(Node* top, BOOL_OP operation, bool detectHoles, int32 number, bool& holesFound) {
    return detectHoles ? CollectGraph(top, operation, true, number, holesFound)
                       : CollectGraphLast(top, operation, false, number, holesFound);
  }
  // The two node sweeps of a crossing pass, in the frame as it is and turned a quarter,
  // each left out when it would find nothing (`corners` over the graph's links, `near`
  // from the clearance check); whether they changed the graph.
  bool NodeSweeps(B_INT marge, CornerIndex& corners, const NodeNearLink& near);
  // Moves `arriving` and `leaving` from `node` to a new node at its point when `node`
  // has more than two links.
  void SplitNodeIfShared(Node* node, KBoolLink* arriving, KBoolLink* leaving);

  Bool_Engine* fEngine;
  DL_List<KBoolLink*> fLinks;
  int32 fSplitNodes = 0;  // nodes split apart by the contour collection (SplitNodeIfShared)
  // The rightmost end of the links the collection put at the top of a hole: the hole sweep
  // (ScanGraph2 with LINKHOLES, after a collection that found holes) bridges from no other.
  B_INT fHoleTopsEnd = 0;
};

// Link orders for the stable merge sort: 1 when a goes nearer the head.
int linkXYsorter(KBoolLink* a, KBoolLink* b);
int linkYXtopsorter(KBoolLink* a, KBoolLink* b);
int linkGraphNumsorter(KBoolLink* a, KBoolLink* b);

// The first two orders as keys for DL_Iter::mergesort_by_key (smaller key first):
// linkXYsorter(a, b) == 1 exactly when linkXYkey(a) < linkXYkey(b), and so on. Function
// objects, so that the sorts compute them inline. (The split into contours counts
// contour numbers instead of sorting by them, Graph::Split.)
inline constexpr auto linkXYkey = [](const KBoolLink* link) -> SortKey {
  const Node* begin = link->GetBeginNode();
  return {begin->GetX(), -begin->GetY()};
};
inline constexpr auto linkYXtopkey = [](const KBoolLink* link) -> SortKey {
  const B_INT top = bmax(link->GetBeginNode()->GetY(), link->GetEndNode()->GetY());
  const B_INT left = bmin(link->GetBeginNode()->GetX(), link->GetEndNode()->GetX());
  return {-top, -left};
};

}  // namespace kbool
