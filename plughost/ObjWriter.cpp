/*
 * Streams meshes into an OBJ file, writing each distinct position, texture coordinate and normal
 * once. AddMesh goes through a mesh domain by domain and asks Position, TexCoord and Normal for
 * each corner's indices; these write a line when the value is new. The face is gathered in a
 * string meanwhile, so those lines land before it. The index maps last as long as the writer, so
 * later meshes share the values of earlier ones. The material names collected on the way have the
 * form and order WriteMaterialLibrary takes.
 */
#include "plughost/ObjWriter.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// Bits of a coordinate as a key: -0 and 0 are one value.
uint32 KeyBits(float value) { return value == 0.0f ? 0u : std::bit_cast<uint32>(value); }

// Eight colours far apart for the default domains, then golden-angle hues.
void MaterialColour(std::size_t index, float rgb[3]) {
  static const float kFirst[8][3] = {{0.80f, 0.62f, 0.50f}, {0.92f, 0.90f, 0.84f}, {0.55f, 0.40f, 0.25f},
                                     {0.95f, 0.95f, 0.98f}, {0.35f, 0.35f, 0.38f}, {0.65f, 0.20f, 0.15f},
                                     {0.25f, 0.45f, 0.30f}, {0.75f, 0.70f, 0.45f}};
  if (index < 8) {
    std::copy(kFirst[index], kFirst[index] + 3, rgb);
    return;
  }
  // Steps of 0.618034 of a turn keep neighbouring indices apart in hue. Index 8 gives 4.944, of
  // which 0.944 * 6 = 5.67 is the hue: sector 5, with x about 0.33.
  const float hue = std::fmod(static_cast<float>(index) * 0.618034f, 1.0f) * 6.0f;
  const float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
  const int sector = static_cast<int>(hue);
  const float r[6] = {1, x, 0, 0, x, 1}, g[6] = {x, 1, 1, x, 0, 0}, b[6] = {0, 0, x, 1, 1, x};
  // Channels are squeezed into 0.2 to 0.8, so no colour is black or fully saturated; index 8 ends
  // as about (0.80, 0.20, 0.40).
  rgb[0] = 0.2f + 0.6f * r[sector];
  rgb[1] = 0.2f + 0.6f * g[sector];
  rgb[2] = 0.2f + 0.6f * b[sector];
}

}  // namespace

// Blanks would split the word and # would start a comment: "Front wall #2" becomes
// "Front_wall__2". A cleaned name passes through unchanged, so cleaning twice does no harm.
std::string ObjName(const std::string& name) {
  std::string word = name;
  for (char& c : word)
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '#') c = '_';
  return word.empty() ? std::string("unnamed") : word;
}

ObjWriter::ObjWriter(std::FILE* file, EUpAxis up, const std::string& library) : fFile(file), fUp(up) {
  std::fprintf(fFile, "# metres, %s up\nmtllib %s\n", up == EUpAxis::kY ? "Y" : "Z", library.c_str());
}

void ObjWriter::BeginObject(const std::string& name) { std::fprintf(fFile, "o %s\n", ObjName(name).c_str()); }

void ObjWriter::NameMaterial(const std::string& name) {
  const std::string word = ObjName(name);
  // A vector, not a set, because a name's place in the list picks its colour in the library. Names
  // that come out equal after cleaning share one entry.
  if (std::find(fMaterials.begin(), fMaterials.end(), word) == fMaterials.end()) fMaterials.push_back(word);
}

// The building stands on the XY plane with Z up; a Y-up reader gets (x, z, -y), a turn
// about X that keeps every triangle's winding.
TVector3 ObjWriter::Oriented(const TVector3& v) const {
  return fUp == EUpAxis::kY ? TVector3(v.x, v.z, -v.y) : v;
}

// The new index is worked out before the insertion, so the first position gets 1, as OBJ counts.
// For a known key emplace changes nothing and the old index is answered without a new line, which
// keeps map entries and v lines in step.
uint32 ObjWriter::Position(const TVector3& v) {
  // The key is taken after the turn. Negating y = 0 can give -0 here, which KeyBits folds into 0.
  const TVector3 p = Oriented(v);
  const auto [it, added] =
      fPositions.emplace(Key3{KeyBits(p.x), KeyBits(p.y), KeyBits(p.z)}, static_cast<uint32>(fPositions.size() + 1));
  if (added) std::fprintf(fFile, "v %.9g %.9g %.9g\n", p.x, p.y, p.z);
  return it->second;
}

