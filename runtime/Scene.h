#pragma once
// The headless host's scene: a tree of elements under a root group (the root is no part
// of any path) and the master objects, found by name.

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

 private:
  Scene();

  TMCCountedPtr<SceneGroup> fRoot;
  std::vector<TMCCountedPtr<SceneObject>> fMasters;
  uint32 fNextId = 1;
};
