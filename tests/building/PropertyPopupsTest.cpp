// The name and domain popups filled from the building: items, command values, the mixed
// entries, the user domain list, the linked-object popup and the groups made on first use.

#include "building/ModelerPaneFixture.h"
#include "building/modeler/MPropertyPopups.h"
#include "building/primitive/BuildingConstants.h"
#include "host/TMCException.h"
#include "runtime/PartTemplate.h"

namespace {

// All four characters fit in one id, which Holder gives to the child part and Child searches for,
// so the two must use the same value.
constexpr uint32 kPopupId = 0x506F7075;  // "Popu"

// Each test builds a fresh holder group, lets the function under test fill its one child, and
// reads the result back through Items and Commands.
class PropertyPopupsTest : public ModelerPaneFixture {
 protected:
  void SetUp() override {
    // The base SetUp comes first, because the part context is made from the environment and
    // resources that the base class supplies.
    ModelerPaneFixture::SetUp();
    fParts = fEnvironment->MakePartContext(&fResources->GetFile());
  }
  // A group holding one part of `kind` with id "Popu".
  TMCCountedPtr<HostPart> Holder(const std::string& kind) {
    // The tests keep the returned pointer in a local while they use the part inside, since Child
    // hands that out as a plain pointer.
    PartTemplate group;
    PartTemplate child;
    child.fId = kPopupId;
    child.fKind = kind;
    group.fChildren.push_back(child);
    return HostPart::Build(group, fParts, 0);
  }
  HostPart* Child(HostPart* holder) { return holder->FindPart(kPopupId); }
  static std::vector<std::string> Items(HostPart* popup) {
    std::vector<std::string> items;
    for (int32 i = 0; i < popup->GetItemCount(); ++i) {
      TMCString255 text;
      popup->GetItemText(i, text);
      // A separator is written as "-" whatever its text, so a whole popup can be compared with one
      // list of strings.
      items.push_back(popup->IsSeparator(i) ? "-" : text.StrGet());
    }
    return items;
  }
  // Separators are included, so an index here means the same item as in Items.
  static std::vector<int32> Commands(HostPart* popup) {
    std::vector<int32> commands;
    for (int32 i = 0; i < popup->GetItemCount(); ++i) commands.push_back(popup->GetItemActionNumber(i));
    return commands;
  }

  PartContextPtr fParts;
};

TEST_F(PropertyPopupsTest, EightDomainsGiveTenItemsWithTheCommandValuesOfTheirBase) {
  // Each pair is a popup's base and its "New Domain..." command. Domain i has the command base +
  // i, so domain 7 in the second popup is 9107.
  const std::pair<int32, int32> bases[] = {{9000, 9400}, {9100, 9401}, {9200, 9402}, {9300, 9403}};
  for (const auto& [base, newDomain] : bases) {
    SCOPED_TRACE(base);
    TMCCountedPtr<HostPart> holder = Holder("popup");
    HostPart* popup = Child(holder);
    BuildShadingDomainPopupMenu(popup, fBuilding, base);
    const std::vector<std::string> items = Items(popup);
    // Eight domains, a separator and "New Domain..." make ten. The assertion stops the test before
    // the fixed indexes below could run past the end.
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[0], "Exterior Wall Faces and Edges");
    EXPECT_EQ(items[7], "Roof Underside");
    EXPECT_EQ(items[8], "-");
    EXPECT_EQ(items[9], "New Domain...");
    const std::vector<int32> commands = Commands(popup);
    for (int32 i = 0; i < 8; ++i) EXPECT_EQ(commands[static_cast<std::size_t>(i)], base + i);
    EXPECT_EQ(commands[9], newDomain);
    for (int32 i = 0; i < 10; ++i) EXPECT_TRUE(i == 8 || popup->IsItemEnabled(i)) << i;
  }
  EXPECT_THROW(BuildShadingDomainPopupMenu(nullptr, fBuilding, 9000), TMCException);
}

TEST_F(PropertyPopupsTest, TheMixedEntryComesOnceAndGoesWithASingleDomain) {
  TMCCountedPtr<HostPart> holder = Holder("popup");
  HostPart* popup = Child(holder);
  BuildShadingDomainPopupMenu(popup, fBuilding, 9000);
  // Here -1 asks for the mixed state and 8 is the number of domains in the popup. The second,
  // identical call must find the entry already there, so the count is 10 + 1 and not 12.
  DisplayShadingDomainPopupMenu(popup, -1, 8);
  DisplayShadingDomainPopupMenu(popup, -1, 8);
  ASSERT_EQ(popup->GetItemCount(), 11);
  EXPECT_EQ(Items(popup)[0], "Mixed");
  EXPECT_EQ(popup->GetCurrentItem(), 0);
  // The mixed entry at the top shifts the domains down by one. It has to go before domain 3 is
  // selected, or item 3 would be domain 2.
  DisplayShadingDomainPopupMenu(popup, 3, 8);
  EXPECT_EQ(popup->GetItemCount(), 10);
  EXPECT_EQ(popup->GetCurrentItem(), 3);
  EXPECT_EQ(Items(popup)[3], "Ceilings");
}

