#include "building/elements/PLevelMesh.h"

#include <cstring>

#include "building/elements/PLevel.h"
#include "building/elements/PRoof.h"
#include "building/elements/PRoom.h"
#include "building/elements/PWall.h"
#include "building/primitive/PBuildingPrim.h"
#include "building/primitive/PPoint.h"

namespace {

enum EPieceKind : uint8 { kPointPiece, kWallPiece, kRoomPiece, kRoofPiece };

// Makes the element's mesh; answers whether it has triangles.
bool FetchMesh(uint8 kind, CommonBase* element, uint32 lod, int32 flags, FacetMesh** mesh) {
  switch (kind) {
    case kPointPiece:
      return static_cast<VPoint*>(element)->GetPointFacetMesh(mesh, lod, flags);
    case kWallPiece:
      return static_cast<Wall*>(element)->GetWallFacetMesh(mesh, lod, flags);
    case kRoomPiece:
      return static_cast<Room*>(element)->GetRoomFacetMesh(mesh, lod, flags);
    default:
      return static_cast<Roof*>(element)->GetRoofFacetMesh(mesh, lod, flags);
  }
}

// Calls `visit(element, kind)` for every element the storey's mesh shows, in the mesh's
// order (points, walls, rooms, roofs). Stops at the first visit that answers false.
template <class Visit>
bool VisitShown(const Plan& plan, int32 flags, Visit&& visit) {
  for (VPoint* point : plan.GetPoints())
    if (!point->HasFlag(kHiddenFlag) && !visit(point, kPointPiece)) return false;
  if (!(flags & kMeshActiveLevelOnly)) {
    for (Wall* wall : plan.GetWalls())
      if (!wall->HasFlag(kHiddenFlag) && !visit(wall, kWallPiece)) return false;
  }
  for (Room* room : plan.GetRooms())
    if (!room->HasFlag(kHiddenFlag) && !visit(room, kRoomPiece)) return false;
  if (flags & (kMeshNotAllLevels | kMeshActiveLevelOnly)) return true;
  for (Roof* roof : plan.GetRoofs())
    if (!roof->HasFlag(kHiddenFlag) && !visit(roof, kRoofPiece)) return false;
  return true;
}

bool CarriesColors(const FacetMesh& mesh) { return mesh.fColors.GetElemCount() == mesh.fFacets.GetElemCount(); }

template <class T>
void AppendSlice(TMCArray<T>& to, const TMCArray<T>& from, uint32 first, uint32 count) {
  if (count == 0) return;
  const uint32 at = to.GetElemCount();
  to.SetElemCount(at + count);
  std::memcpy(to.Pointer() + at, from.Pointer() + first, count * sizeof(T));
}

// Appends one element's range of `from` (a previous mesh of the level), its indices
// moved to where the range now starts.
void AppendRange(FacetMesh& to, const FacetMesh& from, const auto& piece, bool colors) {
  const uint32 at = to.GetVertexCount();
  AppendSlice(to.fVertices, from.fVertices, piece.firstVertex, piece.vertexCount);
  AppendSlice(to.fNormals, from.fNormals, piece.firstVertex, piece.vertexCount);
  AppendSlice(to.fUV, from.fUV, piece.firstVertex, piece.vertexCount);
  AppendSlice(to.fDomains, from.fDomains, piece.firstFacet, piece.facetCount);
  if (colors) AppendSlice(to.fColors, from.fColors, piece.firstFacet, piece.facetCount);
  const uint32 first = to.GetFacetCount();
  to.fFacets.SetElemCount(first + piece.facetCount);
  for (uint32 i = 0; i < piece.facetCount; ++i) {
    const TIndex3 f = from.fFacets[piece.firstFacet + i];
    to.fFacets[first + i] = {f.a - piece.firstVertex + at, f.b - piece.firstVertex + at, f.c - piece.firstVertex + at};
  }
}

template <class T>
void CopyAt(TMCArray<T>& to, uint32 at, const TMCArray<T>& from) {
  if (!from.IsEmpty()) std::memcpy(to.Pointer() + at, from.Pointer(), from.GetElemCount() * sizeof(T));
}

}  // namespace

bool LevelMesh::IsCurrent(Level& level, uint32 lod, int32 flags) const {
  if (!fMesh || fFlags != flags || fLod != lod || fMeshChanges != fChanges ||
      fListRevision != level.GetPlan().GetListRevision())
    return false;
  const BuildingPrimData* data = level.GetData();
  return !data || std::memcmp(fColors, data->fColors, sizeof fColors) == 0;
}

