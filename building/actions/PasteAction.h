#pragma once
// Paste (1105): the "Buil" clipping of the host clipboard goes into the building. It
// notifies also when there was nothing to paste, so the panels reload; a paste that fails
// is logged, leaves the building as it was and keeps no undo step.

#include "building/actions/ClipboardEditAction.h"

class PasteAction final : public ClipboardEditAction {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler);

  MCResult Do() override;

 private:
  explicit PasteAction(BuildingModeler* modeler);

  // Puts the snapshot back after a failed paste.
  void Restore();
};
