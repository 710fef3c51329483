#pragma once
// The scale tool on a hole point: the selected outline points scale about the centre of
// their box by the drag point's offsets from it, against the picked point's offset at
// the press.

#include "building/actions/HolePointMouseAction.h"

class ScaleHolePointMouseAction final : public HolePointMouseAction {
 public:
  static void Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking,
                     const TMCPoint& mouse);

 protected:
  const char* TrackContext() const override { return "ScaleHolePointMouseAction::Track"; }
  void PrepareMove(OutlinePoint* point, SubObject* object) override;
  void TrackMove(const TVector3& drag, uint8 alternate, uint8 freeMove, uint8 direction) override;

 private:
  ScaleHolePointMouseAction(BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking);

  TVector2 fCentre;
  TVector2 fReference;
};
