// The properties panel's client in-process, in the headless host's properties module:
// edits with values the host's text fields cannot hand over (not a number from a number
// field, a list row past the domain keys), the roof profile popups the client sets back
// to no option, the host tabs it adds, and failures that stay inside the client.

#include <gtest/gtest.h>

#include <cmath>

#include "ModelerFixture.h"
#include "building/elements/PLevel.h"
#include "building/elements/PRoof.h"
#include "building/modeler/BuildingPropertiesClient.h"
#include "building/modeler/PanelValues.h"
#include "host/TMCString.h"
#include "runtime/PropertiesModule.h"

namespace {

class PropertiesClientTest : public ModelerFixture {
 protected:
  void SetUp() override {
    ModelerFixture::SetUp();
    fEnvironment->Shell3D().Properties().SetPartContext(fParts);
  }
  void TearDown() override {
    fEnvironment->Shell3D().Properties().Close();
    ModelerFixture::TearDown();
  }

  PropertiesModule& Panel() { return fEnvironment->Shell3D().Properties(); }
  BuildingPropertiesClient* Client() { return fModeler->GetPropertiesClient(); }

  // A part of the host's own, not of the panel: a number field or a list.
  TMCCountedPtr<HostPart> MakePart(const char* id, const char* kind, uint32 type) {
    PartTemplate part;
    part.fId = ParseFourCC(id);
    part.fKind = kind;
    part.fValueType = type;
    return HostPart::Build(part, fParts, 0);
  }
  void Hit(HostPart& part) {
    EXPECT_EQ(Client()->HandlePageHit(static_cast<IMFPart*>(Panel().GetPanel()), kPanelValueChangedMessage,
                                      static_cast<IMFResponder*>(&part), nullptr),
              1);
  }
  std::size_t Posted() { return fEnvironment->Actions().GetUndoList().size(); }
};

TEST_F(PropertiesClientTest, ANumberFieldThatIsNoFiniteNumberChangesNothingAndShowsTheStoredValue) {
  AddSquare();
  Open();
  ASSERT_NE(Panel().GetPanel(), nullptr);
  fBuilding->SetSelection(1);
  struct Case {
    const char* fId;
    float fValue;
    float fShownAfter;
  };
  const float nan = std::nanf("");
  const float inf = INFINITY;
  const float spacing = fBuilding->GetData().fGridSpacing;
  for (const Case& edit : {Case{"OffX", nan, 0}, Case{"Angl", inf, 0}, Case{"ScaG", -inf, 100}, Case{"DSpa", nan, spacing},
                           Case{"DWBX", inf, fBuilding->GetData().fWorkingBoxX}}) {
    SCOPED_TRACE(edit.fId);
    TMCCountedPtr<HostPart> field = MakePart(edit.fId, "number", kPartValueReal32);
    field->SetPartValue(&edit.fValue, kPartValueReal32, 0, 0);
    const std::size_t before = Posted();
    Hit(*field);
    EXPECT_EQ(Posted(), before);
    float shown = -1;
    field->GetPartValue(&shown, kPartValueReal32);
    EXPECT_EQ(shown, edit.fShownAfter);
  }
  EXPECT_EQ(fBuilding->GetData().fGridSpacing, spacing);
}

TEST_F(PropertiesClientTest, ADomainRowPastTheDomainKeysRenamesAndDeletesNothing) {
  AddSquare();
  fBuilding->AddShadingDomain(TMCString31("Brick"));
  Open();
  ASSERT_NE(Panel().GetPanel(), nullptr);
  // A list longer than the user domains, its last row current.
  TMCCountedPtr<HostPart> list = MakePart("DomL", "list", 0);
  list->InsertRows(0, 5);
  list->SetCurrentRow(4);
  Hit(*list);
  EXPECT_EQ(Client()->GetSelectedDomainRow(), 4);
  const std::size_t logged = LogSize();
  const std::size_t before = Posted();
  for (const char* id : {"DNam", "DelD"}) {
    TMCCountedPtr<HostPart> part = MakePart(id, "text", kPartValueString);
    const TMCString31 name("Stone");
    part->SetPartValue(&name, kPartValueString, 0, 0);
    Hit(*part);
  }
  EXPECT_EQ(Posted(), before);
  EXPECT_EQ(fBuilding->GetShadingDomain(8).fName, TMCString31("Brick"));
  // Not even the panel's reload.
  EXPECT_EQ(Count(LogFrom(logged), "gChangeManager.PostMessage"), 0u);
}

TEST_F(PropertiesClientTest, AChosenRoofProfileIsAppliedAndItsPopupLeftWithoutAnOption) {
  TMCCountedPtrArray<VPoint> outline;
  for (const TVector2& corner : {TVector2(0, 0), TVector2(0, 6), TVector2(10, 6), TVector2(10, 0)})
    outline.AddElem(fBuilding->MakePoint(corner, 0));
  Roof* roof = fBuilding->GetLevel(0)->MakeRoof(outline, kHipRoof);
  ASSERT_NE(roof, nullptr);
  Open();
  ASSERT_NE(Panel().GetPanel(), nullptr);
  fBuilding->SetSelection(0);
  roof->SetFlag(kSelectedFlag);
  // Each popup twice: with no option current, the same profile can be chosen again.
  for (const char* id : {"TopS", "TopI", "BotS", "BotI", "TopS"}) {
    SCOPED_TRACE(id);
    HostPart* popup = Panel().FindPanelPart(ParseFourCC(id));
    ASSERT_NE(popup, nullptr);
    const int32 profile = static_cast<int32>(ParseFourCC("Opt2"));
    ASSERT_EQ(popup->SetPartValue(&profile, kPartValueInt32, 0, 0), MC_S_OK);
    const std::size_t logged = LogSize();
    const int32 loads = Panel().GetLoadCount();
    Hit(*popup);
    EXPECT_EQ(Count(LogFrom(logged), "gActionManager.PostAction 2033"), 1u);
    // The post reloaded the pages; they leave the profile popups as the edit left them.
    EXPECT_GT(Panel().GetLoadCount(), loads);
    EXPECT_EQ(popup->GetCurrentItem(), -1);
    int32 shown = 0;
    ASSERT_EQ(popup->GetPartValue(&shown, kPartValueInt32), MC_S_OK);
    EXPECT_EQ(shown, kNoOption);
  }
}

TEST_F(PropertiesClientTest, TheExtraTabsAreTheHostsViewTabAndItsTwoHierarchyTabs) {
  Open();
  TMCClassArray<TPropertyTab> tabs;
  tabs.AddElem(TPropertyTab());  // a tab of the host's own, before the client's
  ASSERT_EQ(Client()->GetExtraTabs(tabs), MC_S_OK);
  ASSERT_EQ(tabs.GetElemCount(), 4u);
  struct Expected {
    const char* fModule;
    int32 fResourceId;
    int32 fFlags;
    uint64 fHostValue;
  };
  const Expected expected[] = {{"3Dvw", 999, 80540, fEnvironment->Shell3D().GetViewTabValue()},
                               {"hier", 15005, 80536, 0},
                               {"hier", 15003, 146072, 0}};
  ASSERT_NE(expected[0].fHostValue, 0u);
  for (uint32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(expected[i].fResourceId);
    const TPropertyTab& tab = tabs[i + 1];
    EXPECT_EQ(tab.fKind, ParseFourCC("modu"));
    EXPECT_EQ(tab.fModule, ParseFourCC(expected[i].fModule));
    EXPECT_EQ(tab.fResourceId, expected[i].fResourceId);
    EXPECT_EQ(tab.fFlags, expected[i].fFlags);
    EXPECT_EQ(tab.fHostValue, expected[i].fHostValue);
    EXPECT_EQ(std::string(tab.fName.StrGet()), "");
  }
}

TEST_F(PropertiesClientTest, FailuresOfALoadOrAnEditAreLoggedAndNeverReachTheHost) {
  AddSquare();
  Open();
  ExpectLogged(
      [&] {
        // A panel without its pages, and an edit whose sender is no part.
        TMCCountedPtr<HostPart> empty = MakePart("Panl", "group", 0);
        EXPECT_EQ(Client()->LoadPageData(static_cast<IMFPart*>(empty.get())), MC_S_OK);
        EXPECT_EQ(Client()->HandlePageHit(static_cast<IMFPart*>(empty.get()), kPanelValueChangedMessage, nullptr, nullptr), 1);
      },
      "BuildingPropertiesClient::HandlePageHit");
  ExpectLogged(
      [&] {
        TMCCountedPtr<HostPart> empty = MakePart("Panl", "group", 0);
        Client()->LoadPageData(static_cast<IMFPart*>(empty.get()));
      },
      "MBuildingProperties");
}

}  // namespace
