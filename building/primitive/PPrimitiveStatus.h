#pragma once
// The summary of a building's selection that the properties panel and the commands read:
// how many elements of each kind there are and are selected, and for each editable
// property the value the selected elements share, -2 (no selected element has it) or a
// mixed-value marker.

#include "host/TBBox.h"
#include "host/TMCString.h"
#include "host/TVector.h"

class SubObject;
class BuildingPrim;

struct PrimitiveStatus {
  PrimitiveStatus() = default;
  PrimitiveStatus(const PrimitiveStatus&) = delete;
  PrimitiveStatus& operator=(const PrimitiveStatus&) = delete;

  // Merges one selected inserted object into the object fields; called before its kind's
  // selected count grows.
  void AddObj(SubObject* object, BuildingPrim* building);

  uint8 fAnySelected = 0;
  uint8 fSegmentSelected = 0;
  int32 fLevels = 0;
  int32 fWalls = 0;
  int32 fRooms = 0;
  int32 fRoofs = 0;
  int32 fWallObjects = 0;
  int32 fRoomObjects = 0;
  int32 fPlanPoints = 0;
  int32 fLevelsWithSelection = 0;
  int32 fSelectedLevels = 0;
  int32 fSelectedWalls = 0;
  int32 fSelectedPlainWalls = 0;
  int32 fSelectedCrenelWalls = 0;
  int32 fSelectedRooms = 0;
  int32 fSelectedRoofs = 0;
  int32 fSelectedWallObjects = 0;
  int32 fSelectedRoomObjects = 0;
  int32 fSelectedPlanPoints = 0;
  int32 fSelectedRoofPoints = 0;
  int32 fSelectedProfilePoints = 0;
  int32 fSelectedWallHolePoints = 0;
  int32 fSelectedRoomHolePoints = 0;
  int32 fSelectedPoints = 0;
  TVector2 fFirstPoint;
  TVector2 fSecondPoint;
  int32 fRoomFloorDomain = -2;
  int32 fRoomCeilingDomain = -2;
  int32 fRoomWallsDomain = -2;
  int32 fWallLeftDomain = -2;
  int32 fWallRightDomain = -2;
  int32 fWallBorderDomain = -2;
  int32 fRoofOuterTopDomain = -2;
  int32 fRoofOuterMiddleDomain = -2;
  int32 fRoofOuterBottomDomain = -2;
  int32 fRoofInnerDomain = -2;
  float fWallThickness = -2;
  float fWallHeight = -2;
  int32 fWallExtraHeight = -2;
  float fWallArcOffset = 2147483648.0f;
  int32 fWallArcSegments = -2;
  float fCrenelHeight = -2147483648.0f;
  float fCrenelWidth = -2147483648.0f;
  float fCrenelSpacing = -2147483648.0f;
  float fCrenelOffset = -2147483648.0f;
  uint32 fCrenelShape = 0;
  float fRoomFloorThickness = -2;
  float fRoomCeilingThickness = -2;
  uint8 fAnyRoomWithoutCeiling = 0;
  uint8 fAnyObjectFlips = 0;
  float fRoofTopHeight = -2;
  float fRoofBaseHeight = -2;
  float fObjectWidth = -2;
  float fObjectHeight = -2;
  TVector2 fObjectCenter;
  // -1 when the selected objects differ.
  int32 fObjectPlacementType = 8;
  TVector3 fObjectOffset;
  TVector3 fObjectScale;
  TVector3 fObjectRotation;
  TMCDynamicString fLinkedObjectName;
  TMCDynamicString fWallName;
  TMCDynamicString fRoomName;
  TMCDynamicString fRoofName;
  TMCDynamicString fPointName;
  TMCDynamicString fObjectName;
  int32 fHolePointSmooth = -2;
  TBBox3D fSelectionBox;
};

// Placement type of a selection whose objects differ.
inline constexpr int32 kMixedPlacementType = -1;
