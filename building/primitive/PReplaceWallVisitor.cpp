/*
 * Swaps a wall for one of another class between the same two points. The old wall is detached, the
 * derived visitor's CreateWall makes the new one, values and rooms move over, and only then is the
 * old wall deleted. The derived visitors also decide which walls qualify, so a wall already of the
 * wanted class stays untouched.
 */
#include "building/primitive/PReplaceWallVisitor.h"

#include "building/elements/PRoom.h"
#include "building/elements/PWallWithCrenel.h"
#include "building/primitive/PPoint.h"

void ReplaceWallVisitor::Replace(Wall* old) {
  // Counted references keep the wall and its end points alive while the links between them are
  // cut.
  const TMCCountedPtr<Wall> keep(old);
  const TMCCountedPtr<VPoint> start(old->GetStartPoint());
  const TMCCountedPtr<VPoint> end(old->GetEndPoint());
  Level* level = old->GetLevel();
  if (!start || !end || !level) return;
  // Neither point lists the old wall while the new one is made; the catch block restores both
  // links if that throws.
  start->RemoveWallReference(old);
  end->RemoveWallReference(old);
  const TMCCountedPtr<Room> first(old->GetRoom(0));
  const TMCCountedPtr<Room> second(old->GetRoom(1));
  TMCCountedPtr<Wall> made;
  try {
    CreateWall(&made, old->GetData(), level, start, end);
  } catch (...) {
    // The old wall stays where it was.
    start->AddWallReference(old);
    end->AddWallReference(old);
    throw;
  }
  made->CopyFrom(old, kCloneNewChildren);
  made->SetRoom(0, first);
  made->SetRoom(1, second);
  // The new wall holds the rooms by now, so the old one is deleted with no room attached.
  old->SetRoom(0, nullptr);
  old->SetRoom(1, nullptr);
  // The domains were copied against the old wall's rooms: the user's choice is judged
  // again against the rooms the new wall now has.
  made->UpdateExplicitDomains();
  old->DeleteWall();
}

void ReplaceBySimpleWallVisitor::CreateWall(Wall** out, BuildingPrimData* data, Level* level, VPoint* start,
                                            VPoint* end) {
  Wall::CreateWall(out, data, level, start, end);
}

void ReplaceBySimpleWallVisitor::Traverse(Wall* wall) {
  if (wall->GetWallWithCrenel()) Replace(wall);
}

void ReplaceByWallWithCrenelVisitor::CreateWall(Wall** out, BuildingPrimData* data, Level* level, VPoint* start,
                                                VPoint* end) {
  WallWithCrenel::CreateWall(out, data, level, start, end);
}

void ReplaceByWallWithCrenelVisitor::Traverse(Wall* wall) {
  if (!wall->GetWallWithCrenel()) Replace(wall);
}
