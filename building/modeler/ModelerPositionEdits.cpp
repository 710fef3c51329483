/*
 * Wraps a modeler in a counted object whose three edit calls each run one MenuAction function on
 * that modeler and turn its truth answer into 1 or 0. QueryPositionEdits makes the object and
 * hands it out through the caller's slot. After that, the object answers further interface
 * requests itself through GetInterface.
 */
#include "building/modeler/ModelerPositionEdits.h"

#include <cmath>

#include "building/modeler/BuildingModeler.h"
#include "building/modeler/MenuPositionActions.h"
#include "host/interfaces/IBuildingPositionEdits.h"
#include "host/interfaces/InterfaceIds.h"
#include "host/sdk/TBasicUnknown.h"

namespace {

class ModelerPositionEdits final : public TBasicUnknown, public IBuildingPositionEdits {
 public:
  explicit ModelerPositionEdits(BuildingModeler* modeler) : fModeler(modeler) {}

  MC_FORWARD_UNKNOWN(TBasicUnknown)

  uint8 OffsetSelection(const TVector2& offset) override {
    return MenuAction::MovePoint(fModeler.get(), offset, nullptr) ? 1 : 0;
  }
  uint8 ScaleSelection(const TVector2& factors) override {
    return MenuAction::ScaleSelection(fModeler.get(), factors) ? 1 : 0;
  }
  uint8 RotateSelection(float degrees) override {
    // The panel's angle field is turned into the pair the rotate tool passes.
    const double radians = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
    // Cosine first, sine second: 0 degrees gives (1, 0) and 90 degrees about (0, 1). The
    // trigonometry runs in double and is narrowed to float only at the end.
    return MenuAction::RotateSelection(fModeler.get(), TVector2(static_cast<float>(std::cos(radians)),
                                                               static_cast<float>(std::sin(radians))))
               ? 1
               : 0;
  }

 protected:
  void* GetInterface(const MCGUID& riid) override {
    // The cast selects the interface's own base within the object. With two bases its address can
    // differ from that of the object, and the void pointer would lose that adjustment.
    if (riid == IID_IBuildingPositionEdits) return static_cast<IBuildingPositionEdits*>(this);
    return TBasicUnknown::GetInterface(riid);
  }

 private:
  // Counted, so that the modeler lives at least as long as an edits object someone still holds.
  TMCCountedPtr<BuildingModeler> fModeler;
};

}  // namespace

MCResult QueryPositionEdits(BuildingModeler* modeler, void** out) {
  if (!out) return MC_E_INVALIDARG;
  auto** slot = reinterpret_cast<IBuildingPositionEdits**>(out);
  TMCCountedCreateHelper<IBuildingPositionEdits> made(slot);
  made = new ModelerPositionEdits(modeler);
  return MC_S_OK;
}
