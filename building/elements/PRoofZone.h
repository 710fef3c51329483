#pragma once
// The plan of a roof: a closed ring of sections, each pairing an eave point with a spine
// point. The slope of edge k rises from the eave edge between sections k and k+1 to the
// spine edge between them.

#include "building/elements/PRoofPoint.h"
#include "host/TBBox.h"
#include "host/TMCArray.h"
#include "host/TMCObject.h"

class Roof;
class VPoint;
struct IShTokenStream;

// The shapes a zone is laid out in from an outline.
enum ERoofType : int32 {
  kHipRoof = 0,        // over the outline's corners, spine inset from the outline
  kRidgedHipRoof = 1,  // the same, facing spine runs pulled together into ridges
  kBoxHipRoof = 2,     // hip over the outline's bounding box
  kGableXRoof = 3,     // ridge along x, gables at both x ends
  kGableYRoof = 4,     // ridge along y, gables at both y ends
  kShedMaxYRoof = 5,   // shed, high side at maximum y
  kShedMinYRoof = 6,   // shed, high side at minimum y
  kShedMinXRoof = 7,   // shed, high side at minimum x
  kShedMaxXRoof = 8,   // shed, high side at maximum x
  kRimRoof = 9,        // a raised rim along every edge, no slope and no top, no overhang
};

struct ZoneSection {
  TMCCountedPtr<RoofPoint> fBottom;  // the eave point
  TMCCountedPtr<RoofPoint> fTop;     // the spine point
  // Set by the mesh builder when the edge ending at this section is a gable.
  uint8 fGable = 0;

  // Called right after the "Sect" keyword: 1 when no block follows, else the stream's code.
  MCResult Read(IShTokenStream* stream, BuildingPrimData* data, Roof* roof);
  bool IsComplete() const { return fBottom && fTop; }
};

class RoofZone : public TMCCountedObject {
 public:
  RoofZone() = default;
  RoofZone(const RoofZone&) = delete;
  RoofZone& operator=(const RoofZone&) = delete;

  // Lays the zone out for `roof` from a clockwise outline: sections at the outline's real
  // corners or at its bounding box's corners, the spine, the overhang, the orientation and
  // the type's spine shape.
  void SetArea(const TMCCountedPtrArray<VPoint>& outline, Roof* roof, ERoofType type);
  // Places every spine point at the inset where the zone's first edge collapses.
  void BuildCentralSpine();
  // Pushes the eave points out from their spine points by the building's wall thickness
  // over the smaller extent of the outline's box.
  void AdjustZonePoints(const TBBox2D& outlineBox, BuildingPrimData* data);
  // Tells the roof on which side of the eave edges its spine lies.
  void DetermineZoneOrientation(Roof* roof) const;
  void AdjustSpinePoints(ERoofType type);
  // Replaces the sections by copies of `from`'s, with new points made for `roof`.
  void Copy(const RoofZone& from, Roof* roof);
  // Drops every section and its points.
  void Clear() { fSections.ArrayFree(); }

  TMCClassArray<ZoneSection>& GetSections() { return fSections; }
  const TMCClassArray<ZoneSection>& GetSections() const { return fSections; }
  uint32 GetSectionCount() const { return fSections.GetElemCount(); }
  // The first section whose eave or spine point is `point`, or -1.
  int32 FindSection(const RoofPoint* point) const;
  // Signed area of the eave ring, positive counter-clockwise.
  double GetEaveArea() const;

  MCResult Write(IShTokenStream* stream) const;
  // Called right after the "Zone" keyword: 1 when no block follows, else the stream's
  // code. Sections that did not get both points are dropped.
  MCResult Read(IShTokenStream* stream, BuildingPrimData* data, Roof* roof);

 private:
  void AddSection(BuildingPrimData* data, const TVector2& position, Roof* roof);
  void PullRunsTogether();

  TMCClassArray<ZoneSection> fSections;
};
