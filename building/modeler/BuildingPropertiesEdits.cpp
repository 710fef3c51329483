// Edits of the properties panel: message 9 from a part, turned into a command through a
// menu handler or written into the building directly. A value that is no finite number,
// or a setting the building cannot use, changes nothing: the pages load again and show
// the stored value.

#include <cmath>

#include "building/actions/MCreateMenuActions.h"
#include "building/elements/PLevel.h"
#include "building/modeler/BuildingModeler.h"
#include "building/modeler/BuildingPropertiesClient.h"
#include "building/modeler/MenuCommandActions.h"
#include "building/modeler/MenuPositionActions.h"
#include "building/modeler/PanelValues.h"
#include "building/primitive/ExceptionLog.h"
#include "building/primitive/ResourceContext.h"
#include "host/RealMath.h"
#include "host/interfaces/IMFListPart.h"
#include "host/interfaces/IMFPart.h"
#include "host/interfaces/InterfaceIds.h"

namespace {

constexpr int32 kStringList = 157;
constexpr int32 kNewDomainName = 26;
// User domains are looked up from this index on, so a rename in HandleDomainEdit cannot reach
// entries 0 to 7.
constexpr int32 kBuiltInDomains = 8;
constexpr int32 kNewDomain = -2;
constexpr int32 kNoPartClass = -1;
constexpr int32 kNewDomainCommand = 9400;
constexpr int32 kEveryLevel = -1;
// Sizes and spacings at or below this are no usable length.
constexpr float kSmallestLength = 1.0f / 16384.0f;
constexpr float kDegreesPerRadian = 57.29578f;

// The dimension codes of the menu's dimension command.
enum EPanelDimension : int32 {
  // All codes but kCrenelShape travel with a float through SetDimension. The crenel shape goes
  // through SetUInt32Value with an unsigned value instead, so its panel id is absent from
  // kRealDimensions.
  kFloorThickness = 0,
  kCeilingThickness = 1,
  kWallThickness = 2,
  kWallHeight = 3,
  kArcOffset = 4,
  kArcSegments = 5,
  kCrenelHeight = 6,
  kCrenelWidth = 7,
  kCrenelSpacing = 8,
  kCrenelOffset = 9,
  kCrenelShape = 10,
  kRoofMaximum = 11,
  kRoofMinimum = 12,
};

// The flags of the menu's selection-flag command.
enum EPanelFlag : int32 { kNoCeilingFlag = 0, kExtraHeightFlag = 1, kAutoFlipFlag = 2 };

// Inverse of PlacementOption, which fills the popup when the page loads: type 2 is shown as
// "Opt4", and choosing "Opt4" gives case 4, which returns 2 again. Both mappings have to change
// together, or the popup would show another type than the one just chosen. An option outside 0 to
// 7 falls back to type 0.
EPlacementType PlacementOfOption(int32 option) {
  switch (option - kOption0) {
    case 1: return static_cast<EPlacementType>(3);
    case 2: return static_cast<EPlacementType>(4);
    case 3: return static_cast<EPlacementType>(0);
    case 4: return static_cast<EPlacementType>(2);
    case 5: return static_cast<EPlacementType>(1);
    case 6: return static_cast<EPlacementType>(5);
    case 7: return static_cast<EPlacementType>(6);
    case 0: return static_cast<EPlacementType>(7);
    default: return static_cast<EPlacementType>(0);
  }
}

struct RealDimension {
  uint32 fId;
  int32 fDimension;
};
// Panel ids whose typed number goes unchanged to SetDimension with the code beside it. HandleEdit
// stops at the first match, so an id listed here never reaches the later handlers or the switch.
constexpr RealDimension kRealDimensions[] = {
    {MakeFourCC("WaCT"), kWallThickness}, {MakeFourCC("WaCu"), kWallHeight},    {MakeFourCC("WaOf"), kArcOffset},
    {MakeFourCC("CrHe"), kCrenelHeight},  {MakeFourCC("CrWi"), kCrenelWidth},   {MakeFourCC("CrSp"), kCrenelSpacing},
    {MakeFourCC("CrOf"), kCrenelOffset},  {MakeFourCC("FTCu"), kFloorThickness}, {MakeFourCC("CTCu"), kCeilingThickness},
    {MakeFourCC("RoCu"), kRoofMaximum},   {MakeFourCC("RoCB"), kRoofMinimum}};

// The automatic choices: "Opt1" sets the building default of the dimension.
struct AutomaticDimension {
  uint32 fId;
  int32 fDimension;
};
constexpr AutomaticDimension kAutomaticDimensions[] = {
    {MakeFourCC("WaAT"), kWallThickness},  {MakeFourCC("WaAu"), kWallHeight},  {MakeFourCC("FTAu"), kFloorThickness},
    {MakeFourCC("CTAu"), kCeilingThickness}, {MakeFourCC("RoAu"), kRoofMaximum}, {MakeFourCC("RoAB"), kRoofMinimum}};

// Gives the building default for the dimensions in kAutomaticDimensions. The roof minimum has no
// case of its own and is served by the default branch, so a dimension added to that table needs a
// case here or it would receive the roof minimum.
float DefaultOf(const BuildingPrimData& d, int32 dimension) {
  switch (dimension) {
    case kWallThickness: return d.fDefaultWallThickness;
    case kWallHeight: return d.fDefaultLevelHeight;
    case kFloorThickness: return d.fDefaultFloorThickness;
    case kCeilingThickness: return d.fDefaultCeilingThickness;
    case kRoofMaximum: return d.fDefaultRoofMax;
    default: return d.fDefaultRoofMin;
  }
}

// The id itself tells SetDefaultSetting which default to change. LoadDefaultsPage lists the same
// thirteen ids with their fields, so a new default needs an entry in both places.
constexpr uint32 kDefaultCodes[] = {MakeFourCC("DLeH"), MakeFourCC("DRMi"), MakeFourCC("DRMa"), MakeFourCC("DWaT"),
                                    MakeFourCC("DFlT"), MakeFourCC("DCeT"), MakeFourCC("DWiH"), MakeFourCC("DWiL"),
                                    MakeFourCC("DWiA"), MakeFourCC("DDoH"), MakeFourCC("DDoL"), MakeFourCC("DStW"),
                                    MakeFourCC("DStL")};

constexpr uint32 kPlacementCodes[] = {MakeFourCC("POfX"), MakeFourCC("POfY"), MakeFourCC("POfZ"),
                                      MakeFourCC("PScX"), MakeFourCC("PScY"), MakeFourCC("PScZ"),
                                      MakeFourCC("PRoX"), MakeFourCC("PRoY"), MakeFourCC("PRoZ")};

// A template over the table type, so that the array keeps its length and the range loop works for
// tables of different sizes.
template <class Table>
bool Contains(const Table& table, uint32 id) {
  for (const uint32 entry : table)
    if (entry == id) return true;
  return false;
}

// The empty check comes first because an empty box has no meaningful corners to average. For
// corners at x 2 and 6 the centre is at x 4.
TVector2 BoxCentre(const TBBox3D& box) {
  if (box.IsEmpty()) return TVector2(0, 0);
  return TVector2((box.fMin.x + box.fMax.x) * 0.5f, (box.fMin.y + box.fMax.y) * 0.5f);
}

TVector2 BoxSize(const TBBox3D& box) {
  if (box.IsEmpty()) return TVector2(0, 0);
  return TVector2(box.fMax.x - box.fMin.x, box.fMax.y - box.fMin.y);
}

// Whether ScaleObject has objects to scale: inserted objects, or under hole edition the
// outline points of their holes.
bool ObjectsToScale(BuildingPrim& building, const PrimitiveStatus& s) {
  // The two modes count different things: with hole edition on, selected objects alone do not
  // count, and with it off, hole points alone do not count.
  if (building.GetData().fHoleEditionMode)
    return s.fSelectedWallHolePoints + s.fSelectedRoomHolePoints > 0;
  return s.fSelectedWallObjects + s.fSelectedRoomObjects > 0;
}

}  // namespace

