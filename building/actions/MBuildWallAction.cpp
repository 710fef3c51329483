/*
 * Handles one click of the wall tool. The constructor picks what lies under the click and settles
 * the level; Do saves the building, gathers picking, mouse ray, level, wall type and modifiers
 * into a WallClick and passes it with the modeler's wall chain to BuildWallClick. Undo and Redo
 * exchange the whole building with the snapshot.
 */
#include "building/actions/MBuildWallAction.h"

#include "building/modeler/MBuildingPanePart.h"
#include "building/modeler/PaneMouseRay.h"
#include "building/primitive/ExceptionLog.h"
#include "host/interfaces/IShActionManager.h"
#include "host/sdk/HostServices.h"

namespace {

// What a wall click picks: walls, rooms, edges, points and handles.
constexpr int32 kWallClickFilter = 15;
constexpr int32 kPickedWallEdge = 8;

}  // namespace

MCResult BuildWallAction::Create(IShAction** out, BuildingModeler* modeler, BuildingPanePart* pane,
                                 const TMCPoint& point, EWallType type) {
  TMCCountedCreateHelper<IShAction> result(out);
  result = new BuildWallAction(modeler, pane, point, type);
  return MC_S_OK;
}

BuildWallAction::BuildWallAction(BuildingModeler* modeler, BuildingPanePart* pane, const TMCPoint& point,
                                 EWallType type)
    : ModelerAction(modeler), fPane(pane), fPicking(modeler, pane, point, kWallClickFilter), fPoint(point),
      fWallType(type) {
  fNotify = 1;
  // Runs in the body because it reads fPicking, which the initialiser list has to fill first.
  SetInLevel();
}

BuildWallAction::~BuildWallAction() = default;

// The first source that answers wins: the modeler's point helper, then the start point of a picked
// wall or the picked plan point, and last the active level. A picked wall without a start point
// also falls through to the active level.
void BuildWallAction::SetInLevel() {
  if (VPoint* helper = fModeler ? fModeler->GetPointHelper() : nullptr) {
    fLevel = helper->GetLevelIndex();
    return;
  }
  const int32 type = fPicking.GetType();
  if (type == kPickedWall || type == kPickedWallEdge) {
    Wall* wall = dynamic_cast<Wall*>(fPicking.GetElement());
    if (wall && wall->GetStartPoint()) {
      fLevel = wall->GetStartPoint()->GetLevelIndex();
      return;
    }
  } else if (type == kPickedPlanPoint) {
    if (VPoint* point = dynamic_cast<VPoint*>(fPicking.GetElement())) {
      fLevel = point->GetLevelIndex();
      return;
    }
  }
  const int32 active = fBuilding ? fBuilding->GetActiveLevel() : 0;
  // A negative active level becomes 0, so -1 gives level 0.
  fLevel = active < 0 ? 0 : active;
}

MCResult BuildWallAction::Do() {
  try {
    if (fBuilding && fModeler) {
      fRecorder.SaveBuilding(fBuilding);
      WallClick click;
      click.fPicked.fType = fPicking.GetType();
      click.fPicked.fElement = fPicking.GetElement();
      click.fPicked.fPosition = fPicking.GetPosition();
      click.fRay = GetMouseRay(fPane, fPoint);
      click.fLevel = fLevel;
      click.fWallType = fWallType;
      // Without an action manager the two modifiers keep the values a new WallClick has.
      if (gActionManager) {
        click.fDirectionSnap = gActionManager->DirectionSnapModifier();
        click.fFreeMove = gActionManager->FreeMoveModifier();
      }
      WallChain chain = fModeler->GetWallChain();
      BuildWallClick(fBuilding, chain, click);
    }
  } catch (...) {
    HandleCurrentException("BuildWallAction::Do");
  }
  return ModelerAction::Do();
}

// Both directions are the same swap and differ only in the base call that follows. Without an
// undoable change it returns before touching the building.
MCResult BuildWallAction::Swap(bool undo) {
  if (!CanUndo()) return MC_E_NOTIMPL;
  // The snapshot holds no chain (its floating end and rubber wall are never written), so
  // the chain ends before the swap, while it still points into the live building.
  fRecorder.SwapBuilding(fModeler, fBuilding);
  return undo ? ModelerAction::Undo() : ModelerAction::Redo();
}

MCResult BuildWallAction::Undo() { return Swap(true); }

MCResult BuildWallAction::Redo() { return Swap(false); }
