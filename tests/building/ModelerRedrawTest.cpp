// The modeler's change channels: the immediate-update forms, the hold count, the other
// channels, and the room being inactive.

#include <functional>

#include "ModelerFixture.h"
#include "host/interfaces/I3DEditorHostPart.h"
#include "host/interfaces/IShChangeManager.h"
#include "host/sdk/HostServices.h"

namespace {

// The three codes as the log prints them, matched as parts of a line.
constexpr const char* kBegin = "PostMessage 0x42676e55";
constexpr const char* kUpdate = "PostMessage 0x55706474";
constexpr const char* kEnd = "PostMessage 0x456e6455";

class ModelerRedrawTest : public ModelerFixture {
 protected:
  void SetUp() override {
    ModelerFixture::SetUp();
    // The walls come before Open, so the modeler is bound to a building that has something to
    // draw.
    AddSquare();
    Open();
  }
  int Invalidations(uint32 pane) { return HostPaneOf(pane)->GetInvalidations(); }
  int Redraws(uint32 pane) { return HostPaneOf(pane)->GetRedrawCount(); }
  void PostOnUpdate(uint32 code, IMCUnknown* object) {
    // Posts past the modeler's own methods, as another sender on its channel would, which allows
    // codes and objects that those methods do not offer.
    gChangeManager->PostMessage(fModeler->GetUpdateChannel(), code, object);
  }
  // The codes posted on any channel from `from` on, as their four characters.
  std::string Posted(std::size_t from) {
    // Gives one letter a line in log order: B for begin, U for update, E for end. Other messages
    // add nothing, so a full run reads BUE.
    std::string codes;
    for (const std::string& line : LogFrom(from)) {
      if (line.find(kBegin) != std::string::npos) codes += "B";
      if (line.find(kUpdate) != std::string::npos) codes += "U";
      if (line.find(kEnd) != std::string::npos) codes += "E";
    }
    return codes;
  }
  void ValidateCache() {
    // Asks for the segment mesh in both forms, so that the cache counts as valid before a step
    // that may reset it.
    fModeler->GetCurrentSegmentMesh(1);
    fModeler->GetCurrentSegmentMesh(0);
  }
};

TEST_F(ModelerRedrawTest, EachImmediateUpdateFormPostsItsCodesAndDrawsOrInvalidatesThePanes) {
  struct Case {
    const char* fName;
    std::function<void(BuildingModeler&)> fCall;
    const char* fCodes;
    bool fInUpdateAfter;
    bool fCacheReset;
  };
  const Case cases[] = {
      {"ImmediateUpdate(0, 0)", [](BuildingModeler& m) { m.ImmediateUpdate(0, 0); }, "BUE", false, false},
      {"ImmediateUpdate(1, 1)", [](BuildingModeler& m) { m.ImmediateUpdate(1, 1); }, "BUE", false, true},
      {"BeginImmediateUpdate", [](BuildingModeler& m) { m.BeginImmediateUpdate(); }, "B", true, false},
      {"PostImmediateUpdate(1, 1)", [](BuildingModeler& m) { m.PostImmediateUpdate(1, 1); }, "U", true, true},
      {"PostImmediateUpdate(0, 0)", [](BuildingModeler& m) { m.PostImmediateUpdate(0, 0); }, "U", true, false},
      {"EndImmediateUpdate", [](BuildingModeler& m) { m.EndImmediateUpdate(); }, "E", false, false},
  };
  // The order of the cases matters. The third opens a run, the two posts happen inside it and the
  // last one ends it, so the in-update flag carries over from one case to the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fName);
    // An earlier case may have reset the cache, and a stale cache would hide whether this case
    // resets it.
    ValidateCache();
    const std::size_t from = LogSize();
    const int before = Invalidations(0);
    c.fCall(*fModeler);
    EXPECT_EQ(Posted(from), c.fCodes);
    EXPECT_EQ(fModeler->IsInUpdate() != 0, c.fInUpdateAfter);
    EXPECT_EQ(HostPaneOf(0)->IsInUpdateRun(), c.fInUpdateAfter);
    // The invalidation goes with the update code alone: begin and end by themselves leave the
    // pane's count as it was.
    EXPECT_EQ(Invalidations(0) - before, std::string(c.fCodes).find('U') != std::string::npos ? 1 : 0);
    EXPECT_EQ(fModeler->GetDisplayCache().IsCacheValid(), !c.fCacheReset);
  }
  // The draw-now flag stays as a post set it until the run ends.
  fModeler->PostImmediateUpdate(0, 0);
  EXPECT_EQ(fModeler->GetDrawNow(), 0);
  fModeler->EndImmediateUpdate();
  // The end of the run puts the flag back to 1, so a post with 0 does not affect later runs.
  EXPECT_EQ(fModeler->GetDrawNow(), 1);
}

