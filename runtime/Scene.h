#pragma once
// The headless host's scene: a tree of elements under a root group (the root is no part
// of any path), the master objects, found by name, and what the user has selected of them.

#include <string>
#include <vector>

#include "host/interfaces/I3DShScene.h"
#include "runtime/HostObject.h"
#include "runtime/SceneObject.h"
#include "runtime/SceneTree.h"

class Scene final : public THostObject<I3DShScene> {
 public:
  static TMCCountedPtr<Scene> Make();
  ~Scene() override;

  MCResult GetTreeElementByPath(const TTreeIdPath& path, I3DShTreeElement** element) override;
  MCResult GetMasterObjectByName(const TMCString& name, I3DShObject** object) override;
  uint32 GetMasterObjectCount() override { return static_cast<uint32>(fMasters.size()); }
  MCResult GetMasterObjectByIndex(uint32 index, I3DShObject** object) override;

  SceneGroup& GetRoot() { return *fRoot; }
  // The element at the path, or null; an empty path names no element.
  SceneTreeElement* Find(const std::vector<uint32>& path) const;
  // A later object of an existing name takes the name's place.
  void AddMasterObject(SceneObject* object);
  SceneObject* FindMasterObject(const std::string& name) const;
  // A new instance of `object` at the top level of the tree.
  TMCCountedPtr<SceneInstance> AddInstance(SceneObject* object, SceneInstance::EKind kind);
  // Every element of the tree below the root, depth first.
  std::vector<SceneTreeElement*> GetElements() const;

  uint32 TakeNextId() { return fNextId++; }

  // The user's selection: objects and tree elements, in the order selected; selecting an
  // item twice keeps its first place.
  void Select(IMCUnknown* item);
  void ClearSelection() { fSelection.clear(); }
  // How many selected items answer `iid`, and the one at `index` among them as that
  // interface in the counted slot `item` (MC_S_FALSE and null past the last).
  uint32 GetSelectedCount(const MCGUID& iid) const;
  MCResult GetSelectedItem(const MCGUID& iid, uint32 index, void** item) const;

 private:
  Scene();

  TMCCountedPtr<SceneGroup> fRoot;
  std::vector<TMCCountedPtr<SceneObject>> fMasters;
  std::vector<TMCCountedPtr<IMCUnknown>> fSelection;
  uint32 fNextId = 1;
};
