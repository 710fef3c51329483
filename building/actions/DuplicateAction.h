#pragma once
// Duplicate (1130), onto the level above (2134) or below (2135), and mirrored (8011): the
// selection is copied and pasted at once, so the copies become the selection; mirrored,
// they turn about their own centre on the axis of the working box's current plane.

#include "building/actions/ClipboardEditAction.h"

class DuplicateAction final : public ClipboardEditAction {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler, uint8 mirror, int32 offset);

  // 1 when nothing is selected to copy.
  MCResult Do() override;

 private:
  DuplicateAction(BuildingModeler* modeler, uint8 mirror, int32 offset);

  uint8 fMirror;
  int32 fOffset;
};

// The mirror axis code for a working-box plane: the ground plane (0) turns both ways.
int32 MirrorAxisForPlane(int32 plane);
