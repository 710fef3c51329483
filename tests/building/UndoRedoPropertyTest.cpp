// Seeded random sessions on a small house in a modeling room opened in the test process:
// clicks, marquee and move drags, wall clicks, Escape, rooms, roofs, profiles, the typed
// position edits, the clipboard's edits (with the host clipboard emptied, holding a
// foreign clipping or ours at random) and the links of inserted objects, all through the
// host's action manager. Every kept step must undo to the
// very record written before it and redo to the one written after it, also in runs.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "building/ModelerPaneFixture.h"
#include "building/SceneLinkFixture.h"
#include "building/actions/BuildingClipping.h"
#include "building/actions/MCreateMenuActions.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWallSubObject.h"
#include "building/modeler/MenuCommandFactory.h"
#include "building/modeler/MenuPositionActions.h"
#include "host/interfaces/I3DShWorkingBox.h"
#include "host/interfaces/IShAction.h"
#include "host/interfaces/InterfaceIds.h"
#include "runtime/TokenStream.h"

namespace {

// A "Buil" clipping that is not the building's.
class ForeignClipping final : public TBasicUnknown, public IMFClipping {
 public:
  MC_FORWARD_UNKNOWN(TBasicUnknown)
  uint32 GetType() override { return kBuildingClipType; }
  void* GetData() override { return nullptr; }
  uint32 GetSize() override { return 0; }
  uint32 GetFlattenedType() override { return 0; }
  MCResult Flatten() override { return MC_S_OK; }

