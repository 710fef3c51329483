#pragma once
// The building's parameter record: the buffer of 376 bytes that the host's parameter
// panel and the modeler's properties panel read and write in place. It holds the
// building-wide defaults that elements fall back on when their own value is -1, the
// modeler's working settings, the rendered-level choice, the reference image paths, the
// texture settings, the default hole outlines of inserted objects, the display colours
// and the building's shared names. Every element keeps a plain pointer to it.

#include "building/primitive/PNameChainedList.h"
#include "building/primitive/POutlinePoint.h"
#include "host/TMCArray.h"
#include "host/TMCColor.h"
#include "host/TMCString.h"

// The inserted-object kinds: windows, doors, stairways.
enum EObjectType : int32 {
  kFirstWindowType = 0,
  kFirstDoorType = 8,
  kFirstStairwayType = 14,
  kLastObjectType = 17,
};

// The display colours of the record, by their use.
enum EDisplayColor : int32 {
  kNormalColor = 0,
  kObjectColor = 1,
  kSelectedColor = 2,
  kExtendedSelectionColor = 3,
  kLevelBelowObjectColor = 4,
  kBeingDrawnColor = 5,
  kSnappedColor = 6,
  kEavePointColor = 7,
  kSpinePointColor = 8,
  kActiveLevelNormalColor = 9,
  kDisplayColorCount = 10,
};

// UV length used wherever the stored one is not a finite positive length.
inline constexpr float kDefaultUVLength = 108.0f;

class BuildingPrimData {
 public:
  BuildingPrimData();
  BuildingPrimData(const BuildingPrimData&) = delete;
  BuildingPrimData& operator=(const BuildingPrimData&) = delete;
  ~BuildingPrimData() = default;

  // Rebuilds the four default outlines from the current dimensions; clamps nothing.
  void Validate();

  // Each setter ignores a value equal to the current one; with `clamp` the value is held
  // inside what the other dimensions leave room for.
  void SetDefaultLevelHeight(float height, uint8 clamp);
  void SetDefaultRoofMin(float height);
  void SetDefaultRoofMax(float height);
  void SetDefaultWallThickness(float thickness);
  void SetDefaultFloorThickness(float thickness, uint8 clamp);
  void SetDefaultCeilingThickness(float thickness, uint8 clamp);
  void SetDefaultWindowHeight(float height, uint8 clamp);
  void SetDefaultWindowLength(float length);
  void SetDefaultWindowAltitude(float altitude, uint8 clamp);
  void SetDefaultDoorHeight(float height, uint8 clamp);
  void SetDefaultDoorLength(float length);
  void SetDefaultStairwayWidth(float width);
  void SetDefaultStairwayLength(float length);

  // Fresh copies of the default hole outline of an object kind; empty above kind 17.
  TMCCountedPtrArray<OutlinePoint> GetDefaultPolyline(int32 kind);
  // Re-initialises every point of `outline` with this record.
  void InitOutlineData(TMCCountedPtrArray<OutlinePoint>& outline);
  // Appends a new point at `position`, made for this record and owned by no object.
  void AddPoint(TMCCountedPtrArray<OutlinePoint>& outline, const TVector2& position);

  // The UV length as texture coordinates use it: the stored one when it is a finite
  // positive length (the host may write any value into the buffer), else 108.
  float GetUVLength() const;
  // The effective height of a level whose stored height is `height` (-1: the default).
  float GetLevelHeight(float height) const { return height == -1.0f ? fDefaultLevelHeight : height; }

  // The fields a copy of the building takes over: the dimensions, modeler settings,
  // rendered-level choice and UV settings; the reserved and summary bytes become 0.
  void CopyPlainFields(const BuildingPrimData& source);

  NameChainedList& GetNames() { return fNames; }

  // ---- the buffer, in the host's layout ----
  float fDefaultLevelHeight;
  float fDefaultRoofMin;
  float fDefaultRoofMax;
  float fDefaultWallThickness;
  float fDefaultFloorThickness;
  float fDefaultCeilingThickness;
  float fDefaultWindowHeight;
  float fDefaultWindowLength;
  float fDefaultWindowAltitude;
  float fDefaultDoorHeight;
  float fDefaultDoorLength;
  float fDefaultStairwayWidth;
  float fDefaultStairwayLength;
  float fGridSpacing;
  float fWorkingBoxX;
  float fWorkingBoxY;
  float fWorkingBoxZ;
  float fSnapDistance;
  float fAngleStep;
  uint8 fSnapping;
  uint8 fTakeModelerPreferences;
  uint8 fPadding78[2];
  int32 fViewArrangement;
  uint8 fRenderAllLevels;
  uint8 fPadding85[3];
  int32 fRenderedLevel;
  uint8 fFrontBackImageShown;
  uint8 fLeftRightImageShown;
  uint8 fTopBottomImageShown;
  uint8 fPadding95;
  TMCDynamicString fFrontBackImagePath;
  TMCDynamicString fLeftRightImagePath;
  TMCDynamicString fTopBottomImagePath;
  uint8 fHoleEditionMode;
  uint8 fPadding193[3];
  float fSceneMagnitude;
  int32 fUVMode;
  float fUVLength;
  uint8 fReserved;
  uint8 fStatusValid;
  uint8 fPadding210[6];
  TMCCountedPtrArray<OutlinePoint> fWindowOutline;
  TMCCountedPtrArray<OutlinePoint> fDoorOutline;
  TMCCountedPtrArray<OutlinePoint> fStairwayOutline;
  TMCCountedPtrArray<OutlinePoint> fCircleOutline;
  TMCColorRGBA8 fColors[kDisplayColorCount];
  NameChainedList fNames;

 private:
  // Sets a plain field unless it already holds the value; answers whether it changed.
  static bool Change(float& field, float value);
};
