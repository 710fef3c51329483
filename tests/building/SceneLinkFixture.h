#pragma once
// A building shown in the headless host's scene: the host's current document holds a
// master object "House" for it with one instance at the top level, and the building is
// aggregated under a host primitive component whose owner object is that master.

#include "building/WallObjectFixture.h"
#include "host/interfaces/I3DShPrimitiveComponent.h"
#include "runtime/HostSceneDocument.h"

// The host's side of the aggregated building.
class HostedPrimitive final : public I3DShPrimitiveComponent {
 public:
  MCResult QueryInterface(const MCGUID& riid, void** ppvObj) override {
    if (riid == IID_I3DShPrimitiveComponent) {
      FillCountedSlot(ppvObj, static_cast<I3DShPrimitiveComponent*>(this));
      return MC_S_OK;
    }
    FillCountedSlot<IMCUnknown>(ppvObj, nullptr);
    return MC_E_NOINTERFACE;
  }
  // The test owns this object; the building's references are not counted.
  uint32 AddRef() override { return 2; }
  uint32 Release() override { return 1; }
  MCResult GetOwnerObject(I3DShObject** object) override {
    FillCountedSlot(reinterpret_cast<void**>(object), static_cast<I3DShObject*>(fOwner.get()));
    return MC_S_OK;
  }

  TMCCountedPtr<SceneObject> fOwner;
};

class SceneLinkFixture : public WallObjectFixture {
 protected:
  void SetUp() override {
    WallObjectFixture::SetUp();
    fEnvironment->Shell3D().SetSceneDocument(fDocument);
    TBBox3D box;
    box.AddPoint(TVector3(0, 0, 0));
    box.AddPoint(TVector3(10, 10, 3));
    fHouse = SceneObject::Make("House", box, SceneObject::EKind::kExternalPrimitive);
    GetScene().AddMasterObject(fHouse);
    fHouseInstance = GetScene().AddInstance(fHouse, SceneInstance::EKind::kStandard);
    fHost.fOwner = fHouse;
    fBuilding->SetControllingUnknown(&fHost);
  }
  void TearDown() override {
    fBuilding->SetControllingUnknown(nullptr);
    WallObjectFixture::TearDown();
  }

  Scene& GetScene() { return fDocument->GetSceneObject(); }
  // A master object of the scene with a box of the given extents from the origin.
  TMCCountedPtr<SceneObject> MakeObject(const char* name, const TVector3& extent,
                                        SceneObject::EKind kind = SceneObject::EKind::kPlain) {
    TBBox3D box;
    box.AddPoint(TVector3(0, 0, 0));
    box.AddPoint(extent);
    TMCCountedPtr<SceneObject> object = SceneObject::Make(name, box, kind);
    GetScene().AddMasterObject(object);
    return object;
  }
  // The element that an object's child path names, or null.
  SceneTreeElement* Linked(const SubObject* object) {
    const TTreeIdPath& path = object->GetChildPath();
    return GetScene().Find(std::vector<uint32>(path.fIds.begin(), path.fIds.end()));
  }
  static std::vector<uint32> Ids(const TTreeIdPath& path) { return std::vector<uint32>(path.fIds.begin(), path.fIds.end()); }

  TMCCountedPtr<HostSceneDocument> fDocument = HostSceneDocument::Make();
  TMCCountedPtr<SceneObject> fHouse;
  TMCCountedPtr<SceneInstance> fHouseInstance;
  HostedPrimitive fHost;
};
