// The scene objects shown in the selected inserted objects and how they are fitted.

#include "building/elements/PRoomSubObject.h"
#include "building/elements/PWallSubObject.h"
#include "building/primitive/PBuildingPrim.h"
#include "host/interfaces/I3DShInstance.h"
#include "host/interfaces/I3DShObject.h"

namespace {

// Both lists are filled before f is called, so f can change the objects without disturbing a walk
// over the plan's own lists. Wall objects come before room objects, which fixes the order of the
// names AttachObjectToSelection collects.
template <typename F>
void ForEachSelectedObject(Level* level, F&& f) {
  TMCCountedPtrArray<WallSubObject> walls;
  TMCCountedPtrArray<RoomSubObject> rooms;
  level->GetPlan().GetSelectedObjects(walls, rooms);
  for (WallSubObject* object : walls) f(object);
  for (RoomSubObject* object : rooms) f(object);
}

// An axis above 2 changes nothing; SetPlacement relies on that for codes with another last letter.
void SetComponent(TVector3& vector, uint32 axis, float value) {
  if (axis == 0) vector.x = value;
  if (axis == 1) vector.y = value;
  if (axis == 2) vector.z = value;
}

}  // namespace

void BuildingPrim::AttachObjectToSelection(I3DShObject* object, int32 selector,
                                           TMCClassArray<TMCDynamicString>& oldNames) {
  oldNames.ArrayFree();
  ForEachLevel(selector, true, [&](Level* level) {
    ForEachSelectedObject(level, [&](SubObject* inserted) {
      TMCDynamicString name;
      // The instance is borrowed, without a reference of its own, so the name is copied out before
      // SetSceneObject(nullptr) detaches the old object.
      if (I3DShInstance* instance = inserted->GetChildNoAddRef(this)) {
        TMCCountedPtr<I3DShObject> shown;
        if (instance->GetObject(&shown) == MC_S_OK && shown) {
          TMCString255 text;
          shown->GetName(text);
          name = text;
        }
        inserted->SetSceneObject(nullptr);
      }
      // An object that showed nothing adds an empty name, so oldNames keeps one entry for each
      // selected object.
      oldNames.AddElem(name);
      inserted->SetSceneObject(object);
    });
  });
}

void BuildingPrim::SetPlacementType(EPlacementType type, int32 selector) {
  ForEachLevel(selector, true, [type](Level* level) {
    ForEachSelectedObject(level, [type](SubObject* object) {
      object->SetPlacementType(type);
      object->Invalidate();
    });
  });
}

void BuildingPrim::SetPlacement(float value, int32 code, int32 selector) {
  const uint32 fourCC = static_cast<uint32>(code);
  // The low byte of the code names the axis and the upper three the property: 'POfY' gives axis
  // 'Y' - 'X' = 1 and the offset. A letter before X wraps to a huge unsigned axis, which
  // SetComponent ignores.
  const uint32 axis = (fourCC & 0xff) - 'X';
  const uint32 kind = fourCC & 0xffffff00u;
  ForEachLevel(selector, true, [&](Level* level) {
    ForEachSelectedObject(level, [&](SubObject* object) {
      TVector3 offset = object->GetOffset();
      TVector3 scale = object->GetScale();
      TVector3 rotation = object->GetRotation();
      if (kind == (MakeFourCC("POfX") & 0xffffff00u)) SetComponent(offset, axis, value);
      if (kind == (MakeFourCC("PScX") & 0xffffff00u)) SetComponent(scale, axis, value);
      if (kind == (MakeFourCC("PRoX") & 0xffffff00u)) SetComponent(rotation, axis, value);
      object->SetPlacement(offset, scale, rotation);
      object->Invalidate();
    });
  });
}
