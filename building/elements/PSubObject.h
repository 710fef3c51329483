#pragma once
// An object inserted into a host element (a door or window in a wall, an opening in a
// room): an editable hole outline that the host cuts out of its mesh, the 3D box and
// outlines made from it in the host's frame, and an optional link to an ordinary scene
// object that the host's scene shows in the hole. The kinds supply the host, its frame,
// the depth of the hole and the placement of the linked object.
//
// The hole's frame: x and y are the outline's own axes (along the wall and up, or plan x
// and y), z runs through the hole.

#include "building/elements/PGeometry.h"
#include "building/elements/PLevel.h"
#include "building/primitive/PCommonBase.h"
#include "building/primitive/POutlinePoint.h"
#include "host/FacetMesh.h"
#include "host/TBBox.h"
#include "host/TTransform.h"

class BuildingPrim;
struct I3DShInstance;
struct I3DShObject;
struct I3DShTreeElement;
struct IShTokenStream;

// How a linked scene object is fitted into its hole. The presets overwrite the object's
// offset, scale and rotation each time the linked object is placed; with
// kPlacementKeepTransform the building leaves the instance where the user put it; any
// other value fits it with the user's values as they are.
enum EPlacementType : int32 {
  kPlacementFill = 0,
  kPlacementPreset1 = 1,
  kPlacementPreset2 = 2,
  kPlacementPreset3 = 3,
  kPlacementPreset4 = 4,
  kPlacementUser = 5,
  kPlacementKeepTransform = 6,
};

// Flag bits of inserted objects besides the common ones.
inline constexpr uint32 kObject3DValidFlag = 0x10000;
inline constexpr uint32 kObjectCenterValidFlag = 0x20000;
inline constexpr uint32 kObjectTransformValidFlag = 0x40000;
inline constexpr uint32 kObjectAutoFlipFlag = 0x80000;
inline constexpr uint32 kObjectBoxValidFlag = 0x100000;
inline constexpr uint32 kObjectSelectionBoxValidFlag = 0x200000;
// Everything computed from the outline and the host.
inline constexpr uint32 kObjectCachedFlags = kObject3DValidFlag | kObjectCenterValidFlag | kObjectTransformValidFlag |
                                             kObjectBoxValidFlag | kObjectSelectionBoxValidFlag;
// Outline-edit state: the object's outline points are edited instead of the object. It
// shares the common hidden bit, which an inserted object has no other use for.
inline constexpr uint32 kObjectOutlineEditFlag = kHiddenFlag;
// Never stored; the automatic flip is the user's and stays.
inline constexpr uint32 kObjectTransientFlags = kTransientFlags | kObjectCachedFlags;
// The smooth mark of an outline point: its edge normals are averaged.
inline constexpr uint32 kOutlineSmoothFlag = 0x10000;

// What `SubObject::Collide` found.
// Whether `p` lies outside one of the planes (on the side away from its normal); false
// for no plane.
bool IsOutside(const TVector3& p, const TMCArray<Plane>& planes);

enum ECollision : int32 {
  kNoCollision = 0,
  kPointInOtherBox = 1,
  kOtherPointInBox = 2,
  kEdgesCross = 3,
};

class SubObject : public CommonBase {
 public:
  // ---- outline ----
  const TMCCountedPtrArray<OutlinePoint>& GetOutline() const { return fOutline; }
  // New copies of the given points, owned by this object.
  void SetOutline(const TMCCountedPtrArray<OutlinePoint>& outline);
  void AddOutlinePoint(OutlinePoint* point);
  // The outline points' positions, and their return to saved ones (a fit that gives up
  // leaves the object as it found it).
  void GetPositions(TMCClassArray<TVector2>& positions) const;
  void RestorePositions(const TMCClassArray<TVector2>& positions);
  // An outline a hole can be cut from: three corners at least, all of them finite, and
  // as many as a stored count announced.
  bool HasUsableOutline() const;
  // After reading: without a usable outline the object has no hole to cut and no box to
  // fit, so its host drops it; logs that under `context` and answers true.
  bool ReportIfUnusable(const char* context, uint32 line) const;

