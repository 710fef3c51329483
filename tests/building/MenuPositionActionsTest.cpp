// The position menu handlers in a modeling room opened in the test process: what each
// refuses, what it posts under which id, and what the host keeps for undo.

#include <cmath>
#include <limits>

#include "building/ModelerPaneFixture.h"
#include "building/modeler/MenuPositionActions.h"

namespace {

// A single wall from (1, 1) to (4, 1), wholly selected once the modeler is open. The handlers are
// called directly, without the menu dispatch, and judged by their answer, the undo list and where
// the first point ends up.
class MenuPositionActionsTest : public ModelerPaneFixture {
 protected:
  void SetUp() override {
    ModelerPaneFixture::SetUp();
    VPoint* start = fLevel->MakePoint(TVector2(1, 1));
    fLevel->MakeWall(start, fLevel->MakePoint(TVector2(4, 1)), kPlainWall, 0);
    OpenModeler();
    fBuilding->SetSelection(1);
  }
  // The ids of the kept steps, oldest first, so back() is the latest one.
  std::vector<int32> Kept() const {
    std::vector<int32> ids;
    for (const ActionService::Kept& kept : fEnvironment->Actions().GetUndoList()) ids.push_back(kept.fCommandId);
    return ids;
  }
  // The wall's first end, at (1, 1) until a handler moves it.
  TVector2 Start() { return fLevel->GetPlan().GetPoints()[0]->GetPosition(); }
};

// Three outcomes are told apart: refused (false), posted but not kept (true with id 0), and posted
// and kept (true with an id). An action that fails after being posted therefore still answers
// true.
TEST_F(MenuPositionActionsTest, EachHandlerPostsUnderItsIdOrRefuses) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    // Lambdas that capture nothing convert to a plain function pointer, so a case needs no state
    // of its own.
    bool (*call)(BuildingModeler*);
    bool posted;
    int32 kept;  // the id kept for undo, 0 for none
  };
  const Case cases[] = {
      {"move by (0, 0)", [](BuildingModeler* m) { return MenuAction::MovePoint(m, TVector2(0, 0), nullptr); }, false, 0},
      {"move", [](BuildingModeler* m) { return MenuAction::MovePoint(m, TVector2(0.5f, 0), nullptr); }, true, 4310},
      {"move by no number",
       [](BuildingModeler* m) { return MenuAction::MovePoint(m, TVector2(kNaN, 0), nullptr); }, true, 0},
      {"scale by (1, 1)", [](BuildingModeler* m) { return MenuAction::ScaleSelection(m, TVector2(1, 1)); }, false, 0},
      {"scale", [](BuildingModeler* m) { return MenuAction::ScaleSelection(m, TVector2(2, 1)); }, true, 4312},
      {"scale by zero", [](BuildingModeler* m) { return MenuAction::ScaleSelection(m, TVector2(0, 1)); }, true, 0},
      {"scale by a negative", [](BuildingModeler* m) { return MenuAction::ScaleSelection(m, TVector2(-1, 1)); }, true, 0},
      {"rotate by a long pair",
       [](BuildingModeler* m) { return MenuAction::RotateSelection(m, TVector2(1.5f, 0)); }, false, 0},
      {"rotate", [](BuildingModeler* m) { return MenuAction::RotateSelection(m, TVector2(0, 1)); }, true, 4311},
      {"rotate by no turn", [](BuildingModeler* m) { return MenuAction::RotateSelection(m, TVector2(0, 0)); }, true, 0},
      {"flip", [](BuildingModeler* m) { return MenuAction::FlipSelection(m); }, true, 8010},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = Kept().size();
    // Taken anew for each case, because the kept steps build on one another: after the move by 0.5
    // the point is at (1.5, 1), not (1, 1).
    const TVector2 start = Start();
    EXPECT_EQ(c.call(fModeler.get()), c.posted);
    if (c.kept) {
      ASSERT_EQ(Kept().size(), before + 1);
      EXPECT_EQ(Kept().back(), c.kept);
    } else {
      EXPECT_EQ(Kept().size(), before);
      // Zero tolerance: a step that is not kept must leave the point exactly where it was.
      EXPECT_TRUE(Near(Start(), start, 0));
    }
  }
  // Every kept step goes back, in order, to the wall where it began.
  int undone = 0;
  while (fEnvironment->Actions().Undo()) ++undone;
  // The move, the scale, the rotation and the flip, the four cases with an id.
  EXPECT_EQ(undone, 4);
  EXPECT_TRUE(Near(Start(), TVector2(1, 1), 0)) << Start().x << "," << Start().y;
}

}  // namespace