// Texture coordinates have a map and a count of their own, since OBJ numbers vt lines apart from v
// lines.
uint32 ObjWriter::TexCoord(const TVector2& uv) {
  const auto [it, added] =
      fTexCoords.emplace(Key2{KeyBits(uv.x), KeyBits(uv.y)}, static_cast<uint32>(fTexCoords.size() + 1));
  if (added) std::fprintf(fFile, "vt %.9g %.9g\n", uv.x, uv.y);
  return it->second;
}

uint32 ObjWriter::Normal(const TVector3& v) {
  // Normals take the same turn as positions, or they would no longer fit the surface in a Y-up
  // file.
  const TVector3 n = Oriented(v);
  const auto [it, added] =
      fNormals.emplace(Key3{KeyBits(n.x), KeyBits(n.y), KeyBits(n.z)}, static_cast<uint32>(fNormals.size() + 1));
  if (added) std::fprintf(fFile, "vn %.9g %.9g %.9g\n", n.x, n.y, n.z);
  return it->second;
}

void ObjWriter::AddMesh(const FacetMesh& mesh, const std::map<uint32, std::string>& domainNames) {
  const uint32 vertices = mesh.GetVertexCount();
  const bool hasNormals = mesh.fNormals.GetElemCount() == vertices;
  const bool hasUV = mesh.fUV.GetElemCount() == vertices;
  // Facets beyond the end of fDomains, or all of them when it is empty, fall into domain 0.
  const auto domainOf = [&mesh](uint32 f) { return f < mesh.fDomains.GetElemCount() ? mesh.fDomains[f] : 0u; };

  // Domains in the order of their first face, so each group is written once.
  std::vector<uint32> order;
  for (uint32 f = 0; f < mesh.GetFacetCount(); ++f)
    if (std::find(order.begin(), order.end(), domainOf(f)) == order.end()) order.push_back(domainOf(f));

  std::string line;
  for (const uint32 id : order) {
    const auto named = domainNames.find(id);
    const std::string material = ObjName(named != domainNames.end() ? named->second : "domain " + std::to_string(id));
    NameMaterial(material);
    std::fprintf(fFile, "g %s\nusemtl %s\n", material.c_str(), material.c_str());
    for (uint32 f = 0; f < mesh.GetFacetCount(); ++f) {
      if (domainOf(f) != id) continue;
      const TIndex3& facet = mesh.fFacets[f];
      // A facet with an index out of range is dropped before any of its corners is written, and
      // fFacets does not count it.
      if (facet.a >= vertices || facet.b >= vertices || facet.c >= vertices) continue;
      line.assign(1, 'f');
      for (const uint32 corner : {facet.a, facet.b, facet.c}) {
        line += ' ';
        line += std::to_string(Position(mesh.fVertices[corner]));
        // The slashes tell a reader what is present: "1/1/1" with both, "1/1" with texture only,
        // "1//1" with normals only and "1" with neither.
        if (hasUV || hasNormals) line += '/';
        if (hasUV) line += std::to_string(TexCoord(mesh.fUV[corner]));
        if (hasNormals) {
          line += '/';
          line += std::to_string(Normal(mesh.fNormals[corner]));
        }
      }
      std::fprintf(fFile, "%s\n", line.c_str());
      ++fFacets;
    }
  }
}

// Names are written as given, so they must already be cleaned as ObjName does to match the usemtl
// lines. The order of the list decides the colours.
bool WriteMaterialLibrary(const std::string& path, const std::vector<std::string>& materials) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return false;
  std::fprintf(file, "# one material per shading domain\n");
  for (std::size_t i = 0; i < materials.size(); ++i) {
    float rgb[3];
    MaterialColour(i, rgb);
    std::fprintf(file, "\nnewmtl %s\nKa 0 0 0\nKd %.3f %.3f %.3f\nKs 0.05 0.05 0.05\nNs 10\nd 1\nillum 2\n",
                 materials[i].c_str(), rgb[0], rgb[1], rgb[2]);
  }
  // Closing flushes the buffer, so a write that fails only at the end still answers false.
  return std::fclose(file) == 0;
}
