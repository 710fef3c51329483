/*
 * Each visitor holds its new value from construction on and applies that same value to every wall
 * it changes. The recorded values carry no wall identity, so matching them to walls again takes
 * the same walk in the same order. Width, height, spacing and offset share one traversal and
 * differ just in the accessors they supply, while the shape visitor works on a code and stands
 * apart.
 */
#pragma once
// The visitors that set one value of every visited wall, appending the old values in
// visiting order; the crenel ones change crenellated walls only.

#include "building/primitive/PBuildingVisitor.h"

class WallWithCrenel;

// Takes and records segment counts, though the wall itself keeps a point count one higher.
class SetWallArcSegmentCountVisitor : public BuildingVisitor {
 public:
  SetWallArcSegmentCountVisitor(int32 segments, TMCArray<float>* old) : fSegments(segments), fOld(old) {}
  void Traverse(Wall* wall) override;
  using BuildingVisitor::Traverse;

 private:
  int32 fSegments;
  // Not owned; null when the old values are not wanted, otherwise it must outlive the traversal.
  TMCArray<float>* fOld;
};

// Applies to every visited wall, crenellated or not, so the list gains one entry a wall.
class SetWallArcOffsetVisitor : public BuildingVisitor {
 public:
  SetWallArcOffsetVisitor(float offset, TMCArray<float>* old) : fOffset(offset), fOld(old) {}
  void Traverse(Wall* wall) override;
  using BuildingVisitor::Traverse;

 private:
  float fOffset;
  TMCArray<float>* fOld;
};

// One crenel value: which one is the kind's.
class SetWallCrenelValueVisitor : public BuildingVisitor {
 public:
  // Derived classes leave this as it is and supply Get and Set, so the filter and the recording
  // order are the same for all of them.
  void Traverse(Wall* wall) override;
  using BuildingVisitor::Traverse;

 protected:
  SetWallCrenelValueVisitor(float value, TMCArray<float>* old) : fValue(value), fOld(old) {}
  // Must read the same property that Set writes; otherwise the recorded number could not be used
  // to put the wall back.
  virtual float Get(const WallWithCrenel& wall) const = 0;
  virtual void Set(WallWithCrenel& wall, float value) const = 0;

 private:
  float fValue;
  TMCArray<float>* fOld;
};

class SetWallCrenelWidthVisitor : public SetWallCrenelValueVisitor {
 public:
  SetWallCrenelWidthVisitor(float value, TMCArray<float>* old) : SetWallCrenelValueVisitor(value, old) {}

 protected:
  float Get(const WallWithCrenel& wall) const override;
  void Set(WallWithCrenel& wall, float value) const override;
};

class SetWallCrenelHeightVisitor : public SetWallCrenelValueVisitor {
 public:
  SetWallCrenelHeightVisitor(float value, TMCArray<float>* old) : SetWallCrenelValueVisitor(value, old) {}

 protected:
  float Get(const WallWithCrenel& wall) const override;
  void Set(WallWithCrenel& wall, float value) const override;
};

class SetWallCrenelSpacingVisitor : public SetWallCrenelValueVisitor {
 public:
  SetWallCrenelSpacingVisitor(float value, TMCArray<float>* old) : SetWallCrenelValueVisitor(value, old) {}

 protected:
  float Get(const WallWithCrenel& wall) const override;
  void Set(WallWithCrenel& wall, float value) const override;
};

class SetWallCrenelOffsetVisitor : public SetWallCrenelValueVisitor {
 public:
  SetWallCrenelOffsetVisitor(float value, TMCArray<float>* old) : SetWallCrenelValueVisitor(value, old) {}

 protected:
  float Get(const WallWithCrenel& wall) const override;
  void Set(WallWithCrenel& wall, float value) const override;
};

// The shape code "Opt0" to "Opt4"; keeps no old value.
class SetWallCrenelShapeVisitor : public BuildingVisitor {
 public:
  // Explicit, so a bare number does not silently turn into a visitor.
  explicit SetWallCrenelShapeVisitor(uint32 shape) : fShape(shape) {}
  void Traverse(Wall* wall) override;
  using BuildingVisitor::Traverse;

 private:
  uint32 fShape;
};
