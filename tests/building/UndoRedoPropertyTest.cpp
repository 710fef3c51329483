// Seeded random sessions on a small house in a modeling room opened in the test process:
// clicks, marquee, move, rotate, scale, wall-handle and profile drags, wall clicks,
// Escape, rooms, roofs, profiles, the typed position edits, the structural commands,
// insertions and object tools, the value commands, the clipboard's edits (with the host
// clipboard emptied, holding a foreign clipping or ours at random) and the links of
// inserted objects, menu commands through the modeler's dispatch with their dialogs
// answered at random, the properties panel's edits and tools dropped from the toolbar, all
// through the host's action manager. Every kept step must undo to the very record written
// before it and redo to the one written after it, also in runs; the panel's direct writes
// keep nothing.

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "building/ForeignClipping.h"
#include "building/ModelerPaneFixture.h"
#include "building/SceneLinkFixture.h"
#include "building/actions/BuildingClipping.h"
#include "building/actions/InsertLevelAction.h"
#include "building/actions/MCreateMenuActions.h"
#include "building/actions/MoveHolePointMouseAction.h"
#include "building/actions/MoveObjectMouseAction.h"
#include "building/actions/RotateHolePointMouseAction.h"
#include "building/actions/RotateObjectMouseAction.h"
#include "building/actions/ScaleHolePointMouseAction.h"
#include "building/actions/ScaleObjectMouseAction.h"
#include "building/elements/PRoofProfileFrames.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWallSubObject.h"
#include "building/modeler/DraggableTools.h"
#include "building/modeler/MMouseDown.h"
#include "building/modeler/MenuCommandFactory.h"
#include "building/modeler/MenuPositionActions.h"
#include "host/interfaces/I3DShWorkingBox.h"
#include "host/interfaces/IShAction.h"
#include "host/interfaces/IShActionManager.h"
#include "host/interfaces/InterfaceIds.h"
#include "host/sdk/HostServices.h"
#include "runtime/PropertiesModule.h"
#include "runtime/TokenStream.h"

