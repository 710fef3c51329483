#pragma once
// The panel of the host's scene-assembly room that chooses which levels of the selected
// building render: all of them ("ShAO" at "Opt0") or one ("Opt1"), stepped down with
// "ShDn" and up with "ShUp". The building is found through the scene selection afresh for
// every event and held only while the event is handled; the choice goes into the
// building's parameter record (render-all byte, rendered level).

#include "building/primitive/PBuildingPrim.h"
#include "host/TMCArray.h"
#include "host/TMCCountedPtr.h"
#include "host/interfaces/I3DShSceneSelection.h"
#include "host/interfaces/IMFResponder.h"
#include "host/sdk/TBasicPart.h"

inline constexpr uint32 kShowAllPopupId = MakeFourCC("ShAO");
inline constexpr uint32 kShowLevelDownId = MakeFourCC("ShDn");
inline constexpr uint32 kShowLevelUpId = MakeFourCC("ShUp");
// The codes of the "ShAO" popup.
inline constexpr int32 kRenderAllLevelsCode = static_cast<int32>(MakeFourCC("Opt0"));
inline constexpr int32 kRenderOneLevelCode = static_cast<int32>(MakeFourCC("Opt1"));
// The panel's part resource ("Node").
inline constexpr int16 kAssembleRoomPanelId = 409;

class AssembleRoomPart final : public TBasicPart, public IMFExResponder {
 public:
  // The panel behind the unknown that a query for CLSID_AssembleRoomPart answers.
  static AssembleRoomPart* FromUnknown(IMCUnknown* unknown);

  MC_FORWARD_UNKNOWN(TBasicUnknown)

  // Each sets "ShAO" from the building selected now; deactivation, hiding and the
  // panel's end let go of the building.
  MCResult FinishCreateFromResource() override;
  MCResult SelfActivate(uint8 active) override;
  MCResult SetShown(uint8 shown) override;
  MCResult SelfPrepareToDestroy() override;

  // Message 5 from "ShAO", "ShDn" or "ShUp" with a building selected: the choice is
  // written and the building told its data changed; answer 1. Anything else answers 0;
  // an exception is logged and its code answered.
  MCResult Receive(int32 message, IMFResponder* source, void* data) override;

  // The selected building: the one held, else the first selected object's, else that of
  // the object the first selected tree element shows as an instance; null when none of
  // them is a building. The building is held until the current event ends.
  BuildingPrim* GetPrimitive();

 protected:
  void* GetInterface(const MCGUID& riid) override;

 private:
  MCResult HandleValueChange(IMFResponder* source);
  // "ShAO" shows whether the selected building renders all its levels; nothing without
  // one. The building is let go afterwards.
  void ShowRenderChoice();

  TMCCountedPtr<BuildingPrim> fBuilding;
};

// The selected items of `selection` that answer `iid` (the interface of T), appended to
// `items` in the selection's order.
template <class T>
void GetSelectedObjects(I3DShSceneSelection* selection, const MCGUID& iid, TMCCountedPtrArray<T>& items) {
  const uint32 count = selection->GetSelectedCount(iid);
  for (uint32 i = 0; i < count; ++i) {
    TMCCountedPtr<T> item;
    if (selection->GetSelectedItem(iid, i, item.AsSlot()) == MC_S_OK && item)
      items.AddElem(item.get());
  }
}

// The level a building renders when it renders one: its rendered-level selector resolved
// to an index (-2 the top level, -4 level 0); a selector that names no single level comes
// back as it stands.
int32 ShownLevelIndex(BuildingPrim& building);
