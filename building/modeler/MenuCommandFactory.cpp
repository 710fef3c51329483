#include "building/modeler/MenuCommandFactory.h"

#include "host/interfaces/IShAction.h"

namespace {

// One maker per kind, in the order of MenuCommand.
constexpr MenuCommandMaker kMakers[] = {
    // insertion and objects
    MakeInsertObjectCommand,  // InsertObject
    MakeInsertLevelCommand,  // InsertLevel
    MakeMoveObjectCommand,  // MoveObject
    MakeScaleObjectCommand,  // ScaleObject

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
    nullptr,  // CopyCut
    nullptr,  // Paste
    nullptr,  // Duplicate
    nullptr,  // CutAndPaste
    nullptr,  // SetObjectInstance
    nullptr,  // SetObjectPlacementType
    nullptr,  // SetObjectPlacement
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