TEST_F(ModelerRedrawTest, AnImmediateDrawHappensOnlyWithTheDrawNowFlag) {
  for (const int32 drawNow : {0, 1}) {
    SCOPED_TRACE(drawNow);
    // Every pane render first stores the editor's view setting in the building.
    fModeler->GetEditorHostPart()->SetViewSetting(7);
    // Cleared on each pass, so a 7 found afterwards can only come from a render during this
    // update.
    fBuilding->GetData().fViewArrangement = 0;
    fModeler->ImmediateUpdate(0, drawNow);
    EXPECT_EQ(fBuilding->GetData().fViewArrangement, drawNow == 1 ? 7 : 0);
  }
}

TEST_F(ModelerRedrawTest, WithTheHoldCountAboveZeroAnUpdateInvalidatesWithoutAskingForARedraw) {
  int redraws = Redraws(0);
  fModeler->ImmediateUpdate(0, 0);
  EXPECT_GT(Redraws(0), redraws);
  // Posted twice to show that holds are counted: both have to be ended before redraws are asked
  // for again.
  PostOnUpdate(kBeginActionCode, nullptr);
  PostOnUpdate(kBeginActionCode, nullptr);
  EXPECT_EQ(fModeler->GetHoldCount(), 2);
  const int invalidations = Invalidations(0);
  redraws = Redraws(0);
  fModeler->ImmediateUpdate(0, 0);
  EXPECT_EQ(Invalidations(0), invalidations + 1);
  // The pane is marked as out of date but no redraw is requested while the count is 2.
  EXPECT_EQ(Redraws(0), redraws);
  PostOnUpdate(kEndActionCode, nullptr);
  PostOnUpdate(kEndActionCode, nullptr);
  EXPECT_EQ(fModeler->GetHoldCount(), 0);
  fModeler->ImmediateUpdate(0, 0);
  EXPECT_GT(Redraws(0), redraws);
}

// The object sent with the message selects the panes: a host pane means that pane, null means all
// four, and a primitive other than the modeler's own means none. A begin about another primitive
// must not start a run either.
TEST_F(ModelerRedrawTest, AnUpdateAboutOnePaneReachesThatPaneOnlyAndOneAboutAnotherPrimitiveNone) {
  int before[4];
  for (uint32 i = 0; i < 4; ++i) before[i] = Invalidations(i);
  PostOnUpdate(kUpdateCode, static_cast<I3DEditorHostPanePart*>(HostPaneOf(2)));
  for (uint32 i = 0; i < 4; ++i) EXPECT_EQ(Invalidations(i) - before[i], i == 2 ? 1 : 0) << i;
  TMCCountedPtr<SceneObject> other = SceneObject::Make("Shed", TBBox3D(), SceneObject::EKind::kExternalPrimitive);
  PostOnUpdate(kUpdateCode, static_cast<I3DShPrimitive*>(other.get()));
  PostOnUpdate(kBeginUpdateCode, static_cast<I3DShPrimitive*>(other.get()));
  EXPECT_EQ(fModeler->IsInUpdate(), 0);
  for (uint32 i = 0; i < 4; ++i) EXPECT_EQ(Invalidations(i) - before[i], i == 2 ? 1 : 0) << i;
  PostOnUpdate(kUpdateCode, nullptr);
  // Pane 2 was already reached once by the message about itself, so it stands at 2 and the others
  // at 1.
  for (uint32 i = 0; i < 4; ++i) EXPECT_EQ(Invalidations(i) - before[i], i == 2 ? 2 : 1) << i;
}

