#pragma once
// The scale tool's drag of the selection (tool 18005): each mouse move puts the selection
// back at its start and scales it about the centre of its box by the ratio of the
// current drag vector to the one at the press (CheckScaleValue settles the factors). The
// direction modifier scales roof zone points about their own spine points. A press and
// release without a move leaves nothing to undo.

#include "building/actions/TransformDragAction.h"

class ScaleMouseAction final : public TransformDragAction {
 public:
  static void Create(IShMouseAction** out, BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking,
                     const TMCPoint& mouse);

  MCResult GetName(TMCString& name) override;

 protected:
  const char* TrackContext() const override { return "ScaleMouseAction::Track"; }

 private:
  ScaleMouseAction(BuildingModeler* modeler, BuildingPanePart* pane, const Picking& picking);

  void PressPhase() override;
  void MovePhase(const TMCPoint& current) override;
  void ReleasePhase() override;

  TVector3 fPlaneNormal{0, 0, 1};
  TVector3 fPress;
  TVector2 fCentre;
  TVector2 fReference;
};
