#pragma once
// The mesh of one storey, kept between requests: assembled from the element meshes with
// one reservation, and after an edit brought up to date by rewriting only the ranges of
// the elements that changed. A change of any element's triangle or vertex count, of the
// element lists, of the request's options or of the display colours assembles it anew.

#include "building/primitive/PBuildingPrimData.h"
#include "host/FacetMesh.h"
#include "host/TMCArray.h"
#include "host/TMCCountedPtr.h"

class CommonBase;
class Level;

class LevelMesh {
 public:
  // Counts a change of one of the level's elements that may alter the mesh.
  void NoteChange() { ++fChanges; }
  // The up-to-date mesh for `flags`, shared with the cache: callers read it and never
  // change it. Throws what an element's mesh throws, leaving the cache empty.
  FacetMesh* Get(Level& level, uint32 lod, int32 flags);
  // How many times an element was walked since the level was made (for the tests).
  uint32 GetWalkedCount() const { return fWalked; }

 private:
  struct Piece {
    const CommonBase* element;
    uint32 stamp;
    uint32 firstVertex, vertexCount;
    uint32 firstFacet, facetCount;
  };

  bool IsCurrent(Level& level, uint32 lod, int32 flags) const;
  // Rewrites the stale elements' ranges; false when some range no longer fits.
  bool RewriteStale(Level& level);
  // With `reuse`, the ranges of the elements unchanged since the previous mesh are copied
  // from it.
  void Assemble(Level& level, bool reuse);

  TMCCountedPtr<FacetMesh> fMesh;
  TMCArray<Piece> fPieces;
  uint32 fChanges = 0;
  uint32 fMeshChanges = 0;
  uint32 fListRevision = 0;
  uint32 fLod = 0;
  int32 fFlags = 0;
  bool fHasColors = false;
  TMCColorRGBA8 fColors[kDisplayColorCount] = {};
  uint32 fWalked = 0;
};
