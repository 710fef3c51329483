/*
 * Fills popups, lists and groups of the user interface from the building and the scene. The fill
 * functions empty their part first and then append afresh, so they can be called again after the
 * data changed. Entries that trigger a command carry a number made of a range base and an index,
 * and the caps on listed entries keep each range out of the next. DisplayShadingDomainPopupMenu
 * relies on the item layout that BuildShadingDomainPopupMenu leaves behind: domains, separator,
 * new-domain entry.
 */
#include "building/modeler/MPropertyPopups.h"

#include "building/modeler/BuildingModeler.h"
#include "building/primitive/BuildingClassIds.h"
#include "building/primitive/BuildingConstants.h"
#include "building/primitive/ExceptionLog.h"
#include "building/primitive/ResourceContext.h"
#include "host/TMCException.h"
#include "host/interfaces/I3DShExternalPrimitive.h"
#include "host/interfaces/I3DShObject.h"
#include "host/interfaces/I3DShScene.h"
#include "host/interfaces/IMFListPart.h"
#include "host/interfaces/IMFPart.h"
#include "host/interfaces/IMFPartUtilities.h"
#include "host/interfaces/IMFTextPopupPart.h"
#include "host/interfaces/InterfaceIds.h"
#include "host/sdk/HostServices.h"

namespace {

constexpr int32 kStringList = 157;
constexpr int32 kNoObjectText = 13;
constexpr int32 kMixedDomainText = 22;
constexpr int32 kNewDomainText = 23;
constexpr int32 kMixedObjectsText = 39;

// `shown` is the number that was kept: 120 domains with 100 shown are reported as "20 of 120 left
// out".
void LogLeftOut(const char* what, int32 count, int32 shown) {
  TMCString255 text;
  text.Format("%s: %d of %d left out of the popup", what, count - shown, count);
  HandleException(nullptr, text);
}

// Null when the parent is null, the child is missing or the child is no text popup; callers treat
// all three alike and do nothing.
TMCCountedPtr<IMFTextPopupPart> FindPopup(IMFPart* parent, uint32 popupId) {
  TMCCountedPtr<IMFTextPopupPart> popup;
  IMFPart* part = parent ? parent->FindChildNoAddRef(popupId) : nullptr;
  if (part) part->QueryInterface(IID_IMFTextPopupPart, popup.AsSlot());
  return popup;
}

int32 AppendItem(IMFTextPopupPart* popup, const TMCString& text, int32 command) {
  popup->AppendMenuItem(text);
  // The new item is the last one, so its index can only be read from the count after appending.
  const int32 index = popup->GetItemCount() - 1;
  popup->EnableMenuItem(index, 1);
  popup->SetItemActionNumber(index, command);
  return index;
}

// Whether a scene object can be linked into a hole: a plug-in's primitive that is no
// building, or a master group.
bool IsLinkable(I3DShObject* object) {
  // An external primitive is decided entirely within this branch; one that is turned down is not
  // tried as a master group afterwards.
  TMCCountedPtr<I3DShExternalPrimitive> external;
  if (object->QueryInterface(IID_I3DShExternalPrimitive, external.AsSlot()) == MC_S_OK && external) {
    TMCCountedPtr<IMCUnknown> extension;
    external->GetExtension(&extension);
    if (!extension) return false;
    TMCCountedPtr<IMCUnknown> probe;
    if (extension->QueryInterface(IID_I3DExGeometricPrimitive, probe.AsSlot()) != MC_S_OK || !probe) return false;
    // Buildings are never placed in holes.
    return extension->QueryInterface(CLSID_BuildingPrim, probe.AsSlot()) != MC_S_OK &&
           extension->QueryInterface(CLSID_HousePrim, probe.AsSlot()) != MC_S_OK;
  }
  TMCCountedPtr<IMCUnknown> group;
  return object->QueryInterface(IID_I3DShMasterGroup, group.AsSlot()) == MC_S_OK && group;
}

}  // namespace

