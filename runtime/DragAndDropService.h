#pragma once
// gDragAndDropUtilities: drop candidates and drop areas of the kinds that bundles make.
// A kind ("BMDC", "BMDA") is registered with the component maker of the bundle whose
// factory makes it.

#include <functional>
#include <map>

#include "host/TMCCountedPtr.h"
#include "host/interfaces/IMFDragAndDrop.h"
#include "host/interfaces/IShDragAndDropUtilities.h"
#include "runtime/HostCallLog.h"
#include "runtime/HostObject.h"

class DragAndDropService final : public THostObject<IShDragAndDropUtilities> {
 public:
  // Fills the counted slot with the new component's IMCUnknown.
  using Maker = std::function<MCResult(IMCUnknown** made)>;

  explicit DragAndDropService(HostCallLog& log) : THostObject(IID_IShDragAndDropUtilities), fLog(log) {}

  MCResult MakeDropCandidate(IMFDropCandidate** candidate, uint32 kind) override;
  MCResult MakeDropArea(IMFDropArea** area, uint32 kind, IMFPart* part) override;

  void RegisterKind(uint32 kind, Maker maker) { fMakers[kind] = std::move(maker); }
  void UnregisterAll() { fMakers.clear(); }

  // The tool id a candidate carries: its data of flavour 0 read into a 32-bit int, 0
  // when it writes nothing.
  static int32 ReadToolId(IMFDropCandidate* candidate, HostCallLog& log);

 private:
  MCResult Make(uint32 kind, const MCGUID& iid, void** slot);

  HostCallLog& fLog;
  std::map<uint32, Maker> fMakers;
};
