#include "building/kernels/KBoolClearance.h"

#include <algorithm>
#include <cmath>

#include "building/kernels/KBoolCellGrid.h"
#include "building/kernels/KBoolClearanceRecord.h"
#include "building/kernels/KBoolLink.h"
#include "building/kernels/KBoolNode.h"
#include "building/kernels/KBoolPredicates.h"
#include "building/kernels/KBoolSort.h"
#include "host/TMCArray.h"

namespace kbool {

namespace {


// Whether the node lies within `reach` of the link straight above or below it, or
// straight beside it: a node that the node sweeps could make a crossing of the link (the
// beam holds a link only within its own x range, in the turned frame its y range), and
// the ends of two links whose beam heights could come within their rounding of each
// other (the smallest height difference of two links that do not cross lies at an end of
// their common x range, an end of one of them).
// `area` gives |cross| of the link and the node, twice the area of their triangle, when
// it is needed. Inlined: called for most pairs compared, and its sloped part needs few of
// its values.
template <class Area>
[[gnu::always_inline]] inline bool Near(const Node* p, const GridSegment& s, B_INT reach, Area area) {
  const B_INT dx = s.b->GetX() - s.a->GetX();
  const B_INT dy = s.b->GetY() - s.a->GetY();
  // Along an axis the distance is a difference of coordinates (the products below divided
  // by the link's length); the links of a wall face all lie so.
  if (dy == 0) return p->GetX() >= s.xLow && p->GetX() <= s.xHigh && babs(p->GetY() - s.a->GetY()) <= reach;
  if (dx == 0) return p->GetY() >= s.yLow && p->GetY() <= s.yHigh && babs(p->GetX() - s.a->GetX()) <= reach;
  const bool below = p->GetX() >= s.xLow && p->GetX() <= s.xHigh && dx != 0;
  const bool beside = p->GetY() >= s.yLow && p->GetY() <= s.yHigh && dy != 0;
  if (!below && !beside) return false;
  const int128 cross = area();
  // The distance along y is |cross| / |dx|, along x |cross| / |dy|.
  return (below && cross <= static_cast<int128>(reach) * babs(dx)) ||
         (beside && cross <= static_cast<int128>(reach) * babs(dy));
}

[[gnu::always_inline]] inline bool Near(const Node* p, const GridSegment& s, B_INT reach) {
  return Near(p, s, reach, [p, &s]() {
    const int128 cross = CrossSteps(s.b->GetX() - s.a->GetX(), s.b->GetY() - s.a->GetY(), p->GetX() - s.a->GetX(),
                                    p->GetY() - s.a->GetY());
    return cross < 0 ? -cross : cross;
  });
}

Meeting NearOf(const Node* p, const GridSegment& s, NodeNearLink& near) {
  near = NodeNearLink{p, s.a, s.b};
  return Meeting::kNear;
}

int Side(const GridSegment& s, const Node* p) {
  const int128 cross = CrossSteps(s.b->GetX() - s.a->GetX(), s.b->GetY() - s.a->GetY(), p->GetX() - s.a->GetX(),
                                  p->GetY() - s.a->GetY());
  return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
}

// For two links sharing no node, every end of each beyond reach of the other.
Meeting CrossingOf(const GridSegment& s, const GridSegment& t) {
  return Side(s, t.a) * Side(s, t.b) < 0 && Side(t, s.a) * Side(t, s.b) < 0 ? Meeting::kCrossings : Meeting::kApart;
}

// Whether t lies on one side of s's line, farther than `reach` from it: then no point of
// either link comes within reach of the other, and they do not cross. (|cross| over the
// link's length is the distance from the line, and |dx| + |dy| is no less than that
// length.)
bool FarOnOneSide(const GridSegment& s, const GridSegment& t, B_INT reach) {
  const B_INT dx = s.b->GetX() - s.a->GetX();
  const B_INT dy = s.b->GetY() - s.a->GetY();
  const int128 bound = static_cast<int128>(reach) * (babs(dx) + babs(dy));
  const int128 ta = CrossSteps(dx, dy, t.a->GetX() - s.a->GetX(), t.a->GetY() - s.a->GetY());
  if (ta <= bound && ta >= -bound) return false;
  const int128 tb = CrossSteps(dx, dy, t.b->GetX() - s.a->GetX(), t.b->GetY() - s.a->GetY());
  return ta > 0 ? tb > bound : tb < -bound;
}

// What the sweeps could find between these two links; with kNear, `near` holds the node
// and the link it is near. Inlined in the sweep along x, which compares most pairs it
// reaches; out of line (OutOfLinePairMeeting) behind the box test that settles most of
// the others.
[[gnu::always_inline]] inline Meeting PairMeeting(const GridSegment& s, const GridSegment& t, B_INT reach,
                                                  NodeNearLink& near) {
  if ((s.a == t.a && s.b == t.b) || (s.a == t.b && s.b == t.a)) return Meeting::kApart;  // the same two nodes
  const bool sharing = s.a == t.a || s.a == t.b || s.b == t.a || s.b == t.b;
  // Most sloped links compared that share no node lie well apart, which settles them at
  // once (along an axis the distances below cost little).
  auto sloped = [](const GridSegment& l) { return l.xLow != l.xHigh && l.yLow != l.yHigh; };
  if (!sharing && ((sloped(s) && FarOnOneSide(s, t, reach)) || (sloped(t) && FarOnOneSide(t, s, reach))))
    return Meeting::kApart;
  if (sharing) {
    // Links that share a node and keep their other ends apart meet only there. Each other
    // end makes the same triangle with the other link: one area serves both.
    const Node* const shared = s.a == t.a || s.a == t.b ? s.a : s.b;
    const Node* const p = shared == s.a ? s.b : s.a;
    const Node* const q = shared == t.a ? t.b : t.a;
    int128 known = -1;
    auto area = [&]() {
      if (known < 0) {
        known = CrossSteps(p->GetX() - shared->GetX(), p->GetY() - shared->GetY(), q->GetX() - shared->GetX(),
                           q->GetY() - shared->GetY());
        known = known < 0 ? -known : known;
      }
      return known;
    };
    if (Near(p, t, reach, area)) return NearOf(p, t, near);
    if (Near(q, s, reach, area)) return NearOf(q, s, near);
    return Meeting::kApart;
  }
  for (const Node* p : {s.a, s.b})
    if (Near(p, t, reach)) return NearOf(p, t, near);
  for (const Node* p : {t.a, t.b})
    if (Near(p, s, reach)) return NearOf(p, s, near);
  // Links with every end apart from the other link meet only where they cross.
  return CrossingOf(s, t);
}

// PairMeeting for two links that both lie along an axis (the links of a wall face), with
// Near's distances written for such links: the same answer at a fraction of the cost.
Meeting AxisPairMeeting(const GridSegment& s, const GridSegment& t, B_INT reach, NodeNearLink& near) {
  if ((s.a == t.a && s.b == t.b) || (s.a == t.b && s.b == t.a)) return Meeting::kApart;
  auto nearTo = [reach](const Node* p, const GridSegment& l) {
    if (l.yLow == l.yHigh) return p->GetX() >= l.xLow && p->GetX() <= l.xHigh && babs(p->GetY() - l.yLow) <= reach;
    return p->GetY() >= l.yLow && p->GetY() <= l.yHigh && babs(p->GetX() - l.xLow) <= reach;
  };
  for (const Node* p : {s.a, s.b})
    if (p != t.a && p != t.b && nearTo(p, t)) return NearOf(p, t, near);
  for (const Node* p : {t.a, t.b})
    if (p != s.a && p != s.b && nearTo(p, s)) return NearOf(p, s, near);
  if (s.a == t.a || s.a == t.b || s.b == t.a || s.b == t.b) return Meeting::kApart;
  return CrossingOf(s, t);
}

[[gnu::noinline]] Meeting OutOfLinePairMeeting(const GridSegment& s, const GridSegment& t, B_INT reach,
                                               NodeNearLink& near) {
  return PairMeeting(s, t, reach, near);
}

// PairMeeting for two links whose boxes come within reach of each other; the others are
// apart.
Meeting NearbyPairMeeting(const GridSegment& s, const GridSegment& t, B_INT reach, NodeNearLink& near) {
  if (s.xHigh + reach < t.xLow || t.xHigh + reach < s.xLow || s.yHigh + reach < t.yLow || t.yHigh + reach < s.yLow)
    return Meeting::kApart;
  return OutOfLinePairMeeting(s, t, reach, near);
}

// A few links compared pairwise. Out of line, as SweepStrip.
[[gnu::noinline]] Meeting MeetPairwise(const GridSegment* segments, uint32 n, B_INT reach, NodeNearLink& near) {
  bool crossings = false;
  for (uint32 i = 0; i < n; ++i)
    for (uint32 j = i + 1; j < n; ++j) {
      const Meeting meeting = NearbyPairMeeting(segments[i], segments[j], reach, near);
      if (meeting == Meeting::kNear) return meeting;
      crossings |= meeting == Meeting::kCrossings;
    }
  return crossings ? Meeting::kCrossings : Meeting::kApart;
}

// The comparisons of the walk in the order of left ends so far, carried from strip to
// strip.
struct StripWalk {
  std::size_t budget;  // comparisons left
  bool decided;        // false once the budget ran out
  bool walkOn;         // going on past a node near a link
  bool crossings;
  bool nearMet;
  NodeNearLink& nearPair;  // the walk's first node near a link
};

// Sweeps `count` links in the order of their left ends, pairs whose higher lower end lies
// below `low` left to another strip, the pairs that meet noted in `record` (when given):
// whether a node near a link ended the walk. Out of line: within the check its loop's
// values would not all be kept in registers.
// One copy for links along the axes alone, one for the others, each with its comparison
// inlined.
template <bool kAxisAligned>
[[gnu::noinline]] bool SweepStrip(const GridSegment* at, uint32 count, B_INT low, B_INT reach, ClearanceRecord* record,
                                  StripWalk& walk) {
  std::size_t left = walk.budget;
  bool crossed = walk.crossings;
  bool near = false;
  bool decided = walk.decided;
  NodeNearLink meet;
  const bool walkOn = walk.walkOn;
  for (uint32 a = 0; a < count && (!near || walkOn) && decided; ++a) {
    const GridSegment& s = at[a];
    const B_INT right = s.xHigh + reach, below = s.yLow - reach, above = s.yHigh + reach;
    // Each link reached costs one of the budget: the budget's end is found before the
    // loop, which leaves the sweep undecided there unless the next link lies out of reach.
    const uint32 end = a + 1 + static_cast<uint32>(std::min<std::size_t>(left, count - a - 1));
    uint32 b = a + 1;
    for (; b < end; ++b) {
      const GridSegment& t = at[b];
      if (t.xLow > right) break;
      if (t.yLow > above || t.yHigh < below || bmax(s.yLow, t.yLow) < low) continue;
      Meeting meeting;
      if constexpr (kAxisAligned)
        meeting = AxisPairMeeting(s, t, reach, meet);
      else
        meeting = PairMeeting(s, t, reach, meet);
      if (meeting == Meeting::kApart) [[likely]] continue;
      if (record && !record->MetTooMany()) record->Met(s, t);
      if (meeting == Meeting::kNear) {
        if (!near && !walk.nearMet) walk.nearPair = meet;
        near = true;
        if (!walkOn) break;
      }
      crossed |= meeting == Meeting::kCrossings;
    }
    if (b == end && end < count && at[end].xLow <= right) decided = false;
    left -= b - (a + 1);
  }
  walk.budget = left;
  walk.crossings = crossed;
  walk.decided = decided;
  walk.nearMet |= near;
  return near && !walkOn;
}

// Links bucketed by the cells of a grid over the box: about two cells a link; finer when
// the links are small against that (holes along a thin diagonal strip lie in few of those
// cells), cells then sharing buckets. Two links that share a cell share its bucket
// (others may too: they are compared all the same).
class LinkBuckets {
 public:
  struct Entry {
    uint32 cell;  // its bucket
    uint32 link;
  };
  // Over `count` links, the k-th segmentAt(k), each listed in every bucket of a cell that
  // a point within `cover` of it may lie in, link by link; false when they cover too
  // much.
  template <class SegmentAt>
  bool Fill(B_INT xMin, B_INT yMin, B_INT xMax, B_INT yMax, uint32 count, double cover, SegmentAt segmentAt) {
    TMCArray<B_INT> extents;
    extents.SetElemCount(count);
    for (uint32 k = 0; k < count; ++k) {
      const GridSegment& s = segmentAt(k);
      extents[k] = bmax(s.xHigh - s.xLow, s.yHigh - s.yLow);
    }
    std::nth_element(extents.begin(), extents.begin() + count / 2, extents.end());
    const double finer = std::fmax(2.0 * static_cast<double>(extents[count / 2]), cover);
    fGrid = CellGrid(xMin, yMin, xMax, yMax, 2 * count + 16, finer);
    fBuckets = fGrid.Cells() <= 4 * static_cast<uint64>(count) + 64 ? static_cast<uint32>(fGrid.Cells())
                                                                     : 2 * count + 16;
    const uint32 entryBudget = 24 * count + 4096;
    fEntries.Reserve(4 * count + 64);
    for (uint32 k = 0; k < count; ++k) {
      fGrid.Cover(segmentAt(k), cover, [&](uint64 cell) { fEntries.AddElem(Entry{BucketOf(cell), k}); });
      if (fEntries.GetElemCount() > entryBudget) return false;
    }
    // Sorted by bucket by counting, each bucket's links in the order listed; a bucket's
    // end is the next one's start.
    fStart.SetElemCount(fBuckets + 1);
    for (const Entry& entry : fEntries) ++fStart[entry.cell + 1];
    for (uint32 i = 0; i < fBuckets; ++i) fStart[i + 1] += fStart[i];
    const uint32 entryCount = fEntries.GetElemCount();
    fLinks.SetElemCount(entryCount);
    fPlace.SetElemCount(entryCount);
    TMCArray<uint32> next(fStart);
    for (uint32 k = 0; k < entryCount; ++k) {
      fPlace[k] = next[fEntries[k].cell]++;
      fLinks[fPlace[k]] = fEntries[k].link;
    }
    return true;
  }
  const CellGrid& Grid() const { return fGrid; }
  uint32 BucketOf(uint64 cell) const {
    if (fGrid.Cells() == fBuckets) return static_cast<uint32>(cell);
    return static_cast<uint32>((cell * 0x9E3779B97F4A7C15ull >> 32) % fBuckets);
  }
  const TMCArray<Entry>& Entries() const { return fEntries; }
  // The place of the k-th entry in its bucket's run of links.
  uint32 PlaceOf(uint32 k) const { return fPlace[k]; }
  uint32 Start(uint32 bucket) const { return fStart[bucket]; }
  uint32 LinkAt(uint32 place) const { return fLinks[place]; }