  // Sets or clears the selected bit alone.
  void SetSelection(uint8 select) override;
  // The body of the object's stored block.
  virtual MCResult Write(IShTokenStream* stream);
  // The depth of the hole.
  virtual float GetThickness() const { return 0; }
  // The point operations move the selected outline points; each answers true.
  virtual bool OffsetPolylinePoints(const TVector2& offset);
  // About the object's centre with `aboutCenter`, else about the selected points' box.
  virtual bool ScalePolylinePoints(const TVector2& factors, bool aboutCenter);
  // `rotation` is (cos a, sin a).
  virtual bool RotatePolylinePoints(const TVector2& rotation, bool aboutCenter);
  // Marks or clears the selected points as smooth; false when none is selected.
  virtual bool SmoothPolylinePoints(bool smooth);
  // Whole-outline moves. Here `check` is not read: the kinds fit the move into their host
  // when it is set and answer whether it could be placed.
  virtual bool OffsetPolyline(const TVector2& offset, bool check);
  virtual bool ScalePolyline(const TVector2& factors, bool check);
  virtual bool RotatePolyline(const TVector2& rotation, bool check);
  virtual bool SetCenter(const TVector3& position, bool check) = 0;
  // Marks the host element's mesh stale.
  virtual void InvalidateTessellation() = 0;
  virtual void GetBase(TVector3& origin, TVector3& u, TVector3& v, TVector3& n);
  // Recomputes the box and 3D outlines when stale, then places the linked instance.
  virtual void Validate() = 0;
  virtual void ValidateCenter();
  // The placement of the linked object whose own box is `objectBox`, into `transform`.
  virtual void ComputeTreeTransform(TTreeTransform& transform, const TBBox3D& objectBox) = 0;

  bool SetPolylineCenter(const TVector2& center, bool check);
  // Inserts a point at the midpoint of every pair of adjacent selected points.
  void Split();
  // Removes selected points from the last on while more than three remain.
  void DeleteSelectedPoints();
  bool HasSelectedHolePoint() const;
  // ---- marquee (PSubObjectSelection.cpp) ----
  // Saves the selection before a marquee: the object's, or with `points` its outline's.
  void InitMarqueeSelection(bool points);
  // A marquee over the box centre toggles the saved selection, elsewhere restores it;
  // false for a hidden object.
  bool SetMarqueeOnObject(const TMCArray<Plane>& planes, int32 mode);
  // A marquee over either 3D outline position of a point selects it, elsewhere restores it.
  bool SetMarqueeOnPoints(const TMCArray<Plane>& planes, int32 mode);
  void InvertSelection();
  void SetOutlineFlag(uint32 bits);
  void ClearOutlineFlag(uint32 bits);

  // ---- centre and boxes ----
  void Invalidate() { ClearFlag(kObjectCachedFlags); }
  void ValidateBBox();
  void ValidateSelectionBBox();
  // The outline box, empty for an object without outline.
  const TBBox2D& GetOutlineBox();
  // The box of the selected outline points (the first point's when none is selected).
  const TBBox2D& GetSelectionBox();
  const TVector2& GetCenter2D();
  void MinCorner(TVector2& corner);
  void MaxCorner(TVector2& corner);
  void GetCenter(TVector3& center);
  // The eight corners of the hole box: C + E1, C + E1 + E2, C + E2, C, then the same
  // four plus E3.
  void GetBox(TMCClassArray<TVector3>& corners);
  void Get3DOutlines(TMCClassArray<TVector3>& first, TMCClassArray<TVector3>& second,
                     TMCClassArray<TVector3>& normals);
  // Which contact the outlines of this object and `other` have, and where.
  ECollision Collide(SubObject* other, TVector2& point);

  // Re-fits the object into its host after the host changed: up to eleven fitted moves
  // in place, shrinking the outline by 0.9 between them. An object that never fits
  // leaves its host and the answer is false.
  bool CheckObjectPosition();

  // ---- the linked scene object ----
  // The linked instance, or null; no reference is added. `building` stands in when the
  // object has no building of its own.
  I3DShInstance* GetChildNoAddRef(BuildingPrim* building);
  // Links `object` through a new instance in the building's private group (answered
  // without a reference), or with null unlinks. The instance leaves the scene only when
  // no other object still names it.
  I3DShInstance* SetSceneObject(I3DShObject* object);
  void UpdateInstanceTransform();
  // A path that names an instance: not empty and not starting with id 0.
  bool HasChildLink() const;
  const TTreeIdPath& GetChildPath() const { return fChildPath; }
  // Takes `path` by value: a path read or made for the object moves in without a copy.
  void SetChildPath(TTreeIdPath path);

