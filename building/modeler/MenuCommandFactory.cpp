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
    MakeDeleteSelectionCommand,  // DeleteSelection
    MakeDeleteLevelCommand,  // DeleteLevel
    MakeSplitCommand,  // Split
    MakeMergeCommand,  // Merge
    MakeReplaceWallCommand,  // ReplaceWall

    // values, selection sets, defaults and domains
    MakeSetLevelHeightCommand,  // SetLevelHeight
    MakeSetDimensionCommand,  // SetDimension
    MakeSetUInt32ValueCommand,  // SetUInt32Value
    MakeSetSelectionFlagCommand,  // SetSelectionFlag
    MakeSmoothSelectionCommand,  // SmoothSelection
    MakeSetSelectionNameCommand,  // SetSelectionName
    MakeSetLevelNameCommand,  // SetLevelName
    MakeShowActiveLevelCommand,  // ShowActiveLevel
    MakeHoleEditionOnOffCommand,  // HoleEditionOnOff
    MakeShowHideCommand,  // ShowHide
    MakeInvertSelectionCommand,  // InvertSelection
    MakeSelectByNameCommand,  // SelectByName
    MakeSelectByDomainCommand,  // SelectByDomain
    MakeSelectAllCommand,  // SelectAll
    MakeSetDefaultSettingCommand,  // SetDefaultSetting
    MakeShadingDomainCommand,  // ShadingDomain
    MakeDelShadingDomainCommand,  // DelShadingDomain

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

MenuCommandMaker gOverrides[static_cast<size_t>(MenuCommand::Count)] = {};

}  // namespace

MenuCommandMaker FindMenuCommandMaker(MenuCommand kind) {
  const auto index = static_cast<size_t>(kind);
  if (index >= static_cast<size_t>(MenuCommand::Count)) return nullptr;
  return gOverrides[index] ? gOverrides[index] : kMakers[index];
}

void SetMenuCommandMakerOverride(MenuCommand kind, MenuCommandMaker maker) {
  const auto index = static_cast<size_t>(kind);
  if (index < static_cast<size_t>(MenuCommand::Count)) gOverrides[index] = maker;
}

TMCCountedPtr<IShAction> MakeMenuCommand(MenuCommand kind, BuildingModeler* modeler, const MenuCommandArgs& args) {
  TMCCountedPtr<IShAction> action;
  if (const MenuCommandMaker maker = FindMenuCommandMaker(kind)) maker(&action, modeler, args);
  return action;
}
