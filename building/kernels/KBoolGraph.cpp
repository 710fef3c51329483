// Graph bookkeeping and the preparation of a graph: simplification, orientation,
// node merging and rotation.
#include "building/kernels/KBoolGraph.h"

#include <cstdio>

#include "building/kernels/KBoolEngine.h"
#include "building/kernels/KBoolError.h"
#include "building/kernels/KBoolLink.h"
#include "building/kernels/KBoolNode.h"

namespace kbool {

int linkXYsorter(KBoolLink* a, KBoolLink* b) {
  const Node* na = a->GetBeginNode();
  const Node* nb = b->GetBeginNode();
  if (na->GetX() < nb->GetX()) return 1;
  if (na->GetX() > nb->GetX()) return -1;
  if (na->GetY() > nb->GetY()) return 1;
  if (na->GetY() < nb->GetY()) return -1;
  return 0;
}

int linkYXtopsorter(KBoolLink* a, KBoolLink* b) {
  const B_INT topA = bmax(a->GetBeginNode()->GetY(), a->GetEndNode()->GetY());
  const B_INT topB = bmax(b->GetBeginNode()->GetY(), b->GetEndNode()->GetY());
  if (topA > topB) return 1;
  if (topA < topB) return -1;
  const B_INT leftA = bmin(a->GetBeginNode()->GetX(), a->GetEndNode()->GetX());
  const B_INT leftB = bmin(b->GetBeginNode()->GetX(), b->GetEndNode()->GetX());
  if (leftA > leftB) return 1;
  if (leftA < leftB) return -1;
  return 0;
}

int linkGraphNumsorter(KBoolLink* a, KBoolLink* b) {
  if (a->GetGraphNum() < b->GetGraphNum()) return 1;
  if (a->GetGraphNum() > b->GetGraphNum()) return -1;
  return 0;
}

Graph::Graph(Bool_Engine* engine) noexcept : fEngine(engine), fLinks(engine->GetPool()) {}

Graph::~Graph() noexcept { fLinks.DestroyAllNoCheck(); }

KBoolLink* Graph::GetFirstLink() const { return fLinks.empty() ? nullptr : fLinks.headitem(); }

void Graph::SetGroup(GroupType group) {
  for (const DL_Node<KBoolLink*>* e = fLinks.Head(); e != fLinks.Root(); e = e->next) e->item->SetGroup(group);
}

void Graph::SetNumber(int32 number) {
  for (const DL_Node<KBoolLink*>* e = fLinks.Head(); e != fLinks.Root(); e = e->next) e->item->SetGraphNum(number);
}

void Graph::ResetBinMark() {
  for (const DL_Node<KBoolLink*>* e = fLinks.Head(); e != fLinks.Root(); e = e->next) e->item->UnMark();
}

void Graph::Reset_Mark_and_Bin() { ResetBinMark(); }

void Graph::TakeOver(Graph* other) {
  TDLI<KBoolLink> iter(&fLinks);
  iter.takeover(&other->fLinks);
}

void Graph::ReverseAllLinks() {
  for (const DL_Node<KBoolLink*>* e = fLinks.Head(); e != fLinks.Root(); e = e->next) {
    KBoolLink* link = e->item;
    Node* begin = link->GetBeginNode();
    link->SetBeginNode(link->GetEndNode());
    link->SetEndNode(begin);
  }
}

bool Graph::MaySimplify(B_INT marge) const {
  // Every link at the nodes of an outline being simplified is one of the outline's, so a
  // link arriving at a begin point from near it is a link of zero length, found when its
  // own turn comes: only the links leading back are looked for at the end points.
  for (const DL_Node<KBoolLink*>* e = fLinks.Head(); e != fLinks.Root(); e = e->next) {
    const KBoolLink* link = e->item;
    if (link->IsZero(marge)) return true;
    const Node* begin = link->GetBeginNode();
    const Node* end = link->GetEndNode();
    // The link itself never answers below (it would be of zero length, answered above),
    // so at a corner of two links only the other one is looked at.
    auto leavesBackNear = [begin, end, marge](const KBoolLink* next) {
      return next->GetBeginNode() == end && next->GetEndNode()->Equal(*begin, marge);
    };
    if (end->GetNumberOfLinks() == 2) {
      if (leavesBackNear(end->GetOtherLink(link))) return true;
    } else {
      for (int32 i = 0; i < end->GetNumberOfLinks(); ++i)
        if (leavesBackNear(end->GetLink(i))) return true;
    }
  }
  return false;
}

bool Graph::Simplify(B_INT marge) {
  Reset_Mark_and_Bin();
  if (fLinks.empty()) return false;
  if (!MaySimplify(marge)) return false;
  const GroupType group = fLinks.headitem()->Group();
  bool changed = false;
  TDLI<KBoolLink> iter(&fLinks);
  iter.tohead();
  int32 todo = iter.count();
  while (todo > 0) {
    if (iter.hitroot()) iter.tohead();
    KBoolLink* link = iter.item();
    if (link->IsMarked()) {
      iter.remove();
      delete link;
      todo = iter.count();
      changed = true;
      continue;
    }
    if (link->IsZero(marge)) {
      link->MergeNodes(link->GetBeginNode());
      iter.remove();
      delete link;
      todo = iter.count();
      changed = true;
      continue;
    }
    link->Mark();
    Node* begin = link->GetBeginNode();
    Node* end = link->GetEndNode();
    bool moved = false;
    for (;;) {
      bool applied = false;
      KBoolLink* previous = begin->GetPrevLink();
      if (previous && previous->GetBeginNode()->Simplify(begin, end, marge)) {
        previous->Mark();
        begin = previous->GetBeginNode();
        applied = moved = true;
      }
      KBoolLink* next = end->GetNextLink();
      if (next && next->GetEndNode()->Simplify(begin, end, marge)) {
        next->Mark();
        end = next->GetEndNode();
        applied = moved = true;
        continue;
      }
      if (!applied) break;
    }
    if (!moved) {
      link->UnMark();
      iter.next();
      --todo;
      continue;
    }
    const int32 number = link->GetGraphNum();
    iter.remove();
    delete link;
    KBoolLink* joined = new (fEngine->GetPool()) KBoolLink(number, begin, end, fEngine);
    joined->SetGroup(group);
    try {
      iter.insend(joined);
    } catch (...) {
      delete joined;
      throw;
    }
    todo = iter.count();
    changed = true;
  }
  return changed;
}

Node* Graph::GetMostTopLeft(TDLI<KBoolLink>* iterator) {
  while (!iterator->hitroot()) {
    KBoolLink* link = iterator->item();
    if (!link->BeenHere()) {
      Node* begin = link->GetBeginNode();
      Node* end = link->GetEndNode();
      return end->GetY() > begin->GetY() ? end : begin;
    }
    iterator->next();
  }
  return nullptr;
}

const KBoolLink* Graph::SmallGraphTopLeft() const {
  if (fLinks.empty() || static_cast<std::size_t>(fLinks.count()) > kSmallGraph) return nullptr;
  // One pass takes every begin point and finds the smallest key, the first of equals.
  B_INT xs[kSmallGraph] = {}, ys[kSmallGraph] = {};
  int32 count = 0;
  const KBoolLink* best = nullptr;
  SortKey bestKey;
  for (const DL_Node<KBoolLink*>* e = fLinks.Head(); e != fLinks.Root(); e = e->next, ++count) {
    const KBoolLink* link = e->item;
    xs[count] = link->GetBeginNode()->GetX();
    ys[count] = link->GetBeginNode()->GetY();
    const SortKey key = linkYXtopkey(link);
    if (!best || key < bestKey) {
      best = link;
      bestKey = key;
    }
  }
  for (int32 i = 0; i < count; ++i)
    for (int32 j = i + 1; j < count; ++j)
      if (xs[i] == xs[j] && ys[i] == ys[j]) return nullptr;
  return best;
}

namespace {

struct Point {
  B_INT x;
  B_INT y;
};

// Whether two of `points` are alike, through a table of their places (open addressing,
// linear probing).
bool TwoAlike(const Point* points, std::size_t count) {
  int shift = 64;
  std::size_t slots = 1;
  while (slots < 2 * count) {
    slots *= 2;
    --shift;
  }
  SortScratch<uint32> table(slots / 2);
  uint32* slot = table.Get();  // a place plus one, 0 when free
  for (std::size_t i = 0; i < slots; ++i) slot[i] = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Point& point = points[i];
    const uint64 hash =
        static_cast<uint64>(point.x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64>(point.y) * 0xC2B2AE3D27D4EB4Full;
    for (std::size_t k = static_cast<std::size_t>(hash >> shift);; k = (k + 1) & (slots - 1)) {
      if (!slot[k]) {
        slot[k] = static_cast<uint32>(i + 1);
        break;
      }
      const Point& other = points[slot[k] - 1];
      if (other.x == point.x && other.y == point.y) return true;
    }
  }
  return false;
}

[[noreturn]] void RaiseNoFlatLink(const Node* top) {
  char message[Bool_Engine_Error::kTextSize];
  std::snprintf(message, sizeof(message), "no NON flat link MakeClockWise at %15.3lf , %15.3lf",
                top ? static_cast<double>(top->GetX()) : 0.0, top ? static_cast<double>(top->GetY()) : 0.0);
  throw Bool_Engine_Error(message, "Error", 9, 0);
}

// Whether a contour whose top-left node is `top`, and `flattest` its flattest link there,
// runs anticlockwise.
bool Anticlockwise(const KBoolLink* flattest, const Node* top) {
  return (flattest->GetBeginNode() == top && flattest->GetEndNode()->GetX() < top->GetX()) ||
         (flattest->GetEndNode() == top && flattest->GetBeginNode()->GetX() > top->GetX());
}

}  // namespace

bool Graph::MakeClockWise() {
  if (fEngine->GetOrientationEntryMode()) return false;
  if (fLinks.empty()) return false;
  if (static_cast<std::size_t>(fLinks.count()) > kSmallGraph) return MakeLargeGraphClockWise();
  // No reset of the marks here: the preparation calls this right after Simplify, whose
  // last call clears every mark and visit or leaves each link it passed over unmarked.
  Node* top;
  if (const KBoolLink* topLeft = SmallGraphTopLeft()) {
    top = topLeft->GetEndNode()->GetY() > topLeft->GetBeginNode()->GetY() ? topLeft->GetEndNode()
                                                                          : topLeft->GetBeginNode();
  } else {
    TDLI<KBoolLink> iter(&fLinks);
    iter.mergesort_by_key(linkYXtopkey);
    iter.tohead();
    top = GetMostTopLeft(&iter);
  }
  KBoolLink* flattest = top ? top->GetNotFlat() : nullptr;
  if (!flattest) RaiseNoFlatLink(top);
  if (Anticlockwise(flattest, top)) {
    ReverseAllLinks();
    return true;
  }
  return false;
}

bool Graph::MakeLargeGraphClockWise() {
  // The link that the sort would put first among the unvisited ones (the first of equals),
  // found by a walk that keeps every begin point, and then every end point.
  const std::size_t count = static_cast<std::size_t>(fLinks.count());
  SortScratch<Point> points(count);
  Point* begins = points.Get();
  const KBoolLink* topLeft = nullptr;
  SortKey bestKey;
  std::size_t k = 0;
  for (const DL_Node<KBoolLink*>* e = fLinks.Head(); e != fLinks.Root(); e = e->next, ++k) {
    const KBoolLink* link = e->item;
    begins[k] = {link->GetBeginNode()->GetX(), link->GetBeginNode()->GetY()};
    begins[count + k] = {link->GetEndNode()->GetX(), link->GetEndNode()->GetY()};
    if (link->BeenHere()) continue;
    const SortKey key = linkYXtopkey(link);
    if (!topLeft || key < bestKey) {
      topLeft = link;
      bestKey = key;
    }
  }
  Node* top = nullptr;
  if (topLeft)
    top = topLeft->GetEndNode()->GetY() > topLeft->GetBeginNode()->GetY() ? topLeft->GetEndNode()
                                                                         : topLeft->GetBeginNode();
  KBoolLink* flattest = top ? top->GetNotFlat() : nullptr;
  // A failure leaves the list unsorted: the failed operation drops the graph.
  if (!flattest) RaiseNoFlatLink(top);
  const bool turned = Anticlockwise(flattest, top);
  if (turned) ReverseAllLinks();
  // The sort is left out unless two links begin at one point (after turning), for the
  // reason SmallGraphTopLeft gives; the sort's order does not depend on the links'
  // direction.
  if (TwoAlike(turned ? begins + count : begins, count)) {
    TDLI<KBoolLink> iter(&fLinks);
    iter.mergesort_by_key(linkYXtopkey);
  }
  return turned;
}

int32 Graph::Merge_NodeToNode(B_INT marge) {
  int32 merged = 0;
  {
    TDLI<KBoolLink> iter(&fLinks);
    // The marks are cleared as the sort reads each link for its key (once a link, twice
    // when the coordinates lie far apart), which spares a walk over links that lie all
    // over memory; a single link is not read by the sort.
    if (fLinks.count() == 1) fLinks.Head()->item->UnMark();
    iter.mergesort_by_key([](KBoolLink* link) {
      link->UnMark();
      return linkXYkey(link);
    });
    for (const DL_Node<KBoolLink*>* e = fLinks.Head(); e != fLinks.Root(); e = e->next) {
      KBoolLink* link = e->item;
      if (link->IsMarked()) continue;
      link->Mark();
      Node* node = link->GetBeginNode();
      for (const DL_Node<KBoolLink*>* f = e->next; f != fLinks.Root(); f = f->next) {
        KBoolLink* other = f->item;
        if (other->IsMarked()) continue;
        Node* candidate = other->GetBeginNode();
        if (babs(candidate->GetX() - node->GetX()) > marge) break;
        if (candidate != node && babs(candidate->GetY() - node->GetY()) <= marge) {
          other->Mark();
          node->Merge(candidate);
          ++merged;
        }
      }
    }
  }
  RemoveNullLinks();
  return merged;
}

bool Graph::RemoveNullLinks() {
  bool removed = false;
  DeleteLinksWhere([&removed](const KBoolLink* link) {
    const bool null = link->GetBeginNode() == link->GetEndNode();
    removed = removed || null;
    return null;
  });
  return removed;
}

void Graph::Rotate(bool plus90) {
  // The links are turned in the order they come, unsorted: what reads the list's order
  // after a turn (a sweep, the final merge) sorts it by begin point first, and a stable
  // sort by begin point gives the same order whichever such sort came before it (links
  // that share a begin point keep their order through each), so a sort here is undone.
  // Every node is turned exactly once; in a graph of closed contours every node begins a
  // link, so this turns each node that begins a link, and no node twice.
  const uint32 stamp = fEngine->NextStamp();
  for (const DL_Node<KBoolLink*>* e = fLinks.Head(); e != fLinks.Root(); e = e->next) {
    Node* ends[2] = {e->item->GetBeginNode(), e->item->GetEndNode()};
    for (Node* node : ends) {
      if (node->GetStamp() == stamp) continue;
      node->SetStamp(stamp);
      const B_INT x = node->GetX();
      const B_INT y = node->GetY();
      if (plus90) {
        node->SetX(-y);
        node->SetY(x);
      } else {
        node->SetX(y);
        node->SetY(-x);
      }
    }
  }
}

}  // namespace kbool
