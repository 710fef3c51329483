/*
 * Manages a building's lifetime and identity towards the host, and assembles what the host draws
 * from the stack of levels. Construction makes one ground level and the default shading domains;
 * cloning starts from such a building, drops that level and adds copies of the source's. Boxes and
 * facet meshes are gathered level by level, and the whole building's box is kept until it is
 * invalidated. Links between levels must be broken before the levels are dropped, on teardown and
 * on a failed clone alike.
 */
#include "building/primitive/PBuildingPrim.h"

#include "building/primitive/BuildingClassIds.h"
#include "building/primitive/ExceptionLog.h"
#include "building/primitive/PBuildingModelerView.h"
#include "building/primitive/PLevelBoxUnion.h"
#include "building/primitive/ResourceContext.h"
#include "host/interfaces/I3DShObject.h"
#include "host/interfaces/I3DShPrimitiveComponent.h"
#include "host/interfaces/InterfaceIds.h"

BuildingPrim::BuildingPrim() {
  fPrivateGroupPath.fIds.AddElem(0);
  Init();
}

void BuildingPrim::Init() {
  TMCCountedPtr<Level> level;
  Level::CreateLevel(&level, this, nullptr, nullptr);
  fLevels.AddElem(level);
  fGroundLevel = 0;
  level->SetDefaultName();
  DefaultShadingDomainList();
}

BuildingPrim::~BuildingPrim() { ReleaseAllLevels(); }

// Undoes by static casts the conversions GetInterface makes for the class ids. Nothing is checked
// at run time, so another interface pointer of the same building could give a wrong address.
BuildingPrim* BuildingPrim::FromUnknown(IMCUnknown* unknown) {
  return static_cast<BuildingPrim*>(static_cast<TBasicUnknown*>(unknown));
}

void BuildingPrim::ReleaseAllLevels() {
  for (Level* level : fLevels) {
    // Linked elements hold each other in rings, which dropping the array alone would leave alive.
    level->ReleaseLinks();
    level->ReleaseReference();
  }
  fLevels.ArrayFree();
}

void* BuildingPrim::GetInterface(const MCGUID& riid) {
  // The building itself, as the unknown that BuildingPrim::FromUnknown turns back into it.
  if (riid == CLSID_BuildingPrim || riid == CLSID_HousePrim) return static_cast<IMCUnknown*>(static_cast<TBasicUnknown*>(this));
  if (riid == IID_IExStreamIO) return static_cast<IExStreamIO*>(this);
  if (riid == IID_IBuildingEditor) return static_cast<IBuildingEditor*>(this);
  return TBasicPrimitive::GetInterface(riid);
}

MCResult BuildingPrim::QueryInterface(const MCGUID& riid, void** ppvObj) {
  // Each modeler view is a new object with a display cache of its own.
  if (riid == IID_IBuildingModelerView) return BuildingModelerView::Create(this, ppvObj);
  return TBasicPrimitive::QueryInterface(riid, ppvObj);
}

uint32 BuildingPrim::AddRef() { return TBasicPrimitive::AddRef(); }

uint32 BuildingPrim::Release() {
  // Only a standalone building is checked, since an aggregated one is counted by its outer object.
  // The exception below is built for the log and not thrown.
  if (!GetControllingUnknown() && GetOwnRefCount() == 0) {
    TMCException fault(-2, __FILE__, __LINE__, "reference count below zero");
    HandleException(&fault, TMCString63("BuildingPrim::Release"));
    return 0;
  }
  return TBasicPrimitive::Release();
}

