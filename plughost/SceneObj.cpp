/*
 * Writes the primitives of a document as OBJ objects and then the material library they refer to.
 * WriteSceneObj opens the file and passes one ObjWriter from primitive to primitive, so that
 * materials and counts add up over the whole scene. WritePrimitive tries a building level by level
 * and falls back to the single mesh of the primitive. The library is written last, since the
 * materials are not all known until then.
 */
#include "plughost/SceneObj.h"

#include <cstdio>
#include <filesystem>
#include <map>

#include "host/FacetMesh.h"
#include "host/interfaces/I3DExGeometricPrimitive.h"
#include "host/interfaces/InterfaceIds.h"
#include "plughost/PrimitiveLevels.h"

namespace {

// Maps UV space ids to names for AddMesh and announces the names to the writer as materials. For a
// repeated id the first name stays, and the later one is not announced.
std::map<uint32, std::string> DomainNames(I3DExGeometricPrimitive& primitive, ObjWriter& writer) {
  std::map<uint32, std::string> names;
  for (uint32 i = 0; i < primitive.GetUVSpaceCount(); ++i) {
    UVSpaceInfo info;
    if (primitive.GetUVSpace(i, &info) != MC_S_OK) continue;
    if (names.emplace(static_cast<uint32>(info.fId), info.fName.StrGet()).second) writer.NameMaterial(info.fName.StrGet());
  }
  return names;
}

// Writes one primitive: one object per level the host renders when it is a building,
// else one object.
bool WritePrimitive(ObjWriter& writer, const LoadedBundles& bundles, const SceneDocument::Primitive& primitive,
                    I3DExGeometricPrimitive& geometry) {
  const std::map<uint32, std::string> domains = DomainNames(geometry, writer);
  const PrimitiveLevels levels = ReadPrimitiveLevels(*primitive.fComponent);
  std::vector<TMCCountedPtr<FacetMesh>> levelMeshes;
  // The level meshes are all made before any object is written, so that a failing level can still
  // lead to the whole-primitive mesh without leaving half a building in the file.
  for (std::size_t i = 0; i < levels.fNames.size(); ++i) {
    levelMeshes.push_back(LevelFacetMesh(bundles.fBundles, primitive.fClassId, levels, i));
    if (!levelMeshes.back()) break;
  }
  // The loop stops with a null entry at the back. If level 1 of 3 fails, the sizes differ (2
  // against 3); if the last one fails, the sizes match and only the test of the back entry
  // notices.
  if (!levels.fNames.empty() && levelMeshes.size() == levels.fNames.size() && levelMeshes.back()) {
    for (std::size_t i = 0; i < levels.fNames.size(); ++i) {
      // A level that is hidden or has no facets gets no object, yet the primitive still counts as
      // written and is not listed as meshless.
      if (!levels.fRendered[i] || levelMeshes[i]->GetFacetCount() == 0) continue;
      writer.BeginObject(primitive.fName + "." + levels.fNames[i]);
      writer.AddMesh(*levelMeshes[i], domains);
    }
    return true;
  }
  TMCCountedPtr<FacetMesh> mesh;
  if (geometry.GetFacetMesh(0, &mesh) != MC_S_OK || !mesh) return false;
  writer.BeginObject(primitive.fName);
  writer.AddMesh(*mesh, domains);
  return true;
}

}  // namespace

SceneObjResult WriteSceneObj(const LoadedBundles& bundles, const SceneDocument& document, const std::string& source,
                             const std::string& output, EUpAxis up) {
  SceneObjResult result;
  // "out/a.obj" gets "out/a.mtl". The OBJ refers to it by file name alone, so the two can be moved
  // together.
  const std::filesystem::path library = std::filesystem::path(output).replace_extension(".mtl");
  result.fLibrary = library.string();
  std::FILE* file = std::fopen(output.c_str(), "w");
  if (!file) {
    result.fError = "cannot create " + output;
    return result;
  }
  std::fprintf(file, "# facet meshes of %s\n", source.c_str());
  ObjWriter writer(file, up, library.filename().string());
  for (const SceneDocument::Primitive& primitive : document.GetPrimitives()) {
    TMCCountedPtr<I3DExGeometricPrimitive> geometry;
    if (primitive.fComponent->QueryInterface(IID_I3DExGeometricPrimitive, geometry.AsSlot()) != MC_S_OK || !geometry)
      continue;
    if (!WritePrimitive(writer, bundles, primitive, *geometry)) result.fMeshless.push_back(primitive.fName);
  }
  result.fFacets = writer.GetFacetCount();
  result.fPositions = writer.GetPositionCount();
  // Closing flushes the file, so a late write error appears here. The library is not attempted
  // after such an error.
  if (std::fclose(file) != 0) {
    result.fError = "cannot write " + output;
  } else if (!WriteMaterialLibrary(result.fLibrary, writer.GetMaterials())) {
    result.fError = "cannot write " + result.fLibrary;
  }
  return result;
}
