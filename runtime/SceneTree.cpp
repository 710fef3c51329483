/*
 * Keeps the links of the scene tree whole while elements are inserted, moved, removed and
 * destroyed, and ties instances to the objects they show. Parents hold children counted and
 * children point back uncounted, so both sides are changed together. The scene of an element is
 * not stored but found by climbing to the top, so an element must be linked before it can be given
 * an id. Instances likewise hold their object counted and sign in and out of its uncounted list.
 */
#include "runtime/SceneTree.h"

#include <algorithm>

#include "host/TMCString.h"
#include "host/interfaces/InterfaceIds.h"
#include "runtime/Scene.h"
#include "runtime/SceneObject.h"

SceneTreeElement::~SceneTreeElement() {
  // Others may still hold a child, which then outlives this element and must not keep a pointer to
  // it.
  for (const TMCCountedPtr<SceneTreeElement>& child : fChildren) child->fParent = nullptr;
}

MCResult SceneTreeElement::QueryInterface(const MCGUID& riid, void** ppvObj) {
  if (!ppvObj) return MC_E_INVALIDARG;
  if (riid == IID_IMCUnknown || riid == IID_I3DShTreeElement) {
    FillCountedSlot(ppvObj, static_cast<I3DShTreeElement*>(this));
    return MC_S_OK;
  }
  if (void* found = GetKindInterface(riid)) {
    // The new reference is counted before the old one in the slot is released, as both may be to
    // the same object. The slot must hold null or a counted pointer on entry.
    AddRef();
    IMCUnknown* old = static_cast<IMCUnknown*>(*ppvObj);
    *ppvObj = found;
    if (old) old->Release();
    return MC_S_OK;
  }
  FillCountedSlot<IMCUnknown>(ppvObj, nullptr);
  return MC_E_NOINTERFACE;
}

uint32 SceneTreeElement::Release() {
  if (fRefCount == 0) return 0;
  if (--fRefCount == 0) {
    delete this;
    return 0;
  }
  return fRefCount;
}

SceneTreeElement* SceneTreeElement::FromInterface(I3DShTreeElement* element) {
  return dynamic_cast<SceneTreeElement*>(element);
}

MCResult SceneTreeElement::GetName(TMCString& name) {
  name = fName.c_str();
  return MC_S_OK;
}

MCResult SceneTreeElement::SetName(const TMCString& name) {
  fName = name.StrGet();
  return MC_S_OK;
}

Scene* SceneTreeElement::GetScene() const {
  const SceneTreeElement* element = this;
  while (element->fParent) element = element->fParent;
  return element->fRootOf;
}

void SceneTreeElement::EnterScene(Scene& scene) {
  // A work list: a scene tree may be deep.
  std::vector<SceneTreeElement*> pending{this};
  while (!pending.empty()) {
    SceneTreeElement* element = pending.back();
    pending.pop_back();
    // An element that has an id keeps it, so moving it within its scene does not change it.
    if (element->fId == 0) element->fId = scene.TakeNextId();
    for (const TMCCountedPtr<SceneTreeElement>& child : element->fChildren) pending.push_back(child.get());
  }
}

MCResult SceneTreeElement::InsertChild(I3DShTreeElement* child) {
  SceneTreeElement* element = FromInterface(child);
  if (!element) return MC_E_INVALIDARG;
  // Refuses this element itself and its ancestors: either would close the parent chain into a
  // ring, and the climb in GetScene would not end.
  for (const SceneTreeElement* up = this; up; up = up->fParent)
    if (up == element) return MC_E_INVALIDARG;
  const TMCCountedPtr<SceneTreeElement> keep(element);
  // Inserting a child again under the same parent therefore moves it to the end of the list.
  element->RemoveFromParent();
  element->fParent = this;
  fChildren.push_back(keep);
  if (Scene* scene = GetScene()) element->EnterScene(*scene);
  return MC_S_OK;
}

