// The pages of the properties panel, filled from the selection summary and the building.

#include "building/elements/PLevel.h"
#include "building/modeler/BuildingModeler.h"
#include "building/modeler/BuildingPropertiesClient.h"
#include "building/modeler/MPropertyPopups.h"
#include "building/modeler/PanelValues.h"
#include "building/primitive/ResourceContext.h"
#include "host/interfaces/IMFPart.h"
#include "host/interfaces/IMFTextPopupPart.h"
#include "host/interfaces/InterfaceIds.h"

namespace {

constexpr int32 kStringList = 157;
// Numbers of the nodes from which LoadStructurePage obtains the WaGa, CrDa and Hole groups through
// GetPart.
constexpr int16 kExtraHeightNode = 3010;
constexpr int16 kCrenelNode = 3011;
constexpr int16 kHoleNode = 3100;

// Every group that a selection can bring up on the structure page. All are hidden at the start of
// a load, so a group missing from this list would stay visible from an earlier selection.
constexpr uint32 kStructureGroups[] = {
    MakeFourCC("WaDa"), MakeFourCC("WaGa"), MakeFourCC("CrDa"), MakeFourCC("RoDa"), MakeFourCC("RmDa"),
    MakeFourCC("Pos1"), MakeFourCC("Pos2"), MakeFourCC("ObjP"), MakeFourCC("WaOP"), MakeFourCC("RoOP"),
    MakeFourCC("Cent"), MakeFourCC("SNaP"), MakeFourCC("Hole")};

// The placement type's popup option: 0 "Opt3", 1 "Opt5", 2 "Opt4", 3 "Opt1", 4 "Opt2",
// 5 "Opt6", 6 "Opt7", 7 "Opt0", anything else (mixed included) "Opt1".
int32 PlacementOption(int32 type) {
  // Indexed by placement type, and the counterpart of PlacementOfOption: type 0 gives "Opt3",
  // which that function turns back into 0. Changing one table means changing the other.
  static constexpr int32 kOptions[] = {3, 5, 4, 1, 2, 6, 7, 0};
  return OptionCode(type >= 0 && type < 8 ? kOptions[type] : 1);
}

IMFPart* ShownGroup(IMFPart* page, uint32 id) {
  IMFPart* group = PANEL_PART(page, id);
  group->ShowPart(1, 0);
  return group;
}

void ShowPosition(IMFPart* group, uint32 xId, uint32 yId, const TVector2& position) {
  ShowReal(group, xId, position.x);
  ShowReal(group, yId, position.y);
}

// The stacking part's height becomes the sum of its visible groups'.
void FitStack(IMFPart* stack) {
  // Only the bottom edge moves: with the top at 10 and visible groups of 40 and 60, the bottom
  // becomes 110. Hidden groups add nothing, so this has to run after the last group was shown or
  // hidden.
  TMCRect bounds;
  stack->GetBounds(bounds);
  int32 height = 0;
  for (uint32 i = 0; i < stack->GetChildCount(); ++i) {
    IMFPart* group = stack->GetChildNoAddRef(i);
    if (!group->IsShown()) continue;
    TMCRect child;
    group->GetBounds(child);
    height += child.bottom - child.top;
  }
  bounds.bottom = bounds.top + height;
  stack->SetBounds(bounds, 0);
}

// True when some kind of point is selected exactly twice. One plan point and one roof point make
// two points but not a pair, and then LoadPointGroups does not show the two positions.
bool TwoOfOneKind(const PrimitiveStatus& s) {
  for (const int32 count : {s.fSelectedPlanPoints, s.fSelectedRoofPoints, s.fSelectedProfilePoints,
                            s.fSelectedWallHolePoints, s.fSelectedRoomHolePoints})
    if (count == 2) return true;
  return false;
}

}  // namespace

