// Tools dragged from the modeler's toolbar and dropped on a pane, in a modeling room
// opened in the test process: the toolbar's drop candidate, the pane's drop area and the
// drop, through the host's drag-and-drop service.

#include "building/ModelerPaneFixture.h"
#include "building/elements/PRoomSubObject.h"
#include "building/modeler/BuildingDropArea.h"
#include "building/modeler/BuildingDropCandidate.h"
#include "building/modeler/DraggableTools.h"
#include "building/modeler/ModelerIds.h"
#include "runtime/DragAndDropService.h"

namespace {

// A candidate whose data cannot be read.
class ThrowingCandidate final : public TBasicDropCandidate {
 public:
  MCResult GetData(uint32, uint32, void*) override { MC_THROW(MC_E_FAIL); }
};

class ToolDropTest : public ModelerPaneFixture {
 protected:
  void SetUp() override {
    ModelerPaneFixture::SetUp();
    RegisterKind(kDropCandidateKind, CLSID_BuildingDropCandidate);
    RegisterKind(kDropAreaKind, CLSID_BuildingDropArea);
  }
  // The host's drag-and-drop service makes `kind` as the plug-in's `classId`.
  void RegisterKind(uint32 kind, const MCGUID& classId) {
    fEnvironment->DragAndDrop().RegisterKind(kind, [classId](IMCUnknown** made) -> MCResult {
      *made = static_cast<IMCUnknown*>(MakeCOMObject(classId));
      return *made ? MC_S_OK : MC_E_CANNOTCREATE;
    });
  }
  void OpenOnARoom() {
    SquareRoom();
    OpenModeler();
  }
  TMCCountedPtr<IMFDropCandidate> CandidateFor(int32 tool) {
    TMCCountedPtr<IMFDropCandidate> candidate;
    EXPECT_EQ(fModeler->GetToolDropCandidate(&candidate, tool, nullptr), 1) << tool;
    return candidate;
  }
  TMCCountedPtr<IMFDropArea> AreaOf(EPane pane, const TMCPoint& point) {
    TMCCountedPtr<IMFDropArea> area;
    EXPECT_EQ(fPanes[pane]->GetDropArea(point, nullptr, 0, &area), MC_S_OK);
    return area;
  }
  // A person drags `candidate` onto `pane` and lets go at `point`.
  int32 DropOn(EPane pane, const TMCPoint& point, IMFDropCandidate* candidate) {
    TMCCountedPtr<IMFDropArea> area = AreaOf(pane, point);
    if (!area) return -1;
    uint32 flags = 0;
    return area->ReceiveDrop(candidate, flags, kDragDropTypeMove, point);
  }
  int32 CurrentTool() { return fEnvironment->Menus().GetCurrentTool(); }
  // The front pane's pixel over scene point p.
  TMCPoint FrontPixel(const TVector3& p) {
    TMCPoint pixel;
    float depth = 0;
    EXPECT_EQ(fHostPanes[kFront]->Project(p, pixel, depth), MC_S_OK);
    return pixel;
  }
  std::size_t Kept() const { return fEnvironment->Actions().GetUndoList().size(); }
};

TEST_F(ToolDropTest, OnlyObjectAndLevelToolsGiveACandidateCarryingTheirId) {
  OpenOnARoom();
  struct Case {
    int32 tool;
    bool dragged;
  };
  const Case cases[] = {{3007, true},  {3001, false}, {3014, true},  {3015, false}, {3022, true}, {3016, false},
                        {3030, true},  {3040, false}, {3037, true},  {3047, false}, {3039, true}, {3006, false},
                        {18003, false}};
  // The slot is reused, so a candidate left from the case before must be let go.
  TMCCountedPtr<IMFDropCandidate> candidate;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    EXPECT_EQ(fModeler->GetToolDropCandidate(&candidate, c.tool, nullptr), 1);
    ASSERT_EQ(candidate.get() != nullptr, c.dragged);
    if (!candidate) continue;
    TMCCountedPtr<IMCUnknown> own;
    ASSERT_EQ(candidate->QueryInterface(CLSID_BuildingDropCandidate, own.AsSlot()), MC_S_OK);
    EXPECT_EQ(BuildingDropCandidate::FromUnknown(own)->GetToolId(), c.tool);
    // The data is the 4 bytes of the id, whatever the flavour, and not one byte more.
    int32 data[3] = {-7, -7, -7};
    EXPECT_EQ(candidate->GetData(5, kDragDropTypeMove, &data[1]), MC_S_OK);
    EXPECT_EQ(data[0], -7);
    EXPECT_EQ(data[1], c.tool);
    EXPECT_EQ(data[2], -7);
  }
  EXPECT_EQ(DragAndDropService::ReadToolId(CandidateFor(3029), fEnvironment->Log()), 3029);
}

