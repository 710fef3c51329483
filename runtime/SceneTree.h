#pragma once
// The headless host's scene tree: elements with 32-bit ids, each holding its children
// counted and knowing its parent. An element gets its id when it first enters a scene
// (ids are unique within that scene and never 0); its tree-id path is the ids from the
// scene's top level down to it, the scene's root itself not included.

#include <string>
#include <vector>

#include "host/TMCCountedPtr.h"
#include "host/interfaces/I3DShGroup.h"
#include "host/interfaces/I3DShInstance.h"
#include "host/interfaces/I3DShObject.h"
#include "host/interfaces/I3DShTreeElement.h"

class Scene;

class SceneTreeElement : public I3DShTreeElement {
 public:
  SceneTreeElement(const SceneTreeElement&) = delete;
  SceneTreeElement& operator=(const SceneTreeElement&) = delete;
  virtual ~SceneTreeElement();

  MCResult QueryInterface(const MCGUID& riid, void** ppvObj) override;
  uint32 AddRef() override { return ++fRefCount; }
  uint32 Release() override;

  MCResult GetName(TMCString& name) override;
  MCResult SetName(const TMCString& name) override;
  MCResult InsertChild(I3DShTreeElement* child) override;
  MCResult RemoveFromParent() override;
  MCResult GetTreeIdPath(uint32* ids, uint32 capacity, uint32& count) override;
  MCResult SetTreeTransform(const TTreeTransform& transform) override;

  uint32 GetId() const { return fId; }
  const std::string& GetNameText() const { return fName; }
  SceneTreeElement* GetParent() const { return fParent; }
  const std::vector<TMCCountedPtr<SceneTreeElement>>& GetChildren() const { return fChildren; }
  const TTreeTransform& GetTransform() const { return fTransform; }
  // The scene the element is in, or null while it is in none.
  Scene* GetScene() const;
  // The path of ids as GetTreeIdPath gives it; empty while the element is in no scene.
  std::vector<uint32> GetPath() const;
  // The child with that id, or null.
  SceneTreeElement* FindChild(uint32 id) const;

  // Our own elements behind a tree-element interface, or null for a foreign one.
  static SceneTreeElement* FromInterface(I3DShTreeElement* element);

 protected:
  SceneTreeElement() = default;
  // The interface this kind answers besides the tree element, or null.
  virtual void* GetKindInterface(const MCGUID& riid) = 0;

 private:
  friend class Scene;
  // Gives this element and its subtree ids of `scene` where they have none.
  void EnterScene(Scene& scene);

  uint32 fRefCount = 1;
  uint32 fId = 0;
  std::string fName;
  SceneTreeElement* fParent = nullptr;  // not counted: the parent holds its children
  Scene* fRootOf = nullptr;             // set on a scene's root only
  std::vector<TMCCountedPtr<SceneTreeElement>> fChildren;
  TTreeTransform fTransform;
};

// A group: an element that only holds children.
class SceneGroup final : public SceneTreeElement, public I3DShGroup {
 public:
  static TMCCountedPtr<SceneGroup> Make();

  MCResult QueryInterface(const MCGUID& riid, void** ppvObj) override {
    return SceneTreeElement::QueryInterface(riid, ppvObj);
  }
  uint32 AddRef() override { return SceneTreeElement::AddRef(); }
  uint32 Release() override { return SceneTreeElement::Release(); }

 protected:
  void* GetKindInterface(const MCGUID& riid) override;
};

// An instance: an element that shows one scene object. A standard instance shows a
// primitive's object, a scene instance any other object.
class SceneInstance final : public SceneTreeElement, public I3DShInstance {
 public:
  enum class EKind { kStandard, kScene };
  static TMCCountedPtr<SceneInstance> Make(EKind kind);
  ~SceneInstance() override;

  MCResult QueryInterface(const MCGUID& riid, void** ppvObj) override {
    return SceneTreeElement::QueryInterface(riid, ppvObj);
  }
  uint32 AddRef() override { return SceneTreeElement::AddRef(); }
  uint32 Release() override { return SceneTreeElement::Release(); }

  MCResult GetObject(I3DShObject** object) override;
  MCResult SetObject(I3DShObject* object) override;
  MCResult GetInstanceSetting(int32& setting) override;
  MCResult SetInstanceSetting(int32 setting) override;
  // The headless host's instances give their objects no shaders of their own.
  uint32 GetMasterShaderCount() override { return 0; }
  MCResult GetMasterShader(uint32 index, I3DShShader** shader) override;

  EKind GetKind() const { return fKind; }
  I3DShObject* GetShownObject() const { return fObject; }
  int32 GetSetting() const { return fSetting; }

 protected:
  void* GetKindInterface(const MCGUID& riid) override;

 private:
  explicit SceneInstance(EKind kind) : fKind(kind) {}

  EKind fKind;
  TMCCountedPtr<I3DShObject> fObject;
  int32 fSetting = 0;
};