TEST_F(PropertyPopupsTest, ADomainOutsideTheListMakesNoItemCurrent) {
  TMCCountedPtr<HostPart> holder = Holder("popup");
  HostPart* popup = Child(holder);
  BuildShadingDomainPopupMenu(popup, fBuilding, 9000);
  // With eight domains, 8 is the index of the separator and 9 that of "New Domain...", 42 is past
  // the end, and -2 is negative without being the mixed value.
  for (const int32 domain : {8, 9, 42, -2}) {
    SCOPED_TRACE(domain);
    // Selecting domain 2 first gives the popup a current item, so the -1 expected below shows that
    // the selection was cleared.
    DisplayShadingDomainPopupMenu(popup, 2, 8);
    DisplayShadingDomainPopupMenu(popup, domain, 8);
    EXPECT_EQ(popup->GetCurrentItem(), -1);
  }
}

TEST_F(PropertyPopupsTest, DomainPopupsStopAtOneHundredDomains) {
  // The 105 extras join the eight existing domains, making 113. The popup takes 100 of them plus
  // the separator and "New Domain...", hence 102 items.
  for (int32 i = 0; i < 105; ++i) fBuilding->AddShadingDomain(TMCString255("Extra"));
  TMCCountedPtr<HostPart> holder = Holder("popup");
  HostPart* popup = Child(holder);
  BuildShadingDomainPopupMenu(popup, fBuilding, 9100);
  ASSERT_EQ(popup->GetItemCount(), 102);
  const std::vector<int32> commands = Commands(popup);
  // The hundredth domain gets 9100 + 99 = 9199. One more would get 9200, the base of the next
  // popup.
  EXPECT_EQ(commands[99], 9199);
  EXPECT_EQ(commands[101], 9401);
  ExpectLogged([&] { BuildShadingDomainPopupMenu(popup, fBuilding, 9100); }, "13 of 113 left out");
}

TEST_F(PropertyPopupsTest, TheDomainListHoldsTheUserDomainsWithTheirKeysAndNoCurrentRow) {
  TMCCountedPtr<HostPart> holder = Holder("list");
  HostPart* list = Child(holder);
  TMCArray<int32> keys;
  // A leftover key shows that the array is emptied even when there are no user domains to list.
  keys.AddElem(77);
  InitDomainList(fBuilding, list, keys);
  EXPECT_EQ(list->GetRowCount(), 0);
  EXPECT_EQ(keys.GetElemCount(), 0u);
  const int32 brick = fBuilding->AddShadingDomain(TMCString255("Brick"));
  const int32 slate = fBuilding->AddShadingDomain(TMCString255("Slate"));
  const int32 glass = fBuilding->AddShadingDomain(TMCString255("Glass"));
  InitDomainList(fBuilding, list, keys);
  EXPECT_EQ(Items(list), (std::vector<std::string>{"Brick", "Slate", "Glass"}));
  ASSERT_EQ(keys.GetElemCount(), 3u);
  // Keys run parallel to the rows: the key at a row's index is the value AddShadingDomain returned
  // for that domain.
  EXPECT_EQ(keys[0], brick);
  EXPECT_EQ(keys[1], slate);
  EXPECT_EQ(keys[2], glass);
  // A row chosen in a longer list is not left current after a rebuild.
  list->SetCurrentRow(2);
  fBuilding->DelShadingDomain(10, -2);
  InitDomainList(fBuilding, list, keys);
  EXPECT_EQ(list->GetRowCount(), 2);
  EXPECT_EQ(list->GetCurrentRow(), -1);
  // A part of the popup kind is refused with an exception.
  TMCCountedPtr<HostPart> other = Holder("popup");
  EXPECT_THROW(InitDomainList(fBuilding, Child(other), keys), TMCException);
}

