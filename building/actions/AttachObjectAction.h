#pragma once
// Links the scene object of a name into every selected door, window, stairway and opening
// (2047); a name that finds no object unlinks them. The command keeps the link each object
// had before and the one it got (the instance, counted, with its path): undo and redo put
// those very instances back where they were, whatever the scene's names have become since.

#include "building/actions/MBuildingAction.h"
#include "host/FacetMesh.h"
#include "host/TMCArray.h"
#include "host/TMCString.h"

struct I3DShInstance;
struct I3DShObject;

class AttachObjectAction final : public ModelerAction {
 public:
  static MCResult Create(IShAction** out, BuildingModeler* modeler, const TMCString& name, uint8 flag);

  MCResult Do() override;
  MCResult Undo() override;
  MCResult Redo() override;
  MCResult GetName(TMCString& name) override { return NameFromList(name, 15); }

 private:
  AttachObjectAction(BuildingModeler* modeler, const TMCString& name, uint8 flag);
  ~AttachObjectAction() override;

  struct Link {
    TTreeIdPath fPath;
    // Held so that an instance that left the scene can go back to the same place.
    TMCCountedPtr<I3DShInstance> fInstance;
  };

  // The selected objects' links, in the order the link was set.
  void KeepLinks(TMCClassArray<Link>& links);
  // Gives the selected objects the links of `links`: an instance that left the scene goes
  // back into its group (keeping its id, so its path), and one no object names any more
  // leaves it.
  void PutLinksBack(const TMCClassArray<Link>& links, const TTreeIdPath& group);
  void Finish();

  TMCDynamicString fObjectName;
  uint8 fFlag;
  TMCClassArray<Link> fBefore;
  TMCClassArray<Link> fAfter;
  // The first link makes the building's private group.
  TTreeIdPath fGroupBefore;
  TTreeIdPath fGroupAfter;
};

// The master object of the modeler's scene named `name`, or null.
TMCCountedPtr<I3DShObject> FindSceneObject(BuildingModeler* modeler, const TMCString& name);