 protected:
  void* GetInterface(const MCGUID& riid) override {
    if (riid == IID_IMFClipping) return static_cast<IMFClipping*>(this);
    return TBasicUnknown::GetInterface(riid);
  }
};

class UndoRedoPropertyTest : public ModelerPaneFixture, public ::testing::WithParamInterface<uint32> {
 protected:
  void OpenOnASmallHouse() {
    SquareRoom();
    OpenModeler();
    // Aggregated as the host holds it, so that links find the building's instance.
    fHost.fOwner = fObject;
    fBuilding->SetControllingUnknown(&fHost);
    Scene& scene = fDocument->GetDocumentScene().GetScene();
    scene.AddMasterObject(SceneObject::Make("Chair", TBBox3D(TVector3(0, 0, 0), TVector3(1, 1, 1))));
    scene.AddMasterObject(SceneObject::Make("Lamp", TBBox3D(TVector3(0, 0, 0), TVector3(0.5f, 0.5f, 2))));
    Data().fGridSpacing = 1;
    Data().fSnapDistance = 0.5f;
    Data().fSnapping = 1;
  }
  // A plan point on the grid or off it, inside the house, on its walls or beside it.
  TVector2 SomePoint() {
    std::uniform_int_distribution<int> cell(-2, 8);
    const TVector2 grid(static_cast<float>(cell(fRandom)), static_cast<float>(cell(fRandom)));
    if (Chance(2)) return grid;
    std::uniform_real_distribution<float> offset(-0.45f, 0.45f);
    return TVector2(grid.x + offset(fRandom), grid.y + offset(fRandom));
  }
  bool Chance(int oneIn) { return std::uniform_int_distribution<int>(0, oneIn - 1)(fRandom) == 0; }
  TMCModifiers SomeModifiers() {
    TMCModifiers modifiers;
    modifiers.fExtend = Chance(3);
    modifiers.fFreeMove = Chance(3);
    modifiers.fDirectionSnap = Chance(4);
    return modifiers;
  }
  // A press in the top pane; a drag tool it starts is moved through `through` and released.
  void Press(const TVector2& at, const std::vector<TVector2>& through, bool twice = false) {
    const TMCModifiers modifiers = SomeModifiers();
    fEnvironment->Actions().SetModifiers(modifiers);
    TMCPlatformEvent event;
    event.fKind = kEventMouseDown;
    event.fWhere = TopPixel(at);
    event.fModifiers = modifiers;
    event.fExtendSelection = modifiers.fExtend;
    event.fClickCount = twice ? 2 : 1;
    fPanes[kTop]->SelfMouseDown(event.fWhere, event);
    if (!fEnvironment->Actions().IsTracking()) return;
    for (const TVector2& p : through) fEnvironment->Actions().MoveTo(TopPixel(p));
    fEnvironment->Actions().ReleaseAt(TopPixel(through.empty() ? at : through.back()));
  }
  void Key(uint32 code) {
    TMCPlatformEvent event;
    event.fKind = kEventKeyDown;
    event.fKeyCode = code;
    fPanes[kTop]->SelfKeyDown(event);
  }
  // One step a person might take, by its number.
  std::string Step(int kind) {
    switch (kind) {
      case 0: {
        ChooseTool(18003);
        const TVector2 at = SomePoint();
        Press(at, {}, Chance(4));
        return "click";
      }
      case 1:
        ChooseTool(18003);
        Press(TVector2(-1.5f, -1.5f), {SomePoint(), SomePoint()});
        return "marquee";
      case 2: {
        ChooseTool(18003);
        const TVector2 from = SomePoint();
        Press(from, {SomePoint(), SomePoint()});
        return "move drag";
      }
      case 3: {
        ChooseTool(Chance(3) ? 3053 : 3001);
        const TVector2 at = SomePoint();
        fPanes[kTop]->SelfMouseMoved(TopPixel(at), TMCModifiers());
        Press(at, {});
        return "wall click";
      }
      case 4:
        Key(27);
        return "escape";
      case 5:
        MenuAction::CreateRoom(fModeler.get());
        return "room";
      case 6: {
        static const int32 kRoofs[] = {2038, 2039, 2040, 2041, 2042, 2043, 2044, 2045, 2046, 2077};
        MenuAction::CreateRoof(fModeler.get(), kRoofs[std::uniform_int_distribution<int>(0, 9)(fRandom)]);
        return "roof";
      }
      case 7:
        MenuAction::SetRoofProfile(fModeler.get(), Chance(2) ? kRimProfile : kEmptyProfile, Chance(2), Chance(2));
        return "profile";
      case 8:
        MenuAction::MovePoint(fModeler.get(), TVector2(0.5f * (1 + Chance(2)), -0.25f), nullptr);
        return "offset";
      case 9:
        MenuAction::ScaleSelection(fModeler.get(), TVector2(Chance(2) ? 2.0f : 0.5f, 1.5f));
        return "scale";
      case 10:
        MenuAction::RotateSelection(fModeler.get(), Chance(2) ? TVector2(0, 1) : TVector2(0.6f, 0.8f));
        return "rotate";
      case 11:
        MenuAction::FlipSelection(fModeler.get());
        return "flip";
      case 12:
        Post(MenuCommand::CopyCut, Chance(2) ? 1103 : 1104);
        return "cut or copy";
      case 13:
        SomeClipboard();
        Post(MenuCommand::Paste, 1105);
        return "paste";
      case 14: {
        static const int32 kDuplicates[] = {1130, 2134, 2135, 8011};
        fModeler->GetWorkingBox()->SetCurrentPlane(std::uniform_int_distribution<int>(0, 2)(fRandom));
        Post(MenuCommand::Duplicate, kDuplicates[std::uniform_int_distribution<int>(0, 3)(fRandom)]);
        return "duplicate";
      }
      case 15:
        Post(MenuCommand::CutAndPaste, 2136 + std::uniform_int_distribution<int>(0, 2)(fRandom));
        return "cut and paste";
      case 16: {
        static const char* const kNames[] = {"Chair", "Lamp", "Nobody"};
        MenuCommandArgs args;
        args.name = kNames[std::uniform_int_distribution<int>(0, 2)(fRandom)];
        Post(MenuCommand::SetObjectInstance, 2047, args);
        return std::string("link ") + args.name.StrGet();
      }
      case 17: {
        MenuCommandArgs args;
        args.kind = std::uniform_int_distribution<int>(0, 4)(fRandom);
        Post(MenuCommand::SetObjectPlacementType, 2048, args);
        return "placement";
      }
      default: {
        static const uint32 kComponents[] = {MakeFourCC("POfX"), MakeFourCC("POfZ"), MakeFourCC("PScY"),
                                             MakeFourCC("PRoZ")};
        MenuCommandArgs args;
        args.value = 0.25f * static_cast<float>(std::uniform_int_distribution<int>(-4, 4)(fRandom));
        args.code = kComponents[std::uniform_int_distribution<int>(0, 3)(fRandom)];
        Post(MenuCommand::SetObjectPlacement, 2048, args);
        return "placement component";
      }
    }
  }
  void Post(MenuCommand kind, int32 id, MenuCommandArgs args = MenuCommandArgs()) {
    args.command = id;
    const TMCCountedPtr<IShAction> action = MakeMenuCommand(kind, fModeler.get(), args);
    ASSERT_NE(action.get(), nullptr);
    fEnvironment->Actions().PostAction(action, id, fModeler->GetResponder());
  }
  // The host clipboard as another program may have left it.
  void SomeClipboard() {
    switch (std::uniform_int_distribution<int>(0, 3)(fRandom)) {
      case 0:
        fEnvironment->Clipboard().Clear();
        break;
      case 1: {
        TMCCountedPtr<ForeignClipping> foreign;
        foreign.Adopt(new ForeignClipping());
        fEnvironment->Clipboard().PutClipping(foreign.get());
        break;
      }
      default:
        break;
    }
  }
  // Every linked inserted object still finds its instance in the scene.
  void ExpectLinksInScene(const std::string& trail) {
    Scene& scene = fDocument->GetDocumentScene().GetScene();
    for (uint32 l = 0; l < fBuilding->GetLevelCount(); ++l) {
      Plan& plan = fBuilding->GetLevel(l)->GetPlan();
      const auto check = [&](const SubObject* object) {
        if (!object->HasChildLink()) return;
        const TTreeIdPath& path = object->GetChildPath();
        EXPECT_NE(scene.Find(std::vector<uint32>(path.fIds.begin(), path.fIds.end())), nullptr)
            << "a link lost its instance: " << trail;
      };
      for (Wall* wall : plan.GetWalls())
        for (WallSubObject* object : wall->GetObjects()) check(object);
      for (Room* room : plan.GetRooms())
        for (RoomSubObject* object : room->GetObjects()) check(object);
    }
  }
  std::size_t Kept() const { return fEnvironment->Actions().GetUndoList().size(); }
  // The building's stored record, as a snapshot or a document holds it.
  std::string WriteRecord() {
    TMCCountedPtr<MemoryTokenStream> stream = MemoryTokenStream::Create();
    EXPECT_EQ(fBuilding->WriteContent(stream), MC_S_OK);
    stream->GetIOStream()->EndLine();
    return std::string(stream->GetText());
  }

