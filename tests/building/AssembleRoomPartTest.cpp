// The scene room's level panel: built from the plug-in's resource in a headless host whose
// current document shows a three-level building, it finds the building through the scene
// selection and writes the render choice into the building's record.

#include "building/PlanFixture.h"
#include "building/modeler/AssembleRoomPart.h"
#include "building/primitive/BuildingClassIds.h"
#include "host/interfaces/I3DShSceneDocument.h"
#include "host/sdk/PluginHooks.h"
#include "runtime/HostDocument.h"
#include "runtime/HostPart.h"
#include "runtime/ResourceFile.h"

namespace {

// A scene document whose selection cannot be read: every question throws.
class BrokenSelectionDocument final : public I3DShSceneDocument, public I3DShSceneSelection {
 public:
  // Each branch casts to the base that was asked for, because the object has two interface bases
  // and the slot must hold the pointer of the right one. IMCUnknown is answered through the
  // document base.
  MCResult QueryInterface(const MCGUID& riid, void** slot) override {
    if (riid == IID_IMCUnknown || riid == IID_I3DShSceneDocument) {
      FillCountedSlot(slot, static_cast<I3DShSceneDocument*>(this));
      return MC_S_OK;
    }
    if (riid == IID_I3DShSceneSelection) {
      FillCountedSlot(slot, static_cast<I3DShSceneSelection*>(this));
      return MC_S_OK;
    }
    return MC_E_NOINTERFACE;
  }
  uint32 AddRef() override { return ++fCount; }
  // Hands back the count and deletes nothing: the test keeps this object on the stack, so the
  // count reaching zero must not destroy it.
  uint32 Release() override { return --fCount; }
  MCResult GetScene(I3DShScene**) override { MC_THROW(MC_E_FAIL); }
  // The two selection questions throw MC_E_INVALIDARG while GetScene throws MC_E_FAIL, so the code
  // in the panel's answer tells which kind of call failed.
  uint32 GetSelectedCount(const MCGUID&) override { MC_THROW(MC_E_INVALIDARG); }
  MCResult GetSelectedItem(const MCGUID&, uint32, void**) override { MC_THROW(MC_E_INVALIDARG); }

 private:
  uint32 fCount = 1;
};

class AssembleRoomPartTest : public PlanFixture {
 protected:
  void SetUp() override {
    PlanFixture::SetUp();
    // The last index is taken again on each pass, so the second new level is placed relative to
    // the first one and not to the original top.
    for (int i = 0; i < 2; ++i) fBuilding->InsertNewLevel(static_cast<int32>(fBuilding->GetLevelCount()) - 1, 1, -1);
    fDocument.Adopt(new HostDocument(fEnvironment->Changes(), "street"));
    fObject = SceneObject::Make("House", TBBox3D(), SceneObject::EKind::kExternalPrimitive);
    // The building reaches the panel as the extension of a scene object. The same object is then
    // placed in the scene as an instance, which lets the tests select either of the two.
    fObject->SetExtension(static_cast<IExStreamIO*>(fBuilding));
    Scene().AddMasterObject(fObject);
    fInstance = Scene().AddInstance(fObject, SceneInstance::EKind::kStandard);
    fEnvironment->Shell3D().SetSceneDocument(fDocument);
  }
  // The panel is told to prepare before its last reference goes, and the shell drops the document
  // before the fixture does. The base fixture comes last, because the document was built on its
  // environment.
  void TearDown() override {
    if (fPanel) fPanel->PrepareToDestroy();
    fPanel = nullptr;
    fEnvironment->Shell3D().SetSceneDocument(nullptr);
    fInstance = nullptr;
    fObject = nullptr;
    fDocument = nullptr;
    PlanFixture::TearDown();
  }
  ::Scene& Scene() { return fDocument->GetDocumentScene().GetScene(); }
  // The panel as the host builds it from the plug-in's resource.
  void BuildPanel() {
    PartContextPtr parts = fEnvironment->MakePartContext(&fResources->GetFile());
    // Stands in for the host's class factory and knows a single name. Another name, or an object
    // that could not be made, is answered with MC_E_CANNOTCREATE.
    parts->fMakeExtension = [](const std::string& name, IMCUnknown** made) -> MCResult {
      if (name != "AssembleRoomPart") return MC_E_CANNOTCREATE;
      *made = static_cast<IMCUnknown*>(MakeCOMObject(CLSID_AssembleRoomPart));
      return *made ? MC_S_OK : MC_E_CANNOTCREATE;
    };
    const PartTemplate* panel = fResources->GetFile().FindPart(ParseFourCC("Node"), kAssembleRoomPanelId);
    ASSERT_NE(panel, nullptr);
    fPanel = HostPart::Build(*panel, parts, kAssembleRoomPanelId);
    // The extension is asked for its own class id and the result turned into the concrete type.
    // Both counted pointers end with this method, so fPart is a plain pointer that is good only
    // while fPanel lives.
    TMCCountedPtr<IMCUnknown> extension;
    ASSERT_EQ(fPanel->GetExtension(&extension), MC_S_OK);
    TMCCountedPtr<IMCUnknown> own;
    ASSERT_EQ(extension->QueryInterface(CLSID_AssembleRoomPart, own.AsSlot()), MC_S_OK);
    fPart = AssembleRoomPart::FromUnknown(own);
  }
  HostPart* Control(const char* id) { return fPanel->FindPart(ParseFourCC(id)); }
  // The popup's chosen code.
  int32 PopupCode() {
    int32 code = 0;
    EXPECT_EQ(Control("ShAO")->GetPartValue(&code, kPartValueInt32), MC_S_OK);
    return code;
  }
  // What the panel answers when part `id` tells it its value changed.
  MCResult Send(const char* id) { return fPart->Receive(kPartValueChangedMessage, Control(id), nullptr); }
  // The message carries no data, so the code has to be in the control before it is sent. Returns
  // the panel's answer, 1 when it handled the change.
  MCResult Choose(int32 code) {
    EXPECT_EQ(Control("ShAO")->SetPartValue(&code, kPartValueInt32, 0, 0), MC_S_OK);
    return Send("ShAO");
  }
  // Release returns the count that is left, so a pair of calls reads it without changing it: 3
  // goes to 4 and comes back as 3.
  uint32 BuildingReferences() {
    fBuilding->AddRef();
    return fBuilding->Release();
  }