TEST_F(PropertyPopupsTest, TheLinkedObjectPopupListsGroupsButNeverABuilding) {
  OpenModeler();
  Scene& scene = fDocument->GetDocumentScene().GetScene();
  // Master objects count on from the building: Sphere is 1, Chair 2, Empty 3 and Lamp 4. Commands
  // are 6000 plus that number, so Sphere and Empty leave gaps although they get no item.
  scene.AddMasterObject(SceneObject::Make("Sphere", TBBox3D()));
  scene.AddMasterObject(SceneObject::Make("Chair", TBBox3D(), SceneObject::EKind::kMasterGroup));
  scene.AddMasterObject(SceneObject::Make("Empty", TBBox3D(), SceneObject::EKind::kExternalPrimitive));
  scene.AddMasterObject(SceneObject::Make("Lamp", TBBox3D(), SceneObject::EKind::kMasterGroup));
  TMCCountedPtr<HostPart> holder = Holder("popup");
  HostPart* popup = Child(holder);
  FillInChildrenPopup(holder, TMCString255("Lamp"), fModeler, kPopupId);
  EXPECT_EQ(Items(popup), (std::vector<std::string>{"Chair", "Lamp", "-", "No Object"}));
  // The building is master object 0.
  EXPECT_EQ(Commands(popup), (std::vector<int32>{6002, 6004, 0, 6999}));
  // The current item is a position in the popup, not a master object number: Lamp is item 1 with
  // command 6004.
  EXPECT_EQ(popup->GetCurrentItem(), 1);
  // A name that matches no listed group falls back to "No Object".
  FillInChildrenPopup(holder, TMCString255("Table"), fModeler, kPopupId);
  EXPECT_EQ(popup->GetCurrentItem(), 3);
  // The mixed entry goes at the end here, unlike in the domain popup, so the items before it keep
  // their positions.
  FillInChildrenPopup(holder, kMultiName, fModeler, kPopupId);
  ASSERT_EQ(popup->GetItemCount(), 5);
  EXPECT_EQ(Items(popup)[4], "Mixed Objects");
  EXPECT_EQ(popup->GetCurrentItem(), 4);
  // No popup of that id: nothing happens.
  FillInChildrenPopup(holder, kMultiName, fModeler, 0x4E6F6E65);
}

TEST_F(PropertyPopupsTest, TheLinkedObjectPopupStopsBeforeTheNoObjectValue) {
  OpenModeler();
  Scene& scene = fDocument->GetDocumentScene().GetScene();
  // The groups become master objects 1 to 1001. Command 6999 belongs to "No Object", so the last
  // group that fits is number 998 with 6998; the separator and "No Object" bring the total to
  // 1000.
  for (int32 i = 0; i < 1001; ++i)
    scene.AddMasterObject(SceneObject::Make("Group " + std::to_string(i), TBBox3D(), SceneObject::EKind::kMasterGroup));
  TMCCountedPtr<HostPart> holder = Holder("popup");
  HostPart* popup = Child(holder);
  FillInChildrenPopup(holder, TMCString255(), fModeler, kPopupId);
  const std::vector<int32> commands = Commands(popup);
  ASSERT_EQ(commands.size(), 998u + 2u);
  EXPECT_EQ(commands[997], 6998);
  EXPECT_EQ(commands.back(), 6999);
}

TEST_F(PropertyPopupsTest, NamesAndDomainsFillTheSelectByPopups) {
  OpenModeler();
  // Kitchen is added before Hall but expected after it, so the popup does not follow the order of
  // adding.
  fBuilding->GetData().GetNames().GetOrAdd(TMCString255("Kitchen"));
  fBuilding->GetData().GetNames().GetOrAdd(TMCString255("Hall"));
  TMCCountedPtr<HostPart> holder = Holder("popup");
  HostPart* popup = Child(holder);
  FillInNamesPopup(holder, fModeler, kPopupId);
  const std::vector<std::string> names = Items(popup);
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[0], "Hall");
  EXPECT_EQ(names[1], "Kitchen");
  // Filling the same popup again replaces the names. Only the eight domains appear, without a
  // separator or "New Domain...".
  FillInDomainsPopup(holder, fModeler, kPopupId);
  EXPECT_EQ(popup->GetItemCount(), 8);
  EXPECT_EQ(Items(popup)[2], "Floors");
}

TEST_F(PropertyPopupsTest, GetPartFindsOrMakesTheGroupAndLogsOneThatCannotBeMade) {
  TMCCountedPtr<HostPart> page = HostPart::Build(PartTemplate(), fParts, 0);
  TMCCountedPtr<IMFPart> group;
  // The page starts empty, so this call has to make the group. Finding "WalO" through the page
  // shows that the group arrived with its contents.
  ASSERT_TRUE(GetPart(page, &group, 0x57614761, 3010));
  ASSERT_NE(page->FindPart(0x57614761), nullptr);
  EXPECT_NE(page->FindPart(0x57616C4F), nullptr);  // "WalO"
  IMFPart* made = group.get();
  // Asking again must return the same part and leave the page with one child, not add a second
  // copy.
  ASSERT_TRUE(GetPart(page, &group, 0x57614761, 3010));
  EXPECT_EQ(group.get(), made);
  EXPECT_EQ(page->GetChildCount(), 1u);
  ASSERT_TRUE(GetPart(page, &group, 0x43724461, 3011));
  EXPECT_NE(page->FindPart(0x43725368), nullptr);  // "CrSh"
  ASSERT_TRUE(GetPart(page, &group, 0x486F6C65, 3100));
  EXPECT_NE(page->FindPart(0x536D6F6F), nullptr);  // "Smoo"
  // A failed call also clears the pointer, which still held the group from the call before.
  EXPECT_FALSE(GetPart(page, &group, 0x4E6F6E65, 3999));
  EXPECT_EQ(group.get(), nullptr);
  ExpectLogged([&] { GetPart(page, &group, 0x4E6F6E65, 3999); }, "'Node' 3999");
}

}  // namespace
