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
  // Counts a change of one of the level's elements that may alter the mesh, and notes the
  // element: an edit then visits the elements it changed, not every element.
  void NoteChange(const CommonBase& element);
  // The up-to-date mesh for `flags`, shared with the cache: callers read it and never
  // change it. Throws what an element's mesh throws, leaving the cache empty.
  FacetMesh* Get(Level& level, uint32 lod, int32 flags);
  // How many times an element was walked since the level was made (for the tests).
  uint32 GetWalkedCount() const { return fWalked; }

 private:
  struct Piece {
    CommonBase* element;
    uint8 kind;  // point, wall, room or roof
    uint32 stamp;
    uint32 firstVertex, vertexCount;
    uint32 firstFacet, facetCount;
  };
  // Noted elements beyond this many are not kept: the next edit walks every element.
  static constexpr uint32 kNotedLimit = 32;

  bool IsCurrent(Level& level, uint32 lod, int32 flags) const;
  // Rewrites the stale elements' ranges; false when some range no longer fits.
  bool RewriteStale(Level& level);
  // The same for the noted elements alone; false also when a noted element is not one of
  // the pieces as they are shown (`known` is then false and every element is walked).
  bool RewriteNoted(bool& known);
  // Rewrites one piece from its element's mesh; false when it no longer fits.
  bool Rewrite(Piece& piece);
  // With `reuse`, the ranges of the elements unchanged since the previous mesh are copied
  // from it.
  void Assemble(Level& level, bool reuse);

  TMCCountedPtr<FacetMesh> fMesh;
  // The mesh before the last assembly when no caller holds it: the next assembly writes
  // into its storage instead of taking fresh memory.
  TMCCountedPtr<FacetMesh> fSpare;
  TMCArray<Piece> fPieces;
  const CommonBase* fNoted[kNotedLimit] = {};
  uint32 fNotedCount = 0;
  bool fNotedOverflow = false;
  uint32 fChanges = 0;
  uint32 fMeshChanges = 0;
  uint32 fListRevision = 0;
  uint32 fLod = 0;
  int32 fFlags = 0;
  bool fHasColors = false;
  TMCColorRGBA8 fColors[kDisplayColorCount] = {};
  uint32 fWalked = 0;
};