MCResult BuildingPrim::Clone(IExDataExchanger** out, IMCUnknown* outer) {
  if (!out) return MC_E_INVALIDARG;
  FillCountedSlot(reinterpret_cast<void**>(out), static_cast<IExDataExchanger*>(nullptr));
  BuildingPrim* copy = nullptr;
  try {
    copy = new BuildingPrim();
    if (!copy) throw TMCException(MC_E_OUTOFMEMORY, __FILE__, __LINE__);
    // Removes the constructor's default level, which would otherwise stay in the stack beside the
    // copies.
    copy->ReleaseAllLevels();
    copy->fData.CopyPlainFields(fData);
    // The constructor already loaded domains 0 to 7; with 10 in the source, entries 8 and 9 are
    // added by name and take ids 8 and 9.
    for (uint32 i = kDefaultShadingDomainCount; i < fDomains.GetElemCount(); ++i)
      copy->AddShadingDomain(fDomains[i].fName);
    for (Level* level : fLevels) {
      TMCCountedPtr<Level> levelCopy;
      level->Clone(&levelCopy, copy, kCloneSameChildren);
      try {
        copy->AddLevelToArray(levelCopy, kTopLevel);
      } catch (...) {
        // Not in the copy's stack, so the copy's teardown would not break its rings.
        levelCopy->ReleaseLinks();
        throw;
      }
    }
    // The ground may be stored as a selector: -4 becomes 0, and -2 in a copy of 3 levels becomes
    // 2. A value still outside the stack leaves the copy's ground alone.
    int32 ground = fGroundLevel == kBottomLevel ? 0 : fGroundLevel;
    if (ground == kTopLevel) ground = static_cast<int32>(copy->GetLevelCount()) - 1;
    if (ground >= 0 && ground < static_cast<int32>(copy->GetLevelCount())) {
      copy->fGroundLevel = ground;
      copy->SetAllLevelDistanceToGround();
    }
  } catch (...) {
    HandleCurrentException("BuildingPrim::Clone");
    if (copy) copy->Release();
    return MC_E_CANNOTCREATE;
  }
  copy->SetControllingUnknown(outer);
  const MCResult result = copy->QueryInterface(IID_IExDataExchanger, reinterpret_cast<void**>(out));
  // Detached on failure, so that the Release below acts on the copy's own count instead of
  // reaching the outer object.
  if (result != MC_S_OK) copy->SetControllingUnknown(nullptr);
  // Drops the creation reference; aggregated, this balances the query's forwarded AddRef.
  copy->Release();
  return result;
}

MCResult BuildingPrim::ExtensionDataChanged() {
  IMCUnknown* outer = GetControllingUnknown();
  if (!outer) return MC_S_OK;
  TMCCountedPtr<I3DShPrimitiveComponent> component;
  // The owner is found through the outer object's component interface; when a step finds nothing,
  // no one is notified and the answer is still MC_S_OK.
  if (outer->QueryInterface(IID_I3DShPrimitiveComponent, component.AsSlot()) == MC_S_OK && component) {
    TMCCountedPtr<I3DShObject> owner;
    if (component->GetOwnerObject(&owner) == MC_S_OK && owner) owner->Changed();
  }
  return MC_S_OK;
}

MCResult BuildingPrim::HandleEvent(int32, IMFResponder*, void*) { return MC_S_OK; }

MCResult BuildingPrim::GetBoundingBox(TBBox3D& box) {
  GetBoundingBox(box, 1, 0);
  return MC_S_OK;
}

void BuildingPrim::GetBoundingBox(TBBox3D& box, uint8 tessellated, uint8 selectionOnly) {
  if (!selectionOnly && fBoundingBoxValid) {
    box = fBoundingBox;
    return;
  }
  // Declared outside the try so that the handler can still ask it for a partial box. That box is
  // not cached, and the next call measures again.
  LevelBoxUnion levels;
  try {
    for (Level* level : fLevels) levels.Add(*level, tessellated, selectionOnly);
    box = levels.Result();
    if (!selectionOnly) {
      fBoundingBox = box;
      fBoundingBoxValid = true;
    }
  } catch (...) {
    box = levels.Partial();
    HandleCurrentException("BuildingPrim::GetBoundingBox");
  }
}

MCResult BuildingPrim::GetNbrLOD(int16& count) {
  count = 1;
  return MC_S_OK;
}

MCResult BuildingPrim::GetLOD(int16, float& lod) {
  lod = 0;
  return MC_S_OK;
}

