#include "building/modeler/MenuCommandFactory.h"

#include "host/interfaces/IShAction.h"

namespace {

// One maker per kind, in the order of MenuCommand.
constexpr MenuCommandMaker kMakers[] = {
    // insertion and objects
    nullptr,  // InsertObject
    nullptr,  // InsertLevel
    nullptr,  // MoveObject
    nullptr,  // ScaleObject

    // structure
    nullptr,  // DeleteSelection
    nullptr,  // DeleteLevel
    nullptr,  // Split
    nullptr,  // Merge
    nullptr,  // ReplaceWall

    // values, selection sets, defaults and domains
    nullptr,  // SetLevelHeight
    nullptr,  // SetDimension
    nullptr,  // SetUInt32Value
    nullptr,  // SetSelectionFlag
    nullptr,  // SmoothSelection
    nullptr,  // SetSelectionName
    nullptr,  // SetLevelName
    nullptr,  // ShowActiveLevel
    nullptr,  // HoleEditionOnOff
    nullptr,  // ShowHide
    nullptr,  // InvertSelection
    nullptr,  // SelectByName
    nullptr,  // SelectByDomain
    nullptr,  // SelectAll
    nullptr,  // SetDefaultSetting
    nullptr,  // ShadingDomain
    nullptr,  // DelShadingDomain

    // clipboard, edits and links
    MakeCopyCutCommand,  // CopyCut
    MakePasteCommand,  // Paste
    MakeDuplicateCommand,  // Duplicate
    MakeCutAndPasteCommand,  // CutAndPaste
    MakeSetObjectInstanceCommand,  // SetObjectInstance
    MakeSetObjectPlacementTypeCommand,  // SetObjectPlacementType
    MakeSetObjectPlacementCommand,  // SetObjectPlacement
};
static_assert(sizeof(kMakers) / sizeof(kMakers[0]) == static_cast<size_t>(MenuCommand::Count));

}  // namespace

MenuCommandMaker FindMenuCommandMaker(MenuCommand kind) {
  const auto index = static_cast<size_t>(kind);
  return index < static_cast<size_t>(MenuCommand::Count) ? kMakers[index] : nullptr;
}

TMCCountedPtr<IShAction> MakeMenuCommand(MenuCommand kind, BuildingModeler* modeler, const MenuCommandArgs& args) {
  TMCCountedPtr<IShAction> action;
  if (const MenuCommandMaker maker = FindMenuCommandMaker(kind)) maker(&action, modeler, args);
  return action;
}