// Rebuilds the page from nothing: get the groups, hide them all, show those that fit the
// selection, then fit the height. A point helper takes precedence over the selection, and selected
// objects take precedence over walls, rooms, roofs and points.
void BuildingPropertiesClient::LoadStructurePage(IMFPart* panel, BuildingPrim& building, const PrimitiveStatus& s) {
  IMFPart* page = PANEL_PART(panel, MakeFourCC("Stac"));
  const uint32 made[][2] = {{MakeFourCC("WaGa"), static_cast<uint32>(kExtraHeightNode)},
                            {MakeFourCC("CrDa"), static_cast<uint32>(kCrenelNode)},
                            {MakeFourCC("Hole"), static_cast<uint32>(kHoleNode)}};
  // These three groups are requested before the hiding loop below, so that the loop finds them as
  // children of the page and hides them like the rest.
  for (const auto& [id, node] : made) {
    TMCCountedPtr<IMFPart> group;
    GetPart(page, &group, id, static_cast<int16>(node));
  }
  for (const uint32 id : kStructureGroups)
    if (IMFPart* group = page->FindChildNoAddRef(id)) group->ShowPart(0, 0);

  if (VPoint* helper = fModeler->GetPointHelper()) {
    IMFPart* group = ShownGroup(page, MakeFourCC("Pos1"));
    // The helper's position is for display only, so the group is disabled. LoadPointGroups enables
    // the same group again when it shows a selected point.
    group->EnablePart(0, 0);
    ShowPosition(group, MakeFourCC("XPo1"), MakeFourCC("YPo1"), helper->GetPosition());
  } else if (s.fAnySelected) {
    // Independent of the choice below: the hole group can appear together with object or element
    // groups. The box is checked only for the value 1, so any other state shows as unchecked.
    if (s.fSelectedWallHolePoints + s.fSelectedRoomHolePoints > 0)
      ShowCheck(ShownGroup(page, MakeFourCC("Hole")), MakeFourCC("Smoo"), s.fHolePointSmooth == 1);
    if (s.fSelectedWallObjects + s.fSelectedRoomObjects > 0)
      LoadObjectGroups(page, s);
    else {
      LoadElementGroups(page, building, s);
      LoadPointGroups(page, s);
    }
  }
  FitStack(page);
}

// Shows object groups only for a uniform selection: no walls, rooms or roofs beside the objects,
// and not wall objects and room objects together. In those cases it returns before showing
// anything. The caller makes sure that at least one object is selected.
void BuildingPropertiesClient::LoadObjectGroups(IMFPart* page, const PrimitiveStatus& s) {
  if (s.fSelectedWalls + s.fSelectedRooms + s.fSelectedRoofs > 0) return;
  const bool wallObjects = s.fSelectedRoomObjects == 0;
  if (!wallObjects && s.fSelectedWallObjects > 0) return;
  ShowText(ShownGroup(page, MakeFourCC("SNaP")), MakeFourCC("SNam"), s.fObjectName);
  const int32 count = wallObjects ? s.fSelectedWallObjects : s.fSelectedRoomObjects;
  // A centre can be edited only for a single object. With several, the group stays hidden while
  // size and placement are still shown for all of them.
  if (count == 1) ShowPosition(ShownGroup(page, MakeFourCC("Cent")), MakeFourCC("XCen"), MakeFourCC("YCen"), s.fObjectCenter);
  // Both groups contain parts with the ids XDim and YDim, so the values are written through the
  // chosen group and not through the page.
  IMFPart* size = ShownGroup(page, wallObjects ? MakeFourCC("WaOP") : MakeFourCC("RoOP"));
  ShowReal(size, MakeFourCC("XDim"), s.fObjectWidth);
  ShowReal(size, MakeFourCC("YDim"), s.fObjectHeight);
  IMFPart* placement = ShownGroup(page, MakeFourCC("ObjP"));
  FillInChildrenPopup(placement, s.fLinkedObjectName, fModeler.get(), MakeFourCC("Chil"));
  ShowOption(placement, MakeFourCC("PTyp"), PlacementOption(s.fObjectPlacementType));
  // Rows are offset, scale and rotation, columns x, y and z. The rows must keep the order of the
  // values array below, because the loop pairs them by index.
  const uint32 ids[3][3] = {{MakeFourCC("POfX"), MakeFourCC("POfY"), MakeFourCC("POfZ")},
                            {MakeFourCC("PScX"), MakeFourCC("PScY"), MakeFourCC("PScZ")},
                            {MakeFourCC("PRoX"), MakeFourCC("PRoY"), MakeFourCC("PRoZ")}};
  const TVector3* values[3] = {&s.fObjectOffset, &s.fObjectScale, &s.fObjectRotation};
  for (int i = 0; i < 3; ++i) {
    ShowReal(placement, ids[i][0], values[i]->x);
    ShowReal(placement, ids[i][1], values[i]->y);
    ShowReal(placement, ids[i][2], values[i]->z);
  }
  ShowCheck(placement, MakeFourCC("AuFl"), s.fAnyObjectFlips != 0);
}

