#pragma once
// A wall whose top carries a regular row of crenels: merlons standing above the wall
// (positive crenel height) or notches cut down into it (negative), in one of five shapes.

#include "building/elements/PWall.h"

// Beyond this many periods a wall gets no more crenels: a tiny period on a long wall
// must not cut millions of holes.
inline constexpr int32 kMaxCrenelCount = 4096;
// Periods this short give no crenels at all.
inline constexpr float kMinCrenelPeriod = 1.0f / 16384;

class WallWithCrenel : public Wall {
 public:
  // As Wall::CreateWall, with the default crenels and an explicit height of a third of
  // the default level height.
  static void CreateWall(Wall** out, BuildingPrimData* data, Level* level, VPoint* start, VPoint* end);

  void Clone(Wall** out, Level* level, VPoint* start, VPoint* end, ECloneChildrenMode mode) override;
  // Takes the crenels of a crenellated source; a plain source leaves them as they are.
  void CopyFrom(Wall* source, ECloneChildrenMode mode) override;
  MCResult Write(IShTokenStream* stream) override;
  MCResult Read(IShTokenStream* stream) override;
  // Crenellated walls are never raised to the roofs.
  void ExtraHeight(bool on) override;
  float GetWallTotalHeight() const override;
  WallWithCrenel* GetWallWithCrenel() override { return this; }
  void AddExtraPolygones(BooleanPolygon& polygons) override;

  // The hole of the period that starts at `x0` along the chord; false when the crenels
  // have no height.
  bool GetCrenelHole(float x0, float, FlatPolygon& hole) const;

  float GetCrenelWidth() const { return fCrenelWidth; }
  float GetCrenelHeight() const { return fCrenelHeight; }
  float GetCrenelSpacing() const { return fCrenelSpacing; }
  float GetCrenelOffset() const { return fCrenelOffset; }
  uint32 GetCrenelShape() const { return fCrenelShape; }
  void SetCrenelWidth(float width);
  void SetCrenelHeight(float height);
  void SetCrenelSpacing(float spacing);
  void SetCrenelOffset(float offset);
  void SetCrenelShape(uint32 shape);

 protected:
  WallWithCrenel(BuildingPrimData* data, Level* level, VPoint* start, VPoint* end);
  ~WallWithCrenel() override;

 private:
  float fCrenelWidth = 0.5f;
  float fCrenelHeight = 0.5f;
  float fCrenelSpacing = 0.5f;
  float fCrenelOffset = 0;
  uint32 fCrenelShape = MakeFourCC("Opt0");
};
