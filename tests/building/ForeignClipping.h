#pragma once
// A "Buil" clipping on the host clipboard that another plug-in made: the building's paste
// must refuse it.

#include "building/actions/BuildingClipping.h"
#include "host/interfaces/IMFClipping.h"
#include "host/interfaces/InterfaceIds.h"
#include "host/sdk/TBasicUnknown.h"

class ForeignClipping final : public TBasicUnknown, public IMFClipping {
 public:
  MC_FORWARD_UNKNOWN(TBasicUnknown)
  uint32 GetType() override { return kBuildingClipType; }
  void* GetData() override { return nullptr; }
  uint32 GetSize() override { return 0; }
  uint32 GetFlattenedType() override { return 0; }
  MCResult Flatten() override { return MC_S_OK; }

 protected:
  void* GetInterface(const MCGUID& riid) override {
    if (riid == IID_IMFClipping) return static_cast<IMFClipping*>(this);
    return TBasicUnknown::GetInterface(riid);
  }
};
