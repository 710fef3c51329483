#pragma once
// A door or window in a wall. Its outline lies in the wall's face plane (x along the
// chord from the start point, y up from the level's floor) and it cuts a hole through the
// wall's whole thickness. The wall's object list keeps it alive; it holds its wall.

#include "building/elements/PSubObject.h"

class Wall;

class WallSubObject : public SubObject {
 public:
  // Releases what `*out` held and hands over a new object in `wall` (which keeps it)
  // for `building`; throws 0x80010002 when it cannot be made.
  static void CreateWallSubObject(WallSubObject** out, Wall* wall, BuildingPrim* building);

  // A copy in `wall`; its building is the one that `wall` belongs to.
  void Clone(WallSubObject** out, Wall* wall, ECloneChildrenMode mode);

  // The "WObj" block.
  MCResult Write(IShTokenStream* stream) override;
  // Called right after the "WObj" keyword: 1 when no block follows, else the stream's code.
  MCResult Read(IShTokenStream* stream);

  float GetThickness() const override;
  // With `check` the wall fits the move or scale and answers whether it could.
  bool OffsetPolyline(const TVector2& offset, bool check) override;
  bool ScalePolyline(const TVector2& factors, bool check) override;
  // Moves the centre to the point of the wall's face plane that `position` projects on.
  bool SetCenter(const TVector3& position, bool check) override;
  void InvalidateTessellation() override;
  void GetBase(TVector3& origin, TVector3& u, TVector3& v, TVector3& n) override;
  void Validate() override;
  void ComputeTreeTransform(TTreeTransform& transform, const TBBox3D& objectBox) override;

  // Moves the object into another wall (or out of its wall, with null).
  void SetOnWall(Wall* wall);
  Wall* GetWall() const { return fWall; }
  // The face from which the object was placed; nothing depends on it but the store.
  bool IsLeft() const { return fLeft; }
  void SetLeft(bool left) { fLeft = left; }

 protected:
  void LeaveHost() override;
  // "Left", the face the object was placed from.
  void WriteOwnEntries(IShTokenStream* stream) override;
  void ReadEntry(IShTokenStream* stream) override;

 private:
  explicit WallSubObject(Wall* wall);
  ~WallSubObject() override;

  TMCCountedPtr<Wall> fWall;
  bool fLeft = true;
};
