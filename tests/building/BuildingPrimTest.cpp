/*
 * Exercises one building object: its level stack, surface domains, cached bounding box, facet
 * mesh, cloning, and its role as the inner object of a host primitive. Tests start from the
 * building the fixture supplies, and some first load a short text record, which replaces what the
 * building held. In the last test a fake host primitive on the stack counts change notices and
 * references, so that both the forwarding and the balance of references can be checked.
 */
#include <gtest/gtest.h>

#include "building/BuildingFixture.h"
#include "host/interfaces/I3DShObject.h"
#include "host/interfaces/I3DShPrimitiveComponent.h"
#include "building/primitive/BuildingClassIds.h"
#include "host/interfaces/InterfaceIds.h"

namespace {

using BuildingPrimTest = BuildingFixture;

TEST_F(BuildingPrimTest, NewBuildingHasOneLevelAtTheGroundAndTheEightDefaultDomains) {
  ASSERT_EQ(fBuilding->GetLevelCount(), 1u);
  EXPECT_EQ(fBuilding->GetGroundLevelIndex(), 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Level 1"}));
  ASSERT_EQ(fBuilding->GetUVSpaceCount(), 8u);
  const char* const names[8] = {"Exterior Wall Faces and Edges", "Interior Walls and Columns", "Floors", "Ceilings",
                                "Roof Eaves and Gable Ends", "Roof Slopes", "Roof Ridges and Flat Tops",
                                "Roof Underside"};
  for (uint32 i = 0; i < 8; ++i) {
    UVSpaceInfo info;
    ASSERT_EQ(fBuilding->GetUVSpace(i, &info), MC_S_OK);
    EXPECT_EQ(info.fId, static_cast<int32>(i));
    EXPECT_EQ(info.fName, names[i]);
  }
  UVSpaceInfo untouched;
  // 77 is a marker: an index past the last domain must answer MC_S_FALSE and leave the caller's
  // structure unwritten.
  untouched.fId = 77;
  EXPECT_EQ(fBuilding->GetUVSpace(8, &untouched), MC_S_FALSE);
  EXPECT_EQ(untouched.fId, 77);
}

TEST_F(BuildingPrimTest, NewDomainTakesTheLowestFreeIdFromTheDomainCountOn) {
  EXPECT_EQ(fBuilding->AddShadingDomain(TMCString31("Glass")), 8);
  // Reading drops "Glass" along with its id. "A" and "B" follow the eight defaults as 8 and 9, so
  // the next domain gets 10; had "Glass" stayed, it would get 11.
  ASSERT_EQ(ReadRecord("Buil {\nLeve {\n}\nShDo \"A\"\nShDo \"B\"\n}\n"), MC_S_OK);
  EXPECT_EQ(fBuilding->GetShadingDomain(9).fId, 9);
  EXPECT_EQ(fBuilding->AddShadingDomain(TMCString31("C")), 10);
}

TEST_F(BuildingPrimTest, BoundingBoxIsCachedUntilTheStackChanges) {
  TBBox3D box;
  fBuilding->GetBoundingBox(box);
  EXPECT_EQ(box.fMin, TVector3(-1, -1, -1));
  EXPECT_EQ(box.fMax, TVector3(1, 1, 1));
  EXPECT_TRUE(fBuilding->IsBoundingBoxValid());
  fBuilding->InsertNewLevel(-2, 0, -1);
  EXPECT_FALSE(fBuilding->IsBoundingBoxValid());
  TBBox3D selection;
  // A box asked for with a selection of levels must not be stored as the cached box, so the cache
  // stays invalid after this call.
  fBuilding->GetBoundingBox(selection, 0, 1);
  EXPECT_FALSE(fBuilding->IsBoundingBoxValid());
}

TEST_F(BuildingPrimTest, FacetMeshOfASelectorThatNamesNoLevelIsEmpty) {
  // With fRenderAllLevels at 0, fRenderedLevel picks the level. 0 is in this list although level
  // index 0 exists, so the selector is not a plain index. The answer is still a real mesh with no
  // facets, not a null pointer.
  for (const int32 selector : {-2, 0, 3, -3, 1 << 30}) {
    fBuilding->GetData().fRenderAllLevels = 0;
    fBuilding->GetData().fRenderedLevel = selector;
    TMCCountedPtr<FacetMesh> mesh;
    EXPECT_EQ(fBuilding->GetFacetMesh(0, &mesh), MC_S_OK) << selector;
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->GetFacetCount(), 0u);
  }
}

TEST_F(BuildingPrimTest, FailedFacetMeshIsReportedWithAFailureResult) {
  TMCCountedPtr<FacetMesh> mesh;
  // The forced allocation failure comes back as MC_S_FALSE, so a caller has to compare the result
  // with MC_S_OK to notice it.
  fEnvironment->Memory().FailAllocation(1);
  EXPECT_EQ(fBuilding->GetFacetMesh(0, &mesh), MC_S_FALSE);
}

TEST_F(BuildingPrimTest, CloneCopiesLevelsUserDomainsAndSettingsButNotTheImagePaths) {
  ASSERT_EQ(ReadRecord("Buil {\nVers 1.3\nUVLe 4\nShDo \"Brick\"\nLeve {\nLevH 2\nName \"Cellar\"\n}\n"
                       "Leve {\n}\nGrdI 1\nFBRP \"/images/front.png\"\n}\n"),
            MC_S_OK);
  fBuilding->GetData().SetDefaultDoorLength(1.5f);
  TMCCountedPtr<IExDataExchanger> made;
  ASSERT_EQ(fBuilding->Clone(&made, nullptr), MC_S_OK);
  TMCCountedPtr<IMCUnknown> same;
  ASSERT_EQ(made->QueryInterface(CLSID_HousePrim, same.AsSlot()), MC_S_OK);
  // Detach gives up the smart pointer's hold without releasing it, so the reference now belongs to
  // this test and is returned by the Release at the end.
  BuildingPrim* copy = BuildingPrim::FromUnknown(same.Detach());
  ASSERT_EQ(copy->GetLevelCount(), 2u);
  EXPECT_EQ(copy->GetLevel(0)->GetHeight(), 2.0f);
  EXPECT_EQ(copy->GetLevel(0)->GetName(), "Cellar");
  // Copied levels must point to the new building; a pointer to the source would tie the clone to
  // an object it does not own.
  EXPECT_EQ(copy->GetLevel(0)->GetBuilding(), copy);
  EXPECT_EQ(copy->GetGroundLevelIndex(), 1);
  EXPECT_EQ(copy->GetLevel(0)->GetElevation(), -2.0f);
  ASSERT_EQ(copy->GetUVSpaceCount(), 9u);
  EXPECT_EQ(copy->GetShadingDomain(8).fName, "Brick");
  EXPECT_EQ(copy->GetData().fUVLength, 4.0f);
  EXPECT_EQ(copy->GetData().fDefaultDoorLength, 1.5f);
  EXPECT_TRUE(copy->GetData().fFrontBackImagePath.IsEmpty());
  copy->Release();
}

// The host's side of an aggregated primitive: it answers the primitive-component query
// and counts the change notifications of its owner object.
class FakeHostPrimitive final : public I3DShPrimitiveComponent, public I3DShObject {
 public:
  MCResult QueryInterface(const MCGUID& riid, void** ppvObj) override {
    if (riid == IID_I3DShPrimitiveComponent) {
      // The slot is untyped and the class has two interface bases at different addresses, so the
      // cast has to pick the base that the caller will read from the slot.
      FillCountedSlot(ppvObj, static_cast<I3DShPrimitiveComponent*>(this));
      return MC_S_OK;
    }
    return MC_E_NOINTERFACE;
  }
  uint32 AddRef() override { return ++fCount; }
  // Counts without deleting, because the object lives on the stack. Starting from 1, the count
  // must be back at 1 when the building has let go.
  uint32 Release() override { return --fCount; }
  MCResult GetOwnerObject(I3DShObject** object) override {
    FillCountedSlot(reinterpret_cast<void**>(object), static_cast<I3DShObject*>(this));
    return MC_S_OK;
  }
  MCResult Changed() override {
    ++fChanges;
    return MC_S_OK;
  }
  MCResult GetName(TMCString&) override { return MC_E_NOTIMPL; }
  MCResult GetBoundingBox(TBBox3D&) override { return MC_E_NOTIMPL; }
  uint32 GetInstanceCount() override { return 0; }
  MCResult GetInstance(uint32, I3DShInstance**) override { return MC_E_NOTIMPL; }

  uint32 fCount = 1;
  int fChanges = 0;
};

TEST_F(BuildingPrimTest, DataChangeIsPassedToTheOwnerObjectOfTheOuterPrimitive) {
  FakeHostPrimitive host;
  // With no outer object set there is nobody to notify, yet the call succeeds. The single change
  // counted below therefore comes from the second call.
  EXPECT_EQ(fBuilding->ExtensionDataChanged(), MC_S_OK);
  fBuilding->SetControllingUnknown(static_cast<I3DShPrimitiveComponent*>(&host));
  EXPECT_EQ(fBuilding->ExtensionDataChanged(), MC_S_OK);
  fBuilding->SetControllingUnknown(nullptr);
  EXPECT_EQ(host.fChanges, 1);
  EXPECT_EQ(host.fCount, 1u);
}

}  // namespace
