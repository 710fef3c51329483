#pragma once
// The rotate tool on a hole point: the selected outline points turn about the centre of
// their box by the angle the drag sweeps from the picked point, snapped to the building's
// rotation step unless the free modifier is held.

#include "building/actions/HolePointMouseAction.h"

class RotateHolePointMouseAction final : public HolePointMouseAction {
 public:
  static void Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking,
                     const TMCPoint& mouse);

 protected:
  const char* TrackContext() const override { return "RotateHolePointMouseAction::Track"; }
  void PrepareMove(OutlinePoint* point, SubObject* object) override;
  void TrackMove(const TVector3& drag, uint8 alternate, uint8 freeMove, uint8 direction) override;

 private:
  RotateHolePointMouseAction(BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking);

  TVector2 fReference;
  TVector2 fCentre;
  float fAngleStep = 0;
};
