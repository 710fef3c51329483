#pragma once
// The host clipboard's form of a cut or copy: a clipping of type "Buil" that holds the
// payload in memory. It is never flattened, so it pastes only into a building of the same
// running host; the host finds the payload through GetData and this class through
// CLSID_BuildingClip.

#include "building/actions/ClipboardData.h"
#include "host/interfaces/IMFClipping.h"
#include "host/sdk/TBasicUnknown.h"

inline constexpr uint32 kBuildingClipType = MakeFourCC("Buil");

class BuildingClipping final : public TBasicUnknown, public IMFClipping {
 public:
  // Releases what `*out` holds and stores a new clipping sharing the copies of `data`; the
  // level offset is not carried (a clipping pastes at the copies' own levels).
  static MCResult Create(BuildingClipping** out, const ClipboardData& data);

  MC_FORWARD_UNKNOWN(TBasicUnknown)

  uint32 GetType() override { return fType; }
  void* GetData() override { return &fData; }
  uint32 GetSize() override { return 0; }
  uint32 GetFlattenedType() override { return MakeFourCC("****"); }
  MCResult Flatten() override { return MC_S_OK; }

 protected:
  void* GetInterface(const MCGUID& riid) override;

 private:
  explicit BuildingClipping(const ClipboardData& data);

  uint32 fType = kBuildingClipType;
  ClipboardData fData;
};