FacetMesh* LevelMesh::Get(Level& level, uint32 lod, int32 flags) {
  if (IsCurrent(level, lod, flags)) return fMesh;
  // Taken before the walk: a change that an element's rebuild makes to another element
  // is seen by the next request.
  const uint32 changes = fChanges;
  const uint32 lists = level.GetPlan().GetListRevision();
  const BuildingPrimData* data = level.GetData();
  const bool sameColors = !data || std::memcmp(fColors, data->fColors, sizeof fColors) == 0;
  try {
    const bool sameRequest = fMesh && fFlags == flags && fLod == lod && fListRevision == lists && sameColors;
    // A mesh still held by a caller is left as that caller got it.
    const bool rewritable = sameRequest && fMesh->GetRefCount() == 1;
    if (!rewritable || !RewriteStale(level)) {
      fFlags = flags;
      fLod = lod;
      Assemble(level, sameRequest);
    }
  } catch (...) {
    fMesh = nullptr;
    fPieces.ArrayFree();
    throw;
  }
  fMeshChanges = changes;
  fListRevision = lists;
  if (data) std::memcpy(fColors, data->fColors, sizeof fColors);
  return fMesh;
}

void LevelMesh::NoteChange(const CommonBase& element) {
  ++fChanges;
  if (fNotedOverflow) return;
  for (uint32 i = 0; i < fNotedCount; ++i)
    if (fNoted[i] == &element) return;
  if (fNotedCount == kNotedLimit) {
    fNotedOverflow = true;
    return;
  }
  fNoted[fNotedCount++] = &element;
}

bool LevelMesh::Rewrite(Piece& piece) {
  FacetMesh& mesh = *fMesh;
  TMCCountedPtr<FacetMesh> part;
  const bool filled = FetchMesh(piece.kind, piece.element, fLod, fFlags, &part);
  const uint32 vertices = filled ? part->GetVertexCount() : 0;
  const uint32 facets = filled ? part->GetFacetCount() : 0;
  if (vertices != piece.vertexCount || facets != piece.facetCount) return false;
  piece.stamp = piece.element->GetMeshStamp();
  if (!filled) return true;
  if (fHasColors != CarriesColors(*part) || part->fNormals.GetElemCount() != vertices ||
      part->fUV.GetElemCount() != vertices || part->fDomains.GetElemCount() != facets)
    return false;
  CopyAt(mesh.fVertices, piece.firstVertex, part->fVertices);
  CopyAt(mesh.fNormals, piece.firstVertex, part->fNormals);
  CopyAt(mesh.fUV, piece.firstVertex, part->fUV);
  CopyAt(mesh.fDomains, piece.firstFacet, part->fDomains);
  if (fHasColors) CopyAt(mesh.fColors, piece.firstFacet, part->fColors);
  const uint32 shift = piece.firstVertex;
  for (uint32 i = 0; i < facets; ++i) {
    const TIndex3 f = part->fFacets[i];
    mesh.fFacets[piece.firstFacet + i] = {f.a + shift, f.b + shift, f.c + shift};
  }
  return true;
}

bool LevelMesh::RewriteNoted(bool& known) {
  // The noted pieces are rewritten in the order of the walk over every element: a
  // rebuild that changes an element after it in that order is seen now, one that changes
  // an element before it by the next request, as that walk would see them.
  uint32 next = 0;
  for (;;) {
    known = !fNotedOverflow;
    if (!known) return false;
    uint32 pick = fNotedCount;
    uint32 slot = 0;
    for (uint32 i = 0; i < fNotedCount; ++i) {
      const CommonBase* element = fNoted[i];
      const uint32 at = element->GetMeshSlot();
      // An element shown or hidden since the assembly, or not shown by this request.
      known = at < fPieces.GetElemCount() && fPieces[at].element == element && !element->HasFlag(kHiddenFlag);
      if (!known) return false;
      if (at >= next && (pick == fNotedCount || at < slot)) {
        pick = i;
        slot = at;
      }
    }
    if (pick == fNotedCount) return true;
    fNoted[pick] = fNoted[--fNotedCount];
    next = slot + 1;
    Piece& piece = fPieces[slot];
    if (piece.stamp == piece.element->GetMeshStamp()) continue;
    ++fWalked;
    if (!Rewrite(piece)) return false;
  }
}

