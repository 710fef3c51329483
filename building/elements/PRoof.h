#pragma once
// The roof element of a level, generated from a closed plan outline and a roof type: the
// outline becomes the roof's zone, four profiles give the cross-sections of its eaves and
// ridges outside and inside, and its mesh (slopes, profile bands, gable caps, underside
// and flat top) is built lazily from both. Base and top heights are relative to the level
// and follow the building's defaults while they are -1.

#include "building/elements/PGeometry.h"
#include "building/elements/PLevel.h"
#include "building/elements/PRoofProfile.h"
#include "building/elements/PRoofZone.h"
#include "building/primitive/PCommonBase.h"
#include "host/FacetMesh.h"
#include "host/TBBox.h"

// Flag bits of roofs besides the common ones.
inline constexpr uint32 kRoofColorFlag = 0x10;  // the modeler's fourth display colour
inline constexpr uint32 kRoofMeshValidFlag = 0x10000;
inline constexpr uint32 kRoofPointSelectedFlag = 0x20000;  // the roof or one of its points is selected
inline constexpr uint32 kRoofSpineRightFlag = 0x40000;     // the spine lies right of the eave edges
inline constexpr uint32 kRoofNoSlopeFlag = 0x80000;        // profile bands and gable caps only
// Never stored: the mesh cache.
inline constexpr uint32 kRoofTransientFlags = kTransientFlags | kRoofMeshValidFlag;

// A preset of one profile list, 1 (the empty profile) to 10; the panel's "Opt0" to "Opt9".
enum ERoofProfileID : int32 {
  kEmptyProfile = 1,
  kRimProfile = 10,
};

// How ScaleSelection scales the zone points.
enum EOptionMode : int32 {
  kScaleAboutSpinePoints = 0,  // any value but 1: each zone point about its own spine point
  kScaleAboutCentre = 1,
};

// The default shading domains.
inline constexpr int32 kRoofOutsideTopDomain = 6;
inline constexpr int32 kRoofOutsideMiddleDomain = 5;
inline constexpr int32 kRoofOutsideBottomDomain = 4;
inline constexpr int32 kRoofInsideDomain = 7;

class Roof : public CommonBase {
 public:
  // Releases what `*out` held and hands over a new roof with no section, which joins
  // `level`'s plan; throws 0x80010002 when it cannot be made.
  static void CreateRoof(Roof** out, BuildingPrimData* data, Level* level);
  // Empties the roof and takes it out of its level's plan.
  void DeleteRoof();
  // Drops the points and the level, which would otherwise keep the roof alive once its
  // level goes away.
  void ReleaseLinks();
  // A copy in `level`'s plan, neither valid nor in the extended selection.
  void Clone(Roof** out, Level* level);

  Level* GetLevel() const { return fLevel; }
  void SetLevel(Level* level) { fLevel = level; }
  BuildingPrimData* GetData() const { return fData; }
  void SetData(BuildingPrimData* data) { fData = data; }
  RoofZone& GetZone() { return fZone; }
  const RoofZone& GetZone() const { return fZone; }
  RoofProfile& GetProfile() { return *fProfile; }
  const RoofProfile& GetProfile() const { return *fProfile; }

  // Takes a profile point out of its list; the mesh is stale either way.
  void RemoveProfilePointReferences(ProfilePoint* point);

  float GetRoofMin() const { return fBase; }
  float GetRoofMax() const { return fHeight; }
  // Heights above the level (-1: the building's default). A base above the top, or a top
  // below the base, is refused.
  void SetRoofMin(float base);
  void SetRoofMax(float height);
  float GetEffectiveMin() const;
  float GetEffectiveMax() const;
  // Absolute heights of the eave points and of the spine points.
  float GetMinToGround() const;
  float GetMaxToGround() const;

  // Each replaces one profile list by a preset; none makes the mesh stale.
  void SetTopProfile(ERoofProfileID id);
  void SetBotProfile(ERoofProfileID id);
  void SetTopInside(ERoofProfileID id);
  void SetBotInside(ERoofProfileID id);

  int32 GetOutsideTopDomain() const { return fOutsideTopDomain; }
  int32 GetOutsideMiddleDomain() const { return fOutsideMiddleDomain; }
  int32 GetOutsideBottomDomain() const { return fOutsideBottomDomain; }
  int32 GetInsideDomain() const { return fInsideDomain; }
  void SetDomains(int32 outsideTop, int32 outsideMiddle, int32 outsideBottom, int32 inside);
  // The v of the continuous texture layout (the mesh lays u out itself).
  void SetUVOffsetV(float v);
  float GetUVOffsetV() const { return fUVOffset.y; }

  // Grows `box` by the mesh (tessellated), by the selected points (selectionOnly), or by
  // every zone and spine point.
  void GetBoundingBox(TBBox3D& box, bool tessellated, bool selectionOnly);

  void SetSelection(uint8 select) override;
  // Selects a visible roof once every zone and spine point is selected.
  void SelectIfPossible();
  void ShowRoof();
  void HideRoof();
  // Moves the selected zone and spine points, or, when none is selected, the selected
  // profile points. The mesh is left for the plan to invalidate.
  void OffsetSelection(const TVector2& offset);
  void ScaleSelection(const TVector2& scale, const TVector2& centre, EOptionMode mode);
  void RotateSelection(const TVector2& cosSin, const TVector2& centre);