// Entry point for edits: it finds the part that sent the message, takes its id and the building's
// current status, and passes them to HandleEdit. The result is 1 on every path, also for another
// message, without a building, or after a logged exception.
uint8 BuildingPropertiesClient::HandlePageHit(IMFPart*, int32 message, IMFResponder* source, void*) {
  try {
    if (message != kPanelValueChangedMessage) return 1;
    TMCCountedPtr<IMFPart> part;
    if (!source || source->QueryInterface(IID_IMFPart, part.AsSlot()) != MC_S_OK || !part) ThrowMissingPart(__LINE__);
    BuildingPrim* building = fModeler ? fModeler->GetBuildingNoAddRef() : nullptr;
    if (!building) return 1;
    // Holds a reference for the whole edit, because the pointer from GetBuildingNoAddRef carries
    // none and the commands below work on the building while its data and status are still being
    // used by reference.
    TMCCountedPtr<BuildingPrim> keep(building);
    const uint32 id = part->GetIMFPartID();
    const PrimitiveStatus& status = *building->GetStatus();
    HandleEdit(part.get(), id, *building, status);
  } catch (...) {
    HandleCurrentException("BuildingPropertiesClient::HandlePageHit");
  }
  return 1;
}

// Routes one edit by its id: first the tables, then the three handlers that return true when the
// id is theirs, then the switch for the remaining ids. An id must be handled in one place only,
// since the first match ends the routing. An unknown id ends in the default branch and changes
// nothing.
void BuildingPropertiesClient::HandleEdit(IMFPart* part, uint32 id, BuildingPrim& building,
                                          const PrimitiveStatus& s) {
  BuildingModeler* modeler = fModeler.get();
  const BuildingPrimData& data = building.GetData();
  float value = 0;
  int32 option = 0;
  uint8 check = 0;
  TMCString255 text;
  // A value the part cannot give as its type: the pages show the stored one again.
  const auto refuse = [this] {
    if (IPropertiesModule* module = GetPropertiesModuleNoAddRef()) module->ReloadPages();
  };
  // Reads the typed number into value and reports whether it may be used. On failure it has
  // already asked for the reload, so the caller only has to return.
  const auto real = [&]() {
    if (ReadReal(part, value)) return true;
    refuse();
    return false;
  };

  static constexpr uint32 kPositionIds[] = {MakeFourCC("MovX"), MakeFourCC("MovY"), MakeFourCC("OffX"), MakeFourCC("OffY"),
                                            MakeFourCC("Angl"), MakeFourCC("ScaG"), MakeFourCC("ScaX"), MakeFourCC("ScaY"),
                                            MakeFourCC("SizX"), MakeFourCC("SizY")};
  // These fields come first because they need their own treatment of a refused value: they are
  // rewritten one by one instead of through a reload of all pages.
  if (Contains(kPositionIds, id)) {
    EditSelectionPosition(part, id, s);
    return;
  }
  for (const RealDimension& entry : kRealDimensions)
    if (entry.fId == id) {
      if (real()) MenuAction::SetDimension(modeler, value, entry.fDimension);
      return;
    }
  for (const AutomaticDimension& entry : kAutomaticDimensions)
    if (entry.fId == id) {
      // Only "Opt1" acts. It sends the default's present value as an ordinary dimension: with a
      // default wall height of 3, choosing it posts 3 for kWallHeight. Any other option leaves the
      // number to the typed field next to it.
      if (ReadInteger(part, option) && option == OptionCode(1))
        MenuAction::SetDimension(modeler, DefaultOf(data, entry.fDimension), entry.fDimension);
      return;
    }
  if (Contains(kDefaultCodes, id)) {
    if (real()) MenuAction::SetDefaultSetting(modeler, value, id);
    return;
  }
  if (Contains(kPlacementCodes, id)) {
    // The id doubles as the selector of offset, scale or rotation and its axis, so one command
    // serves all nine fields.
    if (real()) MenuAction::SetObjectPlacement(modeler, value, static_cast<int32>(id));
    return;
  }
  // Each handler returns true as soon as the id is its own, even when the value was refused. The
  // short circuit therefore keeps the later handlers and the switch from seeing an id that has
  // been dealt with.
  if (HandleDirectWrite(part, id, building) || HandleLevelEdit(part, id, building) ||
      HandleDomainEdit(part, id, building))
    return;

  switch (id) {
    case MakeFourCC("XPo1"):
    case MakeFourCC("YPo1"):
    case MakeFourCC("XPo2"):
    case MakeFourCC("YPo2"): {
      if (!real()) return;
      const bool first = id == MakeFourCC("XPo1") || id == MakeFourCC("YPo1");
      // The point is looked up again at the time of the edit, because the status holds only
      // positions and the command needs the point itself. If there is none, the edit ends without
      // a command.
      CommonPoint* point = first ? building.GetFirstSelectedPoint(kEveryLevel) : building.GetSecondSelectedPoint(kEveryLevel);
      if (!point) return;
      const bool x = id == MakeFourCC("XPo1") || id == MakeFourCC("XPo2");
      const TVector2& at = point->GetPosition();
      // The field shows an absolute coordinate while the command takes a displacement: a point at
      // x 2 with 5 typed moves by (3, 0). The other axis gets 0 so that it stays where it is.
      MenuAction::MovePoint(modeler, x ? TVector2(value - at.x, 0) : TVector2(0, value - at.y), point);
      return;
    }
    case MakeFourCC("XCen"):
    case MakeFourCC("YCen"): {
      if (!real()) return;
      const bool x = id == MakeFourCC("XCen");
      // As with points, the typed centre becomes a displacement from the one in the status.
      // LoadObjectGroups shows these fields only when a single object is selected, which is when
      // there is one centre to measure from.
      MenuAction::MoveObject(modeler, x ? TVector2(value - s.fObjectCenter.x, 0) : TVector2(0, value - s.fObjectCenter.y));
      return;
    }
    case MakeFourCC("XDim"):
    case MakeFourCC("YDim"): {
      if (!real()) return;
      const bool x = id == MakeFourCC("XDim");
      const float size = x ? s.fObjectWidth : s.fObjectHeight;
      // A mixed size (-1) or none: no factor would mean anything.
      if (!(size > kSmallestLength)) {
        refuse();
        return;
      }
      // The typed size becomes a factor on the present one: a width of 4 with 6 typed gives (1.5,
      // 1). The factor 1 leaves the other direction unchanged.
      MenuAction::ScaleObject(modeler, x ? TVector2(value / size, 1) : TVector2(1, value / size));
      return;
    }
    case MakeFourCC("WaSg"):
      if (ReadInteger(part, option)) MenuAction::SetDimension(modeler, static_cast<float>(option), kArcSegments);
      return;
    case MakeFourCC("WalO"):
      // "Opt3" is the mixed entry: choosing it keeps every wall as it is.
      if (ReadInteger(part, option) && option != OptionCode(3))
        MenuAction::SetSelectionFlag(modeler, option == OptionCode(2), kExtraHeightFlag);
      return;
    case MakeFourCC("CrSh"):
      if (ReadInteger(part, option)) MenuAction::SetUInt32Value(modeler, static_cast<uint32>(option), kCrenelShape);
      return;
    case MakeFourCC("DrCe"):
      // The check box means "has a ceiling" and the flag means "has none", hence the negation.
      // LoadElementGroups inverts it the same way when it fills the box.
      if (ReadCheck(part, check)) MenuAction::SetSelectionFlag(modeler, !check, kNoCeilingFlag);
      return;
    case MakeFourCC("TopS"):
    case MakeFourCC("TopI"):
    case MakeFourCC("BotS"):
    case MakeFourCC("BotI"): {
      if (!ReadInteger(part, option)) return;
      // The option has been read above, so the popup can now be put back to kNoOption. Done before
      // the read, this would replace the user's choice.
      part->SetPartValue(&kNoOption, kPartValueInt32, 0, 0);
      const int32 index = option - kOption0;
      // Options 0 to 9 become profiles 1 to 10, so "Opt0" gives 1 and "Opt9" gives 10. Anything
      // outside that range is taken as profile 1.
      const int32 profile = index >= 0 && index <= 9 ? index + 1 : 1;
      const bool ridge = id == MakeFourCC("TopS") || id == MakeFourCC("TopI");
      const bool inside = id == MakeFourCC("BotI") || id == MakeFourCC("TopI");
      // One command covers the four popups: the first flag separates TopS and TopI from BotS and
      // BotI, the second separates TopI and BotI from TopS and BotS.
      MenuAction::SetRoofProfile(modeler, static_cast<ERoofProfileID>(profile), ridge ? 1 : 0, inside ? 1 : 0);
      return;
    }
    case MakeFourCC("AuFl"):
      if (ReadCheck(part, check)) MenuAction::SetSelectionFlag(modeler, check != 0, kAutoFlipFlag);
      return;
    case MakeFourCC("Smoo"):
      if (ReadCheck(part, check)) MenuAction::SmoothSelection(modeler, check != 0);
      return;
    case MakeFourCC("SNam"):
      if (ReadText(part, text)) MenuAction::SetSelectionName(modeler, text);
      return;
    case MakeFourCC("Chil"):
      // Both the number and the text of the popup are needed, and the command is posted only if
      // both can be read. A negative number is passed on as a flag next to the text.
      if (ReadInteger(part, option) && ReadText(part, text)) MenuAction::SetObjectInstance(modeler, text, option < 0);
      return;
    case MakeFourCC("PTyp"):
      if (ReadInteger(part, option)) MenuAction::SetObjectPlacementType(modeler, PlacementOfOption(option));
      return;
    case MakeFourCC("Pre1"):
      // Pre1 and Pre2 act like buttons: the part's value is not read, the hit alone starts the
      // transfer.
      modeler->PrefsFromPrimitiveDimension();
      return;
    case MakeFourCC("Pre2"):
      modeler->PrefsFromPrimitiveWB();
      return;
    case MakeFourCC("enFB"):
    case MakeFourCC("enLR"):
    case MakeFourCC("enTB"):
      if (ReadCheck(part, check))
        modeler->ActivateBackdrop(check, id == MakeFourCC("enFB")   ? kBackdropFrontBack
                                         : id == MakeFourCC("enLR") ? kBackdropLeftRight
                                                                    : kBackdropTopBottom);
      return;
    case MakeFourCC("imFB"):
    case MakeFourCC("imLR"):
    case MakeFourCC("imTB"):
      if (ReadText(part, text))
        modeler->SetBackdropImageWithFile(text, id == MakeFourCC("imFB")   ? kBackdropFrontBack
                                                : id == MakeFourCC("imLR") ? kBackdropLeftRight
                                                                           : kBackdropTopBottom);
      return;
    default:
      return;
  }
}

