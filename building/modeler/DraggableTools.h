#pragma once
// The tools a person can drag from the modeler's toolbar onto a pane: the object tools
// (3007 to 3014, 3017 to 3022, 3027 to 3030) and the level tools (3037 to 3039). A drop
// inserts as a click with the tool would.

#include "building/modeler/ModelerIds.h"

// The kinds of component the host's drag-and-drop service makes for the modeler: the
// toolbar's drop candidate and a pane's drop area.
inline constexpr uint32 kDropCandidateKind = 0x424D4443;  // "BMDC"
inline constexpr uint32 kDropAreaKind = 0x424D4441;       // "BMDA"

// One bit per tool id from 3007 on; 3015, 3016 and the ids between the kinds are clear.
inline constexpr uint64 kDraggableToolMask = 0x1C0F0FCFFull;

inline bool IsDraggableTool(int32 tool) {
  const int64 bit = static_cast<int64>(tool) - kFirstWindowTool;
  return bit >= 0 && bit < 64 && ((kDraggableToolMask >> bit) & 1) != 0;
}

inline bool IsDraggableLevelTool(int32 tool) { return tool >= kInsertWalledLevelTool && tool <= kInsertEmptyLevelTool; }
