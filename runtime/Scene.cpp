/*
 * Keeps a tree of elements, a list of master objects and the user's selection, and answers lookups
 * on them by path, name, index or interface. The interface methods for paths and masters wrap
 * plain finders: they fill the caller's slot with the result or null and report MC_S_FALSE when
 * nothing was found. The finders and GetElements return bare pointers without a reference for the
 * caller, so one that is to outlast the item's place in the scene needs its own.
 */
#include "runtime/Scene.h"

#include "host/TMCString.h"

Scene::Scene() : THostObject(IID_I3DShScene), fRoot(SceneGroup::Make()) { fRoot->fRootOf = this; }

// The root is counted and may outlive the scene, so its pointer back is cleared here.
Scene::~Scene() { fRoot->fRootOf = nullptr; }

TMCCountedPtr<Scene> Scene::Make() {
  TMCCountedPtr<Scene> scene;
  scene.Adopt(new Scene());
  return scene;
}

SceneTreeElement* Scene::Find(const std::vector<uint32>& path) const {
  if (path.empty()) return nullptr;
  SceneTreeElement* element = fRoot.get();
  // Each id picks a child of the element reached so far: {3, 7} is child 7 of the root's child 3.
  for (const uint32 id : path) {
    element = element->FindChild(id);
    if (!element) return nullptr;
  }
  return element;
}

MCResult Scene::GetTreeElementByPath(const TTreeIdPath& path, I3DShTreeElement** element) {
  SceneTreeElement* found = Find(std::vector<uint32>(path.fIds.begin(), path.fIds.end()));
  FillCountedSlot(reinterpret_cast<void**>(element), static_cast<I3DShTreeElement*>(found));
  return found ? MC_S_OK : MC_S_FALSE;
}

void Scene::AddMasterObject(SceneObject* object) {
  for (TMCCountedPtr<SceneObject>& master : fMasters) {
    if (master->GetNameText() == object->GetNameText()) {
      // Replaced in place, so the new object takes over the old one's index and the other indices
      // do not shift.
      master = object;
      return;
    }
  }
  fMasters.emplace_back(object);
}

SceneObject* Scene::FindMasterObject(const std::string& name) const {
  for (const TMCCountedPtr<SceneObject>& master : fMasters)
    if (master->GetNameText() == name) return master.get();
  return nullptr;
}

MCResult Scene::GetMasterObjectByName(const TMCString& name, I3DShObject** object) {
  SceneObject* found = FindMasterObject(name.StrGet());
  FillCountedSlot(reinterpret_cast<void**>(object), static_cast<I3DShObject*>(found));
  return found ? MC_S_OK : MC_S_FALSE;
}

MCResult Scene::GetMasterObjectByIndex(uint32 index, I3DShObject** object) {
  SceneObject* found = index < fMasters.size() ? fMasters[index].get() : nullptr;
  FillCountedSlot(reinterpret_cast<void**>(object), static_cast<I3DShObject*>(found));
  return found ? MC_S_OK : MC_S_FALSE;
}

TMCCountedPtr<SceneInstance> Scene::AddInstance(SceneObject* object, SceneInstance::EKind kind) {
  TMCCountedPtr<SceneInstance> instance = SceneInstance::Make(kind);
  instance->SetObject(object);
  instance->SetName(TMCDynamicString(object->GetNameText().c_str()));
  fRoot->InsertChild(instance.get());
  return instance;
}

std::vector<SceneTreeElement*> Scene::GetElements() const {
  std::vector<SceneTreeElement*> elements;
  std::vector<SceneTreeElement*> pending;
  // Pushed in reverse, so the first child is popped first: with A holding A1 and A2, followed by
  // B, the order is A, A1, A2, B.
  for (auto it = fRoot->GetChildren().rbegin(); it != fRoot->GetChildren().rend(); ++it) pending.push_back(it->get());
  while (!pending.empty()) {
    SceneTreeElement* element = pending.back();
    pending.pop_back();
    elements.push_back(element);
    const auto& children = element->GetChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(it->get());
  }
  return elements;
}

void Scene::Select(IMCUnknown* item) {
  if (!item) return;
  for (const TMCCountedPtr<IMCUnknown>& selected : fSelection)
    if (selected.get() == item) return;
  fSelection.emplace_back(item);
}

uint32 Scene::GetSelectedCount(const MCGUID& iid) const {
  uint32 count = 0;
  for (const TMCCountedPtr<IMCUnknown>& selected : fSelection) {
    TMCCountedPtr<IMCUnknown> answered;
    if (selected->QueryInterface(iid, answered.AsSlot()) == MC_S_OK && answered) ++count;
  }
  return count;
}

MCResult Scene::GetSelectedItem(const MCGUID& iid, uint32 index, void** item) const {
  if (!item) return MC_E_INVALIDARG;
  FillCountedSlot<IMCUnknown>(item, nullptr);
  for (const TMCCountedPtr<IMCUnknown>& selected : fSelection) {
    TMCCountedPtr<IMCUnknown> answered;
    if (selected->QueryInterface(iid, answered.AsSlot()) != MC_S_OK || !answered) continue;
    // Only items that answer the interface use up the index: if X does not and Y and Z do, index 1
    // passes Y and returns Z.
    if (index-- == 0) {
      *item = answered.get();
      // This reference is the caller's; the local pointer gives up its own on return.
      answered->AddRef();
      return MC_S_OK;
    }
  }
  return MC_S_FALSE;
}
