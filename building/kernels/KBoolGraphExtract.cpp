// Operation flags and result extraction.
#include <cstdio>
#include <limits>

#include "building/kernels/KBoolEngine.h"
#include "building/kernels/KBoolError.h"
#include "building/kernels/KBoolGraph.h"
#include "building/kernels/KBoolGraphList.h"
#include "building/kernels/KBoolLink.h"
#include "building/kernels/KBoolNode.h"
#include "building/kernels/KBoolSort.h"
#include "host/TMCArray.h"

namespace kbool {

void Graph::DeleteNonCond(BOOL_OP operation) {
  DeleteLinksWhere([operation](KBoolLink* link) {
    link->UnMark();
    return !link->IsMarked(operation);
  });
}

void Graph::Boolean(BOOL_OP operation, GraphList* result) {
  fEngine->SetState("Performing Operation");
  fEngine->SetState("Extract simples first ");
  // The links outside the result are destroyed at once; marking them as visited first
  // would touch only links that are about to go.
  DeleteNonCond(operation);
  bool holesFound = false;
  fSplitNodes = 0;
  fHoleTopsEnd = std::numeric_limits<B_INT>::min();
  int32 contours = Extract_Simples(operation, true, holesFound);
  fEngine->SetState("Linking Holes");
  if (fLinks.empty()) return;
  if (holesFound && fEngine->GetLinkHoles()) {
    // Only nodes that the collection split apart lie at one point (the preparation merged
    // all others); when it split none, the merge would find nothing and is left out (the
    // sweep below sorts and clears the same way).
    if (fSplitNodes > 0) Merge_NodeToNode(0);
    bool bridged = false;
    ScanGraph2(LINKHOLES, bridged);
    if (bridged) DeleteZeroLines(1);
    // The contours are collected again even when no bridge was registered. A hole whose
    // top corner touches the contour around it registers none, yet the merge above
    // has joined the nodes that the first collection had split, so the contours of the
    // first collection share nodes and cannot be read. Collecting again follows the
    // shared node from the outer contour into the hole, as it does for a bridge.
    // Every link left is in the result (the bridges take their bits from the link they
    // leave), so only the marks the sweep left are to be cleared: the collection clears
    // them as it first walks the links.
    fEngine->SetState("extract simples last");
    contours = Extract_Simples(operation, false, holesFound);
  }
  Split(result, contours);
}

namespace {

// A link's place in a stable sort by linkYXtopkey: its key, then its place in the list.
struct TopLeftPlace {
  FlatKey key;
  uint32 index;