TEST_F(ToolDropTest, ACandidateOrAreaTheHostCannotMakeIsAnsweredNotThrown) {
  OpenOnARoom();
  // A service that makes nothing, then one that makes the kit's own candidate and area.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    fEnvironment->DragAndDrop().UnregisterAll();
    if (round == 1) {
      fEnvironment->DragAndDrop().RegisterKind(kDropCandidateKind, [](IMCUnknown** made) -> MCResult {
        *made = static_cast<IMCUnknown*>(static_cast<TBasicUnknown*>(new TBasicDropCandidate()));
        return MC_S_OK;
      });
      fEnvironment->DragAndDrop().RegisterKind(kDropAreaKind, [](IMCUnknown** made) -> MCResult {
        *made = static_cast<IMCUnknown*>(static_cast<TBasicUnknown*>(new TBasicDropArea()));
        return MC_S_OK;
      });
    }
    TMCCountedPtr<IMFDropCandidate> candidate;
    MCResult answer = MC_S_OK;
    EXPECT_NO_THROW(answer = fModeler->GetToolDropCandidate(&candidate, 3030, nullptr));
    EXPECT_EQ(answer, MC_E_CANNOTCREATE);
    EXPECT_EQ(candidate.get(), nullptr);
    TMCCountedPtr<IMFDropArea> area;
    EXPECT_NO_THROW(answer = fPanes[kTop]->GetDropArea(TopPixel({3, 3}), nullptr, 0, &area));
    EXPECT_EQ(answer, MC_E_CANNOTCREATE);
    EXPECT_EQ(area.get(), nullptr);
  }
  ExpectLogged([&] {
    TMCCountedPtr<IMFDropArea> area;
    fPanes[kTop]->GetDropArea(TopPixel({3, 3}), nullptr, 0, &area);
  }, "BuildingPanePart::GetDropArea");
}

TEST_F(ToolDropTest, APaneGivesADropAreaOnItselfAndSetsTheCursorOfThePoint) {
  OpenOnARoom();
  ChooseTool(3030);
  TMCCountedPtr<IMFDropArea> area = AreaOf(kTop, TopPixel({3, 3}));
  ASSERT_NE(area.get(), nullptr);
  TMCCountedPtr<IMCUnknown> own;
  ASSERT_EQ(area->QueryInterface(CLSID_BuildingDropArea, own.AsSlot()), MC_S_OK);
  BuildingDropArea* dropArea = BuildingDropArea::FromUnknown(own);
  EXPECT_EQ(dropArea->GetModeler(), fModeler.get());
  EXPECT_EQ(dropArea->GetPane(), fPanes[kTop]);
  EXPECT_EQ(fPanes[kTop]->GetCursorID(), kInsertCursor);
  EXPECT_EQ(fPanes[kTop]->GetHoveredElement(), fLevel->GetPlan().GetRooms()[0]);
  EXPECT_EQ(area->AcceptsDrop(CandidateFor(3030)), 1);
}

TEST_F(ToolDropTest, ARoomObjectDroppedInARoomIsInsertedThereAndOnAWallNowhere) {
  OpenOnARoom();
  Room* room = fLevel->GetPlan().GetRooms()[0];
  ChooseTool(kHostMoveTool);
  // On the wall the tool becomes current, but a room object has no place in a wall.
  EXPECT_EQ(DropOn(kTop, TopPixel({2, 0}), CandidateFor(3030)), 0);
  EXPECT_EQ(CurrentTool(), 3030);
  EXPECT_EQ(room->GetObjects().GetElemCount(), 0u);
  EXPECT_EQ(Kept(), 0u);

  fEnvironment->Actions().SetNoDragState(true);
  ChooseTool(kHostMoveTool);
  EXPECT_EQ(DropOn(kTop, TopPixel({3, 3}), CandidateFor(3030)), 1);
  EXPECT_EQ(CurrentTool(), 3030);
  ASSERT_EQ(room->GetObjects().GetElemCount(), 1u);
  EXPECT_TRUE(Near(room->GetObjects()[0]->GetCenter2D(), TVector2(3, 3), 1e-3f));
  ASSERT_EQ(Kept(), 1u);
  EXPECT_EQ(fEnvironment->Actions().GetUndoList()[0].fCommandId, kToolActionId);
  ASSERT_TRUE(fEnvironment->Actions().Undo());
  EXPECT_EQ(room->GetObjects().GetElemCount(), 0u);
}

