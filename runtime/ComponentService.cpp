/*
 * Maps a class id to one of three scene element makers and returns the new element through the
 * requested interface.
 */
#include "runtime/ComponentService.h"

#include "runtime/SceneTree.h"

MCResult ComponentService::CreateComponent(const MCGUID& classId, IMCUnknown* outer, const MCGUID& iid,
                                           void** object) {
  if (!object) return MC_E_INVALIDARG;
  // Cleared ahead of the checks, so each refusal below leaves null.
  FillCountedSlot<IMCUnknown>(object, nullptr);
  for (const MCGUID& refused : fRefused)
    if (refused == classId) return MC_E_CLASSNOTAVAILABLE;
  if (outer) return MC_E_CLASSNOTAVAILABLE;
  TMCCountedPtr<SceneTreeElement> made;
  if (classId == CLSID_StandardGroup)
    made = SceneGroup::Make();
  else if (classId == CLSID_StandardInstance)
    made = SceneInstance::Make(SceneInstance::EKind::kStandard);
  else if (classId == CLSID_StandardSceneInstance)
    made = SceneInstance::Make(SceneInstance::EKind::kScene);
  else
    return MC_E_CLASSNOTAVAILABLE;
  // `made` drops its own reference on return; the caller's comes from QueryInterface.
  return made->QueryInterface(iid, object);
}