// Picks the field for the id, checks the value against that field's lower limit and stores it,
// without a menu command. It returns false only for an id it does not know, so HandleEdit can go
// on looking.
bool BuildingPropertiesClient::HandleDirectWrite(IMFPart* part, uint32 id, BuildingPrim& building) {
  BuildingPrimData& data = building.GetData();
  float* field = nullptr;
  // The smallest value the building can use: a zero spacing divides by zero, a zero
  // rotation step gives no angle at all, a working box needs a size.
  float above = 0;
  // Tells whether the limit itself is allowed. A snap distance of 0 is accepted, while a
  // working-box size or angle step of 0 is refused.
  bool orEqual = false;
  bool redraw = true;
  switch (id) {
    case MakeFourCC("DSpa"): field = &data.fGridSpacing; above = kSmallestLength; break;
    case MakeFourCC("DWBX"): field = &data.fWorkingBoxX; break;
    case MakeFourCC("DWBY"): field = &data.fWorkingBoxY; break;
    case MakeFourCC("DWBZ"): field = &data.fWorkingBoxZ; break;
    case MakeFourCC("DSnP"): field = &data.fSnapDistance; orEqual = true; redraw = false; break;
    case MakeFourCC("DCsA"): field = &data.fAngleStep; redraw = false; break;
    case MakeFourCC("DSna"): {
      // Returns here because the check box has no lower limit and no float field: the code after
      // the switch would use a null field pointer.
      uint8 on = 0;
      if (ReadCheck(part, on)) data.fSnapping = on ? 1 : 0;
      return true;
    }
    default:
      return false;
  }
  float value = 0;
  // The comparison is written as a negated "accept" test, so a value that does not compare at all
  // is refused too. A refused value puts the stored one back into this part alone, without
  // reloading the pages.
  if (!ReadReal(part, value) || !(orEqual ? value >= above : value > above)) {
    WriteReal(part, *field);
    return true;
  }
  *field = value;
  // Grid spacing and box sizes change what is drawn, so the working box is set up again before the
  // update. Snap distance and angle step are only stored.
  if (redraw) {
    fModeler->DefaultWorkingBox();
    fModeler->RegularUpdate();
  }
  return true;
}