TEST_F(ToolDropTest, ALevelToolDroppedOnALevelInsertsAboveItsUpperHalfAndBelowItsLowerHalf) {
  OpenOnARoom();
  const float height = fLevel->GetEffectiveHeight();
  struct Case {
    float z;
    int32 tool;
    uint32 groundIndex;  // where the picked level is afterwards
    uint32 walls;        // of the new level
  };
  const Case cases[] = {{height * 0.8f, 3037, 0, 4}, {height * 0.2f, 3037, 1, 4}, {height * 0.8f, 3039, 0, 0},
                        {height * 0.2f, 3038, 1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tool) + " at " + std::to_string(c.z));
    // An undo reads the building back, so the level is taken afresh each time.
    Level* ground = fBuilding->GetLevel(0);
    ChooseTool(kHostMoveTool);
    EXPECT_EQ(DropOn(kFront, FrontPixel(TVector3(2, 0, c.z)), CandidateFor(c.tool)), 1);
    EXPECT_EQ(CurrentTool(), c.tool);
    ASSERT_EQ(fBuilding->GetLevelCount(), 2u);
    EXPECT_EQ(fBuilding->GetLevel(c.groundIndex), ground);
    EXPECT_EQ(fBuilding->GetLevel(1 - c.groundIndex)->GetPlan().GetWalls().GetElemCount(), c.walls);
    ASSERT_TRUE(fEnvironment->Actions().Undo());
    ASSERT_EQ(fBuilding->GetLevelCount(), 1u);
  }
  // Beside the building there is no level to insert against.
  EXPECT_EQ(DropOn(kFront, FrontPixel(TVector3(-6, 0, 1)), CandidateFor(3037)), 0);
  EXPECT_EQ(fBuilding->GetLevelCount(), 1u);
}

TEST_F(ToolDropTest, ADropOfAnyOtherToolOrOfNoDataChangesNoToolAndIsRefused) {
  OpenOnARoom();
  ChooseTool(kHostMoveTool);
  const std::size_t from = fEnvironment->Log().GetLines().size();
  for (const int32 tool : {0, 3001, 3015, 3016, 3040, 3047, 18005, -3037}) {
    SCOPED_TRACE(tool);
    TMCCountedPtr<BuildingDropCandidate> candidate;
    candidate.Adopt(new BuildingDropCandidate());
    candidate->SetToolId(tool);
    EXPECT_EQ(DropOn(kTop, TopPixel({3, 3}), candidate.get()), 0);
    EXPECT_EQ(CurrentTool(), kHostMoveTool);
  }
  // A candidate that writes no data, and none at all.
  TMCCountedPtr<TBasicDropCandidate> empty;
  empty.Adopt(new TBasicDropCandidate());
  EXPECT_EQ(DropOn(kTop, TopPixel({3, 3}), empty.get()), 0);
  EXPECT_EQ(DropOn(kTop, TopPixel({3, 3}), nullptr), 0);
  EXPECT_EQ(CurrentTool(), kHostMoveTool);
  EXPECT_EQ(Kept(), 0u);
  const std::vector<std::string>& lines = fEnvironment->Log().GetLines();
  for (std::size_t i = from; i < lines.size(); ++i)
    EXPECT_EQ(lines[i].find("SetCurrentTool"), std::string::npos) << lines[i];
}

TEST_F(ToolDropTest, ADropAreaWithoutItsPaneRefusesEvenADraggableTool) {
  OpenOnARoom();
  ChooseTool(kHostMoveTool);
  TMCCountedPtr<BuildingDropArea> area;
  area.Adopt(new BuildingDropArea());
  uint32 flags = 0;
  EXPECT_EQ(area->ReceiveDrop(CandidateFor(3030), flags, kDragDropTypeMove, TopPixel({3, 3})), 0);
  EXPECT_EQ(CurrentTool(), kHostMoveTool);
}

TEST_F(ToolDropTest, ADropWhoseDataThrowsIsLoggedAndAnsweredNotThrown) {
  OpenOnARoom();
  ChooseTool(kHostMoveTool);
  TMCCountedPtr<ThrowingCandidate> candidate;
  candidate.Adopt(new ThrowingCandidate());
  int32 answer = -1;
  EXPECT_NO_THROW(answer = DropOn(kTop, TopPixel({3, 3}), candidate.get()));
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(CurrentTool(), kHostMoveTool);
  ExpectLogged([&] { DropOn(kTop, TopPixel({3, 3}), candidate.get()); }, "BuildingDropArea::ReceiveDrop");
}

}  // namespace