bool LevelMesh::RewriteStale(Level& level) {
  bool known = false;
  if (RewriteNoted(known)) return true;
  if (known) return false;
  // Every element is walked; what changes during the walk is noted for the next request.
  fNotedCount = 0;
  fNotedOverflow = false;
  uint32 index = 0;
  const bool fits = VisitShown(level.GetPlan(), fFlags, [&](CommonBase* element, uint8 kind) {
    ++fWalked;
    if (index >= fPieces.GetElemCount()) return false;
    Piece& piece = fPieces[index++];
    if (piece.element != element || piece.kind != kind) return false;
    if (piece.stamp == element->GetMeshStamp()) return true;
    return Rewrite(piece);
  });
  return fits && index == fPieces.GetElemCount();
}

void LevelMesh::Assemble(Level& level, bool reuse) {
  // The elements that did not change since the previous mesh are copied from it, range
  // by range; only the others make their meshes again. Every element is walked; what
  // changes during the walk is noted for the next request.
  fNotedCount = 0;
  fNotedOverflow = false;
  const TMCCountedPtr<FacetMesh> before = fMesh;
  const FacetMesh* previous = reuse ? static_cast<FacetMesh*>(before) : nullptr;
  const bool previousColors = fHasColors;
  TMCArray<Piece> old;
  old.SwapWith(fPieces);
  fMesh = nullptr;
  TMCCountedPtrArray<FacetMesh> parts;
  TMCArray<int32> kept;  // per piece: its index in `old` when copied, else -1
  uint32 vertices = 0;
  uint32 facets = 0;
  bool colors = true;
  VisitShown(level.GetPlan(), fFlags, [&](CommonBase* element, uint8 kind) {
    ++fWalked;
    const uint32 index = fPieces.GetElemCount();
    if (previous && index < old.GetElemCount() && old[index].element == element && old[index].kind == kind &&
        old[index].stamp == element->GetMeshStamp()) {
      fPieces.AddElem(old[index]);
      parts.AddElem(nullptr);
      kept.AddElem(static_cast<int32>(index));
      colors = colors && (previousColors || old[index].facetCount == 0);
    } else {
      TMCCountedPtr<FacetMesh> part;
      const bool filled = FetchMesh(kind, element, fLod, fFlags, &part);
      fPieces.AddElem({element, kind, element->GetMeshStamp(), 0, filled ? part->GetVertexCount() : 0, 0,
                       filled ? part->GetFacetCount() : 0});
      parts.AddElem(filled ? static_cast<FacetMesh*>(part) : nullptr);
      kept.AddElem(-1);
      if (filled) colors = colors && CarriesColors(*part);
    }
    vertices += fPieces.LastElem().vertexCount;
    facets += fPieces.LastElem().facetCount;
    return true;
  });
  TMCCountedPtr<FacetMesh> mesh;
  if (fSpare && fSpare->GetRefCount() == 1) {
    mesh = fSpare;
    mesh->fFacets.SetElemCount(0);
    mesh->fDomains.SetElemCount(0);
    mesh->fVertices.SetElemCount(0);
    mesh->fNormals.SetElemCount(0);
    mesh->fUV.SetElemCount(0);
    mesh->fColors.SetElemCount(0);
  } else {
    mesh = FacetMesh::Create();
  }
  fSpare = nullptr;
  mesh->Reserve(vertices, facets, colors);
  for (uint32 i = 0; i < fPieces.GetElemCount(); ++i) {
    Piece& piece = fPieces[i];
    const uint32 firstVertex = mesh->GetVertexCount();
    const uint32 firstFacet = mesh->GetFacetCount();
    if (kept[i] >= 0) {
      AppendRange(*mesh, *previous, old[static_cast<uint32>(kept[i])], colors);
    } else if (parts[i]) {
      mesh->Append(*parts[i]);
    }
    piece.firstVertex = firstVertex;
    piece.firstFacet = firstFacet;
    piece.element->SetMeshSlot(i);
  }
  if (!colors) mesh->fColors.ArrayFree();
  fHasColors = CarriesColors(*mesh);
  fMesh = mesh;
  // The mesh before, when no caller holds it, lends its storage to the next assembly.
  if (before && before->GetRefCount() == 1) fSpare = before;
}
