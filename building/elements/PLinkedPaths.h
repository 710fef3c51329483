#pragma once
// How many inserted objects name each linked scene instance. Copies that keep referring
// to the same instance, the parts of a split wall and objects read back from undo
// snapshots all name one instance by its tree-id path; the instance may leave the scene
// only when the last of them lets go of it. One count per bundle: copies may live in
// other buildings (clones, snapshots) than their source.

#include "host/FacetMesh.h"

void RetainLinkedPath(const TTreeIdPath& path);
// Answers how many objects still name the path after this one let go.
uint32 ReleaseLinkedPath(const TTreeIdPath& path);
uint32 GetLinkedPathUsers(const TTreeIdPath& path);
