#pragma once
// gComponentUtilities: makes the standard scene components (groups, standard instances,
// scene instances). Tests may have it refuse a class, as a host short of memory would.

#include <vector>

#include "host/interfaces/IShComponentUtilities.h"
#include "runtime/HostObject.h"

class ComponentService final : public THostObject<IShComponentUtilities> {
 public:
  ComponentService() : THostObject(IID_IShComponentUtilities) {}

  // Classes other than the three standard ones, and aggregation, are refused with
  // MC_E_CLASSNOTAVAILABLE; the slot is left null.
  MCResult CreateComponent(const MCGUID& classId, IMCUnknown* outer, const MCGUID& iid, void** object) override;

  void Refuse(const MCGUID& classId) { fRefused.push_back(classId); }
  void AcceptAll() { fRefused.clear(); }

 private:
  std::vector<MCGUID> fRefused;
};
