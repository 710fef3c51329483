#include "building/kernels/KBoolEngine.h"

#include "building/kernels/KBoolGraph.h"
#include "building/kernels/KBoolLink.h"
#include "building/kernels/KBoolNode.h"

namespace kbool {

namespace {

// Whether the blocks that `pool` has handed out are exactly those of `graphs` and `last`
// (each graph, its links with their list nodes, their nodes and the nodes' link blocks),
// so that their destruction would only give them back. The engine makes every object of
// its graphs in its pool (a node's grown link block may come from the memory service:
// those graphs are destroyed as usual); anything else living in the pool makes the counts
// differ. Stamps the nodes with `stamp`.
bool HoldEveryLiveBlock(const TMCArray<Graph*>& graphs, Graph* last, const KBoolPool& pool, uint32 stamp) {
  int64 blocks = 0;
  bool pooled = true;
  auto count = [&blocks, &pooled, &pool, stamp](Node* node) {
    if (node->GetStamp() == stamp) return;
    node->SetStamp(stamp);
    ++blocks;
    if (const void* grown = node->LinkBlock()) {
      pooled = pooled && KBoolAllocation::IsFrom(grown, pool);
      ++blocks;
    }
  };
  auto countGraph = [&blocks, &pool, &count](Graph* graph) {
    if (!KBoolAllocation::IsFrom(graph, pool)) return false;
    ++blocks;
    const DL_List<KBoolLink*>* links = graph->GetLinkList();
    for (const DL_Node<KBoolLink*>* e = links->Head(); e != links->Root(); e = e->next) {
      blocks += 2;
      count(e->item->GetBeginNode());
      count(e->item->GetEndNode());
    }
    return true;
  };
  if (!countGraph(last)) return false;
  for (Graph* graph : graphs)
    if (!countGraph(graph)) return false;
  return pooled && blocks == pool.LiveBlocks();
}

}  // namespace

Bool_Engine::Bool_Engine() noexcept : m_pool(), m_graphlist(this) {}

Bool_Engine::~Bool_Engine() { Reset(); }

void Bool_Engine::SetState(const char* text) { (void)text; }

void Bool_Engine::error(const char* text, const char* header) {
  (void)text;
  (void)header;
  throw Bool_Engine_Error(" Fatal Error", "Fatal Error", 9, 1);
}

void Bool_Engine::info(const char* text, const char* header) {
  (void)text;
  (void)header;
}

int32 Bool_Engine::CountLooseNodes() const {
  int32 count = 0;
  for (const Node* node = m_looseNodes; node; node = node->fLooseNext) ++count;
  return count;
}

void Bool_Engine::DeleteLooseNodes() noexcept {
  while (m_looseNodes) {
    Node* node = m_looseNodes;
    RemoveLooseNode(node);
    delete node;
  }
}

void Bool_Engine::Reset() noexcept {
  m_GraphToAdd = nullptr;
  m_firstNodeToAdd = nullptr;
  m_lastNodeToAdd = nullptr;
  m_getGraph = nullptr;
  m_getLink = nullptr;
  m_getNode = nullptr;
  m_numNodesInPolygon = 0;
  m_numPtsInPolygon = 0;
  m_graphlist.DeleteAll();
  if (!m_readGraphs.IsEmpty()) DeleteReadGraphs();
  DeleteLooseNodes();
}

void Bool_Engine::DeleteReadGraphs() noexcept {
  for (Graph* graph : m_readGraphs) delete graph;
  m_readGraphs.SetElemCount(0);
}

bool Bool_Engine::StartPolygonAdd(GroupType group) {
  if (m_GraphToAdd) return false;
  Graph* graph = new (&m_pool) Graph(this);
  try {
    m_graphlist.GetList()->insbegin(graph);
  } catch (...) {
    delete graph;
    throw;
  }
  m_GraphToAdd = graph;
  m_groupType = group;
  m_firstNodeToAdd = nullptr;
  m_lastNodeToAdd = nullptr;
  return true;
}

bool Bool_Engine::AddPoint(double x, double y, double elevation) {
  if (!m_GraphToAdd) return false;
  try {
    const B_INT ix = ToSteps(x, "X coordinate of vertex to big");
    const B_INT iy = ToSteps(y, "Y coordinate of vertex to big");
    Node* node = new (&m_pool) Node(ix, iy, elevation, this);  // loose until its first link
    if (m_firstNodeToAdd) m_GraphToAdd->AddLink(m_lastNodeToAdd, node);
    else m_firstNodeToAdd = node;
    m_lastNodeToAdd = node;
  } catch (...) {
    DropGraphToAdd();
    throw;
  }
  return true;
}

bool Bool_Engine::AddPoints(const TVector2Template<float>* points, std::size_t count) {
  if (!m_GraphToAdd) return false;
  Node* first = m_firstNodeToAdd;
  Node* last = m_lastNodeToAdd;
  try {
    for (std::size_t i = 0; i < count; ++i) {
      const B_INT ix = ToSteps(static_cast<double>(points[i].x), "X coordinate of vertex to big");
      const B_INT iy = ToSteps(static_cast<double>(points[i].y), "Y coordinate of vertex to big");
      Node* node = new (&m_pool) Node(ix, iy, 0.0, this);  // loose until its first link
      if (first)
        m_GraphToAdd->AddLink(last, node);
      else
        first = node;
      last = node;
    }
  } catch (...) {
    DropGraphToAdd();
    throw;
  }
  m_firstNodeToAdd = first;
  m_lastNodeToAdd = last;
  return true;
}

void Bool_Engine::DropGraphToAdd() noexcept {
  m_graphlist.GetList()->RemoveItemNoCheck(m_GraphToAdd);
  delete m_GraphToAdd;
  m_GraphToAdd = nullptr;
  m_firstNodeToAdd = nullptr;
  m_lastNodeToAdd = nullptr;
  DeleteLooseNodes();
}

bool Bool_Engine::EndPolygonAdd() {
  if (!m_GraphToAdd) return false;
  Graph* graph = m_GraphToAdd;
  if (m_firstNodeToAdd) {
    try {
      graph->AddLink(m_lastNodeToAdd, m_firstNodeToAdd);
    } catch (...) {
      DropGraphToAdd();
      throw;
    }
  }
  graph->SetGroup(m_groupType);
  m_GraphToAdd = nullptr;
  m_firstNodeToAdd = nullptr;
  m_lastNodeToAdd = nullptr;
  return true;
}

bool Bool_Engine::Do_Operation(BOOL_OP operation) {
  try {
    if (operation < BOOL_OR || operation > BOOL_MAKERING) error("Wrong operation", "Command Error");
    // Operations 6 to 8 (correction, smoothing, rings) are not part of this system.
    if (operation > BOOL_B_SUB_A) error("Operation not available", "Command Error");
    try {
      m_graphlist.Boolean(operation, m_INTERSECTIONRUNS);
    } catch (const Bool_Engine_Error& failure) {
      info(failure.GetErrorMessage(), "error");
      throw;
    } catch (...) {
      info("Unknown exception", "error");
      throw;
    }
  } catch (...) {
    // Nothing of a failed operation is kept for the next one.
    Reset();
    throw;
  }
  if (!m_GraphToAdd) DeleteLooseNodes();
  return true;
}

bool Bool_Engine::StartPolygonGet() {
  if (m_graphlist.empty()) return false;
  m_getGraph = m_graphlist.GetList()->headitem();
  m_getLink = m_getGraph->GetFirstLink();
  m_getNode = m_getLink ? m_getLink->GetBeginNode() : nullptr;
  m_numNodesInPolygon = m_getGraph->GetNumberOfLinks();
  m_numPtsInPolygon = 0;
  return true;
}

bool Bool_Engine::PolygonHasMorePoints() {
  if (!m_getLink || m_numNodesInPolygon == 0) return false;
  if (m_numPtsInPolygon == 0) {
    m_numPtsInPolygon = 1;
    return true;
  }
  if (m_numPtsInPolygon >= m_numNodesInPolygon) return false;
  m_getNode = m_getLink->GetOther(m_getNode);
  KBoolLink* next = m_getLink->Forth(m_getNode);
  if (!next) error("contour does not close", "PolygonHasMorePoints");
  m_getLink = next;
  ++m_numPtsInPolygon;
  return true;
}

double Bool_Engine::GetPolygonXPoint() const { return StepsToUnits(m_getNode->GetX()); }

double Bool_Engine::GetPolygonYPoint() const { return StepsToUnits(m_getNode->GetY()); }

void Bool_Engine::EndPolygonGet() {
  if (m_graphlist.empty()) return;
  Graph* graph = m_graphlist.GetList()->headitem();
  m_graphlist.GetList()->removehead();
  // The contours read are kept until the last one, when they are most often all that the
  // pool still holds: they are dropped with the pool's blocks at once rather than object
  // by object. (A contour that cannot be kept goes at once.)
  if (!m_graphlist.empty()) {
    try {
      m_readGraphs.AddElem(graph);
    } catch (...) {
      delete graph;
    }
  } else if (!m_GraphToAdd && !m_looseNodes && HoldEveryLiveBlock(m_readGraphs, graph, m_pool, NextStamp())) {
    if (!m_readGraphs.IsEmpty()) m_readGraphs.SetElemCount(0);
    m_pool.Recycle();
  } else {
    DeleteReadGraphs();
    delete graph;
  }
  m_getGraph = nullptr;
  m_getLink = nullptr;
  m_getNode = nullptr;
  m_numNodesInPolygon = 0;
  m_numPtsInPolygon = 0;
}

}  // namespace kbool
