#pragma once
// The undo state of the commands that may change anything in a building: a snapshot of
// its whole stored record in a token stream over memory. Restoring takes a snapshot of
// the state it replaces, so the same swap serves as Undo and as Redo.

#include "host/MCTypes.h"
#include "host/TMCCountedPtr.h"
#include "host/interfaces/IShTokenStream.h"

class BuildingModeler;
class BuildingPrim;

class BuildingRecorder {
 public:
  // Takes the snapshot. On failure the recorder holds none (its command must not be kept
  // for undo) and the stream's code is answered; exceptions pass to the caller.
  MCResult SaveBuilding(BuildingPrim* building);
  // A new memory stream holding the building's record, in the counted slot `out` (left
  // alone when the record could not be written).
  static MCResult WriteInBuffer(BuildingPrim* building, IShTokenStream** out);
  // Exchanges the snapshot with the live state. The stored snapshot is replaced only once
  // it has been read back whole; a failed read is logged, the live state is read back
  // from what was just written, and the error is answered. Without a snapshot nothing
  // changes and MC_E_NOTIMPL is answered.
  MCResult SwapBuilding(BuildingPrim* building);
  // The swap of a modeler's command: first the modeler's open wall chain is dropped and
  // every pane lets go of its hovered element, so that nothing the modeler holds points
  // into the levels that the read replaces. The reader keeps the active level on an
  // existing level.
  MCResult SwapBuilding(BuildingModeler* modeler, BuildingPrim* building);

  bool HasSnapshot() const { return fSnapshot.get() != nullptr; }
  IShTokenStream* GetSnapshot() const { return fSnapshot.get(); }

 private:
  TMCCountedPtr<IShTokenStream> fSnapshot;
};
