#pragma once
// Writes facet meshes as a Wavefront OBJ file the way 3D tools read one: positions,
// texture coordinates and normals written once each and shared through v/vt/vn indices,
// an object per part, and a group with its material per shading domain. The material
// library beside the OBJ holds one material per domain name, each with its own colour.

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "host/FacetMesh.h"

enum class EUpAxis { kY, kZ };

// A name OBJ and MTL readers take as one word.
std::string ObjName(const std::string& name);

class ObjWriter {
 public:
  // `file` is open for writing; `library` is the name of the material library file.
  ObjWriter(std::FILE* file, EUpAxis up, const std::string& library);

  // Starts a new object; the meshes added after it belong to it.
  void BeginObject(const std::string& name);
  // Writes the triangles of `mesh`, grouped by domain; `domainNames` names the domain
  // ids (an id it lacks is named "domain N").
  void AddMesh(const FacetMesh& mesh, const std::map<uint32, std::string>& domainNames);

  uint32 GetFacetCount() const { return fFacets; }
  uint32 GetPositionCount() const { return static_cast<uint32>(fPositions.size()); }
  // Every material name used or named so far, in first-seen order.
  const std::vector<std::string>& GetMaterials() const { return fMaterials; }
  // Notes a domain name so that the library gets its material even when no face uses it.
  void NameMaterial(const std::string& name);

 private:
  using Key3 = std::tuple<uint32, uint32, uint32>;
  using Key2 = std::tuple<uint32, uint32>;

  TVector3 Oriented(const TVector3& v) const;
  uint32 Position(const TVector3& v);
  uint32 TexCoord(const TVector2& uv);
  uint32 Normal(const TVector3& n);

  std::FILE* fFile;
  EUpAxis fUp;
  std::map<Key3, uint32> fPositions;
  std::map<Key2, uint32> fTexCoords;
  std::map<Key3, uint32> fNormals;
  std::vector<std::string> fMaterials;
  uint32 fFacets = 0;
};

// Writes the material library: one material per name, its diffuse colour distinct from
// the others'. False when the file cannot be written.
bool WriteMaterialLibrary(const std::string& path, const std::vector<std::string>& materials);
