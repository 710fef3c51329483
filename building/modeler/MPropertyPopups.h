#pragma once
// Fill the host's popup, list and group parts of the properties panel and of the
// modeler's dialogs from the building: the shading-domain popups with their command
// values (9000 + domain for faces of part class 0, 9100, 9200, 9300 for classes 1 to 3,
// 9400 to 9403 a new domain), the mixed-domain entry, the user domain list, the scene
// objects that can be linked into holes (6000 + the object's index, 6999 no object), the
// building's names and domain names, and the groups made on first use. None of them
// changes the building.

#include "host/MCTypes.h"
#include "host/TMCArray.h"

class BuildingModeler;
class BuildingPrim;
class TMCString;
struct IMFPart;
struct IMFTextPopupPart;

inline constexpr int32 kDomainCommandBase = 9000;
inline constexpr int32 kDomainCommandStep = 100;
inline constexpr int32 kNewDomainCommand = 9400;
inline constexpr int32 kFirstLinkedObjectCommand = 6000;
inline constexpr int32 kNoLinkedObjectCommand = 6999;
// Popups list at most this many domains, the linked-object popup this many objects, so
// that no command value reaches into the next range; the rest is logged.
inline constexpr int32 kMaxPopupDomains = 100;
inline constexpr int32 kMaxLinkedObjects = 999;

// Rebuilds the popup's items: every domain's name with command value base + index, a
// separator and the new-domain entry. TMCException 0x80010005 for a null popup.
void BuildShadingDomainPopupMenu(IMFTextPopupPart* popup, BuildingPrim* building, int32 commandBase);
// Makes `domain` current in a popup built for `count` domains; -1 (mixed) inserts the
// mixed entry at the top once and makes it current. Any other index outside the domains
// makes no item current.
void DisplayShadingDomainPopupMenu(IMFTextPopupPart* popup, int32 domain, int32 count);
// Rebuilds the list part with one row per user domain (from the ninth on), `keys` the
// domains' keys row by row; no row is current afterwards. TMCException 0x80010005 when
// `list` is no list part.
void InitDomainList(BuildingPrim* building, IMFPart* list, TMCArray<int32>& keys);
// Rebuilds popup `popupId` under `parent` with the scene objects that can be linked into
// holes (never a building), then "no object"; `current` (or the mixed entry for
// kMultiName) is made current. Nothing when the popup is missing.
void FillInChildrenPopup(IMFPart* parent, const TMCString& current, BuildingModeler* modeler, uint32 popupId);
// Fill popup `popupId` of the dialog with the building's names, newest first, or with its
// shading domains' names in order. Nothing when the popup is missing.
void FillInNamesPopup(IMFPart* dialog, BuildingModeler* modeler, uint32 popupId);
void FillInDomainsPopup(IMFPart* dialog, BuildingModeler* modeler, uint32 popupId);
// The child `partId` of `parent`, made from the plug-in's 'Node' resource `nodeId` and
// added to `parent` when missing. False, `out` empty and the failure logged, when it can
// be neither found nor made.
bool GetPart(IMFPart* parent, IMFPart** out, uint32 partId, int16 nodeId);
