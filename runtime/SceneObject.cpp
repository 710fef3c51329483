/*
 * Gives a scene object its interfaces, its reference count and its list of instances. The kind set
 * at construction decides which interfaces it answers. The instance list holds bare pointers that
 * the instances themselves enter and take out, and callers who count or fetch instances see it
 * filtered to those now in a scene. Changes are only counted here, not passed on.
 */
#include "runtime/SceneObject.h"

#include <algorithm>

#include "host/TMCString.h"
#include "host/interfaces/InterfaceIds.h"
#include "runtime/SceneTree.h"

TMCCountedPtr<SceneObject> SceneObject::Make(const std::string& name, const TBBox3D& box, EKind kind) {
  TMCCountedPtr<SceneObject> object;
  object.Adopt(new SceneObject(name, box, kind));
  return object;
}

// Each cast picks the base that belongs to the asked interface before the pointer becomes void*,
// which can no longer be adjusted. A plain object answers only the first branch; the other
// interfaces also depend on fKind.
MCResult SceneObject::QueryInterface(const MCGUID& riid, void** ppvObj) {
  if (!ppvObj) return MC_E_INVALIDARG;
  if (riid == IID_IMCUnknown || riid == IID_I3DShObject) {
    FillCountedSlot(ppvObj, static_cast<I3DShObject*>(this));
    return MC_S_OK;
  }
  if (riid == IID_I3DShExternalPrimitive && fKind == EKind::kExternalPrimitive) {
    FillCountedSlot(ppvObj, static_cast<I3DShExternalPrimitive*>(this));
    return MC_S_OK;
  }
  if (riid == IID_I3DShMasterGroup && fKind == EKind::kMasterGroup) {
    FillCountedSlot(ppvObj, static_cast<I3DShMasterGroup*>(this));
    return MC_S_OK;
  }
  if (riid == IID_I3DShPrimitive && fKind == EKind::kExternalPrimitive) {
    FillCountedSlot(ppvObj, static_cast<I3DShPrimitive*>(this));
    return MC_S_OK;
  }
  FillCountedSlot<IMCUnknown>(ppvObj, nullptr);
  return MC_E_NOINTERFACE;
}

uint32 SceneObject::Release() {
  // A count already at 0 would wrap round to 4294967295 if lowered again.
  if (fRefCount == 0) return 0;
  if (--fRefCount == 0) {
    delete this;
    return 0;
  }
  return fRefCount;
}

MCResult SceneObject::GetExtension(IMCUnknown** extension) {
  FillCountedSlot(reinterpret_cast<void**>(extension), fExtension.get());
  return fExtension ? MC_S_OK : MC_S_FALSE;
}

SceneObject* SceneObject::FromInterface(I3DShObject* object) { return dynamic_cast<SceneObject*>(object); }

MCResult SceneObject::Changed() {
  ++fChanges;
  return MC_S_OK;
}

MCResult SceneObject::GetName(TMCString& name) {
  name = fName.c_str();
  return MC_S_OK;
}

MCResult SceneObject::GetBoundingBox(TBBox3D& box) {
  box = fBox;
  return MC_S_OK;
}

void SceneObject::RemoveInstance(SceneInstance* instance) {
  fInstances.erase(std::remove(fInstances.begin(), fInstances.end(), instance), fInstances.end());
}

std::vector<SceneInstance*> SceneObject::InstancesInScene() const {
  std::vector<SceneInstance*> found;
  for (SceneInstance* instance : fInstances)
    if (instance->GetScene()) found.push_back(instance);
  return found;
}

uint32 SceneObject::GetInstanceCount() { return static_cast<uint32>(InstancesInScene().size()); }

// The index counts within the filtered list: with A in no scene and B in one, index 0 gives B. An
// index past the end is answered with a null object and an error.
MCResult SceneObject::GetInstance(uint32 index, I3DShInstance** instance) {
  const std::vector<SceneInstance*> found = InstancesInScene();
  I3DShInstance* answer = index < found.size() ? static_cast<I3DShInstance*>(found[index]) : nullptr;
  FillCountedSlot(reinterpret_cast<void**>(instance), answer);
  return answer ? MC_S_OK : MC_E_INVALIDARG;
}
