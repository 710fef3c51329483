#pragma once
// The scale tool on an inserted object's handle: the selected objects scale in their own
// planes by the drag point's offsets from the picked object's centre, measured against
// its minimum corner. No modifier changes it; factors never fall below 0.1.

#include "building/actions/ObjectMouseAction.h"

// The factors of a drag to plane offset `offset` from the centre, for the reference
// `reference` (minimum corner less centre): each |offset / reference| raised to at least
// 0.1; an axis whose reference has no size (not above 2^-14) or whose factor is not finite
// keeps 1.
TVector2 ObjectScaleFactors(const TVector2& offset, const TVector2& reference);

class ScaleObjectMouseAction final : public ObjectMouseAction {
 public:
  static void Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking,
                     const TMCPoint& mouse);

 protected:
  const char* TrackContext() const override { return "ScaleObjectMouseAction::Track"; }
  void Press() override;
  void Move(const TMCPoint& first, const TMCPoint& current) override;

 private:
  ScaleObjectMouseAction(BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking);

  TVector2 fCentre;
  TVector2 fReference;
};
