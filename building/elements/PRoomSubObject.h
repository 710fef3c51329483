#pragma once
// A stairway opening or other hole in a room. Its outline lies in plan; it pierces the
// room's ceiling and the floor of the room above that holds its centre, and its box spans
// the clear height between the room's slabs. The room's object list keeps it alive; it
// holds its room.

#include "building/elements/PSubObject.h"

class Room;

class RoomSubObject : public SubObject {
 public:
  // Releases what `*out` held and hands over a new object in `room` (which keeps it) for
  // `building`; throws 0x80010002 when it cannot be made.
  static void CreateRoomSubObject(RoomSubObject** out, Room* room, BuildingPrim* building);

  // A copy in `room`; its building is the one that `room` belongs to.
  void Clone(RoomSubObject** out, Room* room, ECloneChildrenMode mode);

  // The "RObj" block.
  MCResult Write(IShTokenStream* stream) override;
  // Called right after the "RObj" keyword: 1 when no block follows, else the stream's code.
  MCResult Read(IShTokenStream* stream);

  // The clear height between the room's floor and ceiling slabs.
  float GetThickness() const override;
  // With `check` the room fits the move or scale and answers whether it could.
  bool OffsetPolyline(const TVector2& offset, bool check) override;
  bool ScalePolyline(const TVector2& factors, bool check) override;
  // Moves the centre to the plan position of `position`.
  bool SetCenter(const TVector3& position, bool check) override;
  // The room's mesh and the mesh of the room above that the opening cuts.
  void InvalidateTessellation() override;
  void GetBase(TVector3& origin, TVector3& u, TVector3& v, TVector3& n) override;
  void Validate() override;
  void ComputeTreeTransform(TTreeTransform& transform, const TBBox3D& objectBox) override;

  // Marks stale the room of the level above that holds the object's centre.
  void InvalidateTessellationOver();
  // Moves the object into another room (or out of its room, with null).
  void SetInRoom(Room* room);
  Room* GetRoom() const { return fRoom; }

 protected:
  void LeaveHost() override;

 private:
  explicit RoomSubObject(Room* room);
  ~RoomSubObject() override;

  // The level whose elevation the object stands on, or null without a room.
  Level* GetLevel() const;

  TMCCountedPtr<Room> fRoom;
};