// Shows the data of one kind of element, chosen only when the other two kinds are not selected. A
// selection of a wall and a room matches no branch and shows no group. Roofs also require that no
// plan point is selected.
void BuildingPropertiesClient::LoadElementGroups(IMFPart* page, BuildingPrim& building, const PrimitiveStatus& s) {
  const BuildingPrimData& data = building.GetData();
  if (s.fSelectedRoofs > 0 && s.fSelectedWalls == 0 && s.fSelectedRooms == 0 && s.fSelectedPlanPoints == 0) {
    IMFPart* roof = ShownGroup(page, MakeFourCC("RoDa"));
    ShowText(ShownGroup(page, MakeFourCC("SNaP")), MakeFourCC("SNam"), s.fRoofName);
    ShowReal(roof, MakeFourCC("RoCu"), s.fRoofTopHeight);
    // Each dimension comes as a pair: the number itself, and an automatic choice worked out from
    // that number and the building default. HandleEdit answers them through kRealDimensions and
    // kAutomaticDimensions.
    ShowAutomatic(roof, MakeFourCC("RoAu"), s.fRoofTopHeight, data.fDefaultRoofMax);
    ShowReal(roof, MakeFourCC("RoCB"), s.fRoofBaseHeight);
    ShowAutomatic(roof, MakeFourCC("RoAB"), s.fRoofBaseHeight, data.fDefaultRoofMin);
  } else if (s.fSelectedRooms > 0 && s.fSelectedRoofs == 0 && s.fSelectedWalls == 0) {
    IMFPart* room = ShownGroup(page, MakeFourCC("RmDa"));
    ShowText(ShownGroup(page, MakeFourCC("SNaP")), MakeFourCC("SNam"), s.fRoomName);
    ShowReal(room, MakeFourCC("FTCu"), s.fRoomFloorThickness);
    ShowAutomatic(room, MakeFourCC("FTAu"), s.fRoomFloorThickness, data.fDefaultFloorThickness);
    ShowReal(room, MakeFourCC("CTCu"), s.fRoomCeilingThickness);
    ShowAutomatic(room, MakeFourCC("CTAu"), s.fRoomCeilingThickness, data.fDefaultCeilingThickness);
    // Checked only if every selected room has its ceiling; a single room without one clears the
    // box.
    ShowCheck(room, MakeFourCC("DrCe"), s.fAnyRoomWithoutCeiling == 0);
  } else if (s.fSelectedWalls > 0 && s.fSelectedRoofs == 0 && s.fSelectedRooms == 0) {
    IMFPart* wall = ShownGroup(page, MakeFourCC("WaDa"));
    ShowText(ShownGroup(page, MakeFourCC("SNaP")), MakeFourCC("SNam"), s.fWallName);
    ShowReal(wall, MakeFourCC("WaCu"), s.fWallHeight);
    ShowAutomatic(wall, MakeFourCC("WaAu"), s.fWallHeight, data.fDefaultLevelHeight);
    ShowReal(wall, MakeFourCC("WaCT"), s.fWallThickness);
    ShowAutomatic(wall, MakeFourCC("WaAT"), s.fWallThickness, data.fDefaultWallThickness);
    ShowReal(wall, MakeFourCC("WaOf"), s.fWallArcOffset);
    ShowInteger(wall, MakeFourCC("WaSg"), s.fWallArcSegments);
    // Plain and crenel walls can be selected together, so these are two separate tests and both
    // groups may appear under the common wall data.
    if (s.fSelectedPlainWalls > 0) {
      // 0 gives "Opt1", 1 gives "Opt2", and anything else the mixed entry "Opt3", which HandleEdit
      // ignores when it is chosen.
      const int32 option = s.fWallExtraHeight == 0 ? 1 : s.fWallExtraHeight == 1 ? 2 : 3;
      ShowOption(ShownGroup(page, MakeFourCC("WaGa")), MakeFourCC("WalO"), OptionCode(option));
    }
    if (s.fSelectedCrenelWalls > 0) {
      IMFPart* crenel = ShownGroup(page, MakeFourCC("CrDa"));
      ShowReal(crenel, MakeFourCC("CrHe"), s.fCrenelHeight);
      ShowReal(crenel, MakeFourCC("CrWi"), s.fCrenelWidth);
      ShowReal(crenel, MakeFourCC("CrSp"), s.fCrenelSpacing);
      ShowReal(crenel, MakeFourCC("CrOf"), s.fCrenelOffset);
      ShowInteger(crenel, MakeFourCC("CrSh"), static_cast<int32>(s.fCrenelShape));
    }
  }
}

