#pragma once
// A master object of the headless host's scene: named, with a bounding box, shown by the
// instances that name it. An object whose geometry is a plug-in's primitive also answers
// I3DShExternalPrimitive and I3DShPrimitive.

#include <string>
#include <vector>

#include "host/TMCCountedPtr.h"
#include "host/interfaces/I3DShExternalPrimitive.h"
#include "host/interfaces/I3DShMasterGroup.h"
#include "host/interfaces/I3DShObject.h"
#include "host/interfaces/I3DShPrimitive.h"

class SceneInstance;

class SceneObject final : public I3DShObject,
                          public I3DShExternalPrimitive,
                          public I3DShPrimitive,
                          public I3DShMasterGroup {
 public:
  // A master group holds other objects and answers I3DShMasterGroup.
  enum class EKind { kPlain, kExternalPrimitive, kMasterGroup };
  static TMCCountedPtr<SceneObject> Make(const std::string& name, const TBBox3D& box, EKind kind = EKind::kPlain);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  virtual ~SceneObject() = default;

  MCResult QueryInterface(const MCGUID& riid, void** ppvObj) override;
  uint32 AddRef() override { return ++fRefCount; }
  uint32 Release() override;

  MCResult Changed() override;
  MCResult GetExtension(IMCUnknown** extension) override;
  // Counts as a change of the object.
  MCResult PrimitiveChanged() override { return Changed(); }
  // The plug-in's component behind an external primitive; the object holds it counted.
  void SetExtension(IMCUnknown* extension) { fExtension = extension; }
  MCResult GetName(TMCString& name) override;
  MCResult GetBoundingBox(TBBox3D& box) override;
  // Counts and lists only the instances that are in a scene.
  uint32 GetInstanceCount() override;
  MCResult GetInstance(uint32 index, I3DShInstance** instance) override;

  const std::string& GetNameText() const { return fName; }
  // A rename by the host; the scene finds the object by its new name from then on.
  void SetNameText(const std::string& name) { fName = name; }
  int GetChangeCount() const { return fChanges; }
  // Our own objects behind an object interface, or null for a foreign one.
  static SceneObject* FromInterface(I3DShObject* object);

  // Kept by the instances: an instance names its object while it shows it.
  void AddInstance(SceneInstance* instance) { fInstances.push_back(instance); }
  void RemoveInstance(SceneInstance* instance);

 private:
  SceneObject(const std::string& name, const TBBox3D& box, EKind kind) : fName(name), fBox(box), fKind(kind) {}
  std::vector<SceneInstance*> InstancesInScene() const;

  uint32 fRefCount = 1;
  std::string fName;
  TBBox3D fBox;
  EKind fKind;
  int fChanges = 0;
  std::vector<SceneInstance*> fInstances;
  TMCCountedPtr<IMCUnknown> fExtension;  // not counted: each instance holds its object
};
