// The building modeler as the host meets it: made by the loaded bundle's factory, bound
// to a building of the bundle's, its window and panes built from the bundle's resources,
// and gone without a trace after the room is closed.

#include <gtest/gtest.h>

#include "BundleFixture.h"
#include "building/primitive/BuildingClassIds.h"
#include "host/interfaces/I3DExModule.h"
#include "host/interfaces/I3DShGroup.h"
#include "host/interfaces/I3DShPrimitive.h"
#include "host/interfaces/IExStreamIO.h"
#include "host/interfaces/IMFExPart.h"
#include "host/interfaces/InterfaceIds.h"
#include "runtime/HostDocument.h"
#include "runtime/HostModule.h"
#include "runtime/HostPane.h"
#include "runtime/SceneObject.h"
#include "runtime/SceneTree.h"

namespace {

constexpr MCResult kBadObject = static_cast<MCResult>(0x80010057u);

// Puts one building made by the bundle into a scene document and prepares the host module that a
// modeler is attached to. The modeler itself is left to each test, through MakeModeler and Close.
class ModelerBundleTest : public BundleFixture {
 protected:
  // The order follows the dependencies: the bundle makes the building, the scene object carries
  // it, the document holds the object, and the host module takes the document and the part context
  // last.
  void SetUp() override {
    BundleFixture::SetUp();
    fBundle = Load("Stavelo");
    ASSERT_TRUE(fBundle);
    ASSERT_EQ(fBundle->CreateComponent(CLSID_BuildingPrim, IID_IExStreamIO, fBuilding.AsSlot()), MC_S_OK);
    fDocument.Adopt(new HostDocument(fEnvironment->Changes(), "street"));
    fObject = SceneObject::Make("House", TBBox3D(), SceneObject::EKind::kExternalPrimitive);
    fObject->SetExtension(fBuilding.get());
    Scene& scene = fDocument->GetDocumentScene().GetScene();
    scene.AddMasterObject(fObject);
    scene.AddInstance(fObject, SceneInstance::EKind::kStandard);
    fEnvironment->Shell3D().SetSceneDocument(fDocument);
    PartContextPtr parts = fEnvironment->MakePartContext(&fBundle->GetResources());
    // Lets the host turn a component name from the bundle's resources into an object; a name the
    // resources lack answers MC_E_CANNOTCREATE. The lambda reads fBundle through this, so it must
    // not be called once TearDown has reset the bundle.
    parts->fMakeExtension = [this](const std::string& name, IMCUnknown** made) -> MCResult {
      const MCGUID* id = fBundle->GetResources().FindComponent(name);
      return id ? fBundle->CreateComponent(*id, IID_IMCUnknown, reinterpret_cast<void**>(made)) : MC_E_CANNOTCREATE;
    };
    fHostModule.Adopt(new HostModule(fEnvironment->Changes(), parts, fDocument, 272));
  }
  // Everything that can refer to the bundle's objects is released before CanUnloadNow is asked, as
  // a leftover reference would make it answer false. The bundle goes next, and the base class
  // drops the environment last.
  void TearDown() override {
    Close();
    fHostModule = nullptr;
    fEnvironment->Shell3D().SetSceneDocument(nullptr);
    fObject = nullptr;
    fDocument = nullptr;
    fBuilding = nullptr;
    // The bundle is null when loading failed in SetUp: gtest skips the test body then but still
    // runs TearDown.
    if (fBundle) {
      EXPECT_TRUE(fBundle->CanUnloadNow());
    }
    fBundle.reset();
    BundleFixture::TearDown();
  }

