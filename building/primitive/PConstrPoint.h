#pragma once
// The construction points that a wall's tessellation leaves along its centre line, one
// per centre-line point: the modeler snaps to them and rooms follow them where a wall has
// a room on each side. The wall that makes them owns them.

#include "host/TMCObject.h"
#include "host/TVector.h"

class VPoint;
class Wall;

class ConstrPoint : public TMCObject {
 public:
  ConstrPoint() = default;
  ConstrPoint(const ConstrPoint&) = delete;
  ConstrPoint& operator=(const ConstrPoint&) = delete;
  ~ConstrPoint() override = default;

  // Where the point lies now, in plan coordinates.
  virtual TVector2 Position() const = 0;
};

// An inner point of a wall's centre line, fixed when the wall was tessellated.
class WallConstrPoint : public ConstrPoint {
 public:
  WallConstrPoint(Wall* wall, const TVector2& position) : fWall(wall), fPosition(position) {}

  TVector2 Position() const override { return fPosition; }
  Wall* GetWall() const { return fWall; }

 private:
  Wall* fWall;  // not owned: the wall owns this point
  TVector2 fPosition;
};

// A wall's end: it follows its plan point.
class PointConstrPoint : public ConstrPoint {
 public:
  explicit PointConstrPoint(VPoint* point) : fPoint(point) {}

  TVector2 Position() const override;
  VPoint* GetPoint() const { return fPoint; }

 private:
  VPoint* fPoint;  // not owned: the wall holds its end points
};