  int32 GetPlacementType() const { return fPlacementType; }
  void SetPlacementType(int32 type);
  const TVector3& GetOffset() const { return fOffset; }
  const TVector3& GetScale() const { return fScale; }
  const TVector3& GetRotation() const { return fRotation; }
  void SetPlacement(const TVector3& offset, const TVector3& scale, const TVector3& rotation);
  BuildingPrim* GetBuilding() const { return fBuilding; }
  // A copy kept outside every building (the clipboard's) names neither a building nor its
  // record, since its source may go first.
  void ReleaseBuilding();

  // The 3D data as the last validation left them.
  const TVector3& GetBoxCorner() const { return fBoxCorner; }
  const TVector3& GetBoxEdge(int32 index) const { return index == 0 ? fBoxEdge1 : index == 1 ? fBoxEdge2 : fBoxEdge3; }
  const TVector3& GetBoxCenter() const { return fBoxCenter; }

 protected:
  SubObject();
  ~SubObject() override;

  // One entry of the object body; anything else goes to the common entries.
  MCResult Read(IShTokenStream* stream);
  // A kind's block under `keyword`: its own entries, then the body.
  MCResult WriteBlock(IShTokenStream* stream, uint32 keyword);
  virtual void WriteOwnEntries(IShTokenStream*) {}
  // A kind's block, called right after its keyword: 1 when no block follows, else the
  // stream's code. Each entry goes to ReadEntry; the object is stale afterwards.
  MCResult ReadBlock(IShTokenStream* stream);
  virtual void ReadEntry(IShTokenStream* stream) { SubObject::Read(stream); }
  // The building that a copy on `target` belongs to: the level's, else this object's (a
  // copy into another building must not name this one, which may go first).
  BuildingPrim* GetBuildingFor(const Level* target) const;
  // The object's part of a copy: outline, flags, name, placement, child path; with
  // kCloneNewChildren and a level, the source's linked object is linked anew.
  void Copy(SubObject* source, Level* level, ECloneChildrenMode mode);
  void Compute3DOutlines(const TVector3& extrusion);
  void SetBoxes(const TVector3& corner, const TVector3& edge1, const TVector3& edge2, const TVector3& edge3);
  void SetBuilding(BuildingPrim* building) { fBuilding = building; }
  // Takes the object out of its host after a failed re-fit.
  virtual void LeaveHost() = 0;
  // Unlinks as a destructor must: a failure of the scene is logged under `context`.
  void UnlinkQuietly(const char* context);
  // Writes the placement presets of the linked object into offset, scale and rotation.
  void ApplyPlacementPreset(const TVector3 presetScales[4]);
  // The scale that makes `extent` span `target`. An object that is flat along an axis
  // keeps its size there: no factor can stretch a zero extent.
  static float AxisScale(float target, float extent);
  // The host's rotation by the angles (phi, theta, psi): phi turns about the vertical,
  // theta and psi about the object's own y and x axes.
  static void SetPhiThetaPsi(TTreeTransform& transform, float phi, float theta, float psi);

  static constexpr float kDegreesToRadians = 0.017453292f;
  static constexpr float kQuarterTurn = 1.5707964f;

 private:
  // The data-record pointer that new outline points take.
  BuildingPrimData* GetPointData() const;
  // The centre of the box of the selected points, or the object's centre.
  TVector2 GetPointCenter(bool aboutCenter);
  // Links anew the object that `instance` shows.
  void LinkObjectOf(I3DShInstance* instance);
  // The instance's tree element, or a throw of 0x80010005.
  static I3DShTreeElement* TreeElementOf(IMCUnknown* instance, TMCCountedPtr<I3DShTreeElement>& element);
  void TransformPoints(bool selectedOnly, const TVector2& center, const TVector2& factors,
                       const TVector2* rotation, const TVector2& offset);

  TMCCountedPtrArray<OutlinePoint> fOutline;
  // Points an "OutC" count announced that no "Outl" position has filled yet.
  uint32 fUnfilledOutline = 0;
  TVector2 fCenter;
  TVector3 fBoxCorner;
  TVector3 fBoxEdge1;
  TVector3 fBoxEdge2;
  TVector3 fBoxEdge3;
  TVector3 fBoxCenter;
  TMCClassArray<TVector3> fFirstOutline;
  TMCClassArray<TVector3> fSecondOutline;
  TMCClassArray<TVector3> fEdgeNormals;
  TTreeIdPath fChildPath;
  int32 fPlacementType = kPlacementFill;
  TVector3 fOffset;
  TVector3 fScale{1, 1, 1};
  TVector3 fRotation;
  BuildingPrim* fBuilding = nullptr;  // not owned: the building owns its hosts
  TBBox2D fOutlineBox;
  TBBox2D fSelectionBox;
};
