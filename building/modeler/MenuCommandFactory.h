#pragma once
// The commands the menu handlers and the properties panel make, by kind. A handler checks
// its refusals and gathers its arguments, then asks the maker of its kind for the command;
// a kind without a maker gives no command and its handler answers false.

#include "host/MCTypes.h"
#include "host/TMCArray.h"
#include "host/TMCCountedPtr.h"
#include "host/TMCString.h"
#include "host/TVector.h"

class BuildingModeler;
class Picking;
struct IShAction;

enum class MenuCommand : int32 {
  // insertion and objects
  InsertObject,
  InsertLevel,
  MoveObject,
  ScaleObject,
  // structure
  DeleteSelection,
  DeleteLevel,
  Split,
  Merge,
  ReplaceWall,
  // values, selection sets, defaults and domains
  SetLevelHeight,
  SetDimension,
  SetUInt32Value,
  SetSelectionFlag,
  SmoothSelection,
  SetSelectionName,
  SetLevelName,
  ShowActiveLevel,
  HoleEditionOnOff,
  ShowHide,
  InvertSelection,
  SelectByName,
  SelectByDomain,
  SelectAll,
  SetDefaultSetting,
  ShadingDomain,
  DelShadingDomain,
  // clipboard, edits and links
  CopyCut,
  Paste,
  Duplicate,
  CutAndPaste,
  SetObjectInstance,
  SetObjectPlacementType,
  SetObjectPlacement,
  Count
};

// What a handler hands its maker; each kind reads the fields its command takes:
//   InsertObject      command, picking (a wall with kind 2 at its insertion point, a room
//                     with kind 4 at a point inside it), noDrag
//   InsertLevel       command, picking (the reference level, kind 15 above, 16 below),
//                     kind = content code (-3 walled, -2 copy, -1 empty)
//   MoveObject        vector = offset          ScaleObject     vector = factors
//   DeleteLevel       index                    Merge           flag = merge (not check)
//   ReplaceWall       command                  SetLevelHeight  indices, value
//   SetDimension      value, kind = EDimensionType
//   SetUInt32Value    code = the value, kind = EDimensionType
//   SetSelectionFlag  flag = on, kind = EFlagType      SmoothSelection  flag = on
//   SetSelectionName  name                     SetLevelName    index, name
//   ShowActiveLevel   index (-1 all levels)    ShowHide        command, kind = EShowHideOption
//   SelectByName      command, name, flag = select
//   SelectByDomain    command, index = domain, flag = select
//   SetDefaultSetting value, code = the four-character field code
//   ShadingDomain     command, index = domain (-2 new), kind = part class, name
//   DelShadingDomain  index
//   CopyCut           command                  Duplicate       command, flag = mirror,
//                                                              kind = level offset
//   CutAndPaste       command, kind = target level offset
//   SetObjectInstance name, flag               SetObjectPlacementType  kind = EPlacementType
//   SetObjectPlacement value, kind = component
//   the others        nothing.
struct MenuCommandArgs {
  int32 command = 0;              // the menu command id
  TVector2 vector;                // an offset or a pair of factors
  int32 index = -1;               // a level or domain index, -2 for a new domain
  int32 kind = 0;                 // dimension, flag or placement type, part class, component,
                                  // show/hide option, level offset or target
  real32 value = 0;               // a value in the command's unit
  bool flag = false;              // select, on, merge (not check), mirror, picked-only
  uint32 code = 0;                // a four-character code
  TMCString255 name;              // an element, level, domain or scene object name
  TMCArray<int32> indices;        // level indices
  const Picking* picking = nullptr;  // the element an insertion starts from
  bool noDrag = true;             // an insertion from the menu does not follow the mouse
};

using MenuCommandMaker = MCResult (*)(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);

// The maker of `kind`, or null while its command is not built.
MenuCommandMaker FindMenuCommandMaker(MenuCommand kind);
// The command of `kind` for `args`, or null when the kind has no maker.
TMCCountedPtr<IShAction> MakeMenuCommand(MenuCommand kind, BuildingModeler* modeler, const MenuCommandArgs& args);
// Puts `maker` in the place of the table's maker of `kind` until null gives the table's
// back: tests see through it what a handler hands over.
void SetMenuCommandMakerOverride(MenuCommand kind, MenuCommandMaker maker);

// The makers, each defined beside its command.
MCResult MakeInsertObjectCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
MCResult MakeInsertLevelCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
MCResult MakeMoveObjectCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
MCResult MakeScaleObjectCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);

MCResult MakeDeleteSelectionCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
MCResult MakeDeleteLevelCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
MCResult MakeSplitCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
MCResult MakeMergeCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
MCResult MakeReplaceWallCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);

MCResult MakeSetLevelHeightCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
MCResult MakeSetDimensionCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
MCResult MakeSetUInt32ValueCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
MCResult MakeSetSelectionFlagCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
MCResult MakeSmoothSelectionCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
MCResult MakeSetSelectionNameCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
MCResult MakeSetLevelNameCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
MCResult MakeShowActiveLevelCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
MCResult MakeHoleEditionOnOffCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
MCResult MakeShowHideCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
MCResult MakeInvertSelectionCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
MCResult MakeSelectByNameCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
MCResult MakeSelectByDomainCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
MCResult MakeSelectAllCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
MCResult MakeSetDefaultSettingCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
MCResult MakeShadingDomainCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
MCResult MakeDelShadingDomainCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);

MCResult MakeCopyCutCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
MCResult MakePasteCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
MCResult MakeDuplicateCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
MCResult MakeCutAndPasteCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
MCResult MakeSetObjectInstanceCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
MCResult MakeSetObjectPlacementTypeCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
MCResult MakeSetObjectPlacementCommand(IShAction** out, BuildingModeler* modeler, const MenuCommandArgs& args);