  // Kept out of SetUp so that a test can count live allocations before the modeler exists. A
  // failed ASSERT here leaves only this helper, not the test that called it.
  void MakeModeler() {
    ASSERT_EQ(fBundle->CreateComponent(CLSID_BuildingModeler, IID_I3DExModule, fModeler.AsSlot()), MC_S_OK);
    ASSERT_EQ(fModeler->SetHostModule(static_cast<I3DShModule*>(fHostModule.get())), MC_S_OK);
  }
  // Runs the shutdown in reverse of start-up, Deactivate against Activate and Dehydrate against
  // Hydrate, and prepares the windows for destruction before the modeler is released. A second
  // call returns at once, so a test may close early and TearDown can still call it.
  void Close() {
    if (!fModeler) return;
    fModeler->Deactivate();
    fModeler->Dehydrate();
    fModeler->AboutToCloseMainWindow();
    fModeler->Destroy();
    for (const TMCCountedPtr<HostPart>& window : fHostModule->GetWindows()) window->PrepareToDestroy();
    fModeler = nullptr;
  }

  // Declared first and therefore destroyed last of these members, so the bundle's code outlives
  // the pointers to its objects.
  std::unique_ptr<Bundle> fBundle;
  TMCCountedPtr<IExStreamIO> fBuilding;
  TMCCountedPtr<HostDocument> fDocument;
  TMCCountedPtr<SceneObject> fObject;
  TMCCountedPtr<HostModule> fHostModule;
  TMCCountedPtr<I3DExModule> fModeler;
};

TEST_F(ModelerBundleTest, InitializeAnswersBadObjectForNullAPrimitiveFirstOrANonPrimitiveAfterTheGroup) {
  MakeModeler();
  EXPECT_EQ(fModeler->Initialize(nullptr), kBadObject);
  // The same primitive is accepted in the next test, after a group; here it comes first and is
  // refused.
  EXPECT_EQ(fModeler->Initialize(static_cast<I3DShPrimitive*>(fObject.get())), kBadObject);
  EXPECT_TRUE(fHostModule->GetWindows().empty());
  TMCCountedPtr<SceneGroup> group = SceneGroup::Make();
  EXPECT_EQ(fModeler->Initialize(static_cast<I3DShGroup*>(group.get())), MC_S_OK);
  EXPECT_EQ(fModeler->Initialize(static_cast<IMFDocument*>(fDocument.get())), kBadObject);
  EXPECT_TRUE(fHostModule->GetWindows().empty());
}

TEST_F(ModelerBundleTest, BindingBuildsWindow1407WithFourBuildingPanesAndClosingLeavesNothingAlive) {
  // Taken before the modeler is made, so the count already includes the building and the document
  // from SetUp and must be reached again after Close.
  const int64_t live = fEnvironment->Memory().GetLiveAllocationCount();
  MakeModeler();
  TMCCountedPtr<SceneGroup> group = SceneGroup::Make();
  ASSERT_EQ(fModeler->Initialize(static_cast<I3DShGroup*>(group.get())), MC_S_OK);
  ASSERT_EQ(fModeler->Initialize(static_cast<I3DShPrimitive*>(fObject.get())), MC_S_OK);
  ASSERT_EQ(fModeler->Hydrate(), MC_S_OK);
  ASSERT_EQ(fModeler->Activate(), MC_S_OK);
  ASSERT_EQ(fHostModule->GetWindows().size(), 1u);
  HostPart& window = *fHostModule->GetWindows().front();
  for (uint32 id = 1998; id <= 2001; ++id) {
    SCOPED_TRACE(id);
    auto* pane = dynamic_cast<HostPane*>(window.FindPart(id));
    ASSERT_NE(pane, nullptr);
    // Scoped to the loop body, so both references are gone before Close; one kept longer could
    // hold an extension alive and upset the final count.
    TMCCountedPtr<IMCUnknown> extension;
    // The qualified name calls HostPart's own version, whatever HostPane declares under that name.
    ASSERT_EQ(pane->HostPart::GetExtension(&extension), MC_S_OK);
    TMCCountedPtr<IMFExPart> part;
    EXPECT_EQ(extension->QueryInterface(IID_IMFExPart, part.AsSlot()), MC_S_OK);
  }
  // The same 272 that SetUp passes to the HostModule.
  EXPECT_EQ(fModeler->GetPrefsBufferSize(), 272u);
  Close();
  EXPECT_EQ(fEnvironment->Memory().GetLiveAllocationCount(), live);
}

}  // namespace
