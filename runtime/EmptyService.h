#pragma once
// A service whose operations no bundle calls yet: it exists, so the bundles' queries
// succeed, and answers nothing beyond its identity.

#include "runtime/HostObject.h"

template <class Interface>
class EmptyService final : public THostObject<Interface> {
 public:
  explicit EmptyService(const MCGUID& iid) : THostObject<Interface>(iid) {}
};