// Runs after the element groups and may add to them. With one point selected it writes the point's
// name into the same SNam field, replacing an element's name written there before. More than two
// points, or two of different kinds, show no position.
void BuildingPropertiesClient::LoadPointGroups(IMFPart* page, const PrimitiveStatus& s) {
  if (s.fSelectedPoints == 2 && TwoOfOneKind(s)) {
    IMFPart* group = ShownGroup(page, MakeFourCC("Pos2"));
    ShowPosition(group, MakeFourCC("XPo1"), MakeFourCC("YPo1"), s.fFirstPoint);
    ShowPosition(group, MakeFourCC("XPo2"), MakeFourCC("YPo2"), s.fSecondPoint);
  } else if (s.fSelectedPoints == 1) {
    IMFPart* group = ShownGroup(page, MakeFourCC("Pos1"));
    group->EnablePart(1, 0);
    ShowPosition(group, MakeFourCC("XPo1"), MakeFourCC("YPo1"), s.fFirstPoint);
    ShowText(ShownGroup(page, MakeFourCC("SNaP")), MakeFourCC("SNam"), s.fPointName);
  }
}

// Brings the four domain popups up to date, hides their groups, then shows as many as the selected
// kind of element has domains: four for roofs, three for rooms or walls. As on the structure page,
// a mix of these kinds shows none.
void BuildingPropertiesClient::LoadShadingPage(IMFPart* panel, BuildingPrim& building, const PrimitiveStatus& s) {
  IMFPart* page = PANEL_PART(panel, MakeFourCC("Shad"));
  static constexpr uint32 kGroups[] = {MakeFourCC("nod0"), MakeFourCC("nod1"), MakeFourCC("nod2"), MakeFourCC("nod3")};
  static constexpr uint32 kPopups[] = {MakeFourCC("pop0"), MakeFourCC("pop1"), MakeFourCC("pop2"), MakeFourCC("pop3")};
  static constexpr uint32 kLabels[] = {MakeFourCC("txt0"), MakeFourCC("txt1"), MakeFourCC("txt2"), MakeFourCC("txt3")};
  TMCCountedPtr<IMFTextPopupPart> popups[4];
  for (int i = 0; i < 4; ++i) {
    IMFPart* popup = PANEL_PART(page, kPopups[i]);
    if (popup->QueryInterface(IID_IMFTextPopupPart, popups[i].AsSlot()) != MC_S_OK || !popups[i]) ThrowMissingPart(__LINE__);
  }
  // The shading-domain commands and a rename mark the modeler's list stale.
  if (!fDomainMenusBuilt || !fModeler->IsDomainListValid()) {
    // Each popup starts at its own number, 9000, 9100, 9200 and 9300, so that the four menus can
    // be told apart.
    for (int i = 0; i < 4; ++i) BuildShadingDomainPopupMenu(popups[i].get(), &building, 9000 + 100 * i);
    fDomainMenusBuilt = 1;
    fModeler->SetDomainListValid();
  }
  for (const uint32 id : kGroups) PANEL_PART(page, id)->ShowPart(0, 0);
  if (!s.fAnySelected || s.fSelectedWallObjects + s.fSelectedRoomObjects > 0) return;
  int32 domains[4] = {};
  int32 labels[4] = {};
  int32 shown = 0;
  // The branches only collect domains and label numbers into arrays, and the loop at the end does
  // the showing. If no branch applies, shown stays 0 and the loop does not run.
  if (s.fSelectedRoofs > 0 && s.fSelectedWalls == 0 && s.fSelectedRooms == 0) {
    shown = 4;
    const int32 roof[4] = {s.fRoofOuterTopDomain, s.fRoofOuterMiddleDomain, s.fRoofOuterBottomDomain, s.fRoofInnerDomain};
    for (int i = 0; i < 4; ++i) {
      domains[i] = roof[i];
      labels[i] = 30 + i;
    }
  } else if (s.fSelectedRooms > 0 && s.fSelectedWalls == 0 && s.fSelectedRoofs == 0) {
    shown = 3;
    const int32 room[3] = {s.fRoomFloorDomain, s.fRoomCeilingDomain, s.fRoomWallsDomain};
    for (int i = 0; i < 3; ++i) {
      domains[i] = room[i];
      labels[i] = 27 + i;
    }
  } else if (s.fSelectedWalls > 0 && s.fSelectedRooms == 0 && s.fSelectedRoofs == 0) {
    shown = 3;
    const int32 wall[3][2] = {{s.fWallLeftDomain, 24}, {s.fWallRightDomain, 25}, {s.fWallBorderDomain, 33}};
    for (int i = 0; i < 3; ++i) {
      domains[i] = wall[i][0];
      labels[i] = wall[i][1];
    }
  }
  const ResourceContext context;
  const int32 count = static_cast<int32>(building.GetUVSpaceCount());
  for (int i = 0; i < shown; ++i) {
    IMFPart* group = PANEL_PART(page, kGroups[i]);
    group->ShowPart(1, 0);
    TMCString255 label;
    context.LoadString(label, kStringList, labels[i]);
    ShowText(group, kLabels[i], label);
    DisplayShadingDomainPopupMenu(popups[i].get(), domains[i], count);
  }
}

