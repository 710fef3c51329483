#pragma once
// The menu handlers of the commands that insert, restructure, set values, change
// selection sets, use the clipboard and link scene objects. Each checks what it refuses,
// asks through a dialog where its command needs a value, makes its command through
// MakeMenuCommand, posts it under its id with the modeler's responder and answers whether
// a command was posted. The position and creating handlers are in MenuPositionActions.h
// and MCreateMenuActions.h. Exceptions pass to the caller.

#include "building/elements/PSubObject.h"
#include "host/MCTypes.h"
#include "host/TMCArray.h"
#include "host/TMCString.h"
#include "host/TVector.h"

class BuildingModeler;

namespace MenuAction {

bool InsertObject(BuildingModeler* modeler, int32 command);
bool InsertLevel(BuildingModeler* modeler, int32 command);
bool MoveObject(BuildingModeler* modeler, const TVector2& offset);
bool ScaleObject(BuildingModeler* modeler, const TVector2& factors);
bool DeleteSelection(BuildingModeler* modeler);
bool DeleteLevel(BuildingModeler* modeler, int32 level);
bool Split(BuildingModeler* modeler);
bool Merge(BuildingModeler* modeler, bool merge);
bool ReplaceWall(BuildingModeler* modeler, int32 command);
bool SetLevelHeight(BuildingModeler* modeler, const TMCArray<int32>& levels, real32 height);
bool SetDimension(BuildingModeler* modeler, real32 value, int32 dimension);
bool SetUInt32Value(BuildingModeler* modeler, uint32 value, int32 dimension);
bool SetSelectionFlag(BuildingModeler* modeler, bool on, int32 flag);
bool SmoothSelection(BuildingModeler* modeler, bool on);
bool SetSelectionName(BuildingModeler* modeler, const TMCString& name);
bool SetLevelName(BuildingModeler* modeler, int32 level, const TMCString& name);
bool SetObjectInstance(BuildingModeler* modeler, const TMCString& objectName, bool flag);
bool SetObjectPlacementType(BuildingModeler* modeler, EPlacementType placement);
bool SetObjectPlacement(BuildingModeler* modeler, real32 value, int32 component);
bool ShowActiveLevel(BuildingModeler* modeler, int32 level);
bool HoleEditionOnOff(BuildingModeler* modeler);
bool ShowHide(BuildingModeler* modeler, int32 command);
bool InvertSelection(BuildingModeler* modeler);
bool SelectDeselectBy(BuildingModeler* modeler, int32 command);
bool SelectAll(BuildingModeler* modeler);
bool SetDefaultSetting(BuildingModeler* modeler, real32 value, uint32 code);
bool CopyCut(BuildingModeler* modeler, int32 command);
bool Paste(BuildingModeler* modeler);
bool Duplicate(BuildingModeler* modeler, int32 command);
bool CutAndPaste(BuildingModeler* modeler, int32 command);
bool SetShadingDomain(BuildingModeler* modeler, int32 command);
bool ShadingDomain(BuildingModeler* modeler, int32 command, int32 domain, int32 partClass, const TMCString& name);
bool DelShadingDomain(BuildingModeler* modeler, int32 domain);
bool ImportCurve(BuildingModeler* modeler);

}  // namespace MenuAction
