#pragma once
// The modeler's vocabulary: tool ids as the host's menu service reports the current tool,
// and menu command ids as SelfMenuAction receives them.

#include "host/MCTypes.h"

enum EModelerToolID : int32 {
  kPlainWallTool = 3001,
  kFirstWindowTool = 3007,  // 3007 to 3014: windows, 3017 to 3022: doors
  kLastDoorTool = 3022,
  kFirstRoomObjectTool = 3027,
  kLastRoomObjectTool = 3030,
  kInsertWalledLevelTool = 3037,
  kInsertCopiedLevelTool = 3038,
  kInsertEmptyLevelTool = 3039,
  kDeleteTool = 3047,
  kFirstCrenelWallTool = 3051,
  kLastCrenelWallTool = 3055,
  kCameraTool1 = 8040,
  kCameraTool2 = 8041,
  kHostMoveTool = 18003,
  kHostRotateTool = 18004,
  kHostScaleTool = 18005,
};

enum EModelerCommandID : int32 {
  kCutCommand = 1103,
  kCopyCommand = 1104,
  kPasteCommand = 1105,
  kDeleteCommand = 1106,
  kSelectAllCommand = 1110,
  kDuplicateCommand = 1130,
  kInsertWindowCommand = 2007,
  kInsertDoorCommand = 2008,
  kInsertRoomObjectCommand = 2017,
  kInsertLevelAboveCommand = 2027,
  kInsertLevelBelowCommand = 2028,
  kInsertLevelNextCommand = 2029,
  kCreateRoomCommand = 2037,
  kFirstRoofCommand = 2038,
  kLastRoofCommand = 2046,
  kRoofCommand2077 = 2077,
  kFirstShowHideCommand = 2057,
  kInvertSelectionCommand = 2064,
  kLastShowHideCommand = 2066,
  kShowActiveLevelCommand = 2067,
  kLevelHeightCommand = 2117,
  kWallThicknessCommand = 2118,
  kWallHeightCommand = 2119,
  kFloorThicknessCommand = 2120,
  kCeilingThicknessCommand = 2121,
  kRoofMaximumCommand = 2122,
  kRoofMinimumCommand = 2123,
  kSplitCommand = 2124,
  kObjectInstanceCommand = 2125,
  kMergeCommand = 2127,
  kFirstSelectByCommand = 2129,
  kLastSelectByCommand = 2132,
  kCheckConsistencyCommand = 2133,
  kDuplicateAboveCommand = 2134,
  kDuplicateBelowCommand = 2135,
  kCutPasteCommand = 2136,
  kCutPasteAboveCommand = 2137,
  kCutPasteBelowCommand = 2138,
  kHoleEditionCommand = 2139,
  kImportCurveCommand = 2141,
  kArcOffsetCommand = 2142,
  kArcSegmentsCommand = 2143,
  kPlainWallsCommand = 2144,
  kCrenelWallsCommand = 2145,
  kFlipCommand = 8010,
  kDuplicateMirroredCommand = 8011,
  kFirstShadingDomainCommand = 9000,
  kLastShadingDomainCommand = 9403,
  kHostCommand19011 = 19011,
  kUnfoldTexturesCommand = 19600,
};

// The command id the host keeps tool clicks and default settings under.
inline constexpr int32 kToolActionId = 1007;

// The host's tool groups enabled with the modeler's tools.
inline constexpr int32 kToolGroups[] = {2, 3};
inline constexpr int32 kObjectToolGroup = 8;