void BuildShadingDomainPopupMenu(IMFTextPopupPart* popup, BuildingPrim* building, int32 commandBase) {
  if (!popup) throw TMCException(MC_E_CANNOTCREATE, __FILE__, __LINE__);
  popup->RemoveAll();
  const int32 count = building ? static_cast<int32>(building->GetUVSpaceCount()) : 0;
  // With 100 entries, base 9100 uses 9100 to 9199 and stops just short of class 2 at 9200.
  const int32 shown = count < kMaxPopupDomains ? count : kMaxPopupDomains;
  for (int32 i = 0; i < shown; ++i)
    AppendItem(popup, building->GetShadingDomain(static_cast<uint32>(i)).fName, commandBase + i);
  if (shown < count) LogLeftOut("BuildShadingDomainPopupMenu: shading domains", count, shown);
  popup->AppendSeparator();
  const ResourceContext context;
  TMCString255 text;
  context.LoadString(text, kStringList, kNewDomainText);
  // The part class is recovered from the command base: 9200 gives 2 and so the new-domain command
  // 9402. A result outside 1 to 3 falls back to 9400.
  const int32 partClass = (commandBase - kDomainCommandBase) / kDomainCommandStep;
  AppendItem(popup, text, kNewDomainCommand + (partClass >= 1 && partClass <= 3 ? partClass : 0));
}

void DisplayShadingDomainPopupMenu(IMFTextPopupPart* popup, int32 domain, int32 count) {
  if (!popup) return;
  // A freshly built popup has `count` domains, a separator and the new-domain entry, so 8 domains
  // make 10 items and an eleventh is the mixed entry. `count` must therefore match the domains
  // listed at the last rebuild.
  const bool hasMixedEntry = popup->GetItemCount() > count + 2;
  if (domain == -1) {
    if (!hasMixedEntry) {
      const ResourceContext context;
      TMCString255 text;
      context.LoadString(text, kStringList, kMixedDomainText);
      popup->InsertMenuItem(0, text);
    }
    popup->SetCurrentItem(0, 1);
    return;
  }
  // The mixed entry at the top shifts every domain down by one, so it has to go before `domain` is
  // used as an item index.
  if (hasMixedEntry) popup->RemoveMenuItem(0);
  // An index outside the domains would make the separator or the new-domain entry current.
  popup->SetCurrentItem(domain >= 0 && domain < count ? domain : -1, 1);
}

void InitDomainList(BuildingPrim* building, IMFPart* list, TMCArray<int32>& keys) {
  TMCCountedPtr<IMFListPart> rows;
  if (list) list->QueryInterface(IID_IMFListPart, rows.AsSlot());
  if (!rows) throw TMCException(MC_E_CANNOTCREATE, __FILE__, __LINE__);
  rows->DeleteAllRows();
  // Rows and keys are emptied together and refilled in step, so that row r always belongs to
  // keys[r].
  keys.SetElemCount(0);
  const int32 count = building ? static_cast<int32>(building->GetUVSpaceCount()) : 0;
  const int32 first = static_cast<int32>(kDefaultShadingDomainCount);
  // Built-in domains are skipped: with 10 domains and 8 built-in ones, two rows are inserted and
  // domain 8 goes to row 0.
  if (count > first) rows->InsertRows(0, count - first);
  for (int32 i = first; i < count; ++i) {
    const UVSpaceInfo& domain = building->GetShadingDomain(static_cast<uint32>(i));
    // The name is written through the list part itself, which takes no row argument, so the row
    // must be made current first.
    rows->SetCurrentRow(i - first);
    list->SetPartValue(&domain.fName, kPartValueString, 0, 0);
    keys.AddElem(domain.fId);
  }
  // A row left current would index keys of a list that may since have shrunk.
  rows->SetCurrentRow(-1);
}