TEST_F(ModelerRedrawTest, TheGlobalChannelInvalidatesEverythingTheTimeChannelNothing) {
  ValidateCache();
  const int invalidations = Invalidations(3), redraws = Redraws(3);
  TMCCountedPtr<IChangeChannel> time;
  fDocument->GetDocumentScene().GetTimeChannel(&time);
  // Three different codes, zero among them, so it is the channel and not one particular code that
  // is ignored.
  for (const uint32 code : {0u, 0x6c74696du, 0x74696d65u}) gChangeManager->PostMessage(time, code, nullptr);
  EXPECT_EQ(Invalidations(3), invalidations);
  EXPECT_TRUE(fModeler->GetDisplayCache().IsCacheValid());
  EXPECT_EQ(Redraws(3), redraws);
  // Unlike the time messages, a regular update both invalidates the pane and drops the cached
  // meshes, and it asks for a redraw since nothing is held.
  fModeler->RegularUpdate();
  EXPECT_EQ(Invalidations(3), invalidations + 1);
  EXPECT_GT(Redraws(3), redraws);
  EXPECT_FALSE(fModeler->GetDisplayCache().IsCacheValid());
  EXPECT_FALSE(fModeler->GetDisplayCache().Is2DDataValid());
}

TEST_F(ModelerRedrawTest, WhileTheRoomIsInactiveNoMessageHasAnEffectButTheEndOfARun) {
  fModeler->BeginImmediateUpdate();
  ASSERT_EQ(fModeler->IsInUpdate(), 1);
  // The room goes inactive in the middle of a run, so the begin has been heard and the end is
  // still to come.
  fHostModule->SetRoomActive(0);
  const int invalidations = Invalidations(0);
  PostOnUpdate(kBeginActionCode, nullptr);
  fModeler->PostImmediateUpdate(0, 0);
  fModeler->RegularUpdate();
  // The hold, the update and the regular update sent above have all been dropped.
  EXPECT_EQ(fModeler->GetHoldCount(), 0);
  EXPECT_EQ(Invalidations(0), invalidations);
  // The run ends even so: a flag left set would keep the panes from drawing again.
  fModeler->EndImmediateUpdate();
  EXPECT_EQ(fModeler->IsInUpdate(), 0);
  fHostModule->SetRoomActive(1);
  fModeler->BeginImmediateUpdate();
  PostOnUpdate(kBeginActionCode, nullptr);
  ASSERT_EQ(fModeler->GetHoldCount(), 1);
  // Activating again clears an open run and a hold of 1, so the room starts without leftovers from
  // before.
  fModeler->Activate();
  EXPECT_EQ(fModeler->IsInUpdate(), 0);
  EXPECT_EQ(fModeler->GetHoldCount(), 0);
}

TEST_F(ModelerRedrawTest, TheSelectionChannelCarriesNoObjectAndTheModelerDoesNotListenToIt) {
  const std::size_t from = LogSize();
  fModeler->PostToSelectionChannel(0);
  EXPECT_EQ(Count(LogFrom(from), "PostMessage 0x00000000"), 1u);
  EXPECT_EQ(Count(LogFrom(from), "with an object"), 0u);
  // No begin, update or end follows the selection message, so a change of selection does not by
  // itself start a redraw here.
  EXPECT_EQ(Posted(from), "");
}

}  // namespace
