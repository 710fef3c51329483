/*
 * Finds the picked level's index in the building, saves the whole building and then asks it to
 * insert a level beside that index. Do leaves in fChanged whether a level was made, and CanUndo
 * reads it, so Undo and Redo refuse after a failed insertion.
 */
#include "building/actions/InsertLevelAction.h"

#include "building/modeler/MenuCommandFactory.h"
#include "building/primitive/ExceptionLog.h"

MCResult InsertLevelAction::Create(IShAction** out, BuildingModeler* modeler, const Picking& picking,
                                   int32 content) {
  TMCCountedCreateHelper<IShAction> result(out);
  result = new InsertLevelAction(modeler, picking, content);
  return MC_S_OK;
}

MCResult MakeInsertLevelCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args) {
  if (!args.picking) return MC_E_INVALIDARG;
  return InsertLevelAction::Create(out, modeler, *args.picking, args.kind);
}

InsertLevelAction::InsertLevelAction(BuildingModeler* modeler, const Picking& picking, int32 content)
    : ModelerAction(modeler), fPicking(picking), fContent(content) {
  fNotify = 1;
}

InsertLevelAction::~InsertLevelAction() = default;

MCResult InsertLevelAction::Do() {
  try {
    Level* reference = dynamic_cast<Level*>(fPicking.GetElement());
    if (fBuilding && reference) {
      int32 index = -1;
      for (uint32 i = 0; i < fBuilding->GetLevelCount(); ++i)
        if (fBuilding->GetLevel(i) == reference) index = static_cast<int32>(i);
      // The index stays -1 when the picked level is not in this building. The snapshot must
      // succeed before the insertion, or the new level could not be undone.
      if (index >= 0 && fRecorder.SaveBuilding(fBuilding) == MC_S_OK) {
        const uint8 above = fPicking.GetType() == kPickedLevelUpperHalf ? 1 : 0;
        fChanged = fBuilding->InsertNewLevel(index, above, fContent) ? 1 : 0;
      }
    }
  } catch (...) {
    HandleCurrentException("InsertLevelAction::Do");
  }
  return ModelerAction::Do();
}

// Undo and Redo make the same call: the swap exchanges the live building with the snapshot, so the
// next call goes the other way.
MCResult InsertLevelAction::Undo() {
  if (!CanUndo()) return MC_E_NOTIMPL;
  fRecorder.SwapBuilding(fModeler, fBuilding);
  return ModelerAction::Undo();
}

MCResult InsertLevelAction::Redo() {
  if (!CanUndo()) return MC_E_NOTIMPL;
  fRecorder.SwapBuilding(fModeler, fBuilding);
  return ModelerAction::Redo();
}