// Handles the ids of the level page, all of them for the active level. The height commands take a
// list of levels, which is why the active one is wrapped in an array of one element.
bool BuildingPropertiesClient::HandleLevelEdit(IMFPart* part, uint32 id, BuildingPrim& building) {
  BuildingModeler* modeler = fModeler.get();
  const int32 active = building.GetActiveLevel();
  TMCArray<int32> levels;
  levels.AddElem(active);
  switch (id) {
    case MakeFourCC("LNam"): {
      TMCString255 text;
      if (ReadText(part, text)) MenuAction::SetLevelName(modeler, active, text);
      return true;
    }
    case MakeFourCC("LeCu"): {
      float value = 0;
      if (ReadReal(part, value))
        MenuAction::SetLevelHeight(modeler, levels, value);
      else if (IPropertiesModule* module = GetPropertiesModuleNoAddRef())
        module->ReloadPages();
      return true;
    }
    case MakeFourCC("LeAu"): {
      int32 option = 0;
      if (ReadInteger(part, option) && option == OptionCode(1))
        MenuAction::SetLevelHeight(modeler, levels, building.GetData().fDefaultLevelHeight);
      return true;
    }
    case MakeFourCC("DiAL"): {
      int32 option = 0;
      // "Opt1" shows all levels and is passed as -1. Any other option passes the active level's
      // index, which limits the display to that level.
      if (ReadInteger(part, option)) MenuAction::ShowActiveLevel(modeler, option == OptionCode(1) ? -1 : active);
      return true;
    }
    case MakeFourCC("DiDn"):
      StepActiveLevel(building, -1);
      return true;
    case MakeFourCC("DiUp"):
      StepActiveLevel(building, 1);
      return true;
    case MakeFourCC("DelL"):
      MenuAction::DeleteLevel(modeler, active);
      return true;
    default:
      return false;
  }
}

