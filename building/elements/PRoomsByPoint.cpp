#include "building/elements/PRoomsByPoint.h"

#include <algorithm>
#include <functional>

#include "building/elements/PRoom.h"

namespace {

// Splits that walk every room before the rooms are filed: a few splits among a few rooms
// cost less than the filing.
constexpr uint32 kWalksBeforeFiling = 8;

// By point (any fixed order serves), then by room.
constexpr auto kBefore = [](const auto& left, const auto& right) {
  if (left.fPoint != right.fPoint) return std::less<const VPoint*>()(left.fPoint, right.fPoint);
  return left.fRoom < right.fRoom;
};

}  // namespace

void RoomsByPoint::InsertPointBetween(VPoint* point, VPoint* a, VPoint* b) {
  if (!fFiled && fWalks < kWalksBeforeFiling) {
    ++fWalks;
    for (Room* room : fRooms) room->InsertPointBetween(point, a, b);
    return;
  }
  if (!fFiled) File();
  const Entry first{a, 0};
  for (const Entry* entry = std::lower_bound(fEntries.begin(), fEntries.end(), first, kBefore);
       entry != fEntries.end() && entry->fPoint == a; ++entry)
    fRooms[entry->fRoom]->InsertPointBetween(point, a, b);
}

void RoomsByPoint::File() {
  uint32 count = 0;
  for (const Room* room : fRooms) count += room->GetPath().GetElemCount();
  fEntries.Reserve(count);
  for (uint32 i = 0; i < fRooms.GetElemCount(); ++i)
    for (const VPoint* point : fRooms[i]->GetPath()) fEntries.AddElem({point, i});
  std::sort(fEntries.begin(), fEntries.end(), kBefore);
  // A path that passes a point twice files its room there once.
  const Entry* kept = std::unique(fEntries.begin(), fEntries.end(), [](const Entry& left, const Entry& right) {
    return left.fPoint == right.fPoint && left.fRoom == right.fRoom;
  });
  fEntries.SetElemCount(static_cast<std::size_t>(kept - fEntries.begin()));
  fFiled = true;
}