  void TearDown() override {
    // The host's references do not count: the kept commands go while it still holds them.
    fEnvironment->Actions().Clear();
    fBuilding->SetControllingUnknown(nullptr);
    ModelerPaneFixture::TearDown();
  }

  HostedPrimitive fHost;
  std::mt19937 fRandom;
};

// The seed of a failing session is the test's parameter.
TEST_P(UndoRedoPropertyTest, EveryKeptStepUndoesAndRedoesToTheRecordsAroundIt) {
  {
    fRandom.seed(GetParam());
    OpenOnASmallHouse();
    // states[i] is the record after the i-th step that kept something, taken[i] how many
    // actions it kept (a press can post its selection and start a drag).
    std::vector<std::string> states{WriteRecord()};
    std::vector<std::size_t> taken{0};
    std::string trail;
    const auto undoRedo = [this](std::size_t times, bool undo) {
      for (std::size_t i = 0; i < times; ++i)
        if (!(undo ? fEnvironment->Actions().Undo() : fEnvironment->Actions().Redo())) return false;
      return true;
    };
    for (int step = 0; step < 40 && !HasFailure(); ++step) {
      const std::size_t kept = Kept();
      const std::string before = WriteRecord();
      trail += Step(std::uniform_int_distribution<int>(0, 18)(fRandom)) + ", ";
      const std::string after = WriteRecord();
      if (Kept() == kept) {
        EXPECT_EQ(after, before) << "a step that kept nothing changed the building: " << trail;
        continue;
      }
      ASSERT_GT(Kept(), kept) << trail;
      const std::size_t count = Kept() - kept;
      ASSERT_TRUE(undoRedo(count, true)) << trail;
      EXPECT_EQ(WriteRecord(), before) << "undo: " << trail;
      ExpectLinksInScene("undo: " + trail);
      ASSERT_TRUE(undoRedo(count, false)) << trail;
      EXPECT_EQ(WriteRecord(), after) << "redo: " << trail;
      ExpectLinksInScene("redo: " + trail);
      states.push_back(after);
      taken.push_back(count);
      if (!Chance(4)) continue;
      // A run of undone steps, then as many redone.
      const std::size_t run = std::min<std::size_t>(states.size() - 1, 1 + std::uniform_int_distribution<int>(0, 3)(fRandom));
      for (std::size_t i = 1; i <= run; ++i) {
        ASSERT_TRUE(undoRedo(taken[taken.size() - i], true)) << trail;
        EXPECT_EQ(WriteRecord(), states[states.size() - 1 - i]) << "undo run " << i << ": " << trail;
      }
      for (std::size_t i = run; i >= 1; --i) {
        ASSERT_TRUE(undoRedo(taken[taken.size() - i], false)) << trail;
        EXPECT_EQ(WriteRecord(), states[states.size() - i]) << "redo run " << i << ": " << trail;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, UndoRedoPropertyTest, ::testing::Range(1u, 61u));

}  // namespace
