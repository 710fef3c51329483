#pragma once
// What a complete walk of the clearance check proved, kept for the check of the next
// crossing pass: most of the graph is as that walk found it (a pass changes only the links
// its sweeps split or made and those its merge moved to another node), and the next check
// compares only the pairs of links that walk did not prove apart.
//
// Each link is kept by value (its two nodes and their points), so whatever changed a link
// since (a split, a merge, a node put where another was) makes it unknown here: the
// record needs no word from the code that changes the graph. What two links meet depends
// on those values alone, and on the reach, no more of it meeting less.

#include "building/kernels/KBoolCellGrid.h"
#include "building/kernels/KBoolTypes.h"
#include "host/TMCArray.h"

namespace kbool {

class ClearanceRecord {
 public:
  // Whether a walk is kept.
  bool Holds() const { return fHolds; }
  // The reach of the kept walk: a pair it proved apart is apart within any reach no
  // larger.
  B_INT Reach() const { return fReach; }
  // Begins a walk over `count` links: forgets the pairs noted.
  void Begin(uint32 count);
  // Notes two links that the walk found meeting (a node near a link, or a crossing).
  void Met(const GridSegment& s, const GridSegment& t);
  // Whether more were met than a walk that is kept may note (noting more is of no use).
  bool MetTooMany() const { return fMetOver; }
  // Keeps the walk begun over the `count` links of `segments`, which compared every pair
  // of them within `reach` of each other and met something in the pairs noted alone;
  // forgets it when those were too many (the next check would compare most links again,
  // as among crenels on one line all crossing it).
  void Keep(const GridSegment* segments, uint32 count, B_INT reach);
  // Forgets the kept walk.
  void Clear() { fHolds = false; }
  // Whether the link, as it is now, was in the kept walk and met nothing there: the walk
  // proved it apart from every other link in it.
  bool KnownApart(const GridSegment& s) const;

 private:
  struct Entry {
    const Node* a;
    const Node* b;
    B_INT ax, ay, bx, by;
    bool met;
  };
  static constexpr uint32 kEmpty = ~0u;
  uint32 SlotOf(const Node* a, const Node* b) const;
  // The entry of the link from `a` to `b`, or null.
  Entry* Find(const Node* a, const Node* b);
  const Entry* Find(const Node* a, const Node* b) const;

  TMCArray<GridSegment> fMet;  // the pairs noted, one after the other
  uint32 fMetRoom = 0;
  bool fMetOver = false;  // more were met than there was room for
  TMCArray<Entry> fEntries;
  TMCArray<uint32> fSlots;  // open addressing by the two nodes: an entry's index or kEmpty
  int fShift = 64;          // the slot is a hash's top bits
  B_INT fReach = 0;
  bool fHolds = false;
};

}  // namespace kbool
