/*
 * Keeps, in a hash table keyed by a link's two nodes, which links met nothing in a walk. Begin,
 * Met and Keep run in that order: Keep rebuilds the table from the walk's links and then marks the
 * noted ones. KnownApart reads that table, so it needs an earlier Keep.
 */
#include "building/kernels/KBoolClearanceRecord.h"

#include <cstdint>

#include "building/kernels/KBoolNode.h"

namespace kbool {

uint32 ClearanceRecord::SlotOf(const Node* a, const Node* b) const {
  // The two factors differ, so a link and its reverse, which are separate entries, usually start
  // at different slots.
  const uint64 h = static_cast<uint64>(reinterpret_cast<std::uintptr_t>(a)) * 0x9E3779B97F4A7C15ull ^
                   static_cast<uint64>(reinterpret_cast<std::uintptr_t>(b)) * 0xC2B2AE3D27D4EB4Full;
  return static_cast<uint32>(h >> fShift);
}

const ClearanceRecord::Entry* ClearanceRecord::Find(const Node* a, const Node* b) const {
  const uint32 mask = fSlots.GetElemCount() - 1;
  // The probe ends because Keep leaves at least half the slots empty.
  for (uint32 slot = SlotOf(a, b);; slot = (slot + 1) & mask) {
    const uint32 index = fSlots[slot];
    if (index == kEmpty) return nullptr;
    const Entry& entry = fEntries[index];
    if (entry.a == a && entry.b == b) return &entry;
  }
}

ClearanceRecord::Entry* ClearanceRecord::Find(const Node* a, const Node* b) {
  return const_cast<Entry*>(static_cast<const ClearanceRecord*>(this)->Find(a, b));
}

void ClearanceRecord::Begin(uint32 count) {
  fMet.SetElemCount(0);
  // Room is counted in segments, two to a pair: 100 links give 27, enough for 13 pairs. The table
  // stays untouched, so KnownApart can still answer from the kept walk during the new one.
  fMetRoom = count / 4 + 2;
  fMetOver = false;
}

void ClearanceRecord::Met(const GridSegment& s, const GridSegment& t) {
  if (fMet.GetElemCount() + 2 > fMetRoom) {
    fMetOver = true;
    return;
  }
  if (fMet.GetCapacity() < fMetRoom) fMet.Reserve(fMetRoom);
  fMet.AddElem(s);
  fMet.AddElem(t);
}

void ClearanceRecord::Keep(const GridSegment* segments, uint32 count, B_INT reach) {
  if (fMetOver) {
    Clear();
    return;
  }
  // At least twice as many slots as links.
  int bits = 4;
  while ((static_cast<uint64>(1) << bits) < 2 * static_cast<uint64>(count)) ++bits;
  // For 100 links bits ends at 8, giving 256 slots and a shift of 56.
  fShift = 64 - bits;
  fSlots.SetElemCount(0);
  fSlots.SetElemCount(static_cast<std::size_t>(1) << bits);
  for (uint32& slot : fSlots) slot = kEmpty;
  fEntries.SetElemCount(0);
  fEntries.Reserve(count);
  const uint32 mask = fSlots.GetElemCount() - 1;
  for (uint32 i = 0; i < count; ++i) {
    const GridSegment& s = segments[i];
    uint32 slot = SlotOf(s.a, s.b);
    // Links between the same two nodes the same way are the same to the check: one entry.
    bool known = false;
    for (; fSlots[slot] != kEmpty; slot = (slot + 1) & mask) {
      const Entry& entry = fEntries[fSlots[slot]];
      if (entry.a == s.a && entry.b == s.b) {
        known = true;
        break;
      }
    }
    if (known) continue;
    fSlots[slot] = fEntries.AddElem(Entry{s.a, s.b, s.a->GetX(), s.a->GetY(), s.b->GetX(), s.b->GetY(), false});
  }
  for (const GridSegment& met : fMet)
    if (Entry* entry = Find(met.a, met.b)) entry->met = true;
  fReach = reach;
  fHolds = true;
}

bool ClearanceRecord::KnownApart(const GridSegment& s) const {
  const Entry* entry = Find(s.a, s.b);
  // A node may move and keep its address, so the points must match as well as the pointers.
  return entry && !entry->met && entry->ax == s.a->GetX() && entry->ay == s.a->GetY() && entry->bx == s.b->GetX() &&
         entry->by == s.b->GetY();
}

}  // namespace kbool
