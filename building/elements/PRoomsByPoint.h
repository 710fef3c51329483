#pragma once
// RoomsByPoint: the rooms of a plan filed by the points of their paths for a batch of wall
// splits, so that each split asks only the rooms through the wall's start (a path that
// steps from one end to the other holds both) instead of every room of the level. The
// first splits walk every room; the rooms are filed once that costs more than filing.

#include "host/MCTypes.h"
#include "host/TMCArray.h"

class Room;
class VPoint;

class RoomsByPoint {
 public:
  // `rooms` (the plan's list) must neither gain nor lose a room while this is used, and
  // the paths may only gain points: the filing stays true for the points it holds, so it
  // serves splits between points that were on the paths when it was made.
  explicit RoomsByPoint(const TMCCountedPtrArray<Room>& rooms) : fRooms(rooms) {}
  // Room::InsertPointBetween on each room whose path holds `a`, in the list's order.
  void InsertPointBetween(VPoint* point, VPoint* a, VPoint* b);

 private:
  struct Entry {
    const VPoint* fPoint;
    uint32 fRoom;  // index in fRooms
  };
  void File();

  const TMCCountedPtrArray<Room>& fRooms;
  uint32 fWalks = 0;
  bool fFiled = false;
  TMCArray<Entry> fEntries;  // by point, then by room, each pair once
};