 private:
  CellGrid fGrid{0, 0, 0, 0, 1};
  uint32 fBuckets = 0;
  TMCArray<Entry> fEntries;
  TMCArray<uint32> fStart, fLinks, fPlace;
};

// The pairs that `record`'s walk left unproved: each link it does not know apart (changed
// since, or one that met another there) compared with every link within reach of it,
// meet(s, t) called once a pair. Those links are bucketed in a grid over their own
// neighbourhood, and every link passing through it looks in the cells it shares with them
// (a link and a point within reach of it share a cell, as in the full walk's grid).
// Answers false, meeting nothing, when those links are too many of all, and false too when
// the comparisons grow too long (the full walk then does them all again).
template <class Meet>
bool MeetUnproved(const GridSegment* segments, uint32 n, const ClearanceRecord& record, double cover, Meet meet) {
  constexpr uint32 kKnown = ~0u;
  TMCArray<uint32> unproved;  // their indices
  TMCArray<uint32> rank;      // each link's place among them, or kKnown
  rank.SetElemCount(n);
  for (uint32 i = 0; i < n; ++i) {
    if (record.KnownApart(segments[i])) {
      rank[i] = kKnown;
      continue;
    }
    rank[i] = unproved.AddElem(i);
    if (unproved.GetElemCount() > n / 4) return false;
  }
  const uint32 m = unproved.GetElemCount();
  if (m == 0) return true;
  B_INT xMin = segments[unproved[0]].xLow, xMax = segments[unproved[0]].xHigh;
  B_INT yMin = segments[unproved[0]].yLow, yMax = segments[unproved[0]].yHigh;
  for (uint32 k = 0; k < m; ++k) {
    const GridSegment& s = segments[unproved[k]];
    xMin = bmin(xMin, s.xLow), xMax = bmax(xMax, s.xHigh), yMin = bmin(yMin, s.yLow), yMax = bmax(yMax, s.yHigh);
  }
  const B_INT margin = static_cast<B_INT>(cover) + 1;
  xMin -= margin, yMin -= margin, xMax += margin, yMax += margin;
  LinkBuckets buckets;  // of the places among the unproved links
  if (!buckets.Fill(xMin, yMin, xMax, yMax, m, cover,
                    [&](uint32 k) -> const GridSegment& { return segments[unproved[k]]; }))
    return false;
  // A pair of two unproved links is compared from the one placed first among them; a
  // stamp per unproved link keeps out those met already in another cell.
  TMCArray<uint32> metBy;
  metBy.SetElemCount(m);
  std::size_t visitBudget = 256 * static_cast<std::size_t>(n) + 32768;
  bool over = false;
  for (uint32 i = 0; i < n && !over; ++i) {
    const GridSegment& s = segments[i];
    if (s.xHigh < xMin || s.xLow > xMax || s.yHigh < yMin || s.yLow > yMax) continue;
    const uint32 own = rank[i];
    buckets.Grid().Cover(s, cover, [&](uint64 cell) {
      const uint32 b = buckets.BucketOf(cell);
      for (uint32 at = buckets.Start(b); at < buckets.Start(b + 1) && !over; ++at) {
        const uint32 k = buckets.LinkAt(at);
        if ((own != kKnown && k <= own) || metBy[k] == i + 1) continue;
        metBy[k] = i + 1;
        if (visitBudget-- == 0) {
          over = true;
          break;
        }
        meet(s, segments[unproved[k]]);
      }
    });
  }
  return !over;
}

}  // namespace

Meeting HowLinksMeet(const DL_List<KBoolLink*>* links, B_INT marge, NodeNearLink* near, ClearanceRecord* record,
                     bool passFollows) {
  NodeNearLink unused;
  NodeNearLink& nearPair = near ? *near : unused;
  nearPair = NodeNearLink{};
  const uint32 n = static_cast<uint32>(links->count());
  // Among fewer links, keeping the graph costs about what the next check would save, and
  // among fewer than many more so does going on past the first node near a link (a walk
  // that ends there keeps nothing).
  constexpr uint32 kRecordedLinks = 256;
  constexpr uint32 kWalkedOnLinks = 2048;
  if (record && n < kRecordedLinks) {
    record->Clear();
    record = nullptr;
  }
  const bool walkOn = record && n >= kWalkedOnLinks;
  // Answers kNear for a walk that did not end, keeping no record.
  auto unknown = [record]() {
    if (record) record->Clear();
    return Meeting::kNear;
  };
  if (n < 2) return Meeting::kApart;
  // A few links are compared pairwise, without the grid.
  constexpr uint32 kFewLinks = 32;
  // Fewer strips than these are not worth listing the links by strip, and neither are
  // links that pass fewer others than this on average in the sweep along x.
  constexpr uint32 kFewStrips = 4;
  constexpr double kStripSpread = 10;
  GridSegment few[kFewLinks];
  TMCArray<GridSegment> many;
  // Room for n more behind them, for the order that the links along the axes are compared
  // in (filled only when they are).
  if (n > kFewLinks) {
    many.Reserve(2 * static_cast<std::size_t>(n));
    many.SetElemCount(n);
  }
  GridSegment* const segments = n > kFewLinks ? many.Pointer() : few;
  B_INT largest = 0;
  B_INT xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  uint32 count = 0;
  double widths = 0, heights = 0;  // the links' extents along x and y, summed
  double steepest = 0;              // 1 + the larger over the smaller extent, of the sloped links
  for (const DL_Node<KBoolLink*>* e = links->Head(); e != links->Root(); e = e->next) {
    const Node* a = e->item->GetBeginNode();
    const Node* b = e->item->GetEndNode();
    if (a->GetX() == b->GetX() && a->GetY() == b->GetY()) return unknown();
    const GridSegment s{a, b, bmin(a->GetX(), b->GetX()), bmax(a->GetX(), b->GetX()), bmin(a->GetY(), b->GetY()),
                    bmax(a->GetY(), b->GetY())};
    if (count == 0) {
      xMin = s.xLow, xMax = s.xHigh, yMin = s.yLow, yMax = s.yHigh;
    } else {
      xMin = bmin(xMin, s.xLow), xMax = bmax(xMax, s.xHigh), yMin = bmin(yMin, s.yLow), yMax = bmax(yMax, s.yHigh);
    }
    segments[count++] = s;
    const B_INT w = s.xHigh - s.xLow, h = s.yHigh - s.yLow;
    widths += static_cast<double>(w);
    heights += static_cast<double>(h);
    if (w != 0 && h != 0) {
      const double steep = 1 + static_cast<double>(bmax(w, h)) / static_cast<double>(bmin(w, h));
      steepest = steep > steepest ? steep : steepest;
    }
  }
  largest = bmax(bmax(babs(xMin), babs(xMax)), bmax(babs(yMin), babs(yMax)));
  if (largest > kMaxCoordinate) return unknown();
  // The beam heights are whole steps computed from a floating-point line equation; their
  // error grows with the coordinates and the steepness (the bound of the corner index's
  // node check, taken for the steepest link in either frame: it grows with the steepness,
  // rounding and all, so the steepest link's is the largest). A link along an axis has an
  // exact height below 2^42, above it the drift of steepness 1.
  const bool axisAligned = steepest == 0;
  if (largest >= (static_cast<B_INT>(1) << 42)) steepest = steepest > 1 ? steepest : 1;
  const double drift = steepest > 0 ? 0x1p-44 * (3.0 * static_cast<double>(largest) * steepest) : 0;
  if (!(drift < 1e15)) return unknown();
  const B_INT reach = marge + 4 + 2 * static_cast<B_INT>(std::ceil(drift));
  // Links whose boxes come within reach of each other are compared. A crossing is noted
  // and the comparisons go on (a node near a link may come after it).
  bool crossings = false;
  auto result = [&crossings]() { return crossings ? Meeting::kCrossings : Meeting::kApart; };
  if (n <= kFewLinks) return MeetPairwise(segments, n, reach, nearPair);
  // A node passing Near lies within reach of a point of the link along one axis; the cell
  // bounds of the grids below are computed in double precision, whose rounding grows with
  // the coordinates.
  const double cover = static_cast<double>(reach) + 2 + std::ldexp(static_cast<double>(largest), -40);
  // With a record the walk notes the two links of every pair that meets (among many links
  // going on past a node near a link), and a walk that compared all pairs is kept for the
  // next pass unless it answers kApart (no pass follows one that does). The node near a
  // link given back is the walk's first, as without the record.
  bool nearMet = false;
  if (record) record->Begin(n);
  auto note = [&](const GridSegment& s, const GridSegment& t, Meeting meeting, const NodeNearLink& at) {
    if (meeting == Meeting::kNear && !nearMet) nearPair = at;
    nearMet |= meeting == Meeting::kNear;
    crossings |= meeting == Meeting::kCrossings;
    record->Met(s, t);
  };
  auto finish = [&]() {
    const Meeting meeting = nearMet ? Meeting::kNear : result();
    if (record) {
      if (meeting == Meeting::kApart && !passFollows)
        record->Clear();
      else
        record->Keep(segments, n, reach);
    }
    return meeting;
  };
  // What the record's walk proved apart is apart now, as long as both links are as they
  // were then and the reach is no larger: the pairs of two links known apart are all of
  // them apart, and only the others need comparing (most of the graph among many holes,
  // whose sweeps split or move few links). That is the full walk's answer, nodes near links
  // and crossings alike; only which node near a link is given back may differ, and the
  // caller's node check answers the same whichever node it tries first.
  if (record && record->Holds() && reach <= record->Reach()) {
    NodeNearLink at;
    const bool done = MeetUnproved(segments, n, *record, cover, [&](const GridSegment& s, const GridSegment& t) {
      const Meeting meeting = NearbyPairMeeting(s, t, reach, at);
      if (meeting != Meeting::kApart) note(s, t, meeting, at);
    });
    if (done) return finish();
    nearPair = NodeNearLink{};
    nearMet = crossings = false;
    record->Begin(n);
  }
  // The links are taken in the order of their left ends, each compared with those whose
  // left end lies within its reach to the right: the links a vertical line meets are few
  // in a wall face with its openings, and in a few holes apart. Too many comparisons leave
  // it to the grid, and so do links that would need too many if their left ends were
  // spread evenly (many holes, each in the reach of many links along x, most of those far
  // above or below).
  const std::size_t sweepBudget = 16 * static_cast<std::size_t>(n) + 4096;
  const double spread = (widths + static_cast<double>(reach) * n) * n / (static_cast<double>(xMax - xMin) + 1);
  if (static_cast<uint64>(xMax - xMin) < (static_cast<uint64>(1) << 32) && spread < sweepBudget) {
    // The links come sorted by their begin points, so the order is nearly found already.
    struct Left {
      uint64 key;  // left end above xMin, then the link's index
    };
    TMCArray<Left> lefts;
    lefts.SetElemCount(2 * static_cast<std::size_t>(n));
    for (uint32 i = 0; i < n; ++i) lefts[i].key = static_cast<uint64>(segments[i].xLow - xMin) << 32 | i;
    const Left* order = StableSortByKey(lefts.begin(), lefts.begin() + n, n);
    auto linkAt = [order](uint32 i) { return static_cast<uint32>(order[i].key & 0xffffffffu); };
    // Links far apart in y that the sweep along x passes are most of its steps among many
    // holes: the links are then swept in strips of y, each in every strip that its y range
    // (widened by the reach above) meets, and a pair is compared only in the strip holding
    // the higher of their lower ends, which lies in both ranges when the pair's gap in y
    // is within reach.
    const B_INT height = yMax - yMin + reach + 1;
    const double stripHeight = 4.0 * (heights / n + static_cast<double>(reach));
    const uint32 strips = spread < kStripSpread * n
                              ? 1
                              : static_cast<uint32>(std::fmin(64.0, static_cast<double>(height) / stripHeight));
    const B_INT stripStep = strips >= kFewStrips ? height / strips + 1 : height;
    auto stripOf = [yMin, stripStep](B_INT y) { return static_cast<uint32>((y - yMin) / stripStep); };
    StripWalk walk{sweepBudget, true, walkOn, crossings, nearMet, nearPair};
    // The links swept side by side in that order: a link meets many links that lie beside
    // it in x, and since none of those begins left of it, only the gap in y and how far
    // right they begin are left to compare. Each strip's links are listed link by link in
    // that order, sorted by strip by counting (with few strips, all links in one), each
    // link's strips found once (in the order of the list, read straight through).
    const GridSegment* swept = segments + n;
    const uint32 whole[2] = {0, n};
    const uint32* bounds = whole;
    TMCArray<uint32> start;
    TMCArray<GridSegment> listed;
    if (strips >= kFewStrips) {
      struct Strips {
        uint32 first, last;
      };
      TMCArray<Strips> stripsOf;
      stripsOf.SetElemCount(n);
      start.SetElemCount(strips + 1);
      for (uint32 i = 0; i < n; ++i) {
        stripsOf[i] = Strips{stripOf(segments[i].yLow), stripOf(segments[i].yHigh + reach)};
        for (uint32 k = stripsOf[i].first; k <= stripsOf[i].last; ++k) ++start[k + 1];
      }
      for (uint32 k = 0; k < strips; ++k) start[k + 1] += start[k];
      TMCArray<uint32> next(start);
      listed.SetElemCount(start[strips]);
      for (uint32 i = 0; i < n; ++i) {
        const uint32 link = linkAt(i);
        for (uint32 k = stripsOf[link].first; k <= stripsOf[link].last; ++k) listed[next[k]++] = segments[link];
      }
      swept = listed.begin();
      bounds = start.begin();
    } else {
      many.SetElemCount(2 * static_cast<std::size_t>(n));  // within the room reserved: no move
      for (uint32 i = 0; i < n; ++i) segments[n + i] = segments[linkAt(i)];
    }
    const auto sweep = axisAligned ? SweepStrip<true> : SweepStrip<false>;
    for (uint32 k = 0; k < (strips >= kFewStrips ? strips : 1) && walk.decided; ++k)
      if (sweep(swept + bounds[k], bounds[k + 1] - bounds[k], yMin + static_cast<B_INT>(k) * stripStep, reach, record,
                walk))
        return unknown();
    crossings = walk.crossings;
    nearMet = walk.nearMet;
    if (walk.decided) return finish();
    // A walk that met a node near a link answers so, as without the record.
    if (nearMet) return unknown();
  }
  const B_INT margin = static_cast<B_INT>(cover) + 1;
  LinkBuckets buckets;
  if (!buckets.Fill(xMin - margin, yMin - margin, xMax + margin, yMax + margin, n, cover,
                    [segments](uint32 i) -> const GridSegment& { return segments[i]; }))
    return unknown();

  // Each link is compared once with every later link that shares a cell with it: long
  // links (the spokes of a many-cornered star) share many cells with their neighbours, and
  // a pair is met in each of them. The cells' later links are listed, a stamp per link
  // keeping out those met already.
  TMCArray<uint32> metBy;
  metBy.SetElemCount(n);
  std::size_t pairBudget = 64 * static_cast<std::size_t>(n) + 8192;
  std::size_t visitBudget = 256 * static_cast<std::size_t>(n) + 32768;
  NodeNearLink meet;
  const TMCArray<LinkBuckets::Entry>& entries = buckets.Entries();
  for (uint32 k = 0; k < entries.GetElemCount(); ++k) {
    const uint32 link = entries[k].link;
    const GridSegment& s = segments[link];
    const uint32 end = buckets.Start(entries[k].cell + 1);
    for (uint32 at = buckets.PlaceOf(k) + 1; at < end; ++at) {
      if (visitBudget-- == 0) return unknown();
      const uint32 other = buckets.LinkAt(at);
      if (other == link || metBy[other] == link + 1) continue;
      metBy[other] = link + 1;
      if (pairBudget-- == 0) return unknown();
      const Meeting meeting = NearbyPairMeeting(s, segments[other], reach, meet);
      if (meeting == Meeting::kApart) [[likely]] continue;
      if (record) {
        note(s, segments[other], meeting, meet);
        if (nearMet && !walkOn) return unknown();
      } else if (meeting == Meeting::kNear) {
        nearPair = meet;
        return meeting;
      } else {
        crossings = true;
      }
    }
  }
  return finish();
}

}  // namespace kbool