  friend bool operator<(const TopLeftPlace& a, const TopLeftPlace& b) {
    return a.key < b.key || (!(b.key < a.key) && a.index < b.index);
  }
};

TopLeftPlace PlaceOf(const KBoolLink* link, uint32 index) {
  const SortKey key = linkYXtopkey(link);
  return {FlattenKey(key.first, key.second), index};
}

// The node GetMostTopLeft answers for `link`.
Node* TopOf(const KBoolLink* link) {
  Node* begin = link->GetBeginNode();
  Node* end = link->GetEndNode();
  return end->GetY() > begin->GetY() ? end : begin;
}

void SortTopLeft(DL_List<KBoolLink*>* links) {
  TDLI<KBoolLink> iter(links);
  iter.mergesort_by_key(linkYXtopkey);
}

}  // namespace

int32 Graph::Extract_Simples(BOOL_OP operation, bool detectHoles, bool& holesFound) {
  if (fLinks.empty()) return 0;
  try {
    // The contours are started at the first unvisited link of the sorted list, and
    // what the sort leaves behind is read only through the first link of each contour,
    // unless the holes are to be linked (that pass starts from the list): the fast paths
    // find those links without sorting the whole list and put them first, in the order of
    // their contours.
    if (const int32 cycles = ExtractCycles(operation, detectHoles, holesFound)) return cycles;
    DL_Node<KBoolLink*>* first = nullptr;
    const int32 taken = ExtractOneContour(operation, detectHoles, holesFound, first);
    if (taken == fLinks.count()) return 1;
    return ExtractLeftOver(first, taken, operation, detectHoles, holesFound);
  } catch (const Bool_Engine_Error& error) {
    fEngine->info(error.GetErrorMessage(), "error");
    throw Bool_Engine_Error(error);
  }
}

int32 Graph::ExtractCycles(BOOL_OP operation, bool detectHoles, bool& holesFound) {
  for (const DL_Node<KBoolLink*>* e = fLinks.Head(); e != fLinks.Root(); e = e->next)
    if (e->item->GetBeginNode()->GetNumberOfLinks() != 2 || e->item->GetEndNode()->GetNumberOfLinks() != 2)
      return 0;
  // Each link's place in the list is kept in its contour number until its contour takes
  // it (every link is taken); the numbers are put back if a contour fails.
  struct Entry {
    DL_Node<KBoolLink*>* node;
    int32 number;
  };
  const std::size_t n = static_cast<std::size_t>(fLinks.count());
  SortScratch<Entry> entries(n);
  Entry* entry = entries.Get();
  uint32 index = 0;
  for (DL_Node<KBoolLink*>* e = fLinks.Head(); e != fLinks.Root(); e = e->next, ++index) {
    if (!detectHoles) e->item->UnMark();
    entry[index] = {e, e->item->GetGraphNum()};
    e->item->SetGraphNum(static_cast<int32>(index));
  }
  // Each cycle's first link in the order, found by walking the cycle from its first link
  // in the list (a cycle has at least two links).
  struct Start {
    TopLeftPlace key;
    KBoolLink* link;
  };
  SortScratch<Start> starts(n / 2 + 1);
  std::size_t cycles = 0;
  const uint32 stamp = fEngine->NextStamp();
  for (uint32 i = 0; i < n; ++i) {
    KBoolLink* link = entry[i].node->item;
    if (link->GetBeginNode()->GetStamp() == stamp) continue;
    Start best{PlaceOf(link, i), link};
    link->GetBeginNode()->SetStamp(stamp);
    Node* at = link->GetEndNode();
    KBoolLink* current = link;
    while (at->GetStamp() != stamp) {
      at->SetStamp(stamp);
      current = at->GetOtherLink(current);
      const TopLeftPlace place = PlaceOf(current, static_cast<uint32>(current->GetGraphNum()));
      if (place < best.key) best = {place, current};
      at = current->GetOther(at);
    }
    starts.Get()[cycles++] = best;
  }
  const Start* sorted = StableSortByKey(starts.Get(), starts.Get() + cycles, cycles);
  try {
    for (std::size_t c = 0; c < cycles; ++c)
      Collect(TopOf(sorted[c].link), operation, detectHoles, static_cast<int32>(c) + 1, holesFound);
  } catch (...) {
    for (std::size_t i = 0; i < n; ++i)
      if (!entry[i].node->item->BeenHere()) entry[i].node->item->SetGraphNum(entry[i].number);
    SortTopLeft(&fLinks);
    throw;
  }
  for (std::size_t c = cycles; c-- > 0;) fLinks.MoveToHead(entry[sorted[c].key.index].node);
  return static_cast<int32>(cycles);
}

int32 Graph::ExtractOneContour(BOOL_OP operation, bool detectHoles, bool& holesFound, DL_Node<KBoolLink*>*& first) {
  first = fLinks.Head();
  if (!detectHoles) first->item->UnMark();
  TopLeftPlace best = PlaceOf(first->item, 0);
  uint32 index = 1;
  for (DL_Node<KBoolLink*>* e = first->next; e != fLinks.Root(); e = e->next, ++index) {
    if (!detectHoles) e->item->UnMark();
    const TopLeftPlace place = PlaceOf(e->item, index);
    if (place < best) {
      best = place;
      first = e;
    }
  }
  int32 taken;
  try {
    taken = Collect(TopOf(first->item), operation, detectHoles, 1, holesFound);
  } catch (...) {
    SortTopLeft(&fLinks);
    throw;
  }
  if (taken < fLinks.count()) return taken;
  // Nodes that the contour split apart lie at one point, and the hole linking pass
  // that follows sorts by point: it is given the sorted list.
  if (detectHoles && holesFound)
    SortTopLeft(&fLinks);
  else
    fLinks.MoveToHead(first);
  return taken;
}

int32 Graph::ExtractLeftOver(DL_Node<KBoolLink*>* first, int32 taken, BOOL_OP operation, bool detectHoles,
                             bool& holesFound) {
  // Only the links the first contour left are sorted: in a sort of the whole list they
  // keep their order among themselves, and the contours they start are those the walk
  // of the sorted list would start (a collection changes no key).
  struct Entry {
    TopLeftPlace key;
    DL_Node<KBoolLink*>* node;
  };
  const std::size_t left = static_cast<std::size_t>(fLinks.count() - taken);
  SortScratch<Entry> entries(left);
  Entry* entry = entries.Get();
  std::size_t count = 0;
  uint32 index = 0;
  for (DL_Node<KBoolLink*>* e = fLinks.Head(); e != fLinks.Root() && count < left; e = e->next, ++index)
    if (!e->item->BeenHere()) entry[count++] = {PlaceOf(e->item, index), e};
  Entry* sorted = StableSortByKey(entry, entry + count, count);
  // The entries that start a contour are moved to the front of `sorted` as they come.
  std::size_t starts = 0;
  int32 number = 2;
  try {
    for (std::size_t i = 0; i < count; ++i) {
      if (sorted[i].node->item->BeenHere()) continue;
      Collect(TopOf(sorted[i].node->item), operation, detectHoles, number++, holesFound);
      sorted[starts++] = sorted[i];
    }
  } catch (...) {
    SortTopLeft(&fLinks);
    throw;
  }
  if (detectHoles && holesFound) {
    SortTopLeft(&fLinks);
    return number - 1;
  }
  for (std::size_t s = starts; s-- > 0;) fLinks.MoveToHead(sorted[s].node);
  fLinks.MoveToHead(first);
  return number - 1;
}

void Graph::SplitNodeIfShared(Node* node, KBoolLink* arriving, KBoolLink* leaving) {
  if (node->GetNumberOfLinks() <= 2) return;
  Node* copy = new (fEngine->GetPool()) Node(node, fEngine);
  ++fSplitNodes;
  const bool oneEndEach = arriving != leaving && arriving->GetBeginNode() != arriving->GetEndNode() &&
                          leaving->GetBeginNode() != leaving->GetEndNode();
  if (oneEndEach) {
    node->MoveTwoLinks(arriving, leaving, copy);
  } else {
    arriving->Replace(node, copy);
    leaving->Replace(node, copy);
  }
}

namespace {

[[noreturn]] void RaiseNoFlatLink(const char* format, const Node* node) {
  char message[Bool_Engine_Error::kTextSize];
  std::snprintf(message, sizeof(message), format, static_cast<double>(node->GetX()), static_cast<double>(node->GetY()));
  throw Bool_Engine_Error(message, "Error", 9, 0);
}

// The start of a contour (step 3 of CollectGraph): the first link of an outer contour
// runs towards larger x, that of a hole towards smaller x.
Node* StartNode(KBoolLink* first, Node* top, bool hole) {
  Node* end = first->GetEndNode();
  if (!hole && end->GetX() < top->GetX()) return end;
  if (hole && end->GetX() > top->GetX()) return end;
  return top;
}

// A new empty graph at the end of the result (not leaked when the list cannot take it).
Graph* AppendGraph(Bool_Engine* engine, GraphList* result) {
  Graph* made = new (engine->GetPool()) Graph(engine);
  try {
    result->GetList()->insend(made);
  } catch (...) {
    delete made;
    throw;
  }
  return made;
}

}  // namespace

int32 Graph::CollectGraph(Node* top, BOOL_OP operation, bool detectHoles, int32 number, bool& holesFound) {
  KBoolLink* first = top->GetNotFlat();
  if (!first) {
    RaiseNoFlatLink(detectHoles ? "no NON flat link Collectgraph for operation at %15.3lf , %15.3lf"
                                : "no NON flat link Collectgraph at %15.3lf , %15.3lf",
                    top);
  }
  first->SetBeenHere();
  const bool hole = detectHoles ? first->IsHole(operation) : first->GetHole();
  first->Redirect(top);
  if (hole) holesFound = true;
  Node* start = StartNode(first, top, hole);
  first->Redirect(start);
  if (hole) {
    first->SetTopHole(true);
    fHoleTopsEnd = bmax(fHoleTopsEnd, bmax(first->GetBeginNode()->GetX(), first->GetEndNode()->GetX()));
  }
  if (detectHoles) first->SetHole(hole);
  first->SetGraphNum(number);
  Node* at = first->GetEndNode();
  KBoolLink* current = first;
  int32 taken = 1;
  for (;;) {
    KBoolLink* next = at->GetMost(current, hole ? IS_RIGHT : IS_LEFT, operation);
    if (!next) break;
    if (next->GetBeginNode() != at) next->Redirect(at);  // most links already run this way
    next->SetBeenHere();
    SplitNodeIfShared(at, current, next);
    if (detectHoles) next->SetHole(hole);
    next->SetGraphNum(number);
    at = next->GetEndNode();
    current = next;
    ++taken;
  }
  if (!at->Equal(*start, 1)) throw Bool_Engine_Error("no next (endpoint != beginpoint)", "graph", 9, 0);
  // The contour must close on its own first node, or it cannot be read back.
  if (first->GetBeginNode() != at) throw Bool_Engine_Error("in collect graph endpoint != beginpoint", "Error", 9, 0);
  SplitNodeIfShared(at, current, first);
  return taken;
}

int32 Graph::CollectGraphLast(Node* top, BOOL_OP operation, bool detectHoles, int32 number, bool& holesFound) {
  KBoolLink* first = top->GetNotFlat();
  if (!first) {
    RaiseNoFlatLink(detectHoles ? "no NON flat link Collectgraph for operation at %15.3lf , %15.3lf"
                                : "no NON flat link Collectgraph at %15.3lf , %15.3lf",
                    top);
  }
  first->SetBeenHere();
  bool hole = first->GetHole();
  first->Redirect(top);
  if (hole) holesFound = true;
  Node* start = StartNode(first, top, hole);
  first->Redirect(start);
  if (hole) first->SetTopHole(true);
  first->SetGraphNum(number);
  Node* at = first->GetEndNode();
  KBoolLink* current = first;
  int32 taken = 1;
  for (;;) {
    KBoolLink* next;
    if (at->GetNumberOfLinks() == 2) {
      // At a node of two links each rule below answers the other link when it is
      // unvisited and has the sides of the path, and nothing otherwise: one test does.
      next = at->GetMost(current, IS_LEFT, operation);
    } else if (!hole) {
      next = at->GetHoleLink(current, true, operation);
      if (!next) next = at->GetMostHole(current, IS_RIGHT, operation);
      if (!next) next = at->GetMost(current, IS_LEFT, operation);
    } else if (!current->IsBridge()) {
      next = at->GetHoleLink(current, true, operation);
      if (!next) next = at->GetMostHole(current, IS_RIGHT, operation);
      if (!next) next = at->GetMost(current, IS_RIGHT, operation);
    } else {
      next = at->GetMostHole(current, IS_RIGHT, operation);
      if (!next) next = at->GetHoleLink(current, true, operation);
      if (!next) next = at->GetMost(current, IS_RIGHT, operation);
    }
    if (!next) break;
    if (next->GetBeginNode() != at) next->Redirect(at);
    next->SetBeenHere();
    SplitNodeIfShared(at, current, next);
    next->SetGraphNum(number);
    hole = next->GetHole() || next->IsBridge();
    at = next->GetEndNode();
    current = next;
    ++taken;
  }
  if (!at->Equal(*start, 1)) throw Bool_Engine_Error("no next (endpoint != beginpoint)", "graph", 9, 0);
  if (first->GetBeginNode() != at) throw Bool_Engine_Error("in collect graph endpoint != beginpoint", "Error", 9, 0);
  SplitNodeIfShared(at, current, first);
  return taken;
}

bool Graph::DeleteZeroLines(B_INT marge) {
  // Round the list from where the last removal left off, until a whole round removes
  // nothing (a merge can make another link zero). A walk over the list's nodes: no
  // iterator is attached while it runs, and merging nodes leaves the list as it is.
  bool deleted = false;
  DL_Node<KBoolLink*>* at = fLinks.Head();
  int32 todo = fLinks.count();
  while (todo > 0) {
    if (at == fLinks.Root()) at = fLinks.Head();
    KBoolLink* link = at->item;
    if (link->IsZero(marge)) {
      link->MergeNodes(link->GetBeginNode());
      DL_Node<KBoolLink*>* next = at->next;
      fLinks.RemoveNodeNoCheck(at);
      at = next;
      delete link;
      todo = fLinks.count();
      deleted = true;
    } else {
      at = at->next;
      --todo;
    }
  }
  return deleted;
}

void Graph::Split(GraphList* result, int32 contours) {
  if (fLinks.empty()) return;
  if (contours == 1) {
    // One contour (every hole bridged into its outline, the common case): the whole list
    // moves at once.
    AppendGraph(fEngine, result)->TakeOver(this);
    return;
  }
  // The same graphs as a stable sort of the links by contour number would give (one graph
  // per number, in ascending order, each with its links in list order), by counting.
  TMCArray<Graph*> byNumber;
  byNumber.SetElemCount(static_cast<std::size_t>(contours) + 1);
  for (uint32 number = 1; number <= static_cast<uint32>(contours); ++number)
    byNumber[number] = AppendGraph(fEngine, result);
  // Every link's list node moves to its contour's graph as it is: nothing is allocated.
  while (!fLinks.empty())
    fLinks.MoveHeadToTail(byNumber[static_cast<uint32>(fLinks.headitem()->GetGraphNum())]->fLinks);
}

}  // namespace kbool