MCResult BuildingPrim::GetFacetMesh(uint32 lod, FacetMesh** out) { return GetFacetMesh(lod, out, kMeshForRendering); }

MCResult BuildingPrim::GetFacetMesh(uint32 lod, FacetMesh** out, int32 flags) {
  if (!out) return MC_E_INVALIDARG;
  try {
    FacetMesh* mesh = new FacetMesh();
    if (!mesh) throw TMCException(MC_E_OUTOFMEMORY, __FILE__, __LINE__);
    // The slot takes the mesh before it is filled, so a selector that names no level gives an
    // empty mesh, not null.
    if (*out) (*out)->Release();
    *out = mesh;
    // Rendering follows the record, the modeler its own view: flags 8 give the active level, flags
    // 4 with all levels shown give -1.
    int32 selector = kAllLevels;
    if (flags & kMeshForRendering)
      selector = fData.fRenderAllLevels ? kAllLevels : fData.fRenderedLevel;
    else if ((flags & kMeshActiveLevelOnly) || !fShowAllLevels)
      selector = fActiveLevel;
    int32 first = 0;
    int32 end = 0;
    // A selector that names no level (the host may write any value into the record, and
    // levels may have been removed since) meshes nothing.
    if (!GetLevelRange(selector, first, end)) return MC_S_OK;
    if (selector != kAllLevels) flags |= kMeshNotAllLevels;
    TMCCountedPtrArray<FacetMesh> levelMeshes;
    uint32 vertices = 0;
    uint32 facets = 0;
    for (int32 i = first; i < end; ++i) {
      Level* level = fLevels[i];
      if (level->HasFlag(kHiddenFlag)) continue;
      TMCCountedPtr<FacetMesh> levelMesh;
      level->GetLevelFacetMesh(&levelMesh, lod, flags);
      if (!levelMesh) continue;
      levelMeshes.AddElem(levelMesh);
      vertices += levelMesh->GetVertexCount();
      facets += levelMesh->GetFacetCount();
    }
    mesh->Reserve(vertices, facets, !(flags & kMeshForRendering));
    // UpdateFacetMeshColors walks the elements in assembly order, so the order of levels here has
    // to match its walk.
    for (FacetMesh* levelMesh : levelMeshes) mesh->Append(*levelMesh);
    return MC_S_OK;
  } catch (...) {
    HandleCurrentException("BuildingPrim::GetFacetMesh");
    return MC_S_FALSE;
  }
}

MCResult BuildingPrim::GetUVSpace(uint32 index, UVSpaceInfo* info) {
  if (index >= fDomains.GetElemCount() || !info) return MC_S_FALSE;
  *info = fDomains[index];
  return MC_S_OK;
}

void BuildingPrim::DefaultShadingDomainList() {
  const ResourceContext context;
  fDomains.ArrayFree();
  fDomains.Reserve(kDefaultShadingDomainCount);
  for (uint32 i = 0; i < kDefaultShadingDomainCount; ++i) {
    UVSpaceInfo domain;
    domain.fId = static_cast<int32>(i);
    // String places count from 1: domain 0 loads string 1 and domain 7 string 8.
    context.LoadString(domain.fName, 158, static_cast<int32>(i) + 1);
    fDomains.AddElem(domain);
  }
}

int32 BuildingPrim::AddShadingDomain(const TMCString& name) {
  int32 id = static_cast<int32>(fDomains.GetElemCount());
  for (uint32 i = 0; i < fDomains.GetElemCount(); ++i) {
    if (fDomains[i].fId == id) {
      ++id;
      // Wraps to 0 at the loop's increment, restarting the search, because an entry already passed
      // may hold the raised id. With ten domains whose last two ids are 9 and 10, the first try is
      // 10 and the answer 11.
      i = static_cast<uint32>(-1);
    }
  }
  UVSpaceInfo domain;
  domain.fId = id;
  domain.fName = name;
  fDomains.AddElem(domain);
  return id;
}

MCResult BuildingPrim::FinishRead(IStreamContext*) { return MC_S_OK; }
