#pragma once
// gDragAndDropUtilities: the host's drop candidates and drop areas.

#include "host/IMCUnknown.h"

struct IMFDropArea;
struct IMFDropCandidate;
struct IMFPart;

struct IShDragAndDropUtilities : public IMCUnknown {
  // A candidate of the kind ("BMDC"), made by the bundle that registered the kind, in the
  // counted slot; MC_E_CANNOTCREATE and null for a kind no bundle makes.
  virtual MCResult MakeDropCandidate(IMFDropCandidate** candidate, uint32 kind) = 0;
  // The same for a drop area ("BMDA") over `part`.
  virtual MCResult MakeDropArea(IMFDropArea** area, uint32 kind, IMFPart* part) = 0;

 protected:
  ~IShDragAndDropUtilities() = default;
};