namespace {

// Plays random editing sessions on a house and checks undo and redo by comparing the building's
// written record as text. The test draws a step number, Step hands it to the method for that
// group, and the change goes through the modeler, a pane or the panel. The length of the host's
// undo list then tells whether the step kept anything. Steps return a short name, which the test
// joins into a trail for its failure messages. The random choices all come from fRandom, so adding
// or moving a draw changes what the existing seeds play. OpenOnASmallHouse has to run before the
// first step.
class UndoRedoPropertyTest : public ModelerPaneFixture, public ::testing::WithParamInterface<uint32> {
 protected:
  void OpenOnASmallHouse() {
    // Drop depends on these two registrations: the modeler's candidate and the pane's drop area
    // are made by the host's service, which has to know both kinds.
    for (const auto& [kind, classId] : {std::pair{kDropCandidateKind, CLSID_BuildingDropCandidate},
                                        std::pair{kDropAreaKind, CLSID_BuildingDropArea}})
      fEnvironment->DragAndDrop().RegisterKind(kind, [classId = classId](IMCUnknown** made) -> MCResult {
        *made = static_cast<IMCUnknown*>(MakeCOMObject(classId));
        return *made ? MC_S_OK : MC_E_CANNOTCREATE;
      });
    SquareRoom();
    fEnvironment->Shell3D().Properties().SetPartContext(fEnvironment->MakePartContext(&fResources->GetFile()));
    OpenModeler();
    // Aggregated as the host holds it, so that links find the building's instance.
    fHost.fOwner = fObject;
    fBuilding->SetControllingUnknown(&fHost);
    Scene& scene = fDocument->GetDocumentScene().GetScene();
    // The link steps and the object dialog pick from these two names and one more that is not
    // added here, so that a link to a missing object is tried as well.
    scene.AddMasterObject(SceneObject::Make("Chair", TBBox3D(TVector3(0, 0, 0), TVector3(1, 1, 1))));
    scene.AddMasterObject(SceneObject::Make("Lamp", TBBox3D(TVector3(0, 0, 0), TVector3(0.5f, 0.5f, 2))));
    // SomePoint moves a point at most 0.45 off the grid on an axis, which is within the snap
    // distance of 0.5 there: 3.4 is 0.4 away from 3.
    Data().fGridSpacing = 1;
    Data().fSnapDistance = 0.5f;
    Data().fSnapping = 1;
  }
  // A plan point on the grid or off it, inside the house, on its walls or beside it.
  TVector2 SomePoint() {
    // The house covers 0 to 6 on both axes, so cells from -2 to 8 leave a margin of two units
    // around it for presses that miss.
    std::uniform_int_distribution<int> cell(-2, 8);
    const TVector2 grid(static_cast<float>(cell(fRandom)), static_cast<float>(cell(fRandom)));
    if (Chance(2)) return grid;
    std::uniform_real_distribution<float> offset(-0.45f, 0.45f);
    return TVector2(grid.x + offset(fRandom), grid.y + offset(fRandom));
  }
  // True once in `oneIn` draws on average; `oneIn` must be at least 1. Some callers add the result
  // to a number, so 1 + Chance(2) is 1 or 2.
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
    PressIn(kTop, at, through, twice);
  }
  // The same in `pane`, whose view-plane points are given.
  void PressIn(EPane pane, const TVector2& at, const std::vector<TVector2>& through, bool twice = false) {
    const TMCModifiers modifiers = SomeModifiers();
    // The manager and the event get the same draw, so the press and a drag that follows it agree
    // on the keys held.
    fEnvironment->Actions().SetModifiers(modifiers);
    TMCPlatformEvent event;
    event.fKind = kEventMouseDown;
    // TopPixel turns view-plane units into pixels for the other panes too, so a caller for the
    // right pane passes (y, z) as if it were (x, y).
    event.fWhere = TopPixel(at);
    event.fModifiers = modifiers;
    event.fExtendSelection = modifiers.fExtend;
    event.fClickCount = twice ? 2 : 1;
    fPanes[pane]->SelfMouseDown(event.fWhere, event);
    // A press that started no drag is complete here, and its `through` points go unused. Moving
    // and releasing are only for a tool the manager is tracking.
    if (!fEnvironment->Actions().IsTracking()) return;
    for (const TVector2& p : through) fEnvironment->Actions().MoveTo(TopPixel(p));
    // With no points to move through, the release is at the press itself; back() must not be
    // called on an empty vector.
    fEnvironment->Actions().ReleaseAt(TopPixel(through.empty() ? at : through.back()));
  }
  // `tool` dragged from the toolbar and dropped on `pane` at `pixel`; a drag tool the
  // insertion starts ends there.
  void Drop(int32 tool, EPane pane, const TMCPoint& pixel) {
    TMCCountedPtr<IMFDropCandidate> candidate;
    fModeler->GetToolDropCandidate(&candidate, tool, nullptr);
    TMCCountedPtr<IMFDropArea> area;
    // Tools 3015 and 3001 give no candidate, so for them the step ends here and must leave the
    // building as it was.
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
  // A roof's profile point as the right view shows it (plan axes (y, z)), when a roof has
  // any; the right view looks square on at the profile planes of the edges along x.
  bool SomeProfilePoint(TVector2& at) {
    TMCClassArray<PlacedProfilePoint> placed;
    for (Roof* roof : fBuilding->GetLevel(0)->GetPlan().GetRoofs()) PlaceProfilePoints(*roof, placed);
    // With no profile point on the ground plan `at` is left untouched, and the caller must not use
    // it.
    if (placed.IsEmpty()) return false;
    const TVector3& p = placed[std::uniform_int_distribution<uint32>(0, placed.GetElemCount() - 1)(fRandom)].fPosition;
    // The right view looks along x, so that coordinate is dropped: a point at (1, 2, 3.5) is
    // pressed at (2, 3.5).
    at = TVector2(p.y, p.z);
    return true;
  }
  // Up to 1.5 units on each axis, enough to cross a grid line. The profile drag takes 0.3 of it,
  // at most 0.45, because profile points lie closer together than walls.
  TVector2 SomeOffset() {
    std::uniform_real_distribution<float> offset(-1.5f, 1.5f);
    return TVector2(offset(fRandom), offset(fRandom));
  }
  // A structural command from the command table, posted as its menu handler would.
  void PostCommand(MenuCommand kind, const MenuCommandArgs& args, int32 id = 1007) {
    // A command that cannot be made is skipped without a failure, unlike in Post. The step then
    // keeps nothing, and the test checks that the record has not changed.
    if (TMCCountedPtr<IShAction> command = MakeMenuCommand(kind, fModeler.get(), args))
      fEnvironment->Actions().PostAction(command, id, nullptr);
  }
  int32 SomeSelectTool() {
    // In this order the tools whose drags move, rotate and scale, as the steps further down use
    // them.
    static const int32 kTools[] = {18003, 18004, 18005};
    return kTools[std::uniform_int_distribution<int>(0, 2)(fRandom)];
  }
  template <class T>
  T* Any(const TMCCountedPtrArray<T>& list) {
    // Without this check the unsigned count minus one would wrap round on an empty list. The
    // pointer returned holds no reference, so it is good only while the list keeps the element.
    if (list.IsEmpty()) return nullptr;
    return list[std::uniform_int_distribution<uint32>(0, list.GetElemCount() - 1)(fRandom)];
  }
  // Index 0 is the lowest level of the moment. Once a level has been inserted below the house, the
  // steps that use this plan work on the new level instead.
  Plan& ShownPlan() { return fBuilding->GetLevel(0)->GetPlan(); }
  // The first selected inserted object of the ground plan, with its picked kind.
  SubObject* SelectedObject(int32& type) {
    // Walls are searched before rooms, so with both kinds selected the wall object is taken.
    // `type` is written only when an object is found, which is why callers start it at
    // kPickedNothing.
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
    // The tool is handed over directly and not through a mouse press, so it works on the picking
    // the caller built, whatever a press at that pixel would have picked.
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
        // The press lands within 0.3 of the wall's middle in x and within 0.3 * 0.2 = 0.06 in y,
        // so it stays close to the line of a wall along x and can stray further from one along y.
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
        // Only the address is stored, so the picking has to live until the command has been made
        // and posted. Both happen inside this block.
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
        // The picking and the press both use the object's centre, so the drag starts from the
        // point that was picked.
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
        // Any gives null for an empty list, and the result is used unchecked. This relies on an
        // outline having points; deleting selected ones stops at three.
        OutlinePoint* point = Any(object->GetOutline());
        TVector3 o;
        TVector3 u;
        TVector3 v;
        TVector3 n;
        object->GetBase(o, u, v, n);
        // Outline positions are in the object's own plane. Its origin and two axes bring them into
        // the plan's space: position (2, 1) lies at o + 2u + v.
        const TVector3 at = o + u * point->GetPosition().x + v * point->GetPosition().y;
        // The picked kind has to match the owner of the point, a wall's object or a room's, so it
        // follows from the type SelectedObject reported.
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
        // The vector is an offset for a move but a pair of factors for a scale: the second one
        // makes the object a quarter larger on one axis and a quarter smaller on the other.
        args.vector = move ? TVector2(0.25f, -0.5f) : TVector2(1.25f, 0.75f);
        TMCCountedPtr<IShAction> command =
            MakeMenuCommand(move ? MenuCommand::MoveObject : MenuCommand::ScaleObject, fModeler.get(), args);
        if (command) fEnvironment->Actions().PostAction(command, 4320, fModeler->GetResponder());
        return "typed object edit";
      }
      default: {
        const uint32 count = fBuilding->GetLevelCount();
        // Any level can be the reference, not only the ground level, so a session can build up
        // several levels and insert between them.
        Level* reference = fBuilding->GetLevel(std::uniform_int_distribution<uint32>(0, count - 1)(fRandom));
        // The picked half decides the side: the upper half puts the new level above the reference,
        // the lower half below it.
        const Picking picking(Chance(2) ? kPickedLevelUpperHalf : kPickedLevelLowerHalf, reference, TVector3());
        TMCCountedPtr<IShAction> command;
        InsertLevelAction::Create(&command, fModeler.get(), picking, -1 - std::uniform_int_distribution<int>(0, 2)(fRandom));
        fEnvironment->Actions().PostAction(command, 1007, fModeler->GetResponder());
        return "level insertion";
      }
    }
  }
  // Wall and room objects, the three level tools, and two tools that drop nothing.
  std::string DropStep() {
    static const int32 kTools[] = {3007, 3014, 3017, 3022, 3027, 3030, 3037, 3038, 3039, 3015, 3001};
    const int32 tool = kTools[std::uniform_int_distribution<int>(0, 10)(fRandom)];
    const TVector2 at = SomePoint();
    if (Chance(2)) {
      Drop(tool, kTop, TopPixel(at));
    } else {
      TMCPoint pixel;
      float depth = 0;
      // In the front pane the drawn height matters for the level tools, since it decides which
      // half of a level is hit. An x beside the house finds no level at all, so a refused drop is
      // tried too.
      fHostPanes[kFront]->Project(TVector3(at.x, 0, std::uniform_real_distribution<float>(0.2f, 2.8f)(fRandom)),
                                  pixel, depth);
      Drop(tool, kFront, pixel);
    }
    return "drop " + std::to_string(tool);
  }

  // One step a person might take, by its number.
  std::string Step(int kind) {
    // The ranges are tested from the highest down, so each test needs only its lower bound. Number
    // 45 fails the tests for 61, 58 and 51 and becomes ClipboardStep(1), a paste; 20 becomes
    // ObjectStep(0). A new step needs its range here and a higher upper bound where the test draws
    // the number.
    if (kind == 61) return DropStep();
    if (kind >= 58) return PanelStep(kind - 58);
    // Numbers 51 to 57 all lead to the same method, which draws its own command. This gives menu
    // commands seven chances in 62.
    if (kind >= 51) return MenuStep();
    if (kind >= 44) return ClipboardStep(kind - 44);
    if (kind >= 27) return ValueStep(kind - 27);
    if (kind >= 20) return ObjectStep(kind - 20);
    switch (kind) {
      case 0: {
        ChooseTool(18003);
        const TVector2 at = SomePoint();
        Press(at, {}, Chance(4));
        return "click";
      }
      case 1:
        ChooseTool(18003);
        // The drag starts beyond the corner of the house at (0, 0), where the house as first built
        // has nothing to pick up and move.
        Press(TVector2(-1.5f, -1.5f), {SomePoint(), SomePoint()});
        return "marquee";
      case 2: {
        ChooseTool(18003);
        const TVector2 from = SomePoint();
        // The start is random, so this drag moves something only when it begins on an element.
        // Otherwise it is one more marquee or an empty press.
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
        // The x offset is 0.5 or 1, and the y offset of -0.25 takes points that were on the grid
        // off it.
        MenuAction::MovePoint(fModeler.get(), TVector2(0.5f * (1 + Chance(2)), -0.25f), nullptr);
        return "offset";
      case 9:
        MenuAction::ScaleSelection(fModeler.get(), TVector2(Chance(2) ? 2.0f : 0.5f, 1.5f));
        return "scale";
      case 10:
        // The vector holds the cosine and sine of the angle. (0, 1) is a quarter turn; (0.6, 0.8)
        // has length 1, as 0.36 + 0.64 = 1, and turns by about 53 degrees without scaling.
        MenuAction::RotateSelection(fModeler.get(), Chance(2) ? TVector2(0, 1) : TVector2(0.6f, 0.8f));
        return "rotate";
      case 11:
        MenuAction::FlipSelection(fModeler.get());
        return "flip";
      case 12: {
        const int32 tool = Chance(2) ? 18004 : 18005;
        ChooseTool(tool);
        Press(SomePoint(), {SomePoint(), SomePoint()});
        return tool == 18004 ? "rotate drag" : "scale drag";
      }
      case 13: {
        // A wall's handle stands at its middle: the house's walls have theirs on the grid.
        static const TVector2 kMiddles[] = {{3, 0}, {6, 3}, {3, 6}, {0, 3}};
        ChooseTool(18003);
        const TVector2 from = kMiddles[std::uniform_int_distribution<int>(0, 3)(fRandom)];
        Press(from, {from + SomeOffset(), from + SomeOffset()});
        return "handle drag";
      }
      case 14: {
        TVector2 at;
        if (!SomeProfilePoint(at)) return "no profile point";
        ChooseTool(SomeSelectTool());
        // The points are at most 0.45 from the start on each axis, so the drag makes a small
        // change to the profile.
        PressIn(kRight, at, {at + SomeOffset() * 0.3f, at + SomeOffset() * 0.3f});
        return "profile drag";
      }
      case 15:
        PostCommand(MenuCommand::Split, MenuCommandArgs());
        return "split";
      case 16: {
        MenuCommandArgs args;
        args.flag = Chance(2);
        PostCommand(MenuCommand::Merge, args);
        return args.flag ? "merge" : "check";
      }
      case 17:
        PostCommand(MenuCommand::DeleteSelection, MenuCommandArgs(), 4330);
        return "delete";
      case 18:
        ChooseTool(3047);
        Press(SomePoint(), {});
        return "delete tool";
      default: {
        MenuCommandArgs args;
        // The nested draws come out even: 2146 has one chance in three, and the other two share
        // the remaining two thirds equally.
        args.command = Chance(3) ? 2146 : (Chance(2) ? 2144 : 2145);
        PostCommand(MenuCommand::ReplaceWall, args);
        return "replace walls";
      }
    }
  }
  // A value listed twice is twice as likely: {0, 0, 1, 3} gives 0 half the time. The list must not
  // be empty. The result is a copy, so it outlives the list.
  template <typename T>
  T Pick(std::initializer_list<T> choices) {
    const int index = std::uniform_int_distribution<int>(0, static_cast<int>(choices.size()) - 1)(fRandom);
    return choices.begin()[index];
  }
  TMCString255 SomeName() { return TMCString255(Pick({"north", "Wall", "Point", "party", "", "Level 1"})); }
  // The value, selection-set, domain and default commands, with their names and values
  // drawn at random.
  std::string ValueStep(int kind) {
    MenuCommandArgs args;
    // The flag and the name are drawn for every kind, also for those that ignore them. Drawing
    // them only where they are used would change what follows in the existing seeds.
    args.flag = Chance(2);
    args.name = SomeName();
    switch (kind) {
      case 0:
        args.kind = std::uniform_int_distribution<int>(0, 13)(fRandom);
        // Zero and a negative number are included on purpose: whether a command takes, limits or
        // refuses them, the record must still match on undo, or stay the same if nothing was kept.
        args.value = Pick({0.3f, 2.5f, 7.9f, -1.0f, 0.0f, 12.0f});
        PostCommand(MenuCommand::SetDimension, args);
        return "dimension " + std::to_string(args.kind);
      case 1:
        // The condition draws again on each round. The first index is always added, as 0 is less
        // than 1 or 2; the second is added half the time; a third never, as 2 is not less than 2.
        // The same index can come up twice.
        for (int i = 0; i < 1 + Chance(2); ++i) args.indices.AddElem(Pick({0, 0, 1, 3}));
        args.value = Pick({2.5f, 3.0f, 4.0f});
        PostCommand(MenuCommand::SetLevelHeight, args);
        return "level height";
      case 2:
        args.kind = Pick({10, 10, 3});
        // The sum runs from Opt0 to Opt5 when the last character of a code is its lowest byte.
        args.code = MakeFourCC("Opt0") + static_cast<uint32>(std::uniform_int_distribution<int>(0, 5)(fRandom));
        PostCommand(MenuCommand::SetUInt32Value, args);
        return "crenel shape";
      case 3:
        args.kind = std::uniform_int_distribution<int>(0, 3)(fRandom);
        PostCommand(MenuCommand::SetSelectionFlag, args);
        return "flag " + std::to_string(args.kind);
      case 4:
        PostCommand(MenuCommand::SmoothSelection, args);
        return "smooth";
      case 5:
        PostCommand(MenuCommand::SetSelectionName, args);
        return "name selection";
      case 6:
        // Index 2 exists only once the building has three levels, so early in a session this step
        // also tries a level that is not there.
        args.index = Pick({0, 0, 2});
        PostCommand(MenuCommand::SetLevelName, args);
        return "level name";
      case 7:
        // The argument follows the present state, so repeated steps can switch to the active level
        // alone and back again.
        args.index = fBuilding->GetShowAllLevels() ? fBuilding->GetActiveLevel() : -1;
        PostCommand(MenuCommand::ShowActiveLevel, args);
        return "show active level";
      case 8:
        PostCommand(MenuCommand::HoleEditionOnOff, args);
        return "hole edition";
      case 9:
        args.kind = std::uniform_int_distribution<int>(0, 10)(fRandom);
        PostCommand(MenuCommand::ShowHide, args);
        return "show hide " + std::to_string(args.kind);
      case 10:
        PostCommand(MenuCommand::InvertSelection, args);
        return "invert";
      case 11:
        PostCommand(MenuCommand::SelectAll, args);
        return "select all";
      case 12:
        PostCommand(MenuCommand::SelectByName, args);
        return "select by name";
      case 13:
        args.index = std::uniform_int_distribution<int>(0, 9)(fRandom);
        PostCommand(MenuCommand::SelectByDomain, args);
        return "select by domain";
      case 14: {
        // The code is kept beside its text because the trail needs something readable and the
        // command needs the number.
        struct Code {
          uint32 code;
          const char* name;
        };
        static constexpr Code kCodes[] = {
            {MakeFourCC("DLeH"), "DLeH"}, {MakeFourCC("DRMi"), "DRMi"}, {MakeFourCC("DRMa"), "DRMa"},
            {MakeFourCC("DWaT"), "DWaT"}, {MakeFourCC("DFlT"), "DFlT"}, {MakeFourCC("DCeT"), "DCeT"},
            {MakeFourCC("DWiH"), "DWiH"}, {MakeFourCC("DWiL"), "DWiL"}, {MakeFourCC("DWiA"), "DWiA"},
            {MakeFourCC("DDoH"), "DDoH"}, {MakeFourCC("DDoL"), "DDoL"}, {MakeFourCC("DStW"), "DStW"},
            {MakeFourCC("DStL"), "DStL"}};
        const Code& code = kCodes[std::uniform_int_distribution<int>(0, 12)(fRandom)];
        args.code = code.code;
        args.value = Pick({0.05f, 0.5f, 1.0f, 2.6f, 3.5f, 6.0f});
        // A roof base above its top is a pair the roofs' reader settles on its own (it
        // lowers the base): the roof bounds keep below and above the other's default.
        if (args.code == MakeFourCC("DRMi")) args.value = Pick({0.05f, 1.0f, 2.6f});
        // The largest value for DRMi, 2.6, is below the smallest for DRMa, 3.5, so the two bounds
        // stay in order whichever step comes first and however often they are repeated.
        if (args.code == MakeFourCC("DRMa")) args.value = Pick({3.5f, 6.0f, 9.0f});
        PostCommand(MenuCommand::SetDefaultSetting, args);
        return std::string("default ") + code.name;
      }
      case 15:
        // Half the draws use -2 instead of a domain's index; the others run from 0 to 10.
        args.index = Chance(2) ? -2 : std::uniform_int_distribution<int>(0, 10)(fRandom);
        args.kind = std::uniform_int_distribution<int>(-1, 3)(fRandom);
        PostCommand(MenuCommand::ShadingDomain, args);
        return "domain " + std::to_string(args.index) + " " + std::to_string(args.kind);
      default:
        args.index = std::uniform_int_distribution<int>(6, 10)(fRandom);
        PostCommand(MenuCommand::DelShadingDomain, args);
        return "delete domain " + std::to_string(args.index);
    }
  }
  // A menu command through the modeler's dispatch, its dialog (if any) answered at
  // random: confirmed with a drawn value or item, confirmed as offered, cancelled, or left
  // without an answer.
  std::string MenuStep() {
    static const int32 kPlain[] = {1103, 1104, 1105, 1106, 1110, 1130, 2134, 2135, 8011, 2007, 2008, 2017,
                                   2027, 2028, 2029, 2037, 2040, 2057, 2058, 2059, 2060, 2061, 2062, 2063,
                                   2064, 2065, 2066, 2067, 2124, 2127, 2133, 2136, 2137, 2138, 2139, 2141,
                                   2144, 2145, 8010, 9001, 9102, 9203, 9305, 9009};
    static const int32 kValues[] = {2117, 2118, 2119, 2120, 2121, 2122, 2123, 2142, 2143};
    int32 command = 0;
    int32 dialog = 0;
    std::pair<uint32, std::string> value;
    switch (std::uniform_int_distribution<int>(0, 5)(fRandom)) {
      // Two of the six draws lead here, so commands from the long plain list come up twice as
      // often as any other group.
      case 0:
      case 1:
        command = kPlain[std::uniform_int_distribution<int>(0, std::size(kPlain) - 1)(fRandom)];
        break;
      case 2:
        command = kValues[std::uniform_int_distribution<int>(0, std::size(kValues) - 1)(fRandom)];
        dialog = 5310;
        // The values are typed as text. 1e39 is larger than a float can hold, so a number that
        // does not fit is tried along with zero and a negative one.
        value = {MakeFourCC("Valu"), Pick({"0.25", "2", "3.5", "-1", "0", "7.9", "1e39"})};
        break;
      case 3:
        command = 2125;
        dialog = 5320;
        value = {MakeFourCC("Chld"), Pick({"Chair", "Lamp", "No Object"})};
        break;
      case 4: {
        command = 2129 + std::uniform_int_distribution<int>(0, 3)(fRandom);
        // 2129 and 2130 are answered from the list of names and 2131 and 2132 from the list of
        // domains, so the dialog and the item must be chosen together.
        const bool byName = command <= 2130;
        dialog = byName ? 5330 : 5340;
        value = byName ? std::make_pair(MakeFourCC("NaLi"), std::string(Pick({"Wall", "north", "Level 1"})))
                       : std::make_pair(MakeFourCC("DoLi"), std::string(Pick({"Floors", "Ceilings", "Roof Slopes"})));
        break;
      }
      default:
        command = 9400 + std::uniform_int_distribution<int>(0, 3)(fRandom);
        dialog = 5300;
        value = {MakeFourCC("Name"), Pick({"Brick", "Slate", ""})};
        break;
    }
    std::string step = "menu " + std::to_string(command);
    if (dialog) {
      DialogAnswer answer;
      answer.fDialogId = dialog;
      switch (std::uniform_int_distribution<int>(0, 3)(fRandom)) {
        case 0:
          answer.fConfirm = true;
          answer.fValues.push_back(value);
          step += " ok " + value.second;
          break;
        case 1:
          answer.fConfirm = true;
          step += " ok";
          break;
        case 2:
          step += " cancel";
          break;
        default:
          step += " unanswered";
          break;
      }
      // The text built above also acts as the switch: the answer is queued unless the step is
      // marked as unanswered. Changing that word means changing this search with it.
      if (step.find("unanswered") == std::string::npos) fEnvironment->DialogAnswers().push_back(answer);
    }
    fModeler->SelfMenuAction(command);
    // An answer the command did not take (it refused before its dialog) is not left for
    // a later one.
    fEnvironment->DialogAnswers().clear();
    return step;
  }
  // The clipboard's edits and the links and placements of inserted objects.
  std::string ClipboardStep(int kind) {
    switch (kind) {
      case 0:
        Post(MenuCommand::CopyCut, Chance(2) ? 1103 : 1104);
        return "cut or copy";
      case 1:
        SomeClipboard();
        Post(MenuCommand::Paste, 1105);
        return "paste";
      case 2: {
        static const int32 kDuplicates[] = {1130, 2134, 2135, 8011};
        // The plane is drawn before the duplicate is posted, so the duplicates are made with
        // planes 0, 1 and 2 in turn current.
        fModeler->GetWorkingBox()->SetCurrentPlane(std::uniform_int_distribution<int>(0, 2)(fRandom));
        Post(MenuCommand::Duplicate, kDuplicates[std::uniform_int_distribution<int>(0, 3)(fRandom)]);
        return "duplicate";
      }
      case 3:
        Post(MenuCommand::CutAndPaste, 2136 + std::uniform_int_distribution<int>(0, 2)(fRandom));
        return "cut and paste";
      case 4: {
        static const char* const kNames[] = {"Chair", "Lamp", "Nobody"};
        MenuCommandArgs args;
        args.name = kNames[std::uniform_int_distribution<int>(0, 2)(fRandom)];
        Post(MenuCommand::SetObjectInstance, 2047, args);
        return std::string("link ") + args.name.StrGet();
      }
      case 5: {
        MenuCommandArgs args;
        args.kind = std::uniform_int_distribution<int>(0, 4)(fRandom);
        Post(MenuCommand::SetObjectPlacementType, 2048, args);
        return "placement";
      }
      default: {
        static const uint32 kComponents[] = {MakeFourCC("POfX"), MakeFourCC("POfZ"), MakeFourCC("PScY"),
                                             MakeFourCC("PRoZ")};
        MenuCommandArgs args;
        // Quarter steps from -1 to 1, so offsets, the scale and the rotation all get zero and
        // negative values as well.
        args.value = 0.25f * static_cast<float>(std::uniform_int_distribution<int>(-4, 4)(fRandom));
        args.code = kComponents[std::uniform_int_distribution<int>(0, 3)(fRandom)];
        Post(MenuCommand::SetObjectPlacement, 2048, args);
        return "placement component";
      }
    }
  }
  // A person's edit of a field of the properties panel: one that posts its command (or is
  // refused), or one of the settings written directly, which must keep nothing.
  std::string PanelStep(int kind) {
    struct Edit {
      const char* fId;
      const char* fValue;
    };
    static const Edit kPosting[] = {{"OffX", "0.5"}, {"OffY", "-1"},  {"Angl", "0.3"},  {"ScaG", "80"},   {"ScaX", "0"},
                                    {"SizY", "2"},   {"MovX", "1"},   {"WaCT", "0.25"}, {"WaCu", "2.5"},  {"WaAu", "Opt1"},
                                    {"WalO", "Opt2"}, {"WalO", "Opt3"}, {"FTCu", "0.2"}, {"CTAu", "Opt1"}, {"DrCe", "0"},
                                    {"SNam", "Hall"}, {"XPo1", "1.5"}, {"LeCu", "2.7"}, {"DLeH", "3.2"}, {"XDim", "1"},
                                    {"OffX", "nan"}, {"WaCu", "inf"}};
    static const Edit kDirect[] = {{"DSpa", "0.5"}, {"DSpa", "0"},  {"DWBX", "25"}, {"DWBY", "-1"}, {"DSnP", "0.3"},
                                   {"DCsA", "10"},  {"DCsA", "0"},  {"DSna", "0"},  {"DSna", "1"},  {"DSpa", "nan"}};
    // Step sends 58 to 60 here, so one panel step in three is a direct write and the other two
    // post a command.
    const bool direct = kind == 0;
    // The bounds 9 and 21 are the last indices of the ten direct and twenty-two posting edits. An
    // entry added to a table is never drawn until its bound is raised.
    const Edit& edit = direct ? kDirect[std::uniform_int_distribution<int>(0, 9)(fRandom)]
                              : kPosting[std::uniform_int_distribution<int>(0, 21)(fRandom)];
    PropertiesModule& panel = fEnvironment->Shell3D().Properties();
    HostPart* part = panel.FindPanelPart(ParseFourCC(edit.fId));
    EXPECT_NE(part, nullptr) << edit.fId;
    if (!part) return "no part";
    const std::size_t kept = Kept();
    // A part with options holds a four-character code as its value, so the text is turned into
    // that number. The other parts read the text themselves, including nan and inf.
    if (part->HasOptionCodes()) {
      const int32 code = static_cast<int32>(ParseFourCC(edit.fValue));
      part->SetPartValue(&code, kPartValueInt32, 0, 0);
    } else {
      part->SetFromText(edit.fValue);
    }
    // Filling in the part is not yet an edit. This call reports it to the panel, so it has to come
    // after the value is set and before the undo list is counted again.
    panel.PartEdited(*part);
    if (direct) {
      EXPECT_EQ(Kept(), kept) << "a direct write kept an action: " << edit.fId;
    }
    return std::string("panel ") + edit.fId + "=" + edit.fValue;
  }
  void Post(MenuCommand kind, int32 id, MenuCommandArgs args = MenuCommandArgs()) {
    args.command = id;
    const TMCCountedPtr<IShAction> action = MakeMenuCommand(kind, fModeler.get(), args);
    // Here a command that cannot be made is a failure. The assertion leaves only this method, so
    // the step still returns its name, and the session ends at the next check for failures.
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
      // Half the draws leave the clipboard alone. It may then hold our own clipping from an
      // earlier cut or copy, or whatever the last call left there.
      default:
        break;
    }
  }
  // Every linked inserted object still finds its instance in the scene.
  void ExpectLinksInScene(const std::string& trail) {
    Scene& scene = fDocument->GetDocumentScene().GetScene();
    // The steps mostly work on level 0, but insertions change which level that is, so links are
    // looked for on all of them.
    for (uint32 l = 0; l < fBuilding->GetLevelCount(); ++l) {
      Plan& plan = fBuilding->GetLevel(l)->GetPlan();
      const auto check = [&](const SubObject* object) {
        // An object without a link has no instance to find, and a step may well leave it that way.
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
    fEnvironment->Shell3D().Properties().Close();
    // fHost is a member of this fixture and goes away with it, so the building must stop pointing
    // to it before the base class takes the room down.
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
    // The zero belongs to the starting record, so that both vectors use the same index for a step.
    // It is never undone, since a run is at most one shorter than the vectors.
    std::vector<std::size_t> taken{0};
    std::string trail;
    const auto undoRedo = [this](std::size_t times, bool undo) {
      // Stops at the first action the manager refuses, so a false result can leave part of the run
      // done. The callers assert on it and end the test there.
      for (std::size_t i = 0; i < times; ++i)
        if (!(undo ? fEnvironment->Actions().Undo() : fEnvironment->Actions().Redo())) return false;
      return true;
    };
    // The session ends with the first failing step, so the last name in the trail is the step that
    // failed.
    for (int step = 0; step < 40 && !HasFailure(); ++step) {
      const std::size_t kept = Kept();
      const std::string before = WriteRecord();
      trail += Step(std::uniform_int_distribution<int>(0, 61)(fRandom)) + ", ";
      const std::string after = WriteRecord();
      // An unchanged undo list means the step was refused, changed only the view or wrote a
      // setting directly. In all these cases the building's record must be the same as before.
      if (Kept() == kept) {
        EXPECT_EQ(after, before) << "a step that kept nothing changed the building: " << trail;
        continue;
      }
      // The count is unsigned, so a list that had become shorter has to be caught before the
      // subtraction below.
      ASSERT_GT(Kept(), kept) << trail;
      const std::size_t count = Kept() - kept;
      // All the actions of one step are undone together, because `before` was taken ahead of the
      // first of them. The redo below brings the building back to `after`, from which the next
      // step starts.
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
      // With three kept steps there are four states. For a run of 2, the first round undoes
      // taken[3] and expects states[2], the second undoes taken[2] and expects states[1].
      for (std::size_t i = 1; i <= run; ++i) {
        ASSERT_TRUE(undoRedo(taken[taken.size() - i], true)) << trail;
        EXPECT_EQ(WriteRecord(), states[states.size() - 1 - i]) << "undo run " << i << ": " << trail;
      }
      // The same steps in the opposite order: i = 2 redoes taken[2] and expects states[2], i = 1
      // redoes taken[3] and expects states[3]. The loop ends at 0, so the unsigned index does not
      // wrap, and the building is back at the newest state.
      for (std::size_t i = run; i >= 1; --i) {
        ASSERT_TRUE(undoRedo(taken[taken.size() - i], false)) << trail;
        EXPECT_EQ(WriteRecord(), states[states.size() - i]) << "redo run " << i << ": " << trail;
      }
    }
  }
}

// The end of the range is not included, so the seeds are 1 to 60.
INSTANTIATE_TEST_SUITE_P(Seeds, UndoRedoPropertyTest, ::testing::Range(1u, 61u));

}  // namespace
