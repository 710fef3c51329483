/*
 * Links the building to the host's scene tree. GetInstances goes from the controlling unknown to
 * the owner object and looks that object's name up in the scene to reach the instances.
 * GetPrivateGroup hands out a group element that the building remembers by its tree path in
 * fPrivateGroupPath, and calls CreatePrivateGroup when there is none or the path no longer leads
 * to an element. Both start from GetScene and give up when it yields no scene.
 */
#include "building/elements/PTreePath.h"
#include "building/primitive/PBuildingPrim.h"
#include "host/interfaces/I3DShGroup.h"
#include "host/interfaces/I3DShInstance.h"
#include "host/interfaces/I3DShObject.h"
#include "host/interfaces/I3DShPrimitiveComponent.h"
#include "host/interfaces/I3DShScene.h"
#include "host/interfaces/I3DShSceneDocument.h"
#include "host/interfaces/I3DShTreeElement.h"
#include "host/interfaces/InterfaceIds.h"
#include "host/sdk/HostServices.h"

// MC_S_OK does not prove a scene: without a document it is returned with *scene left as it was, so
// callers pass an empty pointer and test it.
MCResult BuildingPrim::GetScene(I3DShScene** scene) {
  TMCCountedPtr<I3DShSceneDocument> document;
  if (!gShell3DUtilities || gShell3DUtilities->GetSceneDocument(&document) != MC_S_OK || !document) return MC_S_OK;
  return document->GetScene(scene);
}

// Appends to instances without clearing it; when a link on the way to the master object is
// missing, the list stays as given.
void BuildingPrim::GetInstances(TMCCountedPtrArray<I3DShInstance>& instances) {
  IMCUnknown* outer = GetControllingUnknown();
  if (!outer) return;
  TMCCountedPtr<I3DShPrimitiveComponent> component;
  if (outer->QueryInterface(IID_I3DShPrimitiveComponent, component.AsSlot()) != MC_S_OK || !component) return;
  TMCCountedPtr<I3DShObject> owner;
  if (component->GetOwnerObject(&owner) != MC_S_OK || !owner) return;
  TMCCountedPtr<I3DShObject> object;
  if (owner->QueryInterface(IID_I3DShObject, object.AsSlot()) != MC_S_OK || !object) return;
  TMCCountedPtr<I3DShScene> scene;
  GetScene(&scene);
  if (!scene) return;
  TMCString255 name;
  object->GetName(name);
  TMCCountedPtr<I3DShObject> master;
  if (scene->GetMasterObjectByName(name, &master) != MC_S_OK || !master) return;
  const uint32 count = master->GetInstanceCount();
  for (uint32 i = 0; i < count; ++i) {
    TMCCountedPtr<I3DShInstance> instance;
    if (master->GetInstance(i, &instance) == MC_S_OK && instance) instances.AddElem(instance);
  }
}

I3DShTreeElement* BuildingPrim::CreatePrivateGroup(I3DShTreeElement* parent) {
  TMCCountedPtr<I3DShGroup> group;
  if (!gComponentUtilities ||
      gComponentUtilities->CreateComponent(CLSID_StandardGroup, nullptr, IID_I3DShGroup, group.AsSlot()) != MC_S_OK ||
      !group)
    throw TMCException(MC_E_CANNOTCREATE, __FILE__, __LINE__);
  TMCCountedPtr<I3DShTreeElement> element;
  if (group->QueryInterface(IID_I3DShTreeElement, element.AsSlot()) != MC_S_OK || !element)
    throw TMCException(MC_E_CANNOTCREATE, __FILE__, __LINE__);
  element->SetName(TMCString63("Building Private"));
  // Without a parent in the tree nothing would keep the group.
  if (!parent || parent->InsertChild(element) != MC_S_OK) throw TMCException(MC_E_CANNOTCREATE, __FILE__, __LINE__);
  // The path describes the element's place in the tree, so it is read after the insertion. If that
  // fails, the group is taken out again, and fPrivateGroupPath keeps its old value.
  TTreeIdPath path;
  if (!ReadElementPath(element, path)) {
    element->RemoveFromParent();
    throw TMCException(MC_E_CANNOTCREATE, __FILE__, __LINE__);
  }
  fPrivateGroupPath.fIds.SwapWith(path.fIds);
  // The scene tree keeps the group alive.
  return element.get();
}

// Null means that there is no scene; a group that cannot be made throws from CreatePrivateGroup.
// The result carries no reference for the caller to release.
I3DShTreeElement* BuildingPrim::GetPrivateGroup(I3DShTreeElement* parent) {
  TMCCountedPtr<I3DShScene> scene;
  GetScene(&scene);
  if (!scene) return nullptr;
  if (!fPrivateGroupPath.IsEmpty() && fPrivateGroupPath.fIds[0] == 0) return CreatePrivateGroup(parent);
  TMCCountedPtr<I3DShTreeElement> found;
  if (scene->GetTreeElementByPath(fPrivateGroupPath, &found) == MC_S_OK && found) return found.get();
  // The user took the group out of the scene: it is made again, and until that worked
  // the stored path says so.
  SetPrivateGroupPathToNone();
  return CreatePrivateGroup(parent);
}