// Loading this page can change the building: without an active level, the ground level is made
// active and the cached 2D data and colours are marked stale. If the index is still out of range,
// as in a building without levels, the fields are left as they are.
void BuildingPropertiesClient::LoadLevelPage(IMFPart* panel, BuildingPrim& building) {
  IMFPart* page = PANEL_PART(panel, MakeFourCC("Leve"));
  if (building.GetActiveLevel() < 0) {
    building.ActiveLevel(building.GetGroundLevelIndex());
    BuildingCache& cache = fModeler->GetDisplayCache();
    cache.Invalidate2DData();
    cache.InvalidateColors(1);
  }
  const int32 active = building.GetActiveLevel();
  if (active < 0 || active >= static_cast<int32>(building.GetLevelCount())) return;
  Level* level = building.GetLevel(static_cast<uint32>(active));
  const BuildingPrimData& data = building.GetData();
  ShowText(page, MakeFourCC("LNam"), level->GetName());
  // A stored height of -1 means that the level follows the building default. With a default of 3
  // such a level shows 3, and the automatic choice is judged from that resolved height.
  const float height = level->GetHeight() == -1.0f ? data.fDefaultLevelHeight : level->GetHeight();
  ShowReal(page, MakeFourCC("LeCu"), height);
  ShowAutomatic(page, MakeFourCC("LeAu"), height, data.fDefaultLevelHeight);
  ShowOption(page, MakeFourCC("DiAL"), OptionCode(building.GetShowAllLevels() ? 1 : 2));
}

