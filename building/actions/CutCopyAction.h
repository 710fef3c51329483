#pragma once
// Cut (1103) and copy (1104): the selection goes to the host clipboard as a "Buil"
// clipping; a cut then deletes it. The clipping is made and handed over before anything
// is deleted, so a cut whose clipping cannot be made deletes nothing.

#include "building/actions/ClipboardEditAction.h"

inline constexpr int32 kCutCommand = 1103;
inline constexpr int32 kCopyCommand = 1104;

class CutCopyAction final : public ClipboardEditAction {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler, int32 command);

  // 1 when nothing is selected to copy; the failure's code when the clipping cannot be
  // made or handed to the host (logged, nothing changed).
  MCResult Do() override;

 private:
  CutCopyAction(BuildingModeler* modeler, int32 command);

  int32 fCommand;
};
