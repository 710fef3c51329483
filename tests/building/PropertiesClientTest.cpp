// The properties panel's client in-process, in the headless host's properties module:
// edits with values the host's text fields cannot hand over (not a number from a number
// field, a list row past the domain keys), and failures that stay inside the client.

#include <gtest/gtest.h>

#include <cmath>

#include "ModelerFixture.h"
#include "building/modeler/BuildingPropertiesClient.h"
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