void BuildingPropertiesClient::StepActiveLevel(BuildingPrim& building, int32 step) {
  const int32 active = building.GetActiveLevel();
  const int32 target = active + step;
  // Stops at both ends instead of wrapping round: with three levels, a step up from index 2 gives
  // 3 and is dropped. Without an active level there is nothing to step from.
  if (active < 0 || target < 0 || target >= static_cast<int32>(building.GetLevelCount())) return;
  // With all levels shown, the active level is set directly, since ShowActiveLevel with an index
  // would switch to showing a single level. The direct way also has to mark the 2D data and
  // colours stale and post to the selection channel itself.
  if (building.GetShowAllLevels()) {
    building.ActiveLevel(target);
    BuildingCache& cache = fModeler->GetDisplayCache();
    cache.Invalidate2DData();
    cache.InvalidateColors(1);
    fModeler->PostToSelectionChannel(0);
  } else {
    MenuAction::ShowActiveLevel(fModeler.get(), target);
  }
  fModeler->ImmediateUpdate(0, 0);
}

// Works on the list and name parts kept by LoadDomainListPage and on fDomainKeys, which turns a
// list row into a domain id. That page has to be loaded before a row can be renamed or deleted.
bool BuildingPropertiesClient::HandleDomainEdit(IMFPart* part, uint32 id, BuildingPrim& building) {
  // Evaluated for the row as it was before this edit, which is right for renaming and deleting.
  // Choosing a row changes fSelectedDomainRow, so that case repeats the test with the new row.
  const bool rowIndexesKeys = fSelectedDomainRow >= 0 && fSelectedDomainRow < static_cast<int32>(fDomainKeys.GetElemCount());
  switch (id) {
    case MakeFourCC("DomL"): {
      TMCCountedPtr<IMFListPart> list;
      if (part->QueryInterface(IID_IMFListPart, list.AsSlot()) != MC_S_OK || !list) ThrowMissingPart(__LINE__);
      fSelectedDomainRow = list->GetCurrentRow();
      if (fSelectedDomainRow >= 0 && fSelectedDomainRow < static_cast<int32>(fDomainKeys.GetElemCount()) && fDomainName) {
        TMCString255 text;
        ReadText(part, text);
        fDomainName->SetPartValue(&text, kPartValueString, 0, 0);
      }
      return true;
    }
    case MakeFourCC("DNam"): {
      TMCString255 text;
      if (!rowIndexesKeys || !ReadText(part, text)) return true;
      const int32 key = fDomainKeys[static_cast<std::size_t>(fSelectedDomainRow)];
      // The key is a domain id and not an index, so the domain is searched by comparing ids,
      // starting after the built-in ones.
      for (uint32 i = kBuiltInDomains; i < building.GetUVSpaceCount(); ++i)
        if (building.GetShadingDomain(i).fId == key) building.SetShadingDomainName(i, text);
      if (fDomainList) fDomainList->SetPartValue(&text, kPartValueString, 0, 0);
      // Makes LoadShadingPage rebuild its four popup menus on the next load. Without it they would
      // go on offering the old name.
      fModeler->InvalidateDomainList();
      fModeler->PostToSelectionChannel(0);
      return true;
    }
    case MakeFourCC("AddD"): {
      if (!fDomainList) ThrowMissingPart(__LINE__);
      TMCCountedPtr<IMFListPart> list;
      if (fDomainList->QueryInterface(IID_IMFListPart, list.AsSlot()) != MC_S_OK || !list) ThrowMissingPart(__LINE__);
      const ResourceContext context;
      TMCString255 name;
      context.LoadString(name, kStringList, kNewDomainName);
      TMCString255 count;
      // The present number of domains is appended to the text from the resources: with ten domains
      // the proposed name ends in "10".
      count.Format("%u", building.GetUVSpaceCount());
      name += count;
      MenuAction::ShadingDomain(fModeler.get(), kNewDomainCommand, kNewDomain, kNoPartClass, name);
      return true;
    }
    case MakeFourCC("DelD"):
      if (rowIndexesKeys) MenuAction::DelShadingDomain(fModeler.get(), fDomainKeys[static_cast<std::size_t>(fSelectedDomainRow)]);
      return true;
    default:
      return false;
  }
}

