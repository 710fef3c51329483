/*
 * Links a named scene object to the selected wall and room objects, and takes that back or repeats
 * it. Do records the links and the building's private group path, lets the building attach the
 * object, then records both again; Undo and Redo each replay one of the two records through
 * PutLinksBack. A record does not say which object a link belongs to: links are matched by
 * visiting order alone. The same objects must therefore be selected, on visible levels and in the
 * same order, whenever a record is replayed.
 */
#include "building/actions/AttachObjectAction.h"

#include "building/elements/PLevel.h"
#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWallSubObject.h"
#include "building/modeler/MenuCommandFactory.h"
#include "building/primitive/ExceptionLog.h"
#include "host/interfaces/I3DShObject.h"
#include "host/interfaces/I3DShInstance.h"
#include "host/interfaces/I3DShScene.h"
#include "host/interfaces/I3DShTreeElement.h"
#include "host/interfaces/InterfaceIds.h"

namespace {

// The objects AttachObjectToSelection visits, in its order: visible levels, each one's
// selected wall objects, then its selected room objects.
template <typename F>
void ForEachSelectedObject(BuildingPrim* building, F&& f) {
  for (uint32 i = 0; i < building->GetLevelCount(); ++i) {
    Level* level = building->GetLevel(i);
    if (level->HasFlag(kHiddenFlag)) continue;
    TMCCountedPtrArray<WallSubObject> walls;
    TMCCountedPtrArray<RoomSubObject> rooms;
    level->GetPlan().GetSelectedObjects(walls, rooms);
    for (WallSubObject* object : walls) f(object);
    for (RoomSubObject* object : rooms) f(object);
  }
}

// Puts `instance` back at `path` when it left the scene: into the group the path names
// above it, where it takes its old id again.
void ReturnToScene(I3DShScene* scene, const TTreeIdPath& path, I3DShInstance* instance) {
  TMCCountedPtr<I3DShTreeElement> there;
  scene->GetTreeElementByPath(path, &there);
  // Nothing is done when the path already leads to an element, or when it has fewer than two ids
  // and so names no group. For ids {4, 9} the group is {4}, and the instance goes back in under
  // it.
  if (there || path.fIds.GetElemCount() < 2) return;
  TTreeIdPath groupPath = path;
  groupPath.fIds.RemoveElem(groupPath.fIds.GetElemCount() - 1);
  TMCCountedPtr<I3DShTreeElement> group;
  scene->GetTreeElementByPath(groupPath, &group);
  TMCCountedPtr<I3DShTreeElement> element;
  if (!group || instance->QueryInterface(IID_I3DShTreeElement, element.AsSlot()) != MC_S_OK || !element) return;
  group->InsertChild(element);
}

}  // namespace

TMCCountedPtr<I3DShObject> FindSceneObject(BuildingModeler* modeler, const TMCString& name) {
  TMCCountedPtr<I3DShObject> object;
  // A missing modeler or scene gives null just as an unknown name does, so Do treats these cases
  // alike.
  if (I3DShScene* scene = modeler ? modeler->GetScene() : nullptr) scene->GetMasterObjectByName(name, &object);
  return object;
}

MCResult AttachObjectAction::Create(IShAction** out, BuildingModeler* modeler, const TMCString& name, uint8 flag) {
  TMCCountedCreateHelper<IShAction> made(out);
  made = new AttachObjectAction(modeler, name, flag);
  return MC_S_OK;
}

AttachObjectAction::AttachObjectAction(BuildingModeler* modeler, const TMCString& name, uint8 flag)
    : ModelerAction(modeler), fObjectName(name), fFlag(flag) {
  fNotify = 1;
}

AttachObjectAction::~AttachObjectAction() = default;

MCResult AttachObjectAction::Do() {
  try {
    if (fBuilding) {
      // Do may run more than once, and KeepLinks only appends; leftovers from an earlier run would
      // shift the matching of links to objects.
      fBefore.ArrayFree();
      fAfter.ArrayFree();
      // Has to precede the attach, which replaces the links and can change the group path.
      KeepLinks(fBefore);
      fGroupBefore = fBuilding->GetPrivateGroupPath();
      // The name is looked up only here. Redo works from the recorded instances, so a later
      // renaming does not affect it.
      const TMCCountedPtr<I3DShObject> object = FindSceneObject(fModeler, fObjectName);
      TMCClassArray<TMCDynamicString> previousNames;
      fBuilding->AttachObjectToSelection(object, kAllLevels, previousNames);
      KeepLinks(fAfter);
      fGroupAfter = fBuilding->GetPrivateGroupPath();
      Finish();
    }
  } catch (...) {
    HandleCurrentException("AttachObjectAction::Do");
  }
  return ModelerAction::Do();
}

MCResult AttachObjectAction::Undo() {
  try {
    PutLinksBack(fBefore, fGroupBefore);
  } catch (...) {
    HandleCurrentException("AttachObjectAction::Undo");
  }
  return ModelerAction::Undo();
}

MCResult AttachObjectAction::Redo() {
  try {
    PutLinksBack(fAfter, fGroupAfter);
  } catch (...) {
    HandleCurrentException("AttachObjectAction::Redo");
  }
  return ModelerAction::Redo();
}

void AttachObjectAction::KeepLinks(TMCClassArray<Link>& links) {
  ForEachSelectedObject(fBuilding, [&](SubObject* object) {
    Link link;
    link.fPath = object->GetChildPath();
    // An object without a child still gets an entry, with a null instance, so that positions stay
    // in step. The counted pointer takes its own reference to the uncounted result.
    link.fInstance = object->GetChildNoAddRef(fBuilding);
    links.AddElem(link);
  });
}

void AttachObjectAction::PutLinksBack(const TMCClassArray<Link>& links, const TTreeIdPath& group) {
  if (!fBuilding) return;
  TMCCountedPtr<I3DShScene> scene;
  fBuilding->GetScene(&scene);
  uint32 next = 0;
  ForEachSelectedObject(fBuilding, [&](SubObject* object) {
    // Objects beyond the recorded links keep what they have.
    if (next >= links.GetElemCount()) return;
    const Link& link = links[next++];
    // The present link is dropped first, then the recorded instance returns to the scene, and only
    // then is the path set, so that it can lead to an element again.
    object->SetSceneObject(nullptr);
    if (link.fInstance && scene) ReturnToScene(scene, link.fPath, link.fInstance);
    object->SetChildPath(link.fPath);
    object->Invalidate();
  });
  fBuilding->SetPrivateGroupPath(group);
  Finish();
}

void AttachObjectAction::Finish() {
  // Clearing the flag marks the building's cached status as out of date after its links have
  // changed.
  fBuilding->GetData().fStatusValid = 0;
  fBuilding->InvalidateExtendedSelection(kAllLevels);
}

MCResult MakeSetObjectInstanceCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args) {
  return AttachObjectAction::Create(out, modeler, args.name, args.flag ? 1 : 0);
}
