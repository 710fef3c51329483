#include "building/kernels/KBoolNodeSplit.h"

#include <algorithm>

#include "building/kernels/KBoolEngine.h"
#include "building/kernels/KBoolIter.h"
#include "building/kernels/KBoolLine.h"
#include "building/kernels/KBoolLink.h"
#include "building/kernels/KBoolNode.h"
#include "building/kernels/KBoolRecord.h"

namespace kbool {

namespace {

// The nodes of a list turned a quarter as Graph::Rotate(false) turns them, for as long as
// the object lives: the turned sweep computes its ysps and sorts a link's crossings on the
// turned coordinates, and only these nodes are read.
class TurnedNodes {
 public:
  TurnedNodes(Bool_Engine* engine, const NearCorners& near, bool turned) {
    if (!turned) return;
    const uint32 stamp = engine->NextStamp();
    fNodes.Reserve(3 * near.GetElemCount());
    auto turn = [&](Node* node) {
      if (node->GetStamp() == stamp) return;
      node->SetStamp(stamp);
      fNodes.AddElem(node);
      const B_INT x = node->GetX(), y = node->GetY();
      node->SetX(y);
      node->SetY(-x);
    };
    for (const NearCorner& corner : near) {
      turn(corner.node);
      turn(corner.link->GetBeginNode());
      turn(corner.link->GetEndNode());
    }
  }
  TurnedNodes(const TurnedNodes&) = delete;
  TurnedNodes& operator=(const TurnedNodes&) = delete;
  ~TurnedNodes() {
    for (Node* node : fNodes) {
      const B_INT x = node->GetX(), y = node->GetY();
      node->SetX(-y);
      node->SetY(x);
    }
  }

 private:
  TMCArray<Node*> fNodes;
};

// A node's place in the sweep's order: x, then y downwards.
struct Place {
  B_INT x, downwards;
  auto operator<=>(const Place&) const = default;
};
Place PlaceOf(const Node* node) { return {node->GetX(), -node->GetY()}; }

// A node the sweep gives a link as a crossing.
struct Finding {
  Place rightKey;  // of the link's right end, where its record leaves
  Place nodeKey;
  KBoolLink* link;
  Node* node;
};

enum class Found { kNo, kYes, kUndecided };

// Whether the sweep gives `node` to `link` as a crossing.
Found SweepFinds(Bool_Engine* engine, Node* node, KBoolLink* link, B_INT marge, Finding& finding) {
  const Node* begin = link->GetBeginNode();
  const Node* end = link->GetEndNode();
  if (node == begin || node == end || begin->GetX() == end->GetX()) return Found::kNo;
  const Place at = PlaceOf(node);
  const Place beginKey = PlaceOf(begin), endKey = PlaceOf(end);
  const Place left = std::min(beginKey, endKey);
  const Place right = std::max(beginKey, endKey);
  if (at == left || at == right) return Found::kUndecided;
  if (at < left || right < at) return Found::kNo;
  Record record(link, engine);
  record.Calc_Ysp(node);
  const B_INT y = node->GetY();
  if (record.Ysp() < y - marge || record.Ysp() > y + marge) return Found::kNo;
  finding = Finding{right, at, link, node};
  return Found::kYes;
}

}  // namespace

NodeSplit SplitAtNearNodes(Bool_Engine* engine, DL_List<KBoolLink*>* links, const NearCorners& near, bool turned,
                           B_INT marge, TMCArray<KBoolLink*>& changed) {
  changed.SetElemCount(0);
  if (near.IsEmpty()) return NodeSplit::kNone;
  TurnedNodes turnedNodes(engine, near, turned);
  TMCArray<Finding> findings;
  for (const NearCorner& corner : near) {
    Finding finding;
    const Found found = SweepFinds(engine, corner.node, corner.link, marge, finding);
    if (found == Found::kUndecided) return NodeSplit::kSweep;
    if (found == Found::kYes) findings.AddElem(finding);
  }
  if (findings.IsEmpty()) return NodeSplit::kNone;
  // The links in the order of their right ends, each one's crossings in the sweep's order.
  // The link's address only groups its findings: two links ending at one point are left to
  // the sweep.
  std::sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
    if (a.rightKey != b.rightKey) return a.rightKey < b.rightKey;
    if (a.link != b.link) return a.link < b.link;
    return a.nodeKey < b.nodeKey;
  });
  for (uint32 i = 1; i < findings.GetElemCount(); ++i) {
    const Finding& previous = findings[i - 1];
    const Finding& finding = findings[i];
    if (finding.link != previous.link ? finding.rightKey == previous.rightKey : finding.nodeKey == previous.nodeKey)
      return NodeSplit::kSweep;
  }
  TDLI<KBoolLink> iterator(links);
  uint32 pieces = 0;
  for (uint32 i = 0; i < findings.GetElemCount();) {
    KBoolLink* link = findings[i].link;
    KBoolLine line(link, engine);
    for (; i < findings.GetElemCount() && findings[i].link == link; ++i, ++pieces) line.AddCrossing(findings[i].node);
    line.ProcessCrossings(&iterator);
    changed.AddElem(link);
  }
  iterator.Detach();
  for (const DL_Node<KBoolLink*>* e = links->Head(); pieces > 0; e = e->next, --pieces) changed.AddElem(e->item);
  return NodeSplit::kSplit;
}

}  // namespace kbool
