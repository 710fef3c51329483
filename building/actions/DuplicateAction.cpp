/*
 * Copies the selection into a ClipboardData and pastes it straight back within one Do, so the data
 * lives only for that call. The level offset is fixed at creation and travels in the clipboard
 * data, while the mirror flag adds a flip about the middle of the box around the copies. The
 * building is saved before the first change.
 */
#include "building/actions/DuplicateAction.h"

#include "building/actions/ClipboardData.h"
#include "building/modeler/MenuCommandFactory.h"
#include "building/primitive/ExceptionLog.h"
#include "host/TBBox.h"
#include "host/interfaces/I3DShWorkingBox.h"

int32 MirrorAxisForPlane(int32 plane) {
  switch (plane) {
    case 0:
      return MakeFourCC("ZAXI");
    case 1:
      return MakeFourCC("XAXI");
    case 2:
      return MakeFourCC("YAXI");
    default:
      return 0;
  }
}

MCResult DuplicateAction::Create(IShAction** out, BuildingModeler* modeler, uint8 mirror, int32 offset) {
  TMCCountedCreateHelper<IShAction> made(out);
  made = new DuplicateAction(modeler, mirror, offset);
  return MC_S_OK;
}

DuplicateAction::DuplicateAction(BuildingModeler* modeler, uint8 mirror, int32 offset)
    : ClipboardEditAction(modeler), fMirror(mirror), fOffset(offset) {}

MCResult DuplicateAction::Do() {
  fChanged = 0;
  if (!fBuilding) return MC_S_FALSE;
  try {
    fRecorder.SaveBuilding(fBuilding);
    ClipboardData data(fOffset);
    if (!Copy(data, fBuilding)) return MC_S_FALSE;
    fChanged = 1;
    // The originals are deselected after the copy and before the paste, so that the box and the
    // flip below deal with the copies alone.
    fBuilding->SetSelection(0);
    Paste(data, fBuilding);
    if (fMirror) {
      TBBox3D box;
      fBuilding->GetBoundingBox(box, 0, 1);
      const TVector2 centre((box.fMin.x + box.fMax.x) * 0.5f, (box.fMin.y + box.fMax.y) * 0.5f);
      I3DShWorkingBox* workingBox = fModeler ? fModeler->GetWorkingBox() : nullptr;
      fBuilding->FlipSelection(centre, MirrorAxisForPlane(workingBox ? workingBox->GetCurrentPlane() : 0), kAllLevels);
    }
  } catch (...) {
    HandleCurrentException("DuplicateAction::Do");
  }
  return ModelerAction::Do();
}

MCResult MakeDuplicateCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args) {
  const uint8 mirror = args.command == 8011 ? 1 : 0;
  // Command 2134 gives +1, 2135 gives -1 and the others 0, so a mirrored duplicate (8011) is
  // pasted with no level offset.
  const int32 offset = args.command == 2134 ? 1 : args.command == 2135 ? -1 : 0;
  return DuplicateAction::Create(out, modeler, mirror, offset);
}
