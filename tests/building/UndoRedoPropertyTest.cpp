// Seeded random sessions on a small house in a modeling room opened in the test process:
// clicks, marquee and move drags, wall clicks, Escape, rooms, roofs, profiles, the typed
// position edits, tools dropped from the toolbar, insertions by tool and menu, and object
// and hole-point drags, all through the host's action manager. Every kept step must undo to
// the very record written before it and redo to the one written after it, also in runs.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "building/ModelerPaneFixture.h"
#include "building/actions/InsertLevelAction.h"
#include "building/actions/MCreateMenuActions.h"
#include "building/actions/MoveHolePointMouseAction.h"
#include "building/actions/MoveObjectMouseAction.h"
#include "building/actions/RotateHolePointMouseAction.h"
#include "building/actions/RotateObjectMouseAction.h"
#include "building/actions/ScaleHolePointMouseAction.h"
#include "building/actions/ScaleObjectMouseAction.h"
#include "building/modeler/DraggableTools.h"
#include "building/modeler/MMouseDown.h"
#include "building/modeler/MenuCommandFactory.h"
#include "building/modeler/MenuPositionActions.h"
#include "runtime/TokenStream.h"

namespace {

class UndoRedoPropertyTest : public ModelerPaneFixture, public ::testing::WithParamInterface<uint32> {
 protected:
  void OpenOnASmallHouse() {
    for (const auto& [kind, classId] : {std::pair{kDropCandidateKind, CLSID_BuildingDropCandidate},
                                        std::pair{kDropAreaKind, CLSID_BuildingDropArea}})
      fEnvironment->DragAndDrop().RegisterKind(kind, [classId = classId](IMCUnknown** made) -> MCResult {
        *made = static_cast<IMCUnknown*>(MakeCOMObject(classId));
        return *made ? MC_S_OK : MC_E_CANNOTCREATE;
      });
    SquareRoom();
    OpenModeler();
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
  // `tool` dragged from the toolbar and dropped on `pane` at `pixel`; a drag tool the
  // insertion starts ends there.
  void Drop(int32 tool, EPane pane, const TMCPoint& pixel) {
    TMCCountedPtr<IMFDropCandidate> candidate;
    fModeler->GetToolDropCandidate(&candidate, tool, nullptr);
    TMCCountedPtr<IMFDropArea> area;
    if (!candidate || fPanes[pane]->GetDropArea(pixel, candidate, 0, &area) != MC_S_OK || !area) return;
    uint32 flags = 0;
    area->ReceiveDrop(candidate, flags, kDragDropTypeMove, pixel);
    if (fEnvironment->Actions().IsTracking()) fEnvironment->Actions().ReleaseAt(pixel);
  }
  void Key(uint32 code) {
    TMCPlatformEvent event;
    event.fKind = kEventKeyDown;
    event.fKeyCode = code;
    fPanes[kTop]->SelfKeyDown(event);
  }
  template <class T>
  T* Any(const TMCCountedPtrArray<T>& list) {
    if (list.IsEmpty()) return nullptr;
    return list[std::uniform_int_distribution<uint32>(0, list.GetElemCount() - 1)(fRandom)];
  }
  Plan& ShownPlan() { return fBuilding->GetLevel(0)->GetPlan(); }
  // The first selected inserted object of the ground plan, with its picked kind.
  SubObject* SelectedObject(int32& type) {
    for (Wall* wall : ShownPlan().GetWalls())
      for (WallSubObject* object : wall->GetObjects())
        if (object->HasFlag(kSelectedFlag)) {
          type = kPickedWallObject;
          return object;
        }
    for (Room* room : ShownPlan().GetRooms())
      for (RoomSubObject* object : room->GetObjects())
        if (object->HasFlag(kSelectedFlag)) {
          type = kPickedRoomObject;
          return object;
        }
    return nullptr;
  }
  // A drag tool made by `make` on `picking`, pressed at `at` and moved through two points.
  template <class Make>
  void DragTool(Make make, const Picking& picking, const TVector2& at) {
    fEnvironment->Actions().SetModifiers(SomeModifiers());
    TMCCountedPtr<IShMouseAction> tool;
    make(&tool, fModeler.get(), fPanes[kTop], picking, TopPixel(at));
    MouseDown::HandOver(fModeler.get(), fPanes[kTop], nullptr, 1007, tool, TopPixel(at));
    fEnvironment->Actions().MoveTo(TopPixel(SomePoint()));
    fEnvironment->Actions().ReleaseAt(TopPixel(SomePoint()));
  }
  // The insertions and the object and hole-point tools.
  std::string ObjectStep(int kind) {
    switch (kind) {
      case 0: {
        static const int32 kWallTools[] = {3007, 3009, 3010, 3014, 3017, 3022};
        ChooseTool(kWallTools[std::uniform_int_distribution<int>(0, 5)(fRandom)]);
        Wall* wall = Any(ShownPlan().GetWalls());
        if (!wall) return "no wall";
        std::uniform_real_distribution<float> shift(-0.3f, 0.3f);
        Press(wall->GetMidPos() + TVector2(shift(fRandom), shift(fRandom) * 0.2f), {SomePoint(), SomePoint()});
        return "wall object tool";
      }
      case 1:
        ChooseTool(3027 + std::uniform_int_distribution<int>(0, 3)(fRandom));
        Press(SomePoint(), {SomePoint()});
        return "room object tool";
      case 2: {
        Wall* wall = Any(ShownPlan().GetWalls());
        if (!wall) return "no wall";
        const TVector2 mid = wall->GetMidPos();
        const Picking picking(kPickedWall, wall, TVector3(mid.x, mid.y, 1));
        MenuCommandArgs args;
        args.command = Chance(2) ? 2007 : 2008;
        args.picking = &picking;
        TMCCountedPtr<IShAction> command = MakeMenuCommand(MenuCommand::InsertObject, fModeler.get(), args);
        if (command) fEnvironment->Actions().PostAction(command, args.command, fModeler->GetResponder());
        return "menu insertion";
      }
      case 3: {
        int32 type = kPickedNothing;
        SubObject* object = SelectedObject(type);
        if (!object) return "no object";
        TVector3 c;
        object->GetCenter(c);
        const Picking picking(type, object, c);
        const int tool = std::uniform_int_distribution<int>(0, 2)(fRandom);
        if (tool == 0) DragTool(&MoveObjectMouseAction::Create, picking, TVector2(c.x, c.y));
        if (tool == 1) DragTool(&RotateObjectMouseAction::Create, picking, TVector2(c.x, c.y));
        if (tool == 2) DragTool(&ScaleObjectMouseAction::Create, picking, TVector2(c.x, c.y));
        return "object drag";
      }
      case 4: {
        int32 type = kPickedNothing;
        SubObject* object = SelectedObject(type);
        if (!object) return "no object";
        OutlinePoint* point = Any(object->GetOutline());
        TVector3 o;
        TVector3 u;
        TVector3 v;
        TVector3 n;
        object->GetBase(o, u, v, n);
        const TVector3 at = o + u * point->GetPosition().x + v * point->GetPosition().y;
        const Picking picking(type == kPickedWallObject ? kPickedWallHolePoint : kPickedRoomHolePoint, point, at);
        const int tool = std::uniform_int_distribution<int>(0, 2)(fRandom);
        if (tool == 0) DragTool(&MoveHolePointMouseAction::Create, picking, TVector2(at.x, at.y));
        if (tool == 1) DragTool(&RotateHolePointMouseAction::Create, picking, TVector2(at.x, at.y));
        if (tool == 2) DragTool(&ScaleHolePointMouseAction::Create, picking, TVector2(at.x, at.y));
        return "hole point drag";
      }
      case 5: {
        MenuCommandArgs args;
        const bool move = Chance(2);
        args.vector = move ? TVector2(0.25f, -0.5f) : TVector2(1.25f, 0.75f);
        TMCCountedPtr<IShAction> command =
            MakeMenuCommand(move ? MenuCommand::MoveObject : MenuCommand::ScaleObject, fModeler.get(), args);
        if (command) fEnvironment->Actions().PostAction(command, 4320, fModeler->GetResponder());
        return "typed object edit";
      }
      default: {
        const uint32 count = fBuilding->GetLevelCount();
        Level* reference = fBuilding->GetLevel(std::uniform_int_distribution<uint32>(0, count - 1)(fRandom));
        const Picking picking(Chance(2) ? kPickedLevelUpperHalf : kPickedLevelLowerHalf, reference, TVector3());
        TMCCountedPtr<IShAction> command;
        InsertLevelAction::Create(&command, fModeler.get(), picking, -1 - std::uniform_int_distribution<int>(0, 2)(fRandom));
        fEnvironment->Actions().PostAction(command, 1007, fModeler->GetResponder());
        return "level insertion";
      }
    }
  }
  // One step a person might take, by its number.
  std::string Step(int kind) {
    if (kind >= 13) return ObjectStep(kind - 13);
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
      case 11: {
        // Wall and room objects, the three level tools, and two tools that drop nothing.
        static const int32 kTools[] = {3007, 3014, 3017, 3022, 3027, 3030, 3037, 3038, 3039, 3015, 3001};
        const int32 tool = kTools[std::uniform_int_distribution<int>(0, 10)(fRandom)];
        const TVector2 at = SomePoint();
        if (Chance(2)) {
          Drop(tool, kTop, TopPixel(at));
        } else {
          TMCPoint pixel;
          float depth = 0;
          fHostPanes[kFront]->Project(TVector3(at.x, 0, std::uniform_real_distribution<float>(0.2f, 2.8f)(fRandom)),
                                      pixel, depth);
          Drop(tool, kFront, pixel);
        }
        return "drop " + std::to_string(tool);
      }
      default:
        MenuAction::FlipSelection(fModeler.get());
        return "flip";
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
      trail += Step(std::uniform_int_distribution<int>(0, 19)(fRandom)) + ", ";
      const std::string after = WriteRecord();
      if (Kept() == kept) {
        EXPECT_EQ(after, before) << "a step that kept nothing changed the building: " << trail;
        continue;
      }
      ASSERT_GT(Kept(), kept) << trail;
      const std::size_t count = Kept() - kept;
      ASSERT_TRUE(undoRedo(count, true)) << trail;
      EXPECT_EQ(WriteRecord(), before) << "undo: " << trail;
      ASSERT_TRUE(undoRedo(count, false)) << trail;
      EXPECT_EQ(WriteRecord(), after) << "redo: " << trail;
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