  void InvalidateTessellation() { ClearFlag(kRoofMeshValidFlag); }
  // Rebuilds the mesh when it is stale. A build that throws leaves an empty, stale mesh.
  void ValidateTessellation();
  // A new mesh for the host in the counted slot `out`; false, with the mesh empty, when
  // the roof has no triangle.
  bool GetRoofFacetMesh(FacetMesh** out, uint32 lod, int32 meshFlags);
  // The underside for the cutter: the leading underside and gable triangles, or every
  // triangle when there are none of those.
  void GetInsideTriangleVertices(TMCArray<TriangleVertices>& out);
  const TMCClassArray<Triangle>& GetTriangles() const { return fTriangles; }
  const TMCArray<int32>& GetTriangleDomains() const { return fTriangleDomains; }
  const TMCClassArray<Vertex>& GetVertices() const { return fVertices; }
  int32 GetInsideTriangleCount() const { return fInsideCount; }
  // direction = unit(p1 - p0) and its length, or those of q1 - q0 when p0 and p1 meet;
  // inward is the horizontal normal on the spine side.
  float GetVerticalBase(const TVector3& p0, const TVector3& p1, TVector3& direction, TVector3& inward,
                        const TVector3& q0, const TVector3& q1) const;

  MCResult Write(IShTokenStream* stream) const;
  // Called right after the "Roof" keyword: 1 when no block follows, else the stream's code.
  MCResult Read(IShTokenStream* stream);

 private:
  // The level's mesh follows every change but the rebuild of the roof's mesh.
  void FlagsChanged(uint32 before) override;
  // The horizontal frame of one zone edge.
  struct EdgeFrame {
    TVector3 fDirection;
    TVector3 fInward;  // horizontal, on the spine side
    float fLength = 0;
    bool fGable = false;
  };
  // Normals of the vertical mitre planes at one section: through its eave point and
  // through its spine point.
  struct MitrePlanes {
    TVector3 fEave;
    TVector3 fRidge;
  };
  // Where one profile sweep stands: its last swept edge and its texture rows.
  struct Sweep {
    TVector3 fLastStart;
    TVector3 fLastEnd;
    float fV = 0;
    float fUStart = 0;
    float fUEnd = 0;
  };

  Roof(BuildingPrimData* data, Level* level);

  void ApplyPreset(EProfileList list, int32 id);
  // Stores a height under the -1 rule; false when nothing changed.
  bool StoreHeight(float& field, float value, float byDefault) const;

  void BuildMesh();
  EdgeFrame GetEdgeFrame(uint32 a, uint32 b) const;
  MitrePlanes GetMitrePlanes(uint32 i, uint32 j, uint32 k, bool incomingGable, bool outgoingGable) const;
  void BuildRectangle(const TVector3& a, const TVector3& b, const TVector3& c, const TVector3& d,
                      const TVector3& normal, const TVector2& uvA, const TVector2& uvB, const TVector2& uvC,
                      const TVector2& uvD, TMCClassArray<Triangle>& triangles);
  // Sweeps one profile point along an edge between its two mitre planes into a band.
  void BuildNextRectangle(const TVector2& profilePoint, const TVector3& across, const TVector3& direction,
                          const TVector3& startPlaneNormal, const TVector3& endPlaneNormal, const TVector3& startPoint,
                          const TVector3& endPoint, Sweep& sweep, TMCClassArray<Triangle>& triangles, bool flip);
  void GetRectangleUV(const TVector3& a, const TVector3& b, const TVector3& c, const TVector3& d, float v,
                      TVector2& uvA, TVector2& uvB, TVector2& uvC, TVector2& uvD) const;
  // Texture coordinates of plan-like lengths (a, b).
  TVector2 MakeUV(float a, float b) const;
  // The bands of one profile list along an edge, their domain entries included.
  void SweepProfile(EProfileList list, const TVector3& across, const TVector3& direction, const MitrePlanes& start,
                    const MitrePlanes& end, const TVector3& startPoint, const TVector3& endPoint, float length,
                    bool ridge, bool flip, int32 domain, TMCClassArray<Triangle>& triangles, TMCArray<int32>& domains,
                    Sweep& sweep);
  void BuildFlatTop(TMCClassArray<Triangle>& triangles, TMCArray<int32>& domains);
  // The caps that close the neighbouring slopes' cross-sections on the gable edge a -> b.
  void BuildGableCaps(uint32 a, uint32 b, bool startCorner, bool endCorner, const MitrePlanes& start,
                      const MitrePlanes& end);
  uint32 AddVertex(const TVector3& position, const TVector3& normal, const TVector2& uv);

  BuildingPrimData* fData;  // not owned
  TMCCountedPtr<RoofProfile> fProfile;
  RoofZone fZone;
  TMCCountedPtr<Level> fLevel;
  float fBase = -1;
  float fHeight = -1;
  int32 fOutsideTopDomain = kRoofOutsideTopDomain;
  int32 fOutsideMiddleDomain = kRoofOutsideMiddleDomain;
  int32 fOutsideBottomDomain = kRoofOutsideBottomDomain;
  int32 fInsideDomain = kRoofInsideDomain;
  TVector2 fUVOffset;
  TMCClassArray<Triangle> fTriangles;  // underside and gable triangles first, then the outside ones
  TMCArray<int32> fTriangleDomains;
  TMCClassArray<Vertex> fVertices;
  int32 fInsideCount = 0;
  // Cached for the build: the 3D eave and spine points, and the sign of the spine side.
  TMCClassArray<TVector3> fEaves;
  TMCClassArray<TVector3> fSpines;
  float fSide = 1;
};
