/*
 * Counts the users of each tree-id path in one static array that is searched from the front.
 * Retaining adds an entry or raises its count; releasing lowers it and drops the entry at zero, so
 * a listed path has at least one user.
 */
#include "building/elements/PLinkedPaths.h"

namespace {

struct LinkedPath {
  TTreeIdPath fPath;
  uint32 fUsers = 0;
};

TMCClassArray<LinkedPath>& Paths() {
  static TMCClassArray<LinkedPath> paths;
  return paths;
}

int32 Find(const TTreeIdPath& path) {
  const TMCClassArray<LinkedPath>& paths = Paths();
  for (uint32 i = 0; i < paths.GetElemCount(); ++i)
    if (paths[i].fPath == path) return static_cast<int32>(i);
  return -1;
}

}  // namespace

void RetainLinkedPath(const TTreeIdPath& path) {
  const int32 index = Find(path);
  if (index >= 0) {
    ++Paths()[index].fUsers;
    return;
  }
  LinkedPath added;
  added.fPath = path;
  added.fUsers = 1;
  Paths().AddElem(added);
}

uint32 ReleaseLinkedPath(const TTreeIdPath& path) {
  const int32 index = Find(path);
  // A path that is not listed also answers 0, the same as the last release of a listed one.
  if (index < 0) return 0;
  TMCClassArray<LinkedPath>& paths = Paths();
  // Copied out, because the removal below overwrites this slot.
  const uint32 users = --paths[index].fUsers;
  if (users == 0) {
    paths.RemoveElemSwapLast(static_cast<std::size_t>(index));
    // The memory goes back to the host while no object is linked, so that it never
    // outlives the host's memory service.
    if (paths.IsEmpty()) paths.ArrayFree();
  }
  return users;
}

uint32 GetLinkedPathUsers(const TTreeIdPath& path) {
  const int32 index = Find(path);
  return index < 0 ? 0 : Paths()[index].fUsers;
}
