// Recording and swapping the selection's positions in the order the building writes
// them back.

#include "building/actions/PositionRecorder.h"

#include <utility>

#include "building/elements/PLevel.h"
#include "building/elements/PPlan.h"
#include "building/elements/PProfilePoint.h"
#include "building/elements/PRoof.h"
#include "building/elements/PRoofPoint.h"
#include "building/elements/PRoofZone.h"
#include "building/elements/PRoom.h"
#include "building/elements/PRoomSubObject.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"

namespace {

// Calls `point` for every selected point and `object` for every selected room object of
// the visible levels, each kind in the order the building writes it back.
template <typename P, typename O>
void VisitSelection(BuildingPrim* building, P&& point, O&& object) {
  // Entries carry no element id: entry n belongs to the nth element visited. SavePosition and
  // SwapPosition both walk through here, which keeps them in step; a changed order or filter must
  // also match the building's own walk, as SelectionFlip hands it these lists.
  for (uint32 l = 0; l < building->GetLevelCount(); ++l) {
    Level* level = building->GetLevel(l);
    if (level->HasFlag(kHiddenFlag)) continue;
    const Plan& plan = level->GetPlan();
    const auto visit = [&point](CommonPoint* p) {
      // The null test covers zone sections without a point. Skipped points take no entry and so do
      // not shift the count.
      if (p && p->HasFlag(kSelectedFlag)) point(p);
    };
    for (VPoint* p : plan.GetPoints()) visit(p);
    for (Roof* roof : plan.GetRoofs()) {
      for (const ZoneSection& section : roof->GetZone().GetSections()) {
        visit(section.fBottom.get());
        visit(section.fTop.get());
      }
      for (int32 list = 0; list < kProfileListCount; ++list)
        for (ProfilePoint* p : roof->GetProfile().GetList(static_cast<EProfileList>(list))) visit(p);
    }
    for (Room* room : plan.GetRooms()) {
      for (RoomSubObject* o : room->GetObjects())
        if (o->HasFlag(kSelectedFlag)) object(o);
    }
  }
}

}  // namespace

void PositionRecorder::SavePosition(BuildingPrim* building) {
  fPositions.ArrayFree();
  fCentres.ArrayFree();
  fOutlines.ArrayFree();
  VisitSelection(
      building, [this](CommonPoint* p) { fPositions.AddElem(p->GetPosition()); },
      [this](RoomSubObject* o) {
        o->ValidateCenter();
        fCentres.AddElem(o->GetCenter2D());
        TMCClassArray<TVector2> outline;
        o->GetPositions(outline);
        // Each object adds one centre and one outline, even an empty one, so a single index serves
        // both lists in SwapPosition.
        fOutlines.AddElem(outline);
      });
}

void PositionRecorder::SwapPosition(BuildingPrim* building) {
  uint32 nextPosition = 0;
  uint32 nextCentre = 0;
  VisitSelection(
      building,
      [&](CommonPoint* p) {
        if (nextPosition >= fPositions.GetElemCount()) return;
        TVector2& entry = fPositions[nextPosition++];
        // The live value must be read before SetPosition overwrites it. With the entry at (1, 1)
        // and the point at (4, 1), the point goes to (1, 1) and the entry becomes (4, 1); the next
        // swap reverses that.
        const TVector2 live = p->GetPosition();
        p->SetPosition(entry);
        p->InvalidateTessellation(1);
        entry = live;
      },
      [&](RoomSubObject* o) {
        if (nextCentre >= fCentres.GetElemCount()) return;
        const uint32 index = nextCentre++;
        TVector2& entry = fCentres[index];
        o->ValidateCenter();
        const TVector2 live = o->GetCenter2D();
        TMCClassArray<TVector2> liveOutline;
        // Copied before SetPolylineCenter, which moves the outline; read afterwards, the record
        // would hold shifted points and the next swap could not give back the live ones.
        o->GetPositions(liveOutline);
        o->SetPolylineCenter(entry, false);
        entry = live;
        if (index >= fOutlines.GetElemCount()) return;
        // Comes after the centre is set, so that the exact recorded points have the last word over
        // the moved ones.
        o->RestorePositions(fOutlines[index]);
        fOutlines[index] = liveOutline;
      });
  building->InvalidateExtendedSelection(kAllLevels);
}