MCResult SceneTreeElement::RemoveFromParent() {
  SceneTreeElement* parent = fParent;
  if (!parent) return MC_S_FALSE;
  fParent = nullptr;
  // The parent's reference may be the last one: it goes only after the list is whole.
  TMCCountedPtr<SceneTreeElement> keep(this);
  auto& siblings = parent->fChildren;
  siblings.erase(std::find_if(siblings.begin(), siblings.end(),
                              [this](const TMCCountedPtr<SceneTreeElement>& c) { return c.get() == this; }));
  return MC_S_OK;
}

std::vector<uint32> SceneTreeElement::GetPath() const {
  std::vector<uint32> path;
  if (!GetScene()) return path;
  // With element 9 below element 7 below the root, the climb collects 9, 7 and the reversal gives
  // 7, 9.
  for (const SceneTreeElement* element = this; element->fParent; element = element->fParent)
    path.push_back(element->fId);
  std::reverse(path.begin(), path.end());
  return path;
}

MCResult SceneTreeElement::GetTreeIdPath(uint32* ids, uint32 capacity, uint32& count) {
  const std::vector<uint32> path = GetPath();
  // Set to the full length even when fewer ids fit: a path of three with room for two writes two
  // ids and answers 3. A null `ids` asks for the length alone.
  count = static_cast<uint32>(path.size());
  if (path.empty()) return MC_E_FAIL;
  for (uint32 i = 0; ids && i < capacity && i < count; ++i) ids[i] = path[i];
  return MC_S_OK;
}

MCResult SceneTreeElement::SetTreeTransform(const TTreeTransform& transform) {
  fTransform = transform;
  return MC_S_OK;
}

SceneTreeElement* SceneTreeElement::FindChild(uint32 id) const {
  for (const TMCCountedPtr<SceneTreeElement>& child : fChildren)
    if (child->fId == id) return child.get();
  return nullptr;
}

TMCCountedPtr<SceneGroup> SceneGroup::Make() {
  TMCCountedPtr<SceneGroup> group;
  group.Adopt(new SceneGroup());
  return group;
}

void* SceneGroup::GetKindInterface(const MCGUID& riid) {
  return riid == IID_I3DShGroup ? static_cast<I3DShGroup*>(this) : nullptr;
}

TMCCountedPtr<SceneInstance> SceneInstance::Make(EKind kind) {
  TMCCountedPtr<SceneInstance> instance;
  instance.Adopt(new SceneInstance(kind));
  return instance;
}

SceneInstance::~SceneInstance() {
  // Runs before fObject lets go, so the object is still there to sign out of.
  if (SceneObject* shown = SceneObject::FromInterface(fObject)) shown->RemoveInstance(this);
}

void* SceneInstance::GetKindInterface(const MCGUID& riid) {
  return riid == IID_I3DShInstance ? static_cast<I3DShInstance*>(this) : nullptr;
}

MCResult SceneInstance::GetObject(I3DShObject** object) {
  FillCountedSlot(reinterpret_cast<void**>(object), fObject.get());
  return fObject ? MC_S_OK : MC_S_FALSE;
}

MCResult SceneInstance::SetObject(I3DShObject* object) {
  if (object == fObject) return MC_S_OK;
  // Signing out comes before the assignment, which may drop the last reference to the old object.
  if (SceneObject* old = SceneObject::FromInterface(fObject)) old->RemoveInstance(this);
  fObject = object;
  if (SceneObject* shown = SceneObject::FromInterface(object)) shown->AddInstance(this);
  return MC_S_OK;
}

MCResult SceneInstance::GetInstanceSetting(int32& setting) {
  setting = fSetting;
  return MC_S_OK;
}

MCResult SceneInstance::SetInstanceSetting(int32 setting) {
  fSetting = setting;
  return MC_S_OK;
}

MCResult SceneInstance::GetMasterShader(uint32, I3DShShader** shader) {
  FillCountedSlot(reinterpret_cast<void**>(shader), static_cast<IMCUnknown*>(nullptr));
  return MC_S_FALSE;
}
