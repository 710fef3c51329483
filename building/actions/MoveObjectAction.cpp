#include "building/actions/MoveObjectAction.h"

#include "building/modeler/MenuCommandFactory.h"

MCResult MoveObjectAction::Create(IShAction** out, BuildingModeler* modeler, const TVector2& delta) {
  TMCCountedCreateHelper<IShAction> made(out);
  made = new MoveObjectAction(modeler, delta);
  return MC_S_OK;
}

MCResult MakeMoveObjectCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args) {
  return MoveObjectAction::Create(out, modeler, args.vector);
}

MoveObjectAction::MoveObjectAction(BuildingModeler* modeler, const TVector2& delta)
    // Outlines, not centres: a centre put back moves every point by a rounded offset, and
    // undo must give back the very positions.
    : ObjectCommand(modeler, 0), fDelta(delta) {}

MCResult MoveObjectAction::Do() {
  fRecorder.SavePosition(fBuilding);
  fBuilding->OffsetObj(fDelta, kAllLevels);
  fRecorder.NotePlaces(fBuilding);
  fBuilding->InvalidateExtendedSelection(kAllLevels);
  return ModelerAction::Do();
}