// Fields that act on the whole selection, measured by its bounding box. The text to show
// afterwards is decided before the value is read, so that a refused entry can be answered with it.
// Every path ends by writing the field.
void BuildingPropertiesClient::EditSelectionPosition(IMFPart* part, uint32 id, const PrimitiveStatus& s) {
  BuildingModeler* modeler = fModeler.get();
  const TVector2 centre = BoxCentre(s.fSelectionBox);
  const TVector2 size = BoxSize(s.fSelectionBox);
  // Serves only the move, offset and size pairs. The scale cases compare the id themselves, as
  // ScaG acts on both axes.
  const bool x = id == MakeFourCC("MovX") || id == MakeFourCC("OffX") || id == MakeFourCC("SizX");
  // What the field shows afterwards, and what it shows again for a value that is no
  // finite number.
  float shown = 0;
  switch (id) {
    // Move and size fields show the selection's real measures, scale fields go back to 100
    // percent, and offset and angle fields go back to 0, ready for the next relative entry.
    case MakeFourCC("MovX"): shown = centre.x; break;
    case MakeFourCC("MovY"): shown = centre.y; break;
    case MakeFourCC("ScaG"):
    case MakeFourCC("ScaX"):
    case MakeFourCC("ScaY"): shown = 100; break;
    case MakeFourCC("SizX"): shown = size.x; break;
    case MakeFourCC("SizY"): shown = size.y; break;
    default: shown = 0; break;
  }
  float v = 0;
  if (!ReadReal(part, v)) {
    WriteReal(part, shown);
    return;
  }
  switch (id) {
    case MakeFourCC("MovX"):
    case MakeFourCC("MovY"): {
      const float at = x ? centre.x : centre.y;
      // Typing the present position posts nothing. Otherwise the difference is sent with a null
      // point, since the move concerns the selection and not one given point: centre 4 with 10
      // typed gives (6, 0).
      if (v != at) MenuAction::MovePoint(modeler, x ? TVector2(v - at, 0) : TVector2(0, v - at), nullptr);
      shown = v;
      break;
    }
    case MakeFourCC("OffX"):
    case MakeFourCC("OffY"):
      if (v != 0) MenuAction::MovePoint(modeler, x ? TVector2(v, 0) : TVector2(0, v), nullptr);
      break;
    case MakeFourCC("Angl"):
      if (v != 0) {
        real64 sine = 0, cosine = 0;
        RealSinCos(static_cast<real64>(v * kDegreesPerRadian), sine, cosine);
        // The rotation is handed over as a cosine and sine pair, so no rotation would be (1, 0). A
        // typed 0 is skipped above and posts no command.
        MenuAction::RotateSelection(modeler, TVector2(static_cast<float>(cosine), static_cast<float>(sine)));
      }
      break;
    case MakeFourCC("ScaG"):
    case MakeFourCC("ScaX"):
    case MakeFourCC("ScaY"): {
      // The field holds percent: 150 typed gives a factor of 1.5, for both axes with ScaG and for
      // one with ScaX or ScaY.
      const float factor = v * 0.01f;
      const TVector2 factors = id == MakeFourCC("ScaG")   ? TVector2(factor, factor)
                               : id == MakeFourCC("ScaX") ? TVector2(factor, 1)
                                                          : TVector2(1, factor);
      MenuAction::ScaleSelection(modeler, factors);
      // Without objects to scale a second command would only add an empty undo step.
      if (ObjectsToScale(*modeler->GetBuildingNoAddRef(), s)) MenuAction::ScaleObject(modeler, factors);
      break;
    }
    case MakeFourCC("SizX"):
    case MakeFourCC("SizY"): {
      const float along = x ? size.x : size.y;
      const float factor = std::fabs(along) > kSmallestLength ? v / along : 0.0f;
      MenuAction::ScaleSelection(modeler, x ? TVector2(factor, 1) : TVector2(1, factor));
      shown = v;
      break;
    }
    default:
      shown = v;
      break;
  }
  WriteReal(part, shown);
}
