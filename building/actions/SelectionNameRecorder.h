#pragma once
// Names the selection and keeps, for each element whose name changed, where it lies (its
// level and its place in the selection recorder's order of that level) and the name it
// had. Places rather than pointers: an undo of a later command reads the building back
// from its record, with new elements in the same places.

#include "host/TMCArray.h"
#include "host/TMCString.h"

class BuildingPrim;

class SelectionNameRecorder {
 public:
  // BuildingPrim::SetSelectionName on every level; what was recorded before is dropped.
  void Rename(BuildingPrim* building, const TMCString& name);
  // Gives exactly the recorded elements their old names back.
  void Restore(BuildingPrim* building) const;

  uint32 GetCount() const { return fRenamed.GetElemCount(); }

 private:
  struct Renamed {
    uint32 fLevel = 0;
    uint32 fPlace = 0;
    uint8 fHadName = 0;  // an element without a name gets none back, not an empty one
    TMCDynamicString fName;
  };
  TMCClassArray<Renamed> fRenamed;
};