  TMCCountedPtr<HostDocument> fDocument;
  TMCCountedPtr<SceneObject> fObject;
  TMCCountedPtr<SceneInstance> fInstance;
  TMCCountedPtr<HostPart> fPanel;
  AssembleRoomPart* fPart = nullptr;  // the panel's extension, held by the panel
};

TEST_F(AssembleRoomPartTest, WithNoBuildingSelectedEveryPartDoesNothing) {
  BuildPanel();
  Data().fRenderAllLevels = 0;
  // Level 1 is the middle of three, so a step in either direction would show in the record.
  Data().fRenderedLevel = 1;
  for (const char* id : {"ShAO", "ShDn", "ShUp"}) EXPECT_EQ(Send(id), 0) << id;
  // A selected object that is no building is no building either.
  TMCCountedPtr<SceneObject> lamp = SceneObject::Make("Lamp", TBBox3D());
  Scene().Select(static_cast<I3DShObject*>(lamp.get()));
  for (const char* id : {"ShAO", "ShDn", "ShUp"}) EXPECT_EQ(Send(id), 0) << id;
  // Nor is there one without a document.
  fEnvironment->Shell3D().SetSceneDocument(nullptr);
  for (const char* id : {"ShAO", "ShDn", "ShUp"}) EXPECT_EQ(Send(id), 0) << id;
  EXPECT_EQ(Data().fRenderAllLevels, 0);
  EXPECT_EQ(Data().fRenderedLevel, 1);
  EXPECT_EQ(fPart->GetPrimitive(), nullptr);
}

TEST_F(AssembleRoomPartTest, ThePopupChoosesAllLevelsOrOneBothWays) {
  Scene().Select(static_cast<I3DShObject*>(fObject.get()));
  // Built after the selection is made, because the popup already takes its value from the selected
  // building at creation.
  BuildPanel();
  EXPECT_EQ(PopupCode(), kRenderAllLevelsCode);
  // Counted once the panel exists, so a reference the panel itself may hold is part of the
  // baseline and a later difference is a leak or a release too many.
  const uint32 references = BuildingReferences();
  EXPECT_EQ(Choose(kRenderOneLevelCode), 1);
  EXPECT_EQ(Data().fRenderAllLevels, 0);
  EXPECT_EQ(BuildingReferences(), references);
  EXPECT_EQ(Choose(kRenderAllLevelsCode), 1);
  EXPECT_EQ(Data().fRenderAllLevels, 1);
  EXPECT_EQ(BuildingReferences(), references);
  // A message other than a value change, or without a part behind it, is not the panel's.
  EXPECT_EQ(fPart->Receive(4, Control("ShAO"), nullptr), 0);
  EXPECT_EQ(fPart->Receive(kPartValueChangedMessage, nullptr, nullptr), 0);
  EXPECT_EQ(BuildingReferences(), references);
}

TEST_F(AssembleRoomPartTest, SteppingMovesTheShownLevelAndStopsAtEachEnd) {
  Scene().Select(static_cast<I3DShObject*>(fObject.get()));
  BuildPanel();
  Data().fRenderAllLevels = 0;
  const uint32 references = BuildingReferences();
  struct Case {
    int32 from;
    const char* step;
    int32 to;
  };
  // With three levels the top is 2, so stepping down from -2 stores 1, and stepping up from -4
  // stores 1 as well. A step that cannot move leaves the stored code alone: -2 stays -2 and is not
  // rewritten as 2.
  const Case cases[] = {
      {1, "ShDn", 0}, {0, "ShDn", 0}, {0, "ShUp", 1}, {1, "ShUp", 2}, {2, "ShUp", 2},
      // The selector codes step from the level they name: -2 the top, -4 level 0.
      {-2, "ShDn", 1}, {-2, "ShUp", -2}, {-4, "ShUp", 1}, {-4, "ShDn", -4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " " + c.step);
    Data().fRenderedLevel = c.from;
    // The answer is 1 even at an end of the stack, where the step was handled but changed nothing.
    EXPECT_EQ(Send(c.step), 1);
    EXPECT_EQ(Data().fRenderedLevel, c.to);
    EXPECT_EQ(BuildingReferences(), references);
  }
}

TEST_F(AssembleRoomPartTest, ASelectedInstanceGivesTheBuildingItShows) {
  Scene().Select(static_cast<I3DShTreeElement*>(fInstance.get()));
  BuildPanel();
  Data().fRenderAllLevels = 0;
  Data().fRenderedLevel = 0;
  EXPECT_EQ(Send("ShUp"), 1);
  EXPECT_EQ(Data().fRenderedLevel, 1);
  EXPECT_EQ(fPart->GetPrimitive(), fBuilding);
  // A selected object comes before a selected instance.
  TMCCountedPtr<SceneObject> lamp = SceneObject::Make("Lamp", TBBox3D());
  Scene().Select(static_cast<I3DShObject*>(lamp.get()));
  fPart->SelfActivate(0);
  // The lamp carries no building, so null shows that the search stopped at the selected object and
  // did not go on to the instance.
  EXPECT_EQ(fPart->GetPrimitive(), nullptr);
}

TEST_F(AssembleRoomPartTest, ThePopupShowsTheRecordAtCreationActivationAndShow) {
  Scene().Select(static_cast<I3DShObject*>(fObject.get()));
  Data().fRenderAllLevels = 0;
  BuildPanel();
  EXPECT_EQ(PopupCode(), kRenderOneLevelCode);
  const uint32 references = BuildingReferences();
  // The record changes while the panel is away; it shows the change when it comes back.
  Data().fRenderAllLevels = 1;
  EXPECT_EQ(fPart->SelfActivate(0), MC_S_OK);
  // Deactivation does not read the record: the popup still shows one level although the record now
  // says all. Hiding the panel behaves the same way further down.
  EXPECT_EQ(PopupCode(), kRenderOneLevelCode);
  EXPECT_EQ(fPart->SelfActivate(1), MC_S_OK);
  EXPECT_EQ(PopupCode(), kRenderAllLevelsCode);
  Data().fRenderAllLevels = 0;
  EXPECT_EQ(fPart->SetShown(0), MC_S_OK);
  EXPECT_EQ(PopupCode(), kRenderAllLevelsCode);
  EXPECT_EQ(fPart->SetShown(1), MC_S_OK);
  EXPECT_EQ(PopupCode(), kRenderOneLevelCode);
  EXPECT_EQ(BuildingReferences(), references);
}

TEST_F(AssembleRoomPartTest, ASelectionThatThrowsIsLoggedAndAnsweredAsAnError) {
  Scene().Select(static_cast<I3DShObject*>(fObject.get()));
  // The panel is built while the selection still works, so the failures below come from the later
  // questions alone.
  BuildPanel();
  BrokenSelectionDocument broken;
  fEnvironment->Shell3D().SetSceneDocument(&broken);
  for (const char* id : {"ShAO", "ShDn", "ShUp"}) {
    MCResult answer = MC_S_OK;
    EXPECT_NO_THROW(answer = Send(id)) << id;
    EXPECT_EQ(answer, MC_E_INVALIDARG) << id;
  }
  EXPECT_NO_THROW(fPart->SelfActivate(1));
  EXPECT_NO_THROW(fPart->SetShown(1));
  ExpectLogged([&] { Send("ShUp"); }, "AssembleRoomPart::Receive");
  // The broken document is a local of this test, so the shell has to let go of it before the scope
  // ends. TearDown would be too late.
  fEnvironment->Shell3D().SetSceneDocument(nullptr);
}

}  // namespace
