#include "building/actions/MApplyRoofProfile.h"

#include "building/actions/MBuildingRecorder.h"
#include "building/primitive/ExceptionLog.h"
#include "building/primitive/PBuildingPrim.h"

namespace {

constexpr const char* kContext = "RoofProfileAction::Do";

}  // namespace

bool ApplyRoofProfile(BuildingPrim* building, BuildingRecorder& recorder, ERoofProfileID profile, uint8 top,
                      uint8 inside) {
  try {
    recorder.SaveBuilding(building);
    building->SetRoofProfile(profile, top, inside, kAllLevels);
    return recorder.HasSnapshot();
  } catch (...) {
    HandleCurrentException(kContext);
  }
  // Half a preset must not stay behind: the building goes back to the snapshot, which the
  // swap keeps only when the read-back succeeded.
  if (recorder.HasSnapshot()) {
    try {
      recorder.SwapBuilding(building);
    } catch (...) {
      HandleCurrentException(kContext);
    }
  }
  return false;
}
