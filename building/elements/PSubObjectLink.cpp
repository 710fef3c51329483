/*
 * Ties an inserted object to the scene instance that shows it, by a counted tree-id path instead
 * of a held pointer. SetSceneObject makes an instance, puts it in the building's private group and
 * hands its path to SetChildPath, which keeps the user counts of shared paths in step.
 * GetChildNoAddRef turns the path back into an instance on demand, and UpdateInstanceTransform
 * places that instance.
 */
#include <utility>

#include "building/elements/PLinkedPaths.h"
#include "building/elements/PSubObject.h"
#include "building/elements/PTreePath.h"
#include "building/primitive/ExceptionLog.h"
#include "building/primitive/PBuildingPrim.h"
#include "host/interfaces/I3DShExternalPrimitive.h"
#include "host/interfaces/I3DShInstance.h"
#include "host/interfaces/I3DShObject.h"
#include "host/interfaces/I3DShScene.h"
#include "host/interfaces/I3DShTreeElement.h"
#include "host/interfaces/InterfaceIds.h"
#include "host/sdk/HostServices.h"

// A leading id of 0 means no link, just as an empty path does.
bool SubObject::HasChildLink() const { return !fChildPath.IsEmpty() && fChildPath.fIds[0] != 0; }

void SubObject::SetChildPath(TTreeIdPath path) {
  // Everything that may throw comes first (the caller's copy included), so a failure
  // leaves the link as it was.
  const bool linked = !path.IsEmpty() && path.fIds[0] != 0;
  // Retaining before releasing keeps the count above zero when the new path equals the old one.
  if (linked) RetainLinkedPath(path);
  if (HasChildLink()) ReleaseLinkedPath(fChildPath);
  fChildPath.fIds.SwapWith(path.fIds);
}

// The pointer returned is borrowed from `element`, so it is good only while the caller's counted
// pointer lives. Failure throws, which lets callers chain on the result without a null test.
I3DShTreeElement* SubObject::TreeElementOf(IMCUnknown* instance, TMCCountedPtr<I3DShTreeElement>& element) {
  if (!instance || instance->QueryInterface(IID_I3DShTreeElement, element.AsSlot()) != MC_S_OK || !element)
    throw TMCException(MC_E_CANNOTCREATE, __FILE__, __LINE__);
  return element;
}

I3DShInstance* SubObject::GetChildNoAddRef(BuildingPrim* building) {
  if (!HasChildLink()) return nullptr;
  BuildingPrim* owner = fBuilding ? fBuilding : building;
  if (!owner) return nullptr;
  TMCCountedPtr<I3DShScene> scene;
  owner->GetScene(&scene);
  if (!scene) return nullptr;
  TMCCountedPtr<I3DShTreeElement> element;
  scene->GetTreeElementByPath(fChildPath, &element);
  if (!element) return nullptr;
  TMCCountedPtr<I3DShInstance> instance;
  element->QueryInterface(IID_I3DShInstance, instance.AsSlot());
  // The scene tree keeps the instance alive after this reference goes.
  return instance.get();
}

I3DShInstance* SubObject::SetSceneObject(I3DShObject* object) {
  ClearFlag(kObjectTransformValidFlag);
  if (!object) {
    I3DShInstance* linked = GetChildNoAddRef(nullptr);
    // Copies that keep naming the instance still show it; only the last one takes it out
    // of the scene.
    if (linked && GetLinkedPathUsers(fChildPath) <= 1) {
      TMCCountedPtr<I3DShTreeElement> element;
      TreeElementOf(linked, element)->RemoveFromParent();
      Invalidate();
    }
    // Every object that goes away unlinks: one that holds no link keeps its path.
    if (!IsNoLinkPath(fChildPath)) SetChildPath(MakeNoLinkPath());
    return nullptr;
  }

  TMCCountedPtrArray<I3DShInstance> instances;
  if (fBuilding) fBuilding->GetInstances(instances);
  TMCCountedPtr<IMCUnknown> external;
  MCGUID instanceClass = CLSID_StandardInstance;
  // External primitives get the standard instance class, other scene objects the scene instance
  // class; something that is neither leaves the link untouched.
  if (object->QueryInterface(IID_I3DShExternalPrimitive, external.AsSlot()) != MC_S_OK || !external) {
    TMCCountedPtr<I3DShObject> plain;
    if (object->QueryInterface(IID_I3DShObject, plain.AsSlot()) != MC_S_OK || !plain) return nullptr;
    instanceClass = CLSID_StandardSceneInstance;
  }
  TMCCountedPtr<I3DShInstance> instance;
  if (!gComponentUtilities ||
      gComponentUtilities->CreateComponent(instanceClass, nullptr, IID_I3DShInstance, instance.AsSlot()) != MC_S_OK ||
      !instance)
    throw TMCException(MC_E_CANNOTCREATE, __FILE__, __LINE__);
  instance->SetObject(object);
  TMCCountedPtr<I3DShTreeElement> element;
  TreeElementOf(instance, element);
  // A list with an element also proves that `fBuilding` is set, which the code below relies on.
  // Without one there is no group to insert into, and the new instance goes with its counted
  // pointer.
  if (instances.IsEmpty()) return nullptr;

  TMCCountedPtr<I3DShTreeElement> parent;
  TreeElementOf(instances[0], parent);
  I3DShTreeElement* group = fBuilding->GetPrivateGroup(parent);
  if (!group || group->InsertChild(element) != MC_S_OK) return nullptr;
  TTreeIdPath path;
  // The path can be read only once the element is in the tree. Without a path the link could not
  // be stored, so the insertion is undone and the old link stays.
  if (!ReadElementPath(element, path)) {
    element->RemoveFromParent();
    return nullptr;
  }
  SetChildPath(std::move(path));
  if (object->GetInstanceCount() >= 2) {
    TMCCountedPtr<I3DShInstance> first;
    int32 setting = 0;
    if (object->GetInstance(0, &first) == MC_S_OK && first && first->GetInstanceSetting(setting) == MC_S_OK)
      instance->SetInstanceSetting(setting);
  }
  // The private group holds the instance from here on.
  return instance.get();
}

// Links a new instance of the same object, not `instance` itself. An instance without an object is
// passed over, since a null would make SetSceneObject unlink.
void SubObject::LinkObjectOf(I3DShInstance* instance) {
  TMCCountedPtr<I3DShObject> object;
  if (instance->GetObject(&object) == MC_S_OK && object) SetSceneObject(object);
}

void SubObject::UnlinkQuietly(const char* context) {
  try {
    SetSceneObject(nullptr);
  } catch (...) {
    // The object's own count of the link still goes with the object.
    HandleCurrentException(context);
  }
}

void SubObject::UpdateInstanceTransform() {
  if (HasFlag(kObjectTransformValidFlag)) return;
  I3DShInstance* instance = GetChildNoAddRef(nullptr);
  // The valid flag stays clear here, so the next call looks for the instance again.
  if (!instance) return;
  if (fPlacementType != kPlacementKeepTransform) {
    TMCCountedPtr<I3DShObject> object;
    instance->GetObject(&object);
    TBBox3D box;
    if (object) object->GetBoundingBox(box);
    TMCCountedPtr<I3DShTreeElement> element;
    TreeElementOf(instance, element);
    TTreeTransform transform;
    ComputeTreeTransform(transform, box);
    element->SetTreeTransform(transform);
  }
  SetFlag(kObjectTransformValidFlag);
}
