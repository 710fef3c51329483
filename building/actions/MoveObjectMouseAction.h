#pragma once
// The move tool on an inserted object (picked as a wall or room object handle), also the
// drag a new object follows after its insertion: the selected wall objects follow the
// mouse from wall to wall (the wall under the cursor, else the nearest one), the selected
// room objects from room to room. Each step starts again from the recorded centres.

#include "building/actions/ObjectMouseAction.h"

class MoveObjectMouseAction final : public ObjectMouseAction {
 public:
  static void Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking,
                     const TMCPoint& mouse);

 protected:
  const char* TrackContext() const override { return "MoveObjectMouseAction::Track"; }
  void Press() override;
  void Move(const TMCPoint& first, const TMCPoint& current) override;

 private:
  MoveObjectMouseAction(BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking);

  uint8 fWallObject = 0;
};