void BuildingPropertiesClient::LoadDefaultsPage(IMFPart* panel, BuildingPrim& building) {
  IMFPart* page = PANEL_PART(panel, MakeFourCC("DDim"));
  const BuildingPrimData& d = building.GetData();
  // The ids are those of kDefaultCodes, through which HandleEdit recognises the same fields when
  // they are edited.
  const std::pair<uint32, float> fields[] = {
      {MakeFourCC("DLeH"), d.fDefaultLevelHeight},     {MakeFourCC("DRMi"), d.fDefaultRoofMin},
      {MakeFourCC("DRMa"), d.fDefaultRoofMax},         {MakeFourCC("DWaT"), d.fDefaultWallThickness},
      {MakeFourCC("DFlT"), d.fDefaultFloorThickness},  {MakeFourCC("DCeT"), d.fDefaultCeilingThickness},
      {MakeFourCC("DWiH"), d.fDefaultWindowHeight},    {MakeFourCC("DWiL"), d.fDefaultWindowLength},
      {MakeFourCC("DWiA"), d.fDefaultWindowAltitude},  {MakeFourCC("DDoH"), d.fDefaultDoorHeight},
      {MakeFourCC("DDoL"), d.fDefaultDoorLength},      {MakeFourCC("DStW"), d.fDefaultStairwayWidth},
      {MakeFourCC("DStL"), d.fDefaultStairwayLength}};
  for (const auto& [id, value] : fields) ShowReal(page, id, value);
}

// Shows the stored values that HandleDirectWrite changes. An id added here needs a case there, or
// edits of it would have no effect.
void BuildingPropertiesClient::LoadWorkingBoxPage(IMFPart* panel, BuildingPrim& building) {
  IMFPart* page = PANEL_PART(panel, MakeFourCC("DWor"));
  const BuildingPrimData& d = building.GetData();
  ShowReal(page, MakeFourCC("DSpa"), d.fGridSpacing);
  ShowReal(page, MakeFourCC("DWBX"), d.fWorkingBoxX);
  ShowReal(page, MakeFourCC("DWBY"), d.fWorkingBoxY);
  ShowReal(page, MakeFourCC("DWBZ"), d.fWorkingBoxZ);
  ShowReal(page, MakeFourCC("DSnP"), d.fSnapDistance);
  ShowReal(page, MakeFourCC("DCsA"), d.fAngleStep);
  ShowCheck(page, MakeFourCC("DSna"), d.fSnapping != 0);
}

// Keeps the list and name parts as members, because HandleDomainEdit updates one when the other is
// edited. InitDomainList comes first: the text and the row read afterwards come from the list it
// has just set up.
void BuildingPropertiesClient::LoadDomainListPage(IMFPart* panel, BuildingPrim& building) {
  IMFPart* page = PANEL_PART(panel, MakeFourCC("ShDm"));
  fDomainList = PANEL_PART(page, MakeFourCC("DomL"));
  fDomainName = PANEL_PART(page, MakeFourCC("DNam"));
  InitDomainList(&building, fDomainList.get(), fDomainKeys);
  TMCString255 text;
  ReadText(fDomainList.get(), text);
  ShowText(page, MakeFourCC("DNam"), text);
  int32 row = -1;
  // If the list gives no row, -1 is stored. HandleDomainEdit then ignores renaming and deleting
  // until a row is chosen.
  fSelectedDomainRow = ReadInteger(fDomainList.get(), row) ? row : -1;
}

// Each of the three directions has an image path and a check box that turns the image on.
// HandleEdit passes changes of both to the modeler, using the same ids.
void BuildingPropertiesClient::LoadBackdropPage(IMFPart* panel, BuildingPrim& building) {
  IMFPart* page = PANEL_PART(panel, MakeFourCC("Back"));
  const BuildingPrimData& d = building.GetData();
  ShowText(page, MakeFourCC("imFB"), d.fFrontBackImagePath);
  ShowCheck(page, MakeFourCC("enFB"), d.fFrontBackImageShown != 0);
  ShowText(page, MakeFourCC("imLR"), d.fLeftRightImagePath);
  ShowCheck(page, MakeFourCC("enLR"), d.fLeftRightImageShown != 0);
  ShowText(page, MakeFourCC("imTB"), d.fTopBottomImagePath);
  ShowCheck(page, MakeFourCC("enTB"), d.fTopBottomImageShown != 0);
}