void FillInChildrenPopup(IMFPart* parent, const TMCString& current, BuildingModeler* modeler, uint32 popupId) {
  const ResourceContext context;
  const TMCCountedPtr<IMFTextPopupPart> popup = FindPopup(parent, popupId);
  if (!popup) return;
  popup->RemoveAll();
  int32 currentItem = -1;
  I3DShScene* scene = modeler ? modeler->GetScene() : nullptr;
  const uint32 count = scene ? scene->GetMasterObjectCount() : 0;
  // The last listed index is 998, giving command 6998, one below the "no object" command.
  const uint32 listed = count < static_cast<uint32>(kMaxLinkedObjects) ? count : static_cast<uint32>(kMaxLinkedObjects);
  for (uint32 i = 0; i < listed; ++i) {
    TMCCountedPtr<I3DShObject> object;
    scene->GetMasterObjectByIndex(i, &object);
    if (!object || !IsLinkable(object)) continue;
    TMCString255 name;
    object->GetName(name);
    // The command carries the scene index, not the popup position, because objects that cannot be
    // linked are skipped: scene object 5 gets 6005 even when it is the second item.
    const int32 item = AppendItem(popup, name, kFirstLinkedObjectCommand + static_cast<int32>(i));
    // If several objects share the name, the last one becomes current.
    if (name == current) currentItem = item;
  }
  if (listed < count)
    LogLeftOut("FillInChildrenPopup: scene objects", static_cast<int32>(count), static_cast<int32>(listed));
  popup->AppendSeparator();
  TMCString255 text;
  context.LoadString(text, kStringList, kNoObjectText);
  const int32 noObject = AppendItem(popup, text, kNoLinkedObjectCommand);
  if (current == kMultiName) {
    // The mixed entry goes to the end, without a command number, and is made current in place of
    // any matching object.
    context.LoadString(text, kStringList, kMixedObjectsText);
    popup->AppendMenuItem(text);
    popup->SetCurrentItem(popup->GetItemCount() - 1, 1);
    return;
  }
  // A name that matches none of the listed objects shows as "no object".
  popup->SetCurrentItem(currentItem >= 0 ? currentItem : noObject, 1);
}

void FillInNamesPopup(IMFPart* dialog, BuildingModeler* modeler, uint32 popupId) {
  const ResourceContext context;
  const TMCCountedPtr<IMFTextPopupPart> popup = FindPopup(dialog, popupId);
  if (!popup) return;
  // Emptied before the building is looked up, so a missing building leaves an empty popup, not
  // outdated names.
  popup->RemoveAll();
  BuildingPrim* building = modeler ? modeler->GetBuildingNoAddRef() : nullptr;
  if (!building) return;
  const NameChainedList& names = building->GetData().GetNames();
  for (int32 i = 0; i < names.GetCount(); ++i) popup->AppendMenuItem(names.GetNameStr(i));
}

void FillInDomainsPopup(IMFPart* dialog, BuildingModeler* modeler, uint32 popupId) {
  const ResourceContext context;
  const TMCCountedPtr<IMFTextPopupPart> popup = FindPopup(dialog, popupId);
  if (!popup) return;
  popup->RemoveAll();
  BuildingPrim* building = modeler ? modeler->GetBuildingNoAddRef() : nullptr;
  if (!building) return;
  // No cap is needed here, since these items carry no command numbers that could run into another
  // range.
  for (uint32 i = 0; i < building->GetUVSpaceCount(); ++i) popup->AppendMenuItem(building->GetShadingDomain(i).fName);
}

bool GetPart(IMFPart* parent, IMFPart** out, uint32 partId, int16 nodeId) {
  if (!out) return false;
  // Cleared before the parent is checked, so a null parent also leaves `out` empty.
  FillCountedSlot<IMFPart>(reinterpret_cast<void**>(out), nullptr);
  if (!parent) return false;
  // A child that already exists is reused, so repeated calls do not add the group twice.
  if (parent->FindChildPart(out, partId) == MC_S_OK && *out) return true;
  TMCCountedPtr<IMFPart> made;
  if (gPartUtilities) {
    const ResourceContext context;
    gPartUtilities->CreatePartFromResource(&made, kResourceTypeNode, nodeId);
  }
  // Missing part utilities leave `made` null and end in the same logged failure as a resource that
  // yields no part.
  if (!made || parent->AddChild(made) != MC_S_OK) {
    TMCString255 text;
    text.Format("GetPart: group %u cannot be made from 'Node' %d", partId, nodeId);
    HandleException(nullptr, text);
    return false;
  }
  FillCountedSlot(reinterpret_cast<void**>(out), made.get());
  return true;
}
